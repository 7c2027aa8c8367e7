"""Writes the SVG sprites of assets/Sprites (figures, bases, icons, effects, shots) and their sidecars.

Run: python3 content/art/make_sprites.py assets/Sprites
The place palettes and the shadow palette are defined once here, so new units keep the same classes.
"""
import json, os, sys
OUT = sys.argv[1]

LINE = "#2a1f2e"
PALETTES = {
    "01": dict(main="#3d6fd6", shade="#2b519f", accent="#f2c14e", skin="#f6d2b0", metal="#cfd6e3",
               hair="#8a5a32", light="#86a8f0", wood="#8a5a32", eye=LINE, line=LINE),
    "02": dict(main="#d6453d", shade="#9e2d28", accent="#f28c28", skin="#e25a48", metal="#b9b4b0",
               hair="#4a2a22", light="#f29a7a", wood="#6b3a22", eye=LINE, line=LINE),
    "03": dict(main="#4f9a4a", shade="#366f33", accent="#8e5bc7", skin="#dcefc9", metal="#a7b59a",
               hair="#6e4aa6", light="#8cc983", wood="#7a5a34", eye=LINE, line=LINE),
}
SHADOW = dict(main="#6f6580", shade="#4e4660", accent="#8c7f9c", skin="#a59bb3", metal="#858099",
              hair="#3c3448", light="#8d85a0", wood="#4d4558", eye="#ff3b3b", line="#120d18")

def css(p, shadow=False):
    o = f"stroke:{p['line']};stroke-width:4;stroke-linejoin:round;stroke-linecap:round"
    rules = [
        f".main{{fill:{p['main']};{o}}}",
        f".dark{{fill:{p['shade']};{o}}}",
        f".shade{{fill:{p['shade']}}}",
        f".accent{{fill:{p['accent']};{o}}}",
        f".accentf{{fill:{p['accent']}}}",
        f".skin{{fill:{p['skin']};{o}}}",
        f".metal{{fill:{p['metal']};{o}}}",
        f".hair{{fill:{p['hair']};{o}}}",
        f".wood{{fill:{p['wood']};{o}}}",
        f".light{{fill:{p['light']}}}",
        f".eye{{fill:{p['eye']}}}",
        f".line{{fill:{p['line']}}}",
        f".glow{{fill:{p['eye']};fill-opacity:{0.45 if shadow else 0}}}",
        f".cheek{{fill:#f08a8a;fill-opacity:{0 if shadow else 0.45}}}",
    ]
    return "".join(rules)

def svg(w, h, body, place):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<style>{css(PALETTES[place])}</style>\n{body}\n</svg>\n')

def write(name, text, meta=None):
    path = os.path.join(OUT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, "w").write(text)
    if meta is not None:
        open(os.path.join(OUT, name + ".json"), "w").write(json.dumps(meta, indent=2) + "\n")

os.makedirs(os.path.join(OUT, "Palettes"), exist_ok=True)
open(os.path.join(OUT, "Palettes", "shadow.css"), "w").write(css(SHADOW, True) + "\n")

# ---- unit figures: a 120 x 120 canvas (1.2 units), feet at (60, 114) ----------
FEET = (60, 114)
def pivot(x, y): return [round(x / 120, 4), round(1 - y / 120, 4)]
def joint(x, y): return [round((x - FEET[0]) / 100, 4), round((FEET[1] - y) / 100, 4)]
NECK = (60, 63)
SHOULDER = (55, 69)
SHADOW_ELLIPSE = '<ellipse cx="60" cy="114" rx="26" ry="5" fill="#000" fill-opacity="0.22"/>'

def unit(code, body, head, arm, weapon):
    place = code[:2]
    base = f"Units/{code}/"
    write(base + "body", svg(120, 120, SHADOW_ELLIPSE + body, place), {"pivot": pivot(*FEET), "joint": [0, 0]})
    write(base + "head", svg(120, 120, head, place), {"pivot": pivot(*NECK), "joint": joint(*NECK)})
    write(base + "arm", svg(120, 120, arm, place), {"pivot": pivot(*SHOULDER), "joint": joint(*SHOULDER)})
    write(base + "weapon", svg(120, 120, weapon, place), {"pivot": pivot(*SHOULDER), "joint": [0, 0]})

EYE = ('<circle class="glow" cx="45" cy="46" r="8"/>'
       '<ellipse class="eye" cx="45" cy="46" rx="3.4" ry="4.8"/>'
       '<circle cx="44" cy="44.2" r="1.3" fill="#fff"/>'
       '<ellipse class="cheek" cx="44" cy="55" rx="4.5" ry="2.6"/>')
MOUTH = '<path d="M37 56 Q40 58.5 43 56.5" fill="none" stroke="#2a1f2e" stroke-width="2"/>'

def arm_capsule(cls, angle=25, length=22):
    # a sleeve hanging from the shoulder, the hand at its end
    return (f'<g transform="rotate({angle} {SHOULDER[0]} {SHOULDER[1]})">'
            f'<rect class="{cls}" x="{SHOULDER[0]-6}" y="{SHOULDER[1]-5}" width="12" height="{length}" rx="6"/></g>')
HAND = (47, 86)

# Squire: blue tabard, gold belt, kettle helmet, short sword
unit("01002",
     body=('<rect class="dark" x="63" y="92" width="11" height="17" rx="4"/>'
           '<rect class="dark" x="47" y="92" width="11" height="17" rx="4"/>'
           '<rect class="hair" x="60" y="104" width="16" height="9" rx="4"/>'
           '<rect class="hair" x="43" y="104" width="16" height="9" rx="4"/>'
           '<path class="main" d="M43 64 Q39 82 40 98 L80 98 Q81 82 77 64 Q60 58 43 64 Z"/>'
           '<path class="shade" d="M66 66 Q75 66 76 70 L78 96 L66 96 Z"/>'
           '<rect class="accent" x="40" y="84" width="40" height="6" rx="2"/>'
           '<rect class="metal" x="47" y="82.5" width="9" height="9" rx="2"/>'
           '<circle class="accent" cx="58" cy="74" r="5"/>'),
     head=('<path class="hair" d="M62 24 Q86 26 80 54 Q72 50 68 42 Z"/>'
           '<circle class="skin" cx="58" cy="43" r="21"/>'
           '<path class="hair" d="M38 36 Q44 26 58 28 L58 36 Z"/>'
           + EYE + MOUTH +
           '<path class="metal" d="M35 38 Q35 16 58 16 Q81 16 81 38 Z"/>'
           '<rect class="metal" x="30" y="36" width="56" height="7" rx="3.5"/>'
           '<path class="main" d="M58 16 Q66 2 80 6 Q72 10 68 18 Z"/>'
           '<rect class="accent" x="55" y="20" width="6" height="16" rx="2"/>'),
     arm=arm_capsule("main") + f'<circle class="skin" cx="{HAND[0]}" cy="{HAND[1]}" r="6"/>',
     weapon=(f'<g transform="rotate(-35 {HAND[0]} {HAND[1]})">'
             '<path class="metal" d="M44 82 L44 46 L47 38 L50 46 L50 82 Z"/>'
             '<path class="light" d="M47 44 L47 80" stroke="#ffffff" stroke-width="1.5" stroke-opacity="0.7"/>'
             '<rect class="accent" x="37" y="80" width="20" height="5" rx="2"/>'
             '<rect class="wood" x="45" y="84" width="4" height="9" rx="1.5"/>'
             '<circle class="accent" cx="47" cy="95" r="3"/></g>'))

# The Ember Realm's family: every unit of place 02 has the imp's horns, face, wings and legs.
IMP_HORNS = ('<path class="accent" d="M44 28 Q36 12 40 4 Q48 14 54 24 Z"/>'
             '<path class="accent" d="M66 24 Q72 10 80 8 Q78 20 74 30 Z"/>')
IMP_FACE = ('<circle class="skin" cx="58" cy="44" r="21"/>'
            '<path class="skin" d="M76 40 L94 30 L82 52 Z"/>'
            '<path class="light" d="M44 30 Q54 26 62 30 Q52 32 46 36 Z"/>'
            + EYE +
            '<path d="M36 55 Q42 60 49 55" fill="#ffffff" stroke="#2a1f2e" stroke-width="2"/>'
            '<path d="M41 56.5 L42.5 60 L44 56.8 Z" fill="#ffffff"/>')
IMP_WINGS = '<path class="dark" d="M74 70 Q96 56 104 68 Q96 70 98 78 Q90 74 88 82 Q82 76 74 80 Z"/>'
IMP_TAIL = ('<path class="skin" d="M76 90 Q96 94 98 80 Q100 72 106 74" fill="none" style="fill:none;stroke-width:5"/>'
            '<path class="accent" d="M102 66 L112 72 L103 79 Z"/>')
IMP_LEGS = ('<path class="skin" d="M63 92 L75 92 L76 106 L80 112 L62 112 Z"/>'
            '<path class="skin" d="M46 92 L58 92 L58 106 L62 112 L43 112 Z"/>')

# Ember Imp: red skin, horns, bat wings, tail, pitchfork
unit("02002",
     body=(IMP_WINGS + IMP_TAIL + IMP_LEGS +
           '<ellipse class="skin" cx="60" cy="80" rx="20" ry="19"/>'
           '<ellipse class="light" cx="55" cy="84" rx="11" ry="10"/>'
           '<path class="dark" d="M40 88 Q60 96 80 88 L78 98 Q60 104 42 98 Z"/>'),
     head=IMP_HORNS + IMP_FACE,
     arm=arm_capsule("skin", 30, 20) + f'<circle class="skin" cx="{HAND[0]-1}" cy="{HAND[1]-1}" r="5.5"/>',
     weapon=(f'<g transform="rotate(-20 {HAND[0]} {HAND[1]})">'
             '<rect class="wood" x="43.5" y="34" width="5" height="68" rx="2"/>'
             '<path class="metal" d="M36 38 L36 22 L39 16 L41 22 L41 34 L44 34 L44 14 L46 8 L48 14 L48 34 L51 34 L51 22 '
             'L53 16 L56 22 L56 38 Z"/></g>'))

# The Moss Wood's family: every unit of place 03 has the sprite's face, hair, wings and legs.
SPRITE_WINGS = ('<path class="accent" d="M70 66 Q96 40 106 54 Q100 70 76 76 Z" style="fill-opacity:0.85"/>'
                '<path class="accent" d="M72 76 Q98 78 98 94 Q84 94 72 84 Z" style="fill-opacity:0.85"/>')
SPRITE_LEGS = ('<rect class="skin" x="50" y="94" width="7" height="15" rx="3"/>'
               '<rect class="skin" x="63" y="94" width="7" height="15" rx="3"/>'
               '<path class="dark" d="M46 108 Q52 104 58 108 L58 113 L44 113 Z"/>'
               '<path class="dark" d="M61 108 Q67 104 73 108 L73 113 L59 113 Z"/>')
SPRITE_HAIR = '<path class="hair" d="M40 30 Q58 12 80 28 Q88 44 80 62 Q74 52 72 42 Z"/>'
SPRITE_FACE = ('<circle class="skin" cx="57" cy="44" r="20"/>'
               '<path class="skin" d="M72 44 L90 36 L76 54 Z"/>')
SPRITE_FRINGE = '<path class="hair" d="M36 40 Q40 24 60 24 Q70 26 74 34 Q58 30 48 40 Q42 38 36 40 Z"/>'

# Thorn Sprite: leaf dress, violet wings and hair, thorn spear
unit("03002",
     body=(SPRITE_WINGS + SPRITE_LEGS +
           '<path class="main" d="M46 64 Q60 58 74 64 L84 98 Q72 92 66 100 Q60 92 54 100 Q48 92 36 98 Z"/>'
           '<path class="shade" d="M64 66 Q72 66 73 68 L80 94 Q72 90 66 96 Z"/>'
           '<path d="M60 62 L60 92" stroke="#2a1f2e" stroke-width="2" fill="none"/>'),
     head=(SPRITE_HAIR + SPRITE_FACE + SPRITE_FRINGE +
           '<path class="main" d="M40 26 Q44 16 52 20 Q50 28 40 26 Z"/>'
           '<path class="main" d="M54 20 Q62 10 70 18 Q64 26 54 20 Z"/>'
           '<circle class="accent" cx="76" cy="28" r="5"/><circle class="accentf" cx="76" cy="28" r="2"/>'
           + EYE + MOUTH),
     arm=arm_capsule("main", 25, 20) + f'<circle class="skin" cx="{HAND[0]}" cy="{HAND[1]}" r="5.5"/>',
     weapon=(f'<g transform="rotate(-28 {HAND[0]} {HAND[1]})">'
             '<rect class="wood" x="44.5" y="30" width="5" height="74" rx="2"/>'
             '<path class="dark" d="M44.5 48 L38 44 L44.5 54 Z"/><path class="dark" d="M49.5 62 L56 58 L49.5 68 Z"/>'
             '<path class="dark" d="M44.5 76 L38 72 L44.5 82 Z"/>'
             '<path class="main" d="M42 32 Q47 6 47 2 Q48 6 53 32 Z"/></g>'))

# ---- place 01's roster, 003-008: the Squire's canvas, anchors and classes -------
import math as _m

def hand_at(angle, length):
    # where the end of arm_capsule(cls, angle, length) is: the hand that holds the weapon
    a = _m.radians(angle)
    return (round(SHOULDER[0] - (length - 5) * _m.sin(a), 1), round(SHOULDER[1] + (length - 5) * _m.cos(a), 1))

def arm_with_hand(cls, angle=25, length=22, hand_cls="skin", extra=""):
    hx, hy = hand_at(angle, length)
    return arm_capsule(cls, angle, length) + extra + f'<circle class="{hand_cls}" cx="{hx}" cy="{hy}" r="6"/>'

def legs(leg="dark", boot="hair"):
    # two legs and boots under a body that ends at y = 98
    return (f'<rect class="{leg}" x="63" y="92" width="11" height="17" rx="4"/>'
            f'<rect class="{leg}" x="47" y="92" width="11" height="17" rx="4"/>'
            f'<rect class="{boot}" x="60" y="104" width="16" height="9" rx="4"/>'
            f'<rect class="{boot}" x="43" y="104" width="16" height="9" rx="4"/>')

def sun(cx, cy, r, rays=8):
    # the Sun Kingdom's sign: a gold disc with pointed rays
    out = []
    for i in range(rays):
        a = _m.radians(i * 360 / rays)
        b0, b1 = a - _m.pi / rays * 0.6, a + _m.pi / rays * 0.6
        pts = [(cx + r * 0.8 * _m.cos(b0), cy + r * 0.8 * _m.sin(b0)),
               (cx + r * 1.7 * _m.cos(a), cy + r * 1.7 * _m.sin(a)),
               (cx + r * 0.8 * _m.cos(b1), cy + r * 0.8 * _m.sin(b1))]
        out.append('<polygon class="accentf" points="' + " ".join(f"{x:.1f},{y:.1f}" for x, y in pts) + '"/>')
    return "".join(out) + f'<circle class="accent" cx="{cx}" cy="{cy}" r="{r}"/>'

def robe(cls, hem=111):
    # a long robe from the shoulders to the feet, its far side in shade
    return (f'<path class="{cls}" d="M44 63 Q38 88 34 {hem} L86 {hem} Q82 88 76 63 Q60 57 44 63 Z"/>'
            f'<path class="shade" d="M68 65 Q76 66 77 70 Q80 90 83 {hem - 3} L70 {hem - 3} Z" style="fill-opacity:0.4"/>'
            f'<ellipse class="skin" cx="44" cy="{hem + 1}" rx="7" ry="3"/>')

def tunic(hem=98, style=""):
    # the Squire's coat cut to a hem; style="fill:none" redraws only its outline over a pattern
    extra = f' style="{style}"' if style else ""
    return f'<path class="main" d="M43 64 Q39 82 40 {hem} L80 {hem} Q81 82 77 64 Q60 58 43 64 Z"{extra}/>'

SHORT_HAIR = '<path class="hair" d="M62 24 Q86 26 80 54 Q72 50 68 42 Z"/>'
FACE = '<circle class="skin" cx="58" cy="43" r="21"/>'

# Shield Knight: plate over a blue tabard, closed helm with a plume, a tall shield
unit("01003",
     body=(legs("metal", "dark") +
           '<path class="metal" d="M39 63 Q34 82 36 100 L84 100 Q86 82 81 63 Q60 55 39 63 Z"/>'
           '<path class="main" d="M46 66 L74 66 L76 100 L60 106 L44 100 Z"/>'
           '<path class="shade" d="M66 67 L74 67 L76 99 L66 103 Z"/>'
           '<rect class="accent" x="38" y="84" width="44" height="6" rx="2"/>'
           + sun(60, 75, 4.5)),
     head=('<path class="main" d="M58 20 Q66 0 92 8 Q80 12 76 24 Z"/>'
           '<path class="metal" d="M35 50 Q33 19 58 18 Q83 19 81 50 Q80 65 58 65 Q36 65 35 50 Z"/>'
           '<path class="shade" d="M70 22 Q81 28 80 50 Q78 62 68 64 Z" style="fill-opacity:0.35"/>'
           '<rect class="line" x="32" y="39" width="30" height="7" rx="3"/>'
           '<circle class="glow" cx="44" cy="42.5" r="7"/><ellipse class="eye" cx="44" cy="42.5" rx="3" ry="2.6"/>'
           '<circle cx="43" cy="41.5" r="1.1" fill="#fff"/>'
           '<rect class="accent" x="55" y="18" width="6" height="20" rx="2"/>'
           '<circle class="line" cx="40" cy="53" r="1.6"/><circle class="line" cx="46" cy="55" r="1.6"/>'
           '<circle class="line" cx="41" cy="58" r="1.6"/>'),
     arm=arm_with_hand("metal", 25, 22, "metal", f'<circle class="metal" cx="{SHOULDER[0]}" cy="{SHOULDER[1]}" r="9"/>'),
     weapon=(f'<g transform="rotate(-6 {HAND[0]} {HAND[1]})">'
             '<path class="accent" d="M22 58 Q40 52 60 58 Q62 92 41 114 Q20 92 22 58 Z"/>'
             '<path class="main" d="M27 62 Q40 57 55 62 Q57 90 41 108 Q25 90 27 62 Z"/>'
             '<path class="shade" d="M41 59 Q49 59 55 62 Q57 90 41 108 Z" style="fill-opacity:0.5"/>'
             + sun(41, 78, 6) + '</g>'))

# Crossbowman: padded blue coat, quiver of bolts, feathered cap, crossbow held level
XB = hand_at(60, 22)
unit("01004",
     body=(legs() +
           '<g transform="rotate(12 80 78)"><rect class="wood" x="74" y="62" width="12" height="30" rx="3"/>'
           '<path class="accent" d="M75 62 L77 52 L79 62 Z"/><path class="accent" d="M80 62 L82 50 L84 62 Z"/></g>'
           + tunic(100) +
           '<path class="shade" d="M66 66 Q75 66 76 70 L78 98 L66 98 Z"/>'
           '<path d="M46 72 L52 99 M54 70 L58 99" stroke="#2a1f2e" stroke-width="1.5" stroke-opacity="0.45" fill="none"/>'
           '<path class="wood" d="M45 64 L50 62 L79 90 L75 94 Z"/>'
           '<rect class="wood" x="40" y="86" width="40" height="6" rx="2"/>'
           '<rect class="accent" x="55" y="85" width="8" height="8" rx="2"/>'),
     head=(SHORT_HAIR + FACE + EYE + MOUTH +
           '<path class="accent" d="M64 24 Q84 2 102 8 Q88 14 74 28 Z"/>'
           '<path class="main" d="M33 38 Q34 18 58 17 Q82 18 84 32 Q74 30 70 36 Z"/>'
           '<rect class="accent" x="33" y="33" width="40" height="6" rx="3"/>'),
     arm=arm_with_hand("main", 60, 22),
     weapon=('<rect class="wood" x="14" y="{y0}" width="44" height="7" rx="2"/>'
             '<path class="wood" d="M21 {t} Q9 {c} 21 {b} L26 {b} Q16 {c} 26 {t} Z"/>'
             '<path d="M22 {t} L38 {s} L22 {b}" fill="none" stroke="#2a1f2e" stroke-width="1.5"/>'
             '<rect class="metal" x="10" y="{y1}" width="30" height="4" rx="1.5"/>'
             '<path class="metal" d="M4 {y2} L12 {y3} L12 {y4} Z"/>'
             '<rect class="wood" x="45" y="{y5}" width="5" height="8" rx="2"/>').format(
                 y0=XB[1] - 3, t=XB[1] - 16, c=XB[1], b=XB[1] + 16, s=XB[1] - 2, y1=XB[1] - 6.5,
                 y2=XB[1] - 4.5, y3=XB[1] - 8, y4=XB[1] - 1, y5=XB[1] + 3))

# Holy-water Monk: blue habit with the cowl down, rope belt, tonsure, a flask of holy water
MONK = hand_at(35, 22)
unit("01005",
     body=(robe("main") +
           '<path class="dark" d="M40 64 Q60 54 80 64 Q80 76 60 78 Q40 76 40 64 Z"/>'
           '<path class="wood" d="M38 86 Q60 92 82 86 L82 91 Q60 97 38 91 Z"/>'
           '<path class="wood" d="M49 91 L46 104 L50 104 L52 92 Z"/>'
           '<circle class="metal" cx="70" cy="96" r="5"/><rect class="accent" x="68" y="87" width="4" height="5" rx="1"/>'),
     head=('<path class="dark" d="M60 26 Q90 28 82 62 L62 64 Z"/>' + FACE +
           '<path class="hair" d="M37 40 Q38 30 45 26 Q43 34 43 40 Z"/>'
           '<path class="hair" d="M66 24 Q80 30 79 48 Q72 44 70 36 Q68 30 66 24 Z"/>'
           '<ellipse cx="56" cy="28" rx="6" ry="3" fill="#ffffff" fill-opacity="0.5"/>'
           + EYE + MOUTH),
     arm=arm_with_hand("dark", 35, 22),
     weapon=('<g transform="rotate(-35 {hx} {hy})">'
             '<rect class="metal" x="{nx}" y="{ny}" width="9" height="12" rx="2"/>'
             '<rect class="accent" x="{cx0}" y="{cy0}" width="11" height="6" rx="2"/>'
             '<circle class="metal" cx="{fx}" cy="{fy}" r="12.5"/>'
             '<path class="light" d="M{l} {m} Q{fx} {m0} {r} {m} Q{r0} {b} {fx} {b1} Q{l0} {b} {l} {m} Z"/>'
             '<rect class="accentf" x="{vx}" y="{vy}" width="3" height="10"/>'
             '<rect class="accentf" x="{hx0}" y="{hy0}" width="10" height="3"/>'
             '<path d="M{gx} {gy0} Q{gx0} {gy} {gx} {gy1}" stroke="#ffffff" stroke-width="2.5" fill="none" '
             'stroke-opacity="0.85"/></g>').format(
                 hx=MONK[0], hy=MONK[1], nx=MONK[0] - 6.5, ny=MONK[1] - 34, cx0=MONK[0] - 7.5, cy0=MONK[1] - 38,
                 fx=MONK[0] - 2, fy=MONK[1] - 13, l=MONK[0] - 13, r=MONK[0] + 9, m=MONK[1] - 11,
                 m0=MONK[1] - 16, r0=MONK[0] + 8, l0=MONK[0] - 12, b=MONK[1] - 3, b1=MONK[1] - 1,
                 vx=MONK[0] - 3.5, vy=MONK[1] - 12, hx0=MONK[0] - 7, hy0=MONK[1] - 9,
                 gx=MONK[0] - 9, gx0=MONK[0] - 11, gy0=MONK[1] - 20, gy=MONK[1] - 15, gy1=MONK[1] - 12))

# Cleric: white vestment with a blue stole, mitre, staff crowned with the sun
unit("01006",
     body=(robe("metal") +
           '<path class="main" d="M50 62 L58 62 L56 104 L48 104 Z"/>'
           '<path class="main" d="M62 62 L70 62 L72 104 L64 104 Z"/>'
           '<rect class="accent" x="47" y="100" width="10" height="6" rx="1"/><rect class="accent" x="63" y="100" width="10" height="6" rx="1"/>'
           '<path class="accent" d="M36 104 L84 104 L86 111 L34 111 Z"/>'),
     head=(SHORT_HAIR + FACE + EYE + MOUTH +
           '<path class="metal" d="M40 30 L42 10 Q58 -1 74 8 L78 30 Z"/>'
           '<path class="main" d="M43 27 L45 12 Q58 4 71 10 L74 27 Z"/>'
           '<rect class="accent" x="55" y="6" width="6" height="22" rx="1"/>'
           '<rect class="accent" x="37" y="26" width="44" height="7" rx="3"/>'),
     arm=arm_with_hand("metal"),
     weapon=(f'<g transform="rotate(-20 {HAND[0]} {HAND[1]})">'
             '<rect class="wood" x="44.5" y="26" width="5" height="82" rx="2"/>'
             '<rect class="accent" x="42.5" y="26" width="9" height="5" rx="2"/>'
             + sun(47, 15, 8) + '</g>'))

# Bell Ringer: gold-striped tabard and scalloped collar, floppy cap with a bell, a hand bell
BELL = hand_at(60, 22)
unit("01007",
     body=(legs() + tunic() +
           '<path class="accent" d="M50 62 L56 62 L55 98 L49 98 Z"/><path class="accent" d="M64 62 L70 62 L71 98 L65 98 Z"/>'
           '<path class="shade" d="M72 66 Q76 67 77 70 L79 96 L72 96 Z"/>'
           '<path class="dark" d="M40 64 Q60 54 80 64 L80 70 Q75 76 70 70 Q65 77 60 70 Q55 77 50 70 Q45 76 40 70 Z"/>'),
     head=(SHORT_HAIR + FACE + EYE + MOUTH +
           '<path class="main" d="M34 38 Q34 16 58 16 Q78 16 84 28 Q96 40 98 58 Q88 52 80 40 Q72 34 66 36 Z"/>'
           '<rect class="accent" x="32" y="33" width="38" height="6" rx="3"/>'
           '<circle class="accent" cx="98" cy="61" r="5"/>'),
     arm=arm_with_hand("main", 60, 22),
     weapon=(f'<g transform="rotate(18 {BELL[0]} {BELL[1]})">'
             '<rect class="wood" x="{hx}" y="{t}" width="6" height="16" rx="2.5"/>'
             '<circle class="metal" cx="{cx}" cy="{by}" r="4"/>'
             '<path class="accent" d="M{cx} {bt} Q{l1} {bt} {l1} {bm} L{l2} {bb} L{r2} {bb} L{r1} {bm} Q{r1} {bt} {cx} {bt} Z"/>'
             '<path class="shade" d="M{cx} {bt} Q{r1} {bt} {r1} {bm} L{r2} {bb} L{cx} {bb} Z" style="fill-opacity:0.3"/>'
             '<path d="M{l3} {bm} L{l3} {bb2}" stroke="#ffffff" stroke-width="2" stroke-opacity="0.7"/>'
             '</g>').format(hx=BELL[0] - 3, t=BELL[1] - 8, cx=BELL[0], by=BELL[1] + 27, bt=BELL[1] + 6,
                            bm=BELL[1] + 16, bb=BELL[1] + 25, bb2=BELL[1] + 22, l1=BELL[0] - 9, l2=BELL[0] - 15,
                            r1=BELL[0] + 9, r2=BELL[0] + 15, l3=BELL[0] - 6))

# Herald: quartered tabard, beret with a long plume, the kingdom's banner on a pole
FLAG = hand_at(40, 22)
unit("01008",
     body=(legs() + tunic() +
           '<path class="accentf" d="M42 80 L60 80 L60 98 L40 98 Q40 88 42 80 Z"/>'
           '<path class="accentf" d="M60 61 Q70 61 77 64 Q79 72 79 80 L60 80 Z"/>'
           + tunic(style="fill:none") +
           '<path class="metal" d="M42 64 Q50 58 60 60 Q70 58 78 64 Q70 70 60 67 Q50 70 42 64 Z"/>'),
     head=(SHORT_HAIR + FACE + EYE + MOUTH +
           '<path class="accent" d="M66 22 Q88 8 106 20 Q90 20 76 30 Z"/>'
           '<path class="main" d="M34 34 Q34 14 60 14 Q86 16 84 32 Q62 26 34 34 Z"/>'
           '<rect class="dark" x="34" y="30" width="48" height="6" rx="3"/>'),
     arm=arm_with_hand("main", 40, 22),
     weapon=('<rect class="wood" x="{px}" y="8" width="5" height="{h}" rx="2"/>'
             '<circle class="accent" cx="{cx}" cy="7" r="4"/>'
             '<path class="main" d="M{px} 12 L8 12 L16 26 L8 40 L{px} 40 Z"/>'
             '<path class="accent" d="M{px} 12 L8 12 L10 16 L{px} 16 Z"/>').format(
                 px=FLAG[0] - 2.5, h=FLAG[1] + 20 - 8, cx=FLAG[0]) + sun(27, 27, 5, 6))

# ---- place 02's roster, 003-008: the imp's face, horns and wings on the same canvas ----
def crack(points, width=3.0):
    # a glowing crack: a thin band along a mostly vertical polyline
    half = width / 2
    pts = [(x - half, y) for x, y in points] + [(x + half, y) for x, y in reversed(points)]
    return '<polygon class="accentf" points="' + " ".join(f"{x:g},{y:g}" for x, y in pts) + '"/>'

def flame(cx, base, h):
    # a flame standing on (cx, base), h tall, with a pale core
    return (f'<path class="accent" d="M{cx - h * 0.32:g} {base:g} Q{cx - h * 0.42:g} {base - h * 0.5:g} {cx:g} {base - h:g} '
            f'Q{cx + h * 0.42:g} {base - h * 0.5:g} {cx + h * 0.32:g} {base:g} Z"/>'
            f'<path class="accentf" d="M{cx - h * 0.14:g} {base - 2:g} Q{cx - h * 0.18:g} {base - h * 0.4:g} {cx:g} {base - h * 0.62:g} '
            f'Q{cx + h * 0.18:g} {base - h * 0.4:g} {cx + h * 0.14:g} {base - 2:g} Z" style="fill:#ffe28a"/>')

def bow(hx, hy, reach=24):
    # a bow held upright in the hand at (hx, hy), its belly toward the target (left), string drawn back
    return (f'<path class="wood" d="M{hx + 3:g} {hy - reach:g} Q{hx - 17:g} {hy:g} {hx + 3:g} {hy + reach:g} '
            f'L{hx + 7:g} {hy + reach - 2:g} Q{hx - 10:g} {hy:g} {hx + 7:g} {hy - reach + 2:g} Z"/>'
            f'<path d="M{hx + 5:g} {hy - reach + 1:g} L{hx + 13:g} {hy:g} L{hx + 5:g} {hy + reach - 1:g}" fill="none" '
            'stroke="#2a1f2e" stroke-width="1.6"/>')

def arrow_shaft(hx, hy, tip):
    # a nocked arrow's shaft from the string to the head at x = tip
    return f'<rect class="wood" x="{tip:g}" y="{hy - 1.6:g}" width="{hx + 13 - tip:g}" height="3.2" rx="1.2"/>'

def censer(hx, hy):
    # a censer hanging on a chain below the hand, puffs rising from it
    chain = "".join(f'<circle class="metal" cx="{hx:g}" cy="{hy + 5 + i * 5:g}" r="2"/>' for i in range(4))
    return (chain + f'<path class="metal" d="M{hx - 9:g} {hy + 26:g} Q{hx:g} {hy + 19:g} {hx + 9:g} {hy + 26:g} '
            f'L{hx + 7:g} {hy + 34:g} Q{hx:g} {hy + 39:g} {hx - 7:g} {hy + 34:g} Z"/>'
            f'<rect class="accent" x="{hx - 10:g}" y="{hy + 25:g}" width="20" height="4" rx="2"/>'
            + "".join(f'<circle cx="{x:g}" cy="{y:g}" r="{r:g}" fill="#8c8494" fill-opacity="0.75" stroke="#2a1f2e" '
                      'stroke-width="2"/>' for x, y, r in [(hx - 12, hy + 20, 5), (hx - 18, hy + 12, 6.5),
                                                         (hx - 15, hy + 1, 5)]))

def heart(cx, cy, r):
    return (f'<path class="accent" d="M{cx:g} {cy + r:g} L{cx - r:g} {cy:g} Q{cx - r * 1.1:g} {cy - r * 0.9:g} {cx - r * 0.5:g} '
            f'{cy - r * 0.9:g} Q{cx:g} {cy - r * 0.9:g} {cx:g} {cy - r * 0.3:g} Q{cx:g} {cy - r * 0.9:g} {cx + r * 0.5:g} '
            f'{cy - r * 0.9:g} Q{cx + r * 1.1:g} {cy - r * 0.9:g} {cx + r:g} {cy:g} Z"/>')

def staff(hx, hy, top, bottom, angle, head):
    # a staff through the hand at (hx, hy) from y = top to y = bottom, tilted by angle, crowned by head
    return (f'<g transform="rotate({angle} {hx} {hy})">'
            f'<rect class="wood" x="{hx - 2.5:g}" y="{top:g}" width="5" height="{bottom - top:g}" rx="2"/>' + head + '</g>')

IMP_BELLY = '<ellipse class="skin" cx="60" cy="80" rx="20" ry="19"/>'

# Magma Golem: a broad boulder body with glowing cracks, the imp's horns on a rock head, a stone fist
GF = hand_at(22, 29)
unit("02003",
     body=('<path class="dark" d="M34 92 L57 92 L58 112 L28 112 Q28 102 34 92 Z"/>'
           '<path class="dark" d="M63 92 L86 92 Q92 102 92 112 L62 112 Z"/>'
           '<path class="dark" d="M26 72 Q14 50 42 46 L80 46 Q106 50 94 72 L99 98 Q60 110 21 98 Z"/>'
           '<path class="main" d="M30 60 Q36 50 58 50 Q54 58 38 64 Z"/>'
           '<path class="shade" d="M80 50 Q98 54 92 72 L96 96 Q88 101 80 102 Z" style="fill-opacity:0.6"/>'
           + crack([(50, 64), (57, 74), (50, 84), (59, 96)]) + crack([(72, 58), (67, 70), (74, 80)], 2.5)
           + crack([(38, 100), (42, 108)], 2.5) + crack([(80, 100), (76, 108)], 2.5) +
           '<circle class="accent" cx="60" cy="80" r="7"/>'),
     head=('<g transform="translate(0 -1)">' + IMP_HORNS + '</g>'
           '<path class="dark" d="M32 36 Q32 16 58 16 Q86 16 86 36 L84 58 Q72 68 56 66 Q34 64 32 52 Z"/>'
           '<path class="main" d="M37 30 Q44 20 62 20 Q50 26 42 36 Z"/>'
           '<path class="shade" d="M72 20 Q86 26 85 38 L83 57 Q77 63 70 65 Z" style="fill-opacity:0.6"/>'
           '<path class="line" d="M30 37 L60 34 L60 40 L30 42 Z"/>'
           + EYE +
           '<path class="accentf" d="M36 56 L52 55 L50 60 L38 60 Z"/>'
           + crack([(68, 22), (72, 32), (67, 42)], 2.5)),
     arm=('<g transform="rotate(22 55 69)"><rect class="dark" x="43" y="60" width="24" height="30" rx="11"/></g>'
          '<circle class="dark" cx="55" cy="66" r="14"/>'
          '<path class="main" d="M45 60 Q51 54 61 55 Q54 59 49 66 Z"/>'),
     weapon=(f'<path class="dark" d="M{GF[0] - 15} {GF[1] - 7} Q{GF[0] - 16} {GF[1] - 16} {GF[0]} {GF[1] - 15} '
             f'Q{GF[0] + 16} {GF[1] - 14} {GF[0] + 15} {GF[1]} Q{GF[0] + 14} {GF[1] + 15} {GF[0]} {GF[1] + 15} '
             f'Q{GF[0] - 17} {GF[1] + 14} {GF[0] - 15} {GF[1] - 7} Z"/>'
             + "".join(f'<path d="M{GF[0] - 14} {GF[1] + d} L{GF[0] - 3} {GF[1] + d}" '
                       'stroke="#2a1f2e" stroke-width="2.5" fill="none"/>' for d in (-5, 3))
             + crack([(GF[0] + 5, GF[1] - 10), (GF[0] + 9, GF[1] - 1), (GF[0] + 5, GF[1] + 8)], 2.5)))

# Flame Archer: the imp in a red hood and tunic, a quiver of burning arrows, a bow held level
FA = hand_at(62, 21)
unit("02004",
     body=(IMP_WINGS + IMP_TAIL +
           '<g transform="rotate(14 80 78)"><rect class="wood" x="74" y="58" width="12" height="30" rx="3"/>'
           + flame(78, 58, 12) + flame(84, 58, 10) + '</g>' + IMP_LEGS +
           '<path class="main" d="M42 66 Q60 58 78 66 L80 98 Q60 104 40 98 Z"/>'
           '<path class="shade" d="M66 64 Q76 66 78 70 L79 97 L68 99 Z" style="fill-opacity:0.6"/>'
           '<path class="wood" d="M44 64 L50 61 L80 90 L75 94 Z"/>'
           '<rect class="accent" x="40" y="86" width="40" height="6" rx="2"/>'),
     head=(IMP_HORNS + IMP_FACE +
           '<path class="main" d="M36 36 Q40 18 60 18 Q80 20 82 40 Q90 52 96 52 Q84 60 78 48 Q76 36 64 32 Q48 30 36 36 Z"/>'
           '<rect class="accent" x="35" y="33" width="32" height="5" rx="2.5"/>'),
     arm=arm_with_hand("skin", 62, 21),
     weapon=(arrow_shaft(*FA, FA[0] - 20) + bow(*FA) +
             # the arrow's burning head: a flame laid on its side, pointing at the target
             f'<g transform="rotate(-90 {FA[0] - 22:g} {FA[1] + 4:g})">' + flame(FA[0] - 22, FA[1] + 4, 14) + '</g>'))

# Bomb Goblin: the imp in a leather cap with goggles, a vest with a bandolier of bombs, a bomb in hand
BG = hand_at(30, 20)
def bomb(cx, cy, r):
    # a round black bomb with a metal cap, a fuse and its spark
    return (f'<circle class="hair" cx="{cx:g}" cy="{cy:g}" r="{r:g}"/>'
            f'<circle cx="{cx - r * 0.35:g}" cy="{cy - r * 0.35:g}" r="{r * 0.25:g}" fill="#ffffff" fill-opacity="0.5"/>'
            f'<rect class="metal" x="{cx - r * 0.35:g}" y="{cy - r - 3:g}" width="{r * 0.7:g}" height="5" rx="1.5"/>'
            f'<path d="M{cx:g} {cy - r - 3:g} Q{cx + 2:g} {cy - r - 9:g} {cx + 6:g} {cy - r - 10:g}" fill="none" '
            'stroke="#2a1f2e" stroke-width="2"/>'
            + sparkle(cx + 7, cy - r - 11, 4.5))

def sparkle(cx, cy, r):
    pts = []
    for i in range(8):
        a = _m.radians(i * 45)
        d = r if i % 2 == 0 else r * 0.4
        pts.append(f"{cx + d * _m.cos(a):.1f},{cy + d * _m.sin(a):.1f}")
    return f'<polygon class="accentf" points="{" ".join(pts)}" style="fill:#ffd36b"/>'

unit("02005",
     body=(IMP_TAIL + IMP_LEGS +
           '<path class="wood" d="M72 70 Q90 72 90 88 Q88 98 74 96 Z"/>'
           + IMP_BELLY +
           '<path class="wood" d="M42 70 Q60 62 78 70 L79 92 L41 92 Z"/>'
           '<path class="dark" d="M40 88 Q60 96 80 88 L78 98 Q60 104 42 98 Z"/>'
           '<path class="hair" d="M46 64 L52 62 L78 92 L72 95 Z"/>'
           + "".join(f'<circle class="hair" cx="{x}" cy="{y}" r="4"/>' for x, y in [(56, 72), (63, 80), (70, 88)])),
     head=('<path class="accent" d="M44 26 Q36 14 38 8 Q46 16 52 22 Z"/>'
           '<path class="accent" d="M68 22 Q74 10 82 10 Q78 20 76 28 Z"/>'
           + IMP_FACE +
           '<path class="wood" d="M36 38 Q36 20 58 20 Q80 20 82 36 Q70 32 56 34 Q44 34 36 38 Z"/>'
           '<rect class="wood" x="33" y="32" width="52" height="6" rx="3"/>'
           '<circle class="metal" cx="48" cy="30" r="5.5"/><circle class="light" cx="48" cy="30" r="3"/>'
           '<circle class="metal" cx="60" cy="29" r="5.5"/><circle class="light" cx="60" cy="29" r="3"/>'),
     arm=arm_with_hand("skin", 30, 20),
     weapon=bomb(BG[0] - 3, BG[1] - 8, 9))

# Forge Priest: a long red robe with an orange stole, a hood the horns break through, a brazier staff
FP = hand_at(25, 22)
unit("02006",
     body=(IMP_WINGS + robe("main") +
           '<path class="accent" d="M50 62 L57 62 L55 104 L48 104 Z"/>'
           '<path class="accent" d="M63 62 L70 62 L72 104 L65 104 Z"/>'
           '<circle class="metal" cx="52" cy="80" r="3.5"/><circle class="metal" cx="68" cy="80" r="3.5"/>'
           '<path class="dark" d="M36 104 L84 104 L86 111 L34 111 Z"/>'),
     head=('<path class="dark" d="M58 24 Q88 26 84 60 L62 64 Z"/>' + IMP_FACE +
           '<path class="dark" d="M36 40 Q36 20 58 20 Q82 20 84 42 Q76 34 66 32 Q50 30 36 40 Z"/>'
           '<path class="accent" d="M46 22 Q42 10 46 4 Q52 14 54 21 Z"/>'
           '<path class="accent" d="M66 21 Q72 10 80 8 Q78 18 74 26 Z"/>'),
     arm=arm_with_hand("main", 25, 22),
     weapon=staff(*FP, 30, 110, -12,
                  f'<path class="metal" d="M{FP[0] - 11:g} 24 L{FP[0] + 11:g} 24 L{FP[0] + 7:g} 33 L{FP[0] - 7:g} 33 Z"/>'
                  f'<rect class="metal" x="{FP[0] - 4:g}" y="32" width="8" height="5" rx="1"/>'
                  + flame(FP[0], 23, 20)))

# Smoke Shaman: a dark robe with a feathered mantle, ash stripes on the face, a smoking censer
SS = hand_at(40, 20)
unit("02007",
     body=(robe("dark") +
           '<path class="main" d="M40 64 Q60 56 80 64 L82 74 Q76 70 72 78 Q66 70 60 78 Q54 70 48 78 Q44 70 38 74 Z"/>'
           '<path class="wood" d="M40 88 Q60 94 80 88 L80 92 Q60 98 40 92 Z"/>'
           + "".join(f'<circle class="metal" cx="{x}" cy="95" r="2.8"/>' for x in (48, 56, 64))),
     head=('<path class="hair" d="M62 24 Q90 28 82 58 Q74 50 70 40 Z"/>'
           '<path class="dark" d="M74 26 Q92 10 100 20 Q90 22 82 32 Z"/><path class="main" d="M70 22 Q82 2 92 8 Q82 14 76 26 Z"/>'
           + IMP_FACE +
           '<path class="line" d="M36 46 L42 48 L36 50 Z"/><path class="line" d="M52 50 L60 50 L52 53 Z"/>'
           '<path class="accent" d="M44 26 Q38 14 40 6 Q48 14 54 22 Z"/>'
           '<path class="hair" d="M38 36 Q42 22 60 22 Q74 22 80 32 Q64 28 52 34 Q44 32 38 36 Z"/>'),
     arm=arm_with_hand("dark", 40, 20),
     weapon=censer(*SS))

# Charmer: the imp in a swirling dress with a long scarf, a heart charm swinging on its chain
CH = hand_at(55, 20)
unit("02008",
     body=(IMP_WINGS + IMP_TAIL + IMP_LEGS +
           '<path class="accent" d="M74 64 Q96 66 104 84 Q92 80 86 88 Q84 76 72 72 Z"/>'
           '<path class="main" d="M46 64 Q60 58 74 64 L86 100 Q72 94 66 102 Q60 94 54 102 Q48 94 34 100 Z"/>'
           '<path class="shade" d="M64 66 Q72 66 74 68 L82 96 Q72 92 66 98 Z" style="fill-opacity:0.6"/>'
           '<rect class="accent" x="44" y="80" width="34" height="5" rx="2"/>'
           + heart(60, 71, 5)),
     head=(IMP_HORNS + IMP_FACE +
           '<path class="hair" d="M38 36 Q42 22 60 22 Q76 22 80 34 Q66 28 54 34 Q44 30 38 36 Z"/>'
           '<path class="hair" d="M76 30 Q92 40 86 62 Q80 52 78 42 Z"/>'
           + heart(72, 26, 6)),
     arm=arm_with_hand("skin", 55, 20),
     weapon=("".join(f'<circle class="metal" cx="{CH[0] - 1 - i * 1.2:g}" cy="{CH[1] + 6 + i * 5:g}" r="1.8"/>'
                     for i in range(3))
             + heart(CH[0] - 5, CH[1] + 28, 11)
             + f'<circle cx="{CH[0] - 9:g}" cy="{CH[1] + 23:g}" r="2.6" fill="#ffffff" fill-opacity="0.8"/>'))

# ---- place 03's roster, 003-008: the sprite's face, hair and wings on the same canvas ----
def spots(points, r, cls="accentf"):
    return "".join(f'<circle class="{cls}" cx="{x:g}" cy="{y:g}" r="{r:g}"/>' for x, y in points)

def leaf(cx, cy, angle, length=12):
    # a pointed leaf from (cx, cy) along angle
    return (f'<path class="main" transform="rotate({angle} {cx:g} {cy:g})" d="M{cx:g} {cy:g} '
            f'Q{cx + length * 0.5:g} {cy - length * 0.4:g} {cx + length:g} {cy:g} '
            f'Q{cx + length * 0.5:g} {cy + length * 0.4:g} {cx:g} {cy:g} Z"/>')

# Old Treant: a broad trunk on spreading roots, moss and mushrooms, a leafy crown over a bark face
TR = hand_at(22, 29)
unit("03003",
     body=('<path class="wood" d="M34 92 L56 92 L58 106 L64 113 L26 113 L32 106 Z"/>'
           '<path class="wood" d="M64 92 L86 92 L88 106 L96 113 L60 113 L64 106 Z"/>'
           '<path class="wood" d="M28 64 Q22 50 44 47 L78 47 Q100 50 94 66 L98 98 Q60 108 22 98 Z"/>'
           '<path class="shade" d="M80 50 Q96 54 92 68 L95 96 Q88 100 80 102 Z" style="fill-opacity:0.5"/>'
           '<path d="M40 62 Q44 78 40 96 M56 58 Q52 74 58 100 M72 60 Q76 80 72 100" fill="none" stroke="#2a1f2e" '
           'stroke-width="2" stroke-opacity="0.55"/>'
           '<path class="main" d="M26 58 Q30 44 50 46 Q44 54 48 60 Q38 56 34 64 Z"/>'
           '<path class="main" d="M74 46 Q96 46 96 62 Q88 56 82 60 Q82 52 74 46 Z"/>'
           '<ellipse class="line" cx="62" cy="80" rx="6" ry="9"/>'
           '<path class="accent" d="M86 86 Q86 78 94 78 Q102 78 102 86 Z"/><rect class="skin" x="91" y="86" width="6" height="8" rx="2"/>'
           '<path class="accent" d="M24 94 Q24 88 30 88 Q36 88 36 94 Z"/>'),
     head=('<path class="main" d="M32 30 Q24 14 44 12 Q52 2 68 7 Q88 5 90 22 Q100 34 86 40 L34 40 Q24 38 32 30 Z"/>'
           '<circle class="light" cx="50" cy="17" r="5"/><circle class="light" cx="74" cy="15" r="4"/>'
           '<path class="wood" d="M34 34 Q34 22 58 22 Q82 22 82 36 L80 58 Q70 66 56 64 Q36 62 34 52 Z"/>'
           '<path class="shade" d="M70 24 Q82 28 81 38 L79 57 Q74 62 68 63 Z" style="fill-opacity:0.45"/>'
           '<path class="dark" d="M34 38 Q46 34 58 38 L58 41 Q46 38 34 42 Z"/>'
           + EYE +
           '<path class="main" d="M34 54 Q44 52 56 56 Q58 66 48 72 Q46 64 40 70 Q40 62 34 62 Z"/>'
           + spots([(42, 19), (82, 27), (62, 11)], 3.2, "accent")),
     arm=('<g transform="rotate(22 55 69)"><rect class="wood" x="45" y="61" width="20" height="30" rx="9"/></g>'
          '<path class="main" d="M44 66 Q46 54 58 54 Q68 56 68 66 Q62 62 58 68 Q52 62 44 66 Z"/>'),
     weapon=(f'<g transform="rotate(-50 {TR[0]} {TR[1]})">'
             f'<path class="dark" d="M{TR[0] - 5} {TR[1] + 10} L{TR[0] - 9} {TR[1] - 38} Q{TR[0]} {TR[1] - 54} '
             f'{TR[0] + 9} {TR[1] - 38} L{TR[0] + 5} {TR[1] + 10} Z"/>'
             f'<path d="M{TR[0] - 3} {TR[1] - 38} Q{TR[0] + 1} {TR[1] - 26} {TR[0] - 2} {TR[1] - 10}" fill="none" '
             'stroke="#2a1f2e" stroke-width="2" stroke-opacity="0.55"/>'
             + leaf(TR[0] + 8, TR[1] - 34, -30, 14) + leaf(TR[0] - 8, TR[1] - 26, 200, 12) + '</g>'
             f'<circle class="wood" cx="{TR[0]}" cy="{TR[1]}" r="8"/>'))

# Dart Hunter: the sprite in a leaf hood, a quiver of violet-fletched darts, a short bow
DH = hand_at(62, 21)
unit("03004",
     body=(SPRITE_WINGS +
           '<g transform="rotate(14 80 78)"><rect class="wood" x="75" y="62" width="10" height="26" rx="3"/>'
           '<path class="accent" d="M76 62 L78 52 L80 62 Z"/><path class="accent" d="M80 62 L83 50 L85 62 Z"/></g>'
           + SPRITE_LEGS +
           '<path class="main" d="M46 64 Q60 58 74 64 L80 98 Q70 94 64 100 Q58 94 52 100 Q46 94 38 98 Z"/>'
           '<path class="shade" d="M64 66 Q72 66 73 68 L78 94 Q70 90 64 96 Z"/>'
           '<path class="wood" d="M46 64 L51 61 L78 90 L74 93 Z"/>'
           '<rect class="wood" x="40" y="84" width="38" height="5" rx="2"/>'),
     head=(SPRITE_HAIR +
           '<path class="main" d="M60 20 Q90 22 88 50 Q86 60 80 66 Q76 50 70 40 Z"/>'
           + SPRITE_FACE +
           '<path class="main" d="M34 40 Q34 18 58 18 Q78 18 84 32 Q70 26 60 30 Q46 30 34 40 Z"/>'
           '<path class="dark" d="M56 18 Q60 8 68 6 Q66 14 62 20 Z"/>'
           + EYE + MOUTH),
     arm=arm_with_hand("main", 62, 21),
     weapon=(arrow_shaft(*DH, DH[0] - 16) + bow(*DH) +
             f'<path class="accent" d="M{DH[0] - 26:g} {DH[1]:g} L{DH[0] - 15:g} {DH[1] - 4.5:g} L{DH[0] - 15:g} {DH[1] + 4.5:g} Z"/>'
             f'<circle class="main" cx="{DH[0] - 21:g}" cy="{DH[1] + 7:g}" r="2.2"/>'))

# Spore Slinger: the sprite under a violet toadstool cap, a bulging spore pouch, a puffball in hand
SP = hand_at(30, 20)
def puffball(cx, cy, r):
    # a spore ball: a violet puffball with pale spots and a few loose spores
    return (f'<circle class="accent" cx="{cx:g}" cy="{cy:g}" r="{r:g}"/>'
            + spots([(cx - r * 0.4, cy - r * 0.3), (cx + r * 0.35, cy - r * 0.45), (cx + r * 0.1, cy + r * 0.4)],
                    r * 0.2, "light")
            + spots([(cx - r - 3, cy - r), (cx + r * 0.2, cy - r - 5), (cx + r + 2, cy - r * 0.6)], 1.8, "accent"))

unit("03005",
     body=(SPRITE_WINGS + SPRITE_LEGS +
           '<path class="wood" d="M70 76 Q88 74 90 90 Q88 100 74 98 Z"/>'
           + spots([(80, 76), (86, 80)], 3, "accent") +
           '<path class="main" d="M46 64 Q60 58 74 64 L82 98 Q72 93 66 100 Q60 93 54 100 Q48 93 38 98 Z"/>'
           '<path class="shade" d="M64 66 Q72 66 73 68 L79 94 Q71 90 66 96 Z"/>'
           '<path class="wood" d="M72 64 L76 66 L50 92 L46 89 Z"/>'),
     head=(SPRITE_HAIR + SPRITE_FACE + SPRITE_FRINGE + EYE + MOUTH +
           '<path class="accent" d="M28 34 Q30 10 58 8 Q86 10 90 34 Q60 26 28 34 Z"/>'
           '<ellipse cx="48" cy="20" rx="4.5" ry="3" fill="#ffffff" fill-opacity="0.8"/>'
           '<ellipse cx="66" cy="15" rx="3.5" ry="2.5" fill="#ffffff" fill-opacity="0.8"/>'
           '<ellipse cx="80" cy="26" rx="3" ry="2" fill="#ffffff" fill-opacity="0.8"/>'),
     arm=arm_with_hand("main", 30, 20),
     weapon=puffball(SP[0] - 3, SP[1] - 9, 9))

# Druid: a long moss robe under a leaf mantle, antlers and a leaf crown, a staff sprouting leaves
DR = hand_at(25, 22)
unit("03006",
     body=(robe("main") +
           '<path class="dark" d="M40 64 Q60 56 80 64 L82 76 Q74 70 70 78 Q64 70 60 80 Q56 70 50 78 Q46 70 38 76 Z"/>'
           '<path class="wood" d="M38 90 Q60 96 82 90 L82 95 Q60 101 38 95 Z"/>'
           '<circle class="accent" cx="60" cy="95" r="4"/>'),
     head=('<path class="wood" d="M64 26 L70 8 L66 2 M70 8 L78 4 M68 16 L76 14" fill="none" '
           'style="fill:none;stroke-width:4"/>'
           '<path class="wood" d="M48 26 L44 10 L48 4 M44 10 L36 8" fill="none" style="fill:none;stroke-width:4"/>'
           + SPRITE_HAIR + SPRITE_FACE + SPRITE_FRINGE +
           leaf(38, 30, -30, 12) + leaf(50, 24, -70, 11) + leaf(62, 24, -100, 11) + EYE + MOUTH),
     arm=arm_with_hand("dark", 25, 22),
     weapon=staff(*DR, 28, 110, -12,
                  f'<path class="wood" d="M{DR[0] - 2:g} 30 Q{DR[0] - 12:g} 22 {DR[0] - 6:g} 12 Q{DR[0] + 4:g} 6 '
                  f'{DR[0] + 8:g} 16 Q{DR[0] + 10:g} 24 {DR[0] + 2:g} 30 Z"/>'
                  f'<circle class="accent" cx="{DR[0] + 0.5:g}" cy="19" r="5.5"/>'
                  f'<circle cx="{DR[0] - 1:g}" cy="17.5" r="1.8" fill="#ffffff" fill-opacity="0.85"/>'
                  + leaf(DR[0] + 6, 12, -40, 12) + leaf(DR[0] - 6, 12, 220, 12)))

# Hex Witch: a violet dress with a moss shawl, a crooked pointed hat, a crooked staff with an eye orb
HX = hand_at(30, 21)
unit("03007",
     body=(robe("accent") +
           '<path class="main" d="M40 64 Q60 56 80 64 L76 82 L66 74 L60 86 L54 74 L44 82 Z"/>'
           '<path class="dark" d="M34 104 Q46 100 58 106 Q70 100 86 104 L86 111 L34 111 Z"/>'),
     head=(SPRITE_HAIR + '<path class="hair" d="M74 40 Q90 60 84 76 Q76 66 74 56 Z"/>' + SPRITE_FACE
           + SPRITE_FRINGE + EYE + MOUTH +
           '<path class="dark" d="M44 28 Q54 12 62 -0 Q66 8 74 6 Q70 12 72 28 Z" transform="translate(0 2)"/>'
           '<path class="dark" d="M24 32 Q58 20 94 30 Q60 38 24 32 Z"/>'
           '<path class="accent" d="M45 27 Q58 24 72 26 L72 31 Q58 29 45 32 Z"/>'),
     arm=arm_with_hand("accent", 30, 21),
     weapon=staff(*HX, 24, 104, -14,
                  f'<path class="wood" d="M{HX[0] - 2.5:g} 26 Q{HX[0] - 14:g} 20 {HX[0] - 8:g} 8 Q{HX[0]:g} 2 {HX[0] + 8:g} 8 '
                  f'L{HX[0] + 4:g} 11 Q{HX[0]:g} 7 {HX[0] - 4:g} 10 Q{HX[0] - 8:g} 18 {HX[0] + 2.5:g} 24 Z"/>'
                  f'<circle class="accent" cx="{HX[0] + 0.5:g}" cy="17" r="8.5"/>'
                  f'<ellipse class="light" cx="{HX[0] + 0.5:g}" cy="17" rx="5" ry="3.2"/>'
                  f'<circle class="line" cx="{HX[0] + 0.5:g}" cy="17" r="1.6"/>'))

# Mirror Fairy: the sprite with big butterfly wings, a petal dress and flower crown, a hand mirror
MF = hand_at(70, 20)
unit("03008",
     body=('<path class="accent" d="M68 62 Q90 24 112 38 Q110 64 76 76 Z" style="fill-opacity:0.85"/>'
           '<path class="accent" d="M70 76 Q104 74 104 98 Q84 100 70 84 Z" style="fill-opacity:0.85"/>'
           '<circle class="light" cx="96" cy="46" r="5"/><circle class="light" cx="92" cy="88" r="4"/>'
           + SPRITE_LEGS +
           '<path class="skin" d="M46 64 Q60 58 74 64 L78 84 L42 84 Z"/>'
           '<path class="main" d="M42 82 L78 82 L86 98 Q76 94 72 100 Q66 94 60 100 Q54 94 48 100 Q44 94 34 98 Z"/>'
           '<rect class="accent" x="42" y="80" width="36" height="5" rx="2"/>'),
     head=(SPRITE_HAIR + SPRITE_FACE + SPRITE_FRINGE + EYE + MOUTH +
           "".join(f'<circle class="accent" cx="{x}" cy="{y}" r="5"/><circle class="accentf" cx="{x}" cy="{y}" '
                   'r="2" style="fill:#ffe9a8"/>' for x, y in [(42, 27), (56, 22), (70, 25)])),
     arm=arm_with_hand("skin", 70, 20),
     # the mirror held out toward the opponent, clear of the face
     weapon=(f'<g transform="rotate(-50 {MF[0]} {MF[1]})">'
             f'<rect class="accent" x="{MF[0] - 3:g}" y="{MF[1] - 10:g}" width="6" height="18" rx="2.5"/>'
             f'<ellipse class="accent" cx="{MF[0]:g}" cy="{MF[1] - 24:g}" rx="13" ry="15"/>'
             f'<ellipse class="skin" cx="{MF[0]:g}" cy="{MF[1] - 24:g}" rx="8.5" ry="10.5"/>'
             f'<path d="M{MF[0] - 5:g} {MF[1] - 29:g} L{MF[0] + 1:g} {MF[1] - 17:g}" stroke="#ffffff" stroke-width="3" '
             'stroke-linecap="round"/></g>' + sparkle(MF[0] - 30, MF[1] - 30, 6)))

# ---- bases: 320 x 440 canvas (3.2 x 4.4 units), standing on its bottom --------
def base(code, body, w=320, h=440, part="base"):
    # part "ruin": the same canvas and pivot, shown in the base's place when it falls
    shadow = f'<ellipse cx="{w / 2:g}" cy="{h - 8}" rx="{w / 2 - 20:g}" ry="10" fill="#000" fill-opacity="0.2"/>'
    write(f"Units/{code}/{part}", svg(w, h, shadow + body, code[:2]), {"pivot": [0.5, round(8 / h, 4)]})

def banner(x, y):
    return (f'<rect class="wood" x="{x}" y="{y}" width="6" height="90" rx="2"/>'
            f'<path class="main" d="M{x+6} {y+6} L{x+56} {y+6} L{x+56} {y+60} L{x+31} {y+50} L{x+6} {y+60} Z"/>'
            f'<path class="accent" d="M{x+6} {y+6} L{x+56} {y+6} L{x+56} {y+16} L{x+6} {y+16} Z"/>'
            f'<circle class="accent" cx="{x+31}" cy="{y+33}" r="9"/>')

# Sun Kingdom keep: stone tower, blue cone roof, golden sun, arched door
crenels = "".join(f'<rect class="metal" x="{70+i*38}" y="150" width="24" height="26" rx="2"/>' for i in range(5))
base("01001",
     '<rect class="metal" x="70" y="170" width="180" height="262" rx="4"/>'
     '<rect class="shade" x="200" y="174" width="46" height="254" style="fill-opacity:0.35"/>'
     + crenels +
     '<path class="main" d="M100 150 L160 40 L220 150 Z"/>'
     '<path class="shade" d="M160 40 L220 150 L180 150 Z"/>'
     '<circle class="accent" cx="160" cy="120" r="14"/>'
     + "".join(f'<path class="accentf" d="M160 120 L{160+26*dx} {120+26*dy}" stroke="#f2c14e" stroke-width="4"/>'
               for dx, dy in [(1,0),(-1,0),(0,1),(0.7,0.7),(-0.7,0.7)]) +
     '<path class="wood" d="M125 432 L125 370 Q160 330 195 370 L195 432 Z"/>'
     '<path d="M160 350 L160 432" stroke="#2a1f2e" stroke-width="3"/>'
     '<rect class="line" x="105" y="220" width="16" height="30" rx="8"/>'
     '<rect class="line" x="199" y="220" width="16" height="30" rx="8"/>'
     '<rect class="accent" x="70" y="290" width="180" height="10"/>'
     + banner(250, 60) + banner(14, 200).replace('M', 'M', 1))

# Sun Kingdom citadel (the place's boss base, 3.8 x 5.2 units): two towers round a gate keep
def tower(x, top, width):
    cw = (width + 8) / 5
    cren = "".join(f'<rect class="metal" x="{x - 4 + i * (width + 8 - cw) / 3:.0f}" y="{top - 20}" width="{cw:.0f}" '
                   f'height="24" rx="2"/>' for i in range(4))
    return (f'<rect class="metal" x="{x}" y="{top}" width="{width}" height="{512 - top}" rx="4"/>' + cren +
            f'<rect class="shade" x="{x + width * 0.65:.0f}" y="{top + 4}" width="{width * 0.3:.0f}" height="{504 - top}" '
            'style="fill-opacity:0.35"/>'
            f'<path class="main" d="M{x - 6} {top - 18} L{x + width / 2:g} {top - 110} L{x + width + 6} {top - 18} Z"/>'
            f'<path class="shade" d="M{x + width / 2:g} {top - 110} L{x + width + 6} {top - 18} L{x + width * 0.75:g} {top - 18} Z"/>'
            f'<rect class="line" x="{x + width / 2 - 8:g}" y="{top + 40}" width="16" height="30" rx="8"/>')

base("01009",
     tower(20, 200, 90) + tower(270, 200, 90) +
     '<rect class="metal" x="100" y="250" width="180" height="262" rx="4"/>'
     + "".join(f'<rect class="metal" x="{104 + i * 36}" y="228" width="22" height="26" rx="2"/>' for i in range(5)) +
     '<rect class="accent" x="100" y="330" width="180" height="10"/>'
     '<path class="wood" d="M150 512 L150 440 Q190 396 230 440 L230 512 Z"/>'
     '<path d="M190 418 L190 512" stroke="#2a1f2e" stroke-width="3"/>'
     '<rect class="line" x="130" y="270" width="16" height="34" rx="8"/><rect class="line" x="234" y="270" width="16" height="34" rx="8"/>'
     + sun(190, 290, 16) + banner(160, 10).replace('height="90"', 'height="218"'), 380, 520)

# Ember forge: dark stone furnace, glowing windows, chimney smoke
base("02001",
     '<circle cx="232" cy="40" r="26" fill="#6e6470" fill-opacity="0.45"/>'
     '<circle cx="214" cy="70" r="18" fill="#6e6470" fill-opacity="0.5"/>'
     '<rect class="metal" x="200" y="84" width="48" height="120" rx="4"/>'
     '<path class="metal" d="M60 432 L80 170 L240 170 L260 432 Z"/>'
     '<path class="shade" d="M200 174 L236 174 L254 428 L210 428 Z" style="fill-opacity:0.45"/>'
     '<path class="main" d="M60 180 L160 110 L260 180 Z"/>'
     '<path class="accent" d="M118 432 L118 360 Q160 320 202 360 L202 432 Z"/>'
     '<path class="accentf" d="M130 432 L130 366 Q160 338 190 366 L190 432 Z" style="fill:#ffd36b"/>'
     '<rect class="accent" x="100" y="230" width="28" height="36" rx="6"/>'
     '<rect class="accent" x="192" y="230" width="28" height="36" rx="6"/>'
     '<path d="M90 300 L110 320 L100 340" fill="none" stroke="#f28c28" stroke-width="4"/>'
     '<path d="M230 290 L214 316 L226 330" fill="none" stroke="#f28c28" stroke-width="4"/>'
     + banner(18, 180) + banner(256, 180))

# Moss Wood stump house: trunk, moss cap, violet mushrooms, round door
base("03001",
     '<path class="wood" d="M70 432 Q84 300 90 200 L230 200 Q236 300 250 432 Z"/>'
     '<path class="shade" d="M196 204 L228 204 Q234 300 246 428 L206 428 Z" style="fill:#3d2b1a;fill-opacity:0.35"/>'
     '<path class="main" d="M60 210 Q60 150 160 140 Q260 150 260 210 Q240 230 220 214 Q200 232 176 214 Q150 234 130 214 '
     'Q104 232 86 214 Q70 228 60 210 Z"/>'
     '<circle class="light" cx="120" cy="168" r="10"/><circle class="light" cx="196" cy="160" r="7"/>'
     '<path class="accent" d="M40 432 Q40 392 66 392 Q92 392 92 432 Z"/>'
     '<rect class="skin" x="58" y="410" width="16" height="22" rx="4"/>'
     '<path class="accent" d="M236 432 Q236 404 256 404 Q276 404 276 432 Z"/>'
     '<circle class="skin" cx="160" cy="376" r="34"/>'
     '<circle class="wood" cx="160" cy="376" r="26"/>'
     '<circle class="accent" cx="172" cy="380" r="4"/>'
     '<circle class="accent" cx="120" cy="280" r="14"/><circle class="accentf" cx="120" cy="280" r="8" style="fill:#ffe9a8"/>'
     '<circle class="accent" cx="200" cy="300" r="14"/><circle class="accentf" cx="200" cy="300" r="8" style="fill:#ffe9a8"/>'
     + banner(160, 40))

# ---- icons: "pd" + code + "00" (badge with the head), "...01" (the figure as a silhouette) ----
import re as _re
SIL = ".sil{fill:#3b3442;stroke:#2a1f2e;stroke-width:4;stroke-linejoin:round}"

def icon_figure(code):
    head = open(os.path.join(OUT, f"Units/{code}/head.svg")).read()
    inner = head[head.index("</style>") + len("</style>"):head.rindex("</svg>")]
    shoulders = '<path class="main" d="M28 104 Q60 72 92 104 Q60 116 28 104 Z"/>'
    return shoulders + f'<g transform="translate(55 62) scale(1.25) translate(-58 -43)">{inner}</g>'

def badge(place, figure, silhouette=False):
    if silhouette:
        figure = _re.sub(r'class="[^"]*"', 'class="sil"', figure)
        figure = _re.sub(r'fill="#[0-9a-fA-F]+"', 'fill="#3b3442"', figure)
    body = ('<circle class="accent" cx="60" cy="60" r="56"/>'
            '<circle class="dark" cx="60" cy="60" r="48"/>' + figure)
    text = svg(120, 120, body, place)
    if silhouette:
        text = text.replace("</style>", SIL + "</style>")
    return text

ROSTER = [place + f"{unit:03d}" for place in PALETTES for unit in range(2, 9)]
for code in ROSTER:
    fig = icon_figure(code)
    write(f"Icons/pd{code}00", badge(code[:2], fig))
    write(f"Icons/pd{code}01", badge(code[:2], fig, True))
import math as _math
dashes = []
for i in range(12):
    a0, a1 = _math.radians(i * 30 + 4), _math.radians(i * 30 + 22)
    x0, y0 = 60 + 52 * _math.cos(a0), 60 + 52 * _math.sin(a0)
    x1, y1 = 60 + 52 * _math.cos(a1), 60 + 52 * _math.sin(a1)
    dashes.append(f'<path d="M{x0:.2f} {y0:.2f} A52 52 0 0 1 {x1:.2f} {y1:.2f}" fill="none" stroke="#6b4a2b" '
                  'stroke-width="5" stroke-linecap="round"/>')
write("Icons/pd9900100",
      '<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">\n'
      '<circle cx="60" cy="60" r="52" fill="#f4ead5" fill-opacity="0.55"/>\n' + "\n".join(dashes) + '\n</svg>\n')
print("icons ok")

# ---- summon circle: 800 x 320, a ring lying on the ground seen from the side; 8 units across at
# scale 1 (a unit wears it at about 1/9 of that). EntryCircle.spriteCircle: 0 is the bare ring
# as it appears, 1-3 the full circle with its runes turned on by 10 degrees each, so stepping
# through them turns it (the runes repeat every 30 degrees). Strokes are thick because the picture
# is shown much smaller than it is drawn.
GOLD, PALE, WHITE = "#f2c14e", "#fff1b8", "#fffaf0"
CW, CH = 800, 320
FLAT = CH / CW

def on_ground(r, deg):
    a = _math.radians(deg)
    return CW / 2 + r * _math.cos(a), CH / 2 + r * FLAT * _math.sin(a)

def ring(r, stroke, width, opacity=1.0):
    return (f'<ellipse cx="{CW / 2}" cy="{CH / 2}" rx="{r}" ry="{r * FLAT:.1f}" fill="none" stroke="{stroke}" '
            f'stroke-width="{width}" stroke-opacity="{opacity}"/>')

def circle_frame(frame):
    parts = [f'<ellipse cx="{CW / 2}" cy="{CH / 2}" rx="{r}" ry="{r * FLAT:.1f}" fill="{GOLD}" fill-opacity="0.16"/>'
             for r in (396, 330, 250)]
    parts += [ring(354, GOLD, 34), ring(354, WHITE, 10, 0.8)]
    if frame >= 1:
        turn = (frame - 1) * 10
        parts.append(ring(284, PALE, 20))
        for i in range(12):
            x, y = on_ground(320, turn + i * 30)
            parts.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="17" ry="11" fill="{PALE}"/>' if i % 2 else
                         f'<rect x="{x - 10:.1f}" y="{y - 10:.1f}" width="20" height="20" rx="5" fill="{GOLD}"/>')
        for half in (0, 60):
            pts = " ".join("%.1f,%.1f" % on_ground(276, turn + half + k * 120) for k in range(3))
            parts.append(f'<polygon points="{pts}" fill="none" stroke="{GOLD}" stroke-width="22" '
                         'stroke-linejoin="round"/>')
        parts.append(ring(130, PALE, 18))
        parts.append(f'<ellipse cx="{CW / 2}" cy="{CH / 2}" rx="48" ry="{48 * FLAT:.1f}" fill="{WHITE}" '
                     'fill-opacity="0.9"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{CW}" height="{CH}" viewBox="0 0 {CW} {CH}">\n'
            + "\n".join(parts) + '\n</svg>\n')

for frame in range(4):
    write(f"Effects/EntryCircle/circle{frame}", circle_frame(frame))
print("effects ok")

# ---- shots and areas of place 01's roster ---------------------------------------
# Shots are drawn facing left like the units (an enemy's shot is mirrored by its scale); the pivot
# is the centre. Their colours are fixed: a shot looks the same on either side.
def plain(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n'

OUTLINE = f'stroke="{LINE}" stroke-width="3" stroke-linejoin="round"'
# the Crossbowman's bolt, 0.6 x 0.16 units
write("Weapons/arrow", plain(60, 16,
      f'<rect x="10" y="6" width="44" height="4" rx="1.5" fill="#8a5a32" {OUTLINE}/>'
      f'<path d="M2 8 L14 2 L12 8 L14 14 Z" fill="#cfd6e3" {OUTLINE}/>'
      f'<path d="M44 8 L58 2 L54 8 L58 14 Z" fill="#f2c14e" {OUTLINE}/>'))
# the Holy-water Monk's flask, 0.36 x 0.42 units: glass, blue water, a gold sign
write("Weapons/bomb", plain(36, 42,
      f'<rect x="13" y="4" width="10" height="12" rx="2" fill="#cfd6e3" {OUTLINE}/>'
      f'<rect x="11" y="2" width="14" height="6" rx="2" fill="#f2c14e" {OUTLINE}/>'
      f'<circle cx="18" cy="26" r="13" fill="#e8eef8" {OUTLINE}/>'
      '<path d="M6 28 Q18 22 30 28 Q28 37 18 38 Q8 37 6 28 Z" fill="#86a8f0"/>'
      '<rect x="16.5" y="25" width="3" height="10" fill="#f2c14e"/><rect x="13" y="28" width="10" height="3" fill="#f2c14e"/>'
      '<path d="M10 20 Q8 24 9 27" fill="none" stroke="#ffffff" stroke-width="2.5"/>'))
# a support area's ring lying on the ground, 2 x 0.8 units: radius 1 at scale 1 (the template
# scales it to the area's radius, strokes and all, so they are thin); the template's colour makes it faint
def area(name, fill, ring, inner):
    write(name, plain(200, 80,
          f'<ellipse cx="100" cy="40" rx="98" ry="38" fill="{fill}" fill-opacity="0.35"/>'
          f'<ellipse cx="100" cy="40" rx="95" ry="36" fill="none" stroke="{ring}" stroke-width="2.5"/>'
          f'<ellipse cx="100" cy="40" rx="72" ry="27" fill="none" stroke="{inner}" stroke-width="1.5" stroke-opacity="0.8"/>'))
area("Effects/area", "#fff1b8", "#f2c14e", "#fffaf0")
# the Ember Realm's and the Moss Wood's areas: the place's accent round a pale fill, its main colour inside
area("Effects/area_02", "#ffd0a8", PALETTES["02"]["accent"], PALETTES["02"]["main"])
area("Effects/area_03", "#dcc8f2", PALETTES["03"]["accent"], PALETTES["03"]["main"])

# shots of places 02 and 03, facing left like the bolt and the flask
# the Flame Archer's fire arrow, 0.6 x 0.16 units: a burning head, a dark shaft, red fletching
write("Weapons/fire_arrow", plain(60, 16,
      f'<rect x="14" y="6" width="40" height="4" rx="1.5" fill="#6b3a22" {OUTLINE}/>'
      f'<path d="M2 8 Q8 1 20 4 Q15 8 20 12 Q8 15 2 8 Z" fill="#f28c28" {OUTLINE}/>'
      '<path d="M6 8 Q10 5 16 6 Q13 8 16 10 Q10 11 6 8 Z" fill="#ffe28a"/>'
      f'<path d="M44 8 L58 2 L54 8 L58 14 Z" fill="#d6453d" {OUTLINE}/>'))
# the Dart Hunter's poison dart, 0.5 x 0.14 units: a violet barb dripping green, leaf fletching
THIN = OUTLINE.replace('stroke-width="3"', 'stroke-width="2"')  # a small shot's outline
write("Weapons/poison_dart", plain(50, 14,
      f'<rect x="12" y="5.5" width="28" height="3" rx="1.2" fill="#a0784a" {THIN}/>'
      f'<path d="M2 7 L15 2 L15 12 Z" fill="#8e5bc7" {THIN}/>'
      f'<path d="M34 7 L48 1.5 Q44 7 48 12.5 Z" fill="#6fc065" {THIN}/>'
      '<circle cx="9" cy="11" r="2" fill="#8cd35a"/>'))
# the Bomb Goblin's bomb, 0.36 x 0.42 units: a black ball, a metal cap, a lit fuse
write("Weapons/fire_bomb", plain(36, 42,
      f'<circle cx="17" cy="26" r="13" fill="#3a2a30" {OUTLINE}/>'
      '<circle cx="12" cy="21" r="3.5" fill="#ffffff" fill-opacity="0.45"/>'
      f'<rect x="12" y="9" width="10" height="6" rx="1.5" fill="#b9b4b0" {OUTLINE}/>'
      f'<path d="M17 9 Q19 5 25 5" fill="none" stroke="{LINE}" stroke-width="2.5"/>'
      '<path d="M27 1.5 L28.5 4.3 L31.5 4.5 L29 6.3 L30 9.2 L27 7.5 L24 9.2 L25 6.3 L22.5 4.5 L25.5 4.3 Z" '
      'fill="#ffd36b" stroke="#f28c28" stroke-width="1"/>'))
# the Spore Slinger's spore ball, 0.36 x 0.36 units: a violet puffball with pale spots and loose spores
write("Weapons/spore_ball", plain(36, 36,
      f'<circle cx="18" cy="19" r="12" fill="#8e5bc7" {OUTLINE}/>'
      '<circle cx="13" cy="15" r="2.6" fill="#dcefc9"/><circle cx="22" cy="13.5" r="2" fill="#dcefc9"/>'
      '<circle cx="20" cy="23" r="2.4" fill="#dcefc9"/>'
      '<circle cx="5" cy="7" r="2.2" fill="#b89be0"/><circle cx="30" cy="6" r="1.8" fill="#b89be0"/>'
      '<circle cx="32" cy="30" r="2" fill="#b89be0"/>'))
print("weapons ok")

# ---- milestone bosses of places 02 and 03 (3.8 x 5.2 units like the Sun Kingdom's citadel) ----
def horned_tower(x, top, width):
    # an Ember Realm tower: grey stone, a red dome with the imp's two horns, a glowing slit
    return (f'<rect class="metal" x="{x}" y="{top}" width="{width}" height="{512 - top}" rx="4"/>'
            f'<rect class="shade" x="{x + width * 0.65:.0f}" y="{top + 4}" width="{width * 0.3:.0f}" height="{504 - top}" '
            'style="fill-opacity:0.4"/>'
            f'<path class="accent" d="M{x + 8} {top - 30} Q{x - 6} {top - 60} {x + 4} {top - 84} Q{x + 14} {top - 56} {x + 26} {top - 40} Z"/>'
            f'<path class="accent" d="M{x + width - 8} {top - 30} Q{x + width + 6} {top - 60} {x + width - 4} {top - 84} '
            f'Q{x + width - 14} {top - 56} {x + width - 26} {top - 40} Z"/>'
            f'<path class="main" d="M{x - 6} {top + 4} Q{x - 4} {top - 56} {x + width / 2:g} {top - 58} '
            f'Q{x + width + 4} {top - 56} {x + width + 6} {top + 4} Z"/>'
            f'<path class="shade" d="M{x + width / 2:g} {top - 58} Q{x + width + 4} {top - 56} {x + width + 6} {top + 4} '
            f'L{x + width * 0.7:g} {top + 4} Z" style="fill-opacity:0.5"/>'
            f'<rect class="accent" x="{x + width / 2 - 9:g}" y="{top + 40}" width="18" height="34" rx="8"/>'
            f'<rect class="accent" x="{x + width / 2 - 9:g}" y="{top + 130}" width="18" height="34" rx="8"/>')

def lava(d):
    return f'<path d="{d}" fill="none" stroke="#f28c28" stroke-width="4"/>'

# Ember Realm fortress: a furnace hall between two horned towers, a smoking chimney, a blazing gate
base("02009",
     '<circle cx="214" cy="38" r="30" fill="#6e6470" fill-opacity="0.45"/>'
     '<circle cx="196" cy="76" r="22" fill="#6e6470" fill-opacity="0.5"/>'
     '<rect class="metal" x="164" y="96" width="52" height="160" rx="4"/>'
     '<rect class="main" x="158" y="92" width="64" height="14" rx="4"/>'
     + horned_tower(24, 226, 86) + horned_tower(270, 226, 86) +
     '<path class="metal" d="M96 512 L110 250 L270 250 L284 512 Z"/>'
     '<path class="shade" d="M230 254 L266 254 L280 508 L240 508 Z" style="fill-opacity:0.45"/>'
     '<path class="main" d="M98 262 L190 186 L282 262 Z"/>'
     '<path class="shade" d="M190 186 L282 262 L238 262 Z" style="fill-opacity:0.5"/>'
     '<path class="accent" d="M140 512 L140 424 Q190 372 240 424 L240 512 Z"/>'
     '<path class="accentf" d="M154 512 L154 430 Q190 392 226 430 L226 512 Z" style="fill:#ffd36b"/>'
     '<path d="M160 512 L166 460 L174 512 M200 512 L208 452 L216 512" fill="none" stroke="#f28c28" stroke-width="5"/>'
     '<rect class="accent" x="128" y="292" width="30" height="40" rx="7"/>'
     '<rect class="accent" x="222" y="292" width="30" height="40" rx="7"/>'
     '<rect class="main" x="104" y="352" width="172" height="12"/>'
     + lava("M120 380 L138 400 L128 420") + lava("M262 376 L246 402 L258 418") + lava("M60 300 L72 322 L62 340")
     + lava("M322 420 L310 444 L320 460")
     + banner(64, 74) + banner(310, 74), 380, 520)

# Moss Wood great tree: a hollow trunk on spreading roots under a wide canopy, toadstool towers, a round door
def toadstool(cx, ground, height, r):
    # a mushroom tower: a pale stem with a lit window under a violet spotted cap
    top = ground - height
    return (f'<path class="skin" d="M{cx - r * 0.45:g} {ground} L{cx - r * 0.35:g} {top} L{cx + r * 0.35:g} {top} '
            f'L{cx + r * 0.45:g} {ground} Z"/>'
            f'<rect class="accent" x="{cx - 8:g}" y="{top + height * 0.4:g}" width="16" height="24" rx="8"/>'
            f'<rect class="accentf" x="{cx - 4:g}" y="{top + height * 0.4 + 5:g}" width="8" height="14" rx="4" style="fill:#ffe9a8"/>'
            f'<path class="accent" d="M{cx - r:g} {top + 6:g} Q{cx - r:g} {top - r * 0.9:g} {cx:g} {top - r * 0.9:g} '
            f'Q{cx + r:g} {top - r * 0.9:g} {cx + r:g} {top + 6:g} Q{cx:g} {top - 6:g} {cx - r:g} {top + 6:g} Z"/>'
            + spots([(cx - r * 0.45, top - r * 0.35), (cx + r * 0.2, top - r * 0.6), (cx + r * 0.55, top - r * 0.15)],
                    r * 0.13, "skin"))

base("03009",
     '<path class="wood" d="M110 512 Q128 380 136 232 L244 232 Q252 380 270 512 Z"/>'
     '<path class="wood" d="M110 512 Q90 488 60 506 L64 512 Z"/><path class="wood" d="M270 512 Q290 486 322 504 L318 512 Z"/>'
     '<path class="shade" d="M212 236 L242 236 Q248 380 264 508 L224 508 Z" style="fill:#3d2b1a;fill-opacity:0.35"/>'
     '<path d="M150 300 Q156 360 148 420 M228 290 Q222 360 230 430" fill="none" stroke="#2a1f2e" stroke-width="3" '
     'stroke-opacity="0.5"/>'
     + toadstool(58, 512, 150, 52) + toadstool(322, 512, 170, 56) +
     '<path class="main" d="M30 226 Q20 160 84 150 Q96 90 160 96 Q190 50 240 92 Q300 86 310 146 Q366 160 352 222 '
     'Q330 250 296 236 Q270 258 238 240 Q206 262 176 242 Q142 262 116 240 Q84 256 62 238 Q40 248 30 226 Z"/>'
     '<path class="dark" d="M60 230 Q84 244 116 232 Q142 250 176 236 Q206 252 238 234 Q270 248 296 230 Q330 240 348 220 '
     'Q340 240 296 244 Q270 262 238 248 Q206 268 176 250 Q142 268 116 248 Q84 262 60 230 Z"/>'
     '<circle class="light" cx="110" cy="160" r="14"/><circle class="light" cx="206" cy="120" r="11"/>'
     '<circle class="light" cx="290" cy="170" r="9"/>'
     + "".join(f'<circle class="accent" cx="{x}" cy="{y}" r="8"/><circle class="accentf" cx="{x}" cy="{y}" r="3" '
               'style="fill:#ffe9a8"/>' for x, y in [(70, 196), (150, 136), (250, 128), (326, 196), (196, 196)]) +
     '<circle class="skin" cx="190" cy="446" r="42"/><circle class="wood" cx="190" cy="446" r="33"/>'
     '<path class="wood" d="M157 446 L157 512 L223 512 L223 446 Z" style="stroke-width:0"/>'
     '<path d="M157 446 L157 512 M223 446 L223 512" stroke="#2a1f2e" stroke-width="4"/>'
     '<circle class="accent" cx="204" cy="456" r="5"/>'
     '<circle class="accent" cx="160" cy="330" r="16"/><circle class="accentf" cx="160" cy="330" r="9" style="fill:#ffe9a8"/>'
     '<circle class="accent" cx="222" cy="350" r="16"/><circle class="accentf" cx="222" cy="350" r="9" style="fill:#ffe9a8"/>'
     + banner(184, 8), 380, 520)
print("bosses ok")

# ---- the later milestone bosses (<place>010-012): each larger than the last, in the style of the bases ----
# A boss is a hall with a gate between the place's towers, all standing on the canvas's ground line
# (8 above its bottom). The Sun Kingdom's and the Ember Realm's towers are drawn for the ground at
# 512, so they are lifted to the boss's ground.
def boss_tower(place, x, height, width, ground):
    if place == "03":
        # a mushroom tower is squatter than a stone one, under a wide cap
        return toadstool(x + width / 2, ground, height * 0.6, width * 0.8)
    draw = tower if place == "01" else horned_tower
    return f'<g transform="translate(0 {ground - 512})">' + draw(x, 512 - height, width) + '</g>'

def boss_hall(place, x0, x1, height, ground):
    top, mid, wide = ground - height, (x0 + x1) / 2, x1 - x0
    gate = min(46, wide * 0.2)
    if place == "01":
        cren = "".join(f'<rect class="metal" x="{x0 + 4 + i * (wide - 30) / 5:.0f}" y="{top - 22}" width="22" height="26" rx="2"/>'
                       for i in range(6))
        return (f'<rect class="metal" x="{x0}" y="{top}" width="{wide}" height="{height}" rx="4"/>' + cren +
                f'<rect class="shade" x="{x1 - wide * 0.25:.0f}" y="{top + 4}" width="{wide * 0.22:.0f}" height="{height - 8}" '
                'style="fill-opacity:0.35"/>'
                f'<rect class="accent" x="{x0}" y="{top + height * 0.3:.0f}" width="{wide}" height="10"/>'
                f'<path class="wood" d="M{mid - gate:.0f} {ground} L{mid - gate:.0f} {ground - 80} Q{mid:.0f} {ground - 130} '
                f'{mid + gate:.0f} {ground - 80} L{mid + gate:.0f} {ground} Z"/>'
                f'<path d="M{mid:.0f} {ground - 104} L{mid:.0f} {ground}" stroke="#2a1f2e" stroke-width="3"/>'
                f'<rect class="line" x="{x0 + wide * 0.18:.0f}" y="{top + 24}" width="16" height="34" rx="8"/>'
                f'<rect class="line" x="{x1 - wide * 0.18 - 16:.0f}" y="{top + 24}" width="16" height="34" rx="8"/>'
                + sun(mid, top + height * 0.3 - 40, 18))
    if place == "02":
        return (f'<path class="metal" d="M{x0} {ground} L{x0 + 14} {top} L{x1 - 14} {top} L{x1} {ground} Z"/>'
                f'<path class="shade" d="M{x1 - wide * 0.25:.0f} {top + 4} L{x1 - 16} {top + 4} L{x1 - 4} {ground - 4} '
                f'L{x1 - wide * 0.2:.0f} {ground - 4} Z" style="fill-opacity:0.45"/>'
                f'<path class="main" d="M{x0 + 2} {top + 12} L{mid:.0f} {top - wide * 0.4:.0f} L{x1 - 2} {top + 12} Z"/>'
                f'<path class="shade" d="M{mid:.0f} {top - wide * 0.4:.0f} L{x1 - 2} {top + 12} L{mid + wide * 0.25:.0f} {top + 12} Z" '
                'style="fill-opacity:0.5"/>'
                f'<path class="accent" d="M{mid - gate:.0f} {ground} L{mid - gate:.0f} {ground - 88} Q{mid:.0f} {ground - 140} '
                f'{mid + gate:.0f} {ground - 88} L{mid + gate:.0f} {ground} Z"/>'
                f'<path class="accentf" d="M{mid - gate + 14:.0f} {ground} L{mid - gate + 14:.0f} {ground - 82} Q{mid:.0f} {ground - 118} '
                f'{mid + gate - 14:.0f} {ground - 82} L{mid + gate - 14:.0f} {ground} Z" style="fill:#ffd36b"/>'
                f'<rect class="accent" x="{x0 + wide * 0.16:.0f}" y="{top + 40}" width="30" height="40" rx="7"/>'
                f'<rect class="accent" x="{x1 - wide * 0.16 - 30:.0f}" y="{top + 40}" width="30" height="40" rx="7"/>'
                f'<rect class="main" x="{x0 + 10}" y="{top + 100}" width="{wide - 20}" height="12"/>'
                + lava(f"M{x0 + 30} {top + 130} L{x0 + 48} {top + 150} L{x0 + 38} {top + 170}")
                + lava(f"M{x1 - 30} {top + 126} L{x1 - 46} {top + 152} L{x1 - 34} {top + 168}"))
    # the Moss Wood: a trunk on roots under a canopy of leafy lobes, a round door
    lobes = max(3, round(wide / 70))
    canopy = "".join(f'<circle class="main" cx="{x0 - 20 + (wide + 40) * (i + 0.5) / lobes:.0f}" cy="{top - 10 - 24 * (i % 2)}" '
                     f'r="{(wide + 40) / lobes * 0.72:.0f}"/>' for i in range(lobes))
    lights = "".join(f'<circle class="light" cx="{x0 + (wide) * (i + 0.5) / lobes:.0f}" cy="{top - 40 - 14 * (i % 2)}" r="10"/>'
                     for i in range(lobes))
    return (f'<path class="wood" d="M{x0 + 10} {ground} Q{x0 + 30} {top + height * 0.4:.0f} {x0 + 36} {top} L{x1 - 36} {top} '
            f'Q{x1 - 30} {top + height * 0.4:.0f} {x1 - 10} {ground} Z"/>'
            f'<path class="wood" d="M{x0 + 10} {ground} Q{x0 - 14} {ground - 26} {x0 - 44} {ground - 6} L{x0 - 40} {ground} Z"/>'
            f'<path class="wood" d="M{x1 - 10} {ground} Q{x1 + 14} {ground - 26} {x1 + 44} {ground - 6} L{x1 + 40} {ground} Z"/>'
            f'<path class="shade" d="M{x1 - wide * 0.3:.0f} {top + 4} L{x1 - 38} {top + 4} Q{x1 - 32} {top + height * 0.4:.0f} '
            f'{x1 - 14} {ground - 4} L{x1 - wide * 0.26:.0f} {ground - 4} Z" style="fill:#3d2b1a;fill-opacity:0.35"/>'
            + canopy + lights +
            f'<circle class="skin" cx="{mid:.0f}" cy="{ground - 62}" r="{gate + 4:.0f}"/>'
            f'<circle class="wood" cx="{mid:.0f}" cy="{ground - 62}" r="{gate - 5:.0f}"/>'
            f'<path class="wood" d="M{mid - gate + 5:.0f} {ground - 62} L{mid - gate + 5:.0f} {ground} L{mid + gate - 5:.0f} {ground} '
            f'L{mid + gate - 5:.0f} {ground - 62} Z" style="stroke-width:0"/>'
            f'<circle class="accent" cx="{mid + 14:.0f}" cy="{ground - 52}" r="5"/>'
            f'<circle class="accent" cx="{mid - wide * 0.22:.0f}" cy="{top + height * 0.3:.0f}" r="16"/>'
            f'<circle class="accentf" cx="{mid - wide * 0.22:.0f}" cy="{top + height * 0.3:.0f}" r="9" style="fill:#ffe9a8"/>'
            f'<circle class="accent" cx="{mid + wide * 0.22:.0f}" cy="{top + height * 0.35:.0f}" r="16"/>'
            f'<circle class="accentf" cx="{mid + wide * 0.22:.0f}" cy="{top + height * 0.35:.0f}" r="9" style="fill:#ffe9a8"/>')

# Milestone bosses: canvas size, towers (x, height, width), hall (x0, x1, height), banners (x, y).
BOSSES = {
    "010": ((420, 580), [(20, 330, 90), (310, 330, 90)], (100, 320, 300), [(64, 60), (300, 60)]),
    "011": ((460, 640), [(14, 300, 80), (190, 420, 80), (366, 300, 80)], (80, 380, 280), [(40, 110), (370, 110), (208, 20)]),
    "012": ((500, 700), [(6, 320, 78), (130, 450, 82), (288, 450, 82), (416, 320, 78)], (70, 430, 320),
            [(30, 150), (436, 150), (150, 40), (310, 40)]),
}
for place in PALETTES:
    for number, ((w, h), towers, (x0, x1, height), flags) in BOSSES.items():
        ground = h - 8
        body = "".join(boss_tower(place, x, th, tw, ground) for x, th, tw in towers)
        body += boss_hall(place, x0, x1, height, ground)
        body += "".join(banner(x, y + h - 520) for x, y in flags)
        base(place + number, body, w, h)
print("milestone bosses ok")

# ---- ruins: what is left of each base and boss when it falls, on the base's own canvas ----------
BREAK = [0, 34, 12, 52, 20, 44, 6, 30]  # how far below its top each step of a broken wall's edge lies

def broken_wall(x0, x1, top, ground, cls):
    # a wall standing to a jagged edge, its far third in shade, a dark gap torn in it
    n = max(3, round((x1 - x0) / 22))
    edge = " ".join(f"L{x0 + (x1 - x0) * i / n:.0f} {top + BREAK[(i + x0) % len(BREAK)]}" for i in range(n + 1))
    gap_x, gap_y = (x0 + x1) / 2, top + 70
    return (f'<path class="{cls}" d="M{x0} {ground} {edge} L{x1} {ground} Z"/>'
            f'<rect class="shade" x="{x1 - (x1 - x0) * 0.3:.0f}" y="{top + 56}" width="{(x1 - x0) * 0.28:.0f}" '
            f'height="{ground - top - 60}" style="fill-opacity:0.35"/>'
            f'<path class="line" d="M{gap_x - 14:.0f} {ground} L{gap_x - 16:.0f} {gap_y + 30:.0f} L{gap_x - 4:.0f} {gap_y:.0f} '
            f'L{gap_x + 6:.0f} {gap_y + 22:.0f} L{gap_x + 16:.0f} {gap_y + 12:.0f} L{gap_x + 14:.0f} {ground} Z"/>')

def rubble(w, ground, cls, extra=""):
    # stones heaped along the foot of the ruin, a few tumbled further out
    out = []
    for i, x in enumerate(range(24, w - 20, 26)):
        size = 14 + (i * 7) % 12
        y = ground - size - 4 - (i * 5) % 9
        out.append(f'<rect class="{cls}" x="{x - size / 2:.0f}" y="{y}" width="{size + 6}" height="{size}" rx="4" '
                   f'transform="rotate({(i * 37) % 30 - 15} {x + 3} {y + size / 2:.0f})"/>')
    return "".join(out) + extra

def torn_banner(x, ground, lean=14):
    # a snapped pole leaning over, its banner ripped to a ragged end
    top = ground - 120
    return (f'<g transform="rotate({lean} {x} {ground})">'
            f'<rect class="wood" x="{x}" y="{top}" width="6" height="120" rx="2"/>'
            f'<path class="wood" d="M{x} {top} L{x + 3} {top - 10} L{x + 6} {top} Z"/>'
            f'<path class="main" d="M{x + 6} {top + 8} L{x + 50} {top + 8} L{x + 46} {top + 26} L{x + 54} {top + 34} '
            f'L{x + 40} {top + 42} L{x + 44} {top + 56} L{x + 28} {top + 46} L{x + 20} {top + 60} L{x + 6} {top + 50} Z"/>'
            f'<path class="accent" d="M{x + 6} {top + 8} L{x + 50} {top + 8} L{x + 48} {top + 17} L{x + 6} {top + 17} Z"/>'
            f'<path class="line" d="M{x + 24} {top + 24} L{x + 32} {top + 30} L{x + 26} {top + 36} Z"/></g>')

def smoke(points):
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#6e6470" fill-opacity="0.4"/>' for x, y, r in points)

def ruin(code, w, h, walls, shards, wall_cls="metal", extra=""):
    # the fallen base: broken walls, roof shards on the ground, rubble, the torn banner, smoke
    ground = h - 8
    top = min(t for _, _, t in walls)
    body = smoke([(w * 0.42, top - 80, 26), (w * 0.5, top - 44, 20), (w * 0.56, top - 14, 15)])
    body += "".join(broken_wall(x0, x1, top, ground, wall_cls) for x0, x1, top in walls)
    body += shards + rubble(w, ground, wall_cls, extra) + torn_banner(w - 92, ground - 4, 10)
    base(code, body, w, h, "ruin")

def cone_shard(cx, ground, size):
    # a fallen pointed roof lying on its side, its point toward the left
    tip, top, foot = (cx - size * 1.3, ground - size * 0.4), (cx + size * 0.5, ground - size * 1.3), (cx + size * 0.8, ground - 4)
    return (f'<path class="main" d="M{tip[0]:.0f} {tip[1]:.0f} L{top[0]:.0f} {top[1]:.0f} L{foot[0]:.0f} {foot[1]:.0f} Z"/>'
            f'<path class="shade" d="M{tip[0]:.0f} {tip[1]:.0f} L{(top[0] + foot[0]) / 2:.0f} {(top[1] + foot[1]) / 2:.0f} '
            f'L{foot[0]:.0f} {foot[1]:.0f} Z" style="fill-opacity:0.4"/>')

def embers(points):
    return "".join(f'<circle class="accent" cx="{x}" cy="{y}" r="5"/><circle class="accentf" cx="{x}" cy="{y}" r="2.5" '
                   'style="fill:#ffd36b"/>' for x, y in points)

def moss_clump(cx, ground, rx):
    return (f'<path class="main" d="M{cx - rx} {ground} Q{cx - rx} {ground - rx * 0.9:.0f} {cx} {ground - rx * 0.9:.0f} '
            f'Q{cx + rx} {ground - rx * 0.9:.0f} {cx + rx} {ground} Z"/>'
            f'<circle class="light" cx="{cx - rx * 0.3:.0f}" cy="{ground - rx * 0.55:.0f}" r="{rx * 0.15:.0f}"/>')

def toadstool_cap(cx, ground, r, angle):
    # a toppled mushroom cap, tipped up about its lower corner (right for angle > 0, left for angle < 0)
    ground -= 4
    return (f'<g transform="rotate({angle} {cx + r if angle > 0 else cx - r} {ground})"><path class="accent" d="M{cx - r} {ground} '
            f'Q{cx - r} {ground - r * 1.1:.0f} {cx} {ground - r * 1.1:.0f} Q{cx + r} {ground - r * 1.1:.0f} {cx + r} {ground} Z"/>'
            + spots([(cx - r * 0.4, ground - r * 0.5), (cx + r * 0.3, ground - r * 0.7)], r * 0.14, "skin") + '</g>')

ruin("01001", 320, 440, [(70, 250, 300)], cone_shard(80, 432, 44))
ruin("02001", 320, 440, [(200, 248, 250), (72, 240, 300)], cone_shard(80, 432, 50),
     extra=embers([(60, 420), (150, 426), (236, 418), (110, 412)]))
ruin("03001", 320, 440, [(86, 234, 290)], moss_clump(74, 432, 50), "wood",
     toadstool_cap(236, 432, 24, 20))
ruin("01009", 380, 520, [(20, 110, 330), (270, 360, 300), (100, 280, 390)], cone_shard(76, 512, 42)
     + cone_shard(210, 512, 36))
ruin("02009", 380, 520, [(164, 216, 260), (24, 110, 320), (270, 356, 350), (110, 270, 390)],
     cone_shard(70, 512, 46), extra=embers([(50, 500), (140, 506), (230, 498), (330, 504), (190, 490)]))
ruin("03009", 380, 520, [(118, 262, 300)], moss_clump(86, 512, 70) + moss_clump(300, 512, 46), "wood",
     toadstool_cap(50, 512, 30, -20) + toadstool_cap(296, 512, 34, 18))
for place in PALETTES:
    for number, ((w, h), towers, (x0, x1, height), _) in BOSSES.items():
        ground = h - 8
        cls = "wood" if place == "03" else "metal"
        walls = [(x, x + tw, ground - th * 0.55) for x, th, tw in towers] + [(x0, x1, ground - height * 0.6)]
        walls = [(int(a), int(b), int(t)) for a, b, t in walls]
        if place == "01":
            shards = cone_shard(w * 0.2, ground, 44) + cone_shard(w * 0.6, ground, 38)
            extra = ""
        elif place == "02":
            shards = cone_shard(w * 0.2, ground, 50)
            extra = embers([(w * 0.15, ground - 10), (w * 0.4, ground - 6), (w * 0.62, ground - 14), (w * 0.85, ground - 8)])
        else:
            shards = moss_clump(w * 0.22, ground, 70) + moss_clump(w * 0.78, ground, 50)
            extra = toadstool_cap(w * 0.12, ground, 32, -20) + toadstool_cap(w * 0.8, ground, 36, 18)
        ruin(place + number, w, h, walls, shards, cls, extra)
print("ruins ok")
