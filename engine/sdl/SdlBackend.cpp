/*
 * Opens an SDL window with a renderer and runs the per-frame work around it. The constructor
 * brings up SDL, its libraries, the window and the renderer in that order, and the destructor
 * takes them down from the renderer back. attach must come before the first present, because it
 * builds the scene renderer that render draws through. In a frame, pollEvents gathers input,
 * present draws and shows the scene, and waitForNextFrame paces the loop. refreshSize keeps the
 * pixel size that drawing, screenshots and the event translator share.
 */
#include "engine/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/AudioBackend.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Errors.h"
#include "engine/sdl/RenderView.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SvgImage.h"

namespace engine {

// An empty variable counts as unset here. With DISPLAY=":0" and no driver chosen it returns false
// and leaves the environment alone; with none of the three set it writes "dummy" and returns true.
bool SdlBackend::chooseDriverForNoDisplay() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (!chosen || !*chosen) {
        const char* x = std::getenv("DISPLAY");
        const char* wl = std::getenv("WAYLAND_DISPLAY");
        if ((x && *x) || (wl && *wl)) return false;
        // "dummy" keeps the window in memory; "offscreen" also works but
        // probes EGL first (slower to open, and the GL libraries leak).
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        chosen = "dummy";
    }
    return std::strcmp(chosen, "offscreen") == 0 || std::strcmp(chosen, "dummy") == 0;
}

SdlBackend::SdlBackend(SdlWindowOptions options) : options_(std::move(options)) {
    // Must run before SDL_Init, which reads SDL_VIDEODRIVER when it picks the video driver.
    bool noScreen = chooseDriverForNoDisplay();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw EngineError(std::string("window: SDL cannot start its video: ") + SDL_GetError());
    if (TTF_Init() != 0) {
        // The message is copied before the shutdown calls, which may change SDL's error text. A
        // constructor that throws never gets its destructor run, so from here on a failure undoes
        // by hand what was already started.
        std::string why = TTF_GetError();
        SDL_Quit();
        throw EngineError("window: SDL_ttf cannot start: " + why);
    }
    IMG_Init(IMG_INIT_PNG);
    driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) {
        std::string why = SDL_GetError();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
        throw EngineError("window: cannot open a " + std::to_string(options_.width) + "x" +
                          std::to_string(options_.height) + " window: " + why);
    }
    // The hint also reflects the SDL_RENDER_DRIVER environment variable, so a user's request for
    // "software" skips the accelerated attempt.
    const char* chosenRenderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool software =
        options_.software || noScreen || (chosenRenderer && SDL_strcasecmp(chosenRenderer, "software") == 0);
    // A failure here leaves renderer_ null, which leads into the software attempt below instead of
    // an error.
    if (!software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        // The software renderer draws into the window's own surface; showing
        // that surface through a GL texture (SDL's default where GL exists)
        // costs a second renderer's work on every present. An environment
        // setting of the hint still wins.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
        throw EngineError("window: no renderer: " + why);
    }
    // What SDL made, which a hint (SDL_RENDER_DRIVER) may have decided.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    rendererName_ = info.name ? info.name : "?";
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || rendererName_ == "software";
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // SDL may start with text input on; stopping it matches textInput_ == false, so pollEvents
    // only has to act on changes.
    SDL_StopTextInput();
    refreshSize();
}

SdlBackend::~SdlBackend() {
    // The scene renderer was built on renderer_, so it has to go while that renderer still exists.
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

void SdlBackend::attach(Engine& engine) {
    engine_ = &engine;
    scene_ = std::make_unique<SceneRenderer>(renderer_, engine);
    Display::of(engine).setSize({float(pixelW_), float(pixelH_)});
    if (options_.audio) SdlAudio::provide(engine);
    if (!options_.icon.empty()) {
        std::string why;
        if (SDL_Surface* icon = SvgImage::load(engine.resources(), options_.icon, 128, why)) {
            // SDL keeps its own copy of the icon, so the surface can be freed at once. A failed
            // load is only logged, and the window stays without this icon.
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        } else {
            engine.log().error("window icon {}: {}", options_.icon, why);
        }
    }
    engine.log().info("window {}x{} pixels, video driver '{}', {} renderer '{}'", pixelW_, pixelH_, driver_,
                      software_ ? "software" : "accelerated", rendererName_);
}

// Needs both window_ and renderer_. On a high-density screen a 1280x720 window may have a
// 2560x1440 output; if the output size cannot be read, the window size stands in and the scale
// becomes 1.
void SdlBackend::refreshSize() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    int pw = ww, ph = wh;
    if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0) {
        pw = ww;
        ph = wh;
    }
    // Only a real change asks for a new Resize event; the flag also starts false, so the first
    // pollEvents sends one.
    if (pw != pixelW_ || ph != pixelH_) sizeAnnounced_ = false;
    pixelW_ = pw;
    pixelH_ = ph;
    translator_.setSizes(ww, wh, pw, ph);
}

void SdlBackend::pollEvents(std::vector<InputEvent>& out) {
    // Text input is settled before the event loop, so this batch is translated under the current
    // state: the same key press is either a game key or an edit.
    bool wanted = engine_ && textInputWanted(*engine_);
    if (wanted != textInput_) {
        textInput_ = wanted;
        wanted ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    translator_.setTextWanted(textInput_);
    if (engine_)
        if (auto* audio = engine_->findService<AudioBackend>()) audio->update();  // once a frame, on this thread
    SDL_Event e;
    // Size events are gathered over the whole batch, so a drag that yields many of them costs one
    // refresh and at most one Resize event.
    bool resized = false;
    while (SDL_PollEvent(&e)) resized |= translator_.translate(e, out);
    if (resized) {
        refreshSize();
        if (engine_) Display::of(*engine_).setSize({float(pixelW_), float(pixelH_)});
    }
    // The scene learns the drawable size on the first frame and after every change.
    if (!sizeAnnounced_) {
        sizeAnnounced_ = true;
        InputEvent ev;
        ev.type = InputEvent::Type::Resize;
        ev.width = pixelW_;
        ev.height = pixelH_;
        out.push_back(ev);
    }
}

void SdlBackend::render(Scene& scene, bool complete) {
    scene_->draw(scene, RenderView::of(scene), pixelW_, pixelH_, complete);
}

namespace {
// Milliseconds since this process started (Linux: its start time in
// /proc/self/stat against the boot clock); negative when unknown.
double millisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name stands in parentheses and may itself hold spaces or ")", so counting fields
    // is only reliable after the last ")".
    auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // Fields after the command name start at 3 (state); the start time is 22.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    timespec now{};
    if (field.empty() || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    // The start time is in clock ticks since boot. At 100 ticks a second, 250000 is 2500 s; a boot
    // clock of 2500.35 s then gives 350 ms.
    double started = std::stod(field) / double(sysconf(_SC_CLK_TCK));
    return (double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - started) * 1000.0;
}
}  // namespace

void SdlBackend::present(Scene& scene) {
    const Uint64 began = SDL_GetPerformanceCounter();
    // The first frame shows what is ready: the window appears at once, and
    // a large drawing still being rasterised shows from the next frame.
    render(scene, presented_ > 0);
    SDL_RenderPresent(renderer_);
    presentMs_ = double(SDL_GetPerformanceCounter() - began) * 1000.0 / double(SDL_GetPerformanceFrequency());
    if (presented_++ == 0 && engine_)
        engine_->log().info("first frame presented {:.0f} ms after the process started",
                            millisecondsSinceProcessStart());
}

void SdlBackend::waitForNextFrame(int targetFrameRate, int vSyncCount) {
    // vsync_ starts at -1, so the first call applies its setting when the count is 0 or more. The
    // software renderer is left without vertical sync.
    if (vSyncCount != vsync_) {
        vsync_ = vSyncCount;
        if (!software_) SDL_RenderSetVSync(renderer_, vSyncCount > 0 ? 1 : 0);
    }
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const std::uint64_t period = freq / static_cast<std::uint64_t>(targetFrameRate > 0 ? targetFrameRate : 60);
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (nextFrame_ == 0) nextFrame_ = now;
    // The deadline advances by whole periods rather than from now, so small oversleeps don't add
    // up. At 60 frames a second, being one period late returns at once and the next frame catches
    // up.
    nextFrame_ += period;
    // More than two frames behind (a stall, a debugger): start afresh rather
    // than rushing to catch up.
    if (now > nextFrame_ + 2 * period) {
        nextFrame_ = now;
        return;
    }
    while (now < nextFrame_) {
        std::uint64_t left = nextFrame_ - now;
        // Sleeps a millisecond short, since SDL_Delay may overrun, then yields or spins to the
        // deadline. With 5.4 ms left, ms is 5 and it sleeps 4.
        std::uint64_t ms = left * 1000 / freq;
        if (ms > 1)
            SDL_Delay(static_cast<Uint32>(ms - 1));
        else if (ms == 1)
            SDL_Delay(0);
        now = SDL_GetPerformanceCounter();
    }
}

bool SdlBackend::openUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    if (engine_) engine_->log().warn("cannot open '{}' in the browser: {}", url, SDL_GetError());
    return false;
}

bool SdlBackend::saveScreenshot(Scene& scene, const std::filesystem::path& file) {
    // Draws afresh because the back buffer's content is undefined after a present, and reads the
    // pixels before presenting again. Passing true asks for the complete picture, unlike the first
    // frame.
    render(scene, true);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, pixelW_, pixelH_, 32, SDL_PIXELFORMAT_RGBA32);
    // The chain stops at the first step that fails, so the error logged below belongs to that
    // step.
    bool ok = shot &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok && engine_) engine_->log().error("screenshot '{}': {}", file.string(), SDL_GetError());
    if (ok && engine_) engine_->log().info("screenshot {}x{} written to {}", pixelW_, pixelH_, file.string());
    if (shot) SDL_FreeSurface(shot);
    SDL_RenderPresent(renderer_);
    return ok;
}

}  // namespace engine
