/*
 * Declares the data key setting and looks it up through the bound engine, falling back to the
 * built-in default.
 */
#include "game/core/QuenbyComms.h"

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "game/core/Config.h"

namespace Com::Quenby::Ostral::Common {

void QuenbyComms::DeclareSettings(engine::Settings& settings) {
    // Skipped when the setting is already declared, so calling this again for the same settings is
    // harmless.
    if (!settings.isDeclared(DataKeySetting))
        settings.declare(DataKeySetting, DefaultDataKey, "Key of the encrypted game data files (32 ASCII characters)",
                         true);
}

std::string QuenbyComms::GetKey() {
    if (Config::IsBound()) {
        auto& settings = Config::BoundEngine().settings();
        if (settings.isDeclared(DataKeySetting)) return settings.get(DataKeySetting);
    }
    return DefaultDataKey;
}

}  // namespace Com::Quenby::Ostral::Common
