/*
 * Parses small JSON literals into the data asset types and checks their lookups by code and by key
 * number. It also checks the helper that turns a bare JSON array into a list of entities.
 */
#include <gtest/gtest.h>

#include "game/core/JsonUtil.h"
#include "game/core/ReleaseListData.h"
#include "game/core/StageSenarioEntity.h"
#include "game/core/UnitExplData.h"

using namespace Com::Quenby::Ostral;

namespace {

// The repeated 01002 must give its first entry, and the prefix 0100 must match nothing. Ember Imp
// has no unitExplanation, which reads as empty text rather than failing.
TEST(DataAssetTest, UnitExplanationLookupTakesTheFirstExactMatch) {
    auto data = nlohmann::json::parse(R"({"UnitExplList": [
        {"unitCode": "01002", "unitName": "Squire", "unitExplanation": "first"},
        {"unitCode": "01002", "unitName": "Squire", "unitExplanation": "second"},
        {"unitCode": "02002", "unitName": "Ember Imp"}]})")
                    .get<Data::UnitExplData>();
    ASSERT_NE(data.GetUnitExplEntity("01002"), nullptr);
    EXPECT_EQ(data.GetUnitExplEntity("01002")->UnitExplanation(), "first");
    EXPECT_EQ(data.GetUnitExplEntity("02002")->UnitExplanation(), "");
    EXPECT_EQ(data.GetUnitExplEntity("0100"), nullptr);
    EXPECT_EQ(data.GetUnitExplEntity(""), nullptr);
}

TEST(DataAssetTest, ReleaseListLookup) {
    auto data = nlohmann::json::parse(R"({"releaseList": [{"keyNum": 2, "unitCode": "01004"},
        {"keyNum": 2, "unitCode": "01005"}, {"unitCode": "01006"}]})")
                    .get<Data::ReleaseListData>();
    EXPECT_EQ(data.GetReleaseListEntity(2)->UnitCode(), "01004");
    EXPECT_EQ(data.GetReleaseListEntity(0)->UnitCode(), "01006");  // absent keyNum reads as 0
    EXPECT_EQ(data.GetReleaseListEntity(3), nullptr);
}

TEST(DataAssetTest, ListFromJsonReadsABareArray) {
    auto list = Utility::JsonUtil::ListFromJson<Entity::StageSenarioEntity>(
        R"([{"startTime": 3, "unitCode": "01002"}, {"unitCode": "R", "repeatCount": 2}])");
    // An assertion, not an expectation, because the next lines index the list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].startTime, 3.0f);
    EXPECT_EQ(list[1].repeatCount, 2);
    EXPECT_TRUE(Utility::JsonUtil::ListFromJson<Entity::StageSenarioEntity>("[]").empty());
    // A well-formed object and a truncated array fail for different reasons, but both surface as
    // the JSON library's base exception.
    EXPECT_THROW(Utility::JsonUtil::ListFromJson<Entity::StageSenarioEntity>(R"({"a": 1})"), nlohmann::json::exception);
    EXPECT_THROW(Utility::JsonUtil::ListFromJson<Entity::StageSenarioEntity>("[1,"), nlohmann::json::exception);
}

}  // namespace
