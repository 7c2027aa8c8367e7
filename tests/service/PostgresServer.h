#pragma once

#include <string>

namespace servicetest {

// A throw-away PostgreSQL server in a temporary folder, reached through a
// Unix socket in that folder (no TCP port, so parallel tests never collide).
// initdb refuses to run as root: as root the server runs as the "postgres"
// user through runuser. When it cannot start, whyNot() says why.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    bool running() const { return running_; }
    const std::string& whyNot() const { return whyNot_; }
    // A libpq URL of the server's "postgres" database.
    const std::string& url() const { return url_; }

private:
    bool run(const std::string& command, const std::string& what);

    std::string dir_, asUser_, url_, whyNot_;
    bool running_ = false;
};

}  // namespace servicetest
