/*
 * Checks that the shipped record files and data assets agree with each other. The fixture points
 * an engine at the source and build asset folders and binds Config to it; the tests then follow
 * references from stages to bosses and scenario units, and from unit codes to parameters, texts
 * and release lists.
 */
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "game/core/Config.h"
#include "game/core/DataAssets.h"
#include "game/core/QuenbyComms.h"
#include "game/core/RecordFile.h"
#include "game/core/StageSenarioEntity.h"
#include "support/EngineFixture.h"

using namespace Com::Quenby::Ostral;

namespace {

// The data the game ships: the packed record files of the build and the
// data assets of the source tree must fit together.
class ShippedDataTest : public testsupport::EngineTest {
protected:
    // The key setting is declared and the environment loaded before Config is bound, so an
    // overridden key is in place when the first record file is decrypted.
    ShippedDataTest() {
        engine_.resources().addRoot(OSTRAL_SOURCE_ASSETS);
        engine_.resources().addRoot(OSTRAL_BUILD_ASSETS);
        engine_.setPreferences(std::make_unique<engine::Preferences>());
        // The build packs with the data-key setting; honour the same override.
        Common::QuenbyComms::DeclareSettings(engine_.settings());
        engine_.settings().loadEnvironment();
        Config::Bind(engine_);
    }
    // Runs before the base class is destroyed, so Config lets go of the engine while it still
    // exists.
    ~ShippedDataTest() override { Config::Unbind(); }
};

TEST_F(ShippedDataTest, EveryStageHasABossAndAScenarioOfKnownUnits) {
    std::int32_t stage = 1;
    // Stages are counted from 1, and the first position without a header ends the loop.
    for (; auto header = Config::GetStageEntity(stage); ++stage) {
        EXPECT_GT(header->stageBackNo, 0) << stage;
        EXPECT_GT(header->enemyBossLifePoint, 0.0f) << stage;
        EXPECT_NE(Data::DataAssets::Of(engine_).UnitInfo(header->enemyBossUnitCode), nullptr) << stage;
        auto scenario = Utility::RecordFile::Load<Entity::StageSenarioEntity>(
            engine_.resources(), Entity::StageSenarioEntity::ResourcePath(stage));
        EXPECT_FALSE(scenario.empty()) << stage;
        for (const auto& e : scenario) {
            // An entry with this code does not name a unit, so it has no summon limit to look up.
            if (e.unitCode == "R") continue;
            EXPECT_GT(Config::GetLimitNumSummons(e.unitCode), 0) << stage << " " << e.unitCode;
        }
    }
    // The loop stops one past the last stage: with five stages it ends at 6. This also keeps the
    // test from passing when no stage was found at all.
    EXPECT_GE(stage - 1, 5);
}

TEST_F(ShippedDataTest, StartingUnitsHaveParametersNamesAndReleaseLists) {
    for (const char* code : {"01001", "01002", "02001", "02002", "03001", "03002"}) {
        const auto* info = Data::DataAssets::Of(engine_).UnitInfo(code);
        ASSERT_NE(info, nullptr) << code;
        EXPECT_EQ(info->unitCode, code);
        EXPECT_GT(info->lifePoint, 0) << code;
        // The language number is the suffix of the asset path, and both languages must name each
        // starting unit.
        for (int lang : {0, 1}) {
            const auto* expl =
                Data::DataAssets::Of(engine_).UnitExpl(Data::UnitExplData::PathUnitExplData + std::to_string(lang));
            ASSERT_NE(expl, nullptr) << lang;
            ASSERT_NE(expl->GetUnitExplEntity(code), nullptr) << code << " " << lang;
            EXPECT_FALSE(expl->GetUnitExplEntity(code)->UnitName().empty());
        }
    }
    EXPECT_LT(Config::GetSummonCost("01002"), std::numeric_limits<std::int32_t>::max());
    for (std::uint8_t place : {1, 2, 3}) {
        const auto* list = Data::DataAssets::Of(engine_).ReleaseList(place);
        ASSERT_NE(list, nullptr) << int(place);
        std::set<std::int32_t> keys;
        for (const auto& e : list->releaseList) {
            // A lookup by key number returns the first match, so a second entry with the same
            // number could never be reached.
            EXPECT_TRUE(keys.insert(e.KeyNum()).second) << "duplicate keyNum " << e.KeyNum();
            EXPECT_EQ(e.UnitCode().size(), 5u);
        }
        // Key number 1 must lead to a unit in each of the three places.
        EXPECT_TRUE(Config::GetReleaseUnitCode(place, 1).has_value());
    }
}

}  // namespace
