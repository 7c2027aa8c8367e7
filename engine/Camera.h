#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Scene;

// An orthographic camera looking along +z from its object's world position
// (rotation is not applied). `size` is half the view height in world units;
// the width follows the screen's aspect ratio. Screen coordinates are
// pixels with the origin at the top left, y growing downward.
class Camera : public Component {
public:
    static constexpr const char* kMainTag = "MainCamera";

    float orthographicSize() const { return size_; }
    void setOrthographicSize(float size) { size_ = size; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }

    // The screen size in pixels (the engine's Display).
    Vec2 screenSize() const;
    float aspect() const;
    // The visible world rectangle.
    Bounds viewBounds() const;

    // The world point under a screen point on the plane z = planeZ.
    Vec3 screenToWorld(Vec2 screen, float planeZ = 0.0f) const;
    // The same, failing when the camera cannot see (zero screen or size).
    std::optional<Vec3> screenToWorldOnPlane(Vec2 screen, float planeZ) const;
    Vec2 worldToScreen(Vec3 world) const;
    // World units per screen pixel.
    float unitsPerPixel() const;

    // The scene's main camera: the first active, enabled camera tagged
    // "MainCamera", else the first active, enabled camera; null if none.
    static Camera* main(Scene& scene);

    void awake() override;
    void onDestroy() override;

private:
    float size_ = 5.0f;
    Color background_ = Color::black();
};

}  // namespace engine
