/*
 * Runs a service on a thread of its own from construction to destruction. The constructor opens
 * the storage, binds and only then starts the thread; requests go through a new client each time,
 * with the context put before the path.
 */
#include "service/LiveService.h"

#include <spdlog/sinks/null_sink.h>

namespace servicetest {

LiveService::LiveService(const std::string& db, service::ServiceOptions options) : options_(std::move(options)) {
    options_.bind = "127.0.0.1";
    // Port 0 lets the system choose a free one. bind() returns the choice before the thread
    // starts, so port_ is already set when the first client is made.
    options_.port = 0;
    if (options_.threads > 16) options_.threads = 16;
    storage_ = service::Storage::open(db, 8);
    auto log = std::make_shared<spdlog::logger>("test-service", std::make_shared<spdlog::sinks::null_sink_mt>());
    service_ = std::make_unique<service::Service>(*storage_, options_, log);
    port_ = service_->bind();
    thread_ = std::thread([this] { service_->run(); });
}

LiveService::~LiveService() {
    // run() has to be ended first or join() would wait forever, and destroying a thread that was
    // not joined would terminate the process.
    service_->stop();
    thread_.join();
}

std::unique_ptr<httplib::Client> LiveService::client() const {
    auto c = std::make_unique<httplib::Client>("127.0.0.1", port_);
    c->set_connection_timeout(10);
    c->set_read_timeout(30);
    return c;
}

httplib::Result LiveService::post(const std::string& path, const Fields& fields) const {
    return postRaw(path, EncodeForm(fields));
}

httplib::Result LiveService::postRaw(const std::string& path, const std::string& body) const {
    return client()->Post((options_.context + path).c_str(), body, "application/x-www-form-urlencoded");
}

httplib::Result LiveService::get(const std::string& pathAndQuery) const {
    return client()->Get((options_.context + pathAndQuery).c_str());
}

}  // namespace servicetest
