#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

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
    // True when get() would answer at once (drawn already, or failed).
    bool ready(const Sprite& sprite) const;
    // Draws the pictures of these sprites that are not drawn yet, on several
    // threads (rasterising a large SVG takes tens of milliseconds); the
    // textures are made on the calling thread.
    void prepare(const std::vector<const Sprite*>& sprites);
    void clear();
    std::size_t size() const { return textures_.size(); }

private:
    // Thread-safe: reads and rasterises, touching neither the renderer nor the log.
    struct Decoded {
        SDL_Surface* surface = nullptr;
        std::string error;
        double milliseconds = 0;
    };
    Decoded decode(const Sprite& sprite) const;
    SDL_Texture* upload(const Sprite& sprite, Decoded& d);

    SDL_Renderer* renderer_;
    Engine& engine_;
    float ppu_ = 72.0f;
    std::map<std::string, SDL_Texture*, std::less<>> textures_;
    std::set<std::string, std::less<>> failed_;
};

}  // namespace engine
