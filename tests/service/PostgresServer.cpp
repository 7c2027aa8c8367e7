/*
 * Runs a PostgreSQL server for as long as the object lives. The constructor finds the programs,
 * makes the folder, picks the user, then runs initdb and pg_ctl; it returns at the first step that
 * fails, with the reason in whyNot_ and running_ still false. url_ is set only after the last
 * step, so it is empty unless running() is true.
 */
#include "service/PostgresServer.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace servicetest {

namespace {

const char* binDir() {
    const char* dir = std::getenv("OSTRAL_PG_BIN");
    return dir ? dir : "/usr/lib/postgresql/15/bin";
}

}  // namespace

PostgresServer::PostgresServer() {
    namespace fs = std::filesystem;
    std::string bin = binDir();
    if (!fs::exists(bin + "/initdb") || !fs::exists(bin + "/pg_ctl")) {
        whyNot_ = "no initdb and pg_ctl in " + bin + " (scripts/setup-deps installs postgresql-15)";
        return;
    }
    char path[] = "/tmp/ostral-pg-XXXXXX";
    // mkdtemp writes the final name into the array, and dir_ is set only on success, so the
    // destructor has a folder to remove only if one was made.
    if (!mkdtemp(path)) {
        whyNot_ = "cannot make a temporary folder";
        return;
    }
    dir_ = path;
    if (geteuid() == 0) {
        struct passwd* user = getpwnam("postgres");
        if (!user) {
            whyNot_ = "running as root and there is no 'postgres' user to run the server as";
            return;
        }
        // mkdtemp gives the folder to root with access for its owner alone, so the postgres user
        // could not enter it without this.
        if (chown(dir_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            whyNot_ = "cannot give " + dir_ + " to the postgres user";
            return;
        }
        asUser_ = "runuser -u postgres -- ";
    }
    if (!run(bin + "/initdb -A trust -U postgres --no-sync -E UTF8 -D " + dir_ + "/data", "initdb")) return;
    // -w waits until the server is ready, so url_ can be used as soon as the constructor ends.
    // Data that is thrown away needs no fsync.
    if (!run(bin + "/pg_ctl -D " + dir_ + "/data -l " + dir_ + "/server.log -w -o \"-k " + dir_ +
                 " -c listen_addresses='' -c fsync=off -c shared_buffers=16MB -c max_connections=250\" start",
             "pg_ctl start"))
        return;
    running_ = true;
    url_ = "postgresql:///postgres?host=" + dir_ + "&user=postgres";
}

PostgresServer::~PostgresServer() {
    // An immediate stop skips the orderly shutdown, which is fine as the data is deleted next; the
    // server must be gone before its folder is.
    if (running_) run(std::string(binDir()) + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop", "pg_ctl stop");
    if (!dir_.empty()) {
        // The overload with an error code reports failures there instead of throwing them out of a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
}

bool PostgresServer::run(const std::string& command, const std::string& what) {
    std::string line = asUser_ + command + " >>" + dir_ + "/setup.log 2>&1";
    if (std::system(line.c_str()) == 0) return true;
    whyNot_ = what + " failed (see " + dir_ + "/setup.log)";
    return false;
}

}  // namespace servicetest
