/*
 * Checks the values Config reads from the unit and release list assets, and how they combine with
 * the stored profile. The fixture writes one unit and one release list into the test's own asset
 * folder; the tests then ask for values that exist, are missing or are malformed.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "game/core/Config.h"
#include "game/core/ConfigFixture.h"

using Com::Quenby::Ostral::Config;

namespace {

class ConfigUnitTest : public testsupport::ConfigTest {
protected:
    // The base constructor has already added the asset folder to the engine and bound Config, so
    // writing the files is all that is left.
    ConfigUnitTest() {
        writeAsset("UnitInfomation/02009.json", R"({"placeNo": 2, "unitNo": 9, "unitCode": "02009",
            "initNumSummons": 3, "incNumSummons": 2, "limitNumSummons": 8, "scorePoint": 40,
            "lifePoint": 250, "moveSpeed": 2, "attackRange": 35, "summonCost": 150,
            "weaponMoveSpeed": 4.5, "weaponDamagePoint": 25, "weaponAttackRound": 3,
            "damageTypeNormal": 1.0, "damageTypeHoly": 0.5, "damageTypeFire": 2.0, "damageTypePoison": 0.25})");
        writeAsset("ReleaseList/01.json", R"({"releaseList": [{"keyNum": 1, "unitCode": "01003"},
            {"keyNum": 2, "unitCode": "02004"}, {"keyNum": 2, "unitCode": "03005"}]})");
    }
};

TEST_F(ConfigUnitTest, ParametersFromTheAsset) {
    EXPECT_EQ(Config::GetSummonCost("02009"), 150);
    // The asset holds 35, and the range is a tenth of it. The speeds are passed on unscaled.
    EXPECT_FLOAT_EQ(Config::GetAttackRange("02009"), 3.5f);
    EXPECT_FLOAT_EQ(Config::GetMoveSpeed("02009"), 2.0f);
    EXPECT_EQ(Config::GetWeaponAttackRound("02009"), 3);
    EXPECT_FLOAT_EQ(Config::GetWeaponMoveSpeed("02009"), 4.5f);
    EXPECT_EQ(Config::GetUnitScorePoint("02009"), 40);
    EXPECT_EQ(Config::GetIncNumOfSummons("02009"), 2);
    EXPECT_EQ(Config::GetLimitNumSummons("02009"), 8);
}

// The results fit three quarters rounded down: 187.5 becomes 187 and 18.75 becomes 18.
TEST_F(ConfigUnitTest, OtherPlaceShareIsRoundedDown) {
    EXPECT_EQ(Config::GetLifePoint("02009", true), 250.0f);
    EXPECT_EQ(Config::GetLifePoint("02009", false), 187.0f);
    EXPECT_EQ(Config::GetWeaponDamagePoint("02009", true), 25.0f);
    EXPECT_EQ(Config::GetWeaponDamagePoint("02009", false), 18.0f);
}

// Types 0 to 3 select normal, holy, fire and poison; numbers outside that range, such as 9 and -1,
// give 1.
TEST_F(ConfigUnitTest, DamageRateByType) {
    const std::pair<int, float> cases[] = {{0, 1.0f}, {1, 0.5f}, {2, 2.0f}, {3, 0.25f}, {9, 1.0f}, {-1, 1.0f}};
    for (auto [type, rate] : cases) EXPECT_FLOAT_EQ(Config::GetDamageRate("02009", type), rate) << type;
}

// An unknown unit costs the largest int, while its other values are zero.
TEST_F(ConfigUnitTest, MissingAssetGivesTheFallbacks) {
    EXPECT_EQ(Config::GetSummonCost("99001"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Config::GetLifePoint("99001", false), 0.0f);
    EXPECT_EQ(Config::GetAttackRange("99001"), 0.0f);
    EXPECT_EQ(Config::GetLimitNumSummons("99001"), 0);
    EXPECT_EQ(Config::GetMaxNumOfSummons("01", "99001"), 0);
    // The fallback is not stored, so it cannot later hide a real starting value.
    EXPECT_FALSE(prefs().hasKey("maxnumofsummons0199001"));
}

// The first read copies initNumSummons into the profile; from then on the stored number counts.
TEST_F(ConfigUnitTest, MaxNumOfSummonsStartsFromTheAsset) {
    EXPECT_EQ(Config::GetMaxNumOfSummons("01", "02009"), 3);
    EXPECT_EQ(prefs().getInt("maxnumofsummons0102009", -1), 3);
    Config::SetMaxNumOfSummons("01", "02009", 5);
    EXPECT_EQ(Config::GetMaxNumOfSummons("01", "02009"), 5);
}

// Key 2 is listed twice and the earlier entry wins. An unknown key and a place without a list both
// give no value, and the missing list is also logged.
TEST_F(ConfigUnitTest, ReleaseListTakesTheFirstMatch) {
    EXPECT_EQ(Config::GetReleaseUnitCode(1, 2), "02004");
    EXPECT_EQ(Config::GetReleaseUnitCode(1, 1), "01003");
    EXPECT_EQ(Config::GetReleaseUnitCode(1, 7), std::nullopt);
    EXPECT_EQ(Config::GetReleaseUnitCode(3, 1), std::nullopt);
    EXPECT_TRUE(engine_.log().contains("place 3 has no release list"));
}

TEST_F(ConfigUnitTest, MalformedAssetNamesTheFile) {
    writeAsset("UnitInfomation/01009.json", R"({"lifePoint": "many"})");
    // Caught by hand because the message has to name the broken file.
    try {
        Config::GetLifePoint("01009", true);
        FAIL() << "no error";
    } catch (const engine::ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("UnitInfomation/01009.json"), std::string::npos) << e.what();
    }
}

}  // namespace
