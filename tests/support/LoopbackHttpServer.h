#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

namespace testsupport {

// A real HTTP server on 127.0.0.1 at a free port, answering from its own
// thread with the replies a test sets per path, and keeping every request it
// received. Paths with no reply set get 404.
class LoopbackHttpServer {
public:
    struct Seen {
        std::string method;
        std::string target;  // path and query exactly as sent
        std::string body;
        std::string contentType;
    };

    LoopbackHttpServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        // One request per connection: no idle connection holds up stop().
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The socket listens from here on; connections wait in its backlog
        // until the thread accepts them.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() does nothing to a server whose accept loop has not begun.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    // "http://127.0.0.1:PORT", without a trailing slash.
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

    // Every request on `path` gets `status` with `body` as plain text.
    void reply(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        replies_[path] = {std::move(body), status, false};
    }
    // Requests on `path` are read and never answered (until the server stops).
    void hang(const std::string& path) {
        std::lock_guard lock(mutex_);
        replies_[path] = {{}, 0, true};
    }
    std::vector<Seen> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    struct Reply {
        std::string body;
        int status = 200;
        bool hang = false;
    };

    void serve(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        seen_.push_back({req.method, req.target, req.body, req.get_header_value("Content-Type")});
        auto found = replies_.find(req.path);
        if (found == replies_.end()) {
            res.status = 404;
            return;
        }
        if (found->second.hang) {
            released_.wait(lock, [this] { return stopping_; });
            return;
        }
        res.status = found->second.status;
        res.set_content(found->second.body, "text/plain");
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::map<std::string, Reply> replies_;
    std::vector<Seen> seen_;
};

// A loopback port that refuses connections: bound, so no one else takes it,
// but not listening.
class RefusingPort {
public:
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~RefusingPort() { ::close(fd_); }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace testsupport
