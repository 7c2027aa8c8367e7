/*
 * SendForm combines its arguments with the place and stage from the profile, keeps the form for
 * inspection and starts Send with a copy. Send waits for the reply and logs it; nothing is retried
 * or returned to the caller.
 */
#include "game/network/PostResult.h"

#include "engine/Engine.h"
#include "engine/RoutineSystem.h"
#include "game/core/Config.h"
#include "game/core/Const.h"

namespace Com::Quenby::Ostral::Network {

std::string PostResult::Url(const engine::Settings& settings) { return ServiceProtocol::BaseUrl(settings) + Path; }

void PostResult::SendForm(std::int32_t score, std::int32_t plyTime, std::string_view vdCd) {
    // Read once, so that the place number and the stage number sent below belong to the same
    // place.
    std::uint8_t placeNo = Config::GetPlaceNo();
    form_ = ServiceProtocol::NewForm();
    form_.add("tmnTime", ServiceProtocol::FormatDateTime(Config::LocalNow()));
    form_.add("plcNo", std::to_string(placeNo));
    form_.add("stgNo", std::to_string(Config::GetLastPlayStageNo(placeNo)));
    form_.add("score", std::to_string(score));
    form_.add("plyTime", std::to_string(plyTime));
    form_.add("vdCd", std::string(vdCd));
    form_.add("remStn", "0");

    engine::startRoutine(*this, Send(Url(engine().settings()), form_));
}

// The form is taken by value, so another SendForm can replace form_ without changing the one being
// sent.
engine::Routine PostResult::Send(std::string url, engine::HttpForm form) {
    engine::AsyncOperation<engine::HttpResponse> request = ServiceProtocol::Post(*this, url, form);
    engine::HttpResponse reply = co_await request;
    ServiceProtocol::LogReply(*this, "PostResult", reply);
}

}  // namespace Com::Quenby::Ostral::Network
