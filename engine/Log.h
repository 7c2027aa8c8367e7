#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/logger.h>

namespace engine {

// One captured line of the debug log.
struct LogLine {
    spdlog::level::level_enum level;
    std::string text;
};

// The engine's debug log: a spdlog logger to stderr (and a file when asked),
// plus an in-memory sink that keeps the most recent lines for tests.
class Log {
public:
    static constexpr std::size_t kFileMaxBytes = 5 * 1024 * 1024;
    static constexpr std::size_t kFilesKept = 2;

    explicit Log(std::string name = "ostral", bool toStderr = true);

    spdlog::logger& logger() { return *logger_; }

    template <class... A>
    void debug(spdlog::format_string_t<A...> f, A&&... a) {
        logger_->debug(f, std::forward<A>(a)...);
    }
    template <class... A>
    void info(spdlog::format_string_t<A...> f, A&&... a) {
        logger_->info(f, std::forward<A>(a)...);
    }
    template <class... A>
    void warn(spdlog::format_string_t<A...> f, A&&... a) {
        logger_->warn(f, std::forward<A>(a)...);
    }
    template <class... A>
    void error(spdlog::format_string_t<A...> f, A&&... a) {
        logger_->error(f, std::forward<A>(a)...);
    }

    // "trace", "debug", "info", "warn", "error", "critical" or "off".
    // Returns false for an unknown name (level unchanged).
    bool setLevel(std::string_view level);
    // Appends to `file`, creating it. Every line is flushed as it is written,
    // so the file is complete while the program runs and after it crashes.
    // When a line would take the file past `maxBytes` it is renamed
    // <stem>.1<ext> (older ones move up to <stem>.<keep><ext>, the oldest is
    // dropped) and a new file starts. Returns false, with the reason logged,
    // when the file cannot be opened; the log goes on without it.
    bool addFile(const std::filesystem::path& file, std::size_t maxBytes = kFileMaxBytes,
                 std::size_t keep = kFilesKept);
    // The log kept beside the data file `file`: the same name with ".log".
    static std::filesystem::path besideFile(const std::filesystem::path& file);

    std::vector<LogLine> captured() const;
    bool contains(std::string_view fragment) const;
    void clearCaptured();

private:
    class MemorySink;
    std::shared_ptr<MemorySink> memory_;
    std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace engine
