#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Com::Quenby::Ostral {

// Registers every component type the game's templates may name, the
// engine's own (colliders, renderers, animators) included, with how each
// reads its fields:
//   "OstralObject" {}
//   "UnatA"        {unitCode, allyMeshs [paths], enemyMeshs [paths]}
//   "UnatB"        {unitCode, allyMeshs, enemyMeshs, weapon (path),
//                   supports [paths], lifePointGauge (path), forwardSE, attackSE}
//   "LifePoint"    {scaleX, scaleY, scaleZ, gaugeDirection "RIGHT" | "LEFT"}
void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace Com::Quenby::Ostral
