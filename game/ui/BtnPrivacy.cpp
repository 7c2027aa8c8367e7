/*
 * Reads the address from the settings at each tap and hands it to the backend to open; a failure
 * is only logged.
 */
#include "game/ui/BtnPrivacy.h"

#include "engine/Engine.h"
#include "game/network/ServiceSettings.h"

namespace Com::Quenby::Ostral::Button {

void BtnPrivacy::onPointerTap(const engine::PointerEvent&) {
    const std::string url =
        Network::ServiceSettings::Get(engine().settings(), Network::ServiceSettings::PrivacyUrlSetting);
    if (!engine().backend().openUrl(url)) engine().log().warn("BtnPrivacy: the browser could not open {}", url);
}

}  // namespace Com::Quenby::Ostral::Button
