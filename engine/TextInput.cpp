/*
 * Looks for the service before providing one, so repeated calls share one active flag.
 */
#include "engine/TextInput.h"

#include "engine/Engine.h"

namespace engine {

TextInput& TextInput::of(Engine& engine) {
    if (auto* t = engine.findService<TextInput>()) return *t;
    return engine.provide(std::make_unique<TextInput>());
}

}  // namespace engine
