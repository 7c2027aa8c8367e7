/*
 * Looks up the engine's audio service and, when there is none, registers a headless one.
 */
#include "engine/AudioBackend.h"

#include "engine/Engine.h"
#include "engine/HeadlessAudio.h"

namespace engine {

AudioBackend& AudioBackend::of(Engine& engine) {
    if (auto* a = engine.findService<AudioBackend>()) return *a;
    return engine.provide<AudioBackend>(std::make_unique<HeadlessAudio>(engine));
}

}  // namespace engine
