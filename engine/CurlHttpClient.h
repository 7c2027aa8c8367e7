#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/HttpClient.h"

namespace engine {

class Log;
class Settings;

// The HTTP client that talks to the network, over libcurl's multi interface.
// Nothing blocks: a request only queues a transfer, and poll() (once a frame,
// main thread) moves every transfer on and completes the finished ones. Only
// http and https are spoken; https checks the peer against the system's
// certificates. A reply body is kept up to `maxBodyBytes`; the transfer of a
// longer one is stopped there and the cut is logged.
class CurlHttpClient final : public HttpClient {
public:
    static constexpr const char* kConnectTimeoutSetting = "http-connect-timeout";
    static constexpr const char* kTimeoutSetting = "http-timeout";

    struct Options {
        double connectTimeoutSeconds = 5.0;  // to set up the connection
        double timeoutSeconds = 15.0;        // the whole request
        std::size_t maxBodyBytes = 1024 * 1024;
    };

    // Declares the two time-out settings (seconds) with the defaults above.
    static void declareSettings(Settings& settings);
    // The options from the declared settings; a value that is not a number
    // of seconds above 0 throws SettingsError naming the setting.
    static Options optionsFrom(const Settings& settings);

    CurlHttpClient(Log& log, Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    AsyncOperation<HttpResponse> post(std::string_view url, const HttpForm& form) override;
    AsyncOperation<HttpResponse> get(std::string_view url) override;
    void poll() override;

    // Transfers started and not finished yet.
    std::size_t inFlight() const { return transfers_.size(); }

private:
    struct Transfer;

    // libcurl's write callback: appends to the transfer's body up to its cap.
    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* transfer);

    AsyncOperation<HttpResponse> start(const char* method, std::string_view url, const std::string* postBody);
    HttpResponse finish(Transfer& t, int curlCode);

    Log& log_;
    Options options_;
    void* multi_ = nullptr;    // CURLM*
    void* headers_ = nullptr;  // curl_slist*: the headers every request sends
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
