#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace Com::Quenby::Ostral {

// The game's fixed values. Everything here is a compile-time constant, so it
// is fixed before any reader runs and no reader can change it. Texts are
// `const char*` so they concatenate with std::string and pass where a
// std::string or std::string_view is taken.
struct Const {
    // ---- codes and identifiers ------------------------------------------------
    static constexpr std::uint8_t Player01 = 1;
    static constexpr std::uint8_t Player02 = 2;
    static constexpr std::uint8_t Player03 = 3;
    // The order in which every operation visits the places.
    static constexpr std::array<std::uint8_t, 3> PlaceNos = {1, 2, 3};
    static constexpr std::uint8_t InitPlayer = 1;

    static constexpr const char* NonSelectUnitCode = "99001";
    static constexpr const char* Vari00 = "00";
    static constexpr const char* Vari01 = "01";
    static constexpr const char* CodePd = "pd";
    // Indexed by place number; index 0 is unused.
    static constexpr std::array<const char*, 4> PlayerUnit = {"", "unat0100100", "unat0200100", "unat0300100"};
    // Indexed by place number - 1.
    static constexpr std::array<const char*, 3> InitSelectableUnit = {"01002,02002,03002", "02002,01002,03002",
                                                                      "03002,01002,02002"};
    static constexpr std::array<const char*, 3> InitActiveUnit = {"01002", "02002", "03002"};

    // ---- language and messages (index 0 Japanese, 1 English) -----------------
    static constexpr int LangJPN = 0;
    static constexpr int LangENG = 1;
    using MsgPair = std::array<const char*, 2>;
    static constexpr MsgPair MsgBan = {"本端末での利用は、現在停止措置されています。",
                                       "Usage on this device is currently suspended."};
    static constexpr MsgPair MsgCommunicationFailure = {"通信に失敗しました", "Communication failure"};
    static constexpr MsgPair MsgInvalidRequest = {"無効な要求です", "Invalid request"};
    static constexpr MsgPair MsgRequestProcessed = {"要求は処理済みです", "Request processed"};
    static constexpr MsgPair MsgProcessingCompleted = {"処理は完了しました", "Processing completed"};

    // ---- fixed labels ---------------------------------------------------------
    static constexpr const char* LabelWin = "You Win！";
    static constexpr const char* LabelLoss = "You Lose..";
    static constexpr const char* LabelDraw = "Draw..";
    static constexpr const char* LabelStage = "ステージ";
    static constexpr const char* LabelLastStage = "最終ステージ";
    static constexpr const char* LabelRush = "R";
    static constexpr const char* LabelNewUnit = "新ユニット登場！";
    static constexpr const char* LabelId = "ID: ";
    static constexpr const char* LabelVer = "Ver.";
    static constexpr const char* LabelStrRush = "RUSH";

    // ---- application and service ------------------------------------------------
    // The service base URL and the privacy page are deployment settings, not
    // constants: see the "server-url" and "privacy-url" settings.
    static constexpr const char* AppId = "ostral";
    static constexpr const char* VerNo = "1.0.1a";
    static constexpr const char* IdChars = "ABCDEFGHIJKLMNPQRSTUVWXYZ23456789";
    static constexpr int Idlength = 16;

    // ---- tags -------------------------------------------------------------------
    static constexpr const char* TagAlly = "ally";
    static constexpr const char* TagEnemy = "enemy";
    static constexpr const char* TagAllyWeapon = "allyWeapon";
    static constexpr const char* TagEnemyWeapon = "enemyWeapon";
    static constexpr const char* TagAllyEffect = "allyEffect";
    static constexpr const char* TagEnemyEffect = "enemyEffect";

    // ---- animator parameters and unit modes ----------------------------------
    static constexpr const char* AniParamIsForward = "isForward";
    static constexpr const char* AniParamIsDestroy = "isDestroy";
    static constexpr const char* AniParamDoAttack = "doAttack";
    static constexpr const char* AniParamDoDamage = "doDamage";
    static constexpr const char* modeWait = "wait";
    static constexpr const char* modeForward = "forward";
    static constexpr const char* modeAttack = "attack";
    static constexpr const char* modeDamage = "damage";
    static constexpr const char* modeDestroy = "destroy";

    // ---- damage types -----------------------------------------------------------
    static constexpr int DamageType_Normal = 0;
    static constexpr int DamageType_Holy = 1;
    static constexpr int DamageType_Fire = 2;
    static constexpr int DamageType_Poison = 3;

    // ---- status effects ---------------------------------------------------------
    enum class EffectType : std::int32_t {
        Null = 0,
        LifePointUp = 1,
        LifePointDown = 2,
        MoveSpeedUp = 3,
        MoveSpeedDown = 4,
        AttackSpeedUp = 5,
        AttackSpeedDown = 6,
        WeaponDamagePointUp = 7,
        WeaponDamagePointDown = 8,
    };

    // ---- resource paths ---------------------------------------------------------
    static constexpr const char* PathUnitInfomation = "UnitInfomation/";
    static constexpr const char* PathReleaseList = "ReleaseList/";

    // ---- economy and progress limits --------------------------------------------
    static constexpr std::int32_t InitAccScore = 0;
    static constexpr std::int32_t NumOfInitSummonStones = 6;
    static constexpr std::int32_t MaxNumOfSummonStone = 6;
    static constexpr double IncreaseIntervalTime = 5.0;  // minutes
    static constexpr std::int32_t EmploymentRate = 10;
    static constexpr std::int32_t ReinforcementRate = 10;
    static constexpr std::int32_t NumOfAvailableUnits = 5;
    static constexpr std::int32_t LimitPlayStage = 100;
    static constexpr float InitVolume = 0.5f;
    static constexpr const char* ToNewStage = "1";

    // ---- summon-point level tables (index: the battle's level, from 0) ----------
    static constexpr std::array<std::int32_t, 4> SummonPointIncCosts = {400, 800, 1600, 3200};
    static constexpr std::array<std::int32_t, 5> MaxSummonPoints = {1000, 2000, 4000, 8000, 16000};
    static constexpr std::array<float, 5> IncSummonPoints = {20.0f, 40.0f, 60.0f, 80.0f, 100.0f};

    // ---- battle numbers -------------------------------------------------------------
    static constexpr float DrawTime = 181.0f;
    static constexpr float InitPlayerLifePoint = 3000.0f;
    static constexpr float DecayRate = 0.75f;
    static constexpr std::int32_t VictoryPoint = 100;
    static constexpr std::int32_t InitTimeBonusRate = 6;
    static constexpr float DiffWaitPosition = 6.0f;
    static constexpr float DiffDamagedPosition = 3.0f;
    static constexpr float EntryTime = 1.0f;
    static constexpr float EntryCircleSize = 8.0f;
    static constexpr float RsulrWaitSecond = 15.0f;

    // ---- positions, scales and sizes ------------------------------------------------
    using Vec3 = engine::Vec3;
    static constexpr Vec3 PlayerPosition = {15.0f, 5.2f, -3.75f};
    static constexpr Vec3 EntryDiffPosition = {0.0f, 6.7f, 0.0f};
    static constexpr Vec3 BossPosition = {-15.0f, -1.5f, -3.75f};
    static constexpr Vec3 EntryAllyUnitPosition = {17.5f, 4.0f, -3.0f};
    static constexpr Vec3 EntryEnemyUnitPosition = {-17.5f, 4.0f, -3.0f};
    static constexpr Vec3 EntryAllyUnitScale = {1.0f, 1.0f, 1.0f};
    static constexpr Vec3 EntryEnemyUnitScale = {-1.0f, 1.0f, 1.0f};
    static constexpr Vec3 ScaleAlly = {1.0f, 1.0f, 1.0f};
    static constexpr Vec3 ScaleEnemy = {-1.0f, 1.0f, 1.0f};
    static constexpr Vec3 EntryCirclePos = {0.0f, 0.0f, 0.5f};
    static constexpr Vec3 EffectPosition = {0.0f, 0.0f, 1.0f};
    static constexpr Vec3 PoolPosition = {0.0f, 0.0f, 100.0f};
    static constexpr engine::Vec2 HiddenPosition = {100.0f, 100.0f};
    static constexpr float BattleIconWidth = 2.15f;
    static constexpr float BattleIconPosX = -7.4f;
    static constexpr float BattleIconPosY = 3.01f;
    static constexpr float BattleIconPosZ = 0.0f;
    static constexpr float AvailableIconWidth = 2.15f;
    static constexpr float AvailableIconPosY = 3.3f;
    static constexpr float AvailableIconPosZ = -1.0f;
    // Indexed by language.
    static constexpr std::array<Vec3, 2> LangageMarkPosition = {Vec3{-6.4f, 0.85f, -1.0f}, Vec3{-6.4f, -0.2f, -1.0f}};
    // Indexed by stage-button slot; slot 0 is unused.
    static constexpr std::array<Vec3, 4> StageBtnPosition = {Vec3{0.0f, 0.0f, 0.0f}, Vec3{5.54f, 2.0f, 0.0f},
                                                             Vec3{5.54f, 0.0f, 0.0f}, Vec3{5.54f, -2.0f, 0.0f}};
    static constexpr std::array<Vec3, 4> StageBtnScale = {Vec3{0.0f, 0.0f, 0.0f}, Vec3{0.6f, 0.6f, 1.0f},
                                                          Vec3{1.0f, 1.0f, 1.0f}, Vec3{0.6f, 0.6f, 1.0f}};
    static constexpr Vec3 NoticeActivePosition = {0.0f, 0.0f, -1.0f};
    static constexpr Vec3 NoticeDeActivePosition = {0.0f, -12.0f, -1.0f};

    // ---- colours ------------------------------------------------------------------
    static constexpr engine::Color ColorBtnStageColor = {0.6f, 0.1f, 0.0f, 1.0f};
    static constexpr engine::Color ColorBtnMaxStageColor = {1.0f, 0.9215686f, 0.01568628f, 1.0f};
    static constexpr engine::Color ColorDarkGray = {0.25f, 0.25f, 0.25f, 1.0f};

    // ---- operations on tags (exact, case-sensitive) ---------------------------------
    // "No text" is an empty view whose data() is null.
    // A copy, since an unknown tag comes back as it was given.
    static std::string TagOpponent(std::string_view tag);
    static std::string_view ToWeaponTag(std::string_view tag);
    static std::string_view ToEffectTag(std::string_view tag);
    static bool IsWeaponTag(std::string_view tag);
    static bool IsEffectTag(std::string_view tag);
    static std::string_view ToUnitTag(std::string_view tag);
    static Vec3 GetScale(std::string_view tag);

    // The six tags above as small ids, read from the text on every call (a
    // length check and one fixed-size compare per tag), so nothing can fall
    // behind a setTag. Every other text is Other.
    enum class TagKind : std::uint8_t { Other, Ally, Enemy, AllyWeapon, EnemyWeapon, AllyEffect, EnemyEffect };
    static TagKind KindOfTag(std::string_view tag) {
        using V = std::string_view;
        if (tag == V(TagAlly)) return TagKind::Ally;
        if (tag == V(TagEnemy)) return TagKind::Enemy;
        if (tag == V(TagAllyWeapon)) return TagKind::AllyWeapon;
        if (tag == V(TagEnemyWeapon)) return TagKind::EnemyWeapon;
        if (tag == V(TagAllyEffect)) return TagKind::AllyEffect;
        if (tag == V(TagEnemyEffect)) return TagKind::EnemyEffect;
        return TagKind::Other;
    }
    // ToUnitTag on ids: Ally, Enemy or Other.
    static constexpr TagKind SideOfKind(TagKind k) {
        switch (k) {
            case TagKind::Ally:
            case TagKind::AllyWeapon:
            case TagKind::AllyEffect:
                return TagKind::Ally;
            case TagKind::Enemy:
            case TagKind::EnemyWeapon:
            case TagKind::EnemyEffect:
                return TagKind::Enemy;
            default:
                return TagKind::Other;
        }
    }
    static constexpr bool IsEffectKind(TagKind k) { return k == TagKind::AllyEffect || k == TagKind::EnemyEffect; }
    // tag == the unit tag of side (Ally or Enemy).
    static bool IsSideTag(std::string_view tag, TagKind side) {
        return tag == std::string_view(side == TagKind::Ally ? TagAlly : TagEnemy);
    }
    static bool IsDestroyMode(std::string_view mode) { return mode == std::string_view(modeDestroy); }

    // ---- operations on the level tables (level >= 0) -------------------------------
    static std::int32_t GetMaxSummonpoint(int level);
    static float GetIncSummonpoint(int level);
    // -1 past the last level: there is no further level to buy.
    static std::int32_t GetSummonPointIncCost(int level);
};

// Shorter name for the status-effect enumeration.
using EffectType = Const::EffectType;

}  // namespace Com::Quenby::Ostral
