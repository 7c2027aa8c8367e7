#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace servicetest {

// The ostral-service executable run as a child process, its log (stderr)
// written to a file.
class ServiceProcess {
public:
    ServiceProcess(const std::vector<std::string>& args, const std::string& logFile);
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    // The port from its "listening on" line, waiting up to 10 s; -1 when it did not start.
    int port();
    // Sends the signal and waits; the exit status, or 128 + the signal that ended it.
    int stop(int signal);
    std::string log() const;

    // The path of the executable.
    static std::string Executable();

private:
    pid_t pid_ = -1;
    std::string logFile_;
};

}  // namespace servicetest
