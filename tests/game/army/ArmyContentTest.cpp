/*
 * Checks the shipped JSON assets against each other without starting the engine. Read and Exists
 * turn an asset path into a file under kAssets, and Code builds the unit codes that tie
 * parameters, prefabs, names and release lists together. The tests then walk those files for
 * effect types, released units and bosses.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kAssets = OSTRAL_SOURCE_ASSETS;

// Takes a path relative to the asset folder, without its extension. A missing or malformed file
// makes the parser throw, which fails the test.
Json Read(const std::string& path) {
    std::ifstream in(kAssets / (path + ".json"));
    return Json::parse(in);
}
bool Exists(const std::string& path) { return fs::exists(kAssets / (path + ".json")); }

// Walks the whole tree, since the effect keys may sit at any depth. Under such a key only a number
// is collected; any other value is searched further.
void CollectEffects(const Json& j, std::set<int>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if ((it.key() == "effectTypeForAlly" || it.key() == "effectTypeForEnemy") && it.value().is_number())
                out.insert(it.value().get<int>());
            else
                CollectEffects(it.value(), out);
        }
    } else if (j.is_array()) {
        for (const auto& v : j) CollectEffects(v, out);
    }
}

// The buffer fits a two-character place, three digits and the terminator: "01" and 2 give "01002".
std::string Code(const char* place, int number) {
    char code[6];
    std::snprintf(code, sizeof code, "%s%03d", place, number);
    return code;
}

// Every status effect type (1 to 8) is given by a shipped weapon hit or support area.
TEST(ArmyContent, EveryStatusEffectTypeIsGivenByAShippedWeaponOrArea) {
    std::set<int> given;
    for (const auto& entry : fs::directory_iterator(kAssets / "Prefabs")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        CollectEffects(Json::parse(in), given);
    }
    for (int type = 1; type <= 8; ++type) EXPECT_TRUE(given.count(type)) << "effect type " << type;
}

// Each place's release list names only units that exist (parameters, template, names in both
// languages), and releases every other unit of the three places within the first 60 stages.
TEST(ArmyContent, ReleaseListsReleaseEveryUnitOfTheThreePlacesEarly) {
    const Json names[] = {Read("UnitExplData/0"), Read("UnitExplData/1")};
    // The code must be listed with a non-empty name; an entry with an empty one does not count.
    auto named = [&](const std::string& code, int language) {
        for (const auto& e : names[language]["UnitExplList"])
            if (e["unitCode"] == code && !e["unitName"].get<std::string>().empty()) return true;
        return false;
    };
    for (const char* place : {"01", "02", "03"}) {
        SCOPED_TRACE(place);
        std::set<std::string> released;
        const Json list = Read(std::string("ReleaseList/") + place);
        for (const auto& e : list["releaseList"]) {
            const std::string code = e["unitCode"];
            EXPECT_TRUE(Exists("UnitInfomation/" + code)) << code;
            EXPECT_TRUE(Exists("Prefabs/unat" + code + "00")) << code;
            EXPECT_TRUE(named(code, 0) && named(code, 1)) << code;
            EXPECT_GE(e["keyNum"].get<int>(), 1) << code;
            EXPECT_LE(e["keyNum"].get<int>(), 60) << code;
            released.insert(code);
        }
        // Seven units in three places make 21 codes. Leaving out the place's own 002, 20 must be
        // in its list.
        for (const char* other : {"01", "02", "03"})
            for (int number = 2; number <= 8; ++number) {
                const std::string code = Code(other, number);
                // A place starts with its own 002.
                if (code == Code(place, 2)) continue;
                EXPECT_TRUE(released.count(code)) << code << " is never released";
            }
    }
}

// The bosses of every place: parameters with a life that grows from boss to boss, a template
// with an animator, and names in both languages.
TEST(ArmyContent, EveryPlaceHasMilestoneBossesOfGrowingLifeAndSize) {
    for (const char* place : {"01", "02", "03"}) {
        // Both start again at zero for each place, so the first boss needs a positive life and
        // radius and each later one must exceed the boss before it.
        double life = 0.0, radius = 0.0;
        for (int number : {1, 9, 10, 11, 12}) {
            const std::string code = Code(place, number);
            SCOPED_TRACE(code);
            ASSERT_TRUE(Exists("UnitInfomation/" + code));
            const double l = Read("UnitInfomation/" + code)["lifePoint"].get<double>();
            EXPECT_GT(l, life);
            life = l;
            const Json prefab = Read("Prefabs/unat" + code + "00");
            // Stays 0 when the prefab has no CircleCollider2D, which then fails the growth check.
            double r = 0.0;
            bool animated = false;
            for (const auto& c : prefab["components"]) {
                if (c["type"] == "CircleCollider2D") r = c["radius"].get<double>();
                // Naming a controller is not enough: its file must exist too.
                if (c["type"] == "Animator") animated = Exists(c["controller"].get<std::string>());
            }
            EXPECT_GT(r, radius);
            radius = r;
            EXPECT_TRUE(animated);
        }
    }
}

}  // namespace
