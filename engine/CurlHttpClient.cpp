/*
 * Runs HTTP requests as libcurl easy handles gathered in one multi handle. start() fills a
 * Transfer, gives it to libcurl and keeps it in transfers_; each poll() lets libcurl move on, and
 * receive() collects body bytes into that Transfer. Once libcurl reports a transfer done, poll()
 * has finish() build the response, frees the handle and completes the operation. A failed request
 * ends as a response with transportError set, not as an exception.
 */
#include "engine/CurlHttpClient.h"

#include <curl/curl.h>

#include <charconv>
#include <cmath>

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Utf8.h"

namespace engine {

// libcurl holds raw pointers to this struct and its error buffer, so it lives behind a unique_ptr:
// transfers_ may grow or shrink without moving it. It has no destructor that frees `easy`; whoever
// drops a Transfer must clean the handle up first.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    AsyncOperation<HttpResponse> operation;
    std::string method;
    std::string url;
    std::string body;
    std::size_t maxBodyBytes = 0;
    bool cut = false;  // the body reached maxBodyBytes and the transfer was stopped
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

// libcurl's global state is set up once per process, on first use, and left
// for the process to end with: other clients may still be using it.
void initCurlOnce() {
    // The result is kept with the static, so after a failed set-up each later client throws as
    // well instead of trying again.
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (init != CURLE_OK) throw EngineError(std::string("libcurl: ") + curl_easy_strerror(init));
}

// Rounds up so that a tiny positive time never becomes 0, which libcurl reads as "use the default"
// or "no limit": 0.0004 s gives 1 ms.
long milliseconds(double seconds) { return static_cast<long>(std::ceil(seconds * 1000.0)); }

double secondsSetting(const Settings& settings, const char* name) {
    const std::string& text = settings.get(name);
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number, so "5s" and " 5" are refused. Writing !(value > 0.0) also
    // catches NaN, and isfinite refuses "inf".
    if (ec != std::errc{} || end != text.data() + text.size() || !(value > 0.0) || !std::isfinite(value))
        throw SettingsError(std::string(name) + ": expected a number of seconds above 0, got '" + text + "'");
    return value;
}

}  // namespace

std::size_t CurlHttpClient::receive(char* data, std::size_t size, std::size_t count, void* transfer) {
    auto& t = *static_cast<Transfer*>(transfer);
    std::size_t n = size * count;
    // Cannot wrap below zero, as the body never grows past the cap. With a cap of 10 and 8 bytes
    // held, a chunk of 5 finds room for 2: those are kept and the transfer stops. A chunk that
    // fits exactly is no cut.
    std::size_t room = t.maxBodyBytes - t.body.size();
    if (n > room) {
        t.body.append(data, room);
        t.cut = true;
        return 0;  // stops the transfer (CURLE_WRITE_ERROR)
    }
    t.body.append(data, n);
    return n;
}

void CurlHttpClient::declareSettings(Settings& settings) {
    settings.declare(kConnectTimeoutSetting, "5", "Seconds an HTTP request may take to connect");
    settings.declare(kTimeoutSetting, "15", "Seconds an HTTP request may take in all");
}

// maxBodyBytes has no setting and keeps its default.
CurlHttpClient::Options CurlHttpClient::optionsFrom(const Settings& settings) {
    Options o;
    o.connectTimeoutSeconds = secondsSetting(settings, kConnectTimeoutSetting);
    o.timeoutSeconds = secondsSetting(settings, kTimeoutSetting);
    return o;
}

CurlHttpClient::CurlHttpClient(Log& log, Options options) : log_(log), options_(options) {
    initCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) throw EngineError("libcurl: cannot make a transfer set");
    // No "Expect: 100-continue" round trip before a larger form.
    headers_ = curl_slist_append(nullptr, "Expect:");
}

CurlHttpClient::~CurlHttpClient() {
    // Handles leave the set before they are freed, the set goes after them, and the header list
    // goes last because the transfers point at it. Requests still in flight end here without their
    // operations being completed.
    for (auto& t : transfers_) {
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
    }
    curl_multi_cleanup(multi_);
    curl_slist_free_all(static_cast<curl_slist*>(headers_));
}

AsyncOperation<HttpResponse> CurlHttpClient::post(std::string_view url, const HttpForm& form) {
    std::string body = form.encoded();
    return start("POST", url, &body);
}

AsyncOperation<HttpResponse> CurlHttpClient::get(std::string_view url) { return start("GET", url, nullptr); }

// A null postBody leaves libcurl at its default, GET; `method` itself only labels log lines. When
// set-up fails, the operation is already complete on return, without waiting for a poll().
AsyncOperation<HttpResponse> CurlHttpClient::start(const char* method, std::string_view url,
                                                   const std::string* postBody) {
    auto t = std::make_unique<Transfer>();
    t->method = method;
    t->url = std::string(url);
    t->maxBodyBytes = options_.maxBodyBytes;
    AsyncOperation<HttpResponse> operation = t->operation;
    t->easy = curl_easy_init();
    if (!t->easy) {
        operation.complete({true, "libcurl: cannot make a transfer", 0, {}});
        return operation;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with other
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(options_.connectTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, milliseconds(options_.timeoutSeconds));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(headers_));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &receive);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    // The way back from a bare easy handle to its Transfer, used by poll().
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (postBody) {
        // Copied: the form's text does not outlive this call.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody->size()));
        // Must follow the size option: libcurl copies at this call and needs to know how many
        // bytes to take.
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
    }
    CURLMcode added = curl_multi_add_handle(multi_, e);
    // The Transfer is not in transfers_ yet and dies on return, so its handle is freed by hand
    // here.
    if (added != CURLM_OK) {
        curl_easy_cleanup(e);
        operation.complete({true, std::string("libcurl: ") + curl_multi_strerror(added), 0, {}});
        return operation;
    }
    log_.debug("http {} {}", t->method, utf8::toLoggable(t->url));
    transfers_.push_back(std::move(t));
    return operation;
}

void CurlHttpClient::poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    // Drain the finished transfers before completing any: completion resumes
    // routines (later in the frame) that may start new transfers.
    std::vector<std::pair<Transfer*, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // The result is copied out now because the message does not survive removing its handle
        // from the set.
        finished.emplace_back(t, msg->data.result);
    }
    for (const auto& [done, code] : finished) {
        Transfer* t = done;  // a plain name: lambdas capture it (clang cannot capture a binding)
        // Has to run while the easy handle still exists, since finish() reads the status from it.
        HttpResponse response = finish(*t, code);
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
        // Taken out first, as the next line destroys the Transfer. By the time the operation
        // completes, inFlight() no longer counts this request.
        AsyncOperation<HttpResponse> operation = t->operation;
        std::erase_if(transfers_, [t](const auto& owned) { return owned.get() == t; });
        operation.complete(std::move(response));
    }
}

HttpResponse CurlHttpClient::finish(Transfer& t, int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    HttpResponse r;
    // The flag tells the stop that receive() asked for from any other write error. A cut reply
    // then counts as a success, with its status and the first maxBodyBytes of its body.
    if (code == CURLE_WRITE_ERROR && t.cut) {
        log_.warn("http {} {}: reply cut at {} bytes", t.method, utf8::toLoggable(t.url), t.maxBodyBytes);
        code = CURLE_OK;
    }
    if (code != CURLE_OK) {
        r.transportError = true;
        r.error = curl_easy_strerror(code);
        if (t.error[0] != '\0') r.error += std::string(": ") + t.error;
        return r;
    }
    long status = 0;
    // An HTTP status such as 404 or 500 is not a transport error: it arrives here with its body,
    // and the caller judges it.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    r.body = std::move(t.body);
    return r;
}

}  // namespace engine
