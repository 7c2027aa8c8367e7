/*
 * Turns a scene into SDL draw calls, one frame at a time. draw() clears the target, has collect()
 * list and sort what is visible, requests the sprite pictures, then walks the sorted list and
 * hands each item to the method for its kind. World positions go through Screen, which flips y
 * because SDL counts downwards, and angles are negated because SDL turns clockwise. The item and
 * particle lists are refilled each frame and point into the scene, so the scene must not change
 * while draw() runs.
 */
#include "engine/sdl/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace engine {

namespace {

// A 2D transform as SDL draws it: position, size scale, angle and mirror.
struct Placement {
    Vec2 origin;
    float scaleX, scaleY;  // magnitudes
    float degrees;         // counter-clockwise in the world
    bool mirror;
};

// Splits the matrix into the parts SDL can draw: (a, b) is where the x axis goes and (c, d) the y
// axis, so their lengths are the scales. A quarter turn (a 0, b 1, c -1, d 0) gives atan2(1, 0) =
// 90 degrees; a mirror (a -1, b 0, c 0, d 1) gives 0 degrees and a determinant of -1, hence
// mirror. Skew has no place in the result and is lost.
Placement place(const Transform2D& t) {
    Placement p;
    p.origin = {t.tx, t.ty};
    p.scaleX = std::sqrt(t.a * t.a + t.b * t.b);
    p.scaleY = std::sqrt(t.c * t.c + t.d * t.d);
    // The angle comes from the y axis so a mirrored x axis reads as a mirror,
    // not as a half turn.
    p.degrees = std::atan2(-t.c, t.d) / kDegToRad;
    p.mirror = t.a * t.d - t.b * t.c < 0;
    return p;
}

// A sprite's size on screen, in pixels.
Vec2 pixelSize(const Sprite& sprite, const Placement& p, float ppu) {
    return {sprite.size.x * p.scaleX * ppu, sprite.size.y * p.scaleY * ppu};
}

int whole(float v) { return static_cast<int>(std::lround(v)); }

// Colour parts outside 0..1 are clamped before the cast, which would otherwise wrap: 0.5 becomes
// 128 and 1.7 becomes 255.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Engine& engine)
    : renderer_(renderer),
      engine_(engine),
      sprites_(renderer, engine),
      turned_(renderer),
      fonts_(engine),
      labels_(renderer, fonts_) {
    // Turned copies are looked up by their source texture, so they must go when it does: a new
    // texture at the same address could otherwise be taken for the old one.
    sprites_.onDestroy([this](SDL_Texture* t) { turned_.forget(t); });
}

SceneRenderer::~SceneRenderer() {
    if (dot_) SDL_DestroyTexture(dot_);
}

void SceneRenderer::collect(Scene& scene) {
    items_.clear();
    particles_.clear();
    for (GameObject* o : scene.objects()) {
        if (!o->activeInHierarchy() || o->isDestroyed()) continue;
        for (const auto& c : o->components()) {
            if (!c->enabled()) continue;
            Component* comp = c.get();
            // The pointer is stored as const void* and draw() casts it back by the item's kind, so
            // what is stored must be the derived pointer, not `comp`, for sprites and labels.
            if (auto* r = dynamic_cast<SpriteRenderer*>(comp)) {
                if (!r->sprite().empty())
                    items_.push_back({o->worldPosition().z, r->sortingOrder(), Item::Kind::Sprite, r});
            } else if (auto* l = dynamic_cast<TextLabel*>(comp)) {
                if (!l->text().empty())
                    items_.push_back({o->worldPosition().z, l->sortingOrder(), Item::Kind::Label, l});
            } else {
                // All emitters share one vector, and an item keeps indices, not pointers, because
                // the vector may move as it grows. With 10 particles present and 4 added, the item
                // covers 10 up to, not including, 14.
                auto begin = static_cast<std::uint32_t>(particles_.size());
                if (gatherParticles(*comp, particles_) && particles_.size() > begin)
                    items_.push_back({o->worldPosition().z, 0, Item::Kind::Particles, comp, begin,
                                      static_cast<std::uint32_t>(particles_.size())});
            }
        }
    }
    // Items are collected in creation order, so the index breaks the last
    // ties; a plain sort then orders as a stable one would, with no buffer.
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i].index = static_cast<std::uint32_t>(i);
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // Later items cover earlier ones: z 2 with order 9 is drawn before, and so lies under, z 0
        // with order -5.
        if (a.z != b.z) return a.z > b.z;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });
}

void SceneRenderer::draw(Scene& scene, const RenderView& view, int width, int height, bool complete) {
    stats_ = {};
    ++frame_;
    // Pixels per world unit: a height of 1080 and an orthographic size of 5 give 1080 / 10 = 108.
    // The lower bound keeps a zero or negative size from dividing by zero or turning the picture
    // over.
    Screen s{view.center, height / (2.0f * std::max(view.orthographicSize, 1e-3f)), width, height};
    sprites_.setPixelsPerUnit(s.ppu);
    SDL_SetRenderDrawColor(renderer_, channel(view.background.r), channel(view.background.g),
                           channel(view.background.b), 255);
    SDL_RenderClear(renderer_);
    collect(scene);
    // Every picture this frame needs is asked for before any is awaited, so
    // they are rasterised side by side.
    for (const Item& item : items_)
        if (item.kind == Item::Kind::Sprite) {
            const auto& r = *static_cast<const SpriteRenderer*>(item.component);
            Vec2 size = pixelSize(r.spriteInfo(), place(r.gameObject().worldTransform()), s.ppu);
            bool exact;
            // Only the request matters here; the result is dropped and drawSprite picks again.
            // Both must round the size in the same way, or the second pick would ask for a
            // different picture. Culling comes later, so sprites off the screen are requested as
            // well.
            sprites_.pick(r.spriteInfo(), whole(size.x), whole(size.y), frame_, exact);
        }
    sprites_.collect(complete);
    for (const Item& item : items_) {
        switch (item.kind) {
            case Item::Kind::Sprite:
                drawSprite(*static_cast<const SpriteRenderer*>(item.component), s);
                break;
            case Item::Kind::Label:
                drawLabel(*static_cast<const TextLabel*>(item.component), s);
                break;
            case Item::Kind::Particles:
                drawParticles(item, s);
                break;
        }
    }
    // Must follow the item loop, since label pictures that were not drawn in this frame are let go
    // here.
    labels_.endFrame();
    turned_.endFrame(frame_);
}

// Works out size and pivot in pixels, culls, then takes one of four ways: a placeholder for a
// failed picture, a scaled copy when the picture was made for another size, a plain copy when size
// and angle fit, or a kept turned copy.
void SceneRenderer::drawSprite(const SpriteRenderer& r, const Screen& s) {
    const Sprite& sprite = r.spriteInfo();
    Transform2D t = r.gameObject().worldTransform();
    Placement p = place(t);
    Vec2 size = pixelSize(sprite, p, s.ppu);
    float w = size.x, h = size.y;
    if (w < 0.5f || h < 0.5f) return;
    // Cull by a circle around the pivot that holds the sprite at any angle.
    Vec2 o = s.toScreen(p.origin);
    // The diagonal is the farthest any corner can be from a pivot inside the sprite: at 30 x 40
    // pixels it is 50, so the sprite is skipped once its pivot is more than 50 pixels outside the
    // screen.
    float reach = std::sqrt(w * w + h * h);
    if (o.x + reach < 0 || o.x - reach > s.width || o.y + reach < 0 || o.y - reach > s.height) {
        ++stats_.culled;
        return;
    }
    // The two mirrors cancel out: a sprite with flipX under a parent scaled by -1 is drawn
    // unmirrored.
    bool mirror = p.mirror != r.flipX();
    bool exact = false;
    SpriteTextures::Picture* pic = sprites_.pick(sprite, whole(w), whole(h), frame_, exact);
    if (!pic) {
        // A null picture means either failed or not ready yet. Only a failed one gets the box; the
        // other is left out and counted, so it can appear in a later frame.
        if (!sprites_.failed(sprite)) {
            ++stats_.pending;
            return;
        }
        Vec2 pivot = sprite.pivot;
        // Only flipX is worked into the pivot, because drawPlaceholder applies the whole transform
        // and that already holds any mirror by scale.
        if (r.flipX()) pivot.x = 1.0f - pivot.x;
        drawPlaceholder(t, sprite.size, pivot, s);
        ++stats_.sprites;
        ++stats_.placeholders;
        return;
    }
    SDL_Texture* tex = pic->texture;
    // A picture rasterised for this size is drawn at its own size (the
    // rasteriser may round a pixel differently): a copy with no scaling.
    if (exact) {
        w = static_cast<float>(pic->width);
        h = static_cast<float>(pic->height);
    }
    // The pivot is measured from the picture's top left corner. With pivot.x 0.25 and a width of
    // 100 it is at 25, or at 75 once mirrored; pivot.y counts upwards, so 0 lands on the bottom
    // edge, at h.
    float pivotX = (mirror ? 1.0f - sprite.pivot.x : sprite.pivot.x) * w;
    float pivotY = (1.0f - sprite.pivot.y) * h;
    Color c = r.color();
    const Uint8 alpha = channel(c.a);
    // Tint, alpha and blend mode stay on the texture after the copy, and a later draw may use the
    // same one, so they are set every time. An opaque picture at full alpha needs no blending, but
    // must get it back as soon as the sprite fades.
    SDL_SetTextureColorMod(tex, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(tex, alpha);
    if (pic->opaque) SDL_SetTextureBlendMode(tex, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Angles under 0.01 degrees count as none: across 1000 pixels that is a shift of less than 0.2
    // pixel, and the plain copy is kept.
    const bool turn = mirror || std::abs(p.degrees) >= 0.01f;
    ++stats_.sprites;
    if (!exact) {
        SDL_FRect dst{o.x - pivotX, o.y - pivotY, w, h};
        SDL_FPoint centre{pivotX, pivotY};
        if (!turn)
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
        else
            SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -p.degrees, &centre,
                              mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }
    // Whole pixels, truncated as SDL truncates a fractional destination.
    const int x = static_cast<int>(o.x - pivotX), y = static_cast<int>(o.y - pivotY);
    if (!turn) {
        SDL_Rect dst{x, y, pic->width, pic->height};
        SDL_RenderCopy(renderer_, tex, nullptr, &dst);
    } else if (auto* kept = turned_.get(tex, pic->width, pic->height, pivotX, pivotY, -p.degrees, mirror, frame_)) {
        SDL_SetTextureColorMod(kept->texture, channel(c.r), channel(c.g), channel(c.b));
        SDL_SetTextureAlphaMod(kept->texture, alpha);
        SDL_Rect dst{x - kept->offsetX, y - kept->offsetY, kept->width, kept->height};
        SDL_RenderCopy(renderer_, kept->texture, nullptr, &dst);
    } else {
        SDL_FRect dst{float(x), float(y), w, h};
        SDL_FPoint centre{pivotX, pivotY};
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -p.degrees, &centre,
                          mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
}

void SceneRenderer::drawPlaceholder(const Transform2D& t, Vec2 size, Vec2 pivot, const Screen& s) {
    // A missing picture shows as a see-through magenta box with a cross, so
    // it is found at a glance and the scene still reads.
    Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
    Vec2 hi = lo + size;
    SDL_FPoint pts[5];
    Vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    // The corners go through the full matrix rather than a Placement, so the box also shows skew.
    // The fifth point repeats the first to close the outline.
    for (int i = 0; i < 4; ++i) {
        Vec3 w = t.apply(Vec3{corners[i], 0});
        Vec2 p = s.toScreen({w.x, w.y});
        pts[i] = {p.x, p.y};
    }
    pts[4] = pts[0];
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {pts[i], {230, 40, 200, 90}, {0, 0}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
    SDL_SetRenderDrawColor(renderer_, 230, 40, 200, 255);
    SDL_RenderDrawLinesF(renderer_, pts, 5);
    SDL_RenderDrawLineF(renderer_, pts[0].x, pts[0].y, pts[2].x, pts[2].y);
    SDL_RenderDrawLineF(renderer_, pts[1].x, pts[1].y, pts[3].x, pts[3].y);
}

void SceneRenderer::drawLabel(const TextLabel& l, const Screen& s) {
    auto pic = labels_.get(l, s.ppu);
    if (!pic.texture) return;
    Placement p = place(l.gameObject().worldTransform());
    // The picture is made for the view's scale alone; the object's own scale stretches it here.
    float w = pic.width * p.scaleX, h = pic.height * p.scaleY;
    if (w < 0.5f || h < 0.5f) return;
    Vec2 o = s.toScreen(p.origin);
    // The object's position marks the left end, middle or right end of the text, and its middle in
    // height. A centred label 200 pixels wide starts 100 pixels to the left, and the same point is
    // the centre of rotation.
    float anchor = l.alignment() == TextLabel::Alignment::Left     ? 0.0f
                   : l.alignment() == TextLabel::Alignment::Center ? 0.5f
                                                                   : 1.0f;
    // Text is never mirrored: a label on an enemy (mirrored by scale -1) stays readable.
    SDL_FRect dst{o.x - anchor * w, o.y - 0.5f * h, w, h};
    SDL_FPoint centre{anchor * w, 0.5f * h};
    Color c = l.color();
    SDL_SetTextureColorMod(pic.texture, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(pic.texture, channel(c.a));
    SDL_RenderCopyExF(renderer_, pic.texture, nullptr, &dst, -p.degrees, &centre, SDL_FLIP_NONE);
    ++stats_.labels;
}

// Made on first use and then kept. After a failure dot_ stays null, so the next call tries again.
SDL_Texture* SceneRenderer::dot() {
    if (dot_) return dot_;
    // A soft round dot, white, tinted per particle.
    constexpr int kSize = 32;
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surf) return nullptr;
    auto* px = static_cast<Uint32*>(surf->pixels);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres are mapped to -1..1 (x 0 gives -0.96875, x 31 gives 0.96875), which
            // keeps the dot symmetrical.
            float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Solid up to two thirds of the radius, then fading to nothing at the rim: a distance
            // of 5/6 gives an alpha of one half.
            float a = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);
            // The pitch is in bytes and a row may be padded, so the row step is pitch / 4 pixels,
            // not kSize.
            px[y * (surf->pitch / 4) + x] = SDL_MapRGBA(surf->format, 255, 255, 255, channel(a));
        }
    }
    dot_ = SDL_CreateTextureFromSurface(renderer_, surf);
    SDL_FreeSurface(surf);
    if (dot_) SDL_SetTextureBlendMode(dot_, SDL_BLENDMODE_BLEND);
    return dot_;
}

void SceneRenderer::drawParticles(const Item& item, const Screen& s) {
    SDL_Texture* tex = dot();
    if (!tex) return;
    for (std::uint32_t i = item.particleBegin; i < item.particleEnd; ++i) {
        const ParticleView& pv = particles_[i];
        // The size is the full width in world units: 0.2 at 108 pixels per unit gives 21.6 pixels.
        // The emitter's own scale is not applied here.
        float d = pv.size * s.ppu;
        if (d < 0.5f) continue;
        Vec2 o = s.toScreen({pv.position.x, pv.position.y});
        SDL_FRect dst{o.x - d * 0.5f, o.y - d * 0.5f, d, d};
        // All particles share the one dot texture, so tint and alpha are set before each copy.
        SDL_SetTextureColorMod(tex, channel(pv.color.r), channel(pv.color.g), channel(pv.color.b));
        SDL_SetTextureAlphaMod(tex, channel(pv.color.a));
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
        ++stats_.particles;
    }
}

}  // namespace engine
