#include "game/unit/Unat.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/core/Config.h"
#include "game/core/Const.h"

namespace Com::Quenby::Ostral::Unit {

bool Unat::IsActive() const { return gameObject().activeSelf(); }

bool Unat::EqualsPlaceNo() const {
    std::string_view home = std::string_view(unitCode).substr(0, 2);
    if (gameObject().compareTag(Const::TagAlly)) return home == Config::GetPlaceNoToString();
    if (Config::GetEnemyPlaceNo() != 0) return home == Config::GetEnemyPlaceNoToString();
    return true;
}

void Unat::Swap() {
    const bool ally = gameObject().compareTag(Const::TagAlly);
    for (auto* m : allyMeshs) {
        m->setColor(engine::Color::white());
        m->gameObject().setActive(ally);
    }
    for (auto* m : enemyMeshs) {
        m->setColor(engine::Color::white());
        m->gameObject().setActive(!ally);
    }
    // The renderers were gathered when the object was switched on, with the
    // look it had then; gather again so tints reach the look now shown.
    onEnable();
}

}  // namespace Com::Quenby::Ostral::Unit
