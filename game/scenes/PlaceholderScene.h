#pragma once

namespace engine {
class Scene;
}

namespace Com::Quenby::Ostral {

// The screen that is not built yet, "Formation": a title, a note and the
// way back to the top menu (BtnSave).
void BuildFormation(engine::Scene& scene);

}  // namespace Com::Quenby::Ostral
