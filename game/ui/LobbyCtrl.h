#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/ui/MultiplayerLobby.h"

namespace Com::Quenby::Ostral {
class LocalizedLabel;
}

namespace Com::Quenby::Ostral::Network {

// The online-match screen's controller. Online matches do not exist: it
// only connects to the game's service ("server-url") over the multiplayer
// layer and says on `textStatus`, in the player's language, whether it
// could.
class LobbyCtrl final : public engine::Component {
public:
    std::string gameVersion = "1";
    LocalizedLabel* textStatus = nullptr;

    void awake() override;
    void start() override;
    void Connect();
    const MultiplayerLobby& lobby() const { return lobby_; }

private:
    engine::Routine Connecting(std::string serverUrl);
    void ShowStatus();

    MultiplayerLobby lobby_;
};

}  // namespace Com::Quenby::Ostral::Network
