/*
 * Looks up the picture metadata behind the sprite and palette names and derives a size and a world
 * box from it. size() and bounds() both go through spriteInfo(), which asks the catalog on the
 * first query after either name changes and keeps the pointer until the next change.
 */
#include "engine/SpriteRenderer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteCatalog.h"

namespace engine {

void SpriteRenderer::setSprite(std::string_view name) {
    if (name == sprite_) return;
    sprite_.assign(name);
    info_ = nullptr;
}

void SpriteRenderer::setPalette(std::string palette) {
    if (palette == palette_) return;
    palette_ = std::move(palette);
    info_ = nullptr;
}

const Sprite& SpriteRenderer::spriteInfo() const {
    if (!info_) {
        SpriteCatalog& catalog = SpriteCatalog::of(engine());
        info_ = palette_.empty() ? &catalog.find(sprite_) : &catalog.find(resolvedName());
    }
    return *info_;
}

Vec2 SpriteRenderer::size() const { return spriteInfo().size; }

Bounds SpriteRenderer::bounds() const {
    const Sprite& s = spriteInfo();
    float x0 = -s.pivot.x * s.size.x, x1 = (1.0f - s.pivot.x) * s.size.x;
    float y0 = -s.pivot.y * s.size.y, y1 = (1.0f - s.pivot.y) * s.size.y;
    // Mirrors the box about the pivot; the swap keeps x0 the lesser end. With pivot.x 0.25 and
    // width 4, -1..3 becomes -3..1.
    if (flipX_) {
        std::swap(x0, x1);
        x0 = -x0;
        x1 = -x1;
    }
    Transform2D t = gameObject().worldTransform();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 c : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x0, y1}, Vec2{x1, y1}}) {
        Vec3 w = t.apply(Vec3{c, 0.0f});
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace engine
