#include <algorithm>
#include <string>
#include <vector>

#include "engine/CircleCollider2D.h"
#include "game/combat/CombatFixture.h"
#include "game/unit/UnatD.h"

using Com::Quenby::Ostral::Config;
using Com::Quenby::Ostral::Const;
using Com::Quenby::Ostral::EffectType;

namespace {

// What a unit does to the opponent it meets, and how the test sees it done.
enum class Deed { Damage, DamageAndEffect, OwnSideEffect, OtherSideEffect, Conversion };

struct Kind {
    const char* code;
    Deed deed;
    EffectType effect = EffectType::Null;  // the effect the deed gives, where it gives one
};

// Every fighting unit of the three armies, by role (002 melee, 003 tank, 004 archer, 005 thrower,
// 006 support for its own side, 007 area against the other side, 008 converter).
const std::vector<Kind> kArmy = {
    {"01002", Deed::Damage},
    {"01003", Deed::Damage},
    {"01004", Deed::Damage},
    {"01005", Deed::Damage},
    {"01006", Deed::OwnSideEffect, EffectType::LifePointUp},
    {"01007", Deed::OtherSideEffect, EffectType::AttackSpeedDown},
    {"01008", Deed::Conversion},
    {"02002", Deed::Damage},
    {"02003", Deed::Damage},
    {"02004", Deed::Damage},
    {"02005", Deed::Damage},
    {"02006", Deed::OwnSideEffect, EffectType::WeaponDamagePointDown},
    {"02007", Deed::OtherSideEffect, EffectType::MoveSpeedDown},
    {"02008", Deed::Conversion},
    {"03002", Deed::Damage},
    {"03003", Deed::Damage},
    {"03004", Deed::DamageAndEffect, EffectType::LifePointDown},
    {"03005", Deed::DamageAndEffect, EffectType::MoveSpeedDown},
    {"03006", Deed::OwnSideEffect, EffectType::AttackSpeedUp},
    {"03007", Deed::OtherSideEffect, EffectType::WeaponDamagePointUp},
    {"03008", Deed::Conversion},
};

// Counts the summons a destroyed ally gives back, as the formation buttons' holder.
struct SummonBack : engine::Component {
    int calls = 0;
    std::string code;
    void awake() override {
        answer("AddNumOfSummon", [this](const engine::EventArgs& a) {
            ++calls;
            code = a.stringValue;
        });
    }
};

class ArmyBattleTest : public testsupport::CombatTest {
protected:
    ArmyBattleTest() {
        // A still, unarmed opponent that outlives every test.
        WriteInfo("01901", {{"lifePoint", 100000}, {"weaponDamagePoint", 0}});
        CloneUnit("01002", "01901", [](Json& t) {
            t["components"][0].erase("weapon");
            auto& kids = t["children"];
            for (auto it = kids.begin(); it != kids.end(); ++it)
                if ((*it)["name"] == "Weapon") {
                    kids.erase(it);
                    break;
                }
        });
    }
    SummonBack& Holder() {
        auto* h = Ctrl().battleUnits->getComponent<SummonBack>();
        return h ? *h : Ctrl().battleUnits->addComponent<SummonBack>();
    }
    // Summons a unit of `code` the way the battle does (entry circle included).
    UnatB& Summon(const std::string& code, const char* tag) {
        if (std::string(tag) == Const::TagAlly)
            Ctrl().AddAllyUnit(code);
        else
            Ctrl().AddEnemyUnit(code);
        UnatB& u = *Units(tag).back();
        Frames(1);
        return u;
    }
    // A deadly poison: the unit's frame step finds its life gone and destroys it.
    static void Poison(UnatB& u) { u.SetEffect(EffectType::LifePointDown, 1e7f, 1.0f); }
    static float Ahead(const char* tag) { return std::string(tag) == Const::TagAlly ? -1.0f : 1.0f; }
};

// Each unit, for either side: summoned, walks up to an opponent, does its deed there, and when it
// dies pays as its side does (an enemy its score, an ally a summon back).
TEST_F(ArmyBattleTest, EveryUnitIsSummonedReachesAnOpponentDoesItsDeedAndDiesAndPays) {
    for (const Kind& kind : kArmy) {
        for (const char* side : {Const::TagAlly, Const::TagEnemy}) {
            SCOPED_TRACE(std::string(kind.code) + " " + side);
            auto& ctrl = Start();
            auto& holder = Holder();
            const char* other = std::string(side) == Const::TagAlly ? Const::TagEnemy : Const::TagAlly;
            UnatB& u = Summon(kind.code, side);
            Frames(45);  // the summon circle's entry ends
            const engine::Vec3 from = u.gameObject().localPosition();
            // The opponent stands two units beyond the unit's reach, in its lane.
            const float gap = Config::GetAttackRange(kind.code) + 2.0f;
            UnatB& foe = Place("01901", other, {from.x + gap * Ahead(side), from.y, from.z});
            const float foeLife = foe.lifePoint;
            // Enemies hold at their wait line until they rush for the nearest opponent.
            if (std::string(side) == Const::TagEnemy) ctrl.Rush(side);
            auto done = [&] {
                switch (kind.deed) {
                    case Deed::Damage:
                        return foe.lifePoint < foeLife;
                    case Deed::DamageAndEffect:
                        return foe.lifePoint < foeLife && EffectOf(foe, kind.effect);
                    case Deed::OwnSideEffect:
                        return EffectOf(u, kind.effect) != nullptr;
                    case Deed::OtherSideEffect:
                        return EffectOf(foe, kind.effect) != nullptr;
                    case Deed::Conversion:
                        return foe.gameObject().compareTag(side);
                }
                return false;
            };
            ASSERT_TRUE(FramesUntil(done, 30 * 30));
            // An area's carrier also fights: it goes on to the opponent and hurts it.
            if (kind.deed != Deed::Conversion) {
                ASSERT_TRUE(FramesUntil([&] { return foe.lifePoint < foeLife; }, 30 * 30));
            }
            const float walked = (u.gameObject().localPosition().x - from.x) * Ahead(side);
            EXPECT_GT(walked, 0.8f);
            if (kind.deed != Deed::Conversion) {
                EXPECT_NEAR(foeLife - foe.lifePoint, u.weaponDamagePoint * foe.damageRate,
                            0.02f * foeLife + 1.0f);  // a poison effect may have taken a little more
                Poison(u);
            }
            ASSERT_TRUE(FramesUntil([&] { return !u.gameObject().activeSelf(); }, 4 * 30));
            Frames(30);
            if (std::string(side) == Const::TagEnemy) {
                EXPECT_EQ(ctrl.destroyPoint, Config::GetUnitScorePoint(kind.code));
                EXPECT_EQ(holder.calls, 0);
            } else {
                EXPECT_EQ(ctrl.destroyPoint, 0);
                EXPECT_EQ(holder.calls, 1);
                EXPECT_EQ(holder.code, kind.code);
            }
        }
    }
}

// Every armed unit's weapon (melee, projectile or explosive) hits a still opponent both where the
// two bodies touch and at the far end of the unit's reach.
TEST_F(ArmyBattleTest, EveryWeaponHitsAStillOpponentAtTheShortestAndLongestAttackDistance) {
    constexpr float kTargetRadius = 0.45f;  // the opponent's body (the Squire's)
    for (const Kind& kind : kArmy) {
        if (kind.deed == Deed::Conversion) continue;
        for (const char* side : {Const::TagAlly, Const::TagEnemy}) {
            const char* other = std::string(side) == Const::TagAlly ? Const::TagEnemy : Const::TagAlly;
            Start();
            UnatB& probe = Place(kind.code, side, {0.0f, -1.0f, -3.2f});
            const float radius = probe.gameObject().getComponent<engine::CircleCollider2D>()->radius();
            const float shortest = radius + kTargetRadius + 0.02f;
            const float longest = Config::GetAttackRange(kind.code) + kTargetRadius - 0.05f;
            for (float distance : {shortest, std::max(shortest, longest)}) {
                SCOPED_TRACE(std::string(kind.code) + " " + side + " at " + std::to_string(distance));
                Start();
                UnatB& u = Place(kind.code, side, {0.0f, -1.0f, -3.2f});
                UnatB& foe = Place("01901", other, {distance * Ahead(side), -1.0f, -3.2f});
                const float foeLife = foe.lifePoint;
                EXPECT_TRUE(FramesUntil([&] { return foe.lifePoint < foeLife; }, 8 * 30));
                EXPECT_NEAR(u.gameObject().localPosition().x, 0.0f, 0.3f);  // it attacked from where it stood
            }
        }
    }
}

// The enemy's base makes its summoning gesture when its scenario sends a unit, and flinches when hit.
TEST_F(ArmyBattleTest, TheEnemyBaseGesturesWhenItSendsAUnitAndFlinchesWhenHit) {
    auto& ctrl = Start({Entry(1.0f, "02002", 100.0f, 1)});
    Frames(1);  // the base's start step
    auto* base = ctrl.boss->getComponent<Com::Quenby::Ostral::Unit::UnatA>();
    ASSERT_NE(base->animator, nullptr);
    const std::size_t before = Units(Const::TagEnemy).size();
    ASSERT_TRUE(FramesUntil([&] { return Units(Const::TagEnemy).size() > before; }, 3 * 30));
    EXPECT_TRUE(base->animator->isInState("unat0100100@attack"));
    ASSERT_TRUE(FramesUntil([&] { return base->animator->isInState("unat0100100@wait"); }, 30));
    base->Damage();
    Frames(1);
    EXPECT_TRUE(base->animator->isInState("unat0100100@damage"));
}

}  // namespace
