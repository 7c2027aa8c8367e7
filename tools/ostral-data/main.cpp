// ostral-data: pack, unpack and verify the game's encrypted record files.
//
//   ostral-data pack IN.json OUT [--key KEY]   IN: a JSON array of record objects
//   ostral-data unpack FILE [--key KEY]        prints the records as a JSON array
//   ostral-data verify FILE [--key KEY] [--assets DIR]...
//                                              exit 0 when every record reads and,
//                                              for "stageinfo" and "NNNNN", the stage is playable
//
// Without --key the data key is the "data-key" setting: the game's settings
// file, then OSTRAL_DATA_KEY, then --data-key. Exit status 0 on success, 1
// for a file that cannot be read, written or decoded, 2 for a bad command
// line or data key; each error is one line on stderr. The key is never
// printed.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Errors.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "game/core/Const.h"
#include "game/core/QuenbyComms.h"
#include "game/core/RecordFile.h"
#include "game/core/StageEntity.h"
#include "game/core/StageSenarioEntity.h"

namespace {

using Com::Quenby::Ostral::Const;
using Com::Quenby::Ostral::Common::QuenbyComms;
using Com::Quenby::Ostral::Entity::StageEntity;
using Com::Quenby::Ostral::Entity::StageSenarioEntity;
using Com::Quenby::Ostral::Utility::RecordFile;

// Carries the text that main prints after its "error:" prefix, so messages must stay on one line
// and must not contain the key.
class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Only a regular file no larger than `limit` is read: a device, a fifo or a
// huge file is refused before it is read.
std::vector<std::uint8_t> readFile(const std::string& path, std::uintmax_t limit) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) throw ToolError(path + ": cannot open: no such file");
    if (!std::filesystem::is_regular_file(status)) throw ToolError(path + ": not a regular file");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw ToolError(path + ": cannot open: " + ec.message());
    if (size > limit)
        throw ToolError(path + ": " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
                        " this tool reads");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ToolError(path + ": cannot open");
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size));
    if (in.bad() || static_cast<std::uintmax_t>(in.gcount()) != size) throw ToolError(path + ": read error");
    return data;
}

// Only "data-key" is taken from the game's settings file; the other settings
// there belong to the game.
std::string resolveKey(const CLI::Option& keyOption, const std::string& key, const std::string& dataKeyFlag,
                       bool flagGiven) {
    if (keyOption.count() > 0) {
        if (std::string wrong = QuenbyComms::CheckKey(key); !wrong.empty()) throw engine::UsageError("--key: " + wrong);
        return key;
    }
    engine::Settings settings;
    QuenbyComms::DeclareSettings(settings);
    auto file = engine::Settings::defaultFile();
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        if (!std::filesystem::is_regular_file(file, ec))
            throw engine::SettingsError("settings file " + file.string() + ": not a regular file");
        std::ifstream in(file);
        auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded() || !json.is_object())
            throw engine::SettingsError("settings file " + file.string() + ": not a JSON object");
        if (auto it = json.find(QuenbyComms::DataKeySetting); it != json.end()) {
            if (!it->is_string())
                throw engine::SettingsError("settings file " + file.string() + ": data-key must be text");
            settings.set(QuenbyComms::DataKeySetting, it->get<std::string>(), engine::Settings::Source::File);
        }
    }
    settings.loadEnvironment();
    if (flagGiven) settings.setFlag(QuenbyComms::DataKeySetting, dataKeyFlag);
    return settings.get(QuenbyComms::DataKeySetting);
}

int pack(const std::string& in, const std::string& out, const std::string& key) {
    // The readable source of a record file is a few times its size.
    auto text = readFile(in, 8 * RecordFile::MaxFileBytes);
    auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) throw ToolError(in + ": malformed JSON");
    if (!json.is_array()) throw ToolError(in + ": expected a JSON array of record objects");
    std::vector<nlohmann::json> records(json.begin(), json.end());
    std::random_device device;
    engine::Random random((static_cast<std::uint64_t>(device()) << 32) ^ device());
    auto bytes = RecordFile::WriteObjects(records, key, random, in);
    // Written beside the target and renamed, so a failed run leaves no
    // half-written file behind.
    std::string tmp = out + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) throw ToolError(out + ": cannot write");
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f.flush()) {
            std::remove(tmp.c_str());
            throw ToolError(out + ": write error");
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, out, ec);
    if (ec) {
        std::remove(tmp.c_str());
        throw ToolError(out + ": " + ec.message());
    }
    return 0;
}

int unpack(const std::string& file, const std::string& key) {
    auto bytes = readFile(file, RecordFile::MaxFileBytes);
    nlohmann::json array = nlohmann::json::array();
    for (auto& e : RecordFile::ReadObjects(bytes, key, file)) array.push_back(std::move(e.object));
    std::cout << array.dump(2) << "\n";
    return 0;
}

// A unit a stage sends must have its parameters and its template.
void checkUnit(const engine::Resources& assets, const std::string& where, const std::string& code) {
    if (!assets.hasJson(std::string(Const::PathUnitInfomation) + code))
        throw ToolError(where + ": unit '" + code + "' has no parameters (" + Const::PathUnitInfomation + code + ")");
    if (!assets.hasJson("Prefabs/unat" + code + Const::Vari00))
        throw ToolError(where + ": unit '" + code + "' has no template (Prefabs/unat" + code + Const::Vari00 + ")");
}

// The record format has no checksum, so a flipped bit can still decrypt
// and parse: the stage header and scenario files are also checked for what
// a battle needs. Other files are only read.
std::string checkPlayable(const std::string& file, std::span<const std::uint8_t> bytes, const std::string& key,
                          const engine::Resources& assets) {
    const std::string name = std::filesystem::path(file).filename().string();
    auto where = [&](std::size_t i, const char* field) {
        return file + ": record " + std::to_string(i) + ": " + field;
    };
    if (name == "stageinfo") {
        auto stages = RecordFile::Read<StageEntity>(bytes, key, file);
        for (std::size_t i = 0; i < stages.size(); ++i) {
            const auto& s = stages[i];
            if (s.stageBackNo < 1)
                throw ToolError(where(i, "stageBackNo") + ": " + std::to_string(s.stageBackNo) +
                                " is not a background number (from 1)");
            checkUnit(assets, where(i, "enemyBossUnitCode"), s.enemyBossUnitCode);
            if (!(s.enemyBossLifePoint > 0.0f))
                throw ToolError(where(i, "enemyBossLifePoint") + ": " + std::to_string(s.enemyBossLifePoint) +
                                ", the boss needs positive life");
        }
        return "every stage playable";
    }
    if (name.size() == 5 && name.find_first_not_of("0123456789") == std::string::npos) {
        auto entries = RecordFile::Read<StageSenarioEntity>(bytes, key, file);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto& e = entries[i];
            if (e.unitCode != Const::LabelRush) checkUnit(assets, where(i, "unitCode"), e.unitCode);
            if (e.intervalTime < 0.0f)
                throw ToolError(where(i, "intervalTime") + ": " + std::to_string(e.intervalTime) + " is negative");
        }
        return "the scenario playable";
    }
    return {};
}

int verify(const std::string& file, const std::string& key, const std::vector<std::string>& assetRoots) {
    auto bytes = readFile(file, RecordFile::MaxFileBytes);
    const auto records = RecordFile::ReadObjects(bytes, key, file).size();
    engine::Resources assets(OSTRAL_SOURCE_ASSETS);
    assets.addRoot(OSTRAL_BUILD_ASSETS);
    for (const auto& root : assetRoots) assets.addRoot(root);
    const std::string kind = checkPlayable(file, bytes, key, assets);
    std::cout << file << ": " << records << " records" << (kind.empty() ? "" : "; " + kind) << "\n";
    return 0;
}

int run(int argc, char** argv) {
    CLI::App app("Pack, unpack and verify Ostral's encrypted record files", "ostral-data");
    app.require_subcommand(1);
    app.fallthrough();
    std::string dataKeyFlag;
    auto* dataKeyOption = app.add_option("--data-key", dataKeyFlag, "Data key (the data-key setting)");

    std::string in, out, file, key;
    // One --key for every subcommand, given before or after it.
    auto* keyOption = app.add_option("--key", key, "Data key (32 ASCII characters)");
    auto* packCmd = app.add_subcommand("pack", "Encrypt a JSON array of records into a record file");
    packCmd->add_option("IN", in, "JSON array of record objects")->required();
    packCmd->add_option("OUT", out, "Record file to write")->required();
    auto* unpackCmd = app.add_subcommand("unpack", "Print the records of a record file as a JSON array");
    unpackCmd->add_option("FILE", file, "Record file")->required();
    std::vector<std::string> assetRoots;
    auto* verifyCmd =
        app.add_subcommand("verify",
                           "Check that every record decrypts and parses and, for \"stageinfo\" and a scenario (NNNNN), "
                           "that the stage is playable with the game's assets");
    verifyCmd->add_option("FILE", file, "Record file")->required();
    verifyCmd->add_option("--assets", assetRoots, "Extra asset folder searched first (repeatable)");
    if (auto status = engine::Application::parse(app, argc, argv)) return *status;

    std::string k = resolveKey(*keyOption, key, dataKeyFlag, dataKeyOption->count() > 0);
    if (packCmd->parsed()) return pack(in, out, k);
    if (unpackCmd->parsed()) return unpack(file, k);
    return verify(file, k, assetRoots);
}

}  // namespace

int main(int argc, char** argv) {
    return engine::Application::guard("ostral-data", [&] { return run(argc, argv); });
}
