/*
 * Start and every return from the background lead to CheckDaily, which starts at most one notice
 * request per local date. RequestNotice splits the reply, stores it in the profile and shows it;
 * for a new notice it also slides the frame in and, given a code, starts RequestPresent. The stamp
 * and date kept in Config carry the state from one check to the next.
 */
#include "game/network/GetNotice.h"

#include "engine/Engine.h"
#include "engine/RoutineSystem.h"
#include "engine/TextLabel.h"
#include "engine/Utf8.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/network/FrameNotice.h"
#include "game/network/ServiceProtocol.h"

namespace Com::Quenby::Ostral::Network {

namespace {

constexpr std::size_t kNoticeFields = 3;

// The fields of a notice reply, split at every '|'; fields past the third
// are ignored and missing ones are empty.
std::vector<std::string> SplitNotice(const std::string& body) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    // "s|t" gives "s" and "t", then stops for lack of a further '|', and the resize below adds the
    // empty third field. "s|t|g|x" stops after three, dropping "x".
    while (fields.size() < kNoticeFields) {
        std::size_t bar = body.find('|', from);
        fields.push_back(body.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        // After a trailing '|' this equals the body's length, where substr still returns an empty
        // string and does not throw.
        from = bar + 1;
    }
    fields.resize(kNoticeFields);
    return fields;
}

}  // namespace

std::string GetNotice::UrlNotice(const engine::Settings& settings) {
    return ServiceProtocol::BaseUrl(settings) + PathNotice;
}

std::string GetNotice::UrlPresent(const engine::Settings& settings) {
    return ServiceProtocol::BaseUrl(settings) + PathPresent;
}

void GetNotice::start() { CheckDaily(); }

void GetNotice::onApplicationPause(bool paused) {
    if (!paused) CheckDaily();
}

void GetNotice::CheckDaily() {
    std::string today = ServiceProtocol::FormatDate(Config::LocalNow());
    // Any difference counts, so a clock set back to an earlier day also allows a new request.
    if (Config::GetLastDateNotice() == today) return;
    // Marked before the reply arrives: the day's one try is spent either way.
    Config::SetLastDateNotice(today);
    std::string url =
        UrlNotice(engine().settings()) + "?appId=" + Const::AppId + "&langTp=" + std::to_string(Config::GetLanguage());
    engine::startRoutine(*this, RequestNotice(std::move(url)));
}

engine::Routine GetNotice::RequestNotice(std::string url) {
    engine::AsyncOperation<engine::HttpResponse> request = ServiceProtocol::Get(*this, url);
    engine::HttpResponse reply = co_await request;
    ServiceProtocol::LogReply(*this, "GetNotice", reply);
    if (reply.transportError) co_return;
    if (reply.body.empty()) {
        // An empty body is a failed exchange: the stored notice stays.
        engine().log().warn("GetNotice: empty reply, notice unchanged");
        co_return;
    }
    // Shown and stored as text: bytes that are not UTF-8 become U+FFFD.
    word = SplitNotice(engine::utf8::toDisplayable(reply.body));
    // Must be worked out before the next line stores the new stamp, or the two would match and no
    // notice would count as new. A reply without '|' has no text and is never new.
    newNoticeFlg = word[0] != Config::GetDateTimeNotice() && !word[1].empty();
    Config::SetDateTimeNotice(word[0]);
    Config::SetNotice(word[1]);
    if (txtNotice) txtNotice->setText(word[1]);
    if (newNoticeFlg) {
        // The gift runs as a routine of its own, so the frame slides in without waiting for its
        // reply.
        if (!word[2].empty()) engine::startRoutine(*this, RequestPresent(UrlPresent(engine().settings()), word[2]));
        FrameNotice::SlideIn(gameObject());
        newNoticeFlg = false;
    }
}

engine::Routine GetNotice::RequestPresent(std::string url, std::string presentCode) {
    form = ServiceProtocol::NewForm();
    form.add("prsntCd", std::move(presentCode));
    form.add("tmnTime", ServiceProtocol::FormatDateTime(Config::LocalNow()));
    engine::AsyncOperation<engine::HttpResponse> request = ServiceProtocol::Post(*this, url, form);
    engine::HttpResponse reply = co_await request;
    ServiceProtocol::LogReply(*this, "GetNotice", reply);
    // Other replies are only logged; unlike the gift-code entry, this request shows the player no
    // outcome.
    if (ServiceProtocol::IsPayload(reply)) exectePresentProcess(reply.body);
}

void GetNotice::exectePresentProcess(std::string_view presentText) {
    ServiceProtocol::ApplyGift(*this, "GetNotice", presentText);
}

}  // namespace Com::Quenby::Ostral::Network
