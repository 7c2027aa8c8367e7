/*
 * Walks an effect's hierarchy at start and adds a non-root marker to each object that draws.
 */
#include "game/ui/AutoDestroyMaterials.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace Com::Quenby::Ostral::Effect {

namespace {

void Mark(engine::GameObject& o) {
    const bool draws = o.getComponent<engine::SpriteRenderer>() || o.getComponent<engine::TextLabel>() ||
                       o.getComponent<engine::ParticleSystem>();
    // IsRoot = false keeps an added marker from walking the tree again; the check passes over
    // objects that already have one, such as a drawing root.
    if (draws && !o.getComponent<AutoDestroyMaterials>()) o.addComponent<AutoDestroyMaterials>().IsRoot = false;
    for (auto* child : o.children()) Mark(*child);
}

}  // namespace

void AutoDestroyMaterials::start() {
    if (IsRoot) Mark(gameObject());
}

}  // namespace Com::Quenby::Ostral::Effect
