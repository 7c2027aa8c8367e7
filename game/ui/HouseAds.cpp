#include "game/ui/HouseAds.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/core/Config.h"
#include "game/ui/LocalizedLabel.h"

namespace Com::Quenby::Ostral::Utility {

namespace {

struct Tip {
    const char* ja;
    const char* en;
};

constexpr Tip kTips[HouseAds::TipCount] = {
    {"ヒント: RUSHで全ユニットが一斉に前進", "Tip: RUSH sends every unit forward at once"},
    {"ヒント: LEVEL UPで召喚ポイントの回復が速くなる", "Tip: LEVEL UP makes summon points refill faster"},
    {"ヒント: 召喚石は時間がたつと回復する", "Tip: summon stones refill as time passes"},
    {"ヒント: 編成で部隊を強化しよう", "Tip: hire and reinforce units in Formation"},
};

constexpr engine::Color kInk{0.42f, 0.29f, 0.17f, 1.0f};
// The plate picture is 4.0 x 0.9 units.
constexpr engine::Vec2 kPlateSize{4.0f, 0.9f};

}  // namespace

engine::GameObject& HouseAds::LoadBanner(engine::Scene& scene, engine::GameObject& parent,
                                         const std::string& bannerUnitId, int tip) const {
    engine::GameObject& view = scene.createObject("BannerView", &parent);
    engine::GameObject& plate = scene.createObject("Plate", &view);
    plate.setLocalPosition({BannerSize.x * 0.5f, BannerSize.y * 0.5f, 0.0f});
    plate.setLocalScale({BannerSize.x / kPlateSize.x, BannerSize.y / kPlateSize.y, 1.0f});
    plate.addComponent<engine::SpriteRenderer>().setSprite("UI/Menu/score_plate");

    const Tip& t = kTips[((tip % TipCount) + TipCount) % TipCount];
    engine::GameObject& text = scene.createObject("Text", &view);
    text.setLocalPosition({BannerSize.x * 0.5f, BannerSize.y * 0.5f, -0.1f});
    auto& label = text.addComponent<engine::TextLabel>();
    label.setFontSize(0.24f);
    label.setColor(kInk);
    label.setMaxWidth(BannerSize.x - 0.4f);
    // Made as the screen starts: its LocalizedLabel starts a frame later.
    label.setText(Config::GetLanguage() == 1 ? t.en : t.ja);
    text.addComponent<LocalizedLabel>().texts = {t.ja, t.en};
    scene.engine().log().info("HouseAds: house banner {} of {} (tip {})", bannerUnitId, appId_, tip);
    return view;
}

}  // namespace Com::Quenby::Ostral::Utility
