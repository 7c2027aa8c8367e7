#pragma once

namespace engine {
class Scene;
}

namespace Com::Quenby::Ostral {

// "OnlineMatch": online matches are not available; the screen says so,
// shows whether the game's service could be reached (LobbyCtrl), and leads
// back to the top menu (BtnToTopMenu).
void BuildOnlineMatch(engine::Scene& scene);

}  // namespace Com::Quenby::Ostral
