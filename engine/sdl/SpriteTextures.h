#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Engine;
struct Sprite;

// Sprite pictures as textures of one renderer. SVG drawings are rasterised at
// the window's pixels per unit, so they stay sharp at every window size; a
// change of pixels per unit drops them to be drawn again. A picture that
// cannot be loaded is named once in the log and answered with null (the
// caller draws a placeholder).
class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer* renderer, Engine& engine) : renderer_(renderer), engine_(engine) {}
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;
    ~SpriteTextures();

    void setPixelsPerUnit(float ppu);
    float pixelsPerUnit() const { return ppu_; }
    SDL_Texture* get(const Sprite& sprite);
    void clear();
    std::size_t size() const { return textures_.size(); }

private:
    SDL_Texture* load(const Sprite& sprite);

    SDL_Renderer* renderer_;
    Engine& engine_;
    float ppu_ = 72.0f;
    std::map<std::string, SDL_Texture*, std::less<>> textures_;
    std::set<std::string, std::less<>> failed_;
};

}  // namespace engine
