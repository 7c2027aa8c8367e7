/*
 * Starts the executable with fork and exec, learns its port by reading its log and collects its
 * exit status. pid_ is positive while there is a child to wait for and becomes -1 once it has been
 * collected, so later calls never signal or wait for a process that is gone.
 */
#include "service/ServiceProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace servicetest {

std::string ServiceProcess::Executable() { return std::string(OSTRAL_BINARY_DIR) + "/ostral-service"; }

ServiceProcess::ServiceProcess(const std::vector<std::string>& args, const std::string& logFile) : logFile_(logFile) {
    std::vector<std::string> argv{Executable()};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = fork();
    if (pid_ == 0) {
        int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 2);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        // execv wants a null-terminated array of pointers. They point into argv, which lives until
        // the new program replaces this one.
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        // Reached only when execv fails. _exit ends the child without running the exit handlers it
        // inherited from the test process.
        _exit(127);
    }
}

ServiceProcess::~ServiceProcess() {
    if (pid_ > 0) stop(SIGKILL);
}

std::string ServiceProcess::log() const {
    std::ifstream in(logFile_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int ServiceProcess::port() {
    static const std::regex listening("listening on http://[^ ]*:([0-9]+)");
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        std::smatch m;
        std::string text = log();
        if (std::regex_search(text, m, listening)) return std::stoi(m[1]);
        int status;
        // Checks without blocking whether the child has ended, so a failed start is reported at
        // once and not after 10 s. That check also collects the child, hence the -1 in pid_.
        if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

int ServiceProcess::stop(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child ended by SIGKILL, signal 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace servicetest
