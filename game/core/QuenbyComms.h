#pragma once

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

    // Declares "data-key" (secret) with its default.
    static void DeclareSettings(engine::Settings& settings);
    // The data key of the bound engine's settings; the default when no
    // engine is bound or the setting is not declared there.
    static std::string GetKey();
};

}  // namespace Com::Quenby::Ostral::Common
