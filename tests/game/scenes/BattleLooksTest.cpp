/*
 * Draws a battle off screen and checks what can be seen of it: the gold circle under an entering
 * unit, the sparks of a hit, and complete artwork for a whole roster. Units are added through
 * StageCtrl, frames are run by hand, and the result is read either from saved pictures or from the
 * renderer's counts for its last frame. Setting OSTRAL_KEEP_SHOTS copies the pictures to a
 * directory for viewing.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlBackend.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/unit/ObjectPool.h"
#include "game/unit/UnatB.h"
#include "support/WindowBattle.h"
#include "support/WindowFixture.h"

namespace {

namespace Ostral = Com::Quenby::Ostral;
using Ostral::Const;

// The battle drawn in a 1280 x 720 window with no display: what the player
// sees of units entering the field and of hits.
class BattleLooksTest : public ::testing::Test {
protected:
    BattleLooksTest() : engine_(testsupport::OpenWindowBattle(data_.path())) {}
    ~BattleLooksTest() override { Ostral::Config::Unbind(); }

    Ostral::StageCtrl& Ctrl() { return *engine_->scene()->findByName("StageCtrl")->getComponent<Ostral::StageCtrl>(); }
    // Takes the last tagged object in the scene's order that has the component. At least one must
    // exist, so call it only after adding a unit on that side.
    Ostral::Unit::UnatB& Newest(const char* tag) {
        Ostral::Unit::UnatB* last = nullptr;
        for (auto* o : engine_->scene()->findAllByTag(tag))
            if (auto* u = o->getComponent<Ostral::Unit::UnatB>()) last = u;
        return *last;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->runFrame();
    }
    std::unique_ptr<testsupport::Picture> Shoot(const std::string& name) {
        auto file = data_ / (name + ".png");
        auto& window = static_cast<engine::SdlBackend&>(engine_->backend());
        EXPECT_TRUE(window.saveScreenshot(*engine_->scene(), file));
        return std::make_unique<testsupport::Picture>(file);
    }
    // Screen pixel of a world point (camera at the origin, 72 pixels per unit).
    static SDL_Point PixelOf(engine::Vec3 world) {
        // World y points up and screen y down, hence the minus sign. The point (1, 2) lands on
        // pixel (712, 216).
        return {static_cast<int>(640.0f + world.x * 72.0f), static_cast<int>(360.0f - world.y * 72.0f)};
    }
    // How gold the warmest pixel within 3 pixels of `p` is.
    static int Warmth(const testsupport::Picture& pic, SDL_Point p) {
        int best = -1000;
        for (int y = p.y - 3; y <= p.y + 3; ++y)
            for (int x = p.x - 3; x <= p.x + 3; ++x) {
                SDL_Color c = pic.at(x, y);
                // Red plus green minus twice blue is 0 for any grey or white and high for gold:
                // 255, 215, 0 gives 470. The lowest possible value is -510, so the start of -1000
                // always gives way to a real pixel.
                best = std::max(best, c.r + c.g - 2 * c.b);
            }
        return best;
    }

    testsupport::TempDir data_;
    // Must stay below data_, whose path the constructor passes on when it opens the battle. The
    // engine is then also destroyed before its directory.
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(BattleLooksTest, AnEnteringUnitStandsOnAGlowingCircleAndHitsFlash) {
    auto& ctrl = Ctrl();
    const auto before = Shoot("before");
    ctrl.AddAllyUnit("01002");
    Ostral::Unit::UnatB& ally = Newest(Const::TagAlly);
    // The front of the circle's rim, just below the unit's feet.
    const engine::Vec3 feet = ally.gameObject().worldPosition();
    // An offset of 0.16 units is about 12 pixels below the feet. The same pixel is measured in the
    // picture taken before the unit came, so a warm background can't pass for the ring.
    const SDL_Point rim = PixelOf({feet.x, feet.y - 0.16f, 0.0f});
    Frames(9);
    EXPECT_GT(Warmth(*Shoot("entry"), rim), Warmth(*before, rim) + 100) << "a gold ring at the unit's feet";

    auto& window = static_cast<engine::SdlBackend&>(engine_->backend());
    EXPECT_GT(window.sceneRenderer().lastFrame().particles, 0u) << "motes rise while it enters";

    // An opponent in reach: hits land and show their sparks.
    ctrl.AddEnemyUnit("02002");
    Ostral::Unit::UnatB& foe = Newest(Const::TagEnemy);
    Frames(1);
    // Ends the opponent's entry by hand instead of waiting for it. The unit is then put 0.8 units
    // to the left of the ally, with waitPosition set to the same spot.
    foe.OnCompleteEntry();
    engine::Vec3 at = ally.gameObject().localPosition();
    at.x -= 0.8f;
    foe.gameObject().setLocalPosition(at);
    foe.waitPosition = at;
    bool sparked = false;
    for (int i = 0; i < 150 && !sparked; ++i) {
        Frames(1);
        for (auto* o : engine_->scene()->objects())
            if (o->activeInHierarchy() && (o->name() == "hitA" || o->name() == "hitB")) sparked = true;
    }
    ASSERT_TRUE(sparked);
    Frames(2);
    EXPECT_GT(window.sceneRenderer().lastFrame().particles, 0u);
    if (const char* keep = std::getenv("OSTRAL_KEEP_SHOTS")) {
        Shoot("hit");
        for (const char* n : {"before", "entry", "hit"})
            std::filesystem::copy_file(data_ / (std::string(n) + ".png"),
                                       std::filesystem::path(keep) / (std::string(n) + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

// Place 01's whole roster on the field, as allies and as the shadow enemy: every part is drawn.
TEST_F(BattleLooksTest, PlaceOnesRosterIsDrawnOnBothSides) {
    auto& ctrl = Ctrl();
    for (const char* code : {"01002", "01003", "01004", "01005", "01006", "01007", "01008"}) {
        ctrl.AddAllyUnit(code);
        ctrl.AddEnemyUnit(code);
    }
    Frames(20);
    auto& window = static_cast<engine::SdlBackend&>(engine_->backend());
    const auto& stats = window.sceneRenderer().lastFrame();
    // Seven units on two sides with at least four sprites each make 56.
    EXPECT_GE(stats.sprites, 7 * 2 * 4);
    EXPECT_EQ(stats.placeholders, 0) << "a sprite without a picture shows as a magenta box";
    if (const char* keep = std::getenv("OSTRAL_KEEP_SHOTS")) {
        Shoot("roster");
        std::filesystem::copy_file(data_ / "roster.png", std::filesystem::path(keep) / "roster.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
