/*
 * Creates one banner under its own object at start and then keeps that object on the view's
 * bottom-left corner, so the banner moves along as its child. The HouseAds layer is a local that
 * ends with start; only the pointer to the view is kept.
 */
#include "game/ui/AdBanner.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/ui/HouseAds.h"
#include "game/ui/PresentationSettings.h"

namespace Com::Quenby::Ostral::Utility {

void AdBanner::start() {
    const engine::Settings& settings = engine().settings();
    HouseAds ads(PresentationSettings::Get(settings, PresentationSettings::AdAppIdSetting));
    bannerView = &ads.LoadBanner(scene(), gameObject(),
                                 PresentationSettings::Get(settings, PresentationSettings::AdBannerIdSetting),
                                 engine().looksRandom().range(0, HouseAds::TipCount));
    // Places the banner at once instead of waiting for the next update.
    update();
}

void AdBanner::update() {
    // Follows the view's bottom-left corner (the camera may refit).
    if (engine::Camera* camera = engine::Camera::main(scene())) {
        const engine::Vec2 corner = camera->viewBounds().min();
        const float z = gameObject().localPosition().z;
        gameObject().setLocalPosition({corner.x, corner.y, z});
    }
}

}  // namespace Com::Quenby::Ostral::Utility
