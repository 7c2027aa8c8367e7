// ostral-data: pack, unpack and verify the game's encrypted record files.
//
//   ostral-data pack IN.json OUT [--key KEY]   IN: a JSON array of record objects
//   ostral-data unpack FILE [--key KEY]        prints the records as a JSON array
//   ostral-data verify FILE [--key KEY]        exit 0 when every record reads
//
// Without --key the data key is the "data-key" setting: the game's settings
// file, then OSTRAL_DATA_KEY, then --data-key. Exit 0 on success, 1 with one
// line on stderr otherwise. The key is never printed.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "game/core/QuenbyComms.h"
#include "game/core/RecordFile.h"

namespace {

using Com::Quenby::Ostral::Common::QuenbyComms;
using Com::Quenby::Ostral::Utility::RecordFile;

// Carries the text that main prints after its "error:" prefix, so messages must stay on one line
// and must not contain the key.
class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ToolError(path + ": cannot open");
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // bad() is set by a failed read but not by reaching the end, so an empty file passes and gives
    // an empty vector.
    if (in.bad()) throw ToolError(path + ": read error");
    return data;
}

// Only "data-key" is taken from the game's settings file; the other settings
// there belong to the game.
std::string resolveKey(const std::string& keyOption, const std::string& dataKeyFlag, bool flagGiven) {
    // An explicit --key ends the search here, so a broken settings file cannot stop such a run.
    if (!keyOption.empty()) return keyOption;
    engine::Settings settings;
    QuenbyComms::DeclareSettings(settings);
    auto file = engine::Settings::defaultFile();
    std::error_code ec;
    // With the error_code overload, a missing file or a path that cannot be examined counts as
    // having no settings file, not as a failure.
    if (std::filesystem::is_regular_file(file, ec)) {
        std::ifstream in(file);
        // The last argument turns parse exceptions off; malformed text comes back as a discarded
        // value, which the next line reports under the file's name.
        auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded() || !json.is_object()) throw ToolError("settings file " + file.string() + ": not a JSON object");
        if (auto it = json.find(QuenbyComms::DataKeySetting); it != json.end()) {
            if (!it->is_string()) throw ToolError("settings file " + file.string() + ": data-key must be text");
            settings.set(QuenbyComms::DataKeySetting, it->get<std::string>(), engine::Settings::Source::File);
        }
    }
    settings.loadEnvironment();
    // flagGiven separates an option that was left out from one given with empty text.
    if (flagGiven) settings.setFlag(QuenbyComms::DataKeySetting, dataKeyFlag);
    return settings.get(QuenbyComms::DataKeySetting);
}

void checkKey(const std::string& key) {
    // size() counts bytes, so a key with non-ASCII characters reaches 32 with fewer characters.
    // The message gives the length and not the key.
    if (key.size() != 32) throw ToolError("the data key must be 32 bytes, not " + std::to_string(key.size()));
}

int pack(const std::string& in, const std::string& out, const std::string& key) {
    auto text = readFile(in);
    auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) throw ToolError(in + ": malformed JSON");
    if (!json.is_array()) throw ToolError(in + ": expected a JSON array of record objects");
    std::vector<nlohmann::json> records(json.begin(), json.end());
    std::random_device device;
    // Two 32-bit draws make one 64-bit seed, the first in the upper half. The cast has to come
    // before the shift, because shifting a 32-bit value by 32 is undefined. A new seed per run
    // means that packing the same input twice need not give the same bytes.
    engine::Random random((static_cast<std::uint64_t>(device()) << 32) ^ device());
    // Encodes everything in memory first, so a record that is refused throws before the disk is
    // touched.
    auto bytes = RecordFile::WriteObjects(records, key, random, in);
    // Written beside the target and renamed, so a failed run leaves no
    // half-written file behind.
    std::string tmp = out + ".tmp";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) throw ToolError(out + ": cannot write");
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing hands the buffered bytes to the system, so a full disk shows up here and not
        // unnoticed in the destructor.
        if (!f.flush()) {
            std::remove(tmp.c_str());
            throw ToolError(out + ": write error");
        }
    }
    std::error_code ec;
    // The temporary file lies in the target's own folder, so the rename normally stays on one file
    // system and replaces an existing target in one step.
    std::filesystem::rename(tmp, out, ec);
    if (ec) {
        std::remove(tmp.c_str());
        throw ToolError(out + ": " + ec.message());
    }
    return 0;
}

// Serves both unpack and verify. Both decode the whole file, and an unreadable record throws
// before anything is printed; print only chooses between the records and a one-line count.
int unpack(const std::string& file, const std::string& key, bool print) {
    auto bytes = readFile(file);
    auto entries = RecordFile::ReadObjects(bytes, key, file);
    // Created as an array explicitly, because a default JSON value is null and a file without
    // records should print [].
    nlohmann::json array = nlohmann::json::array();
    // Moves the objects out but leaves the entries in place, so entries.size() below still gives
    // the record count.
    for (auto& e : entries) array.push_back(std::move(e.object));
    if (print)
        std::cout << array.dump(2) << "\n";
    else
        std::cout << file << ": " << entries.size() << " records\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Pack, unpack and verify Ostral's encrypted record files", "ostral-data");
    app.require_subcommand(1);
    // Hands options a subcommand does not know up to the app, so --data-key also works after the
    // subcommand, as in "verify FILE --data-key KEY".
    app.fallthrough();
    std::string dataKeyFlag;
    auto* dataKeyOption = app.add_option("--data-key", dataKeyFlag, "Data key (the data-key setting)");

    // The subcommands share these variables; that works because exactly one of them is accepted
    // per run.
    std::string in, out, file, key;
    auto* packCmd = app.add_subcommand("pack", "Encrypt a JSON array of records into a record file");
    packCmd->add_option("IN", in, "JSON array of record objects")->required();
    packCmd->add_option("OUT", out, "Record file to write")->required();
    packCmd->add_option("--key", key, "Data key (32 characters)");
    auto* unpackCmd = app.add_subcommand("unpack", "Print the records of a record file as a JSON array");
    unpackCmd->add_option("FILE", file, "Record file")->required();
    unpackCmd->add_option("--key", key, "Data key (32 characters)");
    auto* verifyCmd = app.add_subcommand("verify", "Check that every record decrypts and parses");
    verifyCmd->add_option("FILE", file, "Record file")->required();
    verifyCmd->add_option("--key", key, "Data key (32 characters)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // A request for help is a ParseError too, so it is caught first; exit prints the help text
        // and returns 0.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "ostral-data: error: %s\n", e.what());
        // Returns 1 directly, because app.exit would give the parser's own codes and could print
        // more than one line.
        return 1;
    }

    try {
        // Key problems are reported before an input file is opened, whichever subcommand was
        // chosen.
        std::string k = resolveKey(key, dataKeyFlag, dataKeyOption->count() > 0);
        checkKey(k);
        if (packCmd->parsed()) return pack(in, out, k);
        if (unpackCmd->parsed()) return unpack(file, k, true);
        // One subcommand is required, so what remains here is verify.
        return unpack(file, k, false);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ostral-data: error: %s\n", e.what());
        return 1;
    }
}
