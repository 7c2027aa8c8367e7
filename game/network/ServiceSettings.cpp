/*
 * Declares the two service addresses and reads them back, falling back to the same defaults
 * through DefaultOf(), so Get() also works before DeclareSettings() has run.
 */
#include "game/network/ServiceSettings.h"

#include <string_view>

#include "engine/Settings.h"
#include "game/network/PostResult.h"

namespace Com::Quenby::Ostral::Network {

namespace {
// Compares the text, not the pointers. Any name other than "server-url" gets the privacy page's
// default.
const char* DefaultOf(std::string_view name) {
    return name == ServiceSettings::ServerUrlSetting ? PostResult::DefaultServerUrl
                                                     : ServiceSettings::DefaultPrivacyUrl;
}
}  // namespace

void ServiceSettings::DeclareSettings(engine::Settings& settings) {
    // A setting declared earlier is left as it is, so its value survives this call.
    if (!settings.isDeclared(ServerUrlSetting))
        settings.declare(ServerUrlSetting, DefaultOf(ServerUrlSetting), "Base URL of the game's web service");
    if (!settings.isDeclared(PrivacyUrlSetting))
        settings.declare(PrivacyUrlSetting, DefaultOf(PrivacyUrlSetting),
                         "Address of the privacy policy page, opened in the browser from the terms of service");
}

std::string ServiceSettings::Get(const engine::Settings& settings, const char* name) {
    return settings.isDeclared(name) ? settings.get(name) : DefaultOf(name);
}

}  // namespace Com::Quenby::Ostral::Network
