/*
 * Holds each setting as text with the source it came from, and lets a value replace another only
 * if its source ranks at least as high. File, environment and flag values all pass through set,
 * which also runs the option's check, so the order in which the sources are loaded does not change
 * the winner. Options must be declared first: set and loadFile throw on an undeclared name, and
 * loadEnvironment looks only for declared ones.
 */
#include "engine/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Errors.h"

namespace engine {

void Settings::declare(std::string name, std::string defaultValue, std::string help, bool secret,
                       std::function<std::string(const std::string&)> check) {
    declare(Option{std::move(name), std::move(defaultValue), std::move(help), secret, std::move(check)});
}

void Settings::declare(const Option& option) {
    // The first declaration of a name wins; a later one changes neither its value nor its check.
    if (isDeclared(option.name)) return;
    values_[option.name] = {option.defaultValue, Source::Default};
    options_.push_back(option);
}

bool Settings::isDeclared(std::string_view name) const { return values_.find(name) != values_.end(); }

std::string Settings::environmentName(std::string_view name) {
    std::string env = "OSTRAL_";
    // toupper needs a value in the unsigned char range, hence the inner cast. "max-fps" gives
    // OSTRAL_MAX_FPS.
    for (char c : name) env += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return env;
}

namespace {
// The program's folder in an XDG base folder: the variable's path, else the
// default under HOME; a relative path in the variable is ignored, as the XDG
// rules say. Empty with neither.
std::filesystem::path xdgFolder(const char* variable, const char* underHome) {
    if (const char* x = std::getenv(variable); x && x[0] == '/') return std::filesystem::path(x) / "ostral";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / underHome / "ostral";
    return {};
}
}  // namespace

std::filesystem::path Settings::defaultFile() {
    auto dir = xdgFolder("XDG_CONFIG_HOME", ".config");
    return dir.empty() ? "settings.json" : dir / "settings.json";
}

std::filesystem::path Settings::dataDirectory() {
    auto dir = xdgFolder("XDG_DATA_HOME", ".local/share");
    return dir.empty() ? "." : dir;
}

std::string Settings::describeSource(std::string_view name, Source source) {
    switch (source) {
        case Source::Flag:
            return "--" + std::string(name);
        case Source::Environment:
            return environmentName(name);
        case Source::File:
            return "the settings file";
        case Source::Default:
            break;
    }
    return "the default";
}

void Settings::set(std::string_view name, std::string value, Source source) {
    auto it = values_.find(name);
    if (it == values_.end()) throw SettingsError("setting '" + std::string(name) + "': unknown setting");
    // Ranks follow the enum order, Default 0 to Flag 3: a File value (1) arriving after an
    // Environment one (2) is dropped here, before its check runs. An equal rank goes on, so a
    // second flag replaces the first.
    if (static_cast<int>(source) < static_cast<int>(it->second.source)) return;
    for (const auto& o : options_)
        if (o.name == name && o.check)
            if (std::string wrong = o.check(value); !wrong.empty())
                throw SettingsError("setting '" + o.name + "' (from " + describeSource(name, source) + "): " + wrong);
    it->second = {std::move(value), source};
}

void Settings::setFlag(std::string_view name, std::string value) { set(name, std::move(value), Source::Flag); }

void Settings::loadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    if (!std::filesystem::is_regular_file(file, ec))
        throw SettingsError("settings file " + file.string() + ": not a regular file");
    std::ifstream in(file);
    if (!in) throw SettingsError("settings file " + file.string() + ": cannot open");
    // The false turns parse exceptions off; bad JSON comes back as a discarded value and gets the
    // same error as a non-object.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw SettingsError("settings file " + file.string() + ": not a JSON object");
    // Entries are applied one at a time, so those before a bad one stay set when it throws.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!isDeclared(it.key()))
            throw SettingsError("settings file " + file.string() + ": unknown setting '" + it.key() + "'");
        // Numbers and booleans are stored as their JSON text: 60 becomes "60", true becomes
        // "true".
        std::string v;
        if (it->is_string())
            v = it->get<std::string>();
        else if (it->is_number() || it->is_boolean())
            v = it->dump();
        else
            throw SettingsError("settings file " + file.string() + ": setting '" + it.key() +
                                "' must be text or a number");
        set(it.key(), std::move(v), Source::File);
    }
}

void Settings::loadEnvironment() {
    for (const auto& o : options_)
        if (const char* v = std::getenv(environmentName(o.name).c_str())) set(o.name, v, Source::Environment);
}

const std::string& Settings::get(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) throw SettingsError("setting '" + std::string(name) + "': unknown setting");
    return it->second.value;
}

int Settings::getInt(std::string_view name) const {
    const auto& v = get(name);
    try {
        // stoi stops at the first character it cannot use: "12ab" gives used 2 against a size of 4
        // and is refused. Text without a number, or a number too large for int, makes stoi itself
        // throw and ends in the same SettingsError.
        std::size_t used = 0;
        int n = std::stoi(v, &used);
        if (used != v.size()) throw std::invalid_argument(v);
        return n;
    } catch (const std::exception&) {
        throw SettingsError("setting '" + std::string(name) + "': '" + v + "' is not a whole number");
    }
}

Settings::Source Settings::sourceOf(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) throw SettingsError("setting '" + std::string(name) + "': unknown setting");
    return it->second.source;
}

}  // namespace engine
