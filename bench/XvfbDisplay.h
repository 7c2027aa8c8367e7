/*
 * Settles in the constructor which display SDL will use and hands the choice over through
 * environment variables, so an object must exist before SDL's video starts. The destructor ends
 * the server if one was started here, so the object must also outlive the windows drawn on it.
 */
#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace benchsupport {

// The X display the window benchmarks draw on: the one DISPLAY names, else
// a private Xvfb started here (and stopped with this object), else SDL's
// dummy driver, which draws the same pictures in memory.
class XvfbDisplay {
public:
    XvfbDisplay() {
        const char* display = std::getenv("DISPLAY");
        if (display && *display) {
            description_ = std::string("X display ") + display;
            return;
        }
        int fds[2];
        if (pipe(fds) == 0) {
            pid_ = fork();
            if (pid_ == 0) {
                close(fds[0]);
                std::string fd = std::to_string(fds[1]);
                execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                       static_cast<char*>(nullptr));
                // Reached only when exec fails; _exit skips the exit handlers and buffered output
                // the child copied from the benchmark.
                _exit(127);
            }
            // With the parent's write end closed, a child that dies without writing makes read
            // return 0 rather than block.
            close(fds[1]);
            char number[16] = {};
            ssize_t n = pid_ > 0 ? read(fds[0], number, sizeof number - 1) : -1;
            close(fds[0]);
            if (n > 0) {
                // Xvfb writes its display number and a newline: "99\n" gives n = 3 and the name
                // ":99".
                std::string name = ":" + std::string(number, number + n - (number[n - 1] == '\n' ? 1 : 0));
                setenv("DISPLAY", name.c_str(), 1);
                description_ = "a private Xvfb on " + name;
                return;
            }
            stop();
        }
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        description_ = "SDL's dummy video driver (no DISPLAY, Xvfb did not start)";
    }
    ~XvfbDisplay() { stop(); }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    const std::string& description() const { return description_; }

private:
    void stop() {
        // A pid of -1 must not reach kill, which would signal every process it may.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    std::string description_;
};

}  // namespace benchsupport
