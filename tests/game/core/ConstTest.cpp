/*
 * Pins down the fixed texts, tables and small functions of Const that the game builds on. One
 * table of tags drives two tests: the first checks the operations on tag text, the second checks
 * that the classification into kinds gives the same answers. The rest covers scale, level tables,
 * names built from codes, starting rosters, the id alphabet and enum numbers.
 */
#include "game/core/Const.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/ProfileKey.h"

using Com::Quenby::Ostral::Const;
using Com::Quenby::Ostral::EffectType;
using Com::Quenby::Ostral::ProfileKey;

namespace {

struct TagCase {
    const char* tag;
    const char* opponent;
    const char* weapon;  // nullptr: no text
    const char* effect;
    const char* unit;
    bool isWeapon;
    bool isEffect;
};

// Only the two side tags have an opponent; other texts come back unchanged. Weapon and effect tags
// lead back to their unit, but a weapon tag cannot be turned into another weapon or effect tag.
const TagCase kTagCases[] = {
    {"ally", "enemy", "allyWeapon", "allyEffect", "ally", false, false},
    {"enemy", "ally", "enemyWeapon", "enemyEffect", "enemy", false, false},
    {"allyWeapon", "allyWeapon", nullptr, nullptr, "ally", true, false},
    {"enemyWeapon", "enemyWeapon", nullptr, nullptr, "enemy", true, false},
    {"allyEffect", "allyEffect", nullptr, nullptr, "ally", false, true},
    {"enemyEffect", "enemyEffect", nullptr, nullptr, "enemy", false, true},
    {"Ally", "Ally", nullptr, nullptr, nullptr, false, false},  // case-sensitive
    {"", "", nullptr, nullptr, nullptr, false, false},
};

// Tells "no text" apart from an empty text: a view without text has a null data pointer, which
// comparing contents alone would not show.
void expectText(std::string_view got, const char* want, const std::string& what) {
    if (want == nullptr) {
        EXPECT_EQ(got.data(), nullptr) << what;
        EXPECT_TRUE(got.empty()) << what;
    } else {
        EXPECT_EQ(got, want) << what;
    }
}

}  // namespace

TEST(ConstTest, TagOperationsMapEveryTag) {
    for (const auto& c : kTagCases) {
        std::string tag = c.tag;
        EXPECT_EQ(Const::TagOpponent(tag), c.opponent) << tag;
        expectText(Const::ToWeaponTag(tag), c.weapon, "ToWeaponTag " + tag);
        expectText(Const::ToEffectTag(tag), c.effect, "ToEffectTag " + tag);
        expectText(Const::ToUnitTag(tag), c.unit, "ToUnitTag " + tag);
        EXPECT_EQ(Const::IsWeaponTag(tag), c.isWeapon) << tag;
        EXPECT_EQ(Const::IsEffectTag(tag), c.isEffect) << tag;
    }
}

// Both forms must agree for every tag, so a new tag has to be added to both.
TEST(ConstTest, TagKindsAgreeWithTheTextOperations) {
    using Kind = Const::TagKind;
    // Kinds other than the two sides become an empty view, which equals the missing text from
    // ToUnitTag because views compare by content.
    auto text = [](Kind k) -> std::string_view {
        return k == Kind::Ally ? Const::TagAlly : k == Kind::Enemy ? Const::TagEnemy : std::string_view{};
    };
    std::vector<std::string> tags;
    for (const auto& c : kTagCases) tags.emplace_back(c.tag);
    // Same lengths as the real tags, one letter off.
    for (const char* nearMiss : {"allx", "enemx", "allyWeapoX", "allyEffecX", "enemyWeapoX", "enemyEffecX", "Untagged"})
        tags.emplace_back(nearMiss);
    // The near misses would be accepted by a classification that looked only at the length or the
    // first letters.
    for (const std::string& tag : tags) {
        const Kind k = Const::KindOfTag(tag);
        EXPECT_EQ(Const::IsEffectKind(k), Const::IsEffectTag(tag)) << tag;
        EXPECT_EQ(text(Const::SideOfKind(k)), Const::ToUnitTag(tag)) << tag;
        EXPECT_EQ(k == Kind::AllyWeapon || k == Kind::EnemyWeapon, Const::IsWeaponTag(tag)) << tag;
        EXPECT_EQ(k == Kind::Ally, tag == Const::TagAlly) << tag;
        EXPECT_EQ(k == Kind::Enemy, tag == Const::TagEnemy) << tag;
        EXPECT_EQ(Const::IsSideTag(tag, Kind::Ally), tag == Const::TagAlly) << tag;
        EXPECT_EQ(Const::IsSideTag(tag, Kind::Enemy), tag == Const::TagEnemy) << tag;
    }
    EXPECT_TRUE(Const::IsDestroyMode(Const::modeDestroy));
    EXPECT_FALSE(Const::IsDestroyMode(Const::modeForward));  // same length
    // An empty mode must be handled as well, and is not the destroy mode.
    EXPECT_FALSE(Const::IsDestroyMode({}));
}

// The enemy side is mirrored along x. A tag that is not a side gives a zero scale, not a neutral
// one.
TEST(ConstTest, ScaleByTag) {
    EXPECT_EQ(Const::GetScale("ally"), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(Const::GetScale("enemy"), (engine::Vec3{-1, 1, 1}));
    EXPECT_EQ(Const::GetScale("enemyWeapon"), (engine::Vec3{0, 0, 0}));
}

// Level 4 is the last: its points and rate also hold for level 7, while the cost becomes -1
// because there is no further step to buy. The step from level 3 still costs 3200.
TEST(ConstTest, LevelTablesClampOrEnd) {
    struct Case {
        int level;
        std::int32_t maxPoints;
        float inc;
        std::int32_t cost;
    };
    const Case cases[] = {
        {0, 1000, 20.0f, 400},  {1, 2000, 40.0f, 800},  {3, 8000, 80.0f, 3200},
        {4, 16000, 100.0f, -1}, {7, 16000, 100.0f, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Const::GetMaxSummonpoint(c.level), c.maxPoints) << c.level;
        EXPECT_FLOAT_EQ(Const::GetIncSummonpoint(c.level), c.inc) << c.level;
        EXPECT_EQ(Const::GetSummonPointIncCost(c.level), c.cost) << c.level;
    }
}

// A name is a prefix, a five-digit code and a two-digit variant: "pd" + "02005" + "01" gives
// "pd0200501".
TEST(ConstTest, NamesBuiltFromCodes) {
    std::string code = "02005";
    EXPECT_EQ("unat" + code + Const::Vari00, "unat0200500");
    EXPECT_EQ(Const::CodePd + code + Const::Vari00, "pd0200500");
    EXPECT_EQ(Const::CodePd + code + Const::Vari01, "pd0200501");
    // Entry 0 is empty so that the index equals the place number.
    EXPECT_STREQ(Const::PlayerUnit[0], "");
    std::string base = Const::PlayerUnit[2];
    EXPECT_EQ(base, "unat0200100");
    // The two characters after "unat" are the place.
    EXPECT_EQ(base.substr(4, 2), "02");
}

// Codes are five characters long, so the first five of the roster are its first unit. The index
// counts from 0, so the place is taken from PlaceNos; comparing one character works for places
// below 10.
TEST(ConstTest, InitialRostersListOwnPlaceFirst) {
    for (std::size_t i = 0; i < Const::PlaceNos.size(); ++i) {
        std::string roster = Const::InitSelectableUnit[i];
        std::string own = Const::InitActiveUnit[i];
        EXPECT_EQ(roster.substr(0, 5), own);
        EXPECT_EQ(own[0], '0');
        EXPECT_EQ(own[1], static_cast<char>('0' + Const::PlaceNos[i]));
    }
}

TEST(ConstTest, IdAlphabetLeavesOutLookAlikes) {
    std::string chars = Const::IdChars;
    // Capital letters and digits make 36; without the three below, 33 remain.
    EXPECT_EQ(chars.size(), 33u);
    for (char c : {'O', '0', '1'}) EXPECT_EQ(chars.find(c), std::string::npos) << c;
}

// Checks the numbers behind the names, so an enumerator inserted before one of these shows up
// here. The key text is only the beginning of the stored key, as place and stage digits are added
// to it.
TEST(ConstTest, EffectTypeValues) {
    EXPECT_EQ(static_cast<int>(EffectType::Null), 0);
    EXPECT_EQ(static_cast<int>(EffectType::LifePointDown), 2);
    EXPECT_EQ(static_cast<int>(EffectType::WeaponDamagePointDown), 8);
    EXPECT_STREQ(ProfileKey::VictoryPerStageNumOfTimes, "victoryperstagenumoftimes");
}
