/*
 * Builds, sends and reads the requests of the web service without holding any state of its own. A
 * sender takes BaseUrl() and NewForm(), passes them to Post() or Get(), and awaits the operation.
 * The finished reply can then go to LogReply(), IsPayload() and ApplyGift(), of which only
 * ApplyGift() changes the stored profile.
 */
#include "game/network/ServiceProtocol.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Utf8.h"
#include "game/network/IStones.h"

namespace Com::Quenby::Ostral::Network {

namespace {

struct LocalFields {
    int year;
    unsigned month, day;
    long hours, minutes, seconds;
};

// Rounds down to whole seconds, then to whole days; the difference is the time of day. Because
// floor goes toward the past, moments before 1970 also give hours from 0 to 23. No time zone is
// applied here.
LocalFields Split(Config::DateTime dateTime) {
    using namespace std::chrono;
    auto t = floor<seconds>(dateTime);
    auto day = floor<days>(t);
    year_month_day ymd{day};
    hh_mm_ss hms{t - day};
    return {static_cast<int>(ymd.year()),
            static_cast<unsigned>(ymd.month()),
            static_cast<unsigned>(ymd.day()),
            static_cast<long>(hms.hours().count()),
            static_cast<long>(hms.minutes().count()),
            static_cast<long>(hms.seconds().count())};
}

// Completed before it is returned, so an awaiting routine meets a missing client as it meets any
// other transport error and needs no separate check.
engine::AsyncOperation<engine::HttpResponse> NoClient() {
    engine::AsyncOperation<engine::HttpResponse> op;
    op.complete({true, "no HTTP client", 0, {}});
    return op;
}

}  // namespace

std::string ServiceProtocol::BaseUrl(const engine::Settings& settings) {
    return settings.isDeclared(ServerUrlSetting) ? settings.get(ServerUrlSetting) : DefaultServerUrl;
}

engine::HttpForm ServiceProtocol::NewForm() {
    engine::HttpForm form;
    form.add("appId", Const::AppId);
    form.add("tmnId", Config::GetTreminalId());
    return form;
}

std::string ServiceProtocol::FormatDateTime(Config::DateTime dateTime) {
    LocalFields f = Split(dateTime);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", f.year, f.month, f.day, f.hours, f.minutes,
                  f.seconds);
    return text;
}

// Zero padding keeps the width fixed: 5 March 2024 gives "20240305".
std::string ServiceProtocol::FormatDate(Config::DateTime dateTime) {
    LocalFields f = Split(dateTime);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u", f.year, f.month, f.day);
    return text;
}

const char* ServiceProtocol::Message(const Const::MsgPair& pair) {
    return pair[Config::GetLanguage() == Const::LangENG ? 1 : 0];
}

engine::AsyncOperation<engine::HttpResponse> ServiceProtocol::Post(engine::Component& sender, std::string_view url,
                                                                   const engine::HttpForm& form) {
    auto* http = sender.engine().findService<engine::HttpClient>();
    return http ? http->post(url, form) : NoClient();
}

engine::AsyncOperation<engine::HttpResponse> ServiceProtocol::Get(engine::Component& sender, std::string_view url) {
    auto* http = sender.engine().findService<engine::HttpClient>();
    return http ? http->get(url) : NoClient();
}

// The cut counts bytes, so it can split a multi-byte character; toLoggable then escapes the
// partial one. A body of exactly 2048 bytes is still logged whole.
void ServiceProtocol::LogReply(engine::Component& sender, std::string_view who, const engine::HttpResponse& reply) {
    if (reply.transportError)
        sender.engine().log().warn("{}: {}", who, engine::utf8::toLoggable(reply.error));
    else if (reply.body.size() <= LoggedBodyBytes)
        sender.engine().log().info("{}: {}", who, engine::utf8::toLoggable(reply.body));
    else
        sender.engine().log().info("{}: {} ... ({} bytes in all)", who,
                                   engine::utf8::toLoggable(std::string_view(reply.body).substr(0, LoggedBodyBytes)),
                                   reply.body.size());
}

// The empty test must stay ahead of front(), which is undefined on an empty string. Only the first
// character counts, so "15" is no payload either.
bool ServiceProtocol::IsPayload(const engine::HttpResponse& reply) {
    return !reply.transportError && !reply.body.empty() && reply.body.front() != '0' && reply.body.front() != '1';
}

std::int32_t ServiceProtocol::ApplyGift(engine::Component& sender, std::string_view who, std::string_view reply) {
    if (reply.empty() || reply.front() != 'A') return 0;
    std::string_view digits = reply.substr(1);
    std::int32_t n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // from_chars accepts a minus sign, hence the explicit test, and stops at the first non-digit,
    // hence the comparison of end. "A12" gives 12, while "A", "A-3", "A12x" and the overflowing
    // "A4294967296" are refused.
    bool number = !digits.empty() && digits.front() != '-' && ec == std::errc{} && end == digits.data() + digits.size();
    if (!number) {
        sender.engine().log().warn("{}: gift '{}' is not a number of stones; nothing granted", who,
                                   engine::utf8::toLoggable(reply));
        return 0;
    }
    // The stones are added whether or not the scene has a counter; without one, only the redraw is
    // skipped.
    Config::AddNumOfSummonStone(n);
    if (engine::GameObject* stones = sender.scene().findByName("Stones"))
        if (auto* counter = stones->getComponent<Interface::IStones>()) counter->Draw();
    return n;
}

}  // namespace Com::Quenby::Ostral::Network
