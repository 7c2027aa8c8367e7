/*
 * Drives the connection check and mirrors its state on the screen. start() calls Connect(), which
 * runs the Connecting() routine; that sends the request through lobby_, waits for the reply and
 * hands it back to lobby_, updating the caption before and after the wait.
 */
#include "game/ui/LobbyCtrl.h"

#include "engine/Engine.h"
#include "engine/RoutineSystem.h"
#include "game/network/ServiceProtocol.h"
#include "game/ui/LocalizedLabel.h"

namespace Com::Quenby::Ostral::Network {

void LobbyCtrl::awake() { lobby_.AutomaticallySyncScene = true; }

void LobbyCtrl::start() { Connect(); }

void LobbyCtrl::Connect() {
    // Once connected, a further call only logs; after a failure it starts a new attempt.
    if (lobby_.IsConnected()) {
        if (!lobby_.JoinRandomRoom()) engine().log().info("LobbyCtrl: no room to join, online matches do not exist");
        return;
    }
    lobby_.GameVersion = gameVersion;
    engine::startRoutine(*this, Connecting(ServiceProtocol::BaseUrl(engine().settings())));
}

// `serverUrl` is taken by value so that the routine keeps its own copy across the wait; a
// reference to a temporary argument would dangle.
engine::Routine LobbyCtrl::Connecting(std::string serverUrl) {
    engine::AsyncOperation<engine::HttpResponse> request = lobby_.ConnectUsingSettings(*this, serverUrl);
    // The state is already Connecting here, so the waiting text shows.
    ShowStatus();
    engine::HttpResponse reply = co_await request;
    lobby_.Connected(*this, reply);
    ShowStatus();
}

void LobbyCtrl::ShowStatus() {
    if (!textStatus) return;
    switch (lobby_.state()) {
        case MultiplayerLobby::State::Connected:
            textStatus->texts = {"サーバーに接続しました", "Connected to the server"};
            break;
        case MultiplayerLobby::State::Failed:
            textStatus->texts = {"サーバーに接続できませんでした", "Could not connect to the server"};
            break;
        default:
            textStatus->texts = {"サーバーに接続しています…", "Connecting to the server…"};
            break;
    }
    // Needed because the label's own update() reacts to Config's revision, not to new texts.
    textStatus->Refresh();
}

}  // namespace Com::Quenby::Ostral::Network
