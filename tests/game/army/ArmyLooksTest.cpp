#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animator.h"
#include "engine/CircleCollider2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlBackend.h"
#include "game/battle/StageCtrl.h"
#include "game/battle/Tutorial.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/unit/UnatA.h"
#include "game/unit/UnatB.h"
#include "support/WindowBattle.h"
#include "support/WindowFixture.h"

namespace {

namespace Ostral = Com::Quenby::Ostral;
using Ostral::Const;

// A place's seven units in a row as allies and below them as the shadow enemy, and a boss in the
// middle of the field, drawn in a 1280 x 720 window with no display. OSTRAL_KEEP_SHOTS names a
// folder to keep the pictures in.
class ArmyLooksTest : public ::testing::Test {
protected:
    void Open(const std::string& boss) {
        if (engine_) {
            Ostral::Config::Unbind();
            engine_.reset();
        }
        engine_ = testsupport::OpenWindowBattle(data_.path(), {.boss = boss, .bossLife = 9000.0f});
    }
    ~ArmyLooksTest() override {
        if (engine_) Ostral::Config::Unbind();
    }
    Ostral::StageCtrl& Ctrl() { return *engine_->scene()->findByName("StageCtrl")->getComponent<Ostral::StageCtrl>(); }
    // Summons a unit, to stand at a world point once it has entered (Settle).
    Ostral::Unit::UnatB& Stand(const std::string& code, const char* tag, float x, float y) {
        if (std::string(tag) == Const::TagAlly)
            Ctrl().AddAllyUnit(code);
        else
            Ctrl().AddEnemyUnit(code);
        Ostral::Unit::UnatB* last = nullptr;
        for (auto* o : engine_->scene()->findAllByTag(tag))
            if (auto* u = o->getComponent<Ostral::Unit::UnatB>()) last = u;
        spots_.push_back({last, {x, y}});
        return *last;
    }
    // Lets the summons fade in, then puts every unit back on its spot, with the hints put away.
    void Settle() {
        for (int i = 0; i < 45; ++i) engine_->runFrame();
        for (auto* o : engine_->scene()->objects())
            if (o->getComponent<Ostral::Tutorial>()) o->setActive(false);
        for (auto& [u, at] : spots_) {
            // The field's lanes keep depth and height together (z = y - 2.2), as the entry places them.
            u->gameObject().setWorldPosition({at.x, at.y, at.y - 2.2f});
            u->waitPosition = u->gameObject().localPosition();
        }
        engine_->runFrame();
    }
    std::vector<std::pair<Ostral::Unit::UnatB*, engine::Vec2>> spots_;
    std::unique_ptr<testsupport::Picture> Shoot(const std::string& name) {
        auto file = data_ / (name + ".png");
        auto& window = static_cast<engine::SdlBackend&>(engine_->backend());
        EXPECT_TRUE(window.saveScreenshot(*engine_->scene(), file));
        if (const char* keep = std::getenv("OSTRAL_KEEP_SHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        return std::make_unique<testsupport::Picture>(file);
    }
    // Screen pixel of a world point (camera at the origin, 72 pixels per unit).
    static SDL_Point PixelOf(engine::Vec3 world) {
        return {static_cast<int>(640.0f + world.x * 72.0f), static_cast<int>(360.0f - world.y * 72.0f)};
    }
    // Pixels of the shadow palette's body tones (main, shade, skin, metal, accent) in a box around a pixel.
    static int ShadowPixels(const testsupport::Picture& pic, SDL_Point p) {
        static const int tones[][3] = {
            {0x6f, 0x65, 0x80}, {0x4e, 0x46, 0x60}, {0xa5, 0x9b, 0xb3}, {0x85, 0x80, 0x99}, {0x8c, 0x7f, 0x9c}};
        int n = 0;
        for (int y = p.y - 30; y <= p.y + 30; ++y)
            for (int x = p.x - 25; x <= p.x + 25; ++x)
                for (const auto& t : tones)
                    if (testsupport::near(pic.at(x, y), t[0], t[1], t[2], 6)) {
                        ++n;
                        break;
                    }
        return n;
    }

    testsupport::TempDir data_;
    std::unique_ptr<engine::Engine> engine_;
};

// Every unit of every place in both looks: every part has its picture, and the shadow look is
// another colour than the place's look.
TEST_F(ArmyLooksTest, EveryUnitIsDrawnInItsPlacesLookAndInTheShadowLook) {
    for (const char* place : {"01", "02", "03"}) {
        SCOPED_TRACE(place);
        Open(std::string(place) + "001");
        spots_.clear();
        // Spots clear of the enemy base, which stands in the middle of the view at the start.
        const float spots[] = {-8.0f, -6.0f, -4.0f, 2.4f, 4.3f, 6.2f, 8.1f};
        for (int unit = 2; unit <= 8; ++unit) {
            const std::string code = place + std::string("00") + std::to_string(unit);
            Stand(code, Const::TagAlly, spots[unit - 2], -1.4f);
            Stand(code, Const::TagEnemy, spots[unit - 2], -3.4f);
        }
        Settle();
        auto& window = static_cast<engine::SdlBackend&>(engine_->backend());
        EXPECT_GE(window.sceneRenderer().lastFrame().sprites, 7 * 2 * 4);
        EXPECT_EQ(window.sceneRenderer().lastFrame().placeholders, 0) << "a part without its picture";
        const auto shot = Shoot(std::string("army") + place);
        for (std::size_t i = 0; i + 1 < spots_.size(); i += 2) {
            const engine::Vec3 a = spots_[i].first->gameObject().worldPosition();
            const engine::Vec3 e = spots_[i + 1].first->gameObject().worldPosition();
            // Around the bodies, 0.4 above the feet.
            const int ally = ShadowPixels(*shot, PixelOf({a.x, a.y + 0.4f, 0.0f}));
            const int enemy = ShadowPixels(*shot, PixelOf({e.x, e.y + 0.4f, 0.0f}));
            EXPECT_GT(enemy, 150) << "the enemy at x " << e.x << " in the shadow look";
            EXPECT_LT(ally * 5, enemy) << "the ally at x " << a.x << " in its place's look";
        }
    }
}

}  // namespace

namespace {

// Every base and boss, each larger than the last of its place, is drawn with its picture and shows
// its side's look only; it flinches when hit and, when it falls, fades into its ruin.
TEST_F(ArmyLooksTest, EveryBaseShowsItsSideAndFallsIntoItsRuin) {
    for (const char* place : {"01", "02", "03"}) {
        float lastRadius = 0.0f;
        for (const char* number : {"001", "009", "010", "011", "012"}) {
            const std::string code = place + std::string(number);
            SCOPED_TRACE(code);
            Open(code);
            for (int i = 0; i < 45; ++i) engine_->runFrame();
            auto& window = static_cast<engine::SdlBackend&>(engine_->backend());
            EXPECT_EQ(window.sceneRenderer().lastFrame().placeholders, 0);
            for (engine::GameObject* base : {Ctrl().player, Ctrl().boss}) {
                auto* unit = base->getComponent<Ostral::Unit::UnatA>();
                const bool ally = base->compareTag(Const::TagAlly);
                for (auto* m : unit->allyMeshs) EXPECT_EQ(m->gameObject().activeInHierarchy(), ally) << unit->unitCode;
                for (auto* m : unit->enemyMeshs)
                    EXPECT_EQ(m->gameObject().activeInHierarchy(), !ally) << unit->unitCode;
            }
            engine::GameObject* boss = Ctrl().boss;
            boss->setWorldPosition({0.0f, boss->worldPosition().y, boss->worldPosition().z});
            Ctrl().player->setActive(false);
            auto* unit = boss->getComponent<Ostral::Unit::UnatA>();
            EXPECT_EQ(unit->unitCode, code);
            const float radius = boss->getComponent<engine::CircleCollider2D>()->radius();
            EXPECT_GT(radius, lastRadius);
            lastRadius = radius;
            engine_->runFrame();
            Shoot("boss" + code);
            auto* animator = boss->getComponent<engine::Animator>();
            ASSERT_NE(animator, nullptr);
            const std::string name = "unat" + code + "00";
            unit->Damage();
            engine_->runFrame();
            EXPECT_TRUE(animator->isInState(name + "@damage"));
            unit->Down();
            for (int i = 0; i < 45; ++i) engine_->runFrame();
            EXPECT_TRUE(animator->isInState(name + "@destroy"));
            engine::GameObject* ruin = unit->enemyMeshs.at(0)->gameObject().children().at(0);
            EXPECT_EQ(ruin->name(), "ruin");
            EXPECT_TRUE(ruin->activeInHierarchy());
            EXPECT_LT(unit->enemyMeshs.at(0)->color().a, 0.2f);
            Shoot("ruin" + code);
        }
    }
}

}  // namespace
