/*
 * Each tap passes the configured `point` to Config as stones to add.
 */
#include "game/ui/BtnResetPoint.h"

#include "game/core/Config.h"

namespace Com::Quenby::Ostral::Button {

void BtnResetPoint::onPointerTap(const engine::PointerEvent&) { Config::AddNumOfSummonStone(point); }

}  // namespace Com::Quenby::Ostral::Button
