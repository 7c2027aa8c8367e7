#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Engine;
struct Sprite;

// Sprite pictures as textures of one renderer, rasterised at the size they
// are drawn: the software renderer copies a texture fast only when the
// destination has the texture's own size, and scales it through a temporary
// surface otherwise. A sprite gets a picture at its drawn size when first
// drawn (at least its own size, so a sprite that grows in gets its full
// picture); a different drawn size that holds for kSettleFrames frames in a
// row gets a picture of its own (at most kSizesPerSprite a sprite, the least
// recently drawn given up), so a scale that is animated is scaled, and a
// scale that stays is exact.
//
// SVG drawings follow the window's pixels per unit; a change of it drops
// every picture. Rasterising runs on worker threads; textures are made on
// the calling thread. A picture that cannot be made is named once in the log
// and the sprite counts as failed (the caller draws a placeholder).
class SpriteTextures {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;   // the texture's pixels
        int askedW = 0, askedH = 0;  // the drawn size it was rasterised for
        std::uint64_t lastDrawn = 0;
        bool opaque = false;  // every pixel opaque: copied without blending when not faded
    };
    static constexpr int kSettleFrames = 8;
    static constexpr std::size_t kSizesPerSprite = 4;

    SpriteTextures(SDL_Renderer* renderer, Engine& engine) : renderer_(renderer), engine_(engine) {}
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;
    ~SpriteTextures();

    void setPixelsPerUnit(float ppu);
    float pixelsPerUnit() const { return ppu_; }
    // Called with every texture about to be destroyed (a picture given up,
    // or all of them dropped), for whoever keeps something made from it.
    void onDestroy(std::function<void(SDL_Texture*)> call) { onDestroy_ = std::move(call); }

    // The picture to draw `sprite` with at `w` x `h` pixels in frame `frame`:
    // the one rasterised for that size when there is one (`exact`), else the
    // nearest size there is, scaled; null while none is ready or when the
    // sprite failed. Asks for the pictures the rules above call for.
    Picture* pick(const Sprite& sprite, int w, int h, std::uint64_t frame, bool& exact);
    bool failed(const Sprite& sprite) const;
    // Uploads what the workers have finished; with `wait`, first waits for
    // the first picture of every sprite asked for (a sprite that has one is
    // drawn with it meanwhile).
    void collect(bool wait);
    void clear();
    // Pictures held, over every sprite and size.
    std::size_t size() const;

private:
    struct Want {
        int w = 0, h = 0, frames = 0;
        std::uint64_t lastFrame = 0;
    };
    struct Entry {
        std::vector<Picture> pictures;
        std::vector<Want> wants;  // drawn sizes that have no picture yet
        int inFlight = 0;
        bool failed = false;
    };
    struct Job {
        std::string name;
        std::uint64_t epoch = 0;
        bool first = false;  // the sprite's first picture
        int w = 0, h = 0;
        bool svg = false;
        std::vector<std::uint8_t> bytes;
        std::string palette;  // CSS to apply to the drawing, "" for none
        SDL_Surface* surface = nullptr;
        std::string error;
        bool opaque = false;
        double milliseconds = 0;
    };

    void ask(const Sprite& sprite, Entry& entry, int w, int h, bool first);
    void destroy(SDL_Texture* t);
    void upload(Job& job);
    void work();
    static void rasterise(Job& job);

    SDL_Renderer* renderer_;
    Engine& engine_;
    float ppu_ = 72.0f;
    std::uint64_t epoch_ = 0;  // counts clear(): jobs asked for before it are dropped
    std::function<void(SDL_Texture*)> onDestroy_;
    std::map<std::string, Entry, std::less<>> entries_;

    // Jobs go to the workers through `queue_` and come back through `done_`.
    mutable std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<Job> queue_;
    std::vector<Job> done_;
    std::vector<Job> uploading_;  // collect()'s own, kept for its capacity
    int running_ = 0;             // jobs queued or being rasterised
    int runningFirst_ = 0;        // of which first pictures
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
