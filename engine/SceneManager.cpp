/*
 * Keeps scene builders under their names and owns the one current scene made from them. A load
 * request only records a name; applyPending later hands it to loadNow, which tells the listeners,
 * destroys the old scene, creates the new one and runs the builder on it. A name must be
 * registered before it can be loaded.
 */
#include "engine/SceneManager.h"

#include "engine/Errors.h"
#include "engine/Scene.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(std::string name, Builder builder) {
    for (auto& e : entries_) {
        if (e.name == name) {
            // Registering a name again swaps its builder and keeps its place in names().
            e.builder = std::move(builder);
            return;
        }
    }
    entries_.push_back({std::move(name), std::move(builder)});
}

const SceneManager::Entry* SceneManager::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneManager::has(std::string_view name) const { return find(name) != nullptr; }

std::vector<std::string> SceneManager::names() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

void SceneManager::load(std::string_view name) {
    if (!find(name)) throw SceneError("scene '" + std::string(name) + "': not registered");
    pending_ = std::string(name);
}

Scene& SceneManager::loadNow(std::string_view name) {
    const Entry* e = find(name);
    if (!e) throw SceneError("scene '" + std::string(name) + "': not registered");
    // Cleared before the listeners and the builder run, so a load() made by either stays pending
    // for the next applyPending.
    pending_.reset();
    for (auto& listener : listeners_) listener(e->name);
    // The old scene goes first, so its objects never meet the new ones.
    current_.reset();
    current_ = std::make_unique<Scene>(engine_, e->name);
    e->builder(*current_);
    return *current_;
}

void SceneManager::applyPending() {
    if (!pending_) return;
    std::string name = *pending_;
    loadNow(name);
}

}  // namespace engine
