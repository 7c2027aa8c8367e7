/*
 * Runs one battle from set-up to time-out. The start hook builds the field through SetUp; after
 * that each update reads the clock, asks the wave player for an event, sends or rushes enemies,
 * grows the summon points and ends the battle when the time is up. Units placed on the way become
 * children of the field and members of one of two target indexes, from which the searches answer.
 * Changes on the field only mark these indexes, and the next search brings them up to date.
 * Without a successful set-up, update does nothing.
 */
#include "game/battle/StageCtrl.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "engine/TweenSystem.h"
#include "game/battle/EnemyUnitGenerator.h"
#include "game/battle/SearchRefresh.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/unit/IUnit.h"
#include "game/unit/ObjectPool.h"
#include "game/unit/UnatB.h"

namespace Com::Quenby::Ostral {

namespace {

// The HUD's "#" format: rounded to a whole number (halves away from zero),
// nothing at all for zero.
char* FormatWhole(char* out, float value) {
    long n = std::lround(value);
    if (n == 0) return out;
    // Returns the position after the last digit and writes no terminator, so the caller can append
    // more text and must close the string itself.
    return std::to_chars(out, out + 16, n).ptr;
}

void SetText(engine::TextLabel* label, const char* text) {
    if (label && label->text() != text) label->setText(text);
}

void SetActive(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

// Both are defined here rather than in the header because the unique_ptr member needs the complete
// EnemyUnitGenerator, which the header only declares.
StageCtrl::StageCtrl() = default;
StageCtrl::~StageCtrl() = default;

void StageCtrl::onDestroy() {
    // SearchRefresh keeps a plain pointer to this controller, so it has to be taken out before the
    // object goes. The system is looked up, not assumed, because a set-up that failed early never
    // registered with it.
    if (auto* refresh = scene().findSystem<SearchRefresh>()) refresh->Remove(this);
}

void StageCtrl::MarkSearchesDirty() {
    allies_.MarkDirty();
    enemies_.MarkDirty();
}

void StageCtrl::MarkSearchesMoved() {
    allies_.MarkMoved();
    enemies_.MarkMoved();
}

void StageCtrl::ObjectLeft(const engine::GameObject& object) {
    // An object stands on one side at most, so the enemies are asked only when the allies did not
    // hold it.
    if (!allies_.Remove(object)) enemies_.Remove(object);
}

void StageCtrl::start() {
    try {
        SetUp();
        // Set only after every step has succeeded; a throw halfway leaves it false, and update
        // then never touches a half-built battle.
        setUp_ = true;
    } catch (const std::exception& e) {
        // No fallback for missing battle data: the battle stays unset and
        // every frame does nothing, with the reason in the log.
        setUpError_ = e.what();
        engine().log().error("BattleStage: the battle cannot be set up: {}", setUpError_);
    }
}

// The battle's set-up, in order. A step that finds its data missing throws,
// naming what is missing; the stage's pictures are checked before the
// scenario is read.
void StageCtrl::SetUp() {
    // The pool comes first because both bases are taken from it later.
    SetUpPool();
    engine().time().setVSyncCount(1);
    engine().time().setTargetFrameRate(30);
    const BackPictures pictures = ReadStage();
    ShowCaption();
    HideResult();
    // The wave player (fails when the scenario is missing or unreadable).
    auto generator = std::make_unique<EnemyUnitGenerator>(engine());
    // The wave player stays in a local until the bases stand. If placing one of them throws, the
    // member remains empty.
    generator->SetStageNo(stageNo);
    DressBackgrounds(pictures);
    SetScrollRange();
    PlacePlayerBase();
    PlaceBossBase();
    enemyUnitGenerator = std::move(generator);
    ResetClockAndEconomy();
    ShowHints();
    StartSearches();
}

void StageCtrl::SetUpPool() {
    objectPool = gameObject().getComponent<Common::ObjectPool>();
    if (!objectPool) throw std::runtime_error("StageCtrl: no ObjectPool on its object");
    // Creating the pool needs this controller, which is passed along here.
    objectPool->createObjectPool(this);
}

// The stage being played and the pictures of its background's three layers.
StageCtrl::BackPictures StageCtrl::ReadStage() {
    stageNo = Config::GetLastPlayStageNo(Config::GetPlaceNo());
    stageEntity = Config::GetStageEntity(stageNo);
    if (!stageEntity)
        throw std::runtime_error("stage " + std::to_string(stageNo) + ": no header record in Data/stageinfo");
    // Background numbers count from 1: number 3 takes sprite index 2. Zero, a negative number or
    // one beyond the list throws and so stops the set-up.
    const std::int32_t back = stageEntity->stageBackNo;
    auto picture = [&](const std::vector<std::string>& sprites, const char* layer) -> const std::string& {
        if (back < 1 || static_cast<std::size_t>(back) > sprites.size())
            throw std::runtime_error("stage " + std::to_string(stageNo) + ": no " + layer + " picture for background " +
                                     std::to_string(back));
        return sprites[static_cast<std::size_t>(back - 1)];
    };
    // These are pointers into the sprite lists, not copies, so the lists must not change until
    // DressBackgrounds has used them.
    return {&picture(spriteStage1, "spriteStage1"), &picture(spriteStage2, "spriteStage2"),
            &picture(spriteStage3, "spriteStage3")};
}

void StageCtrl::ShowCaption() {
    // Stage numbers from LimitPlayStage upwards show the last-stage label instead of a number.
    if (stageNo < Const::LimitPlayStage)
        SetText(stageString, (std::string(Const::LabelStage) + std::to_string(stageNo)).c_str());
    else
        SetText(stageString, Const::LabelLastStage);
}

// The result display stays hidden until the end.
void StageCtrl::HideResult() {
    for (auto* o : {resultString, amountString, getString, expString, newUnitIcon, newUnitString}) SetActive(o, false);
}

void StageCtrl::DressBackgrounds(const BackPictures& pictures) {
    auto dress = [](engine::GameObject* layer, const std::string& sprite) {
        if (!layer) return;
        if (auto* r = layer->getComponent<engine::SpriteRenderer>()) r->setSprite(sprite);
    };
    dress(stage1, *pictures[0]);
    dress(stage2, *pictures[1]);
    dress(stage3, *pictures[2]);
}

// The scroll range: the near layer's width minus the view's width (one 16:9
// view at size 5; the camera's fit to the screen shape keeps that width up to
// 2:1 and widens it beyond, so it is read from the camera).
void StageCtrl::SetScrollRange() {
    // The width read below belongs to the picture that DressBackgrounds has just set, so this step
    // has to follow it.
    stage1Position = gameObject().worldPosition();
    float w = 0.0f;
    if (stage1)
        if (auto* r = stage1->getComponent<engine::SpriteRenderer>()) w = r->bounds().size.x;
    engine::Camera* camera = engine::Camera::main(scene());
    float a = w - (camera ? camera->viewBounds().size.x : 10.0f / 9.0f * 16.0f);
    // The field may move half of the surplus width to either side and starts at the negative end.
    // With a layer 30 wide and a view 18 wide, a is 12, rangeX is 6 and the field starts at x =
    // -6.
    rangeX = a * 0.5f;
    stage1Position.x = a * (-0.5f);
    gameObject().setWorldPosition(stage1Position);
    if (stage2) stage2Position = stage2->worldPosition();
    if (stage3) stage3Position = stage3->worldPosition();
}

// The player's base drops in from above.
void StageCtrl::PlacePlayerBase() {
    player = objectPool->getNewObject(Config::GetPlayerUint());
    player->setTag(Const::TagAlly);
    player->setParent(&gameObject());
    player->setLocalPosition(Const::PlayerPosition);
    SetText(playerLPString, FloatText(Const::InitPlayerLifePoint).c_str());
    // The move is in local coordinates because the field scrolls: a world target would no longer
    // fit the base's place on the field once the player drags.
    engine::Tween::moveTo(*player, Const::PlayerPosition - Const::EntryDiffPosition, 4.0f).local();
}

void StageCtrl::PlaceBossBase() {
    // Unlike a failed unit in PlaceUnit, a boss template the pool cannot supply is not caught
    // here. The exception ends the set-up, since there is no battle without this base.
    boss = objectPool->getNewObject("unat" + stageEntity->enemyBossUnitCode + Const::Vari00);
    boss->setTag(Const::TagEnemy);
    boss->setParent(&gameObject());
    boss->setLocalPosition(Const::BossPosition);
    boss->setLocalScale(Const::EntryEnemyUnitScale);
    SetText(enemyLPString, FloatText(stageEntity->enemyBossLifePoint).c_str());
}

void StageCtrl::ResetClockAndEconomy() {
    isEpilogue = false;
    timeBonus = 0;
    expPoint = 0;
    destroyPoint = 0;
    // From here on the battle's time is the engine clock minus this value, so a new battle starts
    // at zero however long the session has run.
    elapsedTime = engine().time().time();
    summonPoint = 0.0f;
    summonPointIndex = 0;
    maxSummonPoint = static_cast<float>(Const::GetMaxSummonpoint(0));
    incSummonPoint = Const::GetIncSummonpoint(0);
}

void StageCtrl::ShowHints() {
    SetActive(tutorial3, true);
    SetActive(tutorial4, false);
    SetActive(tutorial5, false);
}

// After the tweens of every frame the searches look at the field afresh.
void StageCtrl::StartSearches() {
    // The bases were placed without joining an index. Marking both sides dirty makes the first
    // search collect them from the field's children.
    allies_.MarkDirty();
    enemies_.MarkDirty();
    // Asking for the tween system first makes sure it exists before SearchRefresh is made; the
    // order of the two within their phase depends on that.
    scene().system<engine::TweenSystem>();
    scene().system<SearchRefresh>().Add(this);
    // Room for "unat", the two closing characters and a code of up to ten characters without a new
    // allocation per unit.
    templateName_.reserve(16);
}

void StageCtrl::update() {
    if (!setUp_ || isEpilogue) return;
    // The subtraction is done in double and only the small difference becomes a float, so a large
    // clock value costs no precision.
    const float t = static_cast<float>(engine().time().time() - elapsedTime);
    eventEntity = enemyUnitGenerator->Next(t, this);

    // Remaining whole seconds, truncated toward zero.
    timeSpan = static_cast<std::int32_t>(Const::DrawTime - t);
    // The bonus rises as time runs out: 1 above 120 seconds left, 3 from 120 down to 61, the full
    // rate from 60 on. The seconds are already cut to whole ones, so 60.9 left counts as 60 and
    // gets the full rate.
    if (timeSpan <= 60)
        timeBonus = Const::InitTimeBonusRate;
    else if (timeSpan <= 120)
        timeBonus = 3;
    else
        timeBonus = 1;
    ShowTime();

    // The sortie comes before the rush, so a unit sent in this frame is already on the field when
    // Rush gathers the enemies.
    if (eventEntity && eventEntity->SortieUnitCode) {
        // The enemy's base makes its summoning gesture, as the player's does for a summon.
        if (boss)
            if (auto* base = boss->getComponent<Interface::IUnit>()) base->Attack();
        AddEnemyUnit(*eventEntity->SortieUnitCode);
    }
    if (eventEntity && eventEntity->OnRush) Rush(Const::TagEnemy);

    // The rate is per second, so the gain does not depend on the frame rate. With 99.9 points, a
    // rate of 10, a maximum of 100 and a frame of 1/30 second, n is about 100.23 and is cut to
    // 100. The same cut removes any surplus after a level down has lowered the maximum.
    float n = summonPoint + incSummonPoint * engine().time().deltaTime();
    summonPoint = n > maxSummonPoint ? maxSummonPoint : n;
    ShowSummonPoint();

    // Tested last, so the event and the points of the final frame still count, and on the full
    // clock rather than on the truncated timeSpan.
    if (engine().time().time() - elapsedTime >= static_cast<double>(Const::DrawTime)) ToEpilogue();
}

void StageCtrl::ShowTime() {
    // A frame that overshoots the limit gives a negative rest, which is shown as zero.
    std::int32_t r = timeSpan < 0 ? 0 : timeSpan;
    // The text is built only when the second changes. shownTime_ starts at -1, a value r cannot
    // take, so the first frame always writes.
    if (r == shownTime_) return;
    shownTime_ = r;
    // 125 seconds read "02:05".
    std::snprintf(text_, sizeof text_, "%02d:%02d", static_cast<int>(r / 60), static_cast<int>(r % 60));
    SetText(timeString, text_);
}

void StageCtrl::ShowSummonPoint() {
    std::int32_t p = static_cast<std::int32_t>(std::lround(summonPoint));
    std::int32_t m = static_cast<std::int32_t>(std::lround(maxSummonPoint));
    // Both numbers are rounded here just as FormatWhole rounds them, so equal values mean an
    // unchanged text.
    if (p == shownPoint_ && m == shownMax_) return;
    shownPoint_ = p;
    shownMax_ = m;
    // 49.5 of 100 points reads "50/100". Below half a point the left side stays blank, and the
    // text is "/100".
    char* end = FormatWhole(text_, summonPoint);
    *end++ = '/';
    end = FormatWhole(end, maxSummonPoint);
    *end = '\0';
    SetText(summonPointString, text_);
}

// ---- summon points ----------------------------------------------------------------

bool StageCtrl::SubtractSummonPoint(std::int32_t point) {
    // Test and payment are one step: when the points do not suffice, nothing is taken and the
    // caller must not go on with the purchase.
    if (summonPoint < static_cast<float>(point)) return false;
    summonPoint -= static_cast<float>(point);
    return true;
}

std::int32_t StageCtrl::GetMaxSummonPointCost() const { return Const::GetSummonPointIncCost(summonPointIndex); }

float StageCtrl::GetIncSummonPointCost() const { return static_cast<float>(GetMaxSummonPointCost()); }

bool StageCtrl::CanUpMaxPoint() const { return summonPoint >= static_cast<float>(GetMaxSummonPointCost()); }

bool StageCtrl::CanUpIncPoint() const {
    float c = GetIncSummonPointCost();
    // A negative cost means there is no further level, as in LevelUpSummonPoint. Without the
    // second test any balance would seem enough for it.
    return summonPoint >= c && c >= 0.0f;
}

namespace {
void PlayLevelAnimation(engine::TextLabel* label, const char* state) {
    if (!label) return;
    if (auto* animator = label->gameObject().getComponent<engine::Animator>()) animator->play(state, 0, 0.0f);
}
}  // namespace

std::int32_t StageCtrl::LevelUpSummonPoint() {
    // The cost belongs to the current level, so it is read before the index rises. The balance is
    // not tested here: a caller must have asked CanUpIncPoint, or the points can fall below zero.
    // With 50 points and a cost of 40 at index 0, 10 points remain and the index becomes 1.
    std::int32_t c = Const::GetSummonPointIncCost(summonPointIndex);
    if (c < 0) return summonPointIndex;
    summonPoint -= static_cast<float>(c);
    summonPointIndex += 1;
    maxSummonPoint = static_cast<float>(Const::GetMaxSummonpoint(summonPointIndex));
    incSummonPoint = Const::GetIncSummonpoint(summonPointIndex);
    PlayLevelAnimation(summonPointString, "SummonPointString@levelup");
    return summonPointIndex;
}

void StageCtrl::LevelDownSummonPoint() {
    // The index stops at 0, where the same maximum and rate are simply set again. Points paid for
    // the lost level are not given back.
    summonPointIndex = summonPointIndex - 1 < 0 ? 0 : summonPointIndex - 1;
    maxSummonPoint = static_cast<float>(Const::GetMaxSummonpoint(summonPointIndex));
    incSummonPoint = Const::GetIncSummonpoint(summonPointIndex);
    PlayLevelAnimation(summonPointString, "SummonPointString@leveldown");
}

// ---- the field ----------------------------------------------------------------------

engine::GameObject* StageCtrl::PlaceUnit(std::string_view unitCode, const char* tag, engine::Vec3 position,
                                         engine::Vec3 scale, int retPoint) {
    // There is no pool until the set-up has run its first step; a request before that places
    // nothing.
    if (!objectPool) return nullptr;
    templateName_.assign("unat");
    templateName_.append(unitCode);
    templateName_.append(Const::Vari00);
    engine::GameObject* u = nullptr;
    try {
        // A template the pool cannot supply costs only this one unit: the error is logged and the
        // battle goes on.
        u = objectPool->getNewObject(templateName_);
    } catch (const std::exception& e) {
        engine().log().error("BattleStage: cannot place unit {}: {}", unitCode, e.what());
        return nullptr;
    }
    // The tag must be that of one of the two sides, because it also selects the index the unit
    // joins below.
    u->setTag(tag);
    u->setLocalPosition(position);
    u->setLocalScale(scale);
    u->setParent(&gameObject());
    if (auto* unit = u->getComponent<Interface::IUnit>()) unit->Entry(retPoint);
    contactParts.layers.Placed(*this, *u);
    // It joins its side's searches now, where it stands after its entry.
    IndexFor(Const::KindOfTag(tag))->Add(*u);
    return u;
}

void StageCtrl::AddAllyUnit(std::string_view unitCode) {
    PlaceUnit(unitCode, Const::TagAlly, Const::EntryAllyUnitPosition, Const::EntryAllyUnitScale, 1);
}

void StageCtrl::AddEnemyUnit(std::string_view unitCode) {
    PlaceUnit(unitCode, Const::TagEnemy, Const::EntryEnemyUnitPosition, Const::EntryEnemyUnitScale, 0);
}

void StageCtrl::Rush(std::string_view tag) {
    if (tag != Const::TagAlly && tag != Const::TagEnemy) return;
    // Every unit is a child of the field (see SyncSearches): its children
    // with the tag, in creation order, are what find-by-tag lists, without
    // a walk over the whole scene. The order matters: each unit draws its
    // rush delay from the shared random source.
    rushScratch_.clear();
    for (engine::GameObject* o : gameObject().children())
        if (o->activeInHierarchy() && o->tag() == tag) rushScratch_.push_back(o);
    // Children need not be in creation order, so the list is sorted before anyone is told. Another
    // order would hand the random delays to other units, and a replay with the same seed would
    // differ.
    std::sort(rushScratch_.begin(), rushScratch_.end(), [](const engine::GameObject* a, const engine::GameObject* b) {
        return a->creationIndex() < b->creationIndex();
    });
    // Objects with the tag but without a UnatB are passed over.
    for (engine::GameObject* o : rushScratch_)
        if (auto* unit = o->getComponent<Unit::UnatB>()) unit->EnableAttackMode();
}

void StageCtrl::AddDestroyPoint(std::string_view unitCode) {
    destroyPoint += Config::GetUnitScorePoint(std::string(unitCode));
}

void StageCtrl::AddNumOfSummon(std::string_view unitCode, std::int32_t point) {
    engine::EventArgs args;
    args.intValue = point;
    args.stringValue = unitCode;
    // With no holder, or none that answers the event, the summons are not given back and only a
    // debug line tells of it.
    if (!battleUnits || !battleUnits->sendEvent("AddNumOfSummon", args))
        engine().log().debug("BattleStage: {} summon(s) of {} to give back, no formation buttons", point, unitCode);
}

std::vector<engine::GameObject*> StageCtrl::GetAllys() const { return GetUnits(Const::TagAlly); }
std::vector<engine::GameObject*> StageCtrl::GetEnemys() const { return GetUnits(Const::TagEnemy); }
// Asks the scene and builds a new list on every call, whereas the searches below use the indexes
// kept between frames.
std::vector<engine::GameObject*> StageCtrl::GetUnits(std::string_view tag) const { return scene().findAllByTag(tag); }

// ---- searches ---------------------------------------------------------------------------

TargetIndex* StageCtrl::IndexFor(Const::TagKind side) {
    switch (side) {
        case Const::TagKind::Ally:
            return &allies_;
        case Const::TagKind::Enemy:
            return &enemies_;
        default:
            return nullptr;
    }
}

TargetIndex* StageCtrl::BeginSearch(Const::TagKind side) {
    // Reset before the side is checked, so a search for an unknown side also clears the result of
    // the previous one.
    nearEnemy = nullptr;
    // The largest finite float, so any real distance is nearer.
    nearDistance = 3.4028235e38f;
    TargetIndex* index = IndexFor(side);
    // One stale side is reason enough to bring both up to date, since a single pass over the field
    // can serve the two.
    if (index && (allies_.stale() || enemies_.stale())) SyncSearches();
    return index;
}

engine::GameObject* StageCtrl::FindEnemy(engine::Vec3 position, std::string_view tag) {
    return FindEnemy(position, Const::KindOfTag(tag));
}

engine::GameObject* StageCtrl::CanAttack(engine::Vec3 position, float range, std::string_view tag) {
    return CanAttack(position, range, Const::KindOfTag(tag));
}

engine::GameObject* StageCtrl::CanAttackOrFindEnemy(engine::Vec3 position, float range, std::string_view tag,
                                                    bool& inReach) {
    return CanAttackOrFindEnemy(position, range, Const::KindOfTag(tag), inReach);
}

engine::GameObject* StageCtrl::FindEnemy(engine::Vec3 position, Const::TagKind side) {
    TargetIndex* index = BeginSearch(side);
    if (!index) return nullptr;
    // The false switches the range test off: the nearest member is taken however far away it
    // stands, and the 0 has no meaning.
    nearEnemy = index->Nearest(position, false, 0.0f, nearDistance);
    return nearEnemy;
}

engine::GameObject* StageCtrl::CanAttack(engine::Vec3 position, float range, Const::TagKind side) {
    TargetIndex* index = BeginSearch(side);
    if (!index) return nullptr;
    // Here the range test is on, so a side whose members are all out of reach gives null.
    nearEnemy = index->Nearest(position, true, range, nearDistance);
    return nearEnemy;
}

engine::GameObject* StageCtrl::CanAttackOrFindEnemy(engine::Vec3 position, float range, Const::TagKind side,
                                                    bool& inReach, std::uint32_t* walkStart) {
    // Cleared first so that the early return for an unknown side also leaves a defined answer.
    inReach = false;
    TargetIndex* index = BeginSearch(side);
    if (!index) return nullptr;
    const TargetIndex::Both both = index->NearestBoth(position, range, walkStart);
    inReach = both.inReach != nullptr;
    // A target in reach wins; otherwise the nearest one is returned with inReach false, so the
    // caller can walk towards it instead of attacking. Object and distance are taken from the same
    // half of the result.
    nearEnemy = inReach ? both.inReach : both.nearest;
    nearDistance = inReach ? both.reachDistance : both.nearestDistance;
    return nearEnemy;
}

void StageCtrl::SyncSearches() {
    // Dirty means that the members may have changed, stale that something has to be read again.
    // When neither side is dirty, the walk over the children is spared.
    if (!allies_.dirty() && !enemies_.dirty()) {
        // Members as they were: positions only.
        if (allies_.stale()) allies_.Refresh();
        if (enemies_.stale()) enemies_.Refresh();
        return;
    }
    // Every battle object comes from the pool and is placed on the field, so
    // the active "ally" and "enemy" objects are the field's own children:
    // one pass over them for both sides, instead of over the whole scene
    // (whose objects are mostly the units' parts). Ties are broken by
    // creation order in the index, so the children's order does not matter.
    allyScratch_.clear();
    enemyScratch_.clear();
    for (engine::GameObject* o : gameObject().children()) {
        // Children that are switched off stay out of the lists, so they cannot be found as
        // targets.
        if (!o->activeInHierarchy()) continue;
        const Const::TagKind kind = Const::KindOfTag(o->tag());
        if (kind == Const::TagKind::Ally)
            allyScratch_.push_back(o);
        else if (kind == Const::TagKind::Enemy)
            enemyScratch_.push_back(o);
    }
    // Both sides are replaced even if only one was dirty. A unit that changed sides has to leave
    // one index and enter the other in the same step.
    allies_.Sync(allyScratch_);
    enemies_.Sync(enemyScratch_);
}

bool StageCtrl::IsDestroy(const engine::GameObject* obj) const {
    // Null and objects without a UnatB count as not destroyed.
    if (!obj) return false;
    const auto* unit = obj->getComponent<Unit::UnatB>();
    return unit && Const::IsDestroyMode(unit->nowMode);
}

// ---- the end, shake, depth --------------------------------------------------------------
// ToEpilogue is in StageCtrlEpilogue.cpp.

std::string StageCtrl::FloatText(float value) {
    // Fixed notation of any finite float needs fewer than 50 characters, even for the tiniest
    // values, so the buffer suffices. No terminator is written, hence the string is built from the
    // two ends.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

// The field itself is shaken, so bases and units move with it as its children.
void StageCtrl::VibrateScreen(float time) { engine::Tween::shakePosition(gameObject(), {0.1f, 0.2f, 0.0f}, time); }

// ---- scrolling ------------------------------------------------------------------------------

// After the battle's end the field follows only the end scroll.
void StageCtrl::onBeginDrag(const engine::PointerEvent& e) {
    if (!e.camera || isEpilogue) return;
    // The pointer is projected onto the plane at the field's depth, so a drag moves the field by
    // the distance the pointer covers there. No hit on the plane leaves the old start point.
    auto p = e.camera->screenToWorldOnPlane(e.screenPosition, gameObject().worldPosition().z);
    if (!p) return;
    worldPoint = *p;
    startX = worldPoint.x;
}

void StageCtrl::onDrag(const engine::PointerEvent& e) {
    if (isEpilogue) return;
    std::optional<engine::Vec3> p;
    if (e.camera) p = e.camera->screenToWorldOnPlane(e.screenPosition, gameObject().worldPosition().z);
    if (p) {
        worldPoint = *p;
        // The position the field would take, tested against the scroll range before anything
        // moves. With rangeX 6 and the field at 5, a drag of 0.5 gives 5.5 and is applied; a drag
        // of 2 gives 7 and is held at 6.
        float a = stage1Position.x + (worldPoint.x - startX);
        if (a > rangeX) {
            stage1Position.x = rangeX;
        } else if (a < -rangeX) {
            stage1Position.x = -rangeX;
        } else {
            stage1Position.x = a;
            // The further layers are shifted against the drag for depth, by 0.2 and 0.4 of it: a
            // drag of 0.5 changes their x by -0.1 and -0.2. A step that hits the limit gives them
            // no shift.
            if (stage2) {
                engine::Vec3 w = stage2->worldPosition();
                w.x += (startX - worldPoint.x) * 0.2f;
                stage2->setWorldPosition(w);
                stage2Position = w;
            }
            if (stage3) {
                engine::Vec3 w = stage3->worldPosition();
                w.x += (startX - worldPoint.x) * 0.4f;
                stage3->setWorldPosition(w);
                stage3Position = w;
            }
        }
        gameObject().setWorldPosition(stage1Position);
        // Each event measures only its own step. The start point follows the pointer even at the
        // limit, so turning back after dragging past the edge moves the field at once.
        startX = worldPoint.x;
    }
    // Any drag during the battle puts this hint away, even one that found no point on the plane.
    SetActive(tutorial5, false);
}

void StageCtrl::ScrollStage(float x1, float x2, float x3) {
    // Only x is replaced; y and z stay as last recorded by SetScrollRange and onDrag. The targets
    // are world positions, and all three moves last equally long so the layers arrive together.
    stage1Position.x = x1;
    stage2Position.x = x2;
    stage3Position.x = x3;
    engine::Tween::moveTo(gameObject(), stage1Position, 0.5f);
    if (stage2) engine::Tween::moveTo(*stage2, stage2Position, 0.5f);
    if (stage3) engine::Tween::moveTo(*stage3, stage3Position, 0.5f);
}

}  // namespace Com::Quenby::Ostral
