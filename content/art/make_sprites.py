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

# Ember Imp: red skin, horns, bat wings, tail, pitchfork
unit("02002",
     body=('<path class="dark" d="M74 70 Q96 56 104 68 Q96 70 98 78 Q90 74 88 82 Q82 76 74 80 Z"/>'
           '<path class="skin" d="M76 90 Q96 94 98 80 Q100 72 106 74" fill="none" style="fill:none;stroke-width:5"/>'
           '<path class="accent" d="M102 66 L112 72 L103 79 Z"/>'
           '<path class="skin" d="M63 92 L75 92 L76 106 L80 112 L62 112 Z"/>'
           '<path class="skin" d="M46 92 L58 92 L58 106 L62 112 L43 112 Z"/>'
           '<ellipse class="skin" cx="60" cy="80" rx="20" ry="19"/>'
           '<ellipse class="light" cx="55" cy="84" rx="11" ry="10"/>'
           '<path class="dark" d="M40 88 Q60 96 80 88 L78 98 Q60 104 42 98 Z"/>'),
     head=('<path class="accent" d="M44 28 Q36 12 40 4 Q48 14 54 24 Z"/>'
           '<path class="accent" d="M66 24 Q72 10 80 8 Q78 20 74 30 Z"/>'
           '<circle class="skin" cx="58" cy="44" r="21"/>'
           '<path class="skin" d="M76 40 L94 30 L82 52 Z"/>'
           '<path class="light" d="M44 30 Q54 26 62 30 Q52 32 46 36 Z"/>'
           + EYE +
           '<path d="M36 55 Q42 60 49 55" fill="#ffffff" stroke="#2a1f2e" stroke-width="2"/>'
           '<path d="M41 56.5 L42.5 60 L44 56.8 Z" fill="#ffffff"/>'),
     arm=arm_capsule("skin", 30, 20) + f'<circle class="skin" cx="{HAND[0]-1}" cy="{HAND[1]-1}" r="5.5"/>',
     weapon=(f'<g transform="rotate(-20 {HAND[0]} {HAND[1]})">'
             '<rect class="wood" x="43.5" y="34" width="5" height="68" rx="2"/>'
             '<path class="metal" d="M36 38 L36 22 L39 16 L41 22 L41 34 L44 34 L44 14 L46 8 L48 14 L48 34 L51 34 L51 22 '
             'L53 16 L56 22 L56 38 Z"/></g>'))

# Thorn Sprite: leaf dress, violet wings and hair, thorn spear
unit("03002",
     body=('<path class="accent" d="M70 66 Q96 40 106 54 Q100 70 76 76 Z" style="fill-opacity:0.85"/>'
           '<path class="accent" d="M72 76 Q98 78 98 94 Q84 94 72 84 Z" style="fill-opacity:0.85"/>'
           '<rect class="skin" x="50" y="94" width="7" height="15" rx="3"/>'
           '<rect class="skin" x="63" y="94" width="7" height="15" rx="3"/>'
           '<path class="dark" d="M46 108 Q52 104 58 108 L58 113 L44 113 Z"/>'
           '<path class="dark" d="M61 108 Q67 104 73 108 L73 113 L59 113 Z"/>'
           '<path class="main" d="M46 64 Q60 58 74 64 L84 98 Q72 92 66 100 Q60 92 54 100 Q48 92 36 98 Z"/>'
           '<path class="shade" d="M64 66 Q72 66 73 68 L80 94 Q72 90 66 96 Z"/>'
           '<path d="M60 62 L60 92" stroke="#2a1f2e" stroke-width="2" fill="none"/>'),
     head=('<path class="hair" d="M40 30 Q58 12 80 28 Q88 44 80 62 Q74 52 72 42 Z"/>'
           '<circle class="skin" cx="57" cy="44" r="20"/>'
           '<path class="skin" d="M72 44 L90 36 L76 54 Z"/>'
           '<path class="hair" d="M36 40 Q40 24 60 24 Q70 26 74 34 Q58 30 48 40 Q42 38 36 40 Z"/>'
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

# ---- bases: 320 x 440 canvas (3.2 x 4.4 units), standing on its bottom --------
def base(code, body, w=320, h=440):
    shadow = f'<ellipse cx="{w / 2:g}" cy="{h - 8}" rx="{w / 2 - 20:g}" ry="10" fill="#000" fill-opacity="0.2"/>'
    write(f"Units/{code}/base", svg(w, h, shadow + body, code[:2]), {"pivot": [0.5, round(8 / h, 4)]})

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
    cren = "".join(f'<rect class="metal" x="{x - 4 + i * (width + 8) / 3:.0f}" y="{top - 20}" width="{(width + 8) / 5:.0f}" '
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
     + banner(20, 180) + banner(262, 180))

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
    return shoulders + f'<g transform="translate(60 60) scale(1.45) translate(-58 -43)">{inner}</g>'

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

for code in ["01002", "01003", "01004", "01005", "01006", "01007", "01008", "02002", "03002"]:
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
write("Effects/area", plain(200, 80,
      '<ellipse cx="100" cy="40" rx="98" ry="38" fill="#fff1b8" fill-opacity="0.35"/>'
      '<ellipse cx="100" cy="40" rx="95" ry="36" fill="none" stroke="#f2c14e" stroke-width="2.5"/>'
      '<ellipse cx="100" cy="40" rx="72" ry="27" fill="none" stroke="#fffaf0" stroke-width="1.5" stroke-opacity="0.8"/>'))
print("weapons ok")
