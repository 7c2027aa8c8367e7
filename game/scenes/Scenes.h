#pragma once

namespace engine {
class Engine;
}

namespace Com::Quenby::Ostral {

// Registers every scene builder of the game, the start scene first.
void RegisterScenes(engine::Engine& engine);

}  // namespace Com::Quenby::Ostral
