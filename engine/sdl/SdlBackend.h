#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/PlatformBackend.h"
#include "engine/sdl/SdlEventTranslator.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SceneRenderer;

struct SdlWindowOptions {
    std::string title = "Ostral";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool software = false;  // the software renderer (always so with no display)
    bool audio = true;      // open the sound device and provide it as the AudioBackend
    std::string icon;       // resource path of the window's SVG icon (empty: the system's)
};

// The window: SDL2 video, renderer, input, pacing, browser, screenshots.
// With no display (no DISPLAY or WAYLAND_DISPLAY and no SDL_VIDEODRIVER) it
// picks SDL's dummy driver (a window in memory) and the software renderer
// by itself, so it draws the same pictures on a build machine.
class SdlBackend final : public PlatformBackend {
public:
    // Throws EngineError when SDL cannot make a window.
    explicit SdlBackend(SdlWindowOptions options = {});
    ~SdlBackend() override;

    bool headless() const override { return false; }
    void attach(Engine& engine) override;
    void pollEvents(std::vector<InputEvent>& out) override;
    void present(Scene& scene) override;
    void waitForNextFrame(int targetFrameRate, int vSyncCount) override;
    bool openUrl(const std::string& url) override;

    // Draws the scene again and writes the picture as a PNG; false (logged)
    // when it cannot.
    bool saveScreenshot(Scene& scene, const std::filesystem::path& file);

    // Drawable size in pixels.
    int pixelWidth() const { return pixelW_; }
    int pixelHeight() const { return pixelH_; }
    bool softwareRenderer() const { return software_; }
    // SDL's name of the renderer it made ("software", "opengl", ...).
    const std::string& rendererName() const { return rendererName_; }
    const std::string& videoDriver() const { return driver_; }
    SceneRenderer& sceneRenderer() { return *scene_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    std::uint64_t presentedFrames() const { return presented_; }
    // Wall time of the last present(): the scene drawn and the picture shown.
    double lastPresentMilliseconds() const { return presentMs_; }

    // Sets SDL_VIDEODRIVER to "dummy" when there is no display and no
    // driver was chosen; true when the chosen driver has no screen.
    static bool chooseDriverForNoDisplay();

private:
    void refreshSize();
    void render(Scene& scene, bool complete);

    SdlWindowOptions options_;
    Engine* engine_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    SdlEventTranslator translator_;
    std::string driver_;
    std::string rendererName_;
    bool software_ = false;
    bool textInput_ = false;
    bool sizeAnnounced_ = false;
    int vsync_ = -1;
    int pixelW_ = 0, pixelH_ = 0;
    std::uint64_t nextFrame_ = 0;  // performance-counter ticks
    std::uint64_t presented_ = 0;
    double presentMs_ = 0;
};

}  // namespace engine
