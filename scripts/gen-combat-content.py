#!/usr/bin/env python3
"""Writes the combat templates under assets/: units 003-008 of every place
(tank, archer, thrower, two support-area carriers and the converter), their
animators and parameters, their shots, the hit-effect, summon-visual and
status-effect templates, and arms the starting melee units (002 of each
place) with their weapon and their combat animation events.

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

# The assets folder; OSTRAL_ASSETS names another one (the check that the committed assets are
# this script's output writes into a scratch copy).
ROOT = os.environ.get("OSTRAL_ASSETS") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def load(path):
    with open(os.path.join(ROOT, path)) as f:
        return json.load(f)


def save(path, data, indent=1):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=indent, ensure_ascii=False)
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


def arm_animator(animator, weapon="melee", shake=0.0):
    """Adds the combat events: arming (or firing) in the attack, knock-back in
    the damage clip, fade and release in the destroy clip; the wait clip puts
    back the figure's turn and size, so a reused unit stands up again. weapon:
    "melee" (a Weapon child), "launcher" (fires a shot) or None (the converter)."""
    attack = state(animator, "@attack")["clip"]
    set_event(attack, 0.0, "SetAttackRound", int=1)
    attack["tracks"] = [t for t in attack["tracks"] if t["path"] != "Weapon"]
    if weapon == "launcher":
        set_event(attack, 0.35, "Fire")
    elif weapon == "melee":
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


# ---- the armies ------------------------------------------------------------------------
# Each place leans on its damage type: its units resist it and fear the type of the place
# that beats theirs (holy beats fire, fire beats poison, poison beats holy).
#   weapon damage type, hit effect, area ring, damage rates (normal, holy, fire, poison)
PLACES = {
    "01": dict(damageType=1, hit="hitA", ring="Effects/area", rates=(1.0, 0.5, 1.0, 1.25)),
    "02": dict(damageType=2, hit="hitB", ring="Effects/area_02", rates=(1.0, 1.25, 0.5, 1.0)),
    "03": dict(damageType=3, hit="hitC", ring="Effects/area_03", rates=(1.0, 1.0, 1.5, 0.5)),
}

# The parameters of every fighting unit, in one table to tune the balance in one place.
# Ranges (reach, attackRange) are in tenths of a world unit; weaponMoveSpeed is the
# projectile's speed figure (flight time 100 / figure seconds) or the throw's speed.
#                life  walk atkSpd reach cost score damage rounds wpnSpeed
COLUMNS = ("lifePoint", "moveSpeed", "attackSpeed", "attackRange", "summonCost", "scorePoint",
           "weaponDamagePoint", "weaponAttackRound", "weaponMoveSpeed")
ARMY = {
    # The starting melee units.
    "01002": (300, 2, 10, 15, 100, 10, 30, 1, 0.0),   # Squire
    "02002": (240, 2, 10, 15, 100, 10, 36, 1, 0.0),   # Ember Imp
    "03002": (220, 3, 8, 13, 90, 10, 28, 1, 0.0),     # Thorn Sprite
    # Sun Kingdom: steady, well armoured, holy damage and healing.
    "01003": (900, 1, 10, 8, 300, 25, 25, 2, 0.0),    # Shield Knight
    "01004": (180, 1, 10, 60, 200, 15, 45, 1, 50.0),  # Crossbowman
    "01005": (200, 1, 10, 30, 350, 20, 60, 3, 2.6),   # Holy-water Monk
    "01006": (250, 1, 10, 6, 250, 20, 15, 1, 0.0),    # Cleric
    "01007": (250, 1, 10, 6, 250, 20, 15, 1, 0.0),    # Bell Ringer
    "01008": (120, 2, 10, 0, 400, 30, 0, 0, 0.0),     # Herald
    # Ember Realm: hard hitters with less life, fire damage and explosives.
    "02003": (1000, 1, 12, 8, 320, 25, 30, 2, 0.0),   # Magma Golem
    "02004": (160, 1, 10, 55, 210, 15, 50, 1, 50.0),  # Flame Archer
    "02005": (180, 1, 10, 30, 350, 20, 70, 4, 2.6),   # Bomb Goblin
    "02006": (260, 1, 10, 6, 250, 20, 18, 1, 0.0),    # Forge Priest
    "02007": (230, 1, 10, 6, 250, 20, 18, 1, 0.0),    # Smoke Shaman
    "02008": (110, 2, 10, 0, 400, 30, 0, 0, 0.0),     # Charmer
    # Moss Wood: quick and cheap, less life, poison damage and speed.
    "03003": (800, 2, 10, 8, 280, 25, 22, 2, 0.0),    # Old Treant
    "03004": (150, 2, 8, 55, 190, 15, 35, 1, 60.0),   # Dart Hunter
    "03005": (170, 2, 10, 30, 320, 20, 45, 3, 2.6),   # Spore Slinger
    "03006": (220, 2, 10, 6, 240, 20, 14, 1, 0.0),    # Druid
    "03007": (220, 2, 10, 6, 240, 20, 14, 1, 0.0),    # Hex Witch
    "03008": (100, 3, 10, 0, 380, 30, 0, 0, 0.0),     # Mirror Fairy
}
# The starting units come sooner and fewer at a time, after a short wait on the field.
STARTER = dict(initNumSummons=4, limitNumSummons=8)
STARTER_WAIT = {"01002": 10, "02002": 10, "03002": 8}
# A tank turns aside ordinary blows.
TANK_NORMAL_RATE = 0.8

# What each unit does besides its parameters. Roles: "melee" (the starting unit), "tank" (melee, hits two, shakes the field),
# "archer" (fires a projectile template), "thrower" (throws an explosive template), "area"
# (carries support areas: (radius, fields)), "converter" (turns one opponent it touches).
# A weapon's effect is the status effect (type, value, seconds) its hit gives the unit hit.
ROLES = {
    "01002": dict(role="melee"), "02002": dict(role="melee"), "03002": dict(role="melee"),
    "01003": dict(role="tank", damageType=0),
    "01004": dict(role="archer", shot="ArrowA", sprite="Weapons/arrow", damageType=0),
    "01005": dict(role="thrower", shot="BombA", sprite="Weapons/bomb", damageType=1),
    "01006": dict(role="area", areas=[(2.5, dict(effectTypeForAlly=1, effectValueForAlly=20.0, effectTimeForAlly=3.0))]),
    "01007": dict(role="area", damageType=0,
                  areas=[(3.0, dict(effectTypeForEnemy=6, effectValueForEnemy=0.5, effectTimeForEnemy=2.0))]),
    "01008": dict(role="converter"),
    "02003": dict(role="tank"),
    "02004": dict(role="archer", shot="ArrowB", sprite="Weapons/fire_arrow"),
    "02005": dict(role="thrower", shot="BombB", sprite="Weapons/fire_bomb"),
    "02006": dict(role="area", areas=[(2.5, dict(effectTypeForAlly=8, effectValueForAlly=0.6, effectTimeForAlly=3.0))]),
    "02007": dict(role="area", areas=[(3.0, dict(effectTypeForEnemy=4, effectValueForEnemy=0.5, effectTimeForEnemy=2.0))]),
    "02008": dict(role="converter"),
    "03003": dict(role="tank"),
    "03004": dict(role="archer", shot="ArrowC", sprite="Weapons/poison_dart", effect=(2, 8.0, 4.0)),
    "03005": dict(role="thrower", shot="BombC", sprite="Weapons/spore_ball", effect=(4, 0.6, 3.0)),
    "03006": dict(role="area", areas=[(2.5, dict(effectTypeForAlly=3, effectValueForAlly=1.3, effectTimeForAlly=3.0)),
                                      (2.5, dict(effectTypeForAlly=5, effectValueForAlly=1.3, effectTimeForAlly=3.0))]),
    "03007": dict(role="area", areas=[(3.0, dict(effectTypeForEnemy=7, effectValueForEnemy=1.4, effectTimeForEnemy=2.0))]),
    "03008": dict(role="converter"),
}

# The thrown explosive leaves at 45 degrees from adjust above and ahead of its thrower and bursts when
# it falls back to the thrower's height. With the throw speed 2.6 above it bursts about 2.1 ahead of
# the thrower; its blast of radius 1.2 then reaches an opponent of radius 0.4 from the thrower's side
# (0.85 away) out to 3.45, past the farthest a thrower's target can stand (attackRange 3 + its radius).
BOMB_ADJUST = [-0.3, 0.6, 0]
BLAST_RADIUS = 1.2

CONVERSION_SE = "se_summon"


def info(code, **fig):
    place = PLACES[code[:2]]
    rates = dict(zip(("damageTypeNormal", "damageTypeHoly", "damageTypeFire", "damageTypePoison"), place["rates"]))
    d = {"placeNo": int(code[:2]), "unitNo": int(code[2:]), "unitCode": code, "initNumSummons": 5,
         "incNumSummons": 1, "limitNumSummons": 10, "scorePoint": 10, "lifePoint": 300, "moveSpeed": 1,
         "attackSpeed": 10, "attackRange": 6, "waitTime": 0, "summonCost": 150, "weaponMoveSpeed": 0.0,
         "weaponRange": 0, "weaponDamagePoint": 30, "weaponAttackRound": 1}
    d.update(rates)
    d.update(fig)
    save("UnitInfomation/%s.json" % code, d)


# ---- the starting melee units: a weapon and the combat events --------------------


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


for code, row in ARMY.items():
    fig = dict(zip(COLUMNS, row))
    if ROLES[code]["role"] == "tank":
        fig["damageTypeNormal"] = TANK_NORMAL_RATE
    if code in STARTER_WAIT:
        fig.update(STARTER, waitTime=STARTER_WAIT[code], weaponRange=fig["attackRange"])
    info(code, **fig)

for place, p in PLACES.items():
    arm_melee(place + "002", p["damageType"], p["hit"])

# ---- bases and bosses: the building's life and its place's damage rates --------------------
# A base fighting for the enemy takes its life from the stage (its boss life); the assets' life is
# the figure for a base without a stage. x001 is the place's base (and, in the shadow look, its
# common boss); x009-x012 are the milestone bosses, each larger and stronger than the last.
BASE_LIFE = {"001": 3000, "009": 4000, "010": 6000, "011": 9000, "012": 13000}
for place in PLACES:
    for number, life in BASE_LIFE.items():
        info(place + number, initNumSummons=0, incNumSummons=0, limitNumSummons=0, scorePoint=0, lifePoint=life,
             moveSpeed=0, attackSpeed=0, attackRange=0, summonCost=0, weaponDamagePoint=0, weaponAttackRound=0)

# Names and explanations of the bosses in the two languages (0 Japanese, 1 English); the units'
# entries of UnitExplData are kept as they are.
BOSS_TEXTS = {
    "01009": (("太陽の城塞", "二つの塔が門を守る太陽王国の城塞。"), ("Sun Citadel", "The Sun Kingdom's citadel: two towers guard its gate.")),
    "01010": (("暁の稜堡", "夜明けの光を背に立つ堅固な稜堡。"), ("Dawn Bastion", "A stout bastion that stands with the dawn at its back.")),
    "01011": (("鐘の要塞", "三つの塔から鐘が鳴り響く要塞。"), ("Bell Fortress", "A fortress whose three towers ring with bells.")),
    "01012": (("天陽の宮殿", "四つの塔を従えた王国最大の宮殿。"), ("High Sun Palace", "The kingdom's greatest palace, ringed by four towers.")),
    "02009": (("角の要塞", "角の塔に挟まれた炉の広間。"), ("Horned Fortress", "A furnace hall between two horned towers.")),
    "02010": (("燃え殻の城", "燃え殻の煙を上げ続ける城。"), ("Cinder Keep", "A keep that never stops smoking with cinders.")),
    "02011": (("大炉の城塞", "三つの角の塔が守る大きな炉。"), ("Furnace Citadel", "A great furnace guarded by three horned towers.")),
    "02012": (("溶岩の玉座", "溶岩の上にそびえる炎の王国の玉座。"), ("Magma Throne", "The Ember Realm's throne, towering over the lava.")),
    "03009": (("森の大樹", "茸の塔に囲まれたうろのある大樹。"), ("Great Tree", "A hollow great tree between toadstool towers.")),
    "03010": (("茸の館", "大きな茸の塔が並ぶ森の館。"), ("Toadstool Hall", "A forest hall between tall toadstool towers.")),
    "03011": (("古老の杜", "三本の茸の塔が守る古い杜。"), ("Elder Grove", "An ancient grove kept by three toadstool towers.")),
    "03012": (("世界樹", "森のすべてを見守る世界樹。"), ("World Tree", "The tree that watches over the whole wood.")),
}
for language in (0, 1):
    path = "UnitExplData/%d.json" % language
    data = load(path)
    entries = [e for e in data["UnitExplList"] if e["unitCode"] not in BOSS_TEXTS]
    for code, texts in BOSS_TEXTS.items():
        name, explanation = texts[language]
        entries.append({"unitCode": code, "unitName": name, "unitExplanation": explanation})
    data["UnitExplList"] = sorted(entries, key=lambda e: e["unitCode"])
    save(path, data, indent=2)

# ---- release lists: the first win of the keyNum-th stage of a place releases the unit ----------
# A place's own units 003-008 come first; then the other two places' units, one every two stages
# (002 to 008, the two places alternating), all within the first 40 of the 100 stages.
OWN_RELEASES = [1, 2, 3, 4, 6, 8]
for place in PLACES:
    others = [p for p in PLACES if p != place]
    releases = [(key, "%s%03d" % (place, number)) for key, number in zip(OWN_RELEASES, range(3, 9))]
    foreign = ["%s%03d" % (other, number) for number in range(2, 9) for other in others]
    releases += [(10 + 2 * i, code) for i, code in enumerate(foreign)]
    save("ReleaseList/%s.json" % place,
         {"releaseList": [{"keyNum": key, "unitCode": code} for key, code in releases]}, indent=2)

# ---- units 003-008 of every place: the place's starting unit's figure and clips, retextured ----


def area_child(name, radius, fields, ring):
    return {"name": name, "active": False, "position": [0, 0, 0.3],
            "components": [dict({"type": "WeaponC", "unit": ""}, **fields),
                           {"type": "CircleCollider2D", "isTrigger": True, "radius": radius, "layer": LAYER_AREA}],
            "children": [{"name": "ring", "position": [0, 0, 0.2], "scale": [radius, radius, 1],
                          "components": [{"type": "SpriteRenderer", "sprite": ring, "color": [1, 1, 1, 0.35]}]}]}


def unit(code, kind):
    place = PLACES[code[:2]]
    place_code = code[:2] + "002"
    base_prefab = load("Prefabs/unat%s00.json" % place_code)
    base_animator = load("Animators/unat%s00.json" % place_code)
    role = kind["role"]
    damage_type = kind.get("damageType", place["damageType"])
    effect = kind.get("effect", (0, 0.0, 0.0))
    prefab = retexture(copy.deepcopy(base_prefab), place_code, code)
    prefab["name"] = "unat%s00" % code
    root = prefab["components"][0]
    root["type"] = "UnatD" if role == "converter" else "UnatB"
    root["unitCode"] = code
    if role == "converter":
        root["conversionSE"] = CONVERSION_SE
        # The converter works by touching opponents' bodies, so its own must
        # report contacts with them.
        for c in prefab["components"]:
            if c["type"] == "CircleCollider2D":
                c["isTrigger"] = True
    for c in prefab["components"]:
        if c["type"] == "Animator":
            c["controller"] = "Animators/unat%s00" % code
    w = find_child(prefab, "Weapon")
    if role in ("tank", "area"):
        w["components"] = [c for c in w["components"] if c["type"] not in ("WeaponA", "WeaponSE")]
        w["components"].insert(0, dict({"type": "WeaponA"}, **weapon_fields(code, damage_type, place["hit"])))
        w["components"].append({"type": "WeaponSE", "audioClip": HIT_SOUNDS[damage_type]})
        shape_weapon(w, code)
    else:
        prefab["children"].remove(w)
        root.pop("weapon", None)
    if role in ("archer", "thrower"):
        prefab["components"].append({"type": "WeaponCtrl", "templateName": kind["shot"]})
        shot(kind["shot"], code, role, damage_type, place["hit"], kind["sprite"], effect)
    if role == "area":
        root["supports"] = []
        for i, (radius, fields) in enumerate(kind["areas"]):
            name = "Area%d" % (i + 1)
            root["supports"].append(name)
            prefab["children"].append(area_child(name, radius, fields, place["ring"]))
    save("Prefabs/unat%s00.json" % code, prefab)
    animator = rename_animator(copy.deepcopy(base_animator), place_code, code)
    weapon = "launcher" if role in ("archer", "thrower") else None if role == "converter" else "melee"
    arm_animator(animator, weapon, shake=0.2 if role == "tank" else 0.0)
    save("Animators/unat%s00.json" % code, animator)


def shot(name, code, role, damage_type, hit, sprite, effect):
    fields = weapon_fields(code, damage_type, hit, effect)
    if role == "archer":
        save("Prefabs/%s.json" % name, {
            "name": name,
            "components": [
                dict({"type": "WeaponB", "adjust": [0, 0.3, 0]}, **fields),
                {"type": "WeaponSE", "audioClip": HIT_SOUNDS[damage_type]},
                {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.15, "layer": LAYER_WEAPON},
                {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 5}]})
        return
    save("Prefabs/%s.json" % name, {
        "name": name,
        "components": [
            dict({"type": "WeaponD", "adjust": BOMB_ADJUST, "audioClip": "se_boom"}, **fields),
            {"type": "WeaponSE", "audioClip": HIT_SOUNDS[damage_type]},
            {"type": "CircleCollider2D", "isTrigger": True, "radius": BLAST_RADIUS, "enabled": False,
             "layer": LAYER_WEAPON},
            {"type": "Rigidbody2D", "gravityScale": 1.0},
            {"type": "AudioSource"},
            {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 5}],
        "children": [{"name": "Explosion", "active": False, "components": [
            {"type": "ParticleSystem", "cullingMode": "cullMotion", "duration": 0.3, "loop": False, "playOnAwake": False, "burstCount": 24,
             "lifetime": 0.6, "startSpeed": 3.0, "spread": 360, "startSize": 0.35, "endSize": 0.05,
             "startColor": [1, 0.9, 0.5, 1], "endColor": [1, 0.4, 0.1, 0]}]}]})


for code, kind in ROLES.items():
    if kind["role"] != "melee":
        unit(code, kind)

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
