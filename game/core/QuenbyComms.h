#pragma once

#include <cstddef>
#include <string>

namespace engine {
class Settings;
}

namespace Com::Quenby::Ostral::Common {

// Where the data key comes from: the setting "data-key" (settings file,
// OSTRAL_DATA_KEY, --data-key). Its default is the key the shipped record
// files are written with. The key is secret: it is never logged.
class QuenbyComms {
public:
    static constexpr const char* DataKeySetting = "data-key";
    static constexpr const char* DefaultDataKey = "UxKqZt1sUVx13xXxcH02aj7wU4H2NFub";

    static constexpr std::size_t KeyLength = 32;

    // Declares "data-key" (secret) with its default; a value that is not a
    // valid key is refused when it is set (CheckKey).
    static void DeclareSettings(engine::Settings& settings);
    // Empty for a valid data key (32 printable ASCII characters, the 32
    // bytes of an AES-256 key), else what is wrong with it. It never
    // repeats the key.
    static std::string CheckKey(const std::string& key);
    // The data key of the bound engine's settings; the default when no
    // engine is bound or the setting is not declared there.
    static std::string GetKey();
};

}  // namespace Com::Quenby::Ostral::Common
