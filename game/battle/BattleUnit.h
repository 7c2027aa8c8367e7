#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace Com::Quenby::Ostral {

class BattleUnits;
class SceneCtrl;
class StageCtrl;
namespace Effect {
class EffectA;
}

// One summon button of the formation row: sends its unit for summon points
// and keeps count of how many of them may still be sent.
class BattleUnit : public engine::Component, public engine::PointerHandler {
public:
    engine::TextLabel* textnumOfSummon = nullptr;
    engine::TextLabel* textnumOfCost = nullptr;
    Effect::EffectA* effectA = nullptr;
    BattleUnits* battleUnits = nullptr;
    std::int32_t indexArray = 0;
    std::string unitCode;
    std::int32_t summonCost = 0;
    std::int32_t maxNumOfSummons = 0;
    std::int32_t numOfSummon = 0;
    SceneCtrl* sceneCtrl = nullptr;

    void awake() override;
    void update() override;
    void onPointerTap(const engine::PointerEvent& e) override;

    void InitUnit(BattleUnits* holder, std::int32_t index, std::string_view code, const std::string& sprite);
    void SetUnitCode(std::string_view code);
    void EntryBattleUnit();
    void AddNumOfSummon(std::int32_t point);
    // Whether a touch would summon now: summons left and the points to pay.
    // The button is grey otherwise.
    bool CanEntry() const;

    void SetIndex(std::int32_t index) { indexArray = index; }
    std::int32_t GetIndex() const { return indexArray; }
    const std::string& GetUnitCode() const { return unitCode; }
    void SetBattleUnits(BattleUnits* holder) { battleUnits = holder; }

    // The HUD's "#" format: the whole number, nothing at all for zero.
    static std::string Sharp(std::int64_t n) { return n == 0 ? std::string() : std::to_string(n); }

private:
    StageCtrl* Ctrl() const;
    engine::SpriteRenderer* sprite_ = nullptr;
};

}  // namespace Com::Quenby::Ostral
