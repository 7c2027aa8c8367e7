/*
 * Plays battles in windows of several shapes and in two languages, then judges saved pictures and
 * the live scene. The fixture loads a new battle for each test; Frames moves it on and Shoot turns
 * the current scene into a picture. Box and Ground find the brightness behind a label, which
 * ExpectReadable compares with the text colour, while SpriteBounds and Shown read layout and
 * wording from the scene itself. Input takes effect only as frames run, so the tests step frames
 * between an action and its check.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/sdl/SdlBackend.h"
#include "game/battle/BattleInput.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/unit/Unat.h"
#include "support/WindowBattle.h"
#include "support/WindowFixture.h"

namespace {

namespace Ostral = Com::Quenby::Ostral;
using Ostral::Config;
using Ostral::Const;

// The name goes into both the picture files and the test names, so it must be unique among the
// values listed at the end.
struct Look {
    const char* name;
    int width;
    int height;
    int language;
};

// The battle's HUD and result panel drawn in a window with no display, at
// 16:9 and 4:3, in both languages. OSTRAL_KEEP_SHOTS=DIR keeps the pictures.
class HudLooksTest : public ::testing::TestWithParam<Look> {
protected:
    // The language is set before the scene loads, so the battle starts in it.
    HudLooksTest() {
        engine_ = testsupport::BattleWindow(data_.path(), {.width = GetParam().width, .height = GetParam().height});
        Config::SetLanguage(GetParam().language);
        engine_->scenes().loadNow("BattleStage");
        Frames(2);
    }
    // The destructor body runs before the members are destroyed, so the profile is unbound while
    // engine_ still exists.
    ~HudLooksTest() override { Config::Unbind(); }

    Ostral::StageCtrl& Ctrl() { return *engine_->scene()->findByName("StageCtrl")->getComponent<Ostral::StageCtrl>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->runFrame();
    }
    engine::Camera& Camera() { return *engine::Camera::main(*engine_->scene()); }
    // The look's name leads the file name, so "wide-ja-battle.png" and "wide-en-battle.png" do not
    // overwrite each other in the kept folder. That folder must exist already, as the copy throws
    // otherwise.
    std::unique_ptr<testsupport::Picture> Shoot(const std::string& what) {
        const std::string name = std::string(GetParam().name) + "-" + what + ".png";
        auto file = data_ / name;
        auto& window = static_cast<engine::SdlBackend&>(engine_->backend());
        EXPECT_TRUE(window.saveScreenshot(*engine_->scene(), file));
        if (const char* keep = std::getenv("OSTRAL_KEEP_SHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        return std::make_unique<testsupport::Picture>(file);
    }
    // Screen pixels of a label's line: its characters at about 0.6 of the
    // font size each, a font size high.
    SDL_Rect Box(const engine::TextLabel& label) {
        const engine::Vec3 at = label.gameObject().worldPosition();
        const float scale = label.gameObject().lossyScale().y;
        const float size = label.fontSize() * scale;
        std::size_t chars = 0;
        // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
        // skipped, so the nine bytes of three kanji count as 3.
        for (unsigned char c : label.text()) chars += (c & 0xC0) != 0x80;
        const float half = 0.3f * size * static_cast<float>(chars);
        float left = at.x - half;
        if (label.alignment() == engine::TextLabel::Alignment::Left) left = at.x;
        // World y grows upwards and screen y downwards, so the corner at +size / 2 is the top one
        // and b.y - a.y comes out as a positive height.
        const engine::Vec2 a = Camera().worldToScreen({left, at.y + size * 0.5f, at.z});
        const engine::Vec2 b = Camera().worldToScreen({left + 2.0f * half, at.y - size * 0.5f, at.z});
        return {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x), static_cast<int>(b.y - a.y)};
    }
    // The weights add up to 1, so black gives 0 and white gives 1; alpha is ignored.
    static float Luminance(SDL_Color c) { return (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b) / 255.0f; }
    // The median brightness under a label: the ground it is written on.
    static float Ground(const testsupport::Picture& pic, SDL_Rect r) {
        std::vector<float> l;
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, pic.height()); ++y)
            for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, pic.width()); ++x)
                l.push_back(Luminance(pic.at(x, y)));
        if (l.empty()) return -1.0f;
        // Only the middle value has to be in its sorted place; of 4 values it is the one at index
        // 2. The glyphs do not sway the median while they cover clearly less than half of the box.
        std::nth_element(l.begin(), l.begin() + static_cast<std::ptrdiff_t>(l.size() / 2), l.end());
        return l[l.size() / 2];
    }
    // Every HUD number and name stands out from what it is written on,
    // wherever the field has scrolled (clouds are white, like the text).
    void ExpectReadable(const testsupport::Picture& pic, const std::string& where) {
        auto& c = Ctrl();
        for (engine::TextLabel* label :
             {c.timeString, c.stageString, c.playerLPString, c.enemyLPString, c.summonPointString}) {
            ASSERT_FALSE(label->text().empty()) << label->gameObject().name();
            const float ground = Ground(pic, Box(*label));
            // Colour parts run from 0 to 1 and are scaled to bytes for Luminance. With a gap of
            // 0.45, white text needs a ground darker than 0.55.
            EXPECT_GT(std::abs(Luminance({static_cast<Uint8>(label->color().r * 255),
                                          static_cast<Uint8>(label->color().g * 255),
                                          static_cast<Uint8>(label->color().b * 255), 255}) -
                               ground),
                      0.45f)
                << label->gameObject().name() << " " << where << ": ground " << ground;
        }
    }
    // The union of the sprites' bounds of an object and its children.
    static engine::Bounds SpriteBounds(engine::GameObject& o) {
        // Starts inside out, so the first sprite found sets both corners. The object passed in
        // must show at least one sprite for the result to mean anything.
        engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        // A lambda cannot name itself, so it is handed in as self to recurse. An inactive object
        // ends its whole branch.
        auto take = [&](auto&& self, engine::GameObject& g) -> void {
            if (!g.activeInHierarchy()) return;
            if (auto* r = g.getComponent<engine::SpriteRenderer>(); r && !r->sprite().empty()) {
                const engine::Bounds b = r->bounds();
                lo = {std::min(lo.x, b.min().x), std::min(lo.y, b.min().y)};
                hi = {std::max(hi.x, b.max().x), std::max(hi.y, b.max().y)};
            }
            for (auto* ch : g.children()) self(self, *ch);
        };
        take(take, o);
        return {(lo + hi) * 0.5f, hi - lo};
    }
    // A null or inactive object gives a marker text, so a comparison fails with a readable message
    // instead of a crash.
    std::string Shown(engine::GameObject* o) {
        return o && o->activeInHierarchy() ? o->getComponent<engine::TextLabel>()->text() : std::string("<hidden>");
    }

    testsupport::TempDir data_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_P(HudLooksTest, HudTextsReadOnEveryPartOfTheField) {
    auto& c = Ctrl();
    Frames(130);  // the player's base has landed
    ExpectReadable(*Shoot("battle"), "at the start");
    // Dragged to each end of the field, as a player drags it.
    for (float to : {1200.0f, 80.0f}) {
        // Each drag starts at the mirrored x: from 80 to 1200, then from 1200 to 80. It is
        // repeated five times so that the field runs up against its limit, which the rangeX check
        // below relies on.
        Ostral::BattleInput input;
        for (int drag = 0; drag < 5; ++drag) {
            input.Drag(*engine_, 1280.0f - to, to);
            // Makes kDragSteps + 1 steps, each followed by a frame so that the scene handles one
            // pointer move before the next.
            for (int i = 0; i <= Ostral::BattleInput::kDragSteps; ++i) {
                input.Step(*engine_);
                Frames(1);
            }
        }
        EXPECT_NEAR(std::abs(c.gameObject().worldPosition().x), c.rangeX, 1e-3f);
        ExpectReadable(*Shoot(to > 640.0f ? "boss-end" : "player-end"), "dragged to one end");
    }
    engine::InputEvent key;
    key.type = engine::InputEvent::Type::Key;
    key.text = "Escape";
    engine_->queueInput(key);
    Frames(2);
    Shoot("paused");
    EXPECT_TRUE(engine_->scene()->paused());

    // Given up: the loss scrolls to the player's end, the panel keeps clear
    // of the player's base there.
    auto tap = [&](engine::GameObject& o) {
        ASSERT_TRUE(Ostral::BattleInput::Tap(*engine_->scene(), o));
        Frames(1);
    };
    tap(*engine_->scene()->findByName("BtnGiveUp"));
    engine::GameObject* ok = nullptr;
    // The name alone may not single out the button, so the one that is active now is taken.
    for (auto* o : engine_->scene()->objects())
        if (o->name() == "BtnOk" && o->activeInHierarchy()) ok = o;
    ASSERT_NE(ok, nullptr);
    tap(*ok);
    Frames(30);
    Shoot("lost");
    EXPECT_EQ(Shown(c.resultString), Const::LabelLoss);
    EXPECT_FALSE(c.panel->getComponent<engine::SpriteRenderer>()->bounds().overlaps(SpriteBounds(*c.player)));
}

// A won battle: the result and its captions on a panel of their own that
// keeps clear of the fallen boss.
TEST_P(HudLooksTest, TheResultShowsItsCaptionsOnAPanelClearOfTheBoss) {
    auto& c = Ctrl();
    Frames(130);
    // The boss's life must be zero before ToEpilogue is called, so that the battle ends as a win
    // without being fought out.
    c.boss->getComponent<Ostral::Unit::Unat>()->lifePoint = 0.0f;
    c.ToEpilogue();
    Frames(30);  // the end scroll is over
    Shoot("won");
    const bool english = GetParam().language == Const::LangENG;
    EXPECT_EQ(Shown(c.resultString), Const::LabelWin);
    EXPECT_EQ(Shown(c.getString), english ? "Score" : "獲得スコア");
    EXPECT_EQ(Shown(c.expString), english ? "Added to your total score" : "合計スコアに加算されました");
    EXPECT_EQ(Shown(c.newUnitString), english ? "New unit!" : Const::LabelNewUnit);
    EXPECT_EQ(Shown(c.amountString), std::to_string(c.expPoint));

    const engine::Bounds panel = c.panel->getComponent<engine::SpriteRenderer>()->bounds();
    const engine::Bounds view = Camera().viewBounds();
    for (engine::GameObject* o : {c.resultString, c.getString, c.amountString, c.expString, c.newUnitString})
        EXPECT_TRUE(panel.contains(o->worldPosition().xy())) << o->name() << " lies on the panel";
    // Both boxes are axis-aligned, so two opposite corners inside the view put the whole panel
    // inside it.
    EXPECT_TRUE(view.contains(panel.min()) && view.contains(panel.max())) << "the panel is on the screen";
    EXPECT_FALSE(panel.overlaps(SpriteBounds(*c.boss))) << "the panel stands clear of the boss's base";
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudLooksTest,
                         ::testing::Values(Look{"wide-ja", 1280, 720, Const::LangJPN},
                                           Look{"wide-en", 1280, 720, Const::LangENG},
                                           Look{"square-ja", 1024, 768, Const::LangJPN},
                                           Look{"square-en", 800, 600, Const::LangENG}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "wide-ja" becomes "wide_ja".
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

}  // namespace
