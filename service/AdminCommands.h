#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "service/Storage.h"

namespace service {

// "ostral-service admin …": notices, gift codes, terminals, results and
// statistics, straight on the database (never over HTTP). Every command
// prints plain text, or with --json one JSON document scripts can read.
class AdminCommands {
public:
    // Adds the command groups and their options to the "admin" command.
    explicit AdminCommands(CLI::App& admin);

    // Runs the command the line chose; returns the exit status
    // (0 done, 1 refused, for instance an unknown code to revoke).
    int run(Storage& storage, std::ostream& out, std::ostream& err) const;

private:
    using Action = std::function<nlohmann::ordered_json(Storage&)>;

    void addNotice(CLI::App& admin);
    void addCode(CLI::App& admin);
    void addTerminal(CLI::App& admin);
    void addResult(CLI::App& admin);
    void addStats(CLI::App& admin);
    CLI::App* command(CLI::App& parent, const std::string& name, const std::string& help, Action action);

    bool json_ = false;
    std::vector<std::pair<CLI::App*, Action>> actions_;

    // Option values of the commands.
    int lang_ = 0;
    std::string stamp_, text_, code_, tmnId_, expires_;
    std::int64_t id_ = 0, stones_ = 0, limit_ = 20;
    std::optional<std::int64_t> uses_;
    bool singleUse_ = false, perTerminal_ = false;
};

}  // namespace service
