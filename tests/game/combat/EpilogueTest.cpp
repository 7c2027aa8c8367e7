/*
 * Checks the end of a battle: how a win, loss or draw is decided, scored, shown, stored in the
 * profile and sent over HTTP. The tests reach the epilogue by playing a battle out, by landing a
 * single hit, or by setting the lives of the bases and calling ToEpilogue() directly. Play()
 * writes the stage data, selects the stage and loads it. The results are then read from the
 * controller, the labels, the Config profile and the form of the last request, where vdCd is "1"
 * for a win, "2" for a loss and "0" for a draw.
 */
#include <algorithm>

#include "engine/HeadlessHttpClient.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "game/battle/BattleOutcome.h"
#include "game/combat/CombatFixture.h"
#include "game/core/ProfileKey.h"

using Com::Quenby::Ostral::Config;
using Com::Quenby::Ostral::Const;
using Com::Quenby::Ostral::Unit::UnatA;

namespace {

// The profile lives on between Play() calls within one test, so a test can play several battles
// and watch its counters build up.
class EpilogueTest : public testsupport::CombatTest {
protected:
    // The HTTP client and the unit data are put in place here, before a test calls Play(), so the
    // scene loads with them.
    EpilogueTest() {
        http_ = &static_cast<engine::HeadlessHttpClient&>(
            engine_.provide<engine::HttpClient>(std::make_unique<engine::HeadlessHttpClient>(engine_.log())));
        // Ties unit 01004 to release key 1; the won battle below expects this unit to be announced
        // and made selectable.
        WriteJson("ReleaseList/01", {{"releaseList", {{{"keyNum", 1}, {"unitCode", "01004"}}}}});
        // An enemy brute that breaks the player's base in three blows.
        WriteInfo("01921", {{"lifePoint", 5000}, {"moveSpeed", 3}, {"attackRange", 6}, {"weaponDamagePoint", 1000}});
        CloneUnit("01002", "01921");
        // With 25 score points apiece, two of these felled give 50 destroy points, the sum the
        // draw test relies on.
        WriteInfo("01901", {{"lifePoint", 10}, {"scorePoint", 25}});
        CloneUnit("01002", "01901");
    }
    // Stages 1..n with the boss life given; plays `stageNo` at place 1.
    Com::Quenby::Ostral::StageCtrl& Play(float bossLife, const std::vector<Json>& scenario = {}, int stageNo = 1,
                                         int stages = 1) {
        // The larger of the two numbers is used, so the stage being played has a header even when
        // the caller leaves `stages` at 1. The scenario is written for that one stage.
        std::vector<Json> headers;
        for (int i = 1; i <= std::max(stages, stageNo); ++i) headers.push_back(Header(i, 1, "01001", bossLife));
        WriteStages(headers);
        WriteScenario(stageNo, scenario);
        Config::SetLastPlayStageNo(stageNo, 1);
        return Load();
    }
    // Needs at least one request, so call it after the epilogue has been reached; back() on an
    // empty list is undefined.
    const engine::HttpForm& LastForm() { return http_->requests().back().form; }
    // The result of find() is dereferenced unchecked, so the name must be a field of the form.
    std::string Field(const char* name) { return *LastForm().find(name); }
    bool Shown(engine::GameObject* o) { return o && o->activeSelf(); }
    float BaseLife(engine::GameObject* base) { return base->getComponent<UnatA>()->lifePoint; }

    // Not owned: the client was handed to the engine as a unique_ptr, and this pointer is good for
    // as long as the engine keeps it.
    engine::HeadlessHttpClient* http_ = nullptr;
};

TEST_F(EpilogueTest, AFullBattleWonByMeleeUnitsScoresAndAdvancesTheProfile) {
    auto& ctrl = Play(300.0f);
    Frames(5);
    for (int i = 0; i < 3; ++i) {
        ctrl.AddAllyUnit("01002");
        Frames(15);
    }
    Frames(8 * 30);
    ctrl.Rush(Const::TagAlly);
    ASSERT_TRUE(FramesUntil([&] { return ctrl.isEpilogue; }, 120 * 30));
    // Despite its name, elapsedTime serves as the moment the battle began: the clock minus it
    // gives the seconds played. Take it before running more frames, because the clock goes on and
    // plyTime is compared with it below.
    double seconds = engine_.time().time() - ctrl.elapsedTime;
    ASSERT_LE(seconds, 60.0);  // within the first minute: time bonus 1

    EXPECT_LE(BaseLife(ctrl.boss), 0.0f);
    EXPECT_EQ(ctrl.timeBonus, 1);
    EXPECT_EQ(ctrl.expPoint, 100);
    EXPECT_EQ(Label("ResultString"), "You Win！");
    EXPECT_EQ(Label("AmountString"), "100");
    EXPECT_EQ(Label("EnemyLPString"), "0");
    for (auto* o : {ctrl.panel, ctrl.resultString, ctrl.amountString, ctrl.getString, ctrl.expString, ctrl.newUnitIcon,
                    ctrl.newUnitString})
        EXPECT_TRUE(Shown(o)) << o->name();
    EXPECT_EQ(Label("NewUnitString"), "新ユニット登場！");
    // The sprite name gets an atlas prefix and slash only when the controller names an atlas.
    std::string atlas = ctrl.unitIconAtlas.empty() ? "" : ctrl.unitIconAtlas + "/";
    EXPECT_EQ(ctrl.newUnitIcon->getComponent<engine::SpriteRenderer>()->sprite(), atlas + "pd0100400");
    EXPECT_EQ(ctrl.resultClip, 1);

    EXPECT_EQ(Config::GetAccumulateScore(), 100);
    EXPECT_EQ(Config::GetVictoryPerStageNumOfTimes(1, 1), 1);
    EXPECT_EQ(Config::GetVictoryNumOfTimes(1), 1);
    EXPECT_EQ(Config::GetMaxPlayStageNo(1), 2);
    EXPECT_TRUE(Config::IsNewStage());
    EXPECT_NE(Config::GetSelectableUnit(1).find("01004"), std::string::npos);
    auto active = Config::GetActiveUnitList();
    EXPECT_NE(std::find(active.begin(), active.end(), "01004"), active.end());

    // One request for the whole battle: a second would mean that the epilogue was reported twice.
    ASSERT_EQ(http_->requests().size(), 1u);
    EXPECT_EQ(Field("score"), "100");
    EXPECT_EQ(Field("vdCd"), "1");
    EXPECT_EQ(Field("stgNo"), "1");
    EXPECT_EQ(Field("plyTime"), std::to_string(static_cast<int>(seconds)));

    // The field scrolls to the boss's end.
    Frames(20);
    EXPECT_NEAR(ctrl.gameObject().worldPosition().x, ctrl.rangeX, 1e-3f);
}

TEST_F(EpilogueTest, AFullBattleLostToARushBreaksThePlayersBaseAndCountsADefeat) {
    auto& ctrl = Play(5000.0f, {Entry(1.0f, "01921", 1.0f, 3), Entry(5.0f, "R", 0.0f, 1)});
    // Read before the battle ends, to show that a loss without destroy points leaves the total as
    // it was.
    int score = Config::GetAccumulateScore();
    ASSERT_TRUE(FramesUntil([&] { return ctrl.isEpilogue; }, 120 * 30));
    EXPECT_FLOAT_EQ(BaseLife(ctrl.player), 0.0f);
    EXPECT_EQ(Label("PlayerLPString"), "0");
    EXPECT_EQ(Label("ResultString"), "You Lose..");
    EXPECT_EQ(ctrl.expPoint, 0);
    EXPECT_EQ(ctrl.resultClip, 3);
    EXPECT_FALSE(Shown(ctrl.newUnitIcon));
    EXPECT_EQ(Config::GetAccumulateScore(), score);
    EXPECT_EQ(Config::GetMaxPlayStageNo(1), 1);
    EXPECT_EQ(Config::GetVictoryPerStageNumOfTimes(1, 1), 0);
    EXPECT_EQ(Field("vdCd"), "2");
    Frames(20);
    // The mirror of the won battle: the field ends at the player's side, hence the negative range.
    EXPECT_NEAR(ctrl.gameObject().worldPosition().x, -ctrl.rangeX, 1e-3f);
}

TEST_F(EpilogueTest, AFullBattleThatRunsOutOfTimeIsADrawScoringAFifth) {
    // Set before the battle so that the counter line looked for in the log at the end is not
    // filtered out.
    engine_.log().setLevel("debug");
    auto& ctrl = Play(5000.0f, {Entry(1.0f, "01901", 1.0f, 2)});
    // The player's first unit meets the two weak enemies at the waiting lines' middle.
    ASSERT_TRUE(FramesUntil([&] { return Units(Const::TagEnemy).size() == 2; }, 5 * 30));
    Frames(60);
    for (auto* u : Units(Const::TagEnemy)) u->lifePoint = 0.0f;  // felled: 2 x 25 points
    // The limit of 190 seconds leaves room beyond the 181 at which the battle is expected to end.
    ASSERT_TRUE(FramesUntil([&] { return ctrl.isEpilogue; }, 190 * 30));
    EXPECT_GE(engine_.time().time() - ctrl.elapsedTime, 181.0);
    EXPECT_EQ(ctrl.destroyPoint, 50);
    // A fifth of the destroy points: 50 / 5 = 10.
    EXPECT_EQ(ctrl.expPoint, 10);
    EXPECT_EQ(Label("ResultString"), "Draw..");
    EXPECT_EQ(ctrl.resultClip, 2);
    EXPECT_EQ(Config::GetAccumulateScore(), 10);
    EXPECT_TRUE(engine_.log().contains("VictoryPerStageNumOfTimes=0"));
    EXPECT_EQ(Field("vdCd"), "0");
    EXPECT_EQ(Field("plyTime"), "181");
}

// The expected wins fit (100 + destroyPoint) * timeBonus / (priorWins + 1): (100 + 95) * 3 = 585
// for the first, 600 / 2 = 300 for the second and 600 / 3 = 200 for the third. A draw gives 95 / 5
// = 19, and a loss 95 / 10, cut down to 9. When both bases have fallen, the player's fall decides
// and it is a loss.
TEST_F(EpilogueTest, ScoresOfEachOutcome) {
    struct Case {
        const char* name;
        float playerLife, bossLife;
        int timeBonus, destroyPoint, priorWins, expected;
        const char* vdCd;
    };
    const Case cases[] = {
        {"loss", 0, 100, 3, 95, 0, 9, "2"},        {"draw", 100, 100, 3, 95, 0, 19, "0"},
        {"first win", 100, 0, 3, 95, 0, 585, "1"}, {"second win", 100, 0, 6, 0, 1, 300, "1"},
        {"third win", 100, 0, 6, 0, 2, 200, "1"},  {"both fell: loss", 0, 0, 6, 0, 0, 0, "2"},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so the total checked below is 1000 plus this case's points
        // alone.
        Config::SetAccumulateScore(1000);
        // This can raise the stored win count but not lower it, so the order of the cases matters.
        // The first win leaves 1 and the second leaves 2, just what the next rows ask for; a row
        // wanting fewer wins must come before them.
        for (int i = Config::GetVictoryPerStageNumOfTimes(1, 1); i < c.priorWins; ++i)
            Config::AddVictoryPerStageNumOfTimes(1, 1);
        auto& ctrl = Play(5000.0f);
        Frames(1);
        // No frame runs between these assignments and ToEpilogue(), so the score is worked out
        // from exactly the values in the table.
        ctrl.player->getComponent<UnatA>()->lifePoint = c.playerLife;
        ctrl.boss->getComponent<UnatA>()->lifePoint = c.bossLife;
        ctrl.timeBonus = c.timeBonus;
        ctrl.destroyPoint = c.destroyPoint;
        ctrl.ToEpilogue();
        EXPECT_EQ(ctrl.expPoint, c.expected) << c.name;
        EXPECT_EQ(Config::GetAccumulateScore(), 1000 + c.expected) << c.name;
        EXPECT_EQ(Field("vdCd"), c.vdCd) << c.name;
        EXPECT_EQ(Field("remStn"), "0") << c.name;
        EXPECT_TRUE(ctrl.isEpilogue);
    }
}

TEST_F(EpilogueTest, CountersAndStageProgressByOutcome) {
    // Win of the furthest stage: the next opens once.
    auto win = [&](int stage) {
        // Headers for 100 stages are written, so the same helper can play stage 1, 2 or 100.
        auto& ctrl = Play(5000.0f, {}, stage, 100);
        Frames(1);
        ctrl.boss->getComponent<UnatA>()->lifePoint = 0.0f;
        ctrl.ToEpilogue();
    };
    win(1);
    EXPECT_EQ(Config::GetMaxPlayStageNo(1), 2);
    EXPECT_TRUE(Config::IsNewStage());
    // Stage 2 is already open, so stage 1 is no longer the furthest: nothing opens and the
    // new-stage flag goes back to false.
    win(1);
    EXPECT_EQ(Config::GetMaxPlayStageNo(1), 2);
    EXPECT_FALSE(Config::IsNewStage());
    EXPECT_EQ(Config::GetVictoryNumOfTimes(1), 1);  // a repeated win is no new distinct stage
    win(2);
    EXPECT_EQ(Config::GetMaxPlayStageNo(1), 3);
    EXPECT_TRUE(Config::IsNewStage());
    EXPECT_EQ(Config::GetVictoryNumOfTimes(1), 2);
    // Stage 100 reached: winning it opens nothing further.
    while (Config::GetMaxPlayStageNo(1) < 100) Config::AddMaxPlayStageNo(1);
    win(100);
    EXPECT_EQ(Config::GetMaxPlayStageNo(1), 100);
    EXPECT_FALSE(Config::IsNewStage());

    // Draws count as battles and defeats, wins only as battles. (Counter keys
    // are read back from the profile store.)
    auto& prefs = engine_.preferences();
    auto battles = prefs.getInt(Com::Quenby::Ostral::ProfileKey::BattleNumOfTimes, 0);
    auto defeats = prefs.getInt(Com::Quenby::Ostral::ProfileKey::DefeatNumOfTimes, 0);
    // The four calls of win(), the repeated stage included.
    EXPECT_EQ(battles, 4);
    EXPECT_EQ(defeats, 0);
    auto& ctrl = Play(5000.0f);
    Frames(1);
    // Both bases still stand, so this ends as a draw.
    ctrl.ToEpilogue();
    EXPECT_EQ(prefs.getInt(Com::Quenby::Ostral::ProfileKey::BattleNumOfTimes, 0), 5);
    EXPECT_EQ(prefs.getInt(Com::Quenby::Ostral::ProfileKey::DefeatNumOfTimes, 0), 1);
}

TEST_F(EpilogueTest, TheEndFreezesEveryUnitAndBaseAndIgnoresHits) {
    auto& ctrl = Play(5000.0f, {Entry(1.0f, "01921", 1.0f, 2)});
    ctrl.AddAllyUnit("01002");
    ASSERT_TRUE(FramesUntil([&] { return Units(Const::TagEnemy).size() == 2; }, 5 * 30));
    Frames(10);  // everyone mid-walk, the player's base still dropping in
    // Poison with time 0 does not run out by itself, so it would go on draining this unit during
    // the frames below if the end did not stop it.
    Units(Const::TagEnemy).front()->SetEffect(Com::Quenby::Ostral::EffectType::LifePointDown, 50.0f, 0.0f);
    ctrl.ToEpilogue();
    std::vector<std::pair<engine::GameObject*, engine::Vec3>> where;
    for (const char* tag : {Const::TagAlly, Const::TagEnemy})
        for (auto* o : engine_.scene()->findAllByTag(tag)) {
            EXPECT_FALSE(engine::Tween::isTweening(*o)) << o->name();
            where.emplace_back(o, o->localPosition());
        }
    // Keeps the position checks below from passing on a list that is empty or too short.
    ASSERT_GE(where.size(), 5u);
    // The lives are read after the end and before the weapons are armed, so a hit of 100 or
    // further poison would show as a difference.
    float bossLife = BaseLife(ctrl.boss);
    auto& w = MakeWeapon("TestSword", {{"type", "WeaponA"}, {"unitCode", "01921"}});
    Arm(w, Const::TagAllyWeapon, ctrl.boss->localPosition(), 100.0f);
    UnatB* enemy = Units(Const::TagEnemy).front();
    float enemyLife = enemy->lifePoint;
    auto& w2 = MakeWeapon("TestSword2", {{"type", "WeaponA"}, {"unitCode", "01921"}});
    Arm(w2, Const::TagAllyWeapon, enemy->gameObject().localPosition(), 100.0f);
    Frames(60);
    for (auto& [o, p] : where) {
        EXPECT_NEAR(o->localPosition().x, p.x, 1e-5f) << o->name();
        EXPECT_NEAR(o->localPosition().y, p.y, 1e-5f) << o->name();
    }
    EXPECT_FLOAT_EQ(BaseLife(ctrl.boss), bossLife);
    EXPECT_FLOAT_EQ(enemy->lifePoint, enemyLife);
    EXPECT_EQ(http_->requests().size(), 1u);
}

// A hit that leaves a base with less than 0.001 life fells it, and the
// outcome reads the same threshold: the boss so left is a win, the
// player's base so left a loss, never a draw.
TEST_F(EpilogueTest, ABaseLeftWithLessThanTheFallLifeIsDownInTheOutcome) {
    struct Case {
        bool boss;  // whose base is hit
        const char* outcome;
        const char* label;
        const char* vdCd;
    };
    const Case cases[] = {{true, "win", "You Win！", "1"}, {false, "loss", "You Lose..", "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        auto& ctrl = Play(5000.0f);
        Frames(1);
        engine::GameObject* base = c.boss ? ctrl.boss : ctrl.player;
        // The hit takes 0.001 of this 0.0015 and leaves about 0.0005: above zero, yet below
        // kFallLife. A test for life <= 0 would still count the base as standing.
        base->getComponent<UnatA>()->lifePoint = 0.0015f;
        auto& w = MakeWeapon(std::string("Graze") + c.outcome, {{"type", "WeaponA"}, {"unitCode", "01921"}});
        // The weapon carries the tag of the side opposing the base. The last argument is the
        // damage, so the 1000 points in the data of 01921 play no part.
        Arm(w, c.boss ? Const::TagAllyWeapon : Const::TagEnemyWeapon, base->localPosition(), 0.001f);
        Frames(1);
        EXPECT_GT(BaseLife(base), 0.0f);
        EXPECT_LT(BaseLife(base), UnatA::kFallLife);
        // ToEpilogue() is not called in this test: the hit itself has to end the battle.
        EXPECT_TRUE(ctrl.isEpilogue);
        EXPECT_STREQ(Com::Quenby::Ostral::BattleOutcome::Outcome(ctrl), c.outcome);
        EXPECT_EQ(Label("ResultString"), c.label);
        EXPECT_EQ(Field("vdCd"), c.vdCd);
    }
}

}  // namespace
