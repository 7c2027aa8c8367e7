/*
 * Builds the data folder a simulated battle reads. Static helpers make JSON records for one header
 * or one scenario entry, and the public writers pass lists of them to Write, which encodes them
 * and puts the bytes under the root. The root must outlive the programs that read it; this class
 * does not remove it.
 */
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Random.h"
#include "game/core/QuenbyComms.h"
#include "game/core/RecordFile.h"

namespace testsupport {

// Writes stage headers and scenarios as the build does: encrypted record
// files under <root>/Data/, with the default data key.
class StageData {
public:
    explicit StageData(std::filesystem::path root) : root_(std::move(root)) {}

    // Calling this again replaces the earlier list, since Write truncates the file.
    void Stages(const std::vector<nlohmann::json>& headers) { Write("Data/stageinfo", headers); }
    void Scenario(int stageNo, const std::vector<nlohmann::json>& entries) {
        char name[16];
        // Stage numbers are padded to five digits: stage 1 goes to Data/00001, which takes 11 of
        // the 16 bytes with its terminator.
        std::snprintf(name, sizeof name, "Data/%05d", stageNo);
        Write(name, entries);
    }
    static nlohmann::json Entry(float start, const std::string& code, float interval, int count) {
        return {{"startTime", start}, {"unitCode", code}, {"intervalTime", interval}, {"repeatCount", count}};
    }
    static nlohmann::json Header(int no, int back = 1, const std::string& boss = "01001", float life = 5000.0f) {
        return {{"stageNo", no}, {"stageBackNo", back}, {"enemyBossUnitCode", boss}, {"enemyBossLifePoint", life}};
    }

private:
    void Write(const std::string& path, const std::vector<nlohmann::json>& records) {
        auto bytes = Com::Quenby::Ostral::Utility::RecordFile::WriteObjects(
            records, Com::Quenby::Ostral::Common::QuenbyComms::DefaultDataKey, random_, path);
        auto file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path root_;
    // Seeded with a constant, and shared by successive writes.
    engine::Random random_{99};
};

}  // namespace testsupport
