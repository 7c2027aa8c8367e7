/*
 * Turns one health request into a connection state. ConnectUsingSettings() resets the state and
 * returns the pending request; the caller waits for it and passes the reply to Connected(), which
 * settles the state and logs it.
 */
#include "game/ui/MultiplayerLobby.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "game/network/ServiceProtocol.h"

namespace Com::Quenby::Ostral::Network {

engine::AsyncOperation<engine::HttpResponse> MultiplayerLobby::ConnectUsingSettings(engine::Component& owner,
                                                                                    const std::string& serverUrl) {
    state_ = State::Connecting;
    // Connected() takes an empty error_ as success, so a message left from an earlier attempt
    // would turn a good reply into Failed.
    error_.clear();
    serverUrl_ = serverUrl;
    return ServiceProtocol::Get(owner, serverUrl + HealthPath);
}

void MultiplayerLobby::Connected(engine::Component& owner, const engine::HttpResponse& reply) {
    if (reply.transportError)
        error_ = reply.error;
    else if (reply.status != 200)
        error_ = "HTTP status " + std::to_string(reply.status);
    state_ = error_.empty() ? State::Connected : State::Failed;
    if (state_ == State::Connected)
        owner.engine().log().info("MultiplayerLobby: connected to {} (version {})", serverUrl_, GameVersion);
    else
        owner.engine().log().warn("MultiplayerLobby: cannot connect to {}: {}", serverUrl_, error_);
}

}  // namespace Com::Quenby::Ostral::Network
