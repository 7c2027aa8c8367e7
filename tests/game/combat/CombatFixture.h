#pragma once

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "game/battle/BattleFixture.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/unit/Effect.h"
#include "game/unit/ObjectPool.h"
#include "game/unit/UnatA.h"
#include "game/unit/UnatB.h"
#include "game/unit/weapon/Weapon_.h"

namespace testsupport {

// The real battle scene with test units and weapons of known figures, made
// from the shipped starting unit's template under codes of place 01 from 901
// up (parameter assets and templates written to the test's own data folder).
class CombatTest : public BattleTest {
protected:
    using Json = nlohmann::json;
    using UnatB = Com::Quenby::Ostral::Unit::UnatB;
    using Weapon = Com::Quenby::Ostral::Weapon::Weapon_;

    static Json ReadAsset(const std::string& path) {
        std::ifstream in(std::string(OSTRAL_SOURCE_ASSETS) + "/" + path + ".json");
        return Json::parse(in);
    }
    void WriteJson(const std::string& path, const Json& j) {
        auto file = data_.path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << j.dump(1);
    }

    // A unit parameter asset: a still, sturdy dummy unless told otherwise.
    void WriteInfo(const std::string& code, const Json& figures) {
        Json info = {{"unitCode", code}, {"lifePoint", 100},        {"moveSpeed", 0},
                     {"attackRange", 0}, {"weaponDamagePoint", 10}, {"weaponAttackRound", 1},
                     {"scorePoint", 10}, {"summonCost", 100},       {"limitNumSummons", 10}};
        info.update(figures);
        WriteJson("UnitInfomation/" + code, info);
    }

    // A copy of a shipped unit's template and animator under another code;
    // `edit` may change the template.
    void CloneUnit(const std::string& from, const std::string& to, const std::function<void(Json&)>& edit = {}) {
        auto swap = [&](Json j) {
            std::string text = j.dump();
            for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
                text.replace(at, from.size(), to);
            return Json::parse(text);
        };
        Json prefab = swap(ReadAsset("Prefabs/unat" + from + "00"));
        if (edit) edit(prefab);
        WriteJson("Prefabs/unat" + to + "00", prefab);
        WriteJson("Animators/unat" + to + "00", swap(ReadAsset("Animators/unat" + from + "00")));
    }

    // A still weapon object of `side` with the given figures, on the field.
    engine::GameObject& MakeWeapon(const std::string& name, const Json& weapon, float radius = 0.3f) {
        Json t = {{"name", name},
                  {"components", {weapon, {{"type", "CircleCollider2D"}, {"isTrigger", true}, {"radius", radius}}}}};
        WriteJson("Prefabs/" + name, t);
        return *Pool().getNewObject(name);
    }
    // Puts a weapon on the field at a local position and gives it its tag and damage.
    void Arm(engine::GameObject& w, const char* tag, engine::Vec3 at, float damage) {
        w.setTag(tag);
        w.setParent(&Ctrl().gameObject());
        w.setLocalPosition(at);
        w.getComponent<Weapon>()->SetWeaponDamagePoint(damage);
    }

    // Places a unit of `code` for a side, lets its start step run, ends its
    // entry at once and puts it at `at` (local).
    UnatB& Place(const std::string& code, const char* tag, engine::Vec3 at) {
        auto& ctrl = Ctrl();
        std::size_t before = Units(tag).size();
        if (std::string(tag) == Com::Quenby::Ostral::Const::TagAlly)
            ctrl.AddAllyUnit(code);
        else
            ctrl.AddEnemyUnit(code);
        auto units = Units(tag);
        EXPECT_GT(units.size(), before);
        UnatB& u = *units.back();
        Frames(1);
        u.OnCompleteEntry();
        u.gameObject().setLocalPosition(at);
        u.waitPosition = at;
        return u;
    }

    // The unit's effect object of a type, if it has one.
    static Com::Quenby::Ostral::Unit::Effect* EffectOf(UnatB& u, Com::Quenby::Ostral::EffectType type) {
        for (auto* o : u.effectList)
            if (auto* e = o->getComponent<Com::Quenby::Ostral::Unit::Effect>(); e && e->effectType == type) return e;
        return nullptr;
    }
    bool DestroyRequested(const UnatB& u) {
        return u.animator && u.animator->getBool(Com::Quenby::Ostral::Const::AniParamIsDestroy);
    }
    std::string Label(const char* name) {
        return engine_.scene()->findByName(name)->getComponent<engine::TextLabel>()->text();
    }
    // Runs frames until `done` holds or `limit` frames have passed.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
};

}  // namespace testsupport
