/*
 * A tap builds the form, starts the Send routine and returns; Send then waits for the reply,
 * applies a gift if there is one and updates the entry. Nothing here holds back a second tap while
 * a request is under way.
 */
#include "game/network/BtnPresentCode.h"

#include "engine/Engine.h"
#include "engine/RoutineSystem.h"
#include "engine/TextField.h"
#include "engine/TextLabel.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/network/ServiceProtocol.h"

namespace Com::Quenby::Ostral::Network {

std::string BtnPresentCode::Url(const engine::Settings& settings) { return ServiceProtocol::BaseUrl(settings) + Path; }

void BtnPresentCode::onPointerTap(const engine::PointerEvent&) {
    // Sending ends the typing, as leaving the entry does.
    if (inputField) inputField->endEditing();
    form = ServiceProtocol::NewForm();
    form.add("prsntCd", inputField ? inputField->text() : std::string());
    form.add("tmnTime", ServiceProtocol::FormatDateTime(Config::LocalNow()));
    engine::startRoutine(*this, Send(Url(engine().settings()), form));
}

// Only the first character decides, and the body is tested for emptiness before front() reads it.
// "0" and "05" are both invalid requests, while "A5" falls through to processing completed.
std::string BtnPresentCode::Outcome(const engine::HttpResponse& reply) {
    const std::string& body = reply.body;
    if (reply.transportError) return ServiceProtocol::Message(Const::MsgCommunicationFailure);
    if (body.empty()) return std::string(ServiceProtocol::Message(Const::MsgCommunicationFailure)) + ".";
    if (body.front() == '0') return ServiceProtocol::Message(Const::MsgInvalidRequest);
    if (body.front() == '1') return ServiceProtocol::Message(Const::MsgRequestProcessed);
    return ServiceProtocol::Message(Const::MsgProcessingCompleted);
}

// Both parameters are taken by value, so the routine keeps its own copies while suspended, even if
// another tap rebuilds `form`.
engine::Routine BtnPresentCode::Send(std::string url, engine::HttpForm sent) {
    engine::AsyncOperation<engine::HttpResponse> request = ServiceProtocol::Post(*this, url, sent);
    engine::HttpResponse reply = co_await request;
    ServiceProtocol::LogReply(*this, "BtnPresentCode", reply);
    if (ServiceProtocol::IsPayload(reply)) exectePresentProcess(reply.body);
    if (placeholder) placeholder->setText(Outcome(reply));
    // The entry is cleared after a failure too, so the code must be typed again.
    if (inputField) inputField->setText({});
}

void BtnPresentCode::exectePresentProcess(std::string_view presentText) {
    ServiceProtocol::ApplyGift(*this, "BtnPresentCode", presentText);
}

}  // namespace Com::Quenby::Ostral::Network
