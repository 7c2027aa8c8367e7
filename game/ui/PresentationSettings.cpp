/*
 * Declares the presentation settings and reads them back. Declaring and reading share DefaultOf(),
 * so a setting that was not declared reads the same as one left at its default.
 */
#include "game/ui/PresentationSettings.h"

#include <functional>
#include <string_view>

#include "engine/Settings.h"

namespace Com::Quenby::Ostral::Utility {

namespace {

// Returns the complaint about a value, or an empty string when it is accepted.
std::string Flag(const std::string& v) { return v == "0" || v == "1" ? std::string() : "must be 0 or 1"; }

// Names other than the two identifiers fall through to "0", so a new setting with another default
// needs its own line here. The string_view makes == compare characters rather than addresses.
const char* DefaultOf(std::string_view name) {
    if (name == PresentationSettings::AdAppIdSetting) return PresentationSettings::DefaultAdAppId;
    if (name == PresentationSettings::AdBannerIdSetting) return PresentationSettings::DefaultAdBannerId;
    return "0";
}

void Declare(engine::Settings& settings, const char* name, const char* help,
             std::function<std::string(const std::string&)> check = {}) {
    // A name already declared is left as it is, so DeclareSettings() can run again on the same
    // settings.
    if (!settings.isDeclared(name)) settings.declare(name, DefaultOf(name), help, false, std::move(check));
}

}  // namespace

void PresentationSettings::DeclareSettings(engine::Settings& settings) {
    Declare(settings, FpsCounterSetting, "1 shows the frame-rate readout in a corner of every screen", Flag);
    Declare(settings, DeveloperButtonsSetting,
            "1 puts the developer buttons (erase the profile, add summon stones) on the options screen", Flag);
    // The identifiers are free text and have no check, unlike the flags.
    Declare(settings, AdAppIdSetting, "Application identifier of the house banner");
    Declare(settings, AdBannerIdSetting, "Banner unit identifier of the house banner");
}

bool PresentationSettings::FpsCounter(const engine::Settings& settings) {
    return Get(settings, FpsCounterSetting) == "1";
}

bool PresentationSettings::DeveloperButtons(const engine::Settings& settings) {
#ifndef NDEBUG
    (void)settings;
    return true;
#else
    // Compared as text: only exactly "1" turns the buttons on.
    return Get(settings, DeveloperButtonsSetting) == "1";
#endif
}

std::string PresentationSettings::Get(const engine::Settings& settings, const char* name) {
    return settings.isDeclared(name) ? settings.get(name) : DefaultOf(name);
}

}  // namespace Com::Quenby::Ostral::Utility
