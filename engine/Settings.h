#pragma once

#include <filesystem>
#include <functional>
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
        // Empty when the value is acceptable, else what is wrong with it (it
        // must not repeat a secret value).
        std::function<std::string(const std::string&)> check;
    };
    enum class Source { Default, File, Environment, Flag };

    void declare(std::string name, std::string defaultValue, std::string help, bool secret = false,
                 std::function<std::string(const std::string&)> check = {});
    void declare(const Option& option);
    const std::vector<Option>& options() const { return options_; }
    bool isDeclared(std::string_view name) const;

    // A missing file is fine; a malformed one, or a path that is not a
    // regular file, throws SettingsError naming it.
    void loadFile(const std::filesystem::path& file);
    void loadEnvironment();
    void setFlag(std::string_view name, std::string value);
    // A value the option's check refuses throws SettingsError naming the
    // setting and where the value came from.
    void set(std::string_view name, std::string value, Source source);

    // Throws SettingsError for an undeclared name.
    const std::string& get(std::string_view name) const;
    int getInt(std::string_view name) const;
    Source sourceOf(std::string_view name) const;

    static std::string environmentName(std::string_view name);
    // Where a value of the setting comes from, as a player would write it:
    // "--name", "OSTRAL_NAME", "settings file", "default".
    static std::string describeSource(std::string_view name, Source source);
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
