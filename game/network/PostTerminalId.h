#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/HttpForm.h"
#include "engine/Routine.h"

namespace engine {
class Settings;
}

namespace Com::Quenby::Ostral::Network {

// Registers the terminal with the game's web service ("/entryterm") as its
// scene loads. The service answers "9" for a suspended device, which then
// goes to the "Ban" scene; every other reply, and a transport failure, is
// only logged.
class PostTerminalId : public engine::Component {
public:
    static constexpr const char* Path = "/entryterm";
    // The reply that suspends the device.
    static constexpr const char* Suspended = "9";

    // The service's base URL (the "server-url" setting) + "/entryterm".
    static std::string Url(const engine::Settings& settings);

    // The form built for the registration.
    const engine::HttpForm& form() const { return form_; }

    void awake() override;

private:
    engine::Routine Register(std::string url);

    engine::HttpForm form_;
};

}  // namespace Com::Quenby::Ostral::Network
