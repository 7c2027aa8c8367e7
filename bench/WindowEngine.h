#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/sdl/SdlBackend.h"

// An engine drawing the shipped and the build's assets into a window through
// SDL's software renderer, as the window benchmarks measure it; `audio` opens
// the sound device too.
inline std::unique_ptr<engine::Engine> MakeWindowEngine(bool audio) {
    engine::EngineOptions o;
    o.logToStderr = false;
    o.assetsRoot = OSTRAL_SOURCE_ASSETS;
    engine::SdlWindowOptions w;
    w.software = true;
    w.audio = audio;
    o.backend = std::make_unique<engine::SdlBackend>(w);
    auto engine = std::make_unique<engine::Engine>(std::move(o));
    engine->resources().addRoot(OSTRAL_BUILD_ASSETS);  // the data and sounds the build made
    return engine;
}
