#pragma once

namespace engine {
class Scene;
}

namespace Com::Quenby::Ostral {

// Builds the scene "Topmenu": the three player characters (PlayerSelect),
// the stage carousel (TopStages), the summon stones and the accumulated
// score, the ways on (battle, formation, options, online match) and the
// service objects (notices, gift codes).
void BuildTopmenu(engine::Scene& scene);

}  // namespace Com::Quenby::Ostral
