"""Writes the SVG sprites of the menus (assets/Sprites/UI/Menu): title, buttons, panels, gauges,
the top menu's characters and stage badges, and the formation screen's frames.

Run: python3 content/art/make_ui.py assets/Sprites
100 SVG units are one world unit; every sprite's canvas is its contract size (names and sizes are
used by the screens' code). Labels are drawn by the game, so no picture holds text. The place
palettes and the sun sign come from make_sprites.py, read without running it.
"""
import ast, json, math, os, sys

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

_S = borrow({"LINE", "PALETTES", "css", "sun", "ridge"})
LINE, PALETTES, css, sun, ridge = _S["LINE"], _S["PALETTES"], _S["css"], _S["sun"], _S["ridge"]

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
    # place: the unit classes of that place's palette (the figures and the sun sign use them)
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

def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)

def star(cx, cy, r_out, r_in, n, turn=-90):
    # the corners of an n-pointed star, the first point at angle `turn`
    out = []
    for i in range(2 * n):
        a = math.radians(turn + i * 180 / n)
        r = r_out if i % 2 == 0 else r_in
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


# ---- buttons and panels -----------------------------------------------------------
def button(w, h, colour, rx=None):
    # a rounded slab: body colour, a lighter top band, a darker bottom edge, the dark outline
    m = OUTLINE / 2 + 1
    rx = (h - 2 * m) * 0.32 if rx is None else rx
    bw, bh = w - 2 * m, h - 2 * m
    edge = bh * 0.16
    return (f'<rect x="{m:g}" y="{m:g}" width="{bw:g}" height="{bh:g}" rx="{rx:.1f}" fill="{darker(colour, 0.28)}"/>'
            f'<rect x="{m:g}" y="{m:g}" width="{bw:g}" height="{bh - edge:.1f}" rx="{rx:.1f}" fill="{colour}"/>'
            f'<rect x="{m + rx * 0.45:.1f}" y="{m + bh * 0.09:.1f}" width="{bw - rx * 0.9:.1f}" height="{bh * 0.3:.1f}" '
            f'rx="{bh * 0.15:.1f}" fill="{lighter(colour, 0.45)}" fill-opacity="0.8"/>'
            f'<rect x="{m:g}" y="{m:g}" width="{bw:g}" height="{bh:g}" rx="{rx:.1f}" fill="none" {stroke()}/>')

for name, colour in [("blue", BLUE), ("red", RED), ("green", GREEN), ("gold", GOLD)]:
    write(f"button_{name}", svg(360, 100, button(360, 100, colour)))
write("start_button", svg(440, 120, button(440, 120, GOLD)))


def panel(w, h, r=36, border=8):
    # cream paper, a warm brown border, a shade band along the bottom and a thin inner line
    m = border / 2 + 1
    inner = m + border + 6
    return (f'<rect x="{m:g}" y="{m:g}" width="{w - 2 * m:g}" height="{h - 2 * m:g}" rx="{r}" fill="{PAPER}"/>'
            f'<path d="M{m + r:g} {h - m - 34:g} L{w - m - r:g} {h - m - 34:g} Q{w - m - 6:g} {h - m - 34:g} {w - m:g} {h - m - 40:g} '
            f'L{w - m:g} {h - m - r:g} Q{w - m:g} {h - m:g} {w - m - r:g} {h - m:g} L{m + r:g} {h - m:g} '
            f'Q{m:g} {h - m:g} {m:g} {h - m - r:g} L{m:g} {h - m - 40:g} Q{m + 6:g} {h - m - 34:g} {m + r:g} {h - m - 34:g} Z" '
            f'fill="{mix(PAPER, BORDER, 0.12)}"/>'
            f'<rect x="{inner:g}" y="{inner:g}" width="{w - 2 * inner:g}" height="{h - 2 * inner:g}" rx="{r - inner + m:g}" '
            f'fill="none" stroke="{mix(PAPER, BORDER, 0.45)}" stroke-width="3"/>'
            f'<rect x="{m:g}" y="{m:g}" width="{w - 2 * m:g}" height="{h - 2 * m:g}" rx="{r}" fill="none" '
            f'{stroke(BORDER, border)}/>')

write("panel_large", svg(1200, 700, panel(1200, 700)))
write("panel_dialog", svg(800, 450, panel(800, 450)))
write("panel_detail", svg(600, 420, panel(600, 420, 30)))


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

for name, body in [("back", glyph_back()), ("gear", glyph_gear()), ("formation", glyph_formation()),
                   ("online", glyph_online())]:
    write(f"icon_{name}", svg(80, 80, body))


# ---- options: gauge, knob, mute and language marks ---------------------------------
def gauge_bar():
    # the wedge fills the whole 4.2 units: a tap at x maps to (x + 2.1) / 4.2
    m = OUTLINE / 2 + 0.5
    track = [(m, 26), (420 - m, m), (420 - m, 40 - m), (m, 40 - m)]
    lit = [(m, 26), (210, 14.5), (210, 40 - m), (m, 40 - m)]
    return (f'<polygon points="{pts(track)}" fill="{mix(PAPER, BORDER, 0.25)}"/>'
            f'<polygon points="{pts(lit)}" fill="{GOLD}"/>'
            f'<polygon points="{pts(track)}" fill="none" {stroke()}/>')

write("gauge_bar", svg(420, 40, gauge_bar()))
write("gauge_knob", svg(50, 70,
      f'<path d="M25 67 L6 48 L6 10 Q6 4 12 4 L38 4 Q44 4 44 10 L44 48 Z" fill="{BLUE}" {stroke()}/>'
      f'<rect x="13" y="11" width="24" height="10" rx="5" fill="{lighter(BLUE, 0.45)}"/>'
      f'<path d="M18 30 L18 44 M25 30 L25 46 M32 30 L32 44" stroke="{darker(BLUE, 0.35)}" stroke-width="3" '
      'stroke-linecap="round"/>'))


def speaker():
    return (f'<path d="M8 22 L18 22 L30 11 L30 49 L18 38 L8 38 Z" fill="{GLYPH}" {stroke(LINE, 3)}/>')

write("mute_mark", svg(60, 60, speaker() +
      f'<path d="M36 20 L54 40 M54 20 L36 40" stroke="{LINE}" stroke-width="11" stroke-linecap="round"/>'
      f'<path d="M36 20 L54 40 M54 20 L36 40" stroke="{RED}" stroke-width="6" stroke-linecap="round"/>'))
write("lang_mark", svg(60, 60,
      f'<circle cx="30" cy="30" r="26" fill="{GREEN}" {stroke()}/>'
      f'<path d="M17 31 L26 40 L43 21" fill="none" stroke="{LINE}" stroke-width="11" stroke-linecap="round" '
      'stroke-linejoin="round"/>'
      f'<path d="M17 31 L26 40 L43 21" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" '
      'stroke-linejoin="round"/>'))

write("fade", svg(100, 100, '<rect x="0" y="0" width="100" height="100" fill="#ffffff"/>'))


# ---- caption ribbon: 6 x 1 units -----------------------------------------------------
def ribbon(w, h, face=PAPER, tail=BLUE, trim=GOLD):
    # a cream band over two folded tails; the game writes the caption on the band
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
            f'L{w * 0.9 - 8:g} {h * 0.78 - 8:g}" stroke="{trim}" stroke-width="4"/>'
            f'<path d="{band}" fill="none" {stroke()}/>')

write("caption_plate", svg(600, 100, ribbon(600, 100)))


# ---- the emblem and the name -----------------------------------------------------------
SHIELD = "M12 24 Q90 0 168 24 L168 112 Q168 190 90 226 Q12 190 12 112 Z"

def crest(x, y, s=1.0):
    # a gold-rimmed blue shield with the sun, under a small crown
    crown = [(52, 28), (52, 2), (70, 16), (90, -6), (110, 16), (128, 2), (128, 28)]
    return (f'<g transform="translate({x:g} {y:g}) scale({s:g})">'
            f'<path d="{SHIELD}" fill="{GOLD}" {stroke(LINE, OUTLINE / s)}/>'
            f'<g transform="translate(90 118) scale(0.8) translate(-90 -118)">'
            f'<path d="{SHIELD}" fill="{BLUE}" {stroke(LINE, 4 / s)}/>'
            f'<path d="M90 10 Q160 26 160 26 L160 112 Q160 186 90 220 Z" fill="{darker(BLUE, 0.2)}"/></g>'
            + sun(90, 108, 24) +
            f'<polygon points="{pts(crown)}" fill="{GOLD}" {stroke(LINE, OUTLINE / s)}/>'
            f'<circle cx="90" cy="14" r="5" fill="{RED}"/></g>')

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

def lettering(word, x, y, s, face=GOLD, depth=BLUE, width=28):
    placed, cx = [], x
    for ch in word:
        d, adv = LETTERS[ch]
        placed.append(f'<path transform="translate({cx:g} {y:g}) scale({s:g})" d="{d}"/>')
        cx += (adv + 6) * s
    group = "".join(placed)
    line = f'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    return (f'<g transform="translate(0 9)" {line} stroke="{LINE}" stroke-width="{width + 2 * OUTLINE:g}">{group}</g>'
            f'<g transform="translate(0 9)" {line} stroke="{darker(depth, 0.15)}" stroke-width="{width:g}">{group}</g>'
            f'<g {line} stroke="{LINE}" stroke-width="{width + 2 * OUTLINE:g}">{group}</g>'
            f'<g {line} stroke="{face}" stroke-width="{width:g}">{group}</g>'
            f'<g transform="translate(-2 -5)" {line} stroke="{lighter(face, 0.6)}" stroke-width="{width * 0.25:g}">{group}</g>')

def title_logo():
    return (f'<g transform="translate(210 190)">{ribbon(680, 80, BLUE, darker(BLUE, 0.2))}</g>'
            + lettering("OSTRAL", 236, 52, 1.0)
            + crest(14, 36, 1.0))

write("title_logo", svg(900, 300, title_logo(), "01"))


def app_icon():
    # the crest on a round royal-blue badge with a gold ring
    return (f'<rect x="4" y="4" width="248" height="248" rx="56" fill="{darker(BLUE, 0.25)}"/>'
            f'<circle cx="128" cy="128" r="116" fill="{GOLD}" {stroke(LINE, 6)}/>'
            f'<circle cx="128" cy="128" r="98" fill="{BLUE}" {stroke(LINE, 4)}/>'
            f'<path d="M30 128 A98 98 0 0 0 226 128 Z" fill="{darker(BLUE, 0.15)}"/>'
            + crest(64, 42, 0.71))

write("app_icon", svg(256, 256, app_icon(), "01"))
print("menu ui ok")
