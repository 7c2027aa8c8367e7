#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/ParticleSystem.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/LabelTextures.h"
#include "engine/sdl/RenderView.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/TurnedTextures.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Engine;
class Scene;
class SpriteRenderer;
class TextLabel;
struct Transform2D;
struct Sprite;

// Draws a scene's sprite renderers, text labels and particles into an SDL
// renderer through an orthographic view. Order: larger world z first
// (farther), then lower sorting order, then creation order.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, Engine& engine);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // Clears and draws; the caller presents. `width`, `height`: output
    // pixels. Unless `complete`, a sprite whose picture is still being
    // rasterised is left out of this frame rather than waited for.
    void draw(Scene& scene, const RenderView& view, int width, int height, bool complete = true);

    struct Stats {
        int sprites = 0;
        int labels = 0;
        int particles = 0;
        int culled = 0;
        int placeholders = 0;  // sprites drawn as the missing-picture box
        int pending = 0;       // sprites left out: their picture is being rasterised
    };
    const Stats& lastFrame() const { return stats_; }
    SpriteTextures& sprites() { return sprites_; }
    const TurnedTextures& turned() const { return turned_; }
    LabelTextures& labels() { return labels_; }

private:
    struct Item {
        float z;
        int order;
        enum class Kind { Sprite, Label, Particles } kind;
        const void* component;
        std::uint32_t particleBegin = 0;
        std::uint32_t particleEnd = 0;
        std::uint32_t index = 0;  // place in creation order
    };
    struct Screen {
        Vec2 center;
        float ppu;
        int width, height;
        Vec2 toScreen(Vec2 world) const {
            return {(world.x - center.x) * ppu + width * 0.5f, height * 0.5f - (world.y - center.y) * ppu};
        }
    };

    void collect(Scene& scene);
    void drawSprite(const SpriteRenderer& r, const Screen& s);
    void drawLabel(const TextLabel& l, const Screen& s);
    void drawParticles(const Item& item, const Screen& s);
    void drawPlaceholder(const Transform2D& t, Vec2 size, Vec2 pivot, const Screen& s);
    SDL_Texture* dot();

    SDL_Renderer* renderer_;
    Engine& engine_;
    SpriteTextures sprites_;
    TurnedTextures turned_;
    std::uint64_t frame_ = 0;
    FontLibrary fonts_;
    LabelTextures labels_;
    SDL_Texture* dot_ = nullptr;
    std::vector<Item> items_;
    std::vector<ParticleView> particles_;
    Stats stats_;
};

}  // namespace engine
