#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace CLI {
class App;
}

namespace engine {

// What the command line asked for, beyond the declared settings.
struct LaunchOptions {
    bool headless = false;
    std::optional<std::uint64_t> frames;
    std::uint64_t seed = 0;  // 0: from the clock
    std::string scene;       // empty: the first registered scene
    std::filesystem::path profile;
    std::string logLevel = "info";
    std::vector<std::filesystem::path> assetRoots;
};

// The runner behind every executable that plays scenes: parses flags, reads
// settings (file, environment, flags), opens the profile and the log, lets
// the program register its scenes and components, then runs frames.
class Application {
public:
    Application(std::string name, std::string description);
    ~Application();

    Settings& settings() { return settings_; }
    CLI::App& cli() { return *cli_; }
    void addAssetRoot(std::filesystem::path root) { defaultRoots_.push_back(std::move(root)); }

    // A setup may adjust the launch (the scene to start in) for the flags it owns.
    using Setup = std::function<void(Engine&, LaunchOptions&)>;
    void onSetup(Setup setup) { setups_.push_back(std::move(setup)); }
    using BackendFactory = std::function<std::unique_ptr<PlatformBackend>(Engine&, const LaunchOptions&)>;
    void setBackendFactory(BackendFactory f) { backendFactory_ = std::move(f); }
    // Runs after the frames (screenshots, reports); its result is the exit status.
    using Finish = std::function<int(Engine&, const LaunchOptions&)>;
    void onFinish(Finish f) { finishes_.push_back(std::move(f)); }

    // Returns the process exit status.
    int run(int argc, char** argv);

private:
    std::string name_;
    Settings settings_;
    std::unique_ptr<CLI::App> cli_;
    LaunchOptions options_;
    std::vector<std::filesystem::path> defaultRoots_;
    std::vector<Setup> setups_;
    std::vector<Finish> finishes_;
    BackendFactory backendFactory_;
};

}  // namespace engine
