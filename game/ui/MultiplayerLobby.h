#pragma once

#include <string>

#include "engine/AsyncOperation.h"
#include "engine/HttpClient.h"

namespace engine {
class Component;
}

namespace Com::Quenby::Ostral::Network {

// The game's realtime multiplayer layer, as far as it goes: a connection
// check against the game's web service (a GET of "<server url>/health"
// through the engine's HTTP client, awaited by a routine, so no frame
// waits for it). There are no rooms and no matches behind it.
class MultiplayerLobby {
public:
    enum class State { Disconnected, Connecting, Connected, Failed };

    static constexpr const char* HealthPath = "/health";

    // Every client of a room follows the master's scene loads (kept for when
    // rooms exist; nothing reads it yet).
    bool AutomaticallySyncScene = false;
    // Only clients of the same version are matched.
    std::string GameVersion;

    State state() const { return state_; }
    bool IsConnected() const { return state_ == State::Connected; }
    // What went wrong with the last connection, when it Failed.
    const std::string& error() const { return error_; }

    // Starts connecting to the service at `serverUrl` (the state is
    // Connecting); the caller awaits the operation and hands its reply to
    // Connected().
    engine::AsyncOperation<engine::HttpResponse> ConnectUsingSettings(engine::Component& owner,
                                                                      const std::string& serverUrl);
    // The state after the reply: Connected for status 200, else Failed.
    void Connected(engine::Component& owner, const engine::HttpResponse& reply);
    // Joins a random room: always false, as there are no rooms.
    bool JoinRandomRoom() const { return false; }

private:
    State state_ = State::Disconnected;
    std::string error_;
    std::string serverUrl_;
};

}  // namespace Com::Quenby::Ostral::Network
