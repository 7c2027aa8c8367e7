#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/HttpForm.h"
#include "engine/Routine.h"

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
    // Used when no "server-url" setting is declared: a local service.
    static constexpr const char* DefaultServerUrl = "http://127.0.0.1:8080/quillet-0.0.1-SNAPSHOT";

    // The service's base URL (the "server-url" setting) + "/result".
    static std::string Url(const engine::Settings& settings);

    // Builds the result form and starts its upload; returns at once.
    void SendForm(std::int32_t score, std::int32_t plyTime, std::string_view vdCd);

    // The form built by the last SendForm.
    const engine::HttpForm& form() const { return form_; }

    // "yyyy-MM-dd HH:mm:ss" of a local date-time given as seconds since the
    // local epoch (1970-01-01 00:00:00).
    static std::string FormatDateTime(std::int64_t localSeconds);

private:
    engine::Routine Send(std::string url, engine::HttpForm form);

    engine::HttpForm form_;
};

}  // namespace Com::Quenby::Ostral::Network
