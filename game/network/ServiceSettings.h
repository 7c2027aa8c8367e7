#pragma once

#include <string>

namespace engine {
class Settings;
}

namespace Com::Quenby::Ostral::Network {

// Where the game's web service and its privacy page are: the settings
// "server-url" (the service's base URL) and "privacy-url" (the page the
// terms screen opens in the browser). Their defaults are a local service.
class ServiceSettings {
public:
    static constexpr const char* ServerUrlSetting = "server-url";
    static constexpr const char* PrivacyUrlSetting = "privacy-url";
    static constexpr const char* DefaultPrivacyUrl = "http://127.0.0.1:8080/privacy_policy.html";

    // Declares both settings with their defaults (the server URL's is
    // PostResult::DefaultServerUrl).
    static void DeclareSettings(engine::Settings& settings);
    // The setting's value, or its default where it is not declared.
    static std::string Get(const engine::Settings& settings, const char* name);
};

}  // namespace Com::Quenby::Ostral::Network
