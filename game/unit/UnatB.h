#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Math.h"
#include "game/core/Const.h"
#include "game/unit/IPool.h"
#include "game/unit/IUnit.h"
#include "game/unit/Unat.h"

namespace engine {
class AnimatorController;
class Time;
class AudioSource;
class Collider2D;
}  // namespace engine

namespace Com::Quenby::Ostral {
class LifePoint;
}
namespace Com::Quenby::Ostral::Weapon {
class WeaponC;
}
namespace Com::Quenby::Ostral::Data {
struct UnitInfoData;
}

namespace Com::Quenby::Ostral::Unit {

class Effect;

// A fighting unit. Its animator's current state is its mode; every frame the
// unit reads that state and asks for the next one (walk, hold, attack)
// through the animator's parameters, and the clips call back at the moments
// that matter (end of an attack, a footstep).
class UnatB : public Unat, public Interface::IUnit, public Interface::IPool {
public:
    // ---- set in the template -------------------------------------------------------
    engine::GameObject* weapon = nullptr;
    std::vector<engine::GameObject*> supports;
    LifePoint* lifePointGauge = nullptr;
    engine::AudioClip forwardSE;  // empty: none
    engine::AudioClip attackSE;

    // ---- state ------------------------------------------------------------------------------
    // One of the Const mode texts; empty before the first frame step.
    std::string_view nowMode;
    bool attackMode = false;  // rush mode
    engine::Vec3 currentPosition;
    engine::Vec3 waitPosition;
    float waitAdditionX = 0.0f;
    float moveSpeed = 0.0f;
    float attackRange = 0.0f;
    float weaponDamagePoint = 0.0f;
    float damageRate = 1.0f;
    float weaponDamageToUp = 1.0f, weaponDamageToDown = 1.0f;
    float attackCycleToUp = 1.0f, attackCycleToDown = 1.0f;
    float moveSpeedToUp = 1.0f, moveSpeedToDown = 1.0f;
    engine::Component* triggerWeapon = nullptr;
    std::vector<engine::GameObject*> effectList;
    engine::GameObject* destroyEffect = nullptr;
    engine::GameObject* enemyUnit = nullptr;
    std::int32_t retPoint = 0;
    engine::GameObject* entryCircle = nullptr;
    engine::GameObject* entryParticle = nullptr;
    std::string aniNameAttack, aniNameDamage, aniNameForward, aniNameWait, aniNameDestroy;
    engine::AudioSource* audioSource = nullptr;

    bool IsEngage() const { return isEngage_; }
    bool IsEntry() const { return isEntry_; }

    // ---- engine hooks -----------------------------------------------------------------
    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider2D& other) override;
    void onTriggerStay(engine::Collider2D& other) override;
    void onTriggerExit(engine::Collider2D& other) override;

    // ---- IPool / IUnit ------------------------------------------------------------------
    void Initialize() override;
    void Entry(int retPoint) override;
    void Wait() override;
    void Attack() override;
    void Forward() override;

    void OnCompleteEntry();
    void EnableAttackMode();
    void OnUpdateUnit(engine::Color color) { SetColor(color); }
    engine::AudioSource* GetAudioSource() const { return audioSource; }
    bool IsArrive();

    // Animation events.
    void OnCompleteAttack();
    void PlayForwardSE();

    // ---- hits, death and conversion (UnatBCombat.cpp) --------------------------------
    // The hit reaction: the destroy state at no life, disengage, the damage clip.
    void Damage();
    // Animation events of the damage, attack and destroy clips.
    void DamageTween(float time);
    void SetAttackRound(int round);
    float GetWeaponDamagePoint() const { return weaponDamagePoint; }
    void VibrateScreen(float time);
    void DestroyTween();
    void Destroyed();
    // Changes sides: tags, look and facing; everything else stays.
    void Conversion();

    // ---- status effects (UnatBEffects.cpp) --------------------------------------------
    void SetEffect(EffectType effectType, float effectValue, float effectTime);
    void RemoveEffect(EffectType effectType);
    void RemoveAllEffect();
    // (Inline: a healing or poison effect calls one every frame.)
    void UpLifePoint(float upPoint) { lifePoint = std::min(maxLifePoint, lifePoint + upPoint); }
    void DownLifePoint(float downPoint) { lifePoint -= downPoint; }
    void UpMoveSpeed(float upPoint);
    void DownMoveSpeed(float downPoint);
    void ResetUpMoveSpeed();
    void ResetDownMoveSpeed();
    void UpAttackCycle(float upPoint);
    void DownAttackCycle(float downPoint);
    void ResetUpAttackCycle();
    void ResetDownAttackCycle();
    void UpWeaponDamage(float upPoint);
    void DownWeaponDamage(float downPoint);
    void ResetUpWeaponDamage();
    void ResetDownWeaponDamage();

protected:
    void Disengage() { isEngage_ = false; }
    // Registers the animation events of the combat clips.
    void AnswerCombatEvents();

private:
    // The Effect of each object in effectList, in the same order: looked up
    // at every support-area stay.
    std::vector<Effect*> effectComponents_;
    // The first of effectComponents_ of each effect type (null: none), for
    // the support-area stays, which renew an effect of one type at every
    // physics step. Laid out again (IndexHeld) at every change of the list,
    // all of them made here; an effect's type is set as it joins the list
    // (SetParent) and HeldOf checks it again at each use.
    static constexpr std::size_t kEffectTypes = 9;
    std::array<Effect*, kEffectTypes> heldByType_{};
    void IndexHeld();
    Effect* HeldOf(EffectType type) const;
    void WalkToward(engine::Vec3 destination);
    // Moves the summon circle and particle this unit still wears to the pool position and releases them.
    void ParkEntryVisuals();
    // Figures that depend on the side the unit fights for.
    void ApplySideFigures();
    // Contact seams: the hit itself and the support areas' effects are
    // worked out by the damage and status-effect handling.
    void OnWeaponContact(engine::Collider2D& weaponCollider);
    // A stay with any collider: only support areas act on it.
    void OnSupportAreaStay(engine::Collider2D& other);
    // SetEffect for a type the unit does not have yet.
    void AddEffect(EffectType effectType, float effectValue, float effectTime);
    void OnSupportAreaExit(engine::Collider2D& area, Const::TagKind areaKind);
    // The effect a support area gives this unit; false for none.
    bool AreaEffect(engine::Collider2D& area, Const::TagKind areaKind, const Weapon::WeaponC*& c, EffectType& type,
                    float& value, float& time);
    bool InBattle() const;

    // Ids of the animator parameters the unit sets all the time, resolved
    // for `controller`: when the animator plays another controller (or there
    // is another animator) they are resolved again. Holding the controller
    // keeps its address from being reused by another one. A parameter the
    // controller lacks has id -1, which the animator logs when it is used.
    struct ParameterIds {
        std::shared_ptr<const engine::AnimatorController> controller;
        int isForward = -1, isDestroy = -1, doAttack = -1, doDamage = -1, moveSpeed = -1, attackCycle = -1;
    };
    ParameterIds parameterIds_;
    // The animator's parameter ids, resolved again only when its controller
    // changes (-1 for a parameter it lacks). Only called with an animator.
    const ParameterIds& Ids();
    // A playback multiplier ("moveSpeed", "attackCycle") that is already in
    // use, by its id's member. Only called with an animator.
    void SetPlaybackFloat(int ParameterIds::*which, float value);

    enum class Mode : std::uint8_t { Other, Wait, Forward, Attack, Damage, Destroy };
    Mode ModeOf(const std::string& state);
    // Parts of the frame step (update).
    void UpdateLifePointGauge();
    void RushStep(Mode mode, Const::TagKind ownKind);
    void HoldStep(Const::TagKind ownKind);
    void Fall();

    // The engine::TagIds numbers of the tags the frame step and the contact
    // handlers test, in this unit's engine: taken at awake, and a number
    // stays with its text for the engine's life. Until then kNoTag, which no
    // object's tag has, and the handlers go by the texts.
    static constexpr std::uint32_t kNoTag = UINT32_MAX;
    struct TagNumbers {
        std::uint32_t ally = kNoTag, enemy = kNoTag, allyEffect = kNoTag, enemyEffect = kNoTag;
    };
    TagNumbers tags_;
    // The unit's engine's clock (null until awake), read at every renewal.
    const engine::Time* clock_ = nullptr;
    // Const::KindOfTag of the unit's own tag, a side by its number.
    Const::TagKind OwnKind() const;

    std::vector<engine::Vec3> supportPlaces_;  // the support areas' template places
    bool isEngage_ = false;
    bool isEntry_ = false;
    struct KnownState {
        const std::string* name = nullptr;
        Mode mode = Mode::Other;
    };
    std::array<KnownState, 8> stateCache_{};
    std::size_t stateCacheSize_ = 0;
    KnownState lastState_;  // the one asked for last (a state lasts many frames)
    // The walk's step fraction, kept with the smoothing time and frame step
    // it was worked out for: worked out again whenever either differs.
    struct WalkStep {
        float smoothTime = 0.0f, deltaTime = 0.0f, fraction = 0.0f;
    };
    WalkStep walkStep_;
    // Where the rush search began along the other side last frame: a first
    // guess for the next one, checked before use.
    std::uint32_t searchStart_ = 0;
    // Config::GetDamageRate for this unit, asked at every hit: the unit's
    // parameter asset in its own engine's assets (which keep their entries
    // for the engine's life), kept with the code it was found for, so it
    // holds while unitCode is the same; a unit without one, or while Config
    // is bound to another engine, asks Config each time.
    const Data::UnitInfoData* damageInfo_ = nullptr;
    std::string damageInfoCode_;
    float DamageRate(int damageType);
};

}  // namespace Com::Quenby::Ostral::Unit
