#pragma once

#include <initializer_list>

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
//
// Units that keep their side (no converter of the other side can be in
// play, see Unit::ContactLayers) have their body, melee weapon and areas on
// layers of their side instead, and projectiles and explosives are always on
// the layer of the side that fired them: a weapon and a body of one side are
// then no pair (a weapon only hits the other side), and an area over a body
// of the side it has no effect for is a silent pair: nothing acts on its
// start, stay or end (a unit acts on the start of a weapon only, and on the
// end of an area only where the area has an effect for its side), so it is
// neither swept nor called. Yet the world follows it as if it were
// tracked: a unit turned between steps (its layers moved to its new side)
// finds the areas it stands in started already, and hears their stays from
// the next step on, as it would on the shared layers.
struct PhysicsLayer {
    static constexpr int Body = 0;      // bases, converters, units that may change sides
    static constexpr int Weapon = 1;    // melee reach of a unit that may change sides
    static constexpr int Area = 2;      // support areas acting on both sides, or whose carrier may change sides
    static constexpr int AllyBody = 3;  // a unit that stays on its side, by side
    static constexpr int EnemyBody = 4;
    // An area whose carrier stays on its side, by the side of the bodies it
    // has an effect for.
    static constexpr int AreaOnAlly = 5;
    static constexpr int AreaOnEnemy = 6;
    static constexpr int AreaOnNone = 7;
    // Melee reach of a unit that stays on its side, projectiles, explosives.
    static constexpr int AllyWeapon = 8;
    static constexpr int EnemyWeapon = 9;
    // The bases, by side: a base never changes sides and no area acts on it.
    static constexpr int AllyBase = 10;
    static constexpr int EnemyBase = 11;

    static void Configure(engine::PhysicsWorld& world) {
        static constexpr int kBodies[] = {Body, AllyBody, EnemyBody, AllyBase, EnemyBase};
        static constexpr int kAreas[] = {Area, AreaOnAlly, AreaOnEnemy, AreaOnNone};
        static constexpr int kWeapons[] = {Weapon, AllyWeapon, EnemyWeapon};
        for (int w : kWeapons) {
            for (int v : kWeapons) world.setLayerCollision(w, v, false);
            for (int a : kAreas) world.setLayerCollision(w, a, false);
        }
        for (int a : kAreas) {
            for (int b : kAreas) world.setLayerCollision(a, b, false);
            world.setLayerCollision(a, AllyBase, false);
            world.setLayerCollision(a, EnemyBase, false);
        }
        for (int b : kBodies) {
            for (int c : kBodies) world.setLayerStays(b, c, false);
            for (int w : kWeapons) world.setLayerStays(b, w, false);
        }
        world.setLayerCollision(AllyWeapon, AllyBody, false);
        world.setLayerCollision(EnemyWeapon, EnemyBody, false);
        world.setLayerCollision(AllyWeapon, AllyBase, false);
        world.setLayerCollision(EnemyWeapon, EnemyBase, false);
        for (int a : {AreaOnEnemy, AreaOnNone}) world.setLayerSilent(AllyBody, a, true);
        for (int a : {AreaOnAlly, AreaOnNone}) world.setLayerSilent(EnemyBody, a, true);
    }
};

}  // namespace Com::Quenby::Ostral
