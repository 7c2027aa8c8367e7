#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

#include "service/HttpForm.h"
#include "service/Service.h"
#include "service/Storage.h"

namespace servicetest {

// The service running in this process on a free loopback port, spoken to
// through real HTTP.
class LiveService {
public:
    LiveService(const std::string& db, service::ServiceOptions options = Uncached());

    // The default options but for the notice cache, so a notice shows at once.
    static service::ServiceOptions Uncached() {
        service::ServiceOptions o;
        o.noticeCacheMs = 0;
        return o;
    }
    ~LiveService();

    service::Storage& storage() { return *storage_; }
    int port() const { return port_; }
    const std::string& context() const { return options_.context; }

    // A new client of the service (one per thread).
    std::unique_ptr<httplib::Client> client() const;
    // POSTs an encoded form to context + path.
    httplib::Result post(const std::string& path, const Fields& fields) const;
    httplib::Result postRaw(const std::string& path, const std::string& body) const;
    httplib::Result get(const std::string& pathAndQuery) const;

private:
    service::ServiceOptions options_;
    std::unique_ptr<service::Storage> storage_;
    std::unique_ptr<service::Service> service_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace servicetest
