#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Textures turned (rotated about a point) or mirrored once by the renderer
// and kept, so drawing them again is a plain copy: the software renderer
// rotates a texture into a new surface on every rotated or mirrored copy.
// Angles are kept in steps of kStepDegrees. A turn is kept from its second
// use on (one seen once is likely an animation passing through), at most
// kMaxBytes of pixels in all; turns not drawn for kIdleFrames frames are
// given up.
class TurnedTextures {
public:
    static constexpr double kStepDegrees = 0.25;
    static constexpr std::size_t kMaxBytes = 48u << 20;
    static constexpr std::uint64_t kIdleFrames = 90;

    struct Turned {
        SDL_Texture* texture = nullptr;
        int offsetX = 0, offsetY = 0;  // where the unturned picture's top-left corner lies in it
        int width = 0, height = 0;
    };

    explicit TurnedTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    TurnedTextures(const TurnedTextures&) = delete;
    TurnedTextures& operator=(const TurnedTextures&) = delete;
    ~TurnedTextures() { clear(); }

    // `source` (w x h pixels, drawn at that size) turned clockwise by
    // `degrees` about `centre` (pixels from its top-left corner) after a
    // horizontal mirror when `mirror`; null when it is not kept (yet).
    const Turned* get(SDL_Texture* source, int w, int h, float centreX, float centreY, double degrees, bool mirror,
                      std::uint64_t frame);
    // Gives up every turn of `source` (before it is destroyed).
    void forget(SDL_Texture* source);
    // Gives up turns idle for too long; call once a frame.
    void endFrame(std::uint64_t frame);
    void clear();
    std::size_t size() const { return kept_.size(); }

private:
    using Key = std::tuple<SDL_Texture*, long, bool>;
    struct Entry {
        Turned turned;
        std::uint64_t lastUsed = 0;
    };
    bool make(Entry& e, SDL_Texture* source, int w, int h, float cx, float cy, double degrees, bool mirror);
    void drop(Entry& e);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> kept_;
    // Turns seen once, the oldest forgotten first: a fixed ring, so a turn
    // that keeps changing (a spinning arrow) costs no allocation.
    std::array<Key, 256> seen_{};
    std::size_t seenNext_ = 0;
    std::vector<std::uint32_t> pixels_;  // read-back buffer, kept for its capacity
    std::size_t bytes_ = 0;
};

}  // namespace engine
