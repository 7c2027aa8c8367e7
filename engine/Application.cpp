#include "engine/Application.h"

#include <chrono>
#include <cstdio>
#include <map>

#include <CLI/CLI.hpp>

#include "engine/Errors.h"
#include "engine/Scene.h"

namespace engine {

Application::Application(std::string name, std::string description)
    : name_(std::move(name)), cli_(std::make_unique<CLI::App>(std::move(description), name_)) {
    cli_->add_flag("--headless", options_.headless, "Run without a window, as fast as possible");
    cli_->add_option("--frames", options_.frames, "Run this many frames, then exit");
    cli_->add_option("--seed", options_.seed, "Seed of the random source (default: from the clock)");
    cli_->add_option("--scene", options_.scene, "Scene to start in (default: the first one)");
    cli_->add_option("--profile", options_.profile, "Profile file (default: under the user's data folder)");
    cli_->add_option("--log-level", options_.logLevel, "trace, debug, info, warn, error or off")
        ->capture_default_str();
    cli_->add_option("--assets", options_.assetRoots, "Extra asset folder searched first (repeatable)");
}

Application::~Application() = default;

int Application::run(int argc, char** argv) {
    // Every declared setting is also a flag.
    std::map<std::string, std::string> flagValues;
    for (const auto& o : settings_.options())
        cli_->add_option("--" + o.name, flagValues[o.name], o.help + " [setting]");
    try {
        cli_->parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli_->exit(e);
    }

    try {
        settings_.loadFile(Settings::defaultFile());
        settings_.loadEnvironment();
        for (const auto& [k, v] : flagValues)
            if (cli_->count("--" + k) > 0) settings_.setFlag(k, v);

        EngineOptions eo;
        eo.seed = options_.seed != 0
                      ? options_.seed
                      : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        Engine engine(std::move(eo));
        if (!engine.log().setLevel(options_.logLevel))
            throw SettingsError("--log-level: unknown level '" + options_.logLevel + "'");
        for (const auto& r : defaultRoots_) engine.resources().addRoot(r);
        for (const auto& r : options_.assetRoots) engine.resources().addRoot(r);
        // The settings the program declared travel with the engine.
        for (const auto& o : settings_.options()) {
            engine.settings().declare(o.name, o.defaultValue, o.help, o.secret);
            engine.settings().set(o.name, settings_.get(o.name), settings_.sourceOf(o.name));
        }

        std::filesystem::path profile = options_.profile;
        if (profile.empty()) {
            auto dir = Settings::dataDirectory();
            std::filesystem::create_directories(dir);
            profile = dir / "profile.db";
        }
        engine.setPreferences(std::make_unique<Preferences>(profile));
        engine.log().addFile(Log::besideFile(profile));
        for (const auto& root : engine.resources().roots()) engine.log().info("assets: {}", root.string());

        if (backendFactory_) {
            auto backend = backendFactory_(engine, options_);
            if (backend) engine.setBackend(std::move(backend));
        }
        for (auto& s : setups_) s(engine, options_);

        auto names = engine.scenes().names();
        if (names.empty()) throw SceneError("no scene is registered");
        engine.scenes().loadNow(options_.scene.empty() ? names.front() : options_.scene);
        engine.log().info("{} started in scene '{}' ({})", name_, engine.scene()->name(),
                          engine.backend().headless() ? "headless" : "window");
        engine.run(options_.frames);
        int status = 0;
        for (auto& f : finishes_) {
            int s = f(engine, options_);
            if (s != 0) status = s;
        }
        return status;
    } catch (const UsageError& e) {
        std::fprintf(stderr, "%s: error: %s\n", name_.c_str(), e.what());
        return 2;
    } catch (const EngineError& e) {
        std::fprintf(stderr, "%s: error: %s\n", name_.c_str(), e.what());
        return 1;
    }
}

}  // namespace engine
