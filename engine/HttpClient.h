#pragma once

#include <string>
#include <string_view>

#include "engine/AsyncOperation.h"
#include "engine/HttpForm.h"

namespace engine {

// The outcome of one request. Only a transport failure (no connection, no
// reply) is an error; an HTTP error status is an ordinary reply with a body.
struct HttpResponse {
    bool transportError = false;
    std::string error;  // what failed, when transportError
    int status = 0;
    std::string body;
};

// The engine's HTTP client seam: requests return at once and complete later
// on the main thread, to be awaited from a routine (co_await). The real
// client and the headless one sit behind this interface; the engine provides
// one as a service (Engine::provide / findService).
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual AsyncOperation<HttpResponse> post(std::string_view url, const HttpForm& form) = 0;
    virtual AsyncOperation<HttpResponse> get(std::string_view url) = 0;
    // Called by the engine once a frame on the main thread, before the
    // routines resume: transfers move on and finished ones complete their
    // operations, so an awaiting routine resumes in the same frame.
    virtual void poll() {}
};

}  // namespace engine
