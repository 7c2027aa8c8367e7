#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Preferences.h"
#include "game/core/Config.h"
#include "support/EngineFixture.h"

namespace testsupport {

// A headless engine with an in-memory profile, a settable clock and an
// asset folder of its own, bound to Config for the test.
class ConfigTest : public EngineTest {
protected:
    ConfigTest() {
        engine_.setPreferences(std::make_unique<engine::Preferences>());
        auto clock = std::make_unique<engine::SettableClock>();
        clock_ = clock.get();
        engine_.setClock(std::move(clock));
        engine_.resources().addRoot(assets_.path());
        Com::Quenby::Ostral::Config::Bind(engine_);
    }
    ~ConfigTest() override { Com::Quenby::Ostral::Config::Unbind(); }

    engine::Preferences& prefs() { return engine_.preferences(); }

    void writeAsset(const std::string& path, const std::string& text) {
        auto file = assets_.path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    TempDir assets_;
    engine::SettableClock* clock_ = nullptr;
};

}  // namespace testsupport
