#pragma once

namespace engine {
class Scene;
}

namespace Com::Quenby::Ostral {

// The screen that is not built yet, "OnlineMatch": a title, a note and the
// way back to the top menu (BtnToTopMenu).
void BuildOnlineMatch(engine::Scene& scene);

}  // namespace Com::Quenby::Ostral
