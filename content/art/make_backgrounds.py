"""Writes the battle backgrounds (assets/Sprites/Backgrounds): nine sets of three parallax layers.

Run: python3 content/art/make_backgrounds.py assets/Sprites
A stage header's background number picks a set: 01-03 are the Sun Kingdom's, 04-06 the Ember
Realm's, 07-09 the Moss Wood's. Every layer is as wide as the near one (48 units): the battle opens
scrolled to one end with all three layers at the field's origin, and the middle and far layers
follow the scroll more slowly (0.8 and 0.6 of the near layer's speed).
- far, 48 x 10 units, bottom at y -5: sky and silhouettes behind the whole view. Only what rises
  above the middle layer's hills shows; the top is kept calm for the HUD's labels.
- middle, 48 x 6 units, bottom at y -2: hills, trees or ruins. Only what rises above the field
  (y 1.4) shows.
- near, 48 x 6.6 units, bottom at y -5: the field plane the units enter on (y -3 to 1.2) and in
  front of it the strip with the road (y -2.9 to -3.7) they stand on.
100 SVG units are one world unit; canvas y grows downward.
"""
import json, math, os, random, sys
sys.dont_write_bytecode = True  # importing the shared module leaves no cache in the source tree
from skyline import ridge

W = 4800                             # every layer's width
FAR_H, MID_H, NEAR_H = 1000, 600, 660  # layer heights
LAYERS = (("far", FAR_H, -5.0), ("middle", MID_H, -2.0), ("near", NEAR_H, -5.0))  # name, height, bottom's y


def layer(out, number, name, h, body, bottom_world):
    # the pivot is the origin: the layer's centre across, its bottom edge at bottom_world
    folder = os.path.join(out, "Backgrounds", f"{number:02d}")
    os.makedirs(folder, exist_ok=True)
    open(os.path.join(folder, name + ".svg"), "w").write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{h}" viewBox="0 0 {W} {h}">\n{body}\n</svg>\n')
    pivot = [0.5, round(-bottom_world / (h / 100), 4)]
    open(os.path.join(folder, name + ".json"), "w").write(json.dumps({"pivot": pivot}, indent=2) + "\n")


def hills(h, fill, base, amp, step, seed, smooth=True):
    # a band from a ridge line down to the layer's bottom
    return f'<path d="{ridge(W, base, amp, step, seed, smooth)} L{W} {h} L0 {h} Z" fill="{fill}"/>'


def near_layer(field, strip):
    # the field plane, and the road strip in front of it (its road at 190-270 of the strip, so
    # 450-530 of the layer: y -2.9 to -3.7)
    return "\n".join(field) + '\n<g transform="translate(0 260)">\n' + "\n".join(strip) + "\n</g>"


def sky(gid, stops, h=FAR_H):
    # the far layer's backdrop: a vertical gradient over the whole canvas
    s = "".join(f'<stop offset="{o}%" stop-color="{c}"/>' for o, c in stops)
    return (f'<defs><linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{h}">{s}'
            f'</linearGradient></defs>\n<rect x="0" y="0" width="{W}" height="{h}" fill="url(#{gid})"/>')


def disc(cx, cy, r, fill, halo):
    # a sun or a moon with a faint halo
    return (f'<circle cx="{cx}" cy="{cy}" r="{r * 1.5:.0f}" fill="{halo}" fill-opacity="0.35"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"/>')


def shapes(fill, parts, extra=""):
    # many small shapes of one colour as a single path (the loader rasterises each element apart)
    return f'<path d="{" ".join(parts)}" fill="{fill}"{extra}/>'


def circle(cx, cy, r):
    # a circle as path data, so many can share one element (the radius in whole units, so the
    # two half-circles meet)
    r = max(1, round(r))
    return f"M{cx - r:.0f} {cy:.0f} a{r} {r} 0 1 0 {2 * r} 0 a{r} {r} 0 1 0 {-2 * r} 0"


def streaks(fill, rng, n, y0, y1, opacity):
    # long flat clouds, mist or smoke bands in a row of the sky
    parts = []
    for _ in range(n):
        x, y, w = rng.uniform(0, W), rng.uniform(y0, y1), rng.uniform(200, 520)
        h = w / rng.uniform(9, 14)
        parts.append(f"M{x:.0f} {y:.0f} q{w / 2:.0f} {-h:.0f} {w:.0f} 0 q{-w / 2:.0f} {h / 2:.0f} {-w:.0f} 0 Z")
    return shapes(fill, parts, f' fill-opacity="{opacity}"')


def field_plane(rng, top, rim, lower):
    # the ground the units enter on: a soft far edge (y 10-35), a lighter rim and a lower band
    edge = ridge(W, 34, 22, 400, rng.randrange(1, 999), True)
    low = ridge(W, 250, 30, 600, rng.randrange(1, 999), True)
    return [f'<path d="{edge} L{W} {NEAR_H} L0 {NEAR_H} Z" fill="{top}"/>',
            f'<path d="{edge} L{W} 56 L0 56 Z" fill="{rim}"/>',
            f'<path d="{low} L{W} {NEAR_H} L0 {NEAR_H} Z" fill="{lower}"/>']


def road_strip(rng, verge, road, edge, front):
    # the strip in front of the field (its own coordinates, 0-400): a verge, the flat road at
    # 190-270 with darker edges, and the ground in front
    return [f'<path d="{ridge(W, 184, 12, 300, rng.randrange(1, 999), True)} L{W} 400 L0 400 Z" fill="{verge}"/>',
            f'<rect x="0" y="190" width="{W}" height="80" fill="{road}"/>',
            f'<rect x="0" y="190" width="{W}" height="8" fill="{edge}"/>',
            f'<rect x="0" y="262" width="{W}" height="8" fill="{edge}"/>',
            f'<rect x="0" y="270" width="{W}" height="130" fill="{front}"/>']


def spread(rng, step, jitter, start=0):
    # x positions across the whole width, about step apart
    x = start + rng.uniform(0, step)
    while x < W:
        yield x
        x += step + rng.uniform(-jitter, jitter)


# ---- 01 Sun Kingdom: meadows, a windmill and chapels at noon -------------------------------
def sun_meadow():
    far = ['<defs><linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1000">'
           '<stop offset="0%" stop-color="#6fa8ec"/><stop offset="70%" stop-color="#cfe4f7"/>'
           '<stop offset="100%" stop-color="#f6ead0"/></linearGradient></defs>',
           f'<rect x="0" y="0" width="{W}" height="1000" fill="url(#sky)"/>',
           '<circle cx="3100" cy="210" r="110" fill="#fff3c4" fill-opacity="0.6"/>',
           '<circle cx="3100" cy="210" r="80" fill="#ffe49a"/>']
    for cx, cy, sc in [(300, 180, 1.0), (900, 120, 0.8), (1650, 260, 1.2), (2350, 150, 0.9), (2900, 330, 0.7),
                       (3600, 140, 1.1), (4300, 230, 0.9)]:
        far.append(f'<g transform="translate({cx} {cy}) scale({sc})" fill="#fbfdff">'
                   '<circle cx="0" cy="0" r="40"/><circle cx="45" cy="-15" r="52"/><circle cx="100" cy="0" r="38"/>'
                   '<rect x="0" y="0" width="100" height="38"/></g>')
    far.append(hills(FAR_H, "#9db5d8", 660, 230, 180, 7, smooth=False))
    for x in (700, 2100, 3900):
        far.append(f'<g transform="translate({x} 0)" fill="#8aa3c9"><rect x="0" y="560" width="60" height="120"/>'
                   '<path d="M-5 560 L30 500 L65 560 Z"/><rect x="60" y="600" width="110" height="80"/>'
                   '<rect x="170" y="540" width="50" height="140"/><path d="M165 540 L195 490 L225 540 Z"/></g>')
    far.append(hills(FAR_H, "#b7cfa0", 800, 70, 300, 3))

    mid = [hills(MID_H, "#7fb069", 250, 110, 320, 11),
           hills(MID_H, "#5f9a4f", 370, 70, 400, 5)]
    for i, x in enumerate(range(120, W, 260)):
        if 1380 < x < 1640 or 2580 < x < 2820 or 4080 < x < 4320:
            continue  # room for the windmill and the chapels
        y = 300 + (i * 37) % 70
        h = 70 + (i * 23) % 40
        mid.append(f'<rect x="{x-6}" y="{y}" width="12" height="{h*0.5:.0f}" fill="#6b4a2b"/>'
                   f'<circle cx="{x}" cy="{y}" r="{h*0.45:.0f}" fill="#3f7a3a"/>'
                   f'<circle cx="{x-10}" cy="{y-8}" r="{h*0.22:.0f}" fill="#5a9a4a"/>')
    mid.append('<g transform="translate(1500 170)"><path d="M-30 120 L-18 0 L18 0 L30 120 Z" fill="#f4ead5" stroke="#6b4a2b" stroke-width="4"/>'
               '<path d="M-24 0 L0 -30 L24 0 Z" fill="#3d6fd6"/>'
               '<g stroke="#6b4a2b" stroke-width="6"><path d="M0 0 L-70 -60"/><path d="M0 0 L70 -60"/><path d="M0 0 L-60 70"/><path d="M0 0 L60 70"/></g>'
               '<circle cx="0" cy="0" r="8" fill="#f2c14e"/></g>')
    for x in (2700, 4200):
        mid.append(f'<g transform="translate({x} 220)"><rect x="-40" y="0" width="80" height="70" fill="#f4ead5" stroke="#6b4a2b" stroke-width="4"/>'
                   '<path d="M-48 0 L0 -40 L48 0 Z" fill="#3d6fd6" stroke="#6b4a2b" stroke-width="4"/>'
                   '<rect x="-10" y="-90" width="20" height="60" fill="#f4ead5" stroke="#6b4a2b" stroke-width="4"/>'
                   '<circle cx="0" cy="-70" r="6" fill="#f2c14e"/></g>')

    near = ['<path d="M0 175 Q200 160 400 172 Q800 185 1200 168 Q1600 158 2000 172 Q2400 184 2800 168 Q3200 156 3600 172 '
            'Q4200 184 4800 168 L4800 400 L0 400 Z" fill="#5f9a47"/>',
            '<rect x="0" y="190" width="4800" height="80" fill="#d9b77e"/>',
            '<rect x="0" y="190" width="4800" height="8" fill="#b8935a"/>',
            '<rect x="0" y="262" width="4800" height="8" fill="#b8935a"/>',
            '<rect x="0" y="270" width="4800" height="130" fill="#5a9443"/>']
    for i, x in enumerate(range(60, 4800, 180)):
        near.append(f'<ellipse cx="{x + (i*53)%90}" cy="{228 + (i*17)%30}" rx="{10+(i*7)%10}" ry="4" fill="#c49e63"/>')
    for i, x in enumerate(range(100, 4800, 420)):
        near.append(f'<g transform="translate({x} 176)"><circle cx="0" cy="-20" r="26" fill="#4f8f3e"/>'
                    f'<circle cx="26" cy="-12" r="20" fill="#5fa04a"/><circle cx="-24" cy="-10" r="18" fill="#3f7a34"/>'
                    f'<circle cx="{6 + (i%3)*8}" cy="-26" r="4" fill="#f2c14e"/></g>')
    for i, x in enumerate(range(250, 4800, 640)):
        near.append(f'<g transform="translate({x} 120)" stroke="#6b4a2b" stroke-width="5" fill="#c99a5f">'
                    '<rect x="0" y="0" width="10" height="62"/><rect x="90" y="0" width="10" height="62"/>'
                    '<rect x="-10" y="14" width="120" height="10"/><rect x="-10" y="36" width="120" height="10"/></g>')
    for i, x in enumerate(range(30, 4800, 95)):
        near.append(f'<path d="M{x} 320 l6 -16 l6 16 Z M{x+30} 350 l5 -13 l5 13 Z" fill="#7dba5e"/>')
    # The field the units stand on reaches back to y 1.4 (they enter between -3
    # and 1.2, deeper ones higher on the screen): a grass plane behind the road
    # strip, with a few flowers, fading into the hills at its far edge.
    field = ['<path d="M0 24 Q300 14 600 22 Q1000 32 1400 20 Q1800 10 2200 22 Q2600 34 3000 20 Q3400 10 3800 22 '
             'Q4300 34 4800 20 L4800 660 L0 660 Z" fill="#7dbb5c"/>',
             '<path d="M0 24 Q300 14 600 22 Q1000 32 1400 20 Q1800 10 2200 22 Q2600 34 3000 20 Q3400 10 3800 22 '
             'Q4300 34 4800 20 L4800 40 L0 40 Z" fill="#8cc56a"/>',
             '<path d="M0 230 Q600 210 1200 226 Q1800 242 2400 224 Q3000 208 3600 226 Q4200 240 4800 222 '
             'L4800 660 L0 660 Z" fill="#6da84f"/>']
    for i, x in enumerate(range(70, 4800, 113)):
        y = 60 + (i * 41) % 330
        field.append(f'<circle cx="{x + (i * 29) % 60}" cy="{y}" r="{3 + (i % 3)}" '
                     f'fill="{"#f2c14e" if i % 3 else "#f4ead5"}"/>')
    return "\n".join(far), "\n".join(mid), near_layer(field, near)


# ---- 02 Sun Kingdom: chalk cliffs over the sea at noon, a lighthouse and a harbour village --
def sun_coast():
    rng = random.Random(2)
    far = [sky("sky2", [(0, "#4f95e8"), (22, "#8cc0f2"), (24, "#d9eefc"), (25, "#4f9fd8"), (100, "#7fd0e8")]),
           disc(2500, 180, 60, "#fff6cf", "#ffffff"),
           streaks("#ffffff", rng, 10, 70, 200, 0.75)]
    # islands on the horizon, sails and a few gulls
    for x in spread(rng, 900, 300):
        w = rng.uniform(140, 320)
        far.append(f'<path d="M{x:.0f} 242 q{w * 0.3:.0f} -30 {w * 0.55:.0f} -22 q{w * 0.3:.0f} 4 {w * 0.45:.0f} 22 Z" fill="#7fa6c4"/>')
    sails, gulls = [], []
    for x in spread(rng, 520, 200):
        y = rng.uniform(262, 300)
        sails.append(f"M{x:.0f} {y:.0f} l14 -34 l2 34 Z M{x - 8:.0f} {y + 2:.0f} h34 l-6 6 h-22 Z")
    for x in spread(rng, 700, 300):
        y = rng.uniform(150, 230)
        gulls.append(f"M{x:.0f} {y:.0f} q8 -8 16 0 q8 -8 16 0 q-8 -4 -16 2 q-8 -6 -16 -2 Z")
    far += [shapes("#ffffff", sails), shapes("#3c4a66", gulls)]
    far.append(shapes("#ffffff", [f"M{x:.0f} {rng.uniform(280, 380):.0f} h{rng.uniform(30, 80):.0f} v3 h-{rng.uniform(30, 80):.0f} Z"
                                  for x in spread(rng, 160, 60)], ' fill-opacity="0.5"'))

    # headlands: chalk faces with grass caps; the sea shows between them
    mid = []
    heads = [(-80, 620, 140), (880, 1500, 180), (1560, 2260, 150), (2560, 3120, 170), (3300, 4040, 140),
             (4260, 4880, 190)]
    for i, (x0, x1, top) in enumerate(heads):
        k = (x1 - x0) / 6
        cap = (f"M{x0} 300 L{x0 + 30} {top + 40} Q{x0 + k} {top} {x0 + 2 * k:.0f} {top + 6} "
               f"Q{x0 + 3.5 * k:.0f} {top - 12} {x0 + 4.5 * k:.0f} {top + 4} Q{x1 - k * 0.6:.0f} {top + 8} {x1 - 20} {top + 36} L{x1} 300 Z")
        mid.append(f'<path d="{cap}" fill="#efe4c6" stroke="#b8a57c" stroke-width="4"/>')
        strata = [f"M{x0 + 40 + j * k * 0.9:.0f} {top + 44} l{rng.uniform(-12, 12):.0f} {rng.uniform(70, 150):.0f} h8 Z"
                  for j in range(6)]
        mid.append(shapes("#d6c69e", strata))
        mid.append(f'<path d="M{x0 + 24} {top + 42} Q{x0 + k} {top - 4} {x0 + 2 * k:.0f} {top + 2} '
                   f'Q{x0 + 3.5 * k:.0f} {top - 16} {x0 + 4.5 * k:.0f} {top} Q{x1 - k * 0.6:.0f} {top + 4} {x1 - 16} {top + 40} '
                   f'Q{x1 - k:.0f} {top + 22} {(x0 + x1) / 2:.0f} {top + 26} Q{x0 + k:.0f} {top + 22} {x0 + 24} {top + 42} Z" fill="#86c060"/>')
        mid.append(f'<path d="M{x0 - 30} 262 q{(x1 - x0) / 4:.0f} -14 {(x1 - x0) / 2 + 30:.0f} -4 q{(x1 - x0) / 4:.0f} -12 {(x1 - x0) / 2 + 30:.0f} 4 '
                   f'L{x1 + 30} 300 L{x0 - 30} 300 Z" fill="#ffffff" fill-opacity="0.8"/>')
    # the lighthouse on the second headland, a chapel on the third, a harbour village on the fifth
    mid.append('<g transform="translate(1190 188) scale(0.75)" stroke="#6b4a2b" stroke-width="4">'
               '<path d="M-34 0 L-22 -150 L22 -150 L34 0 Z" fill="#f8f4ea"/>'
               '<path d="M-31 -40 L-28 -80 L28 -80 L31 -40 Z M-26 -110 L-24 -135 L24 -135 L26 -110 Z" fill="#d6453d"/>'
               '<rect x="-30" y="-162" width="60" height="12" fill="#4a4a5a"/>'
               '<rect x="-18" y="-196" width="36" height="34" fill="#ffe58a"/>'
               '<path d="M-24 -196 L0 -222 L24 -196 Z" fill="#d6453d"/>'
               '<path d="M-12 0 v-26 a12 12 0 0 1 24 0 v26 Z" fill="#6b4a2b"/></g>'
               '<path d="M1190 54 L950 84 L950 24 Z M1190 54 L1430 84 L1430 24 Z" fill="#fff6c0" fill-opacity="0.35"/>')
    houses = []
    for j, x in enumerate(range(3420, 3960, 110)):
        y = 146 + (j * 13) % 20
        houses.append(f'<g transform="translate({x} {y})"><rect x="-34" y="-40" width="68" height="44" fill="#f8f4ea" stroke="#6b4a2b" stroke-width="4"/>'
                      f'<path d="M-42 -38 L0 -{70 + (j % 2) * 10} L42 -38 Z" fill="#3d6fd6" stroke="#6b4a2b" stroke-width="4"/>'
                      f'<rect x="-10" y="-26" width="16" height="16" fill="#2b519f"/></g>')
    mid += houses
    mid.append('<g transform="translate(1900 160) scale(0.8)" stroke="#6b4a2b" stroke-width="4">'
               '<rect x="-44" y="-50" width="88" height="54" fill="#f8f4ea"/><path d="M-52 -48 L0 -90 L52 -48 Z" fill="#3d6fd6"/>'
               '<rect x="-12" y="-136" width="24" height="60" fill="#f8f4ea"/><path d="M-18 -134 L0 -160 L18 -134 Z" fill="#3d6fd6"/>'
               '<circle cx="0" cy="-112" r="7" fill="#f2c14e"/></g>')

    # the cliff-top meadow with thrift and daisies; a pale gravel road; stones and rope posts in front
    field = field_plane(rng, "#86bf5e", "#98cd6e", "#76ae52")
    field.append(shapes("#ef8fb4", [circle(x, rng.uniform(60, 400), 5) for x in spread(rng, 90, 40)]))
    field.append(shapes("#fbf6e6", [circle(x, rng.uniform(60, 400), 4) for x in spread(rng, 130, 60)]))
    strip = road_strip(rng, "#6fa84c", "#e6dab9", "#bba982", "#669e45")
    strip.append(shapes("#cdbf9b", [f"M{x:.0f} {rng.uniform(210, 252):.0f} m-{rng.uniform(8, 16):.0f} 0 h24 l-4 -6 h-16 Z"
                                    for x in spread(rng, 140, 60)]))
    strip.append(shapes("#cfcabe", [f"M{x:.0f} {rng.uniform(300, 380):.0f} q10 -26 34 -22 q22 4 24 22 Z"
                                    for x in spread(rng, 260, 120)], ' stroke="#8d887d" stroke-width="4"'))
    posts, rope = [], []
    for x in range(180, W, 360):
        posts.append(f"M{x} 350 h12 v-66 h-12 Z")
        if x + 360 < W:
            rope.append(f"M{x + 6} 296 q174 30 360 0")
    strip.append(f'<path d="{" ".join(rope)}" fill="none" stroke="#c9a46a" stroke-width="5"/>')
    strip.append(shapes("#8a5a32", posts, ' stroke="#5a3a20" stroke-width="3"'))
    strip.append(shapes("#7dba5e", [f"M{x:.0f} 330 l6 -16 l6 16 Z" for x in spread(rng, 70, 20)]))
    return "\n".join(far), "\n".join(mid), near_layer(field, strip)


def windmill(x, y, turn, body, sail):
    # a tower mill standing at (x, y) with its four sails turned by `turn` degrees
    def at(r, s, a):
        c, n = math.cos(math.radians(a)), math.sin(math.radians(a))
        return f"{r * c - s * n:.0f} {r * n + s * c:.0f}"
    arms, blades = [], []
    for a in range(turn, turn + 360, 90):
        arms.append(f"M0 0 L{at(66, 0, a)}")
        blades.append(f"M{at(16, 2, a)} L{at(64, 2, a)} L{at(64, 18, a)} L{at(16, 12, a)} Z")
    return (f'<g transform="translate({x:.0f} {y:.0f})" stroke="#4a3028" stroke-width="4">'
            f'<path d="M-32 0 L-20 -110 L20 -110 L32 0 Z" fill="{body}"/><path d="M-26 -108 L0 -140 L26 -108 Z" fill="#9e2d28"/>'
            '<path d="M-8 0 v-24 a8 8 0 0 1 16 0 v24 Z" fill="#4a3028"/>'
            f'<g transform="translate(0 -118)"><path d="{" ".join(arms)}" fill="none"/>'
            f'<path d="{" ".join(blades)}" fill="{sail}" stroke-width="3"/><circle cx="0" cy="0" r="6" fill="#f2c14e"/></g></g>')


# ---- 03 Sun Kingdom: golden wheat fields and windmills at dusk -------------------------------
def sun_wheat():
    rng = random.Random(3)
    far = [sky("sky3", [(0, "#3f3a78"), (14, "#6e4f8e"), (24, "#c8707a"), (30, "#f0a060"), (40, "#ffd890"), (100, "#ffe4a8")]),
           disc(2700, 270, 110, "#ffe79a", "#fff2c0"),
           streaks("#b36a8c", rng, 9, 90, 210, 0.55),
           hills(FAR_H, "#9a6f8a", 270, 90, 240, 23),
           hills(FAR_H, "#8a6280", 300, 50, 300, 29)]
    # a far town on the hills: a keep with spires and roofs
    for x in (900, 3900):
        far.append(f'<g transform="translate({x} 280)" fill="#7a5676"><rect x="-60" y="-60" width="40" height="60"/>'
                   '<path d="M-66 -60 L-40 -110 L-14 -60 Z"/><rect x="-20" y="-36" width="110" height="36"/>'
                   '<rect x="60" y="-80" width="34" height="80"/><path d="M54 -80 L77 -124 L100 -80 Z"/>'
                   '<path d="M100 0 v-26 l30 -20 l30 20 v26 Z"/></g>')

    # rolling golden hills, poplars, haystacks and three windmills black against the sunset
    mid = [hills(MID_H, "#d9a24a", 215, 70, 420, 31),
           hills(MID_H, "#c98c3c", 255, 30, 360, 37)]
    poplars = [f"M{x:.0f} 236 q-20 -50 0 -{rng.uniform(100, 150):.0f} q20 {rng.uniform(50, 70):.0f} 0 {rng.uniform(100, 150):.0f} Z"
               for x in spread(rng, 170, 80) if not any(abs(x - m) < 140 for m in (700, 2200, 3700))]
    mid.append(shapes("#7d5a3c", poplars))
    mid.append(shapes("#e8bb5a", [f"M{x - 30:.0f} 254 q30 -60 60 0 Z" for x in spread(rng, 380, 160)],
                      ' stroke="#a8742c" stroke-width="4"'))
    for x, turn in ((700, 12), (2200, 33), (3700, 58)):
        mid.append(windmill(x, 238, turn, "#e8d2a6", "#f4ead5"))
    mid.append('<g transform="translate(1500 230)" stroke="#5a3a20" stroke-width="4"><rect x="-60" y="-44" width="120" height="48" fill="#f0dcae"/>'
               '<path d="M-72 -42 L0 -88 L72 -42 Z" fill="#b2473a"/><rect x="-12" y="-28" width="24" height="32" fill="#6b4a2b"/>'
               '<rect x="28" y="-32" width="18" height="16" fill="#ffd46a"/></g>')

    # the wheat plane in rows with poppies, a dirt track with ruts, tall wheat in front
    field = field_plane(rng, "#e2b352", "#efc66c", "#d6a443")
    rows = [f'M0 {y} ' + " ".join(f"Q{x + 300} {y - 8 + (i % 2) * 16} {x + 600} {y}" for i, x in enumerate(range(0, W, 600)))
            for y in range(90, 440, 54)]
    field.append(f'<path d="{" ".join(rows)}" fill="none" stroke="#c8933a" stroke-width="4"/>')
    field.append(shapes("#d9453d", [circle(x, rng.uniform(70, 420), 5) for x in spread(rng, 110, 60)]))
    strip = road_strip(rng, "#d3a045", "#b98b58", "#94693e", "#cf9c3e")
    strip.append('<rect x="0" y="212" width="4800" height="5" fill="#a37848"/><rect x="0" y="244" width="4800" height="5" fill="#a37848"/>')
    stalks, ears = [], []
    for x in spread(rng, 16, 6):
        top = rng.uniform(290, 320)
        lean = rng.uniform(-8, 8)
        stalks.append(f"M{x:.0f} 400 q{lean / 2:.0f} -40 {lean:.0f} {top - 400:.0f}")
        ears.append(f"M{x + lean:.0f} {top:.0f} l-5 -10 l5 -18 l5 18 Z")
    strip.append(f'<path d="{" ".join(stalks)}" fill="none" stroke="#c08a34" stroke-width="3"/>')
    strip.append(shapes("#f0c662", ears, ' stroke="#b07a2a" stroke-width="2"'))
    for x in (900, 2600, 4100):
        strip.append(f'<g transform="translate({x} 350)" stroke="#a8742c" stroke-width="4"><rect x="-50" y="-56" width="100" height="56" rx="18" fill="#e8bb5a"/>'
                     '<path d="M-30 -56 v56 M30 -56 v56" fill="none" stroke="#b9852e" stroke-width="6"/></g>')
    return "\n".join(far), "\n".join(mid), near_layer(field, strip)


def plume(rng, x, y, r, fill, opacity):
    # a column of smoke puffs rising and drifting from (x, y)
    parts = []
    for i in range(5):
        cx, cy, cr = x + i * r * 0.9 + rng.uniform(-r / 4, r / 4), y - i * r * 0.7, r * (1 + i * 0.25)
        parts.append(circle(cx, cy, cr))
    return shapes(fill, parts, f' fill-opacity="{opacity}"')


def dots(fill, rng, step, y0, y1, r0, r1, extra=""):
    # round specks spread across the width between rows y0 and y1
    parts = [circle(x, rng.uniform(y0, y1), rng.uniform(r0, r1)) for x in spread(rng, step, step / 2)]
    return shapes(fill, parts, extra)


def cracks(rng, step, y0, y1, colour, width):
    # glowing zigzag cracks in rock
    parts = []
    for x in spread(rng, step, step / 2):
        y = rng.uniform(y0, y1)
        pts = [f"{x + i * 26 + rng.uniform(-6, 6):.0f} {y + rng.uniform(-8, 8):.0f}" for i in range(rng.randint(3, 6))]
        parts.append("M" + " L".join(pts))
    d = " ".join(parts)
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-opacity="0.35" stroke-width="{width * 3}"/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linejoin="round"/>')


# ---- 04 Ember Realm: volcanic badlands with lava rivers ---------------------------------------
def ember_badlands():
    rng = random.Random(4)
    far = [sky("sky4", [(0, "#2a1620"), (18, "#4a2028"), (28, "#8a3428"), (36, "#d2643a"), (100, "#e88a4a")])]
    for x, peak, w in ((500, 160, 700), (1900, 130, 900), (3300, 180, 650), (4400, 150, 800)):
        far.append(plume(rng, x, peak - 16, 24, "#5a3a3a", 0.5))
        far.append(f'<path d="M{x - w / 2:.0f} 360 L{x - 40} {peak} Q{x} {peak + 14} {x + 40} {peak} L{x + w / 2:.0f} 360 Z" fill="#5a2a2e"/>')
        far.append(f'<path d="M{x - 30} {peak + 4} Q{x} {peak + 16} {x + 30} {peak + 4} L{x + 12} {peak + 90} L{x + 4} {peak + 40} '
                   f'L{x - 10} {peak + 120} Z" fill="#f28c28"/>')
    far.append(hills(FAR_H, "#6a3430", 300, 60, 130, 43, smooth=False))

    # jagged basalt mesas and spires, a lava river running behind the field
    mid = [hills(MID_H, "#4a2a2c", 215, 70, 150, 41, smooth=False)]
    mid.append(shapes("#3a2226", [f"M{x - 30:.0f} 250 L{x - 6:.0f} {rng.uniform(130, 180):.0f} L{x + 4:.0f} {rng.uniform(160, 200):.0f} L{x + 30:.0f} 250 Z"
                                  for x in spread(rng, 380, 160)]))
    mid.append(hills(MID_H, "#3a2226", 236, 30, 260, 47))
    river = ridge(W, 246, 10, 320, 53, True)
    mid.append(f'<path d="{river} L{W} 290 L0 290 Z" fill="#f28c28"/>')
    mid.append(f'<path d="{river} L{W} 254 L0 254 Z" fill="#ffd46a"/>')

    # dark rock with glowing cracks, a road of basalt slabs, lava pools and rocks in front
    field = field_plane(rng, "#5a3c34", "#6e4a3e", "#4e342e")
    field.append(cracks(rng, 380, 70, 420, "#f28c28", 4))
    field.append(shapes("#3e2824", [f"M{x:.0f} {y:.0f} l14 -18 l20 4 l10 14 Z" for x in spread(rng, 240, 100)
                                    for y in [rng.uniform(80, 420)]]))
    strip = road_strip(rng, "#4a302a", "#7a5a4e", "#4a3028", "#3e2a26")
    strip.append(f'<path d="{" ".join(f"M{x:.0f} 198 v64" for x in spread(rng, 170, 40))}" stroke="#5e4238" stroke-width="5"/>')
    for x in spread(rng, 900, 300):
        w = rng.uniform(120, 220)
        strip.append(f'<ellipse cx="{x:.0f}" cy="330" rx="{w / 2:.0f}" ry="20" fill="#f28c28" stroke="#2a1a18" stroke-width="5"/>'
                     f'<ellipse cx="{x:.0f}" cy="328" rx="{w / 4:.0f}" ry="8" fill="#ffd46a"/>')
    strip.append(shapes("#2e1e1c", [f"M{x:.0f} 400 l12 -{rng.uniform(40, 80):.0f} l22 10 l14 -20 l20 {rng.uniform(60, 90):.0f} Z"
                                    for x in spread(rng, 300, 120)]))
    strip.append(cracks(rng, 260, 290, 380, "#f28c28", 3))
    return "\n".join(far), "\n".join(mid), near_layer(field, strip)


def dead_tree(rng, x, y, height):
    # path data of a charred tree: the trunk first, then its bare branches forking upward
    parts = [f"M{x:.0f} {y:.0f} l{rng.uniform(-10, 10):.0f} {-height:.0f}"]
    for i in range(rng.randint(3, 5)):
        by = y - height * rng.uniform(0.35, 0.9)
        side = 1 if i % 2 else -1
        bx, ty = x + side * rng.uniform(30, 70) * height / 180, by - rng.uniform(30, 60) * height / 180
        parts.append(f"M{x:.0f} {by:.0f} L{bx:.0f} {ty:.0f} l{side * 12:.0f} -14")
    return parts


# ---- 05 Ember Realm: an ash forest under a red sky ---------------------------------------------
def ember_ashwood():
    rng = random.Random(5)
    far = [sky("sky5", [(0, "#4a1418"), (20, "#7a2020"), (32, "#c8402a"), (100, "#e87040")]),
           disc(2900, 250, 100, "#f6a468", "#ff7a50"),
           streaks("#3e1418", rng, 8, 80, 200, 0.35),
           hills(FAR_H, "#8a3e34", 300, 50, 300, 61)]
    trunks = []
    for x in spread(rng, 60, 25):
        trunks += dead_tree(rng, x, 310, rng.uniform(60, 120))
    far.append(f'<path d="{" ".join(trunks)}" fill="none" stroke="#7a3430" stroke-width="5" stroke-linecap="round"/>')

    # grey ash hills with charred trees and drifting embers
    mid = [hills(MID_H, "#6e5e5c", 220, 60, 360, 67)]
    trunks, branches = [], []
    for x in spread(rng, 240, 90):
        trunk, *rest = dead_tree(rng, x, 250, rng.uniform(120, 210))
        trunks.append(trunk)
        branches += rest
    for parts, width in ((trunks, 16), (branches, 8)):
        mid.append(f'<path d="{" ".join(parts)}" fill="none" stroke="#2e2426" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>')
    mid.append(hills(MID_H, "#5a4c4a", 246, 24, 300, 71))
    mid.append(dots("#ffa040", rng, 90, 30, 240, 3, 5))

    # ash ground with stumps and embers, a cinder path, charred logs and dead grass in front
    field = field_plane(rng, "#8c7e78", "#9e908a", "#7e706a")
    field.append(shapes("#4a3c3a", [f"M{x - 16:.0f} {y:.0f} l4 -30 l8 6 l6 -10 l10 34 Z" for x in spread(rng, 420, 160)
                                    for y in [rng.uniform(90, 420)]], ' stroke="#2e2426" stroke-width="3"'))
    field.append(dots("#ff8a3a", rng, 150, 60, 430, 3, 5))
    field.append(dots("#b0a4a0", rng, 120, 60, 430, 6, 14))
    strip = road_strip(rng, "#7a6c68", "#5a4a48", "#3e3232", "#6e605c")
    strip.append(dots("#73625f", rng, 90, 202, 258, 4, 9))
    for x in spread(rng, 800, 300):
        w = rng.uniform(160, 260)
        strip.append(f'<rect x="{x:.0f}" y="318" width="{w:.0f}" height="36" rx="18" fill="#3a2c2a" stroke="#1e1618" stroke-width="5"/>'
                     f'<path d="M{x + 30:.0f} 330 h{w * 0.3:.0f} M{x + w * 0.5:.0f} 342 h{w * 0.3:.0f}" stroke="#ff8a3a" stroke-width="4"/>')
    strip.append(f'<path d="{" ".join(f"M{x:.0f} 300 l-6 -22 M{x:.0f} 300 l4 -26 M{x:.0f} 300 l12 -18" for x in spread(rng, 110, 40))}" '
                 'fill="none" stroke="#9a8a84" stroke-width="4"/>')
    return "\n".join(far), "\n".join(mid), near_layer(field, strip)


def skyline(rng, base, low, high, step, fill, windows, chimneys, stack):
    # a row of buildings: flat and gabled roofs, chimneys, and a few lit windows
    blocks, lit, stacks = [], [], []
    x = -20
    while x < W:
        w, top = rng.uniform(step * 0.6, step * 1.4), rng.uniform(low, high)
        if rng.random() < 0.4:
            blocks.append(f"M{x:.0f} {base} V{top:.0f} L{x + w / 2:.0f} {top - w * 0.3:.0f} L{x + w:.0f} {top:.0f} V{base} Z")
        else:
            blocks.append(f"M{x:.0f} {base} V{top:.0f} H{x + w:.0f} V{base} Z")
        if rng.random() < chimneys:
            cx = x + rng.uniform(0.2, 0.7) * w
            stacks.append((cx, top - rng.uniform(stack / 2, stack)))
            blocks.append(f"M{cx:.0f} {top:.0f} V{stacks[-1][1]:.0f} h{step * 0.12:.0f} V{top:.0f} Z")
        for _ in range(windows):
            if rng.random() < 0.6:
                lit.append(f"M{x + rng.uniform(0.1, 0.8) * w:.0f} {rng.uniform(top + 12, base - 20):.0f} h{step * 0.08:.0f} v{step * 0.1:.0f} h-{step * 0.08:.0f} Z")
        x += w
    return shapes(fill, blocks), lit, stacks


# ---- 06 Ember Realm: a forge city of chimneys at night ------------------------------------------
def ember_forge():
    rng = random.Random(6)
    far = [sky("sky6", [(0, "#120e22"), (22, "#241a3a"), (30, "#4a2438"), (38, "#8a3a30"), (100, "#a04a30")]),
           dots("#f4ead5", rng, 140, 10, 180, 1.5, 3, ' fill-opacity="0.7"'),
           '<path d="M4250 240 a60 60 0 1 0 50 -80 a48 48 0 1 1 -50 80 Z" fill="#f4e6c0"/>']
    city, lit, stacks = skyline(rng, 340, 230, 300, 90, "#2e2030", 2, 0.5, 100)
    far += [plume(rng, x, y - 10, 16, "#5a4656", 0.5) for x, y in stacks[::2]]
    far += [city, shapes("#e08a3a", lit)]

    # forge halls: brick walls, tall chimneys with glowing mouths and smoke, lit windows, sparks
    halls, lit, stacks = skyline(rng, 270, 170, 220, 220, "#3a2a32", 3, 0.8, 90)
    mid = [plume(rng, x + 13, y - 10, 14, "#6a5460", 0.55) for x, y in stacks]
    mid += [halls, shapes("#ffb04a", lit)]
    mid.append(shapes("#ff7a2a", [f"M{x - 4:.0f} {y:.0f} h34 v10 h-34 Z" for x, y in stacks]))
    mid.append(dots("#ffc060", rng, 110, 40, 230, 2, 4))

    # a cobbled yard, an iron-plated road with glowing grates, coal heaps and braziers in front
    field = field_plane(rng, "#4a3c40", "#5a4a4e", "#42363a")
    field.append(shapes("#3a2e32", [f"M{x:.0f} {y:.0f} h{rng.uniform(24, 40):.0f} v14 h-{rng.uniform(24, 40):.0f} Z" for x in spread(rng, 60, 30)
                                    for y in [rng.uniform(70, 430)]]))
    strip = road_strip(rng, "#3a2e32", "#6a5a5e", "#3a2e32", "#2e2428")
    strip.append(f'<path d="{" ".join(f"M{x:.0f} 198 v64" for x in range(200, W, 200))}" stroke="#4e4246" stroke-width="4"/>')
    strip.append(dots("#8a7a7e", rng, 50, 206, 254, 3, 4))
    for x in range(700, W, 1400):
        strip.append(f'<rect x="{x}" y="206" width="120" height="48" fill="#2a1e22"/>'
                     f'<path d="M{x + 12} 214 v32 M{x + 36} 214 v32 M{x + 60} 214 v32 M{x + 84} 214 v32 M{x + 108} 214 v32" '
                     'stroke="#ff8a3a" stroke-width="8"/>')
    strip.append(shapes("#1a1418", [f"M{x - 70:.0f} 400 q70 -{rng.uniform(70, 110):.0f} 140 0 Z" for x in spread(rng, 500, 200)]))
    for x in spread(rng, 1100, 300):
        strip.append(f'<g transform="translate({x:.0f} 360)"><circle cx="0" cy="-50" r="44" fill="#ff8a3a" fill-opacity="0.3"/>'
                     '<path d="M-26 -40 h52 l-12 30 h-28 Z M-6 -10 h12 v40 h-12 Z M-22 30 h44 v10 h-44 Z" fill="#4a3a40" stroke="#1a1418" stroke-width="4"/>'
                     '<path d="M-18 -42 q6 -30 14 -16 q6 -26 12 -4 q8 -18 10 18 Z" fill="#ffb04a"/></g>')
    return "\n".join(far), "\n".join(mid), near_layer(field, strip)


def giant_tree(x, base, width, bark, shade, crown, leaves):
    # a broad trunk flaring into arching roots and rising out of the top of the layer into the
    # canopy; its crown touches the top edge in the far layer's canopy colour, so the cut is unseen
    w = width / 2
    return (f'<path d="M{x - w * 2.4:.0f} {base} Q{x - w:.0f} {base - 20} {x - w:.0f} {base - 70} L{x - w * 0.7:.0f} 0 '
            f'L{x + w * 0.7:.0f} 0 L{x + w:.0f} {base - 70} Q{x + w:.0f} {base - 20} {x + w * 2.4:.0f} {base} '
            f'Q{x + w * 1.4:.0f} {base - 36} {x + w * 0.5:.0f} {base - 12} L{x - w * 0.5:.0f} {base - 12} '
            f'Q{x - w * 1.4:.0f} {base - 36} {x - w * 2.4:.0f} {base} Z" fill="{bark}" stroke="#3e2a1c" stroke-width="4"/>'
            f'<path d="M{x - w * 0.3:.0f} {base - 30} L{x - w * 0.25:.0f} 80 M{x + w * 0.4:.0f} {base - 50} L{x + w * 0.3:.0f} 110" '
            f'stroke="{shade}" stroke-width="8"/>'
            + shapes(crown, [circle(x + dx * w, dy * w, r * w) for dx, dy, r in CROWN])
            + shapes(leaves, [circle(x + dx * w, dy * w, r * w) for dx, dy, r in CROWN_LIGHT]))


CROWN = ((0, 0.1, 1.3), (-1.4, 0, 1.0), (1.4, 0, 1.0), (-0.7, 0.45, 0.9), (0.8, 0.5, 0.85))  # x, y, r by half-trunk
CROWN_LIGHT = ((-0.9, 0.85, 0.45), (0.9, 0.9, 0.4), (0, 1.0, 0.5))


def fronds(rng, step, y, size, fill):
    # ferns: fans of pointed leaves
    parts = []
    for x in spread(rng, step, step / 2):
        s = size * rng.uniform(0.7, 1.2)
        for dx in (-1.0, -0.5, 0.0, 0.5, 1.0):
            parts.append(f"M{x:.0f} {y} q{dx * s * 0.4:.0f} -{s * 0.6:.0f} {dx * s:.0f} -{s * (1.1 - abs(dx) * 0.4):.0f} "
                         f"q{-dx * s * 0.2 + 6:.0f} {s * 0.5:.0f} {-dx * s + 8:.0f} {s * (1.1 - abs(dx) * 0.4):.0f} Z")
    return shapes(fill, parts)


# ---- 07 Moss Wood: a deep green forest with giant roots ---------------------------------------
CANOPY = "#1a3326"


def moss_roots():
    rng = random.Random(7)
    far = [sky("sky7", [(0, "#1c3a30"), (20, "#2e5a44"), (32, "#5a8a5a"), (100, "#9cc884")])]
    far.append(shapes("#fff4b0", [f"M{x:.0f} 0 h{rng.uniform(60, 140):.0f} l240 420 h-{rng.uniform(120, 220):.0f} Z"
                                  for x in spread(rng, 900, 300)], ' fill-opacity="0.1"'))
    far.append(shapes("#3c6a52", [f"M{x:.0f} 340 V100 h{rng.uniform(40, 90):.0f} V340 Z" for x in spread(rng, 420, 160)]))
    far.append(hills(FAR_H, "#3f6e4c", 270, 90, 200, 73))
    # the canopy overhead: dark and even behind the HUD, reaching below the middle layer's top
    far.append(f'<path d="{ridge(W, 120, -50, 160, 75, True)} L{W} 0 L0 0 Z" fill="{CANOPY}"/>')

    # giant trees with arching roots, undergrowth between them
    mid = [hills(MID_H, "#2f5a3c", 210, 70, 260, 79)]
    for x in spread(rng, 900, 250, -300):
        mid.append(giant_tree(x, 262, rng.uniform(100, 150), "#6b4a32", "#5a3a26", CANOPY, "#2f6a3a"))
    mid.append(fronds(rng, 150, 262, 60, "#3f7a3a"))

    # the mossy floor with leaves and small mushrooms, an earthen path, giant roots and ferns in front
    field = field_plane(rng, "#4f8a3e", "#5f9a48", "#467e38")
    field.append(dots("#7a9a3a", rng, 70, 60, 430, 4, 8))
    field.append(shapes("#e6dcc8", [f"M{x:.0f} {y:.0f} v-12 h6 v12 Z" for x in spread(rng, 300, 120) for y in [rng.uniform(80, 420)]]))
    field.append(shapes("#c0483a", [f"M{x - 8:.0f} {y - 11:.0f} q11 -16 22 0 Z" for x in spread(rng, 300, 120) for y in [rng.uniform(80, 420)]]))
    strip = road_strip(rng, "#3f7a34", "#8a6a42", "#6b4e2e", "#3e6e30")
    strip.append(dots("#a08058", rng, 110, 204, 256, 5, 10))
    for x in spread(rng, 1000, 300):
        w = rng.uniform(420, 640)
        strip.append(f'<path d="M{x:.0f} 400 Q{x + w * 0.1:.0f} 290 {x + w * 0.45:.0f} 296 Q{x + w * 0.8:.0f} 300 {x + w:.0f} 400 '
                     f'L{x + w - 40:.0f} 400 Q{x + w * 0.75:.0f} 326 {x + w * 0.45:.0f} 326 Q{x + w * 0.2:.0f} 324 {x + 44:.0f} 400 Z" '
                     'fill="#7a5636" stroke="#3e2a1c" stroke-width="5"/>')
    strip.append(fronds(rng, 240, 400, 80, "#4f9a4a"))
    return "\n".join(far), "\n".join(mid), near_layer(field, strip)


def mushroom(x, base, height, cap, fill, spots, stem):
    # a mushroom with a domed cap and pale spots
    return (f'<path d="M{x - cap * 0.16:.0f} {base} Q{x - cap * 0.1:.0f} {base - height / 2:.0f} {x - cap * 0.12:.0f} {base - height} '
            f'H{x + cap * 0.12:.0f} Q{x + cap * 0.1:.0f} {base - height / 2:.0f} {x + cap * 0.16:.0f} {base} Z" fill="{stem}" stroke="#3a2e40" stroke-width="4"/>'
            f'<path d="M{x - cap / 2:.0f} {base - height + 6} Q{x - cap / 2:.0f} {base - height - cap * 0.5:.0f} {x} {base - height - cap * 0.5:.0f} '
            f'Q{x + cap / 2:.0f} {base - height - cap * 0.5:.0f} {x + cap / 2:.0f} {base - height + 6} Z" fill="{fill}" stroke="#3a2e40" stroke-width="4"/>'
            f'<circle cx="{x - cap * 0.2:.0f}" cy="{base - height - cap * 0.2:.0f}" r="{cap * 0.07:.0f}" fill="{spots}"/>'
            f'<circle cx="{x + cap * 0.15:.0f}" cy="{base - height - cap * 0.32:.0f}" r="{cap * 0.05:.0f}" fill="{spots}"/>')


# ---- 08 Moss Wood: a misty mushroom swamp -------------------------------------------------------
def moss_swamp():
    rng = random.Random(8)
    far = [sky("sky8", [(0, "#5f7a86"), (30, "#8fa8a8"), (100, "#c8d8c8")]),
           streaks("#ffffff", rng, 8, 60, 180, 0.25)]
    for x in spread(rng, 520, 200):
        h = rng.uniform(60, 130)
        far.append(mushroom(x, 320, h, rng.uniform(90, 160), "#a29cb8", "#bdb8cc", "#b4b0c0").replace("#3a2e40", "#948eaa"))
    far.append(hills(FAR_H, "#8aa092", 300, 30, 300, 83))
    far.append(streaks("#ffffff", rng, 14, 240, 310, 0.45))

    # giant violet mushrooms, reeds, dark water and mist behind the field
    mid = [hills(MID_H, "#5e7e5a", 220, 40, 300, 89)]
    reeds = [f"M{x:.0f} 262 q{rng.uniform(-10, 10):.0f} -50 {rng.uniform(-16, 16):.0f} -{rng.uniform(60, 110):.0f}" for x in spread(rng, 30, 12)]
    mid.append(f'<path d="{" ".join(reeds)}" fill="none" stroke="#4a6a40" stroke-width="5"/>')
    for i, x in enumerate(spread(rng, 600, 220)):
        cap = rng.uniform(110, 190)
        mid.append(mushroom(x, 258, rng.uniform(70, 150), cap, ("#8e5bc7", "#6e4aa6")[i % 2], "#d8c0f4", "#e6dcc8"))
        mid.append(mushroom(x + cap * 0.6, 258, cap * 0.3, cap * 0.4, "#b48ae0", "#ece0fa", "#e6dcc8"))
    mid.append('<rect x="0" y="236" width="4800" height="40" fill="#4a6a6a"/>')
    mid.append(shapes("#a8c8c0", [f"M{x:.0f} {rng.uniform(242, 256):.0f} h{rng.uniform(30, 90):.0f} v3 h-{rng.uniform(30, 90):.0f} Z" for x in spread(rng, 120, 50)]))
    mid.append(streaks("#ffffff", rng, 16, 170, 250, 0.35))

    # boggy ground with puddles and glowing toadstools, a boardwalk, water with lily pads and cattails
    field = field_plane(rng, "#6a8a4e", "#7a9a5a", "#5e7e44")
    for x in spread(rng, 460, 200):
        y, w = rng.uniform(80, 400), rng.uniform(80, 180)
        field.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{w / 2:.0f}" ry="{w / 10:.0f}" fill="#4a6a6a"/>'
                     f'<path d="M{x - w / 4:.0f} {y - 2:.0f} h{w / 3:.0f}" stroke="#a8c8c0" stroke-width="3"/>')
    for x in spread(rng, 700, 250):
        y = rng.uniform(90, 400)
        field.append(f'<circle cx="{x:.0f}" cy="{y - 12:.0f}" r="22" fill="#c9a6f0" fill-opacity="0.3"/>'
                     f'<path d="M{x - 3:.0f} {y:.0f} v-10 h6 v10 Z M{x - 12:.0f} {y - 9:.0f} q12 -18 24 0 Z" fill="#c9a6f0"/>')
    strip = road_strip(rng, "#5e7e44", "#a07a4e", "#6b4a2b", "#3e5a5a")
    strip.append(f'<path d="{" ".join(f"M{x} 198 v64" for x in range(40, W, 64))}" stroke="#7d5a36" stroke-width="4"/>')
    strip.append(f'<path d="{" ".join(f"M{x} 270 v40" for x in range(40, W, 320))}" stroke="#5a3a20" stroke-width="12"/>')
    strip.append(shapes("#6a9a4a", [f"M{x:.0f} {y:.0f} a30 10 0 1 0 20 -8 l-14 6 Z" for x in spread(rng, 200, 90)
                                    for y in [rng.uniform(330, 390)]], ' stroke="#3e5a30" stroke-width="3"'))
    tails = [f"M{x:.0f} 400 q{rng.uniform(-6, 6):.0f} -50 {rng.uniform(-10, 10):.0f} -{rng.uniform(80, 110):.0f}" for x in spread(rng, 140, 60)]
    strip.append(f'<path d="{" ".join(tails)}" fill="none" stroke="#4a6a40" stroke-width="5"/>')
    return "\n".join(far), "\n".join(mid), near_layer(field, strip)


def ruin(rng, x, base, stone, shade, ivy):
    # a broken column or a broken arch of pale stone, with ivy growing over it
    if rng.random() < 0.5:
        h = rng.uniform(110, 200)
        body = (f'<path d="M{x - 22:.0f} {base} V{base - h:.0f} l10 -12 l12 8 l10 -14 l12 18 V{base} Z" fill="{stone}" stroke="#2a3048" stroke-width="4"/>'
                f'<rect x="{x - 30:.0f}" y="{base - 16}" width="60" height="16" fill="{shade}"/>'
                f'<path d="M{x - 8:.0f} {base - 20} V{base - h + 10:.0f}" stroke="{shade}" stroke-width="6"/>')
    else:
        h = rng.uniform(140, 200)
        body = (f'<path d="M{x - 90:.0f} {base} V{base - h:.0f} l30 -8 l26 10 l30 -12 l20 24 l24 -4 V{base} H{x + 20:.0f} '
                f'V{base - h + 90:.0f} A35 35 0 0 0 {x - 50:.0f} {base - h + 90:.0f} V{base} Z" fill="{stone}" stroke="#2a3048" stroke-width="4"/>'
                f'<path d="M{x - 90:.0f} {base - h + 30:.0f} H{x + 40:.0f}" stroke="{shade}" stroke-width="6"/>')
    leaves = [f"M{x + rng.uniform(-60, 40):.0f} {base - rng.uniform(30, h - 20):.0f} a14 10 0 1 0 24 0 a14 10 0 1 0 -24 0" for _ in range(6)]
    return body + shapes(ivy, leaves)


# ---- 09 Moss Wood: moonlit overgrown ruins ------------------------------------------------------
def moss_ruins():
    rng = random.Random(9)
    far = [sky("sky9", [(0, "#141c36"), (30, "#2a3a64"), (100, "#5a6e98")]),
           dots("#eef2ff", rng, 160, 10, 200, 1.5, 3, ' fill-opacity="0.7"'),
           disc(4100, 210, 60, "#eef2ff", "#c8d4ff"),
           streaks("#8a9ac8", rng, 6, 120, 230, 0.3),
           hills(FAR_H, "#2e3a5e", 290, 60, 260, 97)]
    towers = []
    for x in spread(rng, 1100, 300):
        top = rng.uniform(170, 230)
        towers.append(f"M{x - 40:.0f} 300 V{top:.0f} l14 -16 l12 10 l16 -20 l10 14 l28 -4 V300 Z")
    far.append(shapes("#34406a", towers))

    # dark trees and ruins of pale moonlit stone under ivy
    mid = [hills(MID_H, "#2e4a44", 215, 60, 300, 101)]
    crowns = [circle(x, 250 - r, r) for x in spread(rng, 300, 120) for r in [rng.uniform(50, 80)]]
    mid.append(shapes("#24402e", crowns))
    for x in spread(rng, 440, 140):
        mid.append(ruin(rng, x, 256, "#8a94ac", "#6a7490", "#3f6a4a"))
    mid.append(hills(MID_H, "#263e38", 248, 16, 300, 103))

    # moonlit grass with scattered flagstones and fireflies, an old paved road, fallen drums in front
    field = field_plane(rng, "#3f6a52", "#4a7a5e", "#385e48")
    field.append(shapes("#5e6a86", [f"M{x:.0f} {y:.0f} l30 -8 l34 6 l-6 12 l-40 4 Z" for x in spread(rng, 260, 120)
                                    for y in [rng.uniform(80, 420)]]))
    field.append(dots("#e8f4a0", rng, 160, 40, 420, 3, 4))
    strip = road_strip(rng, "#34584a", "#7a84a0", "#4a5470", "#2e4e3e")
    strip.append(f'<path d="{" ".join(f"M{x:.0f} 198 v64" for x in spread(rng, 120, 30))} M0 230 H{W}" stroke="#646e8c" stroke-width="4"/>')
    for x in spread(rng, 900, 300):
        strip.append(f'<g transform="translate({x:.0f} 340)" stroke="#2a3048" stroke-width="4"><rect x="-70" y="-34" width="120" height="68" fill="#8a94ac"/>'
                     '<ellipse cx="50" cy="0" rx="20" ry="34" fill="#a4acc0"/><path d="M-70 -12 H40 M-70 12 H40" stroke="#6a7490" stroke-width="5"/>'
                     '<path d="M-60 -34 q20 -16 40 0 q20 -20 40 0" fill="#3f6a4a"/></g>')
    strip.append(fronds(rng, 260, 400, 70, "#3f7a52"))
    return "\n".join(far), "\n".join(mid), near_layer(field, strip)


SETS = [sun_meadow, sun_coast, sun_wheat, ember_badlands, ember_ashwood, ember_forge,
        moss_roots, moss_swamp, moss_ruins]


def main(out):
    for number, draw in enumerate(SETS, 1):
        for (name, h, bottom), body in zip(LAYERS, draw()):
            layer(out, number, name, h, body, bottom)
    print("backgrounds ok")


if __name__ == "__main__":
    main(sys.argv[1])
