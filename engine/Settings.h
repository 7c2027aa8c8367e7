#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named settings read once at start, in rising priority: declared default,
// settings file (a JSON object), environment (OSTRAL_ + name in upper case
// with '-' as '_'), command-line flag (--name).
class Settings {
public:
    struct Option {
        std::string name;
        std::string defaultValue;
        std::string help;
        bool secret = false;  // never printed in full
    };
    enum class Source { Default, File, Environment, Flag };

    void declare(std::string name, std::string defaultValue, std::string help, bool secret = false);
    const std::vector<Option>& options() const { return options_; }
    bool isDeclared(std::string_view name) const;

    // A missing file is fine; a malformed one throws SettingsError naming it.
    void loadFile(const std::filesystem::path& file);
    void loadEnvironment();
    void setFlag(std::string_view name, std::string value);
    void set(std::string_view name, std::string value, Source source);

    // Throws SettingsError for an undeclared name.
    const std::string& get(std::string_view name) const;
    int getInt(std::string_view name) const;
    Source sourceOf(std::string_view name) const;

    static std::string environmentName(std::string_view name);
    // $XDG_CONFIG_HOME/ostral/settings.json, else ~/.config/ostral/settings.json
    // (a relative $XDG_… is ignored).
    static std::filesystem::path defaultFile();
    // $XDG_DATA_HOME/ostral, else ~/.local/share/ostral.
    static std::filesystem::path dataDirectory();

private:
    struct Value {
        std::string value;
        Source source = Source::Default;
    };
    std::vector<Option> options_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
