#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Preferences.h"
#include "game/core/StageEntity.h"

namespace engine {
class Engine;
}

namespace Com::Quenby::Ostral {

// The player profile over the engine's preferences store, and the per-unit
// parameter lookups over the data assets. Every value lives in the store
// under a ProfileKey; reads are memory lookups, and every write is durable
// when the call returns. A getter whose key is missing writes its default
// first, so a fresh profile fills in as it is read. A key that holds another
// kind of value than the operation reads is logged and treated as missing.
//
// All operations run on the main thread against the engine given to Bind().
class Config {
public:
    // Local date and time (wall clock of the player's time zone).
    using DateTime = std::chrono::local_time<std::chrono::system_clock::duration>;

    static void Bind(engine::Engine& engine);
    static void Unbind();
    static bool IsBound();
    // The bound engine; throws engine::EngineError when none is bound.
    static engine::Engine& BoundEngine();
    // Changes whenever the profile does: what was worked out from it at the
    // same revision still holds.
    static std::uint64_t Revision();
    // Where the profile file was moved when it was found damaged at start (a
    // fresh profile took its place); empty when it was sound. The game shows
    // it to the player.
    static std::string DamagedProfileCopy();

    // Makes every profile write while it lives one transaction: all of them
    // are on the disk when it ends, or none is (the end of a battle counts
    // the battle and its score together). Throws when they cannot be saved.
    class Batch {
    public:
        Batch();

    private:
        engine::Preferences::Batch batch_;
    };

    // ---- settings and flags ------------------------------------------------------
    static bool GetTermsOfServiceAgree();
    static void SetTermsOfServiceAgree(bool flg);
    static bool GetTutorialFlg();
    static void SetTutorialFlg(bool flg);
    static int GetLanguage();
    static void SetLanguage(int langMode);
    static float GetSeVolume();
    static void SetSeVolume(float seVolume);
    static float GetBgmVolume();
    static void SetBgmVolume(float bgmVolume);
    static void OnToNewStageFlg();
    static void OffToNewStageFlg();
    // True once after OnToNewStageFlg(): the first reader consumes the flag.
    static bool IsNewStage();
    // Empty when no identifier was made yet.
    static std::string GetTreminalId();
    // Makes and stores the terminal identifier once: platform prefix + 16
    // characters of Const::IdChars.
    static void GenTerminalId();
    // "GG" Android, "AP" iPhone, "MS" Windows desktop, "XX" anything else.
    static const char* PlatformPrefix();

    // ---- places ------------------------------------------------------------------
    static std::uint8_t GetPlaceNo();
    static std::string GetPlaceNoToString();
    // A place number as two digits ("01").
    static std::string PlaceNoToString(std::uint8_t placeNo);
    static void SetPlaceNo(std::uint8_t placeNo);
    static std::uint8_t GetEnemyPlaceNo();
    static std::string GetEnemyPlaceNoToString();
    static void SetEnemyPlaceNo(std::uint8_t placeNo);
    // Template object name of the current place's base.
    static std::string GetPlayerUint();

    // ---- roster, hired units and formation -----------------------------------
    static std::string GetSelectableUnit(std::uint8_t placeNo);
    // The place's roster split at commas, empty pieces dropped.
    static std::vector<std::string> GetSelectableUnitList(std::uint8_t placeNo);
    // Adds the code to the roster of every place that does not list it yet.
    static void AddSelectableUnit(std::string_view unitCode);
    static std::string GetActiveUnit();
    static std::vector<std::string> GetActiveUnitList();
    // Appends without testing for a duplicate; the list is stored sorted.
    static void AddActiveUnitList(std::string_view unitCode);
    // Adds the code to the current place's hired list unless it is there
    // already (a unit released by a win may have been hired early): the
    // hired list never holds a code twice.
    static void AddActiveUnitIfAbsent(std::string_view unitCode);
    static void SetActiveUnitList(const std::vector<std::string>& unitList);
    static std::string GetAvailableUnit();
    static std::vector<std::string> GetAvailableUnitList();
    static void SetAvailableUnit(std::string_view availableUnits);

    // ---- score, summon stones and the refill clock ----------------------------
    static std::int32_t GetAccumulateScore();
    static void SetAccumulateScore(std::int32_t score);
    static void AddAccumulateScore(std::int32_t score);
    static std::int32_t GetNumOfSummonStone();
    static void SetNumOfSummonStone(std::int32_t num);
    static void AddNumOfSummonStone(std::int32_t num);
    static DateTime GetStartDateAndTime();
    static void SetStartDateAndTime(DateTime dateTime);
    // The bound engine clock's local time now.
    static DateTime LocalNow();
    // The stored form of a local date-time: bit 63 set, low 62 bits the UTC
    // instant in 100 ns ticks since 0001-01-01 00:00:00.
    static std::int64_t ToBinary(DateTime dateTime);
    static std::optional<DateTime> FromBinary(std::int64_t binary);

    // ---- per-unit summon limits of a place (placeNo: two-digit text) -------------
    static std::int32_t GetMaxNumOfSummons(std::string_view placeNo, std::string_view unitCode);
    static void SetMaxNumOfSummons(std::string_view placeNo, std::string_view unitCode, std::int32_t numValue);
    static std::int32_t GetIncreaseCount(std::string_view placeNo, std::string_view unitCode);
    static void SetIncreaseCount(std::string_view placeNo, std::string_view unitCode, std::int32_t increaseCount);

    // ---- stage progress and counters ---------------------------------------------
    static std::int32_t GetMaxPlayStageNo(std::uint8_t placeNo);
    static void AddMaxPlayStageNo(std::uint8_t placeNo);
    static std::int32_t GetLastPlayStageNo(std::uint8_t placeNo);
    static void SetLastPlayStageNo(std::int32_t stageNo, std::uint8_t placeNo);
    static std::int32_t GetVictoryNumOfTimes(std::uint8_t placeNo);
    static void AddVictoryNumOfTimes(std::uint8_t placeNo);
    static std::int32_t GetVictoryPerStageNumOfTimes(std::uint8_t placeNo, std::int32_t stageNo);
    static void AddVictoryPerStageNumOfTimes(std::uint8_t placeNo, std::int32_t stageNo);
    static void AddBattleNumOfTimes();
    static void AddDefeatNumOfTimes();

    // ---- notices -----------------------------------------------------------------------
    static void SetNotice(std::string_view notice);
    static std::string GetDateTimeNotice();
    static void SetDateTimeNotice(std::string_view datetime);
    static std::string GetLastDateNotice();
    static void SetLastDateNotice(std::string_view date);

    // ---- unit parameters ("UnitInfomation/" + code; fallback when absent) ----
    static std::int32_t GetSummonCost(std::string_view unitCode);  // fallback INT32_MAX
    static float GetAttackRange(std::string_view unitCode);
    static float GetMoveSpeed(std::string_view unitCode);
    // `full` false: floor(value x DecayRate), for a unit of another place.
    static float GetWeaponDamagePoint(std::string_view unitCode, bool full);
    static std::int32_t GetWeaponAttackRound(std::string_view unitCode);
    static float GetWeaponMoveSpeed(std::string_view unitCode);
    static float GetLifePoint(std::string_view unitCode, bool full);
    static std::int32_t GetUnitScorePoint(std::string_view unitCode);
    static std::int32_t GetIncNumOfSummons(std::string_view unitCode);
    static std::int32_t GetLimitNumSummons(std::string_view unitCode);
    // 1.0 for an unknown damage type, and for a unit without an asset.
    static float GetDamageRate(std::string_view unitCode, int damageType);
    // The unit released by the keyNum-th distinct stage won at the place, or
    // none. A place without a release list is logged and gives none.
    static std::optional<std::string> GetReleaseUnitCode(std::uint8_t placeNo, std::int32_t keyNum);

    // ---- stage headers ("Data/stageinfo") -----------------------------------------
    // Record stageNo (from 1) of the header file, or none for a stage number
    // <= 0 or beyond the last record. A damaged file throws RecordFileError.
    static std::optional<Entity::StageEntity> GetStageEntity(std::int32_t stageNo);
};

}  // namespace Com::Quenby::Ostral
