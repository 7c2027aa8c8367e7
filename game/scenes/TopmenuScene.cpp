/*
 * Builds the top menu and wires its components to each other by raw pointers. The stage carousel
 * is made first, because the players, the counters and the battle button all hold on to it. The
 * service objects follow, and the screen anchors come last, since they are put on objects that
 * must already exist. Some of these are reached through returned references and others by name, so
 * the names given in the helpers are part of the wiring.
 */
#include "game/scenes/TopmenuScene.h"

#include <array>
#include <string>

#include "engine/AudioSource.h"
#include "engine/TextField.h"
#include "engine/TextLabel.h"
#include "game/battle/Tutorial.h"
#include "game/core/Config.h"
#include "game/network/BtnNotice.h"
#include "game/network/BtnPresentCode.h"
#include "game/network/ServiceUi.h"
#include "game/progression/AccScore.h"
#include "game/progression/BtnPlayer.h"
#include "game/progression/BtnStage.h"
#include "game/progression/PlayerSelect.h"
#include "game/progression/Stones.h"
#include "game/progression/TopStages.h"
#include "game/scenes/MenuParts.h"
#include "game/ui/BtnAttack.h"
#include "game/ui/BtnFormation.h"
#include "game/ui/BtnOnlineMatch.h"
#include "game/ui/BtnOptions.h"
#include "game/ui/ScreenAnchor.h"

namespace Com::Quenby::Ostral {

namespace {

using namespace MenuParts;

// The three spots of the characters (feet) and their scales: the middle
// spot, the selected place, stands in front and larger.
constexpr std::array<engine::Vec3, 3> kSpots = {engine::Vec3{-6.4f, -1.7f, 4.0f}, engine::Vec3{-3.6f, -2.5f, 3.6f},
                                                engine::Vec3{-0.8f, -1.7f, 4.0f}};
constexpr std::array<float, 3> kSpotScales = {0.75f, 1.0f, 0.75f};
// Added to z, which grows away from the viewer: the circle at the middle spot lies at 3.6 + 0.2 =
// 3.8, behind its figure.
constexpr float kCircleBehind = 0.2f;
// The hint plates are 5.2 wide; at this scale they fit beside the carousel.
constexpr float kHintScale = 0.7f;
constexpr engine::Color kStageInk{0.6f, 0.1f, 0.0f, 1.0f};

// The volume is read once, as the screen is built. Without setPlayOnAwake(false) the click would
// sound as the screen opens instead of waiting for a press.
engine::AudioSource& ClickSound(engine::GameObject& o) {
    auto& sound = o.addComponent<engine::AudioSource>();
    sound.setClip({"se_click"});
    sound.setPlayOnAwake(false);
    sound.setVolume(Config::GetSeVolume());
    return sound;
}

Tutorial& Hint(engine::Scene& scene, const char* name, engine::Vec3 at, const char* ja, const char* en) {
    engine::GameObject& o = Picture(scene, name, nullptr, at, "UI/hint");
    o.setLocalScale({kHintScale, kHintScale, 1.0f});
    auto& hint = o.addComponent<Tutorial>();
    Caption(scene, "Text", &o, {0.0f, 0.0f, kTextInFront}, 0.36f, kInk, ja, en);
    o.setActive(false);
    return hint;
}

// Places three figures with their circles and connects both ways: each button knows the
// PlayerSelect, and the PlayerSelect gets the figures and circles once the loop has made them.
void AddPlayers(engine::Scene& scene, TopStages& stages) {
    auto& select = scene.createObject("PlayerSelect").addComponent<PlayerSelect>();
    select.topStages = &stages;
    const std::array<const char*, 3> art = {"UI/Menu/player01", "UI/Menu/player02", "UI/Menu/player03"};
    std::array<engine::GameObject*, 3> players{};
    std::array<engine::GameObject*, 3> circles{};
    for (std::size_t k = 0; k < 3; ++k) {
        const engine::Vec3 at = kSpots[k];
        const engine::Vec3 scale{kSpotScales[k], kSpotScales[k], 1.0f};
        circles[k] = &Picture(scene, "Circle", nullptr, {at.x, at.y, at.z + kCircleBehind}, "UI/Menu/player_circle");
        circles[k]->setLocalScale(scale);
        players[k] = &Picture(scene, "BtnPlayer", nullptr, at, art[k]);
        players[k]->setLocalScale(scale);
        // Turns the shared name into BtnPlayer1 to BtnPlayer3, in step with placeNo.
        players[k]->setName("BtnPlayer" + std::to_string(k + 1));
        // The touch area covers the figure above its feet.
        auto& touch = players[k]->addComponent<engine::UiRect>();
        touch.setSize({2.2f, 3.0f});
        // Half the height of 3.0 moves the area up, so that it runs from 0, the feet, to 3.0.
        touch.setOffset({0.0f, 1.5f});
        auto& button = players[k]->addComponent<Button::BtnPlayer>();
        button.placeNo = static_cast<std::uint8_t>(k + 1);
        button.playerSelect = &select;
        button.audioSource = &ClickSound(*players[k]);
    }
    select.player1 = players[0];
    select.player2 = players[1];
    select.player3 = players[2];
    select.circle1 = circles[0];
    select.circle2 = circles[1];
    select.circle3 = circles[2];
}

// Makes the carousel, its four buttons, the lock and the two hints. The buttons are created at the
// origin and not placed here; TopStages gets pointers to them.
TopStages& AddStages(engine::Scene& scene) {
    auto& stages = scene.createObject("TopStages").addComponent<TopStages>();
    std::array<Button::BtnStage*, 4> buttons{};
    for (std::size_t k = 0; k < 4; ++k) {
        // At the root: the carousel's slots are world places.
        engine::GameObject& o =
            Picture(scene, ("BtnStage" + std::to_string(k + 1)).c_str(), nullptr, {}, "UI/Menu/stage_button");
        o.addComponent<engine::UiRect>().setSize({2.4f, 2.4f});
        auto& button = o.addComponent<Button::BtnStage>();
        button.topStages = &stages;
        button.audioSource = &ClickSound(o);
        button.stageText = &Caption(scene, "Text", &o, {0.0f, 0.0f, kTextInFront}, 0.3f, kStageInk, "");
        buttons[k] = &button;
    }
    // Fields count from 0 and object names from 1: the field BtnStage0 holds the button of the
    // object named BtnStage1.
    stages.BtnStage0 = buttons[0];
    stages.BtnStage1 = buttons[1];
    stages.BtnStage2 = buttons[2];
    stages.BtnStage3 = buttons[3];
    // Same x as the battle button that BuildTopmenu adds.
    stages.stageLock = &Picture(scene, "StageLock", nullptr, {5.54f, 2.0f, -0.2f}, "UI/Menu/stage_lock");
    stages.tutorial1 = &Hint(scene, "Tutorial1", {2.3f, 0.0f, -0.3f}, "タップでバトル開始", "Tap to battle");
    stages.tutorial2 = &Hint(scene, "Tutorial2", {-3.6f, 1.2f, -0.3f}, "キャラをタップして選択", "Tap to pick a hero");
    return stages;
}

// Builds two plates at the left, one below the other. Stones sits on its plate and is given a
// pointer to the caption, while AccScore sits on the label's own object and is given none.
void AddCounters(engine::Scene& scene, TopStages& stages) {
    engine::GameObject& plate = Picture(scene, "Stones", nullptr, {-6.6f, 4.3f, kButtonDepth}, "UI/Menu/score_plate");
    Picture(scene, "Stone", &plate, {-0.7f, 0.0f, kTextInFront}, "UI/Menu/stone");
    auto& stones = plate.addComponent<Stones>();
    stones.topStages = &stages;
    stones.NumOfStoneString = &Caption(scene, "Text", &plate, {0.5f, 0.0f, kTextInFront}, 0.5f, kInk, "");

    engine::GameObject& score = Picture(scene, "Score", nullptr, {-6.6f, 3.3f, kButtonDepth}, "UI/Menu/score_plate");
    Caption(scene, "Label", &score, {-1.1f, 0.0f, kTextInFront}, 0.34f, kInk, "スコア", "Score")
        .setAlignment(engine::TextLabel::Alignment::Left);
    engine::TextLabel& value = Caption(scene, "AccScore", &score, {1.7f, 0.0f, kTextInFront}, 0.44f, kInk, "");
    value.setAlignment(engine::TextLabel::Alignment::Right);
    value.gameObject().addComponent<AccScore>();
}

}  // namespace

void BuildTopmenu(engine::Scene& scene) {
    Screen screen = Begin(scene);
    Title(scene, "トップメニュー", "Top Menu");
    TopStages& stages = AddStages(scene);
    AddPlayers(scene, stages);
    AddCounters(scene, stages);
    auto& attack = AddButton<Button::BtnAttack>(screen, "BtnAttack", nullptr, {5.54f, -3.9f, kButtonDepth},
                                                "UI/Menu/button_red", {3.6f, 1.0f}, "バトル", "Battle");
    // This field takes the carousel's object, not the component as elsewhere.
    attack.topStages = &stages.gameObject();
    // The ways to the other screens, in a row above the characters.
    AddButton<Button::BtnFormation>(screen, "BtnFormation", nullptr, {-6.7f, 2.2f, kButtonDepth}, "UI/Menu/button_blue",
                                    {3.6f, 1.0f}, "編成", "Formation");
    // The row's centres are 3.8 apart (-6.7, -2.9, 0.9), so buttons 3.6 wide leave gaps of 0.2.
    AddButton<Button::BtnOnlineMatch>(screen, "BtnOnlineMatch", nullptr, {-2.9f, 2.2f, kButtonDepth},
                                      "UI/Menu/button_green", {3.6f, 1.0f}, "オンライン対戦", "Online Match");
    AddButton<Button::BtnOptions>(screen, "BtnOptions", nullptr, {0.9f, 2.2f, kButtonDepth}, "UI/Menu/button_gold",
                                  {3.6f, 1.0f}, "オプション", "Options");
    Network::ServiceUi service = Network::AddServiceUi(scene);

    // What stands along the edges stays there on every screen shape: the
    // counters at the top left, the notices at the top right, the present
    // code at the bottom left and the way to battle at the bottom right.
    using Utility::ScreenAnchor;
    // These names must match the plates made in AddCounters, as the result of the lookup is
    // dereferenced directly.
    for (const char* name : {"Stones", "Score"}) ScreenAnchor::Add(*scene.findByName(name), {-1.0f, 1.0f});
    ScreenAnchor::Add(service.noticeButton->gameObject(), {1.0f, 1.0f});
    ScreenAnchor::Add(service.codeInput->gameObject(), {-1.0f, -1.0f});
    ScreenAnchor::Add(service.presentCode->gameObject(), {-1.0f, -1.0f});
    ScreenAnchor::Add(attack.gameObject(), {1.0f, -1.0f});
    // The row of ways to the other screens and the hint under it keep their
    // distance from the counters above them.
    for (const char* name : {"BtnFormation", "BtnOnlineMatch", "BtnOptions"})
        ScreenAnchor::Add(*scene.findByName(name), {0.0f, 1.0f});
    ScreenAnchor::Add(stages.tutorial2->gameObject(), {0.0f, 1.0f});
}

}  // namespace Com::Quenby::Ostral
