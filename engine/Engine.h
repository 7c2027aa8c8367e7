#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/PlatformBackend.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Templates.h"
#include "engine/Time.h"

namespace engine {

struct EngineOptions {
    std::filesystem::path assetsRoot;
    std::uint64_t seed = 1;
    std::unique_ptr<PlatformBackend> backend;  // headless when empty
    std::unique_ptr<Clock> clock;              // the system clock when empty
    bool logToStderr = true;
};

// The engine's context: time, randomness, log, resources, templates,
// preferences, settings, backend and scenes. Nothing here is global; code
// reaches it through its scene.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Time& time() { return time_; }
    Random& random() { return random_; }
    // Random numbers for looks only (particles): drawing them never moves
    // random(), so a game plays out the same with or without its effects.
    Random& looksRandom() { return looksRandom_; }
    Log& log() { return log_; }
    Resources& resources() { return resources_; }
    ComponentRegistry& components() { return registry_; }
    Templates& templates() { return templates_; }
    Settings& settings() { return settings_; }
    Clock& clock() { return *clock_; }
    void setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    PlatformBackend& backend() { return *backend_; }
    void setBackend(std::unique_ptr<PlatformBackend> backend);
    SceneManager& scenes() { return scenes_; }
    Scene* scene() const { return scenes_.current(); }

    // The profile; throws EngineError when none was opened.
    Preferences& preferences();
    bool hasPreferences() const { return preferences_ != nullptr; }
    void setPreferences(std::unique_ptr<Preferences> prefs) { preferences_ = std::move(prefs); }

    // Engine-wide services added by later layers (audio device, HTTP client),
    // one per type.
    template <class T>
    T* findService() const {
        for (auto& s : services_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.ptr);
        return nullptr;
    }
    template <class T>
    T& provide(std::unique_ptr<T> service) {
        T& ref = *service;
        for (auto& s : services_) {
            if (s.type == std::type_index(typeid(T))) {
                s.holder = std::shared_ptr<void>(std::move(service));
                s.ptr = &ref;
                return ref;
            }
        }
        services_.push_back({std::type_index(typeid(T)), std::shared_ptr<void>(std::move(service)), &ref});
        return ref;
    }

    // One frame, in the fixed order. Returns false once quit was asked.
    bool runFrame();
    // Frames until quit, or `frames` of them; paces real time unless headless.
    void run(std::optional<std::uint64_t> frames = std::nullopt);
    // Called by run() before every frame, in the order added; one that asks
    // to quit ends the run before that frame.
    void onBeforeFrame(std::function<void()> f) { beforeFrame_.push_back(std::move(f)); }
    // An event delivered with the next frame's input, after the backend's own:
    // how scripts and tools play the pointer through the same routing.
    void queueInput(InputEvent e) { queued_.push_back(std::move(e)); }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool paused() const { return paused_; }

private:
    struct Service {
        std::type_index type;
        std::shared_ptr<void> holder;
        void* ptr;
    };

    Time time_;
    Random random_;
    Random looksRandom_;
    Log log_;
    Resources resources_;
    ComponentRegistry registry_;
    Templates templates_;
    Settings settings_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<PlatformBackend> backend_;
    std::unique_ptr<Preferences> preferences_;
    std::vector<Service> services_;
    std::vector<InputEvent> events_;
    std::vector<InputEvent> queued_;
    std::vector<std::function<void()>> beforeFrame_;
    SceneManager scenes_;  // last: scenes go before the services they use
    bool quitRequested_ = false;
    bool paused_ = false;
};

}  // namespace engine
