/*
 * Keeps sprite pictures as textures at the sizes they are drawn at, decoding them on worker
 * threads. pick returns the best picture it has and, when a better one is due, calls ask, which
 * reads the file's bytes and queues a job. Workers run rasterise and put the result in done_;
 * collect takes the results and upload turns them into textures, on the thread that owns the
 * renderer. The mutex guards the queues and counters, while entries_ is touched only outside the
 * workers. Raising epoch_ makes jobs from before a clear worthless.
 */
#include "engine/sdl/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/SpriteCatalog.h"
#include "engine/SvgPalette.h"

namespace engine {

namespace {

// True when every pixel of a 32-bit surface with alpha is fully opaque (it
// can then be copied without blending); a surface with no alpha is opaque.
bool isOpaque(const SDL_Surface* s) {
    const Uint32 mask = s->format->Amask;
    if (mask == 0) return true;
    // A pixel format of another width is reported as not opaque: blending it costs time but still
    // draws correctly.
    if (s->format->BytesPerPixel != 4) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
}

}  // namespace

// Workers finish the job in hand and leave queued ones, which hold no surface yet. After the joins
// no other thread can touch done_, so it is emptied without the lock.
SpriteTextures::~SpriteTextures() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
    for (Job& j : done_)
        if (j.surface) SDL_FreeSurface(j.surface);
    clear();
}

void SpriteTextures::clear() {
    for (auto& [name, e] : entries_)
        for (Picture& p : e.pictures) destroy(p.texture);
    entries_.clear();
    // Jobs still running carry the old number, so upload drops them and does not lower the
    // inFlight count of a new entry with the same name.
    ++epoch_;
}

void SpriteTextures::destroy(SDL_Texture* t) {
    // The callback runs first, while the texture still exists, so its listener can let go of the
    // pointer.
    if (onDestroy_) onDestroy_(t);
    SDL_DestroyTexture(t);
}

std::size_t SpriteTextures::size() const {
    std::size_t n = 0;
    for (const auto& [name, e] : entries_) n += e.pictures.size();
    return n;
}

void SpriteTextures::setPixelsPerUnit(float ppu) {
    // Ignores differences under 0.001, since a change throws away all pictures and has them
    // rasterised again.
    if (std::abs(ppu - ppu_) < 1e-3f) return;
    ppu_ = ppu;
    clear();
}

bool SpriteTextures::failed(const Sprite& sprite) const {
    if (!sprite.found()) return true;
    auto it = entries_.find(sprite.name);
    return it != entries_.end() && it->second.failed;
}

// Null means nothing can be drawn yet, or ever if the sprite failed. The pointer leads into the
// entry's pictures, which upload may overwrite, so it should not be kept across collect.
SpriteTextures::Picture* SpriteTextures::pick(const Sprite& sprite, int w, int h, std::uint64_t frame, bool& exact) {
    exact = false;
    if (!sprite.found()) return nullptr;
    auto it = entries_.find(sprite.name);
    if (it == entries_.end()) it = entries_.emplace(sprite.name, Entry{}).first;
    Entry& e = it->second;
    if (e.failed) return nullptr;
    // The rasteriser keeps a drawing's aspect: only a size of the sprite's
    // own shape can be rasterised exactly; any other is a stretch of it.
    const int ownW = std::max(1, static_cast<int>(std::lround(sprite.size.x * ppu_)));
    const int ownH = std::max(1, static_cast<int>(std::lround(sprite.size.y * ppu_)));
    // Compares the two shapes by cross-multiplying, with 2% leeway. For an own size of 200x100,
    // 100x50 differs by 0 and passes; 100x52 differs by 400 against a limit of 200 and is a
    // stretch.
    const bool ownShape = std::abs(float(w) * float(ownH) - float(h) * float(ownW)) <= 0.02f * float(w) * float(ownH);
    Picture* nearest = nullptr;
    int nearestOff = 0;
    for (Picture& p : e.pictures) {
        // Nearness is the sum of both differences in asked size. For 260x130, a 200x100 picture is
        // 90 off and a 400x200 one 210, so the smaller is used.
        int off = std::abs(p.askedW - w) + std::abs(p.askedH - h);
        if (off == 0 && std::abs(p.width - w) <= 1 && std::abs(p.height - h) <= 1) {
            p.lastDrawn = frame;
            exact = true;
            return &p;
        }
        if (!nearest || off < nearestOff) {
            nearest = &p;
            nearestOff = off;
        }
    }
    if (!nearest) {
        // At least the sprite's own size, so one that grows in is sharp when grown.
        if (e.inFlight == 0)
            ask(sprite, e, ownShape ? std::max(w, ownW) : ownW, ownShape ? std::max(h, ownH) : ownH, true);
        return nullptr;
    }
    nearest->lastDrawn = frame;
    // One job at a time per entry; until it lands, the nearest picture is drawn scaled.
    if (e.inFlight > 0 || !ownShape) return nearest;
    auto want = std::find_if(e.wants.begin(), e.wants.end(), [&](const Want& x) { return x.w == w && x.h == h; });
    if (want == e.wants.end()) {
        if (e.wants.size() < kSizesPerSprite) {
            want = e.wants.insert(e.wants.end(), Want{w, h, 0, 0});
        } else {
            // When the list is full, the size not seen for longest gives up its place.
            want = std::min_element(e.wants.begin(), e.wants.end(),
                                    [](const Want& a, const Want& b) { return a.lastFrame < b.lastFrame; });
            *want = {w, h, 0, 0};
        }
    }
    if (want->lastFrame != frame) {
        // Counts frames in a row: a size drawn in frames 10, 11 and 12 reaches 3, and one that
        // skips 13 is back at 1 in frame 14. Several draws in one frame count once. A size that
        // changes every frame therefore never settles, so an animated scale doesn't flood the
        // workers.
        want->frames = want->lastFrame + 1 == frame ? want->frames + 1 : 1;
        want->lastFrame = frame;
    }
    if (want->frames >= kSettleFrames) {
        e.wants.erase(want);
        ask(sprite, e, w, h, false);
    }
    return nearest;
}

void SpriteTextures::ask(const Sprite& sprite, Entry& entry, int w, int h, bool first) {
    Job job;
    job.name = sprite.name;
    job.epoch = epoch_;
    job.first = first;
    job.w = w;
    job.h = h;
    job.svg = sprite.format == Sprite::Format::Svg;
    auto& res = engine_.resources();
    try {
        job.bytes = res.bytes(std::string(SpriteCatalog::kFolder) + sprite.baseName + (job.svg ? ".svg" : ".png"));
        std::string palette = std::string(SpriteCatalog::kPaletteFolder) + sprite.palette + ".css";
        if (job.svg && !sprite.palette.empty() && res.exists(palette)) {
            auto css = res.bytes(palette);
            job.palette.assign(css.begin(), css.end());
        }
    } catch (const std::exception& e) {
        // A read failure still travels through the queue as a job with an error, so upload reports
        // it and marks the entry as failed like any decoding failure.
        job.error = e.what();
    }
    ++entry.inFlight;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        // running_ counts jobs waiting and in work. Three jobs on an eight-core machine start
        // three threads; on two cores a third job waits.
        ++running_;
        if (first) ++runningFirst_;
        // One worker a job waiting, up to four: a large drawing takes tens
        // of milliseconds, and the first frame should not wait for it.
        if (workers_.size() < std::min<std::size_t>(4, std::max(1u, std::thread::hardware_concurrency())) &&
            workers_.size() < static_cast<std::size_t>(running_))
            workers_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
}

void SpriteTextures::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            SDL_TLSCleanup();  // SDL's error text of this thread, which SDL did not start
            return;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // The lock is released while decoding, so other workers and the drawing thread can go on;
        // the job belongs to this worker alone until it is moved into done_.
        lock.unlock();
        rasterise(job);
        lock.lock();
        if (job.first) --runningFirst_;
        done_.push_back(std::move(job));
        --running_;
        finished_.notify_all();
    }
}

void SpriteTextures::rasterise(Job& job) {
    if (!job.error.empty()) return;
    const Uint64 began = SDL_GetPerformanceCounter();
    if (job.svg) {
        // The stream only points at this memory, so the text must outlive the load.
        std::string svg(job.bytes.begin(), job.bytes.end());
        if (!job.palette.empty()) svg = SvgPalette::apply(svg, job.palette);
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        job.surface = IMG_LoadSizedSVG_RW(rw, job.w, job.h);
        SDL_RWclose(rw);  // the loader leaves its stream open
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(job.bytes.data(), static_cast<int>(job.bytes.size()));
        job.surface = IMG_LoadPNG_RW(rw);
        SDL_RWclose(rw);
    }
    if (!job.surface)
        job.error = std::string("cannot decode it: ") + IMG_GetError();
    else
        job.opaque = isOpaque(job.surface);
    job.milliseconds = double(SDL_GetPerformanceCounter() - began) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

void SpriteTextures::collect(bool wait) {
    {
        std::unique_lock lock(mutex_);
        // Waits only for the first pictures of sprites; sharper sizes of ones that can already be
        // drawn never hold up a frame.
        if (wait) finished_.wait(lock, [&] { return runningFirst_ == 0; });
        if (done_.empty()) return;
        // Swapping keeps the lock short: textures are made after it is released, and workers can
        // keep adding to done_.
        uploading_.swap(done_);
    }
    for (Job& job : uploading_) upload(job);
    uploading_.clear();
}

void SpriteTextures::upload(Job& job) {
    auto it = entries_.find(job.name);
    if (job.epoch != epoch_ || it == entries_.end()) {  // asked for before the pictures were dropped
        if (job.surface) SDL_FreeSurface(job.surface);
        return;
    }
    Entry& e = it->second;
    --e.inFlight;
    SDL_Texture* t = nullptr;
    if (job.surface) {
        t = SDL_CreateTextureFromSurface(renderer_, job.surface);
        if (!t) job.error = std::string("cannot make a texture: ") + SDL_GetError();
    }
    if (!t) {
        if (job.surface) SDL_FreeSurface(job.surface);
        engine_.log().error("sprite '{}': {}", job.name, job.error);
        e.failed = true;
        return;
    }
    // Stores both the real and the asked size, because keeping the aspect can make them differ;
    // pick matches on the asked one and allows the real one a pixel of rounding.
    Picture p{t, job.surface->w, job.surface->h, job.w, job.h, 0, job.opaque};
    SDL_FreeSurface(job.surface);
    engine_.log().debug("sprite '{}' drawn at {}x{} px in {:.1f} ms", job.name, p.width, p.height, job.milliseconds);
    // An opaque picture is copied without blending, which is cheaper for large backgrounds.
    SDL_SetTextureBlendMode(t, job.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (e.pictures.size() >= kSizesPerSprite) {
        // At the limit, the picture drawn longest ago is replaced in place, its texture destroyed
        // first so that it does not leak.
        auto oldest = std::min_element(e.pictures.begin(), e.pictures.end(),
                                       [](const Picture& a, const Picture& b) { return a.lastDrawn < b.lastDrawn; });
        destroy(oldest->texture);
        *oldest = p;
    } else {
        e.pictures.push_back(p);
    }
}

}  // namespace engine
