#pragma once

#include "engine/Math.h"

namespace engine {

class Engine;

// The size of the screen in pixels, engine-wide: the engine sets it from
// every Resize event (the window sends one when it opens); cameras map to
// it. 1280 x 720 until told.
class Display {
public:
    static constexpr Vec2 kReferenceSize{1280.0f, 720.0f};

    Vec2 size() const { return size_; }
    // Ignores sizes that are not positive.
    void setSize(Vec2 pixels) {
        if (pixels.x > 0.0f && pixels.y > 0.0f) size_ = pixels;
    }

    // The engine's instance, made on first use.
    static Display& of(Engine& engine);

private:
    Vec2 size_ = kReferenceSize;
};

}  // namespace engine
