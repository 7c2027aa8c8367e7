#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace Com::Quenby::Ostral::Utility {

// The banner of a screen, over the game's house advertising layer
// (HouseAds): as the screen starts it makes the layer with the setting
// "ad-app-id" and asks it for a standard banner of the unit "ad-banner-id",
// anchored at the bottom-left corner of the view. The banner view is a
// child of this component's object, so it goes when the screen closes.
class AdBanner final : public engine::Component {
public:
    engine::GameObject* bannerView = nullptr;

    void start() override;
    void update() override;
};

}  // namespace Com::Quenby::Ostral::Utility
