#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
    // Registers the program's scenes into an engine: --help lists them from a
    // scratch engine it builds for the purpose.
    using SceneList = std::function<void(Engine&)>;
    void listScenes(SceneList list) { sceneList_ = std::move(list); }
    // Runs after the frames (screenshots, reports); its result is the exit status.
    using Finish = std::function<int(Engine&, const LaunchOptions&)>;
    void onFinish(Finish f) { finishes_.push_back(std::move(f)); }

    // Returns the process exit status: 0 done, 1 an error while running
    // (a profile, asset or data file that cannot be used), 2 a command line or
    // setting the program cannot start with. Nothing it raises escapes.
    int run(int argc, char** argv);

    // The one error handler of every program: runs `body` and turns whatever
    // it throws into a logged, one-line error and the exit status above
    // (UsageError and SettingsError 2, anything else 1). `log` gives the log
    // to write to while one exists. It also ends the process with status 1,
    // never an abort, when an exception is thrown where none may escape.
    static int guard(std::string_view program, const std::function<int()>& body, const std::function<Log*()>& log = {});
    // Parses the command line: none when the program goes on, else its exit
    // status (0 after --help, 2 after a message for a bad command line).
    // `beforeHelp` may complete the descriptions before --help prints them.
    static std::optional<int> parse(CLI::App& cli, int argc, char** argv, const std::function<void()>& beforeHelp = {});
    // Largest --frames accepted (about a year at 30 frames a second).
    static constexpr std::uint64_t MaxFrames = 1'000'000'000;

private:
    int play(int argc, char** argv, std::unique_ptr<Engine>& engine);

    std::string name_;
    Settings settings_;
    std::unique_ptr<CLI::App> cli_;
    LaunchOptions options_;
    std::vector<std::filesystem::path> defaultRoots_;
    std::vector<Setup> setups_;
    std::vector<Finish> finishes_;
    BackendFactory backendFactory_;
    SceneList sceneList_;
};

}  // namespace engine
