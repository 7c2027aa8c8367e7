#!/usr/bin/env python3
"""Writes the combat templates under assets/: the ranged, area and converter
units of place 01 (003-008), their animators and parameters, the weapon,
hit-effect, summon-visual and status-effect templates, and arms the starting melee units
(002 of each place) with their weapon and their combat animation events.

The unit figures follow the starting units' layout (Figure/Ally, Figure/Enemy,
Weapon, Gauge). Run after content/tools/make_battle_units.py (which writes the starting
units' plain templates); the output is committed."""
import copy
import json
import math
import os

# Collision layers (the game's PhysicsLayer): bodies, weapons, support areas.
LAYER_WEAPON = 1
LAYER_AREA = 2

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def load(path):
    with open(os.path.join(ROOT, path)) as f:
        return json.load(f)


def save(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def state(animator, suffix):
    for s in animator["states"]:
        if s["name"].endswith(suffix):
            return s
    raise KeyError(suffix)


def set_event(clip, time, operation, **arg):
    events = [e for e in clip.get("events", []) if e["operation"] != operation]
    e = {"time": time, "operation": operation}
    e.update(arg)
    events.append(e)
    events.sort(key=lambda e: e["time"])
    clip["events"] = events


def arm_animator(animator, ranged=False, shake=0.0):
    """Adds the combat events: arming (or firing) in the attack, knock-back in
    the damage clip, fade and release in the destroy clip; the wait clip puts
    back the figure's turn and size, so a reused unit stands up again."""
    attack = state(animator, "@attack")["clip"]
    set_event(attack, 0.0, "SetAttackRound", int=1)
    attack["tracks"] = [t for t in attack["tracks"] if t["path"] != "Weapon"]
    if ranged:
        set_event(attack, 0.35, "Fire")
    else:
        # The melee weapon's collider is on for the strike only.
        attack["tracks"].append({"path": "Weapon", "property": "colliderEnabled", "interpolation": "step",
                                 "keys": [{"time": 0, "value": False}, {"time": 0.35, "value": True},
                                          {"time": 0.5, "value": False}]})
    if shake > 0.0:
        set_event(attack, 0.4, "VibrateScreen", float=shake)
    damage = state(animator, "@damage")["clip"]
    set_event(damage, 0.0, "DamageTween", float=0.3)
    destroy = state(animator, "@destroy")["clip"]
    set_event(destroy, 0.0, "DestroyTween")
    set_event(destroy, destroy["length"], "Destroyed")
    wait = state(animator, "@wait")["clip"]
    paths = {(t["path"], t["property"]) for t in wait["tracks"]}
    if ("Figure", "rotation") not in paths:
        wait["tracks"].append({"path": "Figure", "property": "rotation", "keys": [{"time": 0, "value": 0}]})
    if ("Figure", "scale") not in paths:
        wait["tracks"].append({"path": "Figure", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]})


def rename_animator(animator, old, new):
    text = json.dumps(animator).replace("unat" + old + "00@", "unat" + new + "00@")
    return json.loads(text)


def find_child(node, name):
    for c in node.get("children", []):
        if c["name"] == name:
            return c
    raise KeyError(name)


def retexture(node, old, new):
    text = json.dumps(node).replace("Units/" + old + "/", "Units/" + new + "/")
    return json.loads(text)


def reach_of(code):
    with open(os.path.join(ROOT, "UnitInfomation/%s.json" % code)) as f:
        return json.load(f).get("attackRange", 0) / 10.0


def shape_weapon(weapon, code):
    """A melee weapon reaches as far as its unit's attack range: a box from
    near the body to just past the reach, tall enough for opponents standing
    higher or lower (reach is measured in three dimensions, the box in two)."""
    r = max(reach_of(code), 0.3)
    weapon["position"] = [0, 0.1, 0]
    weapon["components"] = [c for c in weapon["components"] if c["type"] not in ("CircleCollider2D", "BoxCollider2D")]
    weapon["components"].insert(1, {"type": "BoxCollider2D", "isTrigger": True, "enabled": False,
                                    "layer": LAYER_WEAPON,
                                    "offset": [-(r + 0.45) / 2, 0], "size": [r - 0.15, 2.8]})


HIT_SOUNDS = {0: "se_hit_thud", 1: "se_hit_sparkle", 2: "se_hit_crackle", 3: "se_hit_squelch"}


def weapon_fields(code, damage_type, effect_name, enemy_effect=(0, 0.0, 0.0)):
    return {
        "unitCode": code,
        "damageType": damage_type,
        "effectName": effect_name,
        "effectTypeForEnemy": enemy_effect[0],
        "effectValueForEnemy": enemy_effect[1],
        "effectTimeForEnemy": enemy_effect[2],
    }


# ---- the starting melee units: a weapon and the combat events --------------------

MELEE_HITS = {"01": ("hitA", 1), "02": ("hitB", 2), "03": ("hitC", 3)}


def arm_melee(code, damage_type, hit):
    prefab = load("Prefabs/unat%s00.json" % code)
    weapon = find_child(prefab, "Weapon")
    weapon["components"] = [c for c in weapon["components"] if c["type"] not in ("WeaponA", "WeaponSE")]
    weapon["components"].insert(0, dict({"type": "WeaponA"}, **weapon_fields(code, damage_type, hit)))
    weapon["components"].append({"type": "WeaponSE", "audioClip": HIT_SOUNDS[damage_type]})
    shape_weapon(weapon, code)
    save("Prefabs/unat%s00.json" % code, prefab)
    animator = load("Animators/unat%s00.json" % code)
    arm_animator(animator)
    save("Animators/unat%s00.json" % code, animator)


for place, (hit, dtype) in MELEE_HITS.items():
    arm_melee(place + "002", dtype if place != "01" else 1, hit)

# ---- place 01's further roster ------------------------------------------------------

BASE_CODE = "01002"
base_prefab = load("Prefabs/unat%s00.json" % BASE_CODE)
base_animator = load("Animators/unat%s00.json" % BASE_CODE)


def unit(code, component="UnatB", weapon=None, launcher=None, areas=(), extra=None, shake=0.0):
    prefab = retexture(copy.deepcopy(base_prefab), BASE_CODE, code)
    prefab["name"] = "unat%s00" % code
    root = prefab["components"][0]
    root["type"] = component
    root["unitCode"] = code
    if extra:
        root.update(extra)
    if component == "UnatD":
        # The converter works by touching opponents' bodies, so its own must
        # report contacts with them.
        for c in prefab["components"]:
            if c["type"] == "CircleCollider2D":
                c["isTrigger"] = True
    for c in prefab["components"]:
        if c["type"] == "Animator":
            c["controller"] = "Animators/unat%s00" % code
    w = find_child(prefab, "Weapon")
    if weapon is None:
        prefab["children"].remove(w)
        root.pop("weapon", None)
    else:
        w["components"] = [c for c in w["components"] if c["type"] not in ("WeaponA", "WeaponSE")]
        w["components"].insert(0, dict({"type": "WeaponA"}, **weapon))
        w["components"].append({"type": "WeaponSE", "audioClip": HIT_SOUNDS[weapon["damageType"]]})
        shape_weapon(w, code)
    if launcher:
        prefab["components"].append({"type": "WeaponCtrl", "templateName": launcher})
    if areas:
        root["supports"] = []
        for i, (radius, fields) in enumerate(areas):
            name = "Area%d" % (i + 1)
            root["supports"].append(name)
            prefab["children"].append({
                "name": name, "active": False, "position": [0, 0, 0.3],
                "components": [dict({"type": "WeaponC", "unit": ""}, **fields),
                               {"type": "CircleCollider2D", "isTrigger": True, "radius": radius,
                                "layer": LAYER_AREA}],
                "children": [{"name": "ring", "position": [0, 0, 0.2], "scale": [radius, radius, 1],
                              "components": [{"type": "SpriteRenderer", "sprite": "Effects/area",
                                              "color": [1, 1, 1, 0.35]}]}]})
    save("Prefabs/unat%s00.json" % code, prefab)
    animator = rename_animator(copy.deepcopy(base_animator), BASE_CODE, code)
    arm_animator(animator, ranged=launcher is not None, shake=shake)
    save("Animators/unat%s00.json" % code, animator)


def info(code, **fig):
    d = {"placeNo": int(code[:2]), "unitNo": int(code[2:]), "unitCode": code, "initNumSummons": 5,
         "incNumSummons": 1, "limitNumSummons": 10, "scorePoint": 10, "lifePoint": 300, "moveSpeed": 1,
         "attackSpeed": 10, "attackRange": 6, "waitTime": 0, "summonCost": 150, "weaponMoveSpeed": 0.0,
         "weaponRange": 0, "weaponDamagePoint": 30, "weaponAttackRound": 1, "damageTypeNormal": 1.0,
         "damageTypeHoly": 0.8, "damageTypeFire": 1.1, "damageTypePoison": 1.0}
    d.update(fig)
    save("UnitInfomation/%s.json" % code, d)


# 003 Shield Knight: tank, two targets per swing, the field shakes.
info("01003", lifePoint=900, moveSpeed=1, attackRange=5, summonCost=300, scorePoint=25, weaponDamagePoint=25,
     weaponAttackRound=2, damageTypeNormal=0.8)
unit("01003", weapon=weapon_fields("01003", 0, "hitA"), shake=0.2)
# 004 Crossbowman: projectile.
info("01004", lifePoint=180, attackRange=60, summonCost=200, scorePoint=15, weaponDamagePoint=45,
     weaponAttackRound=1, weaponMoveSpeed=50.0)
unit("01004", launcher="ArrowA")
# 005 Holy-water Monk: thrown explosive, up to three targets.
info("01005", lifePoint=200, attackRange=45, summonCost=350, scorePoint=20, weaponDamagePoint=60,
     weaponAttackRound=3, weaponMoveSpeed=5.0)
unit("01005", launcher="BombA")
# 006 Cleric: heals its own side around it.
info("01006", lifePoint=250, summonCost=250, scorePoint=20, weaponDamagePoint=15)
unit("01006", weapon=weapon_fields("01006", 1, "hitA"),
     areas=[(2.5, {"effectTypeForAlly": 1, "effectValueForAlly": 20.0, "effectTimeForAlly": 3.0})])
# 007 Bell Ringer: slows the other side's attacks around it.
info("01007", lifePoint=250, summonCost=250, scorePoint=20, weaponDamagePoint=15)
unit("01007", weapon=weapon_fields("01007", 0, "hitA"),
     areas=[(3.0, {"effectTypeForEnemy": 6, "effectValueForEnemy": 0.5, "effectTimeForEnemy": 2.0})])
# 008 Herald: the converter; walks into an opponent and turns it.
info("01008", lifePoint=120, moveSpeed=2, attackRange=0, summonCost=400, scorePoint=30, weaponDamagePoint=0,
     weaponAttackRound=0)
unit("01008", component="UnatD", weapon=None, extra={"conversionSE": "se_summon"})

# ---- weapons --------------------------------------------------------------------------

save("Prefabs/ArrowA.json", {
    "name": "ArrowA",
    "components": [
        dict({"type": "WeaponB", "adjust": [0, 0.3, 0]}, **weapon_fields("01004", 0, "hitA")),
        {"type": "WeaponSE", "audioClip": "se_hit_thud"},
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.15, "layer": LAYER_WEAPON},
        {"type": "SpriteRenderer", "sprite": "Weapons/arrow", "sortingOrder": 5}]})
save("Prefabs/BombA.json", {
    "name": "BombA",
    "components": [
        dict({"type": "WeaponD", "adjust": [-0.3, 0.6, 0], "audioClip": "se_boom"},
             **weapon_fields("01005", 1, "hitA")),
        {"type": "WeaponSE", "audioClip": "se_hit_sparkle"},
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 1.2, "enabled": False,
         "layer": LAYER_WEAPON},
        {"type": "Rigidbody2D", "gravityScale": 1.0},
        {"type": "AudioSource"},
        {"type": "SpriteRenderer", "sprite": "Weapons/bomb", "sortingOrder": 5}],
    "children": [{"name": "Explosion", "active": False, "components": [
        {"type": "ParticleSystem", "cullingMode": "cullMotion", "duration": 0.3, "loop": False, "playOnAwake": False, "burstCount": 24,
         "lifetime": 0.6, "startSpeed": 3.0, "spread": 360, "startSize": 0.35, "endSize": 0.05,
         "startColor": [1, 0.9, 0.5, 1], "endColor": [1, 0.4, 0.1, 0]}]}]})

# Every particle system here is for looks only: a headless battle leaves its motion out.

# ---- hit effects: a flash and sparks in front of the unit hit; HitEffect releases the object ----
# once its particles are gone (the flash is a child of the sparks, whose system it waits for).


def hit_effect(name, color):
    fade = color[:3] + [0]
    save("Prefabs/%s.json" % name, {
        "name": name,
        "components": [{"type": "HitEffect"}, {"type": "Hit"}],
        "children": [{"name": "sparks", "position": [0, 0, -0.3], "components": [
            {"type": "ParticleSystem", "cullingMode": "cullMotion", "duration": 0.05, "loop": False, "playOnAwake": True, "burstCount": 12,
             "lifetime": 0.35, "startSpeed": 2.6, "spread": 360, "gravity": [0, -5], "startSize": 0.17,
             "endSize": 0.03, "startColor": color, "endColor": fade, "maxParticles": 12}],
            "children": [{"name": "flash", "components": [
                {"type": "ParticleSystem", "cullingMode": "cullMotion", "duration": 0.05, "loop": False, "playOnAwake": True, "burstCount": 1,
                 "lifetime": 0.14, "startSpeed": 0, "spread": 0, "startSize": 0.3, "endSize": 0.65,
                 "startColor": [1, 1, 1, 0.8], "endColor": fade, "maxParticles": 1}]}]}]})


hit_effect("hitA", [1, 0.93, 0.6, 1])
hit_effect("hitB", [1, 0.55, 0.15, 1])
hit_effect("hitC", [0.6, 1, 0.35, 1])

# ---- summon visuals: the circle and the rising particles a unit wears while it enters ------------
# Both are drawn for scale 1 = a unit 8 across (Const.EntryCircleSize) and scaled to each unit.

CIRCLE_SPRITES = ["Effects/EntryCircle/circle%d" % i for i in range(4)]


def circle_clip():
    """One entry (1 s): the bare ring pops up, fills in, turns by stepping
    through the rune frames and fades out just before it is parked."""
    events = [{"time": 0.0, "operation": "SetCircleType", "int": 0}]
    t, frame = 0.14, 1
    while t < 1.0:
        events.append({"time": round(t, 3), "operation": "SetCircleType", "int": frame})
        t, frame = t + 0.08, frame % 3 + 1
    return {"name": "play", "length": 1.0, "loop": False, "events": events, "tracks": [
        {"path": "circle", "property": "scale",
         "keys": [{"time": 0, "value": [0.4, 0.4, 1]}, {"time": 0.18, "value": [1.08, 1.08, 1]},
                  {"time": 0.3, "value": [1, 1, 1]}, {"time": 1.0, "value": [1.04, 1.04, 1]}]},
        {"path": "circle", "property": "color",
         "keys": [{"time": 0, "value": [1, 1, 1, 0]}, {"time": 0.12, "value": [1, 1, 1, 1]},
                  {"time": 0.7, "value": [1, 1, 1, 0.9]}, {"time": 0.98, "value": [1, 1, 1, 0]}]}]}


save("Prefabs/EntryCircle.json", {
    "name": "EntryCircle",
    "components": [
        {"type": "EntryCircle", "circle": "circle", "spriteCircle": CIRCLE_SPRITES},
        # The clip only sizes and tints the circle's sprite: nothing else reads that child.
        {"type": "Animator", "cullingMode": "cullUpdateTransforms",
         "controller": {"parameters": [], "defaultState": "EntryCircle@play",
                        "states": [{"name": "EntryCircle@play", "clip": circle_clip()}]}}],
    "children": [{"name": "circle", "components": [
        {"type": "SpriteRenderer", "sprite": CIRCLE_SPRITES[0], "color": [1, 1, 1, 0]}]}]})


def rising(i, degrees):
    """Motes rising from the front half of the circle's ring, gone by the end
    of the entry. In the particle's space (1.5 x the unit's width by its
    height, over 8) the circle of a unit whose collider is centred on its
    feet lies 4 up, 2.4 wide and 1.4 deep."""
    a = math.radians(degrees)
    return {"name": "motes%d" % i, "position": [round(2.4 * math.cos(a), 3), round(4 + 1.4 * math.sin(a), 3), 0],
            "components": [
        {"type": "ParticleSystem", "cullingMode": "cullMotion", "duration": 0.55, "loop": False, "playOnAwake": True, "burstCount": 1,
         "rate": 14, "lifetime": 0.42, "startSpeed": 22, "direction": 90, "spread": 14, "startSize": 0.5,
         "endSize": 0.15, "startColor": [1, 0.97, 0.8, 1], "endColor": [1, 0.78, 0.3, 0], "maxParticles": 7}]}


save("Prefabs/EntryParticle.json", {
    "name": "EntryParticle",
    "components": [{"type": "EntryParticle"}],
    "children": [rising(i, 180 + 36 * i) for i in range(6)]})

# ---- status effects ------------------------------------------------------------------------

EFFECT_COLORS = {1: [0.4, 1, 0.5, 1], 2: [0.6, 0.2, 0.8, 1], 3: [0.4, 0.8, 1, 1], 4: [0.3, 0.3, 0.8, 1],
                 5: [1, 0.8, 0.2, 1], 6: [0.6, 0.5, 0.3, 1], 7: [1, 0.3, 0.3, 1], 8: [0.8, 0.8, 0.8, 1]}
for n, color in EFFECT_COLORS.items():
    save("Prefabs/Effect0%d.json" % n, {
        "name": "Effect0%d" % n,
        "components": [
            {"type": "Effect"}, {"type": "Effects"},
            {"type": "ParticleSystem", "cullingMode": "cullMotion", "duration": 1.0, "loop": True, "playOnAwake": True, "burstCount": 0,
             "rate": 6, "lifetime": 0.8, "startSpeed": 0.6, "direction": 90, "spread": 60, "startSize": 0.12,
             "endSize": 0.02, "startColor": color, "endColor": color[:3] + [0], "maxParticles": 8}]})
save("Prefabs/EffectA0.json", {
    "name": "EffectA0",
    "components": [
        {"type": "Effect"}, {"type": "Effects"},
        {"type": "ParticleSystem", "cullingMode": "cullMotion", "duration": 0.5, "loop": False, "playOnAwake": True, "burstCount": 16,
         "lifetime": 0.8, "startSpeed": 1.2, "spread": 360, "startSize": 0.3, "endSize": 0.05,
         "startColor": [1, 1, 1, 0.9], "endColor": [0.6, 0.6, 0.6, 0], "maxParticles": 16}]})
