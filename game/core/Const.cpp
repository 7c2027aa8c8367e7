/*
 * Maps a side's tag to its opponent, weapon tag, effect tag or scale, and reads the summon-point
 * tables by level. Tags are compared by content, and no function keeps state. The limit and the
 * increase share one clamping helper, while the upgrade cost does its own range test.
 */
#include "game/core/Const.h"

#include <algorithm>

namespace Com::Quenby::Ostral {

std::string Const::TagOpponent(std::string_view tag) {
    if (tag == TagEnemy) return TagAlly;
    if (tag == TagAlly) return TagEnemy;
    return std::string(tag);
}

// Accepts the plain unit tags only: "allyWeapon" itself gives the empty view, so a tag of unknown
// kind has to pass through ToUnitTag first.
std::string_view Const::ToWeaponTag(std::string_view tag) {
    if (tag == TagAlly) return TagAllyWeapon;
    if (tag == TagEnemy) return TagEnemyWeapon;
    return {};
}

std::string_view Const::ToEffectTag(std::string_view tag) {
    if (tag == TagAlly) return TagAllyEffect;
    if (tag == TagEnemy) return TagEnemyEffect;
    return {};
}

bool Const::IsWeaponTag(std::string_view tag) { return tag == TagAllyWeapon || tag == TagEnemyWeapon; }

bool Const::IsEffectTag(std::string_view tag) { return tag == TagAllyEffect || tag == TagEnemyEffect; }

std::string_view Const::ToUnitTag(std::string_view tag) {
    if (tag == TagAlly || tag == TagAllyWeapon || tag == TagAllyEffect) return TagAlly;
    if (tag == TagEnemy || tag == TagEnemyWeapon || tag == TagEnemyEffect) return TagEnemy;
    return {};
}

engine::Vec3 Const::GetScale(std::string_view tag) {
    if (tag == TagAlly) return ScaleAlly;
    if (tag == TagEnemy) return ScaleEnemy;
    return {};
}

namespace {
// Levels past the end read as the last level; the battle never passes a
// negative level, but a negative one is read as level 0 rather than as an
// out-of-range index.
template <class T, std::size_t N>
T clampedLevel(const std::array<T, N>& table, int level) {
    // The sign is tested before the cast, since -1 as size_t is huge and would select the last
    // level. Level 7 in a five-entry table reads index 4.
    std::size_t i = level < 0 ? 0 : std::min(static_cast<std::size_t>(level), N - 1);
    return table[i];
}
}  // namespace

std::int32_t Const::GetMaxSummonpoint(int level) { return clampedLevel(MaxSummonPoints, level); }

float Const::GetIncSummonpoint(int level) { return clampedLevel(IncSummonPoints, level); }

// Not clamped, because a repeated last price would offer an upgrade that does not exist: level 3
// costs 3200, level 4 gives -1. A negative level also gives -1, so test the result before charging
// it.
std::int32_t Const::GetSummonPointIncCost(int level) {
    if (level < 0 || static_cast<std::size_t>(level) >= SummonPointIncCosts.size()) return -1;
    return SummonPointIncCosts[static_cast<std::size_t>(level)];
}

}  // namespace Com::Quenby::Ostral
