/*
 * Hides a hint's game object on update once the tutorial flag is set, even after SetActive(true).
 */
#include "game/battle/Tutorial.h"

#include "engine/GameObject.h"
#include "game/core/Config.h"

namespace Com::Quenby::Ostral {

void Tutorial::update() {
    if (Config::GetTutorialFlg()) gameObject().setActive(false);
}

void Tutorial::SetActive(bool flag) { gameObject().setActive(flag); }

}  // namespace Com::Quenby::Ostral
