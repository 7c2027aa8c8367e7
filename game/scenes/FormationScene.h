#pragma once

namespace engine {
class Scene;
}

namespace Com::Quenby::Ostral {

// "Formation": the five formation slots, the paged roster strip with its
// cursor, drag mark and detail panel, the hire and reinforce buttons, and
// BtnSave back to the top menu.
void BuildFormation(engine::Scene& scene);

}  // namespace Com::Quenby::Ostral
