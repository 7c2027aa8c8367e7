"""Writes the SVG sprites of the menus (assets/Sprites/UI/Menu): title, buttons, panels, gauges,
the top menu's characters and stage badges, and the formation screen's frames.

Run: python3 content/art/make_ui.py assets/Sprites
100 SVG units are one world unit; every sprite's canvas is its contract size (names and sizes are
used by the screens' code). Labels are drawn by the game, so no picture holds text. The place
palettes and the sun sign come from make_sprites.py, read without running it.
"""
import ast, json, math, os, sys
sys.dont_write_bytecode = True  # importing the shared module leaves no cache in the source tree
from skyline import ridge

OUT = os.path.join(sys.argv[1], "UI", "Menu")


def borrow(names):
    # Top-level definitions of make_sprites.py by name (that script writes files when run).
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "make_sprites.py")
    tree = ast.parse(open(path).read())
    keep = [n for n in tree.body
            if isinstance(n, ast.FunctionDef) and n.name in names
            or isinstance(n, ast.Assign) and any(getattr(t, "id", None) in names for t in n.targets)]
    space = {"_m": math}
    exec(compile(ast.Module(keep, []), path, "exec"), space)
    return space

_S = borrow({"LINE", "PALETTES", "css", "sun"})
LINE, PALETTES, css, sun = _S["LINE"], _S["PALETTES"], _S["css"], _S["sun"]

PAPER, BORDER = "#f4ead5", "#6b4a2b"
BLUE, RED, GREEN, GOLD = PALETTES["01"]["main"], PALETTES["02"]["main"], PALETTES["03"]["main"], PALETTES["01"]["accent"]
ORANGE, VIOLET = PALETTES["02"]["accent"], PALETTES["03"]["accent"]
GLYPH = "#4e3420"       # the dark brown of icons on round buttons
OUTLINE = 5             # the dark outline: 0.05 world units


def mix(a, b, t):
    # the colour t of the way from a to b ("#rrggbb")
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))

def lighter(c, t=0.35): return mix(c, "#ffffff", t)
def darker(c, t=0.3): return mix(c, "#000000", t)

def svg(w, h, body, place=None):
    # place: the unit classes of that place's palette (the figures and the sun sign use them), with
    # the outline at 0.05 units as on the rest of the menus
    style = f"<style>{css(PALETTES[place]).replace('stroke-width:4', 'stroke-width:5')}</style>\n" if place else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:g}" height="{h:g}" viewBox="0 0 {w:g} {h:g}">\n'
            f'{style}{body}\n</svg>\n')

def write(name, text, meta=None):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)
    if meta is not None:
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            f.write(json.dumps(meta, indent=2) + "\n")

def stroke(colour=LINE, width=OUTLINE):
    return f'stroke="{colour}" stroke-width="{width:g}" stroke-linejoin="round" stroke-linecap="round"'

def outlined(d, colour, width, outline=OUTLINE):
    # a line of `colour` with the dark outline on both sides (drawn as a wider dark line under it)
    cap = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    return (f'<path d="{d}" {cap} stroke="{LINE}" stroke-width="{width + 2 * outline:g}"/>'
            f'<path d="{d}" {cap} stroke="{colour}" stroke-width="{width:g}"/>')

def capsule(x0, y0, x1, y1, w, cls):
    # a limb of width w from (x0, y0) to (x1, y1), round at both ends, in a palette class
    length = math.hypot(x1 - x0, y1 - y0)
    a = math.degrees(math.atan2(-(x1 - x0), y1 - y0))
    return (f'<rect class="{cls}" transform="rotate({a:.1f} {x0:g} {y0:g})" x="{x0 - w / 2:g}" y="{y0 - w / 2:g}" '
            f'width="{w:g}" height="{length + w:.1f}" rx="{w / 2:g}"/>')

def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)

def facets(layers, outline):
    # flat polygons (points, fill) painted in order, then the dark outline of `outline` over them
    return ("".join(f'<polygon points="{pts(p)}" fill="{c}"/>' for p, c in layers) +
            f'<polygon points="{pts(outline)}" fill="none" {stroke()}/>')

def star(cx, cy, r_out, r_in, n, turn=-90):
    # the corners of an n-pointed star, the first point at angle `turn`
    out = []
    for i in range(2 * n):
        a = math.radians(turn + i * 180 / n)
        r = r_out if i % 2 == 0 else r_in
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


# ---- buttons and panels -----------------------------------------------------------
def button(w, h, colour):
    # a rounded slab: body colour, a lighter top band, a darker bottom edge, the dark outline
    m = OUTLINE / 2 + 1
    rx = (h - 2 * m) * 0.32
    bw, bh = w - 2 * m, h - 2 * m
    edge = bh * 0.16
    return (f'<rect x="{m:g}" y="{m:g}" width="{bw:g}" height="{bh:g}" rx="{rx:.1f}" fill="{darker(colour, 0.28)}"/>'
            f'<rect x="{m:g}" y="{m:g}" width="{bw:g}" height="{bh - edge:.1f}" rx="{rx:.1f}" fill="{colour}"/>'
            f'<rect x="{m + rx * 0.45:.1f}" y="{m + bh * 0.09:.1f}" width="{bw - rx * 0.9:.1f}" height="{bh * 0.3:.1f}" '
            f'rx="{bh * 0.15:.1f}" fill="{lighter(colour, 0.45)}" fill-opacity="0.8"/>'
            f'<rect x="{m:g}" y="{m:g}" width="{bw:g}" height="{bh:g}" rx="{rx:.1f}" fill="none" {stroke()}/>')

for name, colour in [("blue", BLUE), ("red", RED), ("green", GREEN), ("gold", GOLD)]:
    write(f"button_{name}", svg(360, 100, button(360, 100, colour)))

def sparkle(x, y, r):
    # a four-pointed white glint
    return f'<polygon points="{pts(star(x, y, r, r * 0.3, 4))}" fill="#ffffff"/>'

write("start_button", svg(440, 120, button(440, 120, GOLD) + sparkle(36, 30, 13) + sparkle(56, 20, 6) +
                          sparkle(404, 84, 11)))


def panel(w, h, r=36, border=8, studs=False):
    # cream paper, a warm brown border, a shade band along the bottom and a thin inner line;
    # studs: a gold diamond on the inner line at each corner
    m = border / 2 + 1
    inner = m + border + 6
    ri = r - inner + m
    corner = inner + ri * (1 - math.sqrt(0.5))
    diamonds = "".join(f'<polygon points="{pts([(x, y - 9), (x + 9, y), (x, y + 9), (x - 9, y)])}" fill="{GOLD}" '
                       f'{stroke(BORDER, 3)}/>' for x in (corner, w - corner) for y in (corner, h - corner)) if studs else ""
    return (f'<rect x="{m:g}" y="{m:g}" width="{w - 2 * m:g}" height="{h - 2 * m:g}" rx="{r}" fill="{PAPER}"/>'
            f'<path d="M{m + r:g} {h - m - 34:g} L{w - m - r:g} {h - m - 34:g} Q{w - m - 6:g} {h - m - 34:g} {w - m:g} {h - m - 40:g} '
            f'L{w - m:g} {h - m - r:g} Q{w - m:g} {h - m:g} {w - m - r:g} {h - m:g} L{m + r:g} {h - m:g} '
            f'Q{m:g} {h - m:g} {m:g} {h - m - r:g} L{m:g} {h - m - 40:g} Q{m + 6:g} {h - m - 34:g} {m + r:g} {h - m - 34:g} Z" '
            f'fill="{mix(PAPER, BORDER, 0.12)}"/>'
            f'<rect x="{inner:g}" y="{inner:g}" width="{w - 2 * inner:g}" height="{h - 2 * inner:g}" rx="{ri:g}" '
            f'fill="none" stroke="{mix(PAPER, BORDER, 0.45)}" stroke-width="3"/>'
            f'<rect x="{m:g}" y="{m:g}" width="{w - 2 * m:g}" height="{h - 2 * m:g}" rx="{r}" fill="none" '
            f'{stroke(BORDER, border)}/>' + diamonds)

write("panel_large", svg(1200, 700, panel(1200, 700, studs=True)))
write("panel_dialog", svg(800, 450, panel(800, 450, studs=True)))
write("panel_detail", svg(600, 420, panel(600, 420, 30, studs=True)))


def round_base(size):
    # a cream disc with a brown rim and the dark outline
    c = size / 2
    r = c - OUTLINE / 2 - 1
    return (f'<circle cx="{c:g}" cy="{c:g}" r="{r:g}" fill="{BORDER}"/>'
            f'<circle cx="{c:g}" cy="{c:g}" r="{r * 0.8:.1f}" fill="{mix(PAPER, BORDER, 0.15)}"/>'
            f'<circle cx="{c:g}" cy="{c - r * 0.05:.1f}" r="{r * 0.76:.1f}" fill="{PAPER}"/>'
            f'<path d="M{c - r * 0.62:.1f} {c - r * 0.3:.1f} A{r * 0.68:.1f} {r * 0.68:.1f} 0 0 1 {c + r * 0.62:.1f} {c - r * 0.3:.1f}" '
            f'fill="none" stroke="#ffffff" stroke-width="{r * 0.08:.1f}" stroke-opacity="0.7" stroke-linecap="round"/>'
            f'<circle cx="{c:g}" cy="{c:g}" r="{r:g}" fill="none" {stroke()}/>')

write("button_round", svg(120, 120, round_base(120)))


# ---- glyphs for the round button: 80 x 80, dark brown --------------------------------
def glyph_back():
    return (f'<path d="M58 60 Q66 60 66 46 Q66 30 50 30 L26 30" fill="none" stroke="{GLYPH}" stroke-width="11" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<polygon points="{pts([(10, 30), (30, 14), (30, 46)])}" fill="{GLYPH}" {stroke(GLYPH, 6)}/>')

def glyph_gear():
    outer = []
    for i in range(8):
        for da, r in [(-13, 34), (-8, 35), (8, 35), (13, 34), (17, 27), (28, 27)]:
            a = math.radians(i * 45 + da)
            outer.append((40 + r * math.cos(a), 40 + r * math.sin(a)))
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in outer) + " Z M28 40 A12 12 0 1 0 52 40 A12 12 0 1 0 28 40 Z"
    return f'<path d="{d}" fill="{GLYPH}" fill-rule="evenodd" {stroke(GLYPH, 3)}/>'

def sword(angle):
    return (f'<g transform="rotate({angle} 40 40)">'
            f'<path d="M34 54 L34 14 L40 4 L46 14 L46 54 Z" fill="{GLYPH}" {stroke(GLYPH, 3)}/>'
            f'<rect x="23" y="52" width="34" height="9" rx="4" fill="{GLYPH}"/>'
            f'<rect x="35.5" y="60" width="9" height="11" rx="2" fill="{GLYPH}"/>'
            f'<circle cx="40" cy="73" r="5.5" fill="{GLYPH}"/></g>')

def glyph_formation():
    return sword(-40) + sword(40)

def glyph_online():
    g = f'fill="none" stroke="{GLYPH}" stroke-width="6"'
    return (f'<circle cx="40" cy="40" r="32" {g}/>'
            f'<ellipse cx="40" cy="40" rx="14" ry="32" {g}/>'
            f'<path d="M40 8 L40 72 M8 40 L72 40 M14 24 Q40 32 66 24 M14 56 Q40 48 66 56" {g}/>')

def glyph_pause():
    return "".join(f'<rect x="{x}" y="14" width="16" height="52" rx="5" fill="{GLYPH}"/>' for x in (18, 46))

for name, body in [("back", glyph_back()), ("gear", glyph_gear()), ("formation", glyph_formation()),
                   ("online", glyph_online()), ("pause", glyph_pause())]:
    write(f"icon_{name}", svg(80, 80, body))


# ---- options: gauge, knob, mute and language marks ---------------------------------
def gauge_bar():
    # the wedge fills the whole 4.2 units: a tap at x maps to (x + 2.1) / 4.2; it grows and warms
    # from quiet (left) to loud (right), the knob shows the level
    m = OUTLINE / 2 + 0.5
    track = [(m, 26), (420 - m, m), (420 - m, 40 - m), (m, 40 - m)]
    ramp = ('<defs><linearGradient id="loud" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="420" y2="0">'
            f'<stop offset="0%" stop-color="{mix(PAPER, BORDER, 0.2)}"/><stop offset="60%" stop-color="{GOLD}"/>'
            f'<stop offset="100%" stop-color="{ORANGE}"/></linearGradient></defs>')
    ticks = "".join(f'<path d="M{x} {40 - m - 3} L{x} {40 - m - 8}" stroke="{BORDER}" stroke-width="3" stroke-opacity="0.6"/>'
                    for x in (105, 210, 315))
    return ramp + facets([(track, "url(#loud)")], track) + ticks

write("gauge_bar", svg(420, 40, gauge_bar()))
write("gauge_knob", svg(50, 70,
      f'<path d="M25 67 L6 48 L6 10 Q6 4 12 4 L38 4 Q44 4 44 10 L44 48 Z" fill="{BLUE}" {stroke()}/>'
      f'<rect x="13" y="11" width="24" height="10" rx="5" fill="{lighter(BLUE, 0.45)}"/>'
      f'<path d="M18 30 L18 44 M25 30 L25 46 M32 30 L32 44" stroke="{darker(BLUE, 0.35)}" stroke-width="3" '
      'stroke-linecap="round"/>'))


write("mute_mark", svg(60, 60,
      f'<path d="M8 22 L18 22 L30 11 L30 49 L18 38 L8 38 Z" fill="{GLYPH}" {stroke(LINE, 3)}/>' +
      outlined("M37 21 L53 39 M53 21 L37 39", RED, 6, 3)))
write("lang_mark", svg(60, 60,
      f'<circle cx="30" cy="30" r="26" fill="{GREEN}" {stroke()}/>' +
      outlined("M17 31 L26 40 L43 21", "#ffffff", 6, 3)))

write("fade", svg(100, 100, '<rect x="0" y="0" width="100" height="100" fill="#ffffff"/>'))


# ---- caption ribbon: 6 x 1 units -----------------------------------------------------
def ribbon(w, h, face=PAPER, tail=BLUE):
    # a band (cream unless told) with gold trims over two folded tails; the game writes the caption on it
    m = OUTLINE / 2 + 1
    tl = [(m, h * 0.3), (w * 0.14, h * 0.3), (w * 0.14, h - m), (m, h - m), (w * 0.05, h * 0.65)]
    tr = [(w - x, y) for x, y in tl]
    fold_l = [(w * 0.1, h * 0.78), (w * 0.14, h - m), (w * 0.14, h * 0.78)]
    fold_r = [(w - x, y) for x, y in fold_l]
    band = (f'M{w * 0.1:g} {m:g} L{w * 0.9:g} {m:g} L{w * 0.9:g} {h * 0.78:g} L{w * 0.1:g} {h * 0.78:g} Z')
    return (f'<polygon points="{pts(tl)}" fill="{tail}" {stroke()}/><polygon points="{pts(tr)}" fill="{tail}" {stroke()}/>'
            f'<polygon points="{pts(fold_l)}" fill="{darker(tail, 0.4)}" {stroke()}/>'
            f'<polygon points="{pts(fold_r)}" fill="{darker(tail, 0.4)}" {stroke()}/>'
            f'<path d="{band}" fill="{face}"/>'
            f'<rect x="{w * 0.1:g}" y="{h * 0.6:g}" width="{w * 0.8:g}" height="{h * 0.18 - 1:g}" fill="{mix(face, BORDER, 0.12)}"/>'
            f'<path d="M{w * 0.1 + 8:g} {m + 8:g} L{w * 0.9 - 8:g} {m + 8:g} M{w * 0.1 + 8:g} {h * 0.78 - 8:g} '
            f'L{w * 0.9 - 8:g} {h * 0.78 - 8:g}" stroke="{GOLD}" stroke-width="4"/>'
            f'<path d="{band}" fill="none" {stroke()}/>')

write("caption_plate", svg(600, 100, ribbon(600, 100)))


# ---- the emblem and the name -----------------------------------------------------------
SHIELD = "M12 24 Q90 0 168 24 L168 112 Q168 190 90 226 Q12 190 12 112 Z"

def crossed_sword(flip):
    # a sword behind the crest, hilt low, blade up and out past the shield's top corner
    blade = f'<path d="M83 200 L83 -24 L90 -40 L97 -24 L97 200 Z" fill="{PALETTES["01"]["metal"]}" {stroke()}/>'
    hilt = (f'<rect x="68" y="196" width="44" height="12" rx="5" fill="{GOLD}" {stroke()}/>'
            f'<rect x="84" y="206" width="12" height="22" rx="4" fill="{PALETTES["01"]["wood"]}" {stroke()}/>'
            f'<circle cx="90" cy="234" r="8" fill="{GOLD}" {stroke()}/>')
    return f'<g transform="rotate({40 if flip else -40} 90 130)">{blade}{hilt}</g>'

def crest(x, y, s=1.0, swords=True):
    # a gold-rimmed blue shield with the sun under a small crown, on two crossed swords
    crown = [(52, 28), (52, 2), (70, 16), (90, -6), (110, 16), (128, 2), (128, 28)]
    return (f'<g transform="translate({x:g} {y:g}) scale({s:g})">'
            + (crossed_sword(False) + crossed_sword(True) if swords else "") +
            f'<path d="{SHIELD}" fill="{GOLD}" {stroke(LINE, OUTLINE / s)}/>'
            f'<g transform="translate(90 118) scale(0.8) translate(-90 -118)">'
            f'<path d="{SHIELD}" fill="{BLUE}" {stroke(LINE, 4 / s)}/>'
            f'<path d="M90 10 Q160 26 160 26 L160 112 Q160 186 90 220 Z" fill="{darker(BLUE, 0.2)}"/></g>'
            + sun(90, 108, 24) +
            f'<polygon points="{pts(crown)}" fill="{GOLD}" {stroke(LINE, OUTLINE / s)}/>'
            f'<circle cx="90" cy="14" r="5" fill="{RED}"/></g>')

def place_signs(cx, cy, gap):
    # the three places side by side: the sun, a flame, a leaf
    flame = (f'<path d="M{cx} {cy - 13} Q{cx + 12} {cy - 2} {cx + 9} {cy + 6} Q{cx + 6} {cy + 13} {cx} {cy + 13} '
             f'Q{cx - 9} {cy + 13} {cx - 10} {cy + 4} Q{cx - 10} {cy - 4} {cx - 3} {cy - 8} Q{cx - 2} {cy - 3} {cx} {cy - 13} Z" '
             f'fill="{ORANGE}" {stroke(LINE, 3)}/>'
             f'<path d="M{cx} {cy + 1} Q{cx + 4} {cy + 5} {cx + 3} {cy + 9} Q{cx} {cy + 11} {cx - 3} {cy + 9} Q{cx - 4} {cy + 5} {cx} {cy + 1} Z" '
             f'fill="{RED}"/>')
    lx = cx + gap
    leaf = (f'<path d="M{lx - 12} {cy + 10} Q{lx - 12} {cy - 10} {lx + 12} {cy - 12} Q{lx + 10} {cy + 10} {lx - 12} {cy + 10} Z" '
            f'fill="{GREEN}" {stroke(LINE, 3)}/>'
            f'<path d="M{lx - 10} {cy + 8} L{lx + 6} {cy - 6}" stroke="{darker(GREEN, 0.35)}" stroke-width="2.5"/>')
    return sun(cx - gap, cy, 9) + flame + leaf

# Letters as centre lines of thick strokes in a 100 x 130 box: drawn as an outline pass, a face
# pass and a highlight, so they read as bold rounded lettering.
LETTERS = {
    "O": ("M14 65 A36 48 0 1 1 86 65 A36 48 0 1 1 14 65 Z", 100),
    "S": ("M80 32 Q74 17 50 17 Q20 17 20 41 Q20 60 50 65 Q80 70 80 90 Q80 113 50 113 Q26 113 18 98", 100),
    "T": ("M12 17 L88 17 M50 17 L50 113", 100),
    "R": ("M22 113 L22 17 L54 17 Q82 17 82 41.5 Q82 66 54 66 L22 66 M52 66 L82 113", 100),
    "A": ("M12 113 L50 17 L88 113 M30 80 L70 80", 100),
    "L": ("M24 17 L24 113 L80 113", 90),
}

def lettering(word, x, y, s, width=28):
    # gold faces with a highlight over a royal-blue depth, each pass outlined
    placed, cx = [], x
    for ch in word:
        d, adv = LETTERS[ch]
        placed.append(f'<path transform="translate({cx:g} {y:g}) scale({s:g})" d="{d}"/>')
        cx += (adv + 6) * s
    group = "".join(placed)
    line = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    return (f'<g transform="translate(0 9)" {line} stroke="{LINE}" stroke-width="{width + 2 * OUTLINE:g}">{group}</g>'
            f'<g transform="translate(0 9)" {line} stroke="{darker(BLUE, 0.15)}" stroke-width="{width:g}">{group}</g>'
            f'<g {line} stroke="{LINE}" stroke-width="{width + 2 * OUTLINE:g}">{group}</g>'
            f'<g {line} stroke="{GOLD}" stroke-width="{width:g}">{group}</g>'
            f'<g transform="translate(-2 -5)" {line} stroke="{lighter(GOLD, 0.6)}" stroke-width="{width * 0.25:g}">{group}</g>')

def title_logo():
    return (f'<g transform="translate(210 190)">{ribbon(680, 80, BLUE, darker(BLUE, 0.2))}</g>'
            + f'<g transform="translate(550 226) scale(1.3) translate(-550 -226)">{place_signs(550, 226, 40)}</g>'
            + crest(44, 38, 0.95)
            + lettering("OSTRAL", 236, 52, 1.0))

write("title_logo", svg(900, 300, title_logo(), "01"))


def app_icon():
    # the crest on a round royal-blue badge with a gold ring
    return (f'<rect x="4" y="4" width="248" height="248" rx="56" fill="{darker(BLUE, 0.25)}"/>'
            f'<circle cx="128" cy="128" r="116" fill="{GOLD}" {stroke(LINE, 6)}/>'
            f'<circle cx="128" cy="128" r="98" fill="{BLUE}" {stroke(LINE, 4)}/>'
            f'<path d="M30 128 A98 98 0 0 0 226 128 Z" fill="{darker(BLUE, 0.15)}"/>'
            + crest(56, 40, 0.8, swords=False))

write("app_icon", svg(256, 256, app_icon(), "01"))


# ---- top menu: stage badge, lock, stones, score plate, carousel arrows -------------------
def stage_button():
    # drawn in white and light greys, so the game's tint gives it the stage colour: a studded ring
    # round a wide white centre that carries the stage's label
    c = 120
    studs = "".join(f'<circle cx="{c + 103 * math.cos(math.radians(a)):.1f}" cy="{c + 103 * math.sin(math.radians(a)):.1f}" '
                    f'r="6" fill="#ffffff" {stroke(LINE, 3)}/>' for a in range(0, 360, 30))
    return (f'<circle cx="{c}" cy="{c}" r="114" fill="#c8c8c8"/>'
            f'<path d="M{c - 114} {c} A114 114 0 0 0 {c + 114} {c} Z" fill="#a9a9a9"/>'
            f'<path d="M{c - 96} {c - 40} A104 104 0 0 1 {c + 96} {c - 40}" fill="none" stroke="#f2f2f2" stroke-width="6" '
            'stroke-linecap="round"/>'
            f'<circle cx="{c}" cy="{c}" r="114" fill="none" {stroke()}/>'
            + studs +
            f'<circle cx="{c}" cy="{c}" r="91" fill="#ffffff" {stroke(LINE, 4)}/>'
            f'<path d="M{c - 76} {c + 34} A84 84 0 0 0 {c + 76} {c + 34}" fill="none" stroke="#e6e6e6" stroke-width="10" '
            'stroke-linecap="round"/>')

write("stage_button", svg(240, 240, stage_button()))

write("stage_lock", svg(80, 80,
      outlined("M24 38 L24 26 Q24 10 40 10 Q56 10 56 26 L56 38", PALETTES["01"]["metal"], 6, 4) +
      f'<rect x="13" y="34" width="54" height="40" rx="8" fill="{GOLD}" {stroke()}/>'
      f'<path d="M13 58 L67 58 L67 66 Q67 74 59 74 L21 74 Q13 74 13 66 Z" fill="{darker(GOLD, 0.2)}"/>'
      f'<rect x="13" y="34" width="54" height="40" rx="8" fill="none" {stroke()}/>'
      f'<path d="M40 46 L40 60" stroke="{LINE}" stroke-width="7" stroke-linecap="round"/>'
      f'<circle cx="40" cy="47" r="5.5" fill="{LINE}"/>'))

GEM = [(35, 5), (60, 22), (52, 62), (18, 62), (10, 22)]

def stone():
    # a violet crystal: a light left facet, a dark right facet, a bright top
    return (facets([(GEM, VIOLET),
                    ([(35, 5), (10, 22), (18, 62), (35, 48)], lighter(VIOLET, 0.3)),
                    ([(35, 5), (60, 22), (52, 62), (35, 48)], darker(VIOLET, 0.25)),
                    ([(35, 5), (48, 14), (35, 24), (22, 14)], lighter(VIOLET, 0.65))], GEM) +
            '<path d="M20 26 L24 48" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-opacity="0.8"/>')

write("stone", svg(70, 70, stone()))
write("stone_empty", svg(70, 70,
      f'<polygon points="{pts(GEM)}" fill="{LINE}" fill-opacity="0.45"/>'
      f'<polygon points="{pts([(35, 12), (53, 25), (47, 56), (23, 56), (17, 25)])}" fill="none" stroke="#ffffff" '
      'stroke-opacity="0.35" stroke-width="3" stroke-linejoin="round"/>'
      f'<polygon points="{pts(GEM)}" fill="none" {stroke(BORDER, 5)}/>'))

def score_plate():
    # a cream plate with a gold star at its left end; the score is written across the middle
    star5 = star(40, 45, 26, 11, 5)
    return (panel(400, 90, 30, 6) +
            f'<polygon points="{pts(star5)}" fill="{GOLD}" {stroke(LINE, 4)}/>')

write("score_plate", svg(400, 90, score_plate()))

def arrow(flip):
    # a chunky gold arrow pointing left, or right when flipped, its lower half in shade
    shape = [(14, 45), (50, 10), (50, 28), (78, 28), (78, 62), (50, 62), (50, 80)]
    lower = [(14, 45), (78, 45), (78, 62), (50, 62), (50, 80)]
    if flip:
        shape, lower = [(90 - x, y) for x, y in shape], [(90 - x, y) for x, y in lower]
    return facets([(shape, GOLD), (lower, darker(GOLD, 0.15))], shape)

write("arrow_left", svg(90, 90, arrow(False)))
write("arrow_right", svg(90, 90, arrow(True)))


def player_circle():
    # a glowing disc lying on the ground under a character
    return ('<defs><radialGradient id="glow" cx="50%" cy="50%" r="50%">'
            '<stop offset="0%" stop-color="#fffaf0" stop-opacity="0.95"/>'
            f'<stop offset="60%" stop-color="{GOLD}" stop-opacity="0.55"/>'
            f'<stop offset="100%" stop-color="{GOLD}" stop-opacity="0"/></radialGradient></defs>'
            '<ellipse cx="160" cy="50" rx="158" ry="48" fill="url(#glow)"/>'
            f'<ellipse cx="160" cy="50" rx="126" ry="34" fill="none" stroke="{GOLD}" stroke-width="6"/>'
            '<ellipse cx="160" cy="50" rx="104" ry="27" fill="none" stroke="#fffaf0" stroke-width="3" stroke-opacity="0.9"/>')

write("player_circle", svg(320, 100, player_circle()))


# ---- formation screen -----------------------------------------------------------------------
def slot(glow):
    # a formation slot round a 1.2-unit icon: a brown frame on a shaded well, or, as a drop target,
    # a gold frame with a halo on a pale well; gold studs at the corners
    frame = GOLD if glow else BORDER
    out = []
    if glow:
        out += [f'<rect x="4" y="4" width="132" height="132" rx="28" fill="none" stroke="{lighter(GOLD, 0.5)}" '
                f'stroke-width="8" stroke-opacity="0.6"/>',
                f'<rect x="10" y="10" width="120" height="120" rx="22" fill="#fff8dc" fill-opacity="0.55"/>']
    else:
        out += [f'<rect x="10" y="10" width="120" height="120" rx="22" fill="{mix(PAPER, BORDER, 0.2)}" fill-opacity="0.85"/>',
                f'<path d="M20 40 Q20 20 40 20 L100 20" fill="none" stroke="{mix(PAPER, BORDER, 0.45)}" stroke-width="5" '
                'stroke-linecap="round"/>']
    out += [f'<rect x="10" y="10" width="120" height="120" rx="22" fill="none" {stroke(LINE, 12)}/>',
            f'<rect x="10" y="10" width="120" height="120" rx="22" fill="none" stroke="{frame}" stroke-width="6"/>']
    out += [f'<circle cx="{x}" cy="{y}" r="6" fill="{GOLD}" {stroke(LINE, 3)}/>' for x in (14, 126) for y in (14, 126)]
    return "".join(out)

write("slot_frame", svg(140, 140, slot(False)))
write("slot_highlight", svg(140, 140, slot(True)))

write("drag_mark", svg(120, 120,
      f'<circle cx="60" cy="60" r="50" fill="#ffffff" fill-opacity="0.35" stroke="{LINE}" stroke-width="16"/>'
      f'<circle cx="60" cy="60" r="50" fill="none" stroke="{GOLD}" stroke-width="8"/>'
      + outlined("M60 36 L60 84 M36 60 L84 60", "#ffffff", 9, 4.5)))

def select_cursor():
    # a bold gold ring round the selected icon, a pale inner glow and four pointers aimed inwards
    marks = "".join(f'<polygon transform="rotate({a} 65 65)" points="{pts([(65, 24), (53, 5), (77, 5)])}" '
                    f'fill="{GOLD}" {stroke(LINE, 4)}/>' for a in (0, 90, 180, 270))
    return (f'<circle cx="65" cy="65" r="54" fill="none" stroke="{LINE}" stroke-width="15"/>'
            f'<circle cx="65" cy="65" r="54" fill="none" stroke="{GOLD}" stroke-width="8"/>'
            f'<circle cx="65" cy="65" r="46" fill="none" stroke="#fff8dc" stroke-width="4" stroke-opacity="0.7"/>'
            + marks)

write("select_cursor", svg(130, 130, select_cursor()))

write("roster_strip", svg(1200, 180, panel(1200, 180, 40, 8)))


# ---- the three player characters: 2.4 x 3.2 units, feet at (120, 306), facing front-left ----
# Chibi figures like the units (about 2.5 heads), in their place's palette classes, so `@shadow`
# gives them the enemy look too.
PW, PH, PFEET = 240, 320, (120, 306)

def eyes(y, left=98, right=136):
    # two big eyes looking to the front-left, with highlights and blush
    out = []
    for x, rx in ((left, 8), (right, 7)):
        out += [f'<ellipse class="eye" cx="{x}" cy="{y}" rx="{rx}" ry="11"/>',
                f'<circle cx="{x - 2.5}" cy="{y - 4}" r="3.2" fill="#ffffff"/>',
                f'<ellipse class="cheek" cx="{x - 4}" cy="{y + 17}" rx="9" ry="5"/>']
    return "".join(out)

def player(place, back, body, head, front):
    # back: behind the body (hair, cape, wings); front: the arm and what it holds, over everything
    shadow = f'<ellipse cx="{PFEET[0]}" cy="{PFEET[1]}" rx="66" ry="10" fill="#000" fill-opacity="0.22"/>'
    write(f"player{place}", svg(PW, PH, shadow + back + body + head + front, place),
          {"pivot": [0.5, round(1 - PFEET[1] / PH, 4)]})

# Sun Kingdom knight-princess: long hair under a gold tiara, blue gown, breastplate with the sun,
# a sword held up at her side
player("01",
       back=('<path class="hair" d="M60 104 Q54 40 118 36 Q184 40 178 106 Q184 166 170 204 Q150 190 146 158 L92 158 '
             'Q88 190 68 204 Q54 166 60 104 Z"/>'
             '<path class="dark" d="M84 156 Q60 232 50 292 L190 292 Q180 232 156 156 Z"/>'),
       body=('<rect class="metal" x="94" y="266" width="22" height="38" rx="9"/>'
             '<rect class="metal" x="124" y="266" width="22" height="38" rx="9"/>'
             '<path class="main" d="M88 196 Q66 250 60 286 Q120 302 180 286 Q174 250 152 196 Z"/>'
             '<path class="shade" d="M134 200 L150 200 Q170 248 176 284 Q160 290 146 290 Z"/>'
             '<path class="accent" d="M60 280 Q120 296 180 280 L182 290 Q120 306 58 290 Z"/>'
             '<path class="metal" d="M88 152 Q84 180 90 206 L150 206 Q156 180 152 152 Q120 140 88 152 Z"/>'
             '<rect class="accent" x="86" y="198" width="68" height="11" rx="4"/>'
             + sun(120, 174, 9) +
             capsule(152, 162, 164, 198, 20, "main") + '<circle class="skin" cx="166" cy="202" r="10"/>'),
       head=('<ellipse class="skin" cx="118" cy="102" rx="58" ry="54"/>'
             '<path class="hair" d="M60 100 Q60 44 118 42 Q176 44 178 100 Q162 76 142 68 Q130 88 100 82 Q92 74 84 78 '
             'Q70 86 60 100 Z"/>'
             '<path d="M78 70 Q96 54 120 52" fill="none" stroke="#ffffff" stroke-width="5" stroke-opacity="0.35" '
             'stroke-linecap="round"/>'
             + eyes(110) +
             '<path d="M108 134 Q114 139 120 134" fill="none" stroke="#2a1f2e" stroke-width="3" stroke-linecap="round"/>'
             '<path class="accent" d="M84 58 L90 34 L104 48 L118 24 L132 48 L146 34 L152 58 Q118 48 84 58 Z"/>'
             '<circle class="main" cx="118" cy="46" r="6"/>'),
       front=(capsule(88, 162, 62, 196, 20, "main") +
              '<path class="accent" d="M74 166 Q76 148 94 148 Q104 150 104 160 Q92 158 74 166 Z"/>'
              '<path class="accent" d="M166 166 Q164 148 146 148 Q136 150 136 160 Q148 158 166 166 Z"/>'
              '<path class="metal" d="M50 190 L50 78 L57 62 L64 78 L64 190 Z"/>'
              '<path d="M57 80 L57 184" stroke="#ffffff" stroke-width="3" stroke-opacity="0.7"/>'
              '<rect class="accent" x="38" y="186" width="38" height="10" rx="4"/>'
              '<rect class="wood" x="52" y="194" width="10" height="18" rx="3"/>'
              '<circle class="accent" cx="57" cy="216" r="6"/>'
              '<circle class="skin" cx="58" cy="200" r="11"/>'))

# Ember Realm imp-king: red skin, orange horns and cape, a gold crown, bat wings, a pitchfork sceptre
CROWN_GOLD = f'fill="{GOLD}" {stroke()}'
player("02",
       back=('<path class="dark" d="M84 176 Q40 118 14 146 Q34 154 26 178 Q46 170 48 194 Q62 182 84 196 Z"/>'
             '<path class="dark" d="M156 176 Q200 118 226 146 Q206 154 214 178 Q194 170 192 194 Q178 182 156 196 Z"/>'
             '<path class="skin" d="M150 256 Q200 266 202 232 Q204 210 222 214 L222 224 Q212 222 212 236 '
             'Q210 280 150 268 Z"/>'
             '<path class="accent" d="M214 206 L232 216 L216 230 Z"/>'
             '<path class="accent" d="M80 158 Q56 232 48 292 L192 292 Q184 232 160 158 Z"/>'
             '<path class="shade" d="M150 164 Q176 232 184 288 L166 288 Q156 230 142 170 Z"/>'),
       body=('<rect class="skin" x="94" y="262" width="22" height="36" rx="9"/>'
             '<rect class="skin" x="124" y="262" width="22" height="36" rx="9"/>'
             '<ellipse class="dark" cx="102" cy="300" rx="16" ry="8"/><ellipse class="dark" cx="140" cy="300" rx="16" ry="8"/>'
             '<ellipse class="skin" cx="120" cy="220" rx="54" ry="52"/>'
             '<ellipse class="light" cx="112" cy="228" rx="32" ry="30"/>'
             '<path class="dark" d="M68 238 Q120 262 172 238 L168 264 Q120 284 72 264 Z"/>'
             f'<rect x="70" y="232" width="100" height="10" rx="4" {CROWN_GOLD}/>'
             + capsule(160, 192, 168, 226, 18, "skin") + '<circle class="skin" cx="168" cy="230" r="10"/>'),
       head=('<path class="accent" d="M72 88 Q50 62 60 30 Q74 52 94 66 Z"/>'
             '<path class="accent" d="M152 60 Q166 32 182 24 Q180 48 166 72 Z"/>'
             '<path class="skin" d="M66 100 L24 80 L62 128 Z"/><path class="skin" d="M170 100 L212 82 L174 128 Z"/>'
             '<ellipse class="skin" cx="118" cy="106" rx="58" ry="52"/>'
             '<path class="light" d="M80 80 Q100 66 124 68 Q104 76 90 90 Z"/>'
             + eyes(110) +
             '<path d="M84 92 L108 100 M126 100 L148 92" stroke="#2a1f2e" stroke-width="5" stroke-linecap="round"/>'
             '<path d="M96 130 Q116 146 138 130 Q116 138 96 130 Z" fill="#ffffff" stroke="#2a1f2e" stroke-width="3" '
             'stroke-linejoin="round"/>'
             f'<path d="M84 64 L88 26 L104 44 L118 16 L132 44 L148 26 L152 64 Q118 54 84 64 Z" {CROWN_GOLD}/>'
             '<circle class="main" cx="118" cy="50" r="6"/><circle class="main" cx="96" cy="54" r="4"/>'
             '<circle class="main" cx="140" cy="54" r="4"/>'),
       front=(capsule(80, 194, 48, 222, 18, "skin") +
              '<rect class="wood" x="38" y="46" width="10" height="244" rx="4"/>'
              '<path class="metal" d="M22 68 L22 34 L28 22 L32 34 L32 58 L38 58 L38 24 L43 12 L48 24 L48 58 L54 58 '
              'L54 34 L58 22 L64 34 L64 68 Z"/>'
              '<circle class="skin" cx="44" cy="226" r="11"/>'))

# Moss Wood witch-girl: violet hair and a wide pointed hat, green dress with a violet sash,
# striped stockings, a staff with a glowing orb
player("03",
       back=('<path class="hair" d="M60 116 Q56 66 118 62 Q182 66 178 120 Q186 180 174 216 Q150 200 148 166 L90 166 '
             'Q88 200 66 216 Q54 180 60 116 Z"/>'),
       body=('<rect class="dark" x="96" y="250" width="20" height="48" rx="8"/>'
             '<rect class="dark" x="124" y="250" width="20" height="48" rx="8"/>'
             + "".join(f'<rect class="accentf" x="{x}" y="{y}" width="16" height="6"/>' for x in (98, 126)
                       for y in (274, 284)) +
             '<path class="accent" d="M88 298 Q88 290 106 290 Q118 292 116 304 L86 304 Z"/>'
             '<path class="accent" d="M124 304 Q122 292 134 290 Q152 290 152 298 L154 304 Z"/>'
             '<path class="main" d="M90 166 Q70 226 58 264 Q74 254 86 272 Q100 256 120 274 Q140 256 154 272 Q166 254 182 264 '
             'Q170 226 150 166 Q120 156 90 166 Z"/>'
             '<path class="shade" d="M136 170 L150 170 Q164 222 174 258 Q164 256 156 266 Z"/>'
             '<path class="accent" d="M88 200 L152 200 L150 212 L90 212 Z"/>'
             '<path class="accent" d="M120 206 L102 194 L102 220 Z"/><path class="accent" d="M120 206 L138 194 L138 220 Z"/>'
             + capsule(150, 176, 164, 208, 18, "main") + '<circle class="skin" cx="166" cy="212" r="10"/>'),
       head=('<ellipse class="skin" cx="118" cy="118" rx="56" ry="50"/>'
             '<path class="hair" d="M62 118 Q62 70 118 68 Q174 70 176 118 Q160 96 140 88 Q128 104 100 98 Q84 96 62 118 Z"/>'
             + eyes(124) +
             '<path d="M108 148 Q114 152 120 148" fill="none" stroke="#2a1f2e" stroke-width="3" stroke-linecap="round"/>'
             '<ellipse class="accent" cx="118" cy="76" rx="86" ry="17"/>'
             '<path class="accent" d="M76 72 Q88 36 110 14 Q136 0 170 12 Q146 16 138 32 Q150 52 160 72 Q118 62 76 72 Z"/>'
             '<path class="main" d="M80 62 Q118 52 156 62 L160 74 Q118 64 76 74 Z"/>'
             f'<polygon points="{pts(star(118, 40, 10, 4.5, 5))}" fill="{GOLD}" {stroke(LINE, 3)}/>'),
       front=(capsule(88, 176, 62, 206, 18, "main") +
              f'<circle cx="56" cy="46" r="28" fill="{VIOLET}" fill-opacity="0.3"/>'
              '<rect class="wood" x="51" y="58" width="10" height="236" rx="4"/>'
              '<path class="wood" d="M46 60 Q40 44 56 40 Q72 44 66 60 Z"/>'
              '<circle class="accent" cx="56" cy="40" r="15"/>'
              '<circle cx="51" cy="35" r="5" fill="#ffffff" fill-opacity="0.8"/>'
              '<circle class="skin" cx="56" cy="212" r="11"/>'))


# ---- title backdrop: 17.78 x 10 units (the 16:9 view), one silhouette for each place ----------
TW, TH = 1778, 1000

def cloud(x, y, s):
    return (f'<g transform="translate({x} {y}) scale({s})" fill="#fbfdff">'
            '<circle cx="0" cy="0" r="40"/><circle cx="45" cy="-15" r="52"/><circle cx="100" cy="0" r="38"/>'
            '<rect x="0" y="0" width="100" height="38"/></g>')

def castle(x, base, colour, roof):
    # the Sun Kingdom's castle: a keep between two towers with cone roofs and banners
    out = [f'<g transform="translate({x} {base})" fill="{colour}">',
           '<rect x="0" y="-170" width="70" height="170"/><rect x="230" y="-170" width="70" height="170"/>',
           '<rect x="60" y="-120" width="180" height="120"/><rect x="110" y="-230" width="80" height="230"/>']
    out += [f'<rect x="{64 + i * 36}" y="-140" width="22" height="22"/>' for i in range(5)]
    out += [f'<path d="M{cx - 44} {top} L{cx} {top - 90} L{cx + 44} {top} Z" fill="{roof}"/>'
            for cx, top in ((35, -170), (265, -170), (150, -230))]
    out += [f'<path d="M{cx} {top - 90} L{cx} {top - 130} L{cx + 34} {top - 118} L{cx} {top - 106}" fill="{GOLD}" '
            f'stroke="{colour}" stroke-width="4"/>' for cx, top in ((35, -170), (265, -170), (150, -230))]
    out += ['<path d="M130 0 L130 -50 Q150 -76 170 -50 L170 0 Z" fill="#f6ead0" fill-opacity="0.35"/>', '</g>']
    return "".join(out)

def volcano(cx, base, colour, h=300):
    # the Ember Realm's volcano: a smoking cone with a glowing crater and lava runs
    top = base - h
    glow = ('<defs><radialGradient id="lava" gradientUnits="userSpaceOnUse" cx="{0}" cy="{1}" r="150">'
            '<stop offset="0%" stop-color="#ffd36b" stop-opacity="0.9"/>'
            f'<stop offset="45%" stop-color="{ORANGE}" stop-opacity="0.4"/>'
            f'<stop offset="100%" stop-color="{RED}" stop-opacity="0"/></radialGradient></defs>').format(cx, top)
    smoke = "".join(f'<circle cx="{cx + dx}" cy="{top - dy}" r="{r}" fill="#a89aa6" fill-opacity="{o}"/>'
                    for dx, dy, r, o in ((6, 24, 30, 0.55), (46, 60, 40, 0.45), (100, 92, 48, 0.35), (170, 112, 44, 0.25)))
    return (glow + f'<circle cx="{cx}" cy="{top}" r="150" fill="url(#lava)"/>' + smoke +
            f'<path d="M{cx - 280} {base} Q{cx - 120} {base - h * 0.6:g} {cx - 50} {top} L{cx + 50} {top} '
            f'Q{cx + 120} {base - h * 0.6:g} {cx + 280} {base} Z" fill="{colour}"/>'
            f'<path d="M{cx - 50} {top} Q{cx} {top + 18} {cx + 50} {top} L{cx + 40} {top + 14} '
            f'Q{cx} {top + 28} {cx - 40} {top + 14} Z" fill="{ORANGE}"/>'
            f'<path d="M{cx - 16} {top + 16} Q{cx - 34} {top + 80} {cx - 76} {top + 130} Q{cx - 42} {top + 90} '
            f'{cx - 6} {top + 18} Z M{cx + 20} {top + 18} Q{cx + 34} {top + 60} {cx + 60} {top + 96} '
            f'Q{cx + 26} {top + 64} {cx + 10} {top + 16} Z" fill="{ORANGE}" fill-opacity="0.85"/>')

def forest(x0, x1, base, colour, light):
    # the Moss Wood: a row of pointed firs round one great round-crowned tree
    out = []
    for i, x in enumerate(range(x0, x1, 46)):
        h = 130 + (i * 37) % 90
        out.append(f'<path d="M{x - 34} {base} L{x} {base - h} L{x + 34} {base} Z" fill="{colour if i % 2 else light}"/>')
    mid = (x0 + x1) // 2
    out.append(f'<rect x="{mid - 16}" y="{base - 220}" width="32" height="220" fill="{colour}"/>'
               f'<circle cx="{mid}" cy="{base - 260}" r="90" fill="{colour}"/>'
               f'<circle cx="{mid - 70}" cy="{base - 210}" r="60" fill="{colour}"/>'
               f'<circle cx="{mid + 72}" cy="{base - 214}" r="58" fill="{colour}"/>'
               f'<circle cx="{mid - 20}" cy="{base - 290}" r="30" fill="{light}"/>')
    return "".join(out)

def bush(x, y, s):
    # a round green bush with a lighter top and a few gold flowers, standing on (x, y)
    return (f'<g transform="translate({x} {y}) scale({s})">'
            '<circle cx="-60" cy="-40" r="50" fill="#3f7a3a"/><circle cx="10" cy="-70" r="70" fill="#4f8f3e"/>'
            '<circle cx="80" cy="-36" r="46" fill="#3f7a3a"/><rect x="-110" y="-40" width="236" height="40" fill="#3f7a3a"/>'
            '<circle cx="-10" cy="-100" r="26" fill="#5fa04a"/>'
            + "".join(f'<circle cx="{fx}" cy="{fy}" r="7" fill="{GOLD}"/>' for fx, fy in ((-50, -60), (30, -40), (60, -80)))
            + '</g>')

def title_far():
    far_hills = mix("#9db5d8", "#6f6580", 0.15)
    out = ['<defs><linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="760">'
           '<stop offset="0%" stop-color="#6fa8ec"/><stop offset="65%" stop-color="#cfe4f7"/>'
           '<stop offset="100%" stop-color="#f6ead0"/></linearGradient></defs>',
           f'<rect x="0" y="0" width="{TW}" height="{TH}" fill="url(#sky)"/>',
           cloud(120, 140, 1.0), cloud(700, 90, 0.7), cloud(1450, 170, 1.1), cloud(1050, 260, 0.6),
           f'<path d="{ridge(TW, 580, 150, 130, 5)} L{TW} {TH} L0 {TH} Z" fill="{far_hills}"/>',
           castle(150, 560, mix("#8aa3c9", BLUE, 0.2), mix("#8aa3c9", BLUE, 0.45)),
           volcano(900, 590, mix("#9a90a4", RED, 0.22)),
           forest(1290, 1740, 580, mix("#7f9f8a", GREEN, 0.35), mix("#9bb8a0", GREEN, 0.25)),
           f'<path d="{ridge(TW, 600, 40, 220, 9, True)} L{TW} {TH} L0 {TH} Z" fill="#b7cfa0"/>',
           f'<path d="{ridge(TW, 650, 24, 300, 4, True)} L{TW} {TH} L0 {TH} Z" fill="#8cc56a"/>',
           f'<rect x="0" y="668" width="{TW}" height="{TH - 668}" fill="#7dbb5c"/>',
           # the road the title's parade walks on (feet at world y = -2, 700 here)
           f'<rect x="0" y="676" width="{TW}" height="70" fill="#d9b77e"/>',
           f'<rect x="0" y="676" width="{TW}" height="6" fill="#b8935a"/>',
           f'<rect x="0" y="740" width="{TW}" height="6" fill="#b8935a"/>',
           f'<path d="{ridge(TW, 860, 20, 260, 6, True)} L{TW} {TH} L0 {TH} Z" fill="#6da84f"/>']
    out += [bush(90, TH, 1.3), bush(1700, TH, 1.1), bush(1560, TH + 20, 0.7)]
    out += [f'<circle cx="{x}" cy="{780 + (i * 29) % 190}" r="{4 + i % 3}" fill="{GOLD if i % 3 else PAPER}"/>'
            for i, x in enumerate(range(40, TW, 97))]
    return "\n".join(out)

write("title_far", svg(TW, TH, title_far()))
