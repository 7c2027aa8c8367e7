#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Scene;

// Scene builders by name. Loading by name replaces the current scene at the
// end of the frame (the frame that asked finishes in the old scene).
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void registerScene(std::string name, Builder builder);
    bool has(std::string_view name) const;
    // Names in registration order.
    std::vector<std::string> names() const;

    // Throws SceneError for an unknown name.
    void load(std::string_view name);
    // Replaces the current scene right now (start-up, tests).
    Scene& loadNow(std::string_view name);
    Scene* current() const { return current_.get(); }
    std::optional<std::string> pending() const { return pending_; }

    // Called with the name of every scene about to be loaded, while the
    // current one (if any) still exists; in the order added.
    using LoadListener = std::function<void(const std::string& name)>;
    void onLoad(LoadListener listener) { listeners_.push_back(std::move(listener)); }

    // Called by the engine at the end of each frame.
    void applyPending();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    const Entry* find(std::string_view name) const;

    Engine& engine_;
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> current_;
    std::optional<std::string> pending_;
    std::vector<LoadListener> listeners_;
};

}  // namespace engine
