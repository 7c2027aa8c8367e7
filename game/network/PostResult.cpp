/*
 * Turns a battle's outcome into a form and posts it from a coroutine, so the caller does not wait
 * for the network. Place, stage and terminal values come from Config at the moment of the call,
 * while score, play time and code come from the caller. The finished form is kept in the component
 * for inspection, and the coroutine works on its own copy.
 */
#include "game/network/PostResult.h"

#include <chrono>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/HttpClient.h"
#include "engine/RoutineSystem.h"
#include "game/core/Config.h"
#include "game/core/Const.h"

namespace Com::Quenby::Ostral::Network {

std::string PostResult::Url(const engine::Settings& settings) {
    // Asking isDeclared first lets this work with settings that never declared the server option.
    // The path is appended as is, so the base should not end in a slash.
    std::string base = settings.isDeclared("server-url") ? settings.get("server-url") : DefaultServerUrl;
    return base + Path;
}

std::string PostResult::FormatDateTime(std::int64_t localSeconds) {
    using namespace std::chrono;
    sys_seconds t{seconds{localSeconds}};
    // floor rounds towards the past, so the time of day stays non-negative before the epoch too:
    // -1 gives 1969-12-31 23:59:59, and 86399 gives 1970-01-01 23:59:59.
    auto day = floor<days>(t);
    year_month_day ymd{day};
    hh_mm_ss hms{t - day};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02lld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long>(hms.hours().count()), static_cast<long>(hms.minutes().count()),
                  static_cast<long long>(hms.seconds().count()));
    return text;
}

void PostResult::SendForm(std::int32_t score, std::int32_t plyTime, std::string_view vdCd) {
    using namespace std::chrono;
    auto now = floor<seconds>(Config::LocalNow()).time_since_epoch().count();
    std::uint8_t placeNo = Config::GetPlaceNo();

    // Starting from an empty form keeps a second call from adding its fields to those of the
    // first.
    form_ = engine::HttpForm{};
    form_.add("appId", Const::AppId);
    form_.add("tmnId", Config::GetTreminalId());
    form_.add("tmnTime", FormatDateTime(now));
    form_.add("plcNo", std::to_string(placeNo));
    form_.add("stgNo", std::to_string(Config::GetLastPlayStageNo(placeNo)));
    form_.add("score", std::to_string(score));
    form_.add("plyTime", std::to_string(plyTime));
    form_.add("vdCd", std::string(vdCd));
    form_.add("remStn", "0");

    engine::startRoutine(*this, Send(Url(engine().settings()), form_));
}

// The parameters are taken by value because the coroutine outlives the call. References could
// dangle, or see a form rebuilt by a later SendForm.
engine::Routine PostResult::Send(std::string url, engine::HttpForm form) {
    auto* http = engine().findService<engine::HttpClient>();
    if (!http) {
        engine().log().warn("PostResult: no HTTP client, result not sent to {}", url);
        co_return;
    }
    engine::AsyncOperation<engine::HttpResponse> request = http->post(url, form);
    engine::HttpResponse reply = co_await request;
    if (reply.transportError)
        engine().log().info("PostResult: {}", reply.error);
    else
        engine().log().info("PostResult: {}", reply.body);
}

}  // namespace Com::Quenby::Ostral::Network
