/*
 * Both verbs build a request and pass it to record, which logs and stores it, then completes the
 * operation at once or queues it while held.
 */
#include "engine/HeadlessHttpClient.h"

#include "engine/Log.h"

namespace engine {

AsyncOperation<HttpResponse> HeadlessHttpClient::post(std::string_view url, const HttpForm& form) {
    Request r{"POST", std::string(url), form, form.encoded()};
    return record(std::move(r));
}

AsyncOperation<HttpResponse> HeadlessHttpClient::get(std::string_view url) {
    return record(Request{"GET", std::string(url), {}, {}});
}

AsyncOperation<HttpResponse> HeadlessHttpClient::record(Request request) {
    log_.info("http (headless) {} {} {}", request.method, request.url, request.body);
    requests_.push_back(std::move(request));
    AsyncOperation<HttpResponse> op;
    if (hold_)
        pending_.push_back(op);
    else
        op.complete(reply_);
    return op;
}

void HeadlessHttpClient::completePending() {
    // Uses the reply set now, not the one in force when the request was made. Releasing the hold
    // alone does not complete queued operations.
    for (auto& op : pending_) op.complete(reply_);
    pending_.clear();
}

}  // namespace engine
