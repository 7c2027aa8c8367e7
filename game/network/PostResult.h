#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/HttpForm.h"
#include "engine/Routine.h"
#include "game/network/ServiceProtocol.h"

namespace engine {
class Settings;
}

namespace Com::Quenby::Ostral::Network {

// Reports a finished battle to the game's web service ("/result"). Fire and
// forget: the outcome is already stored locally; the reply, or the transport
// error, only goes to the debug log.
class PostResult : public engine::Component {
public:
    static constexpr const char* Path = "/result";
    static constexpr const char* DefaultServerUrl = ServiceProtocol::DefaultServerUrl;

    // The service's base URL (the "server-url" setting) + "/result".
    static std::string Url(const engine::Settings& settings);

    // Builds the result form and starts its upload; returns at once.
    void SendForm(std::int32_t score, std::int32_t plyTime, std::string_view vdCd);

    // The form built by the last SendForm.
    const engine::HttpForm& form() const { return form_; }

private:
    engine::Routine Send(std::string url, engine::HttpForm form);

    engine::HttpForm form_;
};

}  // namespace Com::Quenby::Ostral::Network
