#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Com::Quenby::Ostral::Utility {

// The game's advertising layer: house banners only. A banner is drawn from
// the game's own assets (a paper strip with one of the game's tips) and nothing
// is ever fetched: there is no advertising network behind it. The
// identifiers are kept so a banner can say what it was made for.
class HouseAds {
public:
    // The standard banner, 320 x 50 pixels of the 1280 x 720 reference
    // screen (72 pixels a world unit).
    static constexpr engine::Vec2 BannerSize{4.44f, 0.69f};
    static constexpr int TipCount = 4;

    explicit HouseAds(std::string appId) : appId_(std::move(appId)) {}
    const std::string& appId() const { return appId_; }

    // A banner view for the banner unit: an object under `parent` (named
    // "BannerView", its pivot at its bottom-left corner) showing tip number
    // `tip` (taken modulo TipCount) in both languages.
    engine::GameObject& LoadBanner(engine::Scene& scene, engine::GameObject& parent, const std::string& bannerUnitId,
                                   int tip) const;

private:
    std::string appId_;
};

}  // namespace Com::Quenby::Ostral::Utility
