#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SpriteRenderer.h"
#include "engine/UiRect.h"
#include "game/core/Config.h"
#include "game/core/ProfileKey.h"
#include "game/menus/MenuFixture.h"
#include "game/progression/AvailableUnit.h"
#include "game/progression/SelectableUnit.h"
#include "game/progression/SelectableUnits.h"
#include "game/scenes/SceneScript.h"
#include "game/scenes/ScriptedRun.h"

namespace testsupport {

// The real "Formation" screen played by scripts, over a profile the test
// fills first.
class FormationTest : public MenuTest {
public:
    // Every unit with an icon, in roster order.
    static std::vector<std::string> AllUnits() {
        std::vector<std::string> out;
        for (const char* place : {"01", "02", "03"})
            for (int n = 2; n <= 8; ++n) out.push_back(std::string(place) + "00" + std::to_string(n));
        return out;
    }

protected:
    static std::string Join(const std::vector<std::string>& codes) {
        std::string s;
        for (const auto& c : codes) s += (s.empty() ? "" : ",") + c;
        return s;
    }
    // The current place's roster, hired list and formation, as stored.
    void Store(const std::vector<std::string>& roster, const std::vector<std::string>& hired,
               const std::string& formation) {
        const std::string place = Com::Quenby::Ostral::Config::GetPlaceNoToString();
        auto& prefs = engine_.preferences();
        prefs.setString(std::string(Com::Quenby::Ostral::ProfileKey::SelectableUnits) + place, Join(roster));
        Com::Quenby::Ostral::Config::SetActiveUnitList(hired);
        Com::Quenby::Ostral::Config::SetAvailableUnit(formation);
    }
    // The scripts of the next loads of "Formation", one section each,
    // attached once: the run lives as long as the engine.
    void Scripts(const std::vector<std::string>& sections) {
        std::string text;
        for (const auto& section : sections) text += "@Formation\n" + section;
        std::istringstream in(text);
        run_.emplace(Com::Quenby::Ostral::SceneScript::Parse(in, "formation.script"));
        run_->Attach(engine_);
    }
    // Loads "Formation", which plays its next section, for `seconds`.
    void Open(double seconds) {
        engine_.scenes().loadNow("Formation");
        Run(seconds);
    }
    // One script, one load.
    void Play(const std::string& script, double seconds) {
        Scripts({script});
        Open(seconds);
    }
    // Plays on (the script's actions too) for `seconds`.
    void Run(double seconds) { engine_.run(static_cast<std::uint64_t>(seconds * 30.0) + 1); }
    // A profile on disk, so that Restart() can read it back as a new run does.
    void UseProfileFile() {
        profile_ = std::filesystem::path(::testing::TempDir()) /
                   (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db");
        std::filesystem::remove(profile_);
        engine_.setPreferences(std::make_unique<engine::Preferences>(profile_));
    }
    // Drops the store and opens the file again, then loads "Formation" anew.
    void Restart() {
        engine_.setPreferences(nullptr);
        engine_.setPreferences(std::make_unique<engine::Preferences>(profile_));
        Load("Formation");
    }
    bool ScriptFailed() { return run_ && run_->failed(); }

    Com::Quenby::Ostral::SelectableUnits& Units() {
        return *Find("SelectableUnits").getComponent<Com::Quenby::Ostral::SelectableUnits>();
    }
    Com::Quenby::Ostral::SelectableUnit& Icon(int n) {
        return *Find("SelectableUnit" + std::to_string(n)).getComponent<Com::Quenby::Ostral::SelectableUnit>();
    }
    // The codes the five slots show.
    std::string Slots() {
        std::vector<std::string> codes;
        for (int i = 1; i <= 5; ++i)
            codes.push_back(
                Find("AvailableUnit" + std::to_string(i)).getComponent<Com::Quenby::Ostral::AvailableUnit>()->unitCode);
        return Join(codes);
    }
    std::string Sprite(const std::string& name) { return Find(name).getComponent<engine::SpriteRenderer>()->sprite(); }
    bool Shown(const std::string& name) { return FindAny(name).activeInHierarchy(); }

    std::optional<Com::Quenby::Ostral::ScriptedRun> run_;
    std::filesystem::path profile_;
};

}  // namespace testsupport
