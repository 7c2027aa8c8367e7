/*
 * Turns a command line into a running engine and an exit status. Control goes from run() through
 * guard() into play(), which parses flags, loads settings, builds the engine, opens log and
 * profile, runs setups, plays frames and calls the finish callbacks. Parsing fills options_, which
 * the factory, setups and finishes then receive. Errors travel as exceptions up to guard(), the
 * one place that maps them to a status; an exception that cannot be caught there ends in the
 * terminate handler.
 */
#include "engine/Application.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>

#include <CLI/CLI.hpp>

#include "engine/Errors.h"
#include "engine/Scene.h"

namespace engine {

// name_ is declared before cli_, so it is already set when the App takes it. Each option is bound
// to a field of options_ and writes there during parsing.
Application::Application(std::string name, std::string description)
    : name_(std::move(name)), cli_(std::make_unique<CLI::App>(std::move(description), name_)) {
    cli_->add_flag("--headless", options_.headless, "Run without a window, as fast as possible");
    // Without the flag the optional stays empty, which is distinct from an explicit 0.
    cli_->add_option("--frames", options_.frames, "Run this many frames, then exit")
        ->check(CLI::Range(std::uint64_t{0}, MaxFrames));
    cli_->add_option("--seed", options_.seed, "Seed of the random source (default: from the clock)")
        ->check(CLI::NonNegativeNumber);
    cli_->add_option("--scene", options_.scene, "Scene to start in (default: the first one)");
    cli_->add_option("--profile", options_.profile, "Profile file (default: under the user's data folder)");
    cli_->add_option("--log-level", options_.logLevel, "trace, debug, info, warn, error or off")->capture_default_str();
    cli_->add_option("--assets", options_.assetRoots, "Extra asset folder searched first (repeatable)");
}

// Defined here because the header only forward-declares CLI::App, and unique_ptr needs the
// complete type to delete it.
Application::~Application() = default;

namespace {

// Global because a terminate handler takes no arguments; guard() fills it in before running the
// body.
std::string programName = "program";

// The last resort behind guard(): an exception thrown where none may escape
// (a destructor, a callback of a C library) ends the process with a message
// and status 1 instead of an abort.
[[noreturn]] void onTerminate() {
    std::string what = "unknown error";
    // Null when terminate was reached with no exception in flight; the text then stays "unknown
    // error".
    if (auto current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
    }
    std::fprintf(stderr, "%s: fatal error: %s\n", programName.c_str(), what.c_str());
    std::fflush(stderr);
    // _Exit runs no static destructors or atexit handlers and need not flush streams, hence the
    // fflush before it.
    std::_Exit(1);
}

}  // namespace

int Application::guard(std::string_view program, const std::function<int()>& body, const std::function<Log*()>& log) {
    programName = std::string(program);
    std::set_terminate(onTerminate);
    int status = 1;
    std::string message;
    try {
        // The first matching handler wins, so the specific types come before std::exception, which
        // would otherwise take bad_alloc too.
        return body();
    } catch (const UsageError& e) {
        status = 2;
        message = e.what();
    } catch (const SettingsError& e) {
        status = 2;
        message = e.what();
    } catch (const std::bad_alloc&) {
        message = "out of memory";
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown error";
    }
    // The log keeps it (its file too); the terminal gets it once, from the
    // log when the log writes errors there, else as a plain line.
    Log* sink = log ? log() : nullptr;
    if (sink) sink->error("{}", message);
    // A log whose level filters out errors would swallow the message, so it is printed here as
    // well.
    if (!sink || !sink->logger().should_log(spdlog::level::err))
        std::fprintf(stderr, "%s: error: %s\n", programName.c_str(), message.c_str());
    return status;
}

std::optional<int> Application::parse(CLI::App& cli, int argc, char** argv, const std::function<void()>& beforeHelp) {
    try {
        // CLI11 reports help and version requests as exceptions derived from ParseError, so they
        // must be caught before it.
        cli.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::CallForHelp& e) {
        // Has to run before exit(), which is what prints the help text.
        if (beforeHelp) beforeHelp();
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        if (beforeHelp) beforeHelp();
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s: error: %s (see --help)\n", cli.get_name().c_str(), e.what());
        return 2;
    }
}

int Application::run(int argc, char** argv) {
    // Owned outside the body so that the engine outlives an exception leaving play() and guard()
    // can still write to its log.
    std::unique_ptr<Engine> engine;
    return guard(
        name_, [&] { return play(argc, argv, engine); }, [&]() -> Log* { return engine ? &engine->log() : nullptr; });
}

int Application::play(int argc, char** argv, std::unique_ptr<Engine>& enginePtr) {
    // Every declared setting is also a flag.
    std::map<std::string, std::string> flagValues;
    // The options keep references to these strings; a std::map never moves its elements as more
    // are inserted.
    for (const auto& o : settings_.options())
        cli_->add_option("--" + o.name, flagValues[o.name], o.help + " [setting]");
    auto describeScenes = [this] {
        if (!sceneList_) return;
        EngineOptions quiet;
        quiet.logToStderr = false;
        // Built only when help is asked for, and dropped once the scene names are joined, as in
        // "menu, level1".
        Engine scratch(std::move(quiet));
        sceneList_(scratch);
        std::string names;
        for (const auto& n : scratch.scenes().names()) names += (names.empty() ? "" : ", ") + n;
        cli_->get_option("--scene")->description("Scene to start in: " + names);
    };
    if (auto status = parse(*cli_, argc, argv, describeScenes)) return *status;

    settings_.loadFile(Settings::defaultFile());
    settings_.loadEnvironment();
    // Only flags really given are applied; the others hold empty strings that would hide values
    // from the file or environment.
    for (const auto& [k, v] : flagValues)
        if (cli_->count("--" + k) > 0) settings_.setFlag(k, v);

    EngineOptions eo;
    // An explicit --seed 0 also takes the clock.
    eo.seed = options_.seed != 0
                  ? options_.seed
                  : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    enginePtr = std::make_unique<Engine>(std::move(eo));
    Engine& engine = *enginePtr;
    // Checked once the engine exists, since its log judges the name; the throw gives status 2.
    if (!engine.log().setLevel(options_.logLevel))
        throw SettingsError("--log-level: unknown level '" + options_.logLevel + "'");
    for (const auto& r : defaultRoots_) engine.resources().addRoot(r);
    // Added after the defaults because later roots are searched first; of two --assets folders,
    // the second wins.
    for (const auto& r : options_.assetRoots) engine.resources().addRoot(r);
    // The settings the program declared travel with the engine.
    for (const auto& o : settings_.options()) {
        engine.settings().declare(o);
        engine.settings().set(o.name, settings_.get(o.name), settings_.sourceOf(o.name));
    }

    std::filesystem::path profile = options_.profile;
    if (profile.empty()) {
        auto dir = Settings::dataDirectory();
        std::error_code ec;
        // An existing folder is no error. A path given with --profile skips this step, so its
        // folder is not created here.
        std::filesystem::create_directories(dir, ec);
        if (ec) throw PreferencesError("data folder " + dir.string() + ": cannot create: " + ec.message());
        profile = dir / "profile.db";
    }
    // The log file opens before the profile, so what opening the profile reports is in it.
    engine.log().addFile(Log::besideFile(profile));
    for (const auto& root : engine.resources().roots()) engine.log().info("assets: {}", root.string());
    engine.setPreferences(
        std::make_unique<Preferences>(profile, [&engine](const std::string& note) { engine.log().warn("{}", note); }));

    if (backendFactory_) {
        auto backend = backendFactory_(engine, options_);
        // A factory may return null to keep the backend the engine already has.
        if (backend) engine.setBackend(std::move(backend));
    }
    // Must precede the scene lookup: setups register scenes and may change options_.scene.
    for (auto& s : setups_) s(engine, options_);

    auto names = engine.scenes().names();
    if (names.empty()) throw SceneError("no scene is registered");
    engine.scenes().loadNow(options_.scene.empty() ? names.front() : options_.scene);
    engine.log().info("{} started in scene '{}' ({})", name_, engine.scene()->name(),
                      engine.backend().headless() ? "headless" : "window");
    engine.run(options_.frames);
    int status = 0;
    // Every finish runs even after one fails, and the last non-zero result wins: 3, 0, 4 gives 4.
    for (auto& f : finishes_) {
        int s = f(engine, options_);
        if (s != 0) status = s;
    }
    // Torn down inside the guard, so an error on the way out is reported too.
    enginePtr.reset();
    return status;
}

}  // namespace engine
