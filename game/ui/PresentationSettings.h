#pragma once

#include <string>

namespace engine {
class Settings;
}

namespace Com::Quenby::Ostral::Utility {

// The settings of the small presentation components:
//  "fps-counter"        1 shows the frame-rate readout on every screen (0 by default);
//  "developer-buttons"  1 puts the developer buttons on the options screen
//                       (0 by default; a debug build shows them always);
//  "ad-app-id", "ad-banner-id"  the identifiers the house banner is made
//                       with (the advertising application and banner unit).
class PresentationSettings {
public:
    static constexpr const char* FpsCounterSetting = "fps-counter";
    static constexpr const char* DeveloperButtonsSetting = "developer-buttons";
    static constexpr const char* AdAppIdSetting = "ad-app-id";
    static constexpr const char* AdBannerIdSetting = "ad-banner-id";
    static constexpr const char* DefaultAdAppId = "ostral-house";
    static constexpr const char* DefaultAdBannerId = "ostral-house-banner";

    static void DeclareSettings(engine::Settings& settings);
    // Whether the readout is shown ("fps-counter" is 1).
    static bool FpsCounter(const engine::Settings& settings);
    // Whether the developer buttons are shown: a debug build, or
    // "developer-buttons" is 1.
    static bool DeveloperButtons(const engine::Settings& settings);
    // The setting's value, or its default where it is not declared.
    static std::string Get(const engine::Settings& settings, const char* name);
};

}  // namespace Com::Quenby::Ostral::Utility
