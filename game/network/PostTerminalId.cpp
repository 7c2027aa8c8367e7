/*
 * Sends one registration POST as the component awakes, then suspends until the reply arrives. The
 * reply is logged before it is judged, and only a body of exactly "9" changes the scene: "9" with
 * a trailing newline would not.
 */
#include "game/network/PostTerminalId.h"

#include "engine/Engine.h"
#include "engine/RoutineSystem.h"
#include "game/network/ServiceProtocol.h"

namespace Com::Quenby::Ostral::Network {

std::string PostTerminalId::Url(const engine::Settings& settings) { return ServiceProtocol::BaseUrl(settings) + Path; }

// On awake, so the request leaves before any start handler of the scene runs.
void PostTerminalId::awake() { engine::startRoutine(*this, Register(Url(engine().settings()))); }

// The URL is taken by value, so the routine keeps its own copy after awake()'s temporary is gone.
engine::Routine PostTerminalId::Register(std::string url) {
    form_ = ServiceProtocol::NewForm();
    engine::AsyncOperation<engine::HttpResponse> request = ServiceProtocol::Post(*this, url, form_);
    engine::HttpResponse reply = co_await request;
    ServiceProtocol::LogReply(*this, "PostTerminalId", reply);
    if (!reply.transportError && reply.body == Suspended) engine().scenes().load("Ban");
}

}  // namespace Com::Quenby::Ostral::Network
