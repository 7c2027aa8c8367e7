// ostral-service: serves the game's web service, or with "admin" manages
// its database. See service/README.md.
#include <pthread.h>
#include <signal.h>
#include <spdlog/async.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <iostream>
#include <thread>

#include "service/AdminCommands.h"
#include "service/Service.h"
#include "service/Storage.h"
#include "service/StorageError.h"

namespace {

// Serves until SIGTERM or SIGINT, then finishes the requests in flight.
int serve(service::Storage& storage, const service::ServiceOptions& options, std::shared_ptr<spdlog::logger> log,
          const sigset_t& stopSignals) {
    service::Service server(storage, options, log);
    // The socket is bound before the log line, so the line shows the port really taken: with
    // --port 0 the system picks a free one and only bind() can tell which.
    int port = server.bind();
    log->info("listening on http://{}:{}{} ({} threads)", options.bind, port, options.context, options.threads);
    std::atomic<bool> stopped{false};
    // The thread starts with the signal mask main() set, so both signals are blocked here as
    // sigwait needs; it takes one and calls stop(), which lets run() return on the main thread.
    std::thread watcher([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // Whichever side sets the flag first ended the server. When run() returned by itself the
        // flag is already true, and the SIGTERM sent below only wakes this thread without a log
        // line about a signal.
        if (!stopped.exchange(true)) log->info("signal {}: finishing the requests in flight", signal);
        server.stop();
    });
    server.run();
    // Wakes the watcher when the server ended by itself; harmless after a signal.
    if (!stopped.exchange(true)) pthread_kill(watcher.native_handle(), SIGTERM);
    // The watcher uses server, stopped and the log by reference, so it must have ended before this
    // function returns and they go out of scope.
    watcher.join();
    log->info("stopped");
    return 0;
}

// Accepts "" or a path such as "/game/v1": a leading slash, no trailing one, and only ASCII
// letters, digits and -._~ between slashes. A lone "/" fails, since its last character is a slash.
// The empty case must come first because front() and back() need at least one character.
bool validContext(const std::string& c) {
    if (c.empty()) return true;
    if (c.front() != '/' || c.back() == '/') return false;
    for (char ch : c) {
        bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                  std::string_view("/-._~").find(ch) != std::string_view::npos;
        if (!ok) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Blocked in every thread made from here on; the watcher thread takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // This has to come before the logging pool and the server start their threads, because a
    // thread inherits the mask of its creator. In a thread without the block, SIGTERM would end
    // the process at once instead of waiting for sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    CLI::App app{"ostral-service: the web service of the game Ostral"};
    app.set_config("--config", "", "Read settings from an INI or TOML file (name = value; flags given win)");
    service::ServiceOptions options;
    std::string db = "ostral-service.db";
    std::string logLevel = "info";
    std::size_t connections = 16;
    app.add_option("--db", db, "SQLite file path, or a postgresql:// URL")->capture_default_str();
    app.add_option("--bind", options.bind, "Address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "Port to listen on (0: any free one)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--context", options.context, "Path in front of the endpoints (\"\" for none)")
        ->capture_default_str()
        ->check([](const std::string& c) {
            // CLI11 reads an empty string from a check as accepted and any other text as the error
            // to print.
            return validContext(c) ? std::string{} : "a context path is \"\" or \"/name\" without a trailing '/'";
        });
    app.add_option("--app-id", options.appId, "The application id requests must carry")->capture_default_str();
    app.add_option("--threads", options.threads, "Request threads")->capture_default_str()->check(CLI::Range(1, 1024));
    app.add_option("--db-connections", connections, "Database connections at most")
        ->capture_default_str()
        ->check(CLI::Range(1, 1024));
    app.add_option("--fail-limit-terminal", options.failLimitTerminal,
                   "Unknown codes per terminal per hour before its codes are refused unread")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    app.add_option("--fail-limit-address", options.failLimitAddress,
                   "Unknown codes per client address per hour before its codes are refused unread")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    app.add_option("--notice-cache-ms", options.noticeCacheMs,
                   "Milliseconds the current notice is served from memory (0: read it for every request)")
        ->capture_default_str()
        ->check(CLI::Range(0, 3600000));
    app.add_option("--log-level", logLevel, "trace, debug, info, warn, error or off")
        ->capture_default_str()
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
    CLI::App* admin = app.add_subcommand("admin", "Manage notices, gift codes, terminals; read results and figures");
    // Options the subcommand doesn't know are passed up to the main command, so "admin --db file"
    // works as well as "--db file admin".
    admin->fallthrough();
    service::AdminCommands adminCommands(*admin);
    // On a bad option or --help this macro returns from main with CLI11's exit code, before any
    // logging thread or database exists.
    CLI11_PARSE(app, argc, argv);

    // Request threads hand their lines to one logging thread instead of
    // writing them themselves; the queue blocks rather than drop a line.
    spdlog::init_thread_pool(16384, 1);
    // The logger uses the pool set up just above, so that call must come first. It writes to
    // stderr, which keeps stdout for what the admin commands print.
    auto log = spdlog::create_async<spdlog::sinks::stderr_sink_mt>("ostral-service");
    log->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
    log->set_level(spdlog::level::from_str(logLevel));
    // Stays 1 when opening the database or serving throws, so a failed start gives a failing exit
    // code.
    int status = 1;
    try {
        if (admin->parsed()) {
            // A single connection is opened for an admin run. The storage lives only inside its
            // branch, so it is closed before the logger is shut down, and so is the one used for
            // serving.
            auto storage = service::Storage::open(db, 1);
            status = adminCommands.run(*storage, std::cout, std::cerr);
        } else {
            auto storage = service::Storage::open(db, connections);
            status = serve(*storage, options, log, stopSignals);
        }
    } catch (const std::exception& e) {
        log->error("{}", e.what());
    }
    spdlog::shutdown();  // writes out the queued lines
    return status;
}
