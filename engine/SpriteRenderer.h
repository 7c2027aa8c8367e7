#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Sprite;

// Draws one sprite at its object's transform. Drawing order: larger world z
// first (farther); at equal z a lower sortingOrder first; then creation order.
class SpriteRenderer final : public Component {
public:
    const std::string& sprite() const { return sprite_; }
    // Copies into the name it holds: switching among names of one length
    // (the frames of an animation) allocates nothing.
    void setSprite(std::string_view name);
    // The look of the drawing: "" for its own colours, else a palette name
    // (the enemy look is "shadow"); see SpriteCatalog.
    const std::string& palette() const { return palette_; }
    void setPalette(std::string palette);
    // Sprite name with the palette suffix: what the catalog and the renderer load.
    std::string resolvedName() const { return palette_.empty() ? sprite_ : sprite_ + "@" + palette_; }

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool on) { flipX_ = on; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    // Picture metadata from the engine's SpriteCatalog (placeholder when missing).
    const Sprite& spriteInfo() const;
    // Sprite size in world units before the object's scale.
    Vec2 size() const;
    // World-space axis-aligned box around the drawn sprite.
    Bounds bounds() const;

private:
    std::string sprite_;
    std::string palette_;
    Color color_ = Color::white();
    bool flipX_ = false;
    int sortingOrder_ = 0;
    mutable const Sprite* info_ = nullptr;  // cached catalog entry, reset on a new name
};

}  // namespace engine
