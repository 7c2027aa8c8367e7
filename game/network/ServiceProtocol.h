#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/AsyncOperation.h"
#include "engine/HttpClient.h"
#include "game/core/Config.h"
#include "game/core/Const.h"

namespace engine {
class Component;
class Settings;
}  // namespace engine

namespace Com::Quenby::Ostral::Network {

// What every request to the game's web service has in common: the base URL,
// the common form fields, the date formats, the reply conventions and the
// localized messages. Requests are sent through the engine's HttpClient
// service and awaited by the sender's routine.
class ServiceProtocol {
public:
    static constexpr const char* ServerUrlSetting = "server-url";
    // Used when no "server-url" setting is declared: a local service.
    static constexpr const char* DefaultServerUrl = "http://127.0.0.1:8080/quillet-0.0.1-SNAPSHOT";

    // The "server-url" setting when declared, else DefaultServerUrl; no
    // trailing slash, endpoint paths ("/notice") are appended directly.
    static std::string BaseUrl(const engine::Settings& settings);

    // A form with the fields every POST starts with: "appId", "tmnId".
    static engine::HttpForm NewForm();
    // "yyyy-MM-dd HH:mm:ss", the "tmnTime" of a form.
    static std::string FormatDateTime(Config::DateTime dateTime);
    // "yyyyMMdd", the local date of the daily notice check.
    static std::string FormatDate(Config::DateTime dateTime);

    // The message of a pair in the profile's language (Japanese unless English).
    static const char* Message(const Const::MsgPair& pair);

    // Starts a request through the engine's HTTP client; without one, the
    // operation is already complete with a transport error.
    static engine::AsyncOperation<engine::HttpResponse> Post(engine::Component& sender, std::string_view url,
                                                             const engine::HttpForm& form);
    static engine::AsyncOperation<engine::HttpResponse> Get(engine::Component& sender, std::string_view url);

    // Writes the reply body, or the transport error, to the debug log as
    // "<who>: <text>", with bytes that are not UTF-8 and control characters
    // escaped; a body longer than LoggedBodyBytes is logged up to there and
    // its length given, so a long reply cannot flood the log.
    static constexpr std::size_t LoggedBodyBytes = 2048;
    static void LogReply(engine::Component& sender, std::string_view who, const engine::HttpResponse& reply);

    // A reply that carries a payload for the caller: it arrived, it is not
    // empty, and it starts with neither '0' (invalid request) nor '1'
    // (processed already).
    static bool IsPayload(const engine::HttpResponse& reply);

    // Applies a gift reply: "A" followed by n, a decimal integer from 0 to
    // the largest 32-bit integer, adds n summon stones and redraws the stone
    // counter of the sender's scene (the object "Stones", through IStones).
    // "A" followed by anything else grants nothing and is logged under
    // `who`; other replies grant nothing. Returns the stones added.
    static std::int32_t ApplyGift(engine::Component& sender, std::string_view who, std::string_view reply);
};

}  // namespace Com::Quenby::Ostral::Network
