/*
 * Answers the game's HTTP requests from a Storage. The constructor configures the server and its
 * routes; bind() must succeed before run(), which blocks until another thread calls stop(). The
 * four game endpoints run through handle(): each checks its form first, reaches for stored data
 * only when the form passes, and returns a Reply that handle() writes out. The thread-local trace
 * carries the start time and terminal id from the pre-routing hook to the log line.
 */
#include "service/Service.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <thread>

#include "service/FieldRules.h"
#include "service/PrivacyPage.h"
#include "service/StorageError.h"

namespace service {

namespace {

using Clock = std::chrono::steady_clock;

// What the request log needs of the request being handled. A request is read,
// handled and answered on one worker thread, from the pre-routing hook to the
// logger, so a thread-local record follows it without touching the request.
struct RequestTrace {
    Clock::time_point start;
    bool started = false;
    std::string tmnId;  // set once the terminal id has passed its check
};
// Worker threads serve many requests, so this is overwritten when one starts and cleared once it
// is logged; otherwise a line could show an earlier request's terminal id.
thread_local RequestTrace trace;

std::int64_t now() {
    using namespace std::chrono;
    // Stored times need the wall clock; durations in the log use the steady Clock, which does not
    // jump when the system time is set.
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// A text safe for one log line: control and non-ASCII bytes as \xNN, at most 200 bytes.
std::string printable(std::string_view text) {
    std::string out;
    // Unsigned bytes keep values from 0x80 up out of the printable range: 0xe3 becomes \xe3. The
    // backslash is escaped too, so a sent "\x0a" cannot pass for a real line feed. The 200 limits
    // the bytes read; escaped, they can take 800 characters.
    for (unsigned char c : text.substr(0, 200)) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

}  // namespace

// Members are initialised in the order the class declares them, so options_ must be declared
// before notices_, which reads noticeCacheMs from it. The handlers set below capture this, so the
// object must stay at its address while the server exists.
Service::Service(Storage& storage, ServiceOptions options, std::shared_ptr<spdlog::logger> log)
    : storage_(storage),
      options_(std::move(options)),
      log_(std::move(log)),
      notices_(storage_, std::chrono::milliseconds(options_.noticeCacheMs)) {
    std::size_t threads = options_.threads < 1 ? 1 : options_.threads;
    // threads is captured by value because the server calls this after the constructor has
    // returned; the server then owns the pool.
    server_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_.set_payload_max_length(options_.bodyLimit);
    // An open connection occupies a worker thread even when idle, so the request count and the 2
    // second wait keep a few clients from holding the workers.
    server_.set_keep_alive_max_count(100);
    server_.set_keep_alive_timeout(2);
    server_.set_tcp_nodelay(true);
    // Replaces the library's options: SO_REUSEADDR only, so a second service
    // on the same port fails to start instead of sharing it (SO_REUSEPORT).
    server_.set_socket_options([this](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Kept for bind(), which needs the descriptor to call listen() on it again.
        listenSocket_ = sock;
    });
    server_.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        trace = RequestTrace{Clock::now(), true, {}};
        // Unhandled lets the request go on to its route; the hook only starts the trace.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // A body over the limit is refused like any invalid request.
    server_.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        // Other errors keep the body they have, such as the empty one handle() sends with 503.
        if (res.status != 413 || !res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        res.set_content("0", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    }));
    server_.set_logger([this](const httplib::Request& req, const httplib::Response& res) { logRequest(req, res); });

    const std::string& base = options_.context;
    // Turns an endpoint method into a handler the server accepts. Both captures are copies, since
    // the handler outlives this constructor.
    auto route = [this](Reply (Service::*endpoint)(const httplib::Request&)) {
        return [this, endpoint](const httplib::Request& req, httplib::Response& res) { handle(req, res, endpoint); };
    };
    server_.Post(base + "/entryterm", route(&Service::entryterm));
    server_.Get(base + "/notice", route(&Service::notice));
    server_.Post(base + "/present", route(&Service::present));
    server_.Post(base + "/result", route(&Service::result));
    // Does not touch the storage, so it tells only that the server answers, not that the database
    // does.
    server_.Get(base + "/health",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("OK", "text/plain"); });
    server_.Get("/privacy_policy.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(PrivacyPage, "text/html; charset=utf-8");
    });
}

int Service::bind() {
    int port = options_.port;
    // Port 0 lets the system choose a free port, which is why the actual number is returned. Both
    // branches leave -1 on failure.
    if (port == 0)
        port = server_.bind_to_any_port(options_.bind);
    else if (!server_.bind_to_port(options_.bind, port))
        port = -1;
    if (port < 0) throw std::runtime_error("cannot listen on " + options_.bind + ":" + std::to_string(options_.port));
    // The library listens with a backlog of 5, which drops connections in a
    // burst of clients; listening again on the socket raises it.
    if (::listen(listenSocket_, SOMAXCONN) != 0) throw std::runtime_error("cannot raise the listen backlog");
    return port;
}

void Service::run() {
    // If stop() came first, the loop is never entered, and finished_ releases the stop() that is
    // waiting.
    if (!stopping_) server_.listen_after_bind();
    finished_ = true;
}

void Service::stop() {
    // Set before waiting, so a run() that has not started yet skips its loop. Without any call to
    // run() the wait below would not end.
    stopping_ = true;
    // Before the server loop runs, stopping it would do nothing; wait for it.
    while (!server_.is_running() && !finished_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_.stop();
}

void Service::handle(const httplib::Request& req, httplib::Response& res,
                     Reply (Service::*endpoint)(const httplib::Request&)) {
    Reply reply;
    try {
        // Only storage failures are turned into a reply here; any other exception passes on to the
        // library.
        reply = (this->*endpoint)(req);
    } catch (const StorageError& e) {
        // An empty body: the game reports a communication failure.
        log_->error("{} {}: {}", req.method, printable(req.path), e.what());
        reply = Reply{503, ""};
    }
    res.status = reply.status;
    res.set_content(reply.body, "text/plain");
}

Service::Reply Service::refuse(const httplib::Request& req, const char* why) {
    log_->warn("{} {} refused from {}: {}", req.method, printable(req.path), req.remote_addr, why);
    // The client gets the same answer whatever the reason; only the log tells them apart.
    return Reply{400, "0"};
}

// text is the body or the query, as the endpoint chooses. refusal is written only when nullopt is
// returned, so callers must test the result before using either.
std::optional<FormData> Service::formOf(const httplib::Request& req, std::string_view text, Reply& refusal) {
    auto form = FormData::parse(text);
    if (!form) {
        refusal = refuse(req, "malformed form");
        return std::nullopt;
    }
    // An absent or repeated appId gives nullopt, which is unequal to any text, so both are refused
    // along with a wrong one.
    if (form->value("appId") != std::string_view(options_.appId)) {
        refusal = refuse(req, "wrong appId");
        return std::nullopt;
    }
    return form;
}

std::optional<Service::TerminalForm> Service::terminalForm(const httplib::Request& req, bool withTime, Reply& refusal) {
    auto form = formOf(req, req.body, refusal);
    if (!form) return std::nullopt;
    auto tmnId = form->value("tmnId");
    if (!tmnId || !FieldRules::isTerminalId(*tmnId)) {
        refusal = refuse(req, "malformed tmnId");
        return std::nullopt;
    }
    // Set only after the check, because logRequest() prints it without printable(). A request
    // refused further on is still logged with its terminal.
    trace.tmnId = *tmnId;
    if (withTime) {
        auto time = form->value("tmnTime");
        if (!time || !FieldRules::isDateTime(*time)) {
            refusal = refuse(req, "malformed tmnTime");
            return std::nullopt;
        }
    }
    return TerminalForm{std::move(*form), trace.tmnId};
}

Service::Reply Service::entryterm(const httplib::Request& req) {
    Reply refusal;
    // This endpoint does not ask for tmnTime, unlike present() and result().
    auto request = terminalForm(req, false, refusal);
    if (!request) return refusal;
    return Reply{200, storage_.touchTerminal(request->tmnId, now()) ? "9" : "OK"};
}

Service::Reply Service::notice(const httplib::Request& req) {
    Reply refusal;
    auto form = formOf(req, FormData::queryOf(req.target), refusal);
    if (!form) return refusal;
    auto lang = form->value("langTp");
    // The range 0 to 1 also protects the notice cache, which uses the number as an index into its
    // two entries.
    auto langTp = lang ? FieldRules::integer(*lang, 0, 1) : std::nullopt;
    if (!langTp) return refuse(req, "malformed langTp");
    auto notice = notices_.current(static_cast<int>(*langTp));
    // The separators are sent even without a notice, so the answer still splits into three empty
    // fields.
    if (!notice) return Reply{200, "||"};
    // A stamp "7" with the text "Hi" and no code gives "7|Hi|". A '|' inside the text would shift
    // the code, which is why notices must not contain one.
    return Reply{200, notice->stamp + "|" + notice->text + "|" + notice->code};
}

Service::Reply Service::present(const httplib::Request& req) {
    Reply refusal;
    auto request = terminalForm(req, true, refusal);
    if (!request) return refusal;
    const std::string& tmnId = request->tmnId;
    auto code = request->form.value("prsntCd");
    if (!code || !FieldRules::isGiftCode(*code)) return refuse(req, "malformed prsntCd");

    RedeemRequest redeem{std::string(*code),       tmnId, req.remote_addr, now(), options_.failLimitTerminal,
                         options_.failLimitAddress};
    RedeemResult r = storage_.redeem(redeem);
    // There is no default case, so the compiler can warn when a new outcome is not handled; the
    // 500 after the switch covers values outside the enum.
    switch (r.outcome) {
        case RedeemOutcome::Granted:
            return Reply{200, "A" + std::to_string(r.stones)};
        case RedeemOutcome::AlreadyRedeemed:
            return Reply{200, "1"};
        case RedeemOutcome::Unavailable:
            return Reply{200, "0"};
        // The player sees the same "0" as for an unavailable code; only the log shows that the
        // code does not exist.
        case RedeemOutcome::Unknown:
            log_->info("present: unknown code from {} {}", tmnId, req.remote_addr);
            return Reply{200, "0"};
        case RedeemOutcome::Limited:
            log_->warn("present: too many unknown codes from {} {}; refused unread", tmnId, req.remote_addr);
            return Reply{429, "0"};
        case RedeemOutcome::Suspended:
            return Reply{403, "0"};
    }
    return Reply{500, "0"};
}

Service::Reply Service::result(const httplib::Request& req) {
    Reply refusal;
    auto request = terminalForm(req, true, refusal);
    if (!request) return refusal;
    const FormData& form = request->form;
    // An absent, repeated, non-numeric or out-of-range field all come out as nullopt, so one test
    // below covers every case; plcNo=4, for example, is refused.
    auto field = [&](const char* name, std::int64_t min, std::int64_t max) {
        auto v = form.value(name);
        return v ? FieldRules::integer(*v, min, max) : std::nullopt;
    };
    auto plcNo = field("plcNo", 1, 3), stgNo = field("stgNo", 0, 99999), score = field("score", Int32Min, Int32Max),
         plyTime = field("plyTime", 0, Int32Max), vdCd = field("vdCd", 0, 2),
         remStn = field("remStn", Int32Min, Int32Max);
    if (!plcNo || !stgNo || !score || !plyTime || !vdCd || !remStn) return refuse(req, "malformed result field");
    // tmnTime can be dereferenced because terminalForm() was called with withTime set and has
    // checked it. The values follow the field order of BattleResult, and most are plain integers,
    // so a swapped pair would compile unnoticed.
    storage_.recordResult(BattleResult{0, request->tmnId, std::string(*form.value("tmnTime")), *plcNo, *stgNo, *score,
                                       *plyTime, *vdCd, *remStn, now()});
    return Reply{200, "OK"};
}

void Service::logRequest(const httplib::Request& req, const httplib::Response& res) {
    std::string took = "-";
    // Without a started trace there is no start time to subtract, so the line shows "-" for the
    // duration.
    if (trace.started) {
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - trace.start).count();
        char text[32];
        std::snprintf(text, sizeof text, "%.2f ms", ms);
        took = text;
    }
    if (trace.tmnId.empty())
        log_->info("{} {} {} {} {}", printable(req.method), printable(req.path), res.status, took, req.remote_addr);
    else
        log_->info("{} {} {} {} {} tmnId={}", printable(req.method), printable(req.path), res.status, took,
                   req.remote_addr, trace.tmnId);
    trace = RequestTrace{};
}

}  // namespace service
