#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/scenes/Scenes.h"
#include "game/unit/ObjectPool.h"
#include "game/unit/UnatB.h"
#include "support/EngineFixture.h"
#include "support/StageData.h"

namespace testsupport {

// The real "BattleStage" scene, headless, over the shipped templates and a
// stage data folder of the test's own (headers and scenarios written as
// encrypted record files, as the build writes them).
class BattleTest : public ::testing::Test {
protected:
    BattleTest() : engine_(Options()) {
        engine_.resources().addRoot(data_.path());
        engine_.setPreferences(std::make_unique<engine::Preferences>());
        Com::Quenby::Ostral::Config::Bind(engine_);
        Com::Quenby::Ostral::RegisterScenes(engine_);
    }
    ~BattleTest() override { Com::Quenby::Ostral::Config::Unbind(); }

    static engine::EngineOptions Options() {
        engine::EngineOptions o;
        o.assetsRoot = OSTRAL_SOURCE_ASSETS;
        o.logToStderr = false;
        o.seed = 4242;
        return o;
    }

    void WriteStages(const std::vector<nlohmann::json>& headers) { data().Stages(headers); }
    void WriteScenario(int stageNo, const std::vector<nlohmann::json>& entries) { data().Scenario(stageNo, entries); }
    static nlohmann::json Entry(float start, const std::string& code, float interval, int count) {
        return StageData::Entry(start, code, interval, count);
    }
    static nlohmann::json Header(int no, int back = 1, const std::string& boss = "01001", float life = 5000.0f) {
        return StageData::Header(no, back, boss, life);
    }

    // One stage with the given scenario (no sorties by default), played at place 1.
    Com::Quenby::Ostral::StageCtrl& Start(const std::vector<nlohmann::json>& scenario = {}, int stageNo = 1) {
        std::vector<nlohmann::json> headers;
        for (int i = 1; i <= stageNo; ++i) headers.push_back(Header(i));
        WriteStages(headers);
        WriteScenario(stageNo, scenario);
        Com::Quenby::Ostral::Config::SetLastPlayStageNo(stageNo, 1);
        return Load();
    }
    Com::Quenby::Ostral::StageCtrl& Load() {
        engine_.scenes().loadNow("BattleStage");
        Frames(1);  // the set-up runs in the first frame
        return Ctrl();
    }
    Com::Quenby::Ostral::StageCtrl& Ctrl() {
        return *engine_.scene()->findByName("StageCtrl")->getComponent<Com::Quenby::Ostral::StageCtrl>();
    }
    Com::Quenby::Ostral::Common::ObjectPool& Pool() { return *Ctrl().objectPool; }
    // Fighting units of a side in creation order.
    std::vector<Com::Quenby::Ostral::Unit::UnatB*> Units(const char* tag) {
        std::vector<Com::Quenby::Ostral::Unit::UnatB*> out;
        for (auto* o : engine_.scene()->findAllByTag(tag))
            if (auto* u = o->getComponent<Com::Quenby::Ostral::Unit::UnatB>()) out.push_back(u);
        return out;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.runFrame();
    }
    // Frames since the battle started (the set-up frame is frame 0).
    double BattleSeconds() { return engine_.time().time() - Ctrl().elapsedTime; }

    TempDir data_;
    engine::Engine engine_;

private:
    StageData& data() {
        if (!data_writer_) data_writer_ = std::make_unique<StageData>(data_.path());
        return *data_writer_;
    }
    std::unique_ptr<StageData> data_writer_;
};

}  // namespace testsupport
