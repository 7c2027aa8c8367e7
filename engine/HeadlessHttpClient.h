#pragma once

#include <string>
#include <vector>

#include "engine/HttpClient.h"

namespace engine {

class Log;

// An HTTP client that never touches the network: it records every request,
// logs it, and answers with a set reply (an empty 200 by default) at once,
// or leaves it pending until completePending() when held.
class HeadlessHttpClient final : public HttpClient {
public:
    struct Request {
        std::string method;  // "POST" or "GET"
        std::string url;
        HttpForm form;     // empty for a GET
        std::string body;  // the encoded form
    };

    explicit HeadlessHttpClient(Log& log) : log_(log) {}

    AsyncOperation<HttpResponse> post(std::string_view url, const HttpForm& form) override;
    AsyncOperation<HttpResponse> get(std::string_view url) override;

    const std::vector<Request>& requests() const { return requests_; }
    void setReply(HttpResponse reply) { reply_ = std::move(reply); }
    // While held, replies wait for completePending().
    void setHold(bool hold) { hold_ = hold; }
    void completePending();

private:
    AsyncOperation<HttpResponse> record(Request request);

    Log& log_;
    std::vector<Request> requests_;
    std::vector<AsyncOperation<HttpResponse>> pending_;
    HttpResponse reply_{false, {}, 200, {}};
    bool hold_ = false;
};

}  // namespace engine
