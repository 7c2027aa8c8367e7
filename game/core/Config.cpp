/*
 * Reads and writes the player's profile in the bound engine's preferences, and looks up unit,
 * release and stage data in its assets. Bind has to come first, because access goes through
 * BoundEngine, which throws when no engine is set. Getters built on readInt, readFloat or
 * readString store their default when the key is missing or of the wrong kind, so a read can also
 * write. Setters write and flush at once. Keys of per-place data end in the place number, and
 * functions without a place argument use the selected one from GetPlaceNo.
 */
#include "game/core/Config.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "engine/Engine.h"
#include "engine/Errors.h"
#include "game/core/Const.h"
#include "game/core/DataAssets.h"
#include "game/core/ProfileKey.h"
#include "game/core/RecordFile.h"

namespace Com::Quenby::Ostral {

namespace {

using Kind = engine::Preferences::Kind;

// Shared by the whole class and not owned: the engine must stay alive until Unbind or the next
// Bind.
engine::Engine* bound = nullptr;

// Fetched anew on each use, so a later Bind takes effect at once and an unbound call throws.
engine::Preferences& prefs() { return Config::BoundEngine().preferences(); }

// "%02d" without the formatter: place numbers are read on every contact.
std::string twoDigits(int n) {
    // Two digits keep keys uniform: 7 gives "07". Numbers outside 0 to 99 are written as they are,
    // so 100 gives "100".
    if (n < 0 || n > 99) return std::to_string(n);
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// Pads with zeros but never cuts: 7 gives "0007" and 12345 stays "12345". Sixteen characters hold
// any 32-bit int with its sign.
std::string fourDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

std::string placeKey(const char* key, std::uint8_t placeNo) { return key + twoDigits(placeNo); }

// True when the key holds a value of `kind`. A value of another kind cannot
// have been written by this class: it is reported and read as missing.
bool holds(std::string_view key, Kind kind) {
    // A missing key is an ordinary case and stays silent; only a kind mismatch is logged. The
    // read-with-default functions then overwrite the mismatched value, so they do not warn about
    // it again on the next read.
    auto stored = prefs().kindOf(key);
    if (!stored) return false;
    if (*stored == kind) return true;
    Config::BoundEngine().log().warn("profile key '{}' holds a {} value where a {} is read; treated as missing", key,
                                     engine::Preferences::kindName(*stored), engine::Preferences::kindName(kind));
    return false;
}

// Flushes after the write, so a caller has no separate save step to remember.
void writeInt(std::string_view key, std::int32_t v) {
    prefs().setInt(key, v);
    prefs().flush();
}
void writeFloat(std::string_view key, float v) {
    prefs().setFloat(key, v);
    prefs().flush();
}
void writeString(std::string_view key, std::string_view v) {
    prefs().setString(key, v);
    prefs().flush();
}

// The read-with-default rule.
std::int32_t readInt(std::string_view key, std::int32_t def) {
    // The default becomes a stored value on the first read. Changing a default constant later does
    // not alter profiles that already hold the key.
    if (holds(key, Kind::Int)) return prefs().getInt(key);
    writeInt(key, def);
    return def;
}
float readFloat(std::string_view key, float def) {
    if (holds(key, Kind::Float)) return prefs().getFloat(key);
    writeFloat(key, def);
    return def;
}
std::string readString(std::string_view key, std::string_view def) {
    if (holds(key, Kind::String)) return prefs().getString(key);
    writeString(key, def);
    return std::string(def);
}

// Sums that would leave the 32-bit range stop at its end instead of wrapping
// a score or a stone count to a negative number.
std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    // The sum is formed in 64 bits, where two 32-bit values cannot overflow, and clamped
    // afterwards: 2147483647 + 1 stays 2147483647.
    std::int64_t s = static_cast<std::int64_t>(a) + b;
    s = std::clamp<std::int64_t>(s, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(s);
}

// Counter increment: stored + 1, or 1 when the key is missing.
void increment(std::string_view key) {
    // A missing key goes straight to 1 in a single write, without first storing a zero.
    writeInt(key, holds(key, Kind::Int) ? saturatingAdd(prefs().getInt(key), 1) : 1);
}

// Empty pieces are dropped: "a,,b," gives "a" and "b", and an empty string gives an empty list.
std::vector<std::string> splitCodes(std::string_view list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The <= lets the last piece, which has no comma after it, pass through the loop. There comma
    // becomes list.size() and start moves one beyond it, which ends the loop.
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) comma = list.size();
        if (comma > start) out.emplace_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

// The inverse of splitCodes for codes that are neither empty nor contain a comma; a comma inside a
// code would split it in two on the next read.
std::string joinCodes(const std::vector<std::string>& codes) {
    std::string out;
    for (const auto& c : codes) {
        if (!out.empty()) out += ',';
        out += c;
    }
    return out;
}

// Initial lists are indexed by place - 1; a place outside 1..3 has none.
const char* initialFor(const std::array<const char*, 3>& table, std::uint8_t placeNo) {
    // Place 1 reads table[0] and place 3 reads table[2]. The test for 1 comes first, because place
    // 0 would otherwise wrap around to a huge index.
    return placeNo >= 1 && placeNo <= table.size() ? table[placeNo - 1u] : "";
}

// Null when the unit has no parameter asset; callers have to test it.
const Data::UnitInfoData* unitInfo(std::string_view unitCode) {
    return Data::DataAssets::Of(Config::BoundEngine()).UnitInfo(unitCode);
}

// A field of the unit's parameter asset, or the fallback when it has none.
template <class T, class Read>
T fromAsset(std::string_view unitCode, T fallback, Read read) {
    // Lets the short unit getters below state a fallback instead of repeating the null test.
    const auto* info = unitInfo(unitCode);
    return info ? static_cast<T>(read(*info)) : fallback;
}

// With full set the value passes unchanged; otherwise it is scaled by the decay rate and rounded
// down to a whole number.
float reduced(std::int32_t value, bool full) {
    float v = static_cast<float>(value);
    return full ? v : std::floor(v * Const::DecayRate);
}

// Ticks of 100 ns from 0001-01-01 to 1970-01-01, and the largest tick count
// a date can have (9999-12-31 23:59:59.9999999).
constexpr std::int64_t kEpochTicks = 621355968000000000LL;
constexpr std::int64_t kMaxTicks = 3155378975999999999LL;
// Stored date-times keep the tick count in the low 62 bits and mark local time in bit 63. With
// that bit set the signed number is negative, so stored values start with a minus sign.
constexpr std::uint64_t kLocalFlag = 1ULL << 63;
constexpr std::uint64_t kTicksMask = (1ULL << 62) - 1;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

}  // namespace

// ---- binding ---------------------------------------------------------------------

void Config::Bind(engine::Engine& engine) { bound = &engine; }
void Config::Unbind() { bound = nullptr; }
bool Config::IsBound() { return bound != nullptr; }
engine::Engine& Config::BoundEngine() {
    if (!bound) throw engine::EngineError("Config: no engine is bound");
    return *bound;
}

std::string Config::DamagedProfileCopy() { return prefs().damagedCopy().string(); }

// Opens a batch on the bound engine's preferences, so an engine must be bound before a Batch is
// made.
Config::Batch::Batch() : batch_(prefs()) {}

// ---- settings and flags ------------------------------------------------------------

bool Config::GetTermsOfServiceAgree() { return readInt(ProfileKey::TermsOfServiceAgree, 0) > 0; }
void Config::SetTermsOfServiceAgree(bool flg) { writeInt(ProfileKey::TermsOfServiceAgree, flg ? 1 : 0); }
bool Config::GetTutorialFlg() { return readInt(ProfileKey::TutorialFlg, 0) > 0; }
void Config::SetTutorialFlg(bool flg) { writeInt(ProfileKey::TutorialFlg, flg ? 1 : 0); }
int Config::GetLanguage() { return readInt(ProfileKey::LangMode, Const::LangJPN); }
void Config::SetLanguage(int langMode) { writeInt(ProfileKey::LangMode, langMode); }
float Config::GetSeVolume() { return readFloat(ProfileKey::SeVolume, Const::InitVolume); }
void Config::SetSeVolume(float seVolume) { writeFloat(ProfileKey::SeVolume, seVolume); }
float Config::GetBgmVolume() { return readFloat(ProfileKey::BgmVolume, Const::InitVolume); }
void Config::SetBgmVolume(float bgmVolume) { writeFloat(ProfileKey::BgmVolume, bgmVolume); }
void Config::OnToNewStageFlg() { writeString(ProfileKey::ToNewStageFlg, Const::ToNewStage); }
void Config::OffToNewStageFlg() { writeString(ProfileKey::ToNewStageFlg, ""); }

// Answers true once per OnToNewStageFlg: the flag is cleared before returning, so a second call
// gives false. It uses holds and not readString, so asking does not create the key.
bool Config::IsNewStage() {
    if (!holds(ProfileKey::ToNewStageFlg, Kind::String)) return false;
    if (prefs().getString(ProfileKey::ToNewStageFlg) != Const::ToNewStage) return false;
    OffToNewStageFlg();
    return true;
}

// Returns an empty string when there is no identifier yet and stores nothing, which leaves the
// creation to GenTerminalId.
std::string Config::GetTreminalId() {
    return holds(ProfileKey::TerminalId, Kind::String) ? prefs().getString(ProfileKey::TerminalId) : std::string();
}

// Fixed at compile time. An Apple build needs the iOS macro as well to get "AP", so a macOS build
// ends in the last branch.
const char* Config::PlatformPrefix() {
#if defined(__ANDROID__)
    return "GG";
#elif defined(__APPLE__) && defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
    return "AP";
#elif defined(_WIN32)
    return "MS";
#else
    return "XX";
#endif
}

void Config::GenTerminalId() {
    // An existing identifier is never replaced, so calling this at each start is harmless.
    if (!GetTreminalId().empty()) return;
    // Not the engine's seeded source: two installations started with the same
    // seed must still get different identifiers.
    std::random_device device;
    // The clock is mixed in so that seeds still differ between starts if random_device yields a
    // fixed sequence on some platform.
    std::seed_seq seed{static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()),
                       static_cast<std::uint64_t>(device()), static_cast<std::uint64_t>(device())};
    std::mt19937_64 generator(seed);
    std::string chars = Const::IdChars;
    // Both ends of the range are inclusive, hence the - 1; IdChars must not be empty, or the upper
    // end would wrap.
    std::uniform_int_distribution<std::size_t> pick(0, chars.size() - 1);
    std::string id = PlatformPrefix();
    for (int i = 0; i < Const::Idlength; ++i) id += chars[pick(generator)];
    writeString(ProfileKey::TerminalId, id);
}

// ---- places -------------------------------------------------------------------

std::uint8_t Config::GetPlaceNo() {
    // The cast comes before the range check: a stored 258 becomes 2 and is accepted, while 300
    // becomes 44 and is replaced.
    const std::int32_t stored = readInt(ProfileKey::SelectedPlaceNo, Const::InitPlayer);
    const auto place = static_cast<std::uint8_t>(stored);  // the stored integer modulo 256
    if (place >= 1 && place <= Const::PlaceNos.size()) return place;
    // Every template and list of a place hangs on this number: a value no
    // writer of the game makes is replaced (once) by the first place.
    BoundEngine().log().warn("profile key '{}' holds {}, not a place 1 to 3; place {} is used",
                             ProfileKey::SelectedPlaceNo, stored, Const::InitPlayer);
    writeInt(ProfileKey::SelectedPlaceNo, Const::InitPlayer);
    return static_cast<std::uint8_t>(Const::InitPlayer);
}
std::uint64_t Config::Revision() { return prefs().revision(); }

std::string Config::GetPlaceNoToString() { return twoDigits(GetPlaceNo()); }
std::string Config::PlaceNoToString(std::uint8_t placeNo) { return twoDigits(placeNo); }
// Stores the number unchecked, since the range is judged on reading: after storing 9, the next
// GetPlaceNo logs a warning and resets the key.
void Config::SetPlaceNo(std::uint8_t placeNo) { writeInt(ProfileKey::SelectedPlaceNo, placeNo); }
// Gives 0 until an enemy place is set. Unlike GetPlaceNo it has no range check, so callers must be
// ready for numbers outside 1 to 3.
std::uint8_t Config::GetEnemyPlaceNo() { return static_cast<std::uint8_t>(readInt(ProfileKey::EnemyPlaceNo, 0)); }
std::string Config::GetEnemyPlaceNoToString() { return twoDigits(GetEnemyPlaceNo()); }
void Config::SetEnemyPlaceNo(std::uint8_t placeNo) { writeInt(ProfileKey::EnemyPlaceNo, placeNo); }

std::string Config::GetPlayerUint() {
    std::uint8_t place = GetPlaceNo();
    // PlayerUnit is indexed by the place number itself, not by place - 1 as in initialFor.
    return place < Const::PlayerUnit.size() ? Const::PlayerUnit[place] : "";
}

// ---- roster, hired units and formation -----------------------------------------

std::string Config::GetSelectableUnit(std::uint8_t placeNo) {
    // The first read of a place stores its initial list, and later additions build on that stored
    // copy.
    return readString(placeKey(ProfileKey::SelectableUnits, placeNo), initialFor(Const::InitSelectableUnit, placeNo));
}

std::vector<std::string> Config::GetSelectableUnitList(std::uint8_t placeNo) {
    return splitCodes(GetSelectableUnit(placeNo));
}

// Adds the unit to the roster of all places, not just the selected one. A place that already has
// it is left unwritten; the others are sorted again so the stored order does not depend on when
// units arrived.
void Config::AddSelectableUnit(std::string_view unitCode) {
    for (std::uint8_t place : Const::PlaceNos) {
        auto list = splitCodes(GetSelectableUnit(place));
        if (std::find(list.begin(), list.end(), unitCode) != list.end()) continue;
        list.emplace_back(unitCode);
        std::sort(list.begin(), list.end());
        writeString(placeKey(ProfileKey::SelectableUnits, place), joinCodes(list));
    }
}

std::string Config::GetActiveUnit() {
    std::uint8_t place = GetPlaceNo();
    return readString(placeKey(ProfileKey::ActiveUnits, place), initialFor(Const::InitActiveUnit, place));
}

std::vector<std::string> Config::GetActiveUnitList() { return splitCodes(GetActiveUnit()); }

// Duplicates are allowed: adding a code twice leaves it in the list twice. AddActiveUnitIfAbsent
// is the variant that checks first.
void Config::AddActiveUnitList(std::string_view unitCode) {
    auto list = GetActiveUnitList();
    list.emplace_back(unitCode);
    std::sort(list.begin(), list.end());
    SetActiveUnitList(list);
}

void Config::AddActiveUnitIfAbsent(std::string_view unitCode) {
    const auto list = GetActiveUnitList();
    if (std::find(list.begin(), list.end(), unitCode) == list.end()) AddActiveUnitList(unitCode);
}

// Stores the list in the order given, without sorting or removing duplicates; callers such as
// AddActiveUnitList sort beforehand.
void Config::SetActiveUnitList(const std::vector<std::string>& unitList) {
    writeString(placeKey(ProfileKey::ActiveUnits, GetPlaceNo()), joinCodes(unitList));
}

std::string Config::GetAvailableUnit() {
    std::uint8_t place = GetPlaceNo();
    // Starts from the same initial table as the active list, so both begin equal, but they live
    // under separate keys and change independently.
    return readString(placeKey(ProfileKey::AvailableUnits, place), initialFor(Const::InitActiveUnit, place));
}

std::vector<std::string> Config::GetAvailableUnitList() { return splitCodes(GetAvailableUnit()); }

// Takes the comma-separated text itself, where SetActiveUnitList takes a vector.
void Config::SetAvailableUnit(std::string_view availableUnits) {
    writeString(placeKey(ProfileKey::AvailableUnits, GetPlaceNo()), availableUnits);
}

// ---- score, summon stones and the refill clock --------------------------------

std::int32_t Config::GetAccumulateScore() { return readInt(ProfileKey::AccScore, Const::InitAccScore); }
void Config::SetAccumulateScore(std::int32_t score) { writeInt(ProfileKey::AccScore, score); }
void Config::AddAccumulateScore(std::int32_t score) { SetAccumulateScore(saturatingAdd(score, GetAccumulateScore())); }
std::int32_t Config::GetNumOfSummonStone() {
    return readInt(ProfileKey::NumOfSummonStone, Const::NumOfInitSummonStones);
}
void Config::SetNumOfSummonStone(std::int32_t num) { writeInt(ProfileKey::NumOfSummonStone, num); }
// A negative num lowers the count. The only limit applied is the 32-bit range, so the result can
// go below zero.
void Config::AddNumOfSummonStone(std::int32_t num) { SetNumOfSummonStone(saturatingAdd(num, GetNumOfSummonStone())); }

// The result is the wall-clock reading with the offset already added. It no longer tells its zone,
// so it has to go through ToBinary to become a UTC instant again.
Config::DateTime Config::LocalNow() {
    auto& clock = BoundEngine().clock();
    auto utc = clock.nowUtc();
    return DateTime(utc.time_since_epoch() + clock.utcOffset(utc));
}

std::int64_t Config::ToBinary(DateTime dateTime) {
    auto& clock = BoundEngine().clock();
    // The offset belongs to the UTC instant, which is not known yet: take the
    // offset at the local reading, then correct it once (enough at a change
    // of daylight saving time).
    engine::Clock::TimePoint guess(dateTime.time_since_epoch());
    // Take a zone that moves from +1 h to +2 h at 01:00 UTC, and a local reading of 01:30 that
    // day. The offset at the guess is +2 h, giving 23:30 UTC the day before; the offset there is
    // +1 h, and the second step gives the right 00:30 UTC.
    auto utc = guess - clock.utcOffset(guess);
    utc = guess - clock.utcOffset(utc);
    // Rounds down to whole 100 ns ticks, before 1970 as well, then shifts the count to start at
    // year 1.
    std::int64_t ticks = std::chrono::floor<Ticks>(utc.time_since_epoch()).count() + kEpochTicks;
    // Keeps the count within 62 bits, so that setting the flag cannot collide with the ticks.
    ticks = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kLocalFlag);
}

std::optional<Config::DateTime> Config::FromBinary(std::int64_t binary) {
    // Both top bits are dropped, so the flag is not examined and the ticks are taken as UTC either
    // way. The masked count cannot be negative, which leaves only the upper limit to test.
    auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(binary) & kTicksMask);
    if (ticks > kMaxTicks) return std::nullopt;
    engine::Clock::TimePoint utc(
        std::chrono::duration_cast<engine::Clock::TimePoint::duration>(Ticks(ticks - kEpochTicks)));
    // The current zone rules are applied on reading, so the same stored instant shows another
    // local time after the device changes zone.
    return DateTime(utc.time_since_epoch() + BoundEngine().clock().utcOffset(utc));
}

// Returns the stored start time, or starts the clock now: when the key is missing or unreadable,
// the present time is stored and returned, so the next call finds it.
Config::DateTime Config::GetStartDateAndTime() {
    if (holds(ProfileKey::StartDateAndTime, Kind::String)) {
        std::string text = prefs().getString(ProfileKey::StartDateAndTime);
        std::int64_t binary = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
        // The whole text has to be consumed: "123abc" parses as 123 but stops early and is
        // refused, as is a number too large for 64 bits.
        if (ec == std::errc() && end == text.data() + text.size()) {
            if (auto dt = FromBinary(binary)) return *dt;
        }
        BoundEngine().log().warn("profile key '{}' holds '{}', not a date-time; treated as missing",
                                 ProfileKey::StartDateAndTime, text);
    }
    DateTime now = LocalNow();
    SetStartDateAndTime(now);
    return now;
}

void Config::SetStartDateAndTime(DateTime dateTime) {
    // Kept as decimal text, because the tick count does not fit the 32-bit integers that writeInt
    // stores.
    writeString(ProfileKey::StartDateAndTime, std::to_string(ToBinary(dateTime)));
}

// ---- per-unit summon limits ----------------------------------------------------------

std::int32_t Config::GetMaxNumOfSummons(std::string_view placeNo, std::string_view unitCode) {
    // The key joins the prefix, the place text and the unit code, so the place must be spelled as
    // PlaceNoToString does, "02" and not "2".
    std::string key = std::string(ProfileKey::MaxNumOfSummons).append(placeNo).append(unitCode);
    if (holds(key, Kind::Int)) return prefs().getInt(key);
    const auto* info = unitInfo(unitCode);
    // Without an asset the answer is 0 and nothing is stored, so the initial limit can still be
    // taken once the asset is found.
    if (!info) return 0;
    writeInt(key, info->initNumSummons);
    return info->initNumSummons;
}

void Config::SetMaxNumOfSummons(std::string_view placeNo, std::string_view unitCode, std::int32_t numValue) {
    writeInt(std::string(ProfileKey::MaxNumOfSummons).append(placeNo).append(unitCode), numValue);
}

std::int32_t Config::GetIncreaseCount(std::string_view placeNo, std::string_view unitCode) {
    return readInt(std::string(ProfileKey::IncreaseCount).append(placeNo).append(unitCode), 0);
}

void Config::SetIncreaseCount(std::string_view placeNo, std::string_view unitCode, std::int32_t increaseCount) {
    writeInt(std::string(ProfileKey::IncreaseCount).append(placeNo).append(unitCode), increaseCount);
}

// ---- stage progress and counters -----------------------------------------------------

std::int32_t Config::GetMaxPlayStageNo(std::uint8_t placeNo) {
    return readInt(placeKey(ProfileKey::MaxPlayStageNo, placeNo), 1);
}
// Stages count from 1. On a fresh profile the getter first stores 1, then this writes 2.
void Config::AddMaxPlayStageNo(std::uint8_t placeNo) {
    writeInt(placeKey(ProfileKey::MaxPlayStageNo, placeNo), saturatingAdd(GetMaxPlayStageNo(placeNo), 1));
}
std::int32_t Config::GetLastPlayStageNo(std::uint8_t placeNo) {
    return readInt(placeKey(ProfileKey::LastPlayStageNo, placeNo), 1);
}
void Config::SetLastPlayStageNo(std::int32_t stageNo, std::uint8_t placeNo) {
    writeInt(placeKey(ProfileKey::LastPlayStageNo, placeNo), stageNo);
}
std::int32_t Config::GetVictoryNumOfTimes(std::uint8_t placeNo) {
    return readInt(placeKey(ProfileKey::VictoryNumOfTimes, placeNo), 0);
}
void Config::AddVictoryNumOfTimes(std::uint8_t placeNo) { increment(placeKey(ProfileKey::VictoryNumOfTimes, placeNo)); }
std::int32_t Config::GetVictoryPerStageNumOfTimes(std::uint8_t placeNo, std::int32_t stageNo) {
    // Place 2 and stage 7 add "02" and "0007" to the prefix. AddVictoryPerStageNumOfTimes has to
    // build the same key, or the count it raises is never read here.
    return readInt(placeKey(ProfileKey::VictoryPerStageNumOfTimes, placeNo) + fourDigits(stageNo), 0);
}
void Config::AddVictoryPerStageNumOfTimes(std::uint8_t placeNo, std::int32_t stageNo) {
    increment(placeKey(ProfileKey::VictoryPerStageNumOfTimes, placeNo) + fourDigits(stageNo));
}
void Config::AddBattleNumOfTimes() { increment(ProfileKey::BattleNumOfTimes); }
void Config::AddDefeatNumOfTimes() { increment(ProfileKey::DefeatNumOfTimes); }

// ---- notices --------------------------------------------------------------------------

void Config::SetNotice(std::string_view notice) { writeString(ProfileKey::StrNotice, notice); }
std::string Config::GetDateTimeNotice() { return readString(ProfileKey::DateTimeNotice, ""); }
void Config::SetDateTimeNotice(std::string_view datetime) { writeString(ProfileKey::DateTimeNotice, datetime); }
std::string Config::GetLastDateNotice() { return readString(ProfileKey::LastDateNotice, ""); }
void Config::SetLastDateNotice(std::string_view date) { writeString(ProfileKey::LastDateNotice, date); }

// ---- unit parameters -----------------------------------------------------------------

std::int32_t Config::GetSummonCost(std::string_view unitCode) {
    return fromAsset(unitCode, std::numeric_limits<std::int32_t>::max(), [](const auto& i) { return i.summonCost; });
}
float Config::GetAttackRange(std::string_view unitCode) {
    // The asset holds the range in tenths: 25 becomes 2.5.
    return fromAsset(unitCode, 0.0f, [](const auto& i) { return static_cast<float>(i.attackRange / 10.0); });
}
float Config::GetMoveSpeed(std::string_view unitCode) {
    return fromAsset(unitCode, 0.0f, [](const auto& i) { return static_cast<float>(i.moveSpeed); });
}
float Config::GetWeaponDamagePoint(std::string_view unitCode, bool full) {
    return fromAsset(unitCode, 0.0f, [full](const auto& i) { return reduced(i.weaponDamagePoint, full); });
}
std::int32_t Config::GetWeaponAttackRound(std::string_view unitCode) {
    return fromAsset(unitCode, 0, [](const auto& i) { return i.weaponAttackRound; });
}
float Config::GetWeaponMoveSpeed(std::string_view unitCode) {
    return fromAsset(unitCode, 0.0f, [](const auto& i) { return i.weaponMoveSpeed; });
}
float Config::GetLifePoint(std::string_view unitCode, bool full) {
    return fromAsset(unitCode, 0.0f, [full](const auto& i) { return reduced(i.lifePoint, full); });
}
std::int32_t Config::GetUnitScorePoint(std::string_view unitCode) {
    return fromAsset(unitCode, 0, [](const auto& i) { return i.scorePoint; });
}
std::int32_t Config::GetIncNumOfSummons(std::string_view unitCode) {
    return fromAsset(unitCode, 0, [](const auto& i) { return i.incNumSummons; });
}
std::int32_t Config::GetLimitNumSummons(std::string_view unitCode) {
    return fromAsset(unitCode, 0, [](const auto& i) { return i.limitNumSummons; });
}

float Config::GetDamageRate(std::string_view unitCode, int damageType) {
    // An unknown damage type leaves the damage unchanged and skips the asset lookup. The test
    // relies on Normal being the lowest constant and Poison the highest.
    if (damageType < Const::DamageType_Normal || damageType > Const::DamageType_Poison) return 1.0f;
    const auto* info = unitInfo(unitCode);
    if (!info) {
        BoundEngine().log().warn("unit {} has no parameter asset; damage rate 1.0", unitCode);
        return 1.0f;
    }
    switch (damageType) {
        case Const::DamageType_Normal:
            return info->damageTypeNormal;
        case Const::DamageType_Holy:
            return info->damageTypeHoly;
        case Const::DamageType_Fire:
            return info->damageTypeFire;
        // Poison arrives here, as the range test above has turned away larger numbers. A new
        // damage type needs both that test and a case of its own.
        default:
            return info->damageTypePoison;
    }
}

// An empty result has two causes: the place has no release list, which is logged as an error, or
// the list has no entry for keyNum, which is silent.
std::optional<std::string> Config::GetReleaseUnitCode(std::uint8_t placeNo, std::int32_t keyNum) {
    const auto* list = Data::DataAssets::Of(BoundEngine()).ReleaseList(placeNo);
    if (!list) {
        BoundEngine().log().error("place {} has no release list ({}{})", placeNo, Const::PathReleaseList,
                                  twoDigits(placeNo));
        return std::nullopt;
    }
    const auto* entry = list->GetReleaseListEntity(keyNum);
    if (!entry) return std::nullopt;
    return entry->unitCode;
}

// ---- stage headers ---------------------------------------------------------------------

std::optional<Entity::StageEntity> Config::GetStageEntity(std::int32_t stageNo) {
    // Stage numbers start at 1 and the records at 0, so stage 1 is stages[0]. Zero, negative
    // numbers and numbers beyond the last record give nullopt.
    if (stageNo <= 0) return std::nullopt;
    // Read whole on every call: the file is small and read twice a battle.
    auto stages =
        Utility::RecordFile::Load<Entity::StageEntity>(BoundEngine().resources(), Entity::StageEntity::PathStageInfo);
    if (static_cast<std::size_t>(stageNo) > stages.size()) return std::nullopt;
    return stages[static_cast<std::size_t>(stageNo) - 1];
}

}  // namespace Com::Quenby::Ostral
