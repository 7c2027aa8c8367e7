#pragma once

#include "engine/PhysicsWorld.h"

namespace Com::Quenby::Ostral {

// Collision layers of the battle's colliders (the templates' "layer"
// field). Only a body can be hit or covered: weapons never act on weapons
// or areas, areas never on areas, so those pairs are not tracked at all.
// Of the stays only a body inside a support area acts (a unit under an
// area's effect), so the stays of a body with a body (the converter's
// contacts) or with a weapon are not sent: the game acts on those at their
// start only. A component that comes to act on such a stay must switch its
// layer pair back on here.
struct PhysicsLayer {
    static constexpr int Body = 0;    // units, the converter, the bases
    static constexpr int Weapon = 1;  // melee reach, projectiles, explosives
    static constexpr int Area = 2;    // support areas

    static void Configure(engine::PhysicsWorld& world) {
        world.setLayerCollision(Weapon, Weapon, false);
        world.setLayerCollision(Weapon, Area, false);
        world.setLayerCollision(Area, Area, false);
        world.setLayerStays(Body, Body, false);
        world.setLayerStays(Body, Weapon, false);
    }
};

}  // namespace Com::Quenby::Ostral
