/*
 * Finds the engine's Display service, or provides one when none exists yet.
 */
#include "engine/Display.h"

#include "engine/Engine.h"

namespace engine {

Display& Display::of(Engine& engine) {
    if (auto* d = engine.findService<Display>()) return *d;
    return engine.provide(std::make_unique<Display>());
}

}  // namespace engine
