/*
 * Reads the JSON templates in the Prefabs folder and checks that the names inside them lead to
 * something that exists. The first test gathers sprite names from anywhere in the JSON and looks
 * for a picture of each. The second follows the template's tree of children, collects the
 * components and checks their known keys against the sound list, the other templates, the parts of
 * the same tree and the animator controllers.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/content/GameSounds.h"

namespace {

namespace fs = std::filesystem;

// Walks objects and arrays to any depth, so a sprite is found wherever it is nested. The set keeps
// a name used by many templates once.
void collectSprites(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // A "sprite" key that holds something other than text is searched like any other
            // value.
            if (it.key() == "sprite" && it.value().is_string())
                out.insert(it.value().get<std::string>());
            else
                collectSprites(it.value(), out);
        }
    } else if (j.is_array()) {
        for (const auto& v : j) collectSprites(v, out);
    }
}

// Either format is enough; the name is a path below the Sprites folder without its extension.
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
    // With nothing collected the loop below would pass without checking a single name, so one
    // known sprite must be there.
    ASSERT_TRUE(named.count("Units/01002/body")) << "templates were not read";
    for (const auto& name : named) EXPECT_TRUE(drawn(assets / "Sprites", name)) << name;
}

// A missing or malformed file makes parse throw, which fails the calling test.
nlohmann::json readJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

// The object at a slash-separated path of child names under a template's root, or null.
const nlohmann::json* child(const nlohmann::json& root, const std::string& path) {
    // For "body/arm" the first round takes "body" and moves on to 5; the second finds no slash,
    // takes "arm" up to the end at 8 and sets the start to 9, which ends the loop. An empty path
    // still runs one round and looks for a child with an empty name, so it does not mean the root.
    // The result points into the given tree and lives only as long as it.
    const nlohmann::json* at = &root;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, slash - from);
        // The search below does not stop at a match, so the last of several children with the same
        // name is taken.
        const nlohmann::json* next = nullptr;
        if (at->contains("children"))
            for (const auto& c : (*at)["children"])
                if (c.value("name", "") == name) next = &c;
        if (!next) return nullptr;
        at = next;
        from = slash + 1;
    }
    return at;
}

// Copies the components of a node and then those of its descendants; nodes without either key add
// nothing.
void collectComponents(const nlohmann::json& node, std::vector<nlohmann::json>& out) {
    for (const auto& c : node.value("components", nlohmann::json::array())) out.push_back(c);
    for (const auto& c : node.value("children", nlohmann::json::array())) collectComponents(c, out);
}

// A sound, clip path, part or template a template names but nobody made is silence, a pose that
// moves nothing or a shot that never flies: every name must lead somewhere.
TEST(TemplateSprites, EveryNameInAShippedTemplateLeadsToWhatItNames) {
    const fs::path assets = OSTRAL_SOURCE_ASSETS;
    const auto soundList = Com::Quenby::Ostral::SoundNames();
    const std::set<std::string> sounds(soundList.begin(), soundList.end());
    auto isTemplate = [&](const std::string& name) { return fs::exists(assets / "Prefabs" / (name + ".json")); };
    int animated = 0;
    for (const auto& entry : fs::directory_iterator(assets / "Prefabs")) {
        if (entry.path().extension() != ".json") continue;
        const nlohmann::json prefab = readJson(entry.path());
        const std::string name = entry.path().stem().string();
        std::vector<nlohmann::json> components;
        collectComponents(prefab, components);
        for (const auto& c : components) {
            for (const char* key : {"audioClip", "attackSE", "conversionSE"}) {
                if (!c.contains(key)) continue;
                EXPECT_TRUE(sounds.count(c[key].get<std::string>())) << name << " " << c[key];
            }
            // An empty templateName fails here, while an empty effectName below counts as no
            // effect.
            if (c.contains("templateName")) {
                EXPECT_TRUE(isTemplate(c["templateName"])) << name;
            }
            if (c.value("effectName", "") != "") {
                EXPECT_TRUE(isTemplate(c["effectName"])) << name;
            }
            // Part paths start at the template's root, not at the node that holds the component.
            for (const char* key : {"allyMeshs", "enemyMeshs", "supports"})
                for (const auto& part : c.value(key, nlohmann::json::array()))
                    EXPECT_NE(child(prefab, part), nullptr) << name << " " << key << " " << part;
            for (const char* key : {"weapon", "lifePointGauge"}) {
                if (c.value(key, "") == "") continue;
                EXPECT_NE(child(prefab, c[key]), nullptr) << name << " " << key;
            }
            // The type is tested first because only an Animator is expected to carry "controller",
            // and reading a key with [] from a const object requires that it exists. An Animator
            // whose controller is not text is passed over.
            if (c.value("type", "") != "Animator" || !c["controller"].is_string()) continue;
            const fs::path controller = assets / (c["controller"].get<std::string>() + ".json");
            ASSERT_TRUE(fs::exists(controller)) << name << " " << controller;
            ++animated;
            // Has to be a copy: the object returned by readJson is gone at the end of the line.
            const nlohmann::json states = readJson(controller)["states"];
            for (const auto& state : states)
                for (const auto& track : state["clip"].value("tracks", nlohmann::json::array()))
                    EXPECT_NE(child(prefab, track["path"]), nullptr)
                        << name << " " << state["name"] << " " << track["path"];
        }
    }
    // Counts Animator components that have a controller, so a reading that silently found none
    // cannot pass.
    EXPECT_GT(animated, 30);  // the armies' units and bases were read
}

}  // namespace
