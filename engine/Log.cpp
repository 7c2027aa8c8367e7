/*
 * Sends each accepted line to a bounded in-memory sink and, when asked, to stderr and rotating
 * files. The logger's level is checked first, so a line it refuses reaches no sink and cannot be
 * found by captured() or contains(). The logger writes the memory sink and the Log reads copies
 * back from it.
 */
#include "engine/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine {

class Log::MemorySink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    static constexpr std::size_t kKeep = 4096;

    std::vector<LogLine> lines() {
        std::lock_guard<std::mutex> lock(mutex_);
        return {lines_.begin(), lines_.end()};
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.clear();
    }

protected:
    // base_sink calls this with mutex_ already held, so locking here would deadlock. The raw
    // message is kept, without the pattern's time and level.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        lines_.push_back({msg.level, std::string(msg.payload.data(), msg.payload.size())});
        if (lines_.size() > kKeep) lines_.pop_front();
    }
    void flush_() override {}

private:
    std::deque<LogLine> lines_;
};

Log::Log(std::string name, bool toStderr) : memory_(std::make_shared<MemorySink>()) {
    std::vector<spdlog::sink_ptr> sinks{memory_};
    if (toStderr) sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    logger_ = std::make_shared<spdlog::logger>(std::move(name), sinks.begin(), sinks.end());
    // Debug and trace lines are dropped, from the memory sink too, until setLevel() lowers this.
    logger_->set_level(spdlog::level::info);
    logger_->set_pattern("[%H:%M:%S.%e] [%l] %v");
    memory_->set_level(spdlog::level::trace);
}

bool Log::setLevel(std::string_view level) {
    auto lv = spdlog::level::from_str(std::string(level));
    // from_str answers "off" for anything it does not know.
    if (lv == spdlog::level::off && level != "off") return false;
    logger_->set_level(lv);
    return true;
}

bool Log::addFile(const std::filesystem::path& file, std::size_t maxBytes, std::size_t keep) {
    std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> sink;
    try {
        sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), maxBytes, keep);
    } catch (const spdlog::spdlog_ex& e) {
        logger_->error("log file {}: {}", file.string(), e.what());
        return false;
    }
    // The constructor's set_pattern() reached only the sinks present then, so a later one needs
    // its own.
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    logger_->sinks().push_back(sink);
    // A line still in the process's buffer is lost in a crash; writing each
    // one through costs a system call per line, which a debug log can afford.
    logger_->flush_on(spdlog::level::trace);
    return true;
}

std::filesystem::path Log::besideFile(const std::filesystem::path& file) {
    std::filesystem::path log = file;
    log.replace_extension(".log");
    // "save.json" gives "save.log", but "save.log" would give itself; it becomes "save.log.log",
    // so log and data never share a file.
    if (log == file) log += ".log";
    return log;
}

std::vector<LogLine> Log::captured() const { return memory_->lines(); }

bool Log::contains(std::string_view fragment) const {
    for (const auto& l : memory_->lines())
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::clearCaptured() { memory_->clear(); }

}  // namespace engine
