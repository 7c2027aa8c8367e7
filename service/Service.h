#pragma once

#include <httplib.h>
#include <spdlog/logger.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "service/FormData.h"
#include "service/NoticeCache.h"
#include "service/ServiceOptions.h"
#include "service/Storage.h"

namespace service {

// The game's web service over HTTP: "/entryterm", "/notice", "/present" and
// "/result" under the context path, "/health" beside them for load
// balancers, and "/privacy_policy.html" at the root. Replies are plain text;
// every request is logged with its method, path, status and time, and of
// its form only the terminal id. Nothing here can change a notice, a code
// or a suspension: those are the admin command's.
class Service {
public:
    Service(Storage& storage, ServiceOptions options, std::shared_ptr<spdlog::logger> log);

    // Binds the address and port; returns the port (the chosen one for port 0).
    // Throws std::runtime_error when the address cannot be bound.
    int bind();
    // Serves until stop(); the requests in flight are finished first.
    void run();
    // Safe from any thread, also before run() has started.
    void stop();

private:
    struct Reply {
        int status = 200;
        std::string body;
    };

    void handle(const httplib::Request& req, httplib::Response& res,
                Reply (Service::*endpoint)(const httplib::Request&));
    Reply entryterm(const httplib::Request& req);
    Reply notice(const httplib::Request& req);
    Reply present(const httplib::Request& req);
    Reply result(const httplib::Request& req);
    // Parses a form and checks its "appId"; on failure sets refusal.
    std::optional<FormData> formOf(const httplib::Request& req, std::string_view text, Reply& refusal);
    struct TerminalForm {
        FormData form;
        std::string tmnId;
    };
    // Parses the body as a form of a terminal: "appId", "tmnId" and, when
    // asked, "tmnTime" checked; on failure sets refusal.
    std::optional<TerminalForm> terminalForm(const httplib::Request& req, bool withTime, Reply& refusal);
    Reply refuse(const httplib::Request& req, const char* why);
    void logRequest(const httplib::Request& req, const httplib::Response& res);

    Storage& storage_;
    ServiceOptions options_;
    std::shared_ptr<spdlog::logger> log_;
    NoticeCache notices_;
    httplib::Server server_;
    socket_t listenSocket_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> finished_{false};
};

}  // namespace service
