/*
 * Keeps non-owning pointers to a scene's cameras and picks the main one by scanning them in the
 * order added.
 */
#include "engine/CameraRegistry.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace engine {

CameraRegistry::CameraRegistry(Scene&) {}

Camera* CameraRegistry::main() const {
    Camera* first = nullptr;
    for (auto* c : cameras_) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().compareTag(Camera::kMainTag)) return c;
        // Remembers the fallback but keeps scanning, since a tagged camera may come later.
        if (!first) first = c;
    }
    return first;
}

void CameraRegistry::add(Camera& c) { cameras_.push_back(&c); }

void CameraRegistry::remove(Camera& c) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &c), cameras_.end());
}

}  // namespace engine
