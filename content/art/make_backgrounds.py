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
import json, os, random, sys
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


SETS = [sun_meadow]


def main(out):
    for number, draw in enumerate(SETS, 1):
        for (name, h, bottom), body in zip(LAYERS, draw()):
            layer(out, number, name, h, body, bottom)
    print("backgrounds ok")


if __name__ == "__main__":
    main(sys.argv[1])
