/*
 * Numbers tag texts in the order they are first asked for. The constructor enters the untagged
 * text before any other, which reserves 0 for it.
 */
#include "engine/TagIds.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

TagIds::TagIds() { ids_.emplace(std::string(GameObject::kUntagged), kUntagged); }

TagIds& TagIds::of(Engine& engine) {
    if (TagIds* ids = engine.findService<TagIds>()) return *ids;
    return engine.provide(std::make_unique<TagIds>());
}

std::uint32_t TagIds::idOf(std::string_view tag) {
    if (auto it = ids_.find(tag); it != ids_.end()) return it->second;
    // Entries are never removed, so the size is always an unused number.
    const auto id = static_cast<std::uint32_t>(ids_.size());
    ids_.emplace(std::string(tag), id);
    return id;
}

}  // namespace engine
