/*
 * Builds a banner as a view object with two children: a square sprite stretched into the paper
 * strip, and a text label over it holding one of the fixed tips. LoadBanner() creates and fills
 * everything in one call and returns the view. The unit and application identifiers go into the
 * log line only and do not affect what is drawn.
 */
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

// The array takes its size from TipCount: an entry too many does not compile, one too few leaves
// null texts at the end.
constexpr Tip kTips[HouseAds::TipCount] = {
    {"ヒント: RUSHで全軍が前進する", "Tip: RUSH sends every unit forward"},
    {"ヒント: LEVEL UPで回復が速まる", "Tip: LEVEL UP refills points faster"},
    {"ヒント: 召喚石は時間で回復する", "Tip: summon stones refill over time"},
    {"ヒント: 編成で部隊を強化しよう", "Tip: reinforce units in Formation"},
};

constexpr engine::Color kInk{0.42f, 0.29f, 0.17f, 1.0f};
constexpr engine::Color kPaper{0.96f, 0.92f, 0.84f, 0.92f};
// The plain square picture is 1 x 1 unit.
constexpr engine::Vec2 kSquareSize{1.0f, 1.0f};

}  // namespace

engine::GameObject& HouseAds::LoadBanner(engine::Scene& scene, engine::GameObject& parent,
                                         const std::string& bannerUnitId, int tip) const {
    engine::GameObject& view = scene.createObject("BannerView", &parent);
    engine::GameObject& plate = scene.createObject("Plate", &view);
    // Half the size puts the plate's centre at (2.22, 0.345) from the view's corner.
    plate.setLocalPosition({BannerSize.x * 0.5f, BannerSize.y * 0.5f, 0.0f});
    plate.setLocalScale({BannerSize.x / kSquareSize.x, BannerSize.y / kSquareSize.y, 1.0f});
    auto& paper = plate.addComponent<engine::SpriteRenderer>();
    paper.setSprite("UI/Menu/fade");
    paper.setColor(kPaper);

    // The remainder keeps the sign of `tip`, so it is wrapped twice: -1 gives -1, then 3, then 3;
    // 5 gives 1, then 5, then 1.
    const Tip& t = kTips[((tip % TipCount) + TipCount) % TipCount];
    engine::GameObject& text = scene.createObject("Text", &view);
    text.setLocalPosition({BannerSize.x * 0.5f, BannerSize.y * 0.5f, -0.1f});
    auto& label = text.addComponent<engine::TextLabel>();
    label.setFontSize(0.24f);
    label.setColor(kInk);
    label.setMaxWidth(BannerSize.x - 0.2f);
    // Made as the screen starts: its LocalizedLabel starts a frame later.
    label.setText(Config::GetLanguage() == 1 ? t.en : t.ja);
    // The order must be Japanese, English, as LocalizedLabel indexes it; from here on it follows
    // changes of language.
    text.addComponent<LocalizedLabel>().texts = {t.ja, t.en};
    scene.engine().log().info("HouseAds: house banner {} of {} (tip {})", bannerUnitId, appId_, tip);
    return view;
}

}  // namespace Com::Quenby::Ostral::Utility
