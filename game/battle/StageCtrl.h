#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/PointerHandler.h"
#include "game/battle/EventEntity.h"
#include "game/battle/TargetIndex.h"
#include "game/core/StageEntity.h"
#include "game/unit/ContactParts.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace Com::Quenby::Ostral::Common {
class ObjectPool;
}
namespace Com::Quenby::Ostral::Network {
class PostResult;
}

namespace Com::Quenby::Ostral {

class EnemyUnitGenerator;

// The one controller of the battle: set-up, the frame loop with the clock,
// time bonus and summon-point economy, sorties and rushes, the opponent
// searches, screen shake and scrolling. Its object is the root of the field
// (and background layer 1): bases and units are its children, placed by
// local position.
class StageCtrl : public engine::Component, public engine::PointerHandler {
public:
    StageCtrl();
    ~StageCtrl() override;

    // ---- references set in the scene ------------------------------------------
    engine::GameObject* stage1 = nullptr;
    engine::GameObject* stage2 = nullptr;
    engine::GameObject* stage3 = nullptr;
    std::vector<std::string> spriteStage1, spriteStage2, spriteStage3;
    engine::GameObject* panel = nullptr;
    engine::GameObject* resultString = nullptr;
    engine::GameObject* getString = nullptr;
    engine::GameObject* amountString = nullptr;
    engine::GameObject* expString = nullptr;
    engine::GameObject* newUnitIcon = nullptr;
    engine::GameObject* newUnitString = nullptr;
    engine::TextLabel* summonPointString = nullptr;
    engine::TextLabel* stageString = nullptr;
    engine::TextLabel* playerLPString = nullptr;
    engine::TextLabel* enemyLPString = nullptr;
    engine::TextLabel* timeString = nullptr;
    engine::GameObject* battleUnits = nullptr;
    engine::GameObject* tutorial3 = nullptr;
    engine::GameObject* tutorial4 = nullptr;
    engine::GameObject* tutorial5 = nullptr;
    engine::GameObject* bgmCtrl = nullptr;
    std::string unitIconAtlas;
    Network::PostResult* postResult = nullptr;
    // The music clip the end of the battle asked for: 1 win, 2 draw, 3 loss.
    std::int32_t resultClip = 0;

    // ---- battle state ---------------------------------------------------------------
    Common::ObjectPool* objectPool = nullptr;
    std::int32_t stageNo = 0;
    std::optional<Entity::StageEntity> stageEntity;
    std::unique_ptr<EnemyUnitGenerator> enemyUnitGenerator;
    Entity::EventEntity* eventEntity = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* boss = nullptr;
    bool isEpilogue = false;
    // The engine clock at the start of the battle (seconds, the clock's own
    // precision so a long session does not blur the battle's seconds).
    double elapsedTime = 0.0;
    std::int32_t timeSpan = 0;  // remaining whole seconds, as last shown
    std::int32_t timeBonus = 0;
    float summonPoint = 0.0f;
    float maxSummonPoint = 0.0f;
    float incSummonPoint = 0.0f;
    std::int32_t summonPointIndex = 0;
    std::int32_t destroyPoint = 0;
    std::int32_t expPoint = 0;
    float rangeX = 0.0f;
    float startX = 0.0f;
    engine::Vec3 worldPoint;
    engine::Vec3 stage1Position, stage2Position, stage3Position;
    float nearDistance = 0.0f;
    engine::GameObject* nearEnemy = nullptr;
    float tmpDistance = 0.0f;
    // What the units' contact handlers read from weapons and support areas.
    Unit::ContactParts contactParts;

    // ---- engine hooks -------------------------------------------------------------
    void start() override;
    void update() override;
    void onDestroy() override;
    void onBeginDrag(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;

    // ---- summon points ------------------------------------------------------------
    bool SubtractSummonPoint(std::int32_t point);
    float GetSummonPoint() const { return summonPoint; }
    std::int32_t GetMaxSummonPointCost() const;
    float GetIncSummonPointCost() const;
    bool CanUpMaxPoint() const;
    bool CanUpIncPoint() const;
    std::int32_t LevelUpSummonPoint();
    void LevelDownSummonPoint();

    // ---- the field ------------------------------------------------------------------
    void AddAllyUnit(std::string_view unitCode);
    void AddEnemyUnit(std::string_view unitCode);
    void Rush(std::string_view tag);
    void AddDestroyPoint(std::string_view unitCode);
    // Gives `point` summons back to the formation button showing unitCode:
    // the buttons' holder (`battleUnits`) answers the event "AddNumOfSummon"
    // (int: point, text: unit code).
    void AddNumOfSummon(std::string_view unitCode, std::int32_t point);
    engine::GameObject* GetPlayer() const { return player; }
    std::vector<engine::GameObject*> GetAllys() const;
    std::vector<engine::GameObject*> GetEnemys() const;
    std::vector<engine::GameObject*> GetUnits(std::string_view tag) const;

    // ---- searches (positions in the field's local coordinates) ---------------------
    engine::GameObject* FindEnemy(engine::Vec3 position, std::string_view tag);
    engine::GameObject* CanAttack(engine::Vec3 position, float range, std::string_view tag);
    // CanAttack, and when nothing is in reach FindEnemy from the same place,
    // in one pass over the side: what the two calls in turn would answer
    // (inReach tells which one did), with nearEnemy and nearDistance left as
    // they would leave them.
    engine::GameObject* CanAttackOrFindEnemy(engine::Vec3 position, float range, std::string_view tag, bool& inReach);
    // The three searches with the side searched for as a tag id (Ally or
    // Enemy; any other id finds nothing), for callers that know it already.
    engine::GameObject* FindEnemy(engine::Vec3 position, Const::TagKind side);
    engine::GameObject* CanAttack(engine::Vec3 position, float range, Const::TagKind side);
    // walkStart: the caller's own first guess of where the walk along the
    // side begins (see TargetIndex::NearestBoth); it never changes an answer.
    engine::GameObject* CanAttackOrFindEnemy(engine::Vec3 position, float range, Const::TagKind side, bool& inReach,
                                             std::uint32_t* walkStart = nullptr);
    bool IsDestroy(const engine::GameObject* obj) const;
    // A unit that moved its own object during the frame tells the searches.
    void UnitMoved(const engine::GameObject& unit) { UnitMoved(unit, Const::KindOfTag(unit.tag())); }
    // The same, with the id of the unit's own tag (KindOfTag of it).
    void UnitMoved(const engine::GameObject& unit, Const::TagKind ownKind) {
        // Only a member of the side its tag names is an entry there (a unit
        // that changes sides makes both dirty, and a dirty side reads every
        // place afresh), so that side's search is notified; it reads the place itself.
        (ownKind == Const::TagKind::Enemy ? enemies_ : allies_).Told(unit.handle().index);
    }
    // Who is on a side may have changed (other than by placing a unit or
    // switching one off): the next search takes the field's members afresh.
    void MarkSearchesDirty();
    // Anything may have moved (the frame's tweens): the next search reads
    // every member's position again.
    void MarkSearchesMoved();
    // A battle object was switched off or is going away: it is no target.
    void ObjectLeft(const engine::GameObject& object);

    bool IsEpilogue() const { return isEpilogue; }
    // Ends the battle: outcome, score, profile, result panel, upload.
    void ToEpilogue();
    // The default text form of a float: the shortest text that reads back as
    // the same value, without an exponent (3000 reads "3000", 1234.5 "1234.5").
    static std::string FloatText(float value);
    void VibrateScreen(float time);
    static engine::Vec3 CalcDepth(engine::Vec3 vector) {
        return {vector.x, vector.y, -1.0f - (3.0f - (vector.y + 1.8f))};
    }

    // Set-up failure (missing stage, scenario or template): the battle is not
    // set up and every frame does nothing. Empty when the battle runs.
    const std::string& setUpError() const { return setUpError_; }

private:
    void SetUp();
    // The steps of SetUp, in its order.
    using BackPictures = std::array<const std::string*, 3>;
    void SetUpPool();
    BackPictures ReadStage();
    void ShowCaption();
    void HideResult();
    void DressBackgrounds(const BackPictures& pictures);
    void SetScrollRange();
    void PlacePlayerBase();
    void PlaceBossBase();
    void ResetClockAndEconomy();
    void ShowHints();
    void StartSearches();
    void ScrollStage(float x1, float x2, float x3);
    engine::GameObject* PlaceUnit(std::string_view unitCode, const char* tag, engine::Vec3 position, engine::Vec3 scale,
                                  int retPoint);
    TargetIndex* IndexFor(Const::TagKind side);
    // The side's index, brought up to date, with nearEnemy and nearDistance
    // reset; null for a tag that is no side.
    TargetIndex* BeginSearch(Const::TagKind side);
    void SyncSearches();
    void ShowSummonPoint();
    void ShowTime();

    TargetIndex allies_{"ally", true};
    TargetIndex enemies_{"enemy", false};
    std::vector<engine::GameObject*> allyScratch_, enemyScratch_, rushScratch_;
    std::string setUpError_;
    bool setUp_ = false;
    std::string templateName_;  // scratch: "unat" + code + "00"
    std::int32_t shownPoint_ = -1, shownMax_ = -1, shownTime_ = -1;
    char text_[32] = {};
};

}  // namespace Com::Quenby::Ostral
