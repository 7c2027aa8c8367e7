#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace Com::Quenby::Ostral {

// What every ostral-sim run sets up the same way.
struct SimOptions {
    std::uint64_t seed = 1;
    std::string logLevel = "error";
    std::vector<std::string> assets;  // searched before the game's own folders
    std::optional<std::string> dataKey;
};

// A headless engine with the game's asset folders, settings, a recording
// HTTP client (the result upload is never sent), the sounds and the scenes.
// The profile is the caller's to set.
std::unique_ptr<engine::Engine> MakeSimEngine(const SimOptions& options);

}  // namespace Com::Quenby::Ostral
