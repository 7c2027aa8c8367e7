/*
 * Checks that the sprite names used in the JSON templates have image files. Names are gathered
 * from the templates directly inside the Prefabs folder into one set, then each is looked up once
 * under Sprites.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

void collectSprites(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        // A string under "sprite" is taken as a name; a "sprite" key holding anything else is
        // searched like other values, so nesting of any depth is covered.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "sprite" && it.value().is_string())
                out.insert(it.value().get<std::string>());
            else
                collectSprites(it.value(), out);
        }
    } else if (j.is_array()) {
        for (const auto& v : j) collectSprites(v, out);
    }
}

bool drawn(const fs::path& sprites, const std::string& name) {
    return fs::exists(sprites / (name + ".svg")) || fs::exists(sprites / (name + ".png"));
}

// A sprite a template names but nobody drew shows in the window as a magenta box.
TEST(TemplateSprites, EverySpriteNamedByAShippedTemplateIsDrawn) {
    const fs::path assets = OSTRAL_SOURCE_ASSETS;
    std::set<std::string> named;
    for (const auto& entry : fs::directory_iterator(assets / "Prefabs")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        collectSprites(nlohmann::json::parse(in), named);
    }
    // Without one known name as proof, an empty set would let the loop below pass without checking
    // anything.
    ASSERT_TRUE(named.count("Units/01002/body")) << "templates were not read";
    for (const auto& name : named) EXPECT_TRUE(drawn(assets / "Sprites", name)) << name;
}

}  // namespace
