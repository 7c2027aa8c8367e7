#pragma once

namespace engine {
class Scene;
}

namespace Com::Quenby::Ostral {

// The screens that are not built yet, "Formation" and "OnlineMatch": a
// title, a note and the way back to the top menu (BtnSave on "Formation",
// BtnToTopMenu on "OnlineMatch").
void BuildFormation(engine::Scene& scene);
void BuildOnlineMatch(engine::Scene& scene);

}  // namespace Com::Quenby::Ostral
