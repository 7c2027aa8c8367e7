#include <cfloat>

#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "game/battle/BattleFixture.h"
#include "game/core/Const.h"

namespace {

using engine::Vec3;

class SearchTest : public testsupport::BattleTest {
protected:
    void SetUp() override {
        Start();
        // Keep the bases out of the way of the cases below.
        Ctrl().player->setLocalPosition({500.0f, 0.0f, 0.0f});
        Ctrl().boss->setLocalPosition({-500.0f, 0.0f, 0.0f});
        Ctrl().MarkSearchesDirty();
    }
    engine::GameObject& Candidate(const char* tag, Vec3 at, float radius = 0.5f) {
        auto& o = engine_.scene()->createObject("candidate", &Ctrl().gameObject());
        o.setTag(tag);
        o.setLocalPosition(at);
        o.addComponent<engine::CircleCollider2D>().setRadius(radius);
        Ctrl().MarkSearchesDirty();
        return o;
    }
    // The rule written plainly: every active object with the tag, in the
    // scene's find-by-tag order, nearest ahead first met.
    engine::GameObject* Plain(Vec3 p, float range, bool reach, const std::string& tag) {
        engine::GameObject* best = nullptr;
        float bestDistance = FLT_MAX;
        for (auto* o : engine_.scene()->findAllByTag(tag)) {
            if (Ctrl().IsDestroy(o)) continue;
            Vec3 q = o->localPosition();
            if (tag == "ally" ? !(q.x > p.x) : !(q.x < p.x)) continue;
            float d = (q - p).length();
            if (reach) {
                auto* c = o->getComponent<engine::CircleCollider2D>();
                if (!(d < c->radius() + range)) continue;
            }
            if (d < bestDistance) {
                bestDistance = d;
                best = o;
            }
        }
        return best;
    }
};

TEST_F(SearchTest, OnlyOpponentsAheadCount) {
    auto& behind = Candidate("enemy", {1.0f, 0.0f, 0.0f});
    auto& level = Candidate("enemy", {0.0f, 0.2f, 0.0f});
    EXPECT_EQ(Ctrl().FindEnemy({0, 0, 0}, "enemy"), Ctrl().boss);
    auto& ahead = Candidate("enemy", {-3.0f, 0.0f, 0.0f});
    EXPECT_EQ(Ctrl().FindEnemy({0, 0, 0}, "enemy"), &ahead);
    // Allies lie ahead of an enemy at larger x.
    auto& ally = Candidate("ally", {2.0f, 0.0f, 0.0f});
    Candidate("ally", {-1.0f, 0.0f, 0.0f});
    EXPECT_EQ(Ctrl().FindEnemy({0, 0, 0}, "ally"), &ally);
    EXPECT_EQ(Ctrl().FindEnemy({0, 0, 0}, "allyWeapon"), nullptr);
    (void)behind;
    (void)level;
}

TEST_F(SearchTest, EqualDistancesGoToTheFirstListed) {
    // Both 5 away from the origin; the farther-x one was made first.
    auto& first = Candidate("enemy", {-5.0f, 0.0f, 0.0f});
    auto& second = Candidate("enemy", {-3.0f, 4.0f, 0.0f});
    EXPECT_EQ(Ctrl().FindEnemy({0, 0, 0}, "enemy"), &first);
    EXPECT_EQ(Ctrl().CanAttack({0, 0, 0}, 10.0f, "enemy"), &first);
    bool inReach = false;
    EXPECT_EQ(Ctrl().CanAttackOrFindEnemy({0, 0, 0}, 10.0f, "enemy", inReach), &first);
    EXPECT_TRUE(inReach);
    EXPECT_EQ(Ctrl().CanAttackOrFindEnemy({0, 0, 0}, 1.0f, "enemy", inReach), &first);
    EXPECT_FALSE(inReach);
    EXPECT_FLOAT_EQ(Ctrl().nearDistance, 5.0f);
    // Mirrored heights, same x.
    auto& low = Candidate("ally", {2.0f, -1.0f, 0.0f});
    Candidate("ally", {2.0f, 1.0f, 0.0f});
    EXPECT_EQ(Ctrl().FindEnemy({0, 0, 0}, "ally"), &low);
    (void)second;
}

TEST_F(SearchTest, ReachIsStrict) {
    // Radius 0.5 plus range 1.5: exactly 2.0 away is out of reach.
    auto& edge = Candidate("enemy", {-2.0f, 0.0f, 0.0f}, 0.5f);
    EXPECT_EQ(Ctrl().CanAttack({0, 0, 0}, 1.5f, "enemy"), nullptr);
    edge.setLocalPosition({-1.999f, 0.0f, 0.0f});
    Ctrl().MarkSearchesDirty();
    EXPECT_EQ(Ctrl().CanAttack({0, 0, 0}, 1.5f, "enemy"), &edge);
}

TEST_F(SearchTest, NearestInReachNotNearestOverall) {
    Candidate("enemy", {-1.9f, 0.0f, 0.0f}, 0.1f);              // nearer, out of reach (1.6)
    auto& big = Candidate("enemy", {-2.5f, 0.0f, 0.0f}, 1.5f);  // reach 3.0
    EXPECT_EQ(Ctrl().CanAttack({0, 0, 0}, 1.5f, "enemy"), &big);
}

TEST_F(SearchTest, UnitsBeingDestroyedAreSkippedBasesNever) {
    Ctrl().boss->setLocalPosition({-4.0f, 0.0f, 0.0f});
    Ctrl().AddEnemyUnit("02002");
    auto* unit = Units("enemy")[0];
    unit->gameObject().setLocalPosition({-1.0f, 0.0f, 0.0f});
    Ctrl().MarkSearchesDirty();
    EXPECT_EQ(Ctrl().FindEnemy({0, 0, 0}, "enemy"), &unit->gameObject());
    unit->nowMode = Com::Quenby::Ostral::Const::modeDestroy;
    EXPECT_TRUE(Ctrl().IsDestroy(&unit->gameObject()));
    EXPECT_EQ(Ctrl().FindEnemy({0, 0, 0}, "enemy"), Ctrl().boss);
    EXPECT_FALSE(Ctrl().IsDestroy(Ctrl().boss));
}

TEST_F(SearchTest, SameAnswersAsAPlainScanOverManyCandidates) {
    engine::Random rnd(7);
    std::vector<engine::GameObject*> all;
    for (int i = 0; i < 300; ++i) {
        const char* tag = i % 2 ? "ally" : "enemy";
        // Coarse grid positions make many exact ties.
        Vec3 p{static_cast<float>(rnd.range(-20, 21)) * 0.5f, static_cast<float>(rnd.range(-6, 3)) * 0.5f, 0.0f};
        p.z = p.y - 2.2f;
        all.push_back(&Candidate(tag, p, static_cast<float>(rnd.range(1, i % 23 ? 5 : 9)) * 0.25f));
    }
    std::uint32_t keptStart[2] = {0, 0};
    for (int round = 0; round < 5; ++round) {
        for (int q = 0; q < 200; ++q) {
            Vec3 p{static_cast<float>(rnd.range(-24, 25)) * 0.5f, static_cast<float>(rnd.range(-6, 3)) * 0.5f, 0.0f};
            p.z = p.y - 2.2f;
            float range = static_cast<float>(rnd.range(0, 12)) * 0.25f;
            for (const char* tag : {"ally", "enemy"}) {
                ASSERT_EQ(Ctrl().FindEnemy(p, tag), Plain(p, 0, false, tag)) << round << "/" << q;
                ASSERT_EQ(Ctrl().CanAttack(p, range, tag), Plain(p, range, true, tag)) << round << "/" << q;
                // The one-pass pair answers as the two searches in turn.
                engine::GameObject* inReachPlain = Plain(p, range, true, tag);
                bool inReach = false;
                ASSERT_EQ(Ctrl().CanAttackOrFindEnemy(p, range, tag, inReach),
                          inReachPlain ? inReachPlain : Plain(p, 0, false, tag))
                    << round << "/" << q;
                ASSERT_EQ(inReach, inReachPlain != nullptr) << round << "/" << q;
                // With a first guess of where to start: one kept from the
                // last search of the side, and one made up, good or bad.
                const auto side = Com::Quenby::Ostral::Const::KindOfTag(tag);
                std::uint32_t& kept = keptStart[side == Com::Quenby::Ostral::Const::TagKind::Ally ? 0 : 1];
                auto madeUp = static_cast<std::uint32_t>(rnd.range(0, q % 3 ? 200 : 100000));
                for (std::uint32_t* start : {&kept, &madeUp}) {
                    ASSERT_EQ(Ctrl().CanAttackOrFindEnemy(p, range, side, inReach, start),
                              inReachPlain ? inReachPlain : Plain(p, 0, false, tag))
                        << round << "/" << q;
                    ASSERT_EQ(inReach, inReachPlain != nullptr) << round << "/" << q;
                }
            }
        }
        // Move some (along x, or in height and depth only) and tell the
        // searches: one by one as a walking unit does, or all at once with
        // some switched off as well.
        const bool oneByOne = round % 2 == 0;
        for (auto* o : all) {
            const int move = rnd.range(0, 6);
            if (move == 0) o->setLocalPosition(o->localPosition() + Vec3{0.5f, 0.0f, 0.0f});
            if (move == 1) o->setLocalPosition(o->localPosition() + Vec3{0.0f, -0.5f, -0.5f});
            if (oneByOne && move <= 1 && o->activeInHierarchy()) Ctrl().UnitMoved(*o);
            if (!oneByOne && rnd.range(0, 10) == 0) o->setActive(!o->activeSelf());
        }
        if (!oneByOne) Ctrl().MarkSearchesDirty();
    }
}

// Moves the searches were not told of one by one (as a tween's): once the
// frame marks everything as moved, each candidate is found where it
// stands, also after candidates passed one another or only a few moved.
TEST_F(SearchTest, MovesNotToldOfAreSeenOnceEverythingIsMarkedMoved) {
    std::vector<engine::GameObject*> row;
    for (int i = 0; i < 12; ++i)
        row.push_back(&Candidate(i % 2 ? "ally" : "enemy", {static_cast<float>(i) - 6.0f, -1.0f, -3.2f}));
    auto check = [&](const char* what) {
        for (float x = -8.0f; x <= 8.0f; x += 0.5f) {
            const Vec3 p{x, -0.5f, -2.7f};
            for (const char* tag : {"ally", "enemy"}) {
                ASSERT_EQ(Ctrl().FindEnemy(p, tag), Plain(p, 0, false, tag)) << what << " " << x;
                ASSERT_EQ(Ctrl().CanAttack(p, 1.0f, tag), Plain(p, 1.0f, true, tag)) << what << " " << x;
            }
        }
    };
    check("placed");
    // The row turned around: every candidate passes all the others.
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i]->setLocalPosition({5.25f - static_cast<float>(i), -1.0f - 0.1f * static_cast<float>(i), -3.2f});
    Ctrl().MarkSearchesMoved();
    check("turned");
    // Two move, the far ends swapped; the rest stay.
    const Vec3 first = row.front()->localPosition();
    row.front()->setLocalPosition(row.back()->localPosition());
    row.back()->setLocalPosition(first);
    Ctrl().MarkSearchesMoved();
    check("swapped");
    // Up and down only, and onto a place another one holds (a tie by x).
    row[3]->setLocalPosition({row[3]->localPosition().x, 1.0f, -1.2f});
    row[4]->setLocalPosition(row[6]->localPosition());
    Ctrl().MarkSearchesMoved();
    check("height");
}

// A unit's frame step writes its depth and walks; the searches after it see
// it where it stands, within the same frame.
TEST_F(SearchTest, AUnitsFrameStepMovesItInTheSearchesAtOnce) {
    for (int i = 0; i < 3; ++i) Ctrl().AddEnemyUnit("02002");
    Frames(45);  // the entries are over: the units walk
    auto enemies = Units("enemy");
    ASSERT_EQ(enemies.size(), 3u);
    // Heights apart, depths wrong: the next frame step puts each depth right.
    for (std::size_t j = 0; j < enemies.size(); ++j)
        enemies[j]->gameObject().setLocalPosition({-6.0f, -2.5f + static_cast<float>(j) * 1.5f, 40.0f});
    Ctrl().MarkSearchesMoved();
    const Vec3 from{4.0f, -1.0f, -3.2f};
    EXPECT_EQ(Ctrl().FindEnemy(from, "enemy"), Plain(from, 0, false, "enemy"));
    for (auto* u : enemies) {
        const Vec3 before = u->gameObject().localPosition();
        u->update();
        EXPECT_NE(u->gameObject().localPosition(), before);
        EXPECT_LT(u->gameObject().localPosition().z, 0.0f);  // the depth was written
        for (float y : {-3.0f, -1.0f, 1.0f}) {
            const Vec3 p{4.0f, y, y - 2.2f};
            ASSERT_EQ(Ctrl().FindEnemy(p, "enemy"), Plain(p, 0, false, "enemy")) << y;
            ASSERT_EQ(Ctrl().CanAttack(p, 9.0f, "enemy"), Plain(p, 9.0f, true, "enemy")) << y;
        }
    }
}

// Many told moves between two searches of a side: far steps passing one
// another, ties by x, some told twice, one switched off and one placed
// after being told. Each answer is still the plain scan's.
TEST_F(SearchTest, ManyToldMovesBetweenTwoSearchesOfASide) {
    std::vector<engine::GameObject*> row;
    for (int i = 0; i < 10; ++i) row.push_back(&Candidate("enemy", {static_cast<float>(i) - 5.0f, -1.0f, -3.2f}));
    auto check = [&](const char* what) {
        for (float x = -9.0f; x <= 9.0f; x += 0.5f)
            for (float y : {-3.0f, -1.0f, 1.0f}) {
                const Vec3 p{x, y, y - 2.2f};
                ASSERT_EQ(Ctrl().FindEnemy(p, "enemy"), Plain(p, 0, false, "enemy")) << what << " " << x << "," << y;
                ASSERT_EQ(Ctrl().CanAttack(p, 1.0f, "enemy"), Plain(p, 1.0f, true, "enemy")) << what << " " << x;
                bool inReach = false;
                engine::GameObject* near = Plain(p, 1.0f, true, "enemy");
                ASSERT_EQ(Ctrl().CanAttackOrFindEnemy(p, 1.0f, "enemy", inReach),
                          near ? near : Plain(p, 0, false, "enemy"))
                    << what << " " << x;
            }
    };
    check("placed");
    engine::Random rnd(5);
    for (int round = 0; round < 6; ++round) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (!row[i]->activeInHierarchy()) continue;
            // Far steps, onto other candidates' x now and then (ties by x).
            const float x = round % 3 == 2 ? row[(i + 3) % row.size()]->localPosition().x
                                           : static_cast<float>(rnd.range(-16, 17)) * 0.5f;
            row[i]->setLocalPosition({x, static_cast<float>(rnd.range(-6, 3)) * 0.5f, -3.2f});
            Ctrl().UnitMoved(*row[i]);
            if (i % 4 == 0) {  // told twice, the second place counts
                row[i]->setLocalPosition(row[i]->localPosition() + Vec3{-0.75f, 0.0f, 0.0f});
                Ctrl().UnitMoved(*row[i]);
            }
        }
        // The other side is searched meanwhile: its own order is untouched.
        EXPECT_EQ(Ctrl().FindEnemy({0.0f, -1.0f, -3.2f}, "ally"), Plain({0.0f, -1.0f, -3.2f}, 0, false, "ally"));
        if (round == 1) row[2]->setActive(false);  // told of, then gone before the search
        if (round == 3) {
            row[2]->setActive(true);
            Ctrl().MarkSearchesDirty();
        }
        if (round == 4) Ctrl().AddEnemyUnit("02002");  // joins while moves are pending
        check("told");
    }
}

// Told moves still pending when the frame marks everything as moved, mixed
// with moves nobody told of: the one pass that reads every place must leave
// the order a plain scan sees, ties by x included, told one or not.
TEST_F(SearchTest, ToldMovesPendingWhenEverythingIsMarkedMoved) {
    std::vector<engine::GameObject*> row;
    for (int i = 0; i < 9; ++i) row.push_back(&Candidate("ally", {static_cast<float>(i) - 4.0f, -1.0f, -3.2f}));
    engine::Random rnd(11);
    for (int round = 0; round < 8; ++round) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (rnd.range(0, 3) == 0) continue;
            const float x = round % 2 ? row[(i + 4) % row.size()]->localPosition().x
                                      : static_cast<float>(rnd.range(-12, 13)) * 0.5f;
            row[i]->setLocalPosition({x, static_cast<float>(rnd.range(-6, 3)) * 0.5f, -3.2f});
            if (i % 2 == 0) Ctrl().UnitMoved(*row[i]);  // told, not yet searched
        }
        Ctrl().MarkSearchesMoved();
        for (float x = -8.0f; x <= 8.0f; x += 0.5f)
            for (float y : {-3.0f, -1.0f, 1.0f}) {
                const Vec3 p{x, y, y - 2.2f};
                ASSERT_EQ(Ctrl().FindEnemy(p, "ally"), Plain(p, 0, false, "ally")) << round << " " << x << "," << y;
                ASSERT_EQ(Ctrl().CanAttack(p, 1.0f, "ally"), Plain(p, 1.0f, true, "ally")) << round << " " << x;
            }
    }
}

// The searches learn of placed, released, converted and dying units by
// themselves (no MarkSearchesDirty here): each answer must still be the
// plain scan's, mid-frame and across frames.
TEST_F(SearchTest, PlacedReleasedConvertedAndDyingUnitsWithoutBeingTold) {
    using Com::Quenby::Ostral::Const;
    Ctrl().player->setLocalPosition({15.0f, 0.0f, 0.0f});
    Ctrl().boss->setLocalPosition({-15.0f, 0.0f, 0.0f});
    Ctrl().MarkSearchesDirty();
    auto check = [&](const char* what) {
        for (float x : {-16.0f, -8.0f, -3.0f, -1.0f, 0.0f, 1.0f, 3.0f, 8.0f, 16.0f})
            for (float y : {-3.0f, 0.0f}) {
                Vec3 p{x, y, y - 2.2f};
                for (const char* tag : {"ally", "enemy"}) {
                    ASSERT_EQ(Ctrl().FindEnemy(p, tag), Plain(p, 0, false, tag)) << what << " " << x << "," << y;
                    ASSERT_EQ(Ctrl().CanAttack(p, 1.0f, tag), Plain(p, 1.0f, true, tag)) << what << " " << x;
                }
            }
    };
    for (int i = 0; i < 8; ++i) {
        const char* tag = i % 2 ? "enemy" : "ally";
        i % 2 ? Ctrl().AddEnemyUnit("02002") : Ctrl().AddAllyUnit("01002");
        check("placed");
        // Pairs at one x: the order of making breaks the ties.
        auto units = Units(tag);
        for (std::size_t j = 0; j < units.size(); ++j) {
            units[j]->gameObject().setLocalPosition({static_cast<float>(j / 2) * 2.0f - 2.0f, -1.0f, -3.2f});
            Ctrl().UnitMoved(units[j]->gameObject());
        }
        check("moved");
    }
    auto allies = Units("ally"), enemies = Units("enemy");
    ASSERT_GE(allies.size(), 2u);
    ASSERT_GE(enemies.size(), 2u);
    // Dying: never a target, even the nearest.
    enemies[0]->nowMode = Const::modeDestroy;
    check("dying");
    // Released to the pool mid-frame.
    enemies[1]->Destroyed();
    check("released");
    // Gone over to the other side (Conversion tells the searches itself).
    allies[0]->Conversion();
    check("converted");
    // A frame later, after the tweens have moved things.
    Frames(1);
    check("next frame");
    // Back from the pool at the entry point.
    Ctrl().AddEnemyUnit("02002");
    check("placed again");
    // Destroyed outright: gone from the searches before it is freed.
    auto& doomed = Candidate("ally", {4.0f, -1.0f, -3.2f});
    check("made");
    engine_.scene()->destroy(doomed);
    check("destroyed");
    Frames(2);
    check("freed");
}

}  // namespace
