#include "engine/Engine.h"

#include "engine/BuiltinComponents.h"
#include "engine/Display.h"
#include "engine/Errors.h"
#include "engine/HttpClient.h"
#include "engine/Scene.h"

namespace engine {

Engine::Engine(EngineOptions options)
    : random_(options.seed),
      looksRandom_(options.seed ^ 0x9e3779b97f4a7c15ull),
      log_("ostral", options.logToStderr),
      resources_(std::move(options.assetsRoot)),
      templates_(resources_, registry_),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<SystemClock>()),
      scenes_(*this) {
    registerBuiltinComponents(registry_);
    setBackend(options.backend ? std::move(options.backend) : std::make_unique<HeadlessBackend>());
}

// Members go in reverse order: the scenes first, while the services their
// components talk to still exist.
Engine::~Engine() = default;

void Engine::setBackend(std::unique_ptr<PlatformBackend> backend) {
    backend_ = std::move(backend);
    backend_->attach(*this);
}

Preferences& Engine::preferences() {
    if (!preferences_) throw EngineError("no profile is open");
    return *preferences_;
}

// The frame. Every frame runs these steps in this order, and only here:
//  1. time advances one fixed step; input events are collected; HTTP
//     transfers move on (a finished one completes its operation)
//  2. input phase: pointer handlers (taps, drags, drops), text input
//  3. pending Start of components made before this frame
//  4. physics phase: rigid bodies, then trigger begin / stay / end
//  5. Update of every active, enabled, started component
//  6. routines resume
//  7. tweens advance (and their callbacks run)
//  8. animators advance (and fire their animation events)
//  9. deferred destroys, then a pending scene load
// 10. render
bool Engine::runFrame() {
    if (Scene* s = scenes_.current(); !s || !s->paused()) time_.advance();
    events_.clear();
    backend_->pollEvents(events_);
    events_.insert(events_.end(), queued_.begin(), queued_.end());
    queued_.clear();
    if (auto* http = findService<HttpClient>()) http->poll();
    for (const auto& e : events_) {
        if (e.type == InputEvent::Type::Quit) {
            Scene* s = scenes_.current();
            if (s && s->quitHandler())
                s->quitHandler()();
            else
                quitRequested_ = true;
        }
        // Engine-wide, so a scene loaded later maps to the same screen.
        if (e.type == InputEvent::Type::Resize)
            Display::of(*this).setSize({static_cast<float>(e.width), static_cast<float>(e.height)});
    }
    Scene* scene = scenes_.current();
    if (scene) {
        for (const auto& e : events_) {
            if (e.type == InputEvent::Type::Pause && !paused_) {
                paused_ = true;
                scene->notifyPause(true);
            } else if (e.type == InputEvent::Type::Resume && paused_) {
                paused_ = false;
                scene->notifyPause(false);
            }
        }
        scene->setInput(events_);
        scene->runPhase(Phase::Input);
        scene->startPending();
        scene->runPhase(Phase::Physics);
        scene->updateComponents();
        scene->runPhase(Phase::Routines);
        scene->runPhase(Phase::Tweens);
        scene->runPhase(Phase::Animation);
        scene->flushDestroyed();
    }
    scenes_.applyPending();
    if (Scene* s = scenes_.current()) {
        s->runPhase(Phase::Render);
        backend_->present(*s);
    }
    return !quitRequested_;
}

void Engine::run(std::optional<std::uint64_t> frames) {
    std::uint64_t done = 0;
    while (!quitRequested_ && (!frames || done < *frames)) {
        for (auto& f : beforeFrame_) f();
        if (quitRequested_) break;
        runFrame();
        ++done;
        if (!backend_->headless()) backend_->waitForNextFrame(time_.targetFrameRate(), time_.vSyncCount());
    }
}

}  // namespace engine
