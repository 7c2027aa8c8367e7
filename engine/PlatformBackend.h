#pragma once

#include <string>
#include <vector>

#include "engine/InputEvent.h"

namespace engine {

class Engine;
class Scene;

// What the engine needs of the machine it runs on: events in, a picture out,
// real-time pacing. The window implementation and the headless one sit
// behind this, so every test runs the code the window runs.
class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;
    virtual bool headless() const = 0;
    // Called once when the engine takes the backend.
    virtual void attach(Engine& /*engine*/) {}
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    virtual void present(Scene& scene) = 0;
    // Sleeps until the next frame is due (the window); headless returns at once.
    virtual void waitForNextFrame(int /*targetFrameRate*/, int /*vSyncCount*/) {}
    // Opens an address in the system browser; false when it could not.
    virtual bool openUrl(const std::string& url) = 0;
};

// Runs with no display: frames go as fast as the CPU allows, events come
// from what a test or script queued, opened addresses are recorded.
class HeadlessBackend final : public PlatformBackend {
public:
    bool headless() const override { return true; }
    void pollEvents(std::vector<InputEvent>& out) override {
        for (auto& e : queued_) out.push_back(std::move(e));
        queued_.clear();
    }
    void present(Scene&) override { ++presented_; }
    bool openUrl(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

    void queue(InputEvent e) { queued_.push_back(std::move(e)); }
    int presentedFrames() const { return presented_; }
    const std::vector<std::string>& openedUrls() const { return opened_; }

private:
    std::vector<InputEvent> queued_;
    std::vector<std::string> opened_;
    int presented_ = 0;
};

}  // namespace engine
