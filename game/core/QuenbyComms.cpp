/*
 * Supplies the key of the encrypted data files: DeclareSettings registers the setting with
 * CheckKey as its validator, and GetKey reads it back or falls to the built-in default.
 */
#include "game/core/QuenbyComms.h"

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "game/core/Config.h"

namespace Com::Quenby::Ostral::Common {

void QuenbyComms::DeclareSettings(engine::Settings& settings) {
    if (!settings.isDeclared(DataKeySetting))
        settings.declare(DataKeySetting, DefaultDataKey, "Key of the encrypted game data files (32 ASCII characters)",
                         true, CheckKey);
}

// The content test comes first because size() counts bytes: 31 letters and one two-byte UTF-8
// character would otherwise be reported as a wrong length of 33.
std::string QuenbyComms::CheckKey(const std::string& key) {
    for (unsigned char c : key)
        if (c < 0x20 || c > 0x7e) return "the data key must be 32 printable ASCII characters; it holds other bytes";
    if (key.size() != KeyLength) return "the data key must be 32 ASCII characters, not " + std::to_string(key.size());
    return {};
}

std::string QuenbyComms::GetKey() {
    if (Config::IsBound()) {
        auto& settings = Config::BoundEngine().settings();
        if (settings.isDeclared(DataKeySetting)) return settings.get(DataKeySetting);
    }
    return DefaultDataKey;
}

}  // namespace Com::Quenby::Ostral::Common
