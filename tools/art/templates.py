"""One SVG template per sprite kind, in the game's flat style: a dark outline, two-tone flat fills
with a soft top light, the defenders in cool blues and teals, the invaders in their race's colour,
currencies in warm golds, frames in their rarity's colour. Colours and the
variant of a shape come from the sprite's name (crc32), so the same list gives the same art on
every run and a new id gets a drawing of its own without a line here.
"""
import colorsys
import math
import re
import zlib

import invader_forms
import skin_dresses
import event_headers
from art_shapes import star

SIZE = 128
PANEL_SIZE = 96
PANEL_BORDER = 24
# Where an item frame's dark well begins (its outline 1 px either side): WidgetTemplates::ITEM_FRAME_RIM
# is the well's inner edge, ITEM_FRAME_WELL + 1.
ITEM_FRAME_WELL = 10
OUTLINE = "#0b0f1e"

RARITY = {
    "common": 0.60, "uncommon": 0.33, "high": 0.33, "rare": 0.58, "epic": 0.78, "legendary": 0.09,
    "unique": 0.95, "mythic": 0.99, "transcend": 0.48,
}


def h32(text):
    return zlib.crc32(text.encode("utf-8")) & 0xFFFFFFFF


def hsl(h, s, l):
    r, g, b = colorsys.hls_to_rgb(h % 1.0, max(0.0, min(1.0, l)), max(0.0, min(1.0, s)))
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def svg(w, h, body, defs="", zoom=1):
    """A drawing of w x h units, rasterised `zoom` pixels a unit."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            "<defs>%s</defs>\n%s\n</svg>\n" % (w * zoom, h * zoom, w, h, defs, body))


def shade(gid, hue, sat, light):
    """A top-lit linear gradient of one hue."""
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (gid, hsl(hue, sat, light + 0.16), hsl(hue, sat, light - 0.12)))


def glow(gid, color, inner=0.55):
    return ('<radialGradient id="%s"><stop offset="%.2f" stop-color="%s" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (gid, inner, color, color))


def name_of(path):
    return path.rsplit("/", 1)[-1]


# ---- defenders -------------------------------------------------------------------------------

UNIT_SHAPES = {
    "marine": "soldier", "turret": "turret", "archon": "orb", "drfrost": "crystal", "marauder": "tank",
    "bullgom": "tank", "templer": "crystal", "dragoon": "walker", "vessel": "saucer", "vesselship": "saucer",
    "smallvessel": "saucer", "carrier": "carrier", "ninja": "blade", "ninjashuriken": "blade", "thor": "hammer",
    "thorhammer": "hammer", "airman": "jet", "interceptor": "jet", "vordan": "fortress",
}
SHAPES = ["soldier", "turret", "orb", "crystal", "tank", "walker", "saucer", "carrier", "blade", "hammer", "jet"]


def unit_shape(name):
    low = name.lower()
    for key in sorted(UNIT_SHAPES, key=len, reverse=True):
        if low.startswith(key):
            return UNIT_SHAPES[key]
    return SHAPES[h32(low) % len(SHAPES)]


def unit_body(shape, c):
    """Body of a defender seen from above, facing up, in a 128 box. `c` holds fill ids/colours."""
    o = 'stroke="%s" stroke-width="4" stroke-linejoin="round"' % OUTLINE
    f, a, g = "url(#body)", c["accent"], c["glass"]
    if shape == "soldier":
        # A trooper seen from above: the pack on the back, the shoulders, the helmet with its visor,
        # both arms reaching forward to the rifle (never a round mount under a barrel, the turret's look).
        arms = "".join('<path d="M%d 72 L%d 44" stroke="%s" stroke-width="15" stroke-linecap="round"/>'
                       '<path d="M%d 72 L%d 44" stroke="%s" stroke-width="9" stroke-linecap="round"/>'
                       % (x, hx, OUTLINE, x, hx, a) for x, hx in ((36, 58), (92, 70)))
        return ('<rect x="38" y="90" width="52" height="18" rx="7" fill="%s" %s/>'
                '<ellipse cx="64" cy="78" rx="36" ry="22" fill="%s" %s/>'
                '<rect x="59" y="6" width="10" height="50" rx="3" fill="%s" %s/>'
                '<rect x="55" y="24" width="18" height="8" rx="2" fill="%s" %s/>' % (a, o, f, o, a, o, a, o)
                + arms
                + '<circle cx="58" cy="44" r="6" fill="%s" %s/><circle cx="70" cy="44" r="6" fill="%s" %s/>' % (g, o, g, o)
                + '<circle cx="64" cy="68" r="16" fill="%s" %s/>' % (f, o)
                + '<path d="M53 62 Q64 52 75 62" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % g)
    if shape == "turret":
        return ('<rect x="22" y="62" width="84" height="50" rx="12" fill="%s" %s/>'
                '<rect x="44" y="12" width="12" height="56" rx="4" fill="%s" %s/>'
                '<rect x="72" y="12" width="12" height="56" rx="4" fill="%s" %s/>'
                '<circle cx="64" cy="70" r="24" fill="%s" %s/><circle cx="64" cy="70" r="9" fill="%s"/>'
                % (f, o, a, o, a, o, f, o, g))
    if shape == "orb":
        return ('<circle cx="64" cy="66" r="40" fill="%s" %s/>'
                '<polygon points="%s" fill="%s" %s/><circle cx="64" cy="66" r="15" fill="%s" %s/>'
                % (f, o, star(64, 66, 34, 14, 6), a, o, g, o))
    if shape == "crystal":
        return ('<polygon points="64,8 100,54 64,120 28,54" fill="%s" %s/>'
                '<polygon points="64,22 84,54 64,100 44,54" fill="%s" %s/>'
                '<polygon points="64,36 74,54 64,76 54,54" fill="%s"/>' % (f, o, a, o, g))
    if shape == "tank":
        return ('<rect x="18" y="34" width="20" height="80" rx="6" fill="%s" %s/>'
                '<rect x="90" y="34" width="20" height="80" rx="6" fill="%s" %s/>'
                '<rect x="32" y="40" width="64" height="70" rx="10" fill="%s" %s/>'
                '<rect x="57" y="8" width="14" height="52" rx="4" fill="%s" %s/>'
                '<circle cx="64" cy="74" r="18" fill="%s" %s/>' % (a, o, a, o, f, o, a, o, g, o))
    if shape == "walker":
        legs = "".join('<line x1="64" y1="70" x2="%d" y2="%d" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
                       % (x, y, OUTLINE) + '<line x1="64" y1="70" x2="%d" y2="%d" stroke="%s" stroke-width="5" '
                       'stroke-linecap="round"/>' % (x, y, a)
                       for x, y in ((16, 40), (112, 40), (18, 112), (110, 112)))
        return (legs + '<ellipse cx="64" cy="68" rx="28" ry="32" fill="%s" %s/>'
                '<rect x="59" y="10" width="10" height="34" rx="4" fill="%s" %s/>'
                '<circle cx="64" cy="60" r="10" fill="%s" %s/>' % (f, o, g, o, g, o))
    if shape == "saucer":
        return ('<ellipse cx="64" cy="70" rx="54" ry="40" fill="%s" %s/>'
                '<ellipse cx="64" cy="70" rx="36" ry="24" fill="%s" %s/>'
                '<circle cx="64" cy="62" r="14" fill="%s" %s/>' % (f, o, a, o, g, o))
    if shape == "carrier":
        return ('<polygon points="64,6 104,46 110,116 18,116 24,46" fill="%s" %s/>'
                '<rect x="44" y="46" width="40" height="54" rx="8" fill="%s" %s/>'
                '<rect x="54" y="56" width="20" height="12" rx="4" fill="%s"/>'
                '<rect x="54" y="78" width="20" height="12" rx="4" fill="%s"/>' % (f, o, a, o, g, g))
    if shape == "blade":
        return ('<polygon points="%s" fill="%s" %s/><circle cx="64" cy="64" r="18" fill="%s" %s/>'
                '<circle cx="64" cy="64" r="7" fill="%s"/>' % (star(64, 64, 56, 18, 4), f, o, a, o, g))
    if shape == "hammer":
        return ('<rect x="58" y="40" width="12" height="80" rx="4" fill="%s" %s/>'
                '<rect x="24" y="10" width="80" height="40" rx="8" fill="%s" %s/>'
                '<polyline points="54,16 70,28 58,32 74,46" fill="none" stroke="%s" stroke-width="5"/>'
                % (a, o, f, o, g))
    if shape == "jet":
        return ('<polygon points="64,6 78,60 120,96 78,94 72,118 56,118 50,94 8,96 50,60" fill="%s" %s/>'
                '<polygon points="64,20 72,64 56,64" fill="%s"/>'
                '<rect x="48" y="100" width="32" height="8" rx="3" fill="%s" %s/>' % (f, o, g, a, o))
    # The fortress: the Vordan itself, its dome on its ring, as the battle's field, the headquarters
    # and the Vordan's skins draw it (never a second, pronged structure a player takes for the Turret).
    return vordan_dome(c)


# The Vordan's health states: the look's own drawing with cracks, and below a third with more
# cracks, scorch and a red warning glow.
HEALTH_MARKS = {
    "_Damaged": '<path d="M44 34 L56 52 L48 64 L60 80" fill="none" stroke="#10131f" stroke-width="5" '
                'stroke-linecap="round" stroke-linejoin="round"/>'
                '<path d="M88 58 L78 70 L86 84" fill="none" stroke="#10131f" stroke-width="4" stroke-linecap="round"/>',
    "_Critical": '<circle cx="64" cy="70" r="54" fill="#ff3b3b" opacity="0.22"/>'
                 '<path d="M38 30 L54 50 L42 64 L58 84 L50 100" fill="none" stroke="#10131f" stroke-width="6" '
                 'stroke-linecap="round" stroke-linejoin="round"/>'
                 '<path d="M92 40 L78 58 L90 72 L76 92" fill="none" stroke="#10131f" stroke-width="5" '
                 'stroke-linecap="round" stroke-linejoin="round"/>'
                 '<ellipse cx="70" cy="96" rx="22" ry="9" fill="#2a1a14" opacity="0.6"/>',
}


def health_state(name):
    """(the look's own name, its health-state marks or "") of a sprite name."""
    for suffix, marks in HEALTH_MARKS.items():
        if name.endswith(suffix):
            return name[: -len(suffix)], marks
    return name, ""


# Loop frames: "<sprite>_Fire<n>" (a hero's shot: muzzle flash and recoil) and "<sprite>_Walk<n>"
# (an enemy's stride: sway, squash and stepping feet) keep the colours of their sprite's own name.
FRAME = re.compile(r"^(.*)_(Fire|Walk)([1-9])$")


def frame_of(name):
    """(the sprite's own name, "Fire"/"Walk" or None, the frame number or 0)."""
    m = FRAME.match(name)
    return (m.group(1), m.group(2), int(m.group(3))) if m else (name, None, 0)


MUZZLES = {"turret": ((50, 16), (78, 16)), "orb": ((64, 24),), "saucer": ((64, 30),), "walker": ((64, 16),)}


def muzzle_flash(shape, n):
    """Frame 1 a full flash, frame 2 a fading one, frame 3 a puff of smoke, at the shape's muzzles."""
    out = ""
    for x, y in MUZZLES.get(shape, ((64, 15),)):
        if n == 1:
            out += ('<circle cx="%d" cy="%d" r="15" fill="url(#flash)"/><polygon points="%s" fill="#fff3b0" '
                    'stroke="#ff9d2e" stroke-width="2"/><circle cx="%d" cy="%d" r="4" fill="#ffffff"/>'
                    % (x, y, star(x, y, 14, 5, 6), x, y))
        elif n == 2:
            out += ('<circle cx="%d" cy="%d" r="10" fill="url(#flash)"/><polygon points="%s" fill="#ffb347" opacity="0.85"/>'
                    % (x, y, star(x, y, 9, 4, 5, 0.3)))
        else:
            out += ('<circle cx="%d" cy="%d" r="7" fill="#c9d2e8" opacity="0.45"/>'
                    '<circle cx="%d" cy="%d" r="5" fill="#c9d2e8" opacity="0.3"/>' % (x, y - 3, x + 5, y - 8))
    return out


# A skin's own look, by the letter of its line ("marine_legendary_b" -> "b"): the body's hue, the
# glass colour and an ornament, so every skin reads apart from its base and from its siblings.
SKIN_LOOKS = {
    "a": (0.11, 0.12, "crest"), "b": (0.86, 0.90, "horns"), "c": (0.33, 0.40, "wings"),
    "d": (0.00, 0.02, "spikes"), "e": (0.70, 0.58, "halo"),
}
SKIN_LINE = re.compile(r"_(?:common|rare|epic|legendary|unique|mythic)_([a-z])(?:_|$)")


def skin_ornament(kind):
    o = 'stroke="%s" stroke-width="4" stroke-linejoin="round"' % OUTLINE
    if kind == "crest":
        return '<polygon points="%s" fill="#ffd23a" %s/>' % (star(64, 16, 14, 6, 5), o)
    if kind == "horns":
        return ('<path d="M30 40 Q14 22 20 6 Q32 24 40 32 Z" fill="#ff7ae0" %s/>'
                '<path d="M98 40 Q114 22 108 6 Q96 24 88 32 Z" fill="#ff7ae0" %s/>' % (o, o))
    if kind == "wings":
        return ('<path d="M24 70 Q2 52 6 28 Q22 44 32 52 Z" fill="#9bff8a" %s/>'
                '<path d="M104 70 Q126 52 122 28 Q106 44 96 52 Z" fill="#9bff8a" %s/>' % (o, o))
    if kind == "spikes":
        return ''.join('<polygon points="%d,%d %d,%d %d,%d" fill="#ff6a4a" %s/>' % (x - 8, 30, x, 6, x + 8, 30, o)
                       for x in (36, 64, 92))
    return '<ellipse cx="64" cy="14" rx="30" ry="8" fill="none" stroke="#f2f0ff" stroke-width="6"/>'


VORDAN_HUE = 0.51


def vordan_dome(c):
    """The Vordan: its dome (the body's colour) with the beacon on top, standing on its ring."""
    o = 'stroke="%s" stroke-width="5"' % OUTLINE
    return ('<path d="M18 90 Q18 40 64 36 Q110 40 110 90 Z" fill="url(#body)" %s stroke-linejoin="round"/>'
            '<path d="M34 72 Q38 54 54 48" stroke="#ffffff" stroke-width="5" fill="none" stroke-linecap="round" opacity="0.5"/>'
            '<rect x="10" y="88" width="108" height="20" rx="8" fill="%s" %s/>'
            '<circle cx="64" cy="36" r="11" fill="%s" %s/>'
            '<circle cx="34" cy="98" r="4.5" fill="%s"/><circle cx="64" cy="98" r="4.5" fill="%s"/>'
            '<circle cx="94" cy="98" r="4.5" fill="%s"/>'
            % (o, c["accent"], o, c["glass"], o, c["glass"], c["glass"], c["glass"]))


def defender(path, parts=False):
    name, marks = health_state(name_of(path))
    name, loop, n = frame_of(name)
    k = h32(name)
    hue = 0.47 + (k % 1000) / 1000.0 * 0.16  # teal .. blue
    if unit_shape(name) == "fortress":
        hue = VORDAN_HUE  # the Vordan keeps the teal of its dome on the battle's field
    c = {"accent": hsl(hue + 0.04, 0.55, 0.30), "glass": hsl(0.52, 0.95, 0.72)}
    low = name.lower()
    if "stage3" in low or "relic" in low:
        c["glass"] = hsl(0.12, 0.95, 0.65)
    elif "stage2" in low or "echo" in low:
        c["glass"] = hsl(0.85, 0.85, 0.72)
    line = SKIN_LINE.search(low) if "/skin/" in path.lower() else None
    look = SKIN_LOOKS.get(line.group(1)) if line else None
    # A skin with a dress of its own (its folder names it) wears its theme's colours on every sprite
    # of its folder, and its dress on its own body.
    folder = path.split("/")[3].lower() if path.startswith("Sprites/Skin/") and path.count("/") >= 4 else ""
    dress = skin_dresses.SKIN_DRESSES.get(folder)
    sat = 0.65
    if dress:
        hue, sat, glass, accent = dress[:4]
        c = {"accent": accent, "glass": glass}
        look = None
    elif look:
        hue, glass, _ = look
        c = {"accent": hsl(hue, 0.60, 0.30), "glass": hsl(glass, 0.95, 0.70)}
    defs = shade("body", hue, sat, 0.46) + glow("halo", hsl(hue, 0.9, 0.6), 0.3)
    shape = unit_shape(name)
    # A Vordan skin dresses the Vordan itself: its dome on its ring, as the battle and the
    # headquarters draw it, never a hero's body.
    drawn = (vordan_dome(c) if path.startswith("Sprites/Skin/Vordan/") else unit_body(shape, c)) + marks
    if dress and folder in low:
        drawn = dress[4] + drawn + dress[5]
    if look:
        drawn += skin_ornament(look[2])
    if loop == "Fire":
        # The kick of the shot pushes the body back (down the screen), less with each frame.
        defs += glow("flash", "#ffd27a", 0.25)
        drawn = '<g transform="translate(0 %d)">%s</g>%s' % ((4, 2, 1)[min(n, 3) - 1], drawn, muzzle_flash(shape, n))
    body = '<circle cx="64" cy="66" r="60" fill="url(#halo)" opacity="0.35"/>' + drawn
    if parts:
        return defs, body, hue
    # A skin's full picture stands large on its detail popup: drawn at twice the pixels.
    return svg(SIZE, SIZE, body, defs, 2 if low.endswith("_full") else 1)


def skin_frame(path):
    """A hero skin's framed icon: the skin's own dressed body on a plate of its theme's colour."""
    defs, body, hue = defender(path[: -len("_skin_frame")], parts=True)
    defs += shade("plate", hue, 0.45, 0.34)
    plate = ('<rect x="6" y="6" width="116" height="116" rx="24" fill="url(#plate)" stroke="%s" stroke-width="5"/>'
             '<rect x="14" y="14" width="100" height="40" rx="16" fill="#ffffff" opacity="0.10"/>' % OUTLINE)
    return svg(SIZE, SIZE, plate + scaled(body, 0.78, 64, 66), defs)


ICON_GLYPHS = {
    "damage": '<polygon points="64,18 74,70 64,82 54,70" fill="#f2f6ff"/><rect x="46" y="78" width="36" height="8" rx="3" fill="#f2f6ff"/><rect x="60" y="86" width="8" height="22" rx="3" fill="#f2f6ff"/>',
    "crit": '<circle cx="64" cy="64" r="30" fill="none" stroke="#f2f6ff" stroke-width="7"/><circle cx="64" cy="64" r="8" fill="#ff5a6a"/><rect x="61" y="20" width="6" height="22" fill="#f2f6ff"/><rect x="61" y="86" width="6" height="22" fill="#f2f6ff"/><rect x="20" y="61" width="22" height="6" fill="#f2f6ff"/><rect x="86" y="61" width="22" height="6" fill="#f2f6ff"/>',
    "lock": '<rect x="38" y="58" width="52" height="44" rx="8" fill="#f2f6ff"/><path d="M48 60 V46 a16 16 0 0 1 32 0 V60" fill="none" stroke="#f2f6ff" stroke-width="8"/><circle cx="64" cy="78" r="6" fill="#1d2540"/>',
    "upgrade": '<polygon points="64,20 98,60 76,60 76,104 52,104 52,60 30,60" fill="#f2f6ff"/>',
    "list": '<rect x="34" y="34" width="60" height="10" rx="4" fill="#f2f6ff"/><rect x="34" y="58" width="60" height="10" rx="4" fill="#f2f6ff"/><rect x="34" y="82" width="60" height="10" rx="4" fill="#f2f6ff"/>',
    "shop": '<path d="M36 52 H92 L86 104 H42 Z" fill="#f2f6ff"/><path d="M50 52 V42 a14 14 0 0 1 28 0 V52" fill="none" stroke="#f2f6ff" stroke-width="7"/>',
    "home": '<polygon points="64,24 104,60 92,60 92,102 36,102 36,60 24,60" fill="#f2f6ff"/><rect x="56" y="76" width="16" height="26" fill="#1d2540"/>',
    "base": '<rect x="30" y="56" width="68" height="46" rx="4" fill="#f2f6ff"/><rect x="52" y="30" width="24" height="30" fill="#f2f6ff"/><rect x="40" y="70" width="12" height="12" fill="#1d2540"/><rect x="76" y="70" width="12" height="12" fill="#1d2540"/>',
    "flag": '<rect x="38" y="24" width="7" height="82" fill="#f2f6ff"/><polygon points="45,28 96,40 45,62" fill="#f2f6ff"/>',
    "rank": '<polygon points="%s" fill="#ffd35a" stroke="#0b0f1e" stroke-width="4"/>' % star(64, 66, 40, 17, 5),
}


# An equipment part's own icons (its item, its picto, its workshop tab) draw the part itself, as its
# kit's seal does, never a unit's silhouette or a star a player cannot tell from the other parts'.
GEAR_PART = re.compile(r"^(?:item_Gear|picto|UI_character_item_picto)_(Shield|Helmet|Armor|Weapon|EnergyCore|Boots)$")


def gear_part(name):
    m = GEAR_PART.match(name)
    if not m:
        return None
    return "core" if m.group(1) == "EnergyCore" else m.group(1).lower()


def icon_glyph(name):
    part = gear_part(name)
    if part:
        return PART_GLYPHS[part].format(o=OUTLINE)
    low = name.lower()
    for key, words in (("shop", ("shop",)), ("home", ("lobby",)), ("base", ("headquarter",)), ("flag", ("guild",)),
                       ("crit", ("crit",)), ("damage", ("damage", "weapon", "attack")), ("lock", ("lock",)),
                       ("upgrade", ("upgrade", "enhance", "rankup", "level")), ("list", ("list", "guide")),
                       ("rank", ("rank", "elite", "star"))):
        if any(w in low for w in words):
            return ICON_GLYPHS[key]
    # A unit's own silhouette, small, for unit icons and modules.
    return '<g transform="translate(20 20) scale(0.69)">%s</g>' % unit_body(
        unit_shape(name), {"accent": "#1d3a58", "glass": "#9ff3ff"}).replace('url(#body)', '#e8f4ff')


def badge(path, hue=None):
    name = name_of(path)
    if hue is None:
        hue = 0.50 + (h32(name) % 1000) / 1000.0 * 0.14
    defs = shade("plate", hue, 0.55, 0.38)
    body = ('<rect x="6" y="6" width="116" height="116" rx="24" fill="url(#plate)" stroke="%s" stroke-width="5"/>'
            '<rect x="14" y="14" width="100" height="40" rx="16" fill="#ffffff" opacity="0.10"/>' % OUTLINE
            + icon_glyph(name))
    return svg(SIZE, SIZE, body, defs)


# A race tower buff is for the heroes of one race: its badge draws the race (a person, a gear, a
# leaf, an alien's head, an old stone rune), never a unit's silhouette picked by the name's hash.
RACE_BADGES = {
    "human": (0.58, '<circle cx="64" cy="42" r="16" fill="#f2f6ff" stroke="%(o)s" stroke-width="4"/>'
                    '<path d="M32 104 Q32 64 64 62 Q96 64 96 104 Z" fill="#f2f6ff" stroke="%(o)s" stroke-width="4"/>'),
    "machine": (0.60, '<polygon points="%s" fill="#f2f6ff" stroke="%%(o)s" stroke-width="4" stroke-linejoin="round"/>'
                      '<circle cx="64" cy="64" r="13" fill="%%(o)s"/>' % star(64, 64, 42, 33, 10)),
    "nature": (0.32, '<path d="M34 96 Q30 44 94 30 Q100 90 34 96 Z" fill="#8fe36a" stroke="%(o)s" stroke-width="4" '
                     'stroke-linejoin="round"/><path d="M34 96 Q58 70 82 44" fill="none" stroke="%(o)s" stroke-width="4" '
                     'stroke-linecap="round"/>'),
    "alien": (0.42, '<path d="M44 40 L34 20 M84 40 L94 20" stroke="%(o)s" stroke-width="5" stroke-linecap="round"/>'
                    '<circle cx="34" cy="20" r="6" fill="#9bff8a" stroke="%(o)s" stroke-width="3"/>'
                    '<circle cx="94" cy="20" r="6" fill="#9bff8a" stroke="%(o)s" stroke-width="3"/>'
                    '<path d="M64 106 Q30 90 30 60 Q30 34 64 34 Q98 34 98 60 Q98 90 64 106 Z" fill="#9bff8a" '
                    'stroke="%(o)s" stroke-width="4"/><ellipse cx="50" cy="66" rx="9" ry="13" fill="%(o)s" '
                    'transform="rotate(-25 50 66)"/><ellipse cx="78" cy="66" rx="9" ry="13" fill="%(o)s" '
                    'transform="rotate(25 78 66)"/>'),
    "ancient": (0.10, '<path d="M40 104 V52 Q40 26 64 26 Q88 26 88 52 V104 Z" fill="#d8c7a0" stroke="%(o)s" '
                      'stroke-width="4"/><path d="M64 40 V88 M50 54 L64 66 L78 54 M52 88 H76" fill="none" stroke="%(o)s" '
                      'stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'),
}


def race_badge(name):
    hue, glyph = RACE_BADGES[name.lower()]
    return rimmed(name, glyph % {"o": OUTLINE}, hue, "round")


def hero(path, _types):
    parts = path.split("/")
    if path.startswith("Sprites/Icon/RaceTowerBuff/") and name_of(path).lower() in RACE_BADGES:
        return race_badge(name_of(path))
    unit_like = (path.startswith("Sprites/Units/") or (path.startswith("Sprites/Minions/") and len(parts) == 3)
                 or path.startswith("Sprites/Skin/Unit/") or path.startswith("Sprites/Skin/Vordan/")
                 # A hero skin's own body and shot frames; its framed icon stays a badge.
                 or (path.startswith("Sprites/Skin/Hero/") and not path.endswith("_skin_frame")))
    if path.startswith("Sprites/Skin/Hero/") and path.endswith("_skin_frame"):
        return skin_frame(path)
    weapon = skin_dresses.WEAPON_SKINS.get(parts[3].lower()) if path.startswith("Sprites/Skin/Weapon/") and len(parts) > 4 else None
    if weapon:
        return rimmed(name_of(path), scaled(weapon[1], 0.78), weapon[0], "round")
    if path.startswith("Sprites/Minions/Projectiles/"):
        return projectile(path, 0.55)
    if path.startswith("Sprites/Minions/Traps/"):
        return ring(path, 0.80)
    if path.startswith("Sprites/UI/Equipment/item_Gear_"):
        return gear_piece(name_of(path))
    return defender(path) if unit_like else badge(path)


def gear_piece(name):
    """An equipment piece as itself (the sword, the shield), with no plate of its own: every screen
    draws it on a slot's or a reward tile's frame, so a plate would be a tile inside the tile."""
    part = PART_KITS.get(name.lower().replace("item_gear_", ""), "any")
    hue = PART_HUES[part]
    glyph = PART_GLYPHS[part].format(o=OUTLINE).replace("#f2f6ff", "url(#piece)")
    return svg(SIZE, SIZE, scaled(glyph, 1.05, 64, 64), shade("piece", hue, 0.35, 0.82))


# ---- invaders --------------------------------------------------------------------------------

SLOT_PORTRAIT = re.compile(r"^UI_luck_lobby_slut(\d+)$")


# An invader wears its race's colour (the enemy table's typeName), the colour of that race's tab
# in the enemy book: (hue, saturation) for Void, Nature, Machine, Alien, Ice, Fire, Sea, Rock,
# Virus, Demon and Stella. Within a race the hue shifts a little by id, so kinds stay apart.
RACE_HUES = {1: (0.78, 0.60), 2: (0.31, 0.60), 3: (0.60, 0.16), 4: (0.42, 0.62), 5: (0.53, 0.55), 6: (0.075, 0.80),
             7: (0.61, 0.70), 8: (0.08, 0.32), 9: (0.19, 0.70), 10: (0.985, 0.68), 11: (0.86, 0.55)}


def invader(path, types):
    name, loop, n = frame_of(name_of(path))
    base = name.split("_", 1)[0]
    # A boss's portrait on the lucky hall's slot reels looks like the boss it stands for.
    portrait = SLOT_PORTRAIT.match(name)
    if portrait:
        base = portrait.group(1)
    kind, race, title = types.get(base) or (1, 0, "")
    if path.startswith("Sprites/Enemies/"):
        kind = max(kind, 3)
    k = h32(base)
    if race in RACE_HUES:
        hue, sat = RACE_HUES[race]
        hue += ((k % 100) / 100.0 - 0.5) * 0.04
    else:
        # Without a race: void purples and sickly greens, by id.
        hue = (0.74 + (k % 100) / 100.0 * 0.12) if k % 3 else (0.22 + (k % 100) / 100.0 * 0.08)
        sat = 0.60
    enraged = "_enrage" in name.lower()
    if enraged:
        hue, sat = 0.98, 0.60
    boss = kind >= 3
    # A common invader fills its collider (0.44 units of radius at 100 px a unit): 88 px across.
    r = 58 if kind == 4 else 52 if boss else 44
    defs = shade("body", hue, sat, 0.40) + glow("ring", hsl(hue + 0.05, 1.0, 0.62), 0.62)
    body = ""
    if boss:
        body += '<circle cx="64" cy="64" r="63" fill="url(#ring)"/>'
        body += '<circle cx="64" cy="64" r="%d" fill="none" stroke="%s" stroke-width="3" opacity="0.9"/>' % (
            r + 3, hsl(hue + 0.05, 1.0, 0.70))
    stride = ""
    if loop == "Walk" and invader_forms.form_of(title, k) not in invader_forms.OWN_GAIT:
        # Feet stepping under the body: the pairs swap from frame to frame.
        feet = ((-0.6, 0.95), (0.6, 0.95), (-0.28, 1.08), (0.28, 1.08))
        for i, (fx, fy) in enumerate(feet):
            lift = 5 if (i + n) % 2 else 0
            stride += '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="3"/>' % (
                64 + fx * r, min(122.0, 64 + fy * r) - lift, r * 0.16, r * 0.11, hsl(hue, 0.5, 0.2), OUTLINE)
        body += stride
    if loop == "Walk":
        body += '<g transform="translate(64 %d) rotate(%d) scale(%.2f %.2f) translate(-64 -64)">' % (
            64 - (2 if n == 2 else 0), (-4, 0, 4)[min(n, 3) - 1], (1.03, 0.98, 1.03)[min(n, 3) - 1],
            (0.97, 1.02, 0.97)[min(n, 3) - 1])
    colours = {"dark": hsl(hue, sat * 0.92, 0.24), "light": hsl(hue + 0.03, sat, 0.60),
               "eye": hsl(0.25, 1.0, 0.62) if hue > 0.5 else hsl(0.83, 1.0, 0.70)}
    # The kind's own silhouette (its name says what it is), drawn at a boss's size and set to this one's.
    body += scaled(invader_forms.body(title, k, colours), r / 52.0)
    if kind == 2:  # elites wear a gold crest
        body += '<polygon points="%s" fill="#ffc83a" stroke="%s" stroke-width="3"/>' % (
            "46,%d 52,%d 58,%d 64,%d 70,%d 76,%d 82,%d 82,%d 46,%d" % (
                30, 16, 26, 12, 26, 16, 30, 36, 36), OUTLINE)
    if loop == "Walk":
        body += "</g>"
    # The training bosses' portraits stand large on their mode's lobby: drawn at twice the pixels.
    return svg(SIZE, SIZE, body, defs, 2 if path.startswith("Sprites/Enemies/") else 1)


def projectile(path, hue):
    defs = glow("core", hsl(hue, 1.0, 0.65), 0.25)
    body = ('<circle cx="64" cy="64" r="60" fill="url(#core)"/>'
            '<ellipse cx="64" cy="64" rx="14" ry="34" fill="%s" stroke="%s" stroke-width="3"/>'
            '<ellipse cx="64" cy="56" rx="6" ry="16" fill="#ffffff"/>' % (hsl(hue, 1.0, 0.6), OUTLINE))
    return svg(SIZE, SIZE, body, defs)


def ring(path, hue):
    body = ('<circle cx="64" cy="64" r="58" fill="%s" fill-opacity="0.18" stroke="%s" stroke-width="5"/>'
            '<circle cx="64" cy="64" r="44" fill="none" stroke="%s" stroke-width="2" stroke-dasharray="8 6"/>'
            % (hsl(hue, 0.9, 0.55), hsl(hue, 1.0, 0.7), hsl(hue, 1.0, 0.7)))
    return svg(SIZE, SIZE, body)


def burst(path, hue):
    k = h32(name_of(path))
    defs = glow("core", hsl(hue, 1.0, 0.62), 0.2)
    body = ('<circle cx="64" cy="64" r="62" fill="url(#core)"/>'
            '<polygon points="%s" fill="%s" opacity="0.9"/><circle cx="64" cy="64" r="14" fill="#fff7e0"/>'
            % (star(64, 64, 54, 20, 6 + k % 4, k % 5 * 0.3), hsl(hue + 0.03, 1.0, 0.66)))
    return svg(SIZE, SIZE, body, defs)


def enemy(path, types):
    if path.startswith("Sprites/Projectiles/"):
        return projectile(path, 0.80)
    if path.startswith("Sprites/Effects/"):
        return burst(path, 0.80)
    if path.startswith("Sprites/Battle/"):
        return ring(path, 0.52)
    return invader(path, types)


# ---- currencies and frames -------------------------------------------------------------------

# The chip and equipment random boxes ("RandomChip<series>_<n>", "RandomEquipment<series>_<n>"): one
# crate per family, its rim the series' grade (grey, green, blue, purple, orange, red and on), the
# emblem on its face the family's (a chip, a gear), the number the emblem's colour and the studs
# on the lid.
RANDOM_BOX = re.compile(r"^Random(Chip|Equipment)(\d+)_(\d+)_Icon$")
SERIES_HUES = ((0.60, 0.10), (0.33, 0.70), (0.58, 0.80), (0.78, 0.75), (0.09, 0.90), (0.99, 0.85), (0.48, 0.85))


def random_box(family, series, number):
    hue, sat = SERIES_HUES[series % len(SERIES_HUES)]
    mark = hsl(0.10 + number * 0.137, 0.85, 0.62)
    defs = (shade("rim", hue, sat, 0.50) + shade("face", hue, sat * 0.6, 0.22)
            + shade("wood", 0.08, 0.55, 0.40) + shade("lid", 0.08, 0.55, 0.50))
    body = ('<rect x="6" y="6" width="116" height="116" rx="20" fill="url(#rim)" stroke="%s" stroke-width="5"/>'
            '<rect x="16" y="16" width="96" height="96" rx="12" fill="url(#face)" stroke="%s" stroke-width="3"/>'
            % (OUTLINE, OUTLINE))
    # The crate: its front, its lid seen from a little above, a clasp.
    body += ('<rect x="26" y="52" width="76" height="50" rx="6" fill="url(#wood)" stroke="%s" stroke-width="4"/>'
             '<polygon points="22,52 34,32 94,32 106,52" fill="url(#lid)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
             % (OUTLINE, OUTLINE))
    studs = 1 + number % 4
    for i in range(studs):
        x = 64 + (i - (studs - 1) / 2.0) * 14
        body += '<circle cx="%.1f" cy="42" r="4" fill="%s" stroke="%s" stroke-width="2"/>' % (x, mark, OUTLINE)
    if family == "Chip":
        pins = "".join('<rect x="%d" y="58" width="4" height="7" fill="#c9d2e8"/><rect x="%d" y="90" width="4" height="7" '
                       'fill="#c9d2e8"/>' % (x, x) for x in (54, 62, 70))
        emblem = pins + ('<rect x="48" y="64" width="32" height="27" rx="4" fill="%s" stroke="%s" stroke-width="3"/>'
                         '<rect x="57" y="71" width="14" height="13" rx="2" fill="#f2f6ff"/>' % (mark, OUTLINE))
    else:
        emblem = ('<polygon points="%s" fill="%s" stroke="%s" stroke-width="3"/><circle cx="64" cy="77" r="6" fill="%s"/>'
                  % (star(64, 77, 17, 12, 8, 0.2), mark, OUTLINE, OUTLINE))
    body += emblem + number_tag("%d-%d" % (series, number))
    return svg(SIZE, SIZE, body, defs)


def number_tag(label, x=64, y=112):
    """A small white plate with an item's number, for the items of a long series that would look
    alike without it."""
    w = 14 + 11 * len(label)
    return ('<rect x="%.1f" y="%d" width="%d" height="24" rx="7" fill="#f2f6ff" stroke="%s" stroke-width="3"/>'
            '<text x="%d" y="%d" text-anchor="middle" font-family="sans-serif" font-weight="bold" font-size="18" '
            'fill="%s">%s</text>' % (x - w / 2.0, y - 12, w, OUTLINE, x, y + 6, OUTLINE, label))


def tagged(art, extra):
    """A drawing with more drawn over it."""
    return art.replace("\n</svg>", extra + "\n</svg>", 1)


def base_is_ark(name):
    return name.lower().startswith("ark")


def ark_saucer(cx, cy, k):
    """The Ark's mark: a saucer with its dome, white on the currency's face."""
    return ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#f4fbff" stroke="%s" stroke-width="3"/>'
            '<path d="M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f Z" fill="#f4fbff" stroke="%s" stroke-width="3"/>'
            % (cx, cy + 4 * k, 30 * k, 9 * k, OUTLINE,
               cx - 14 * k, cy, 14 * k, 13 * k, cx + 14 * k, cy, OUTLINE))



# Currencies drawn as what they are rather than as a coin, by a word of their name.
def chip_draw_key(base):
    """A chip draw's key in its draw's grade (blue for the rare draw, purple and with a second bit for
    the epic), a chip's square in its bow."""
    hue = 0.78 if "epic" in base else 0.58
    square = '<rect x="32" y="40" width="24" height="24" rx="4" fill="%s" stroke="%s" stroke-width="3"/>' % (hsl(hue, 0.6, 0.2), OUTLINE)
    return key_token(hue, square, "epic" in base)


def burger_coin(_base):
    """The burger pyramid's coin: a burger (bun, lettuce, patty, bun) on a warm coin."""
    bun, leaf, patty = hsl(0.09, 0.75, 0.55), hsl(0.30, 0.75, 0.45), hsl(0.03, 0.45, 0.28)
    layers = [('path', 'd="M30 60 Q30 30 64 30 Q98 30 98 60 Z"', bun), ('rect', 'x="28" y="60" width="72" height="8" rx="4"', leaf),
              ('rect', 'x="30" y="68" width="68" height="12" rx="5"', patty),
              ('path', 'd="M30 82 H98 Q98 98 64 98 Q30 98 30 82 Z"', bun)]
    body = '<circle cx="64" cy="64" r="56" fill="url(#coin)" stroke="%s" stroke-width="5"/>' % OUTLINE
    body += "".join('<%s %s fill="%s" stroke="%s" stroke-width="3"/>' % (tag, attrs, fill, OUTLINE) for tag, attrs, fill in layers)
    return svg(SIZE, SIZE, body, shade("coin", 0.09, 0.85, 0.55))


def stage_ticket(_base):
    """The curtain call's ticket: a red stage ticket with notched ends, a tear line and a star."""
    outline = 'M10 36 H118 V54 A10 10 0 0 0 118 74 V92 H10 V74 A10 10 0 0 0 10 54 Z'
    body = ''.join([
        '<path d="%s" fill="url(#ticket)" stroke="%s" stroke-width="5"/>' % (outline, OUTLINE),
        '<line x1="40" y1="40" x2="40" y2="88" stroke="#ffffff" stroke-width="3" stroke-dasharray="6 5" opacity="0.6"/>',
        '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (star(78, 64, 20, 9, 5), hsl(0.13, 0.95, 0.60), OUTLINE)])
    return svg(SIZE, SIZE, body, shade("ticket", 0.98, 0.80, 0.50))


CURRENCY_EMBLEMS = {"gachakey": chip_draw_key, "burgerpyramid": burger_coin, "curtaincall": stage_ticket}


# ---- tokens told apart by what they are (the form) and whose they are (the mark on them) -----------

def scaled(art, k, cx=64.0, cy=64.0):
    """A drawing of the 128 box, shrunk by k about its centre and set at (cx, cy)."""
    return '<g transform="translate(%.1f %.1f) scale(%.2f) translate(-64 -64)">%s</g>' % (cx, cy, k, art)


def coin_token(hue, mark):
    """A coin of the hue with its mark in the middle."""
    body = ('<circle cx="64" cy="64" r="56" fill="url(#coin)" stroke="%s" stroke-width="5"/>'
            '<circle cx="64" cy="64" r="44" fill="none" stroke="%s" stroke-width="4"/>%s'
            % (OUTLINE, hsl(hue, 0.8, 0.78), scaled(mark, 0.62)))
    return svg(SIZE, SIZE, body, shade("coin", hue, 0.80, 0.50))


# Tall enough that a ticket drawn small in a tile still reads as a ticket, not a sliver.
TICKET_OUTLINE = 'M10 24 H118 V54 A10 10 0 0 0 118 74 V104 H10 V74 A10 10 0 0 0 10 54 Z'


def ticket_token(hue, mark):
    """A ticket of the hue with notched ends and a tear line, its mark on the larger part."""
    body = ('<path d="%s" fill="url(#ticket)" stroke="%s" stroke-width="5"/>'
            '<line x1="38" y1="29" x2="38" y2="99" stroke="#ffffff" stroke-width="3" stroke-dasharray="6 5" opacity="0.6"/>'
            '<rect x="18" y="46" width="12" height="36" rx="3" fill="#ffffff" opacity="0.35"/>%s'
            % (TICKET_OUTLINE, OUTLINE, scaled(mark, 0.7, 78, 64)))
    return svg(SIZE, SIZE, body, shade("ticket", hue, 0.80, 0.50))


def stub_token(hue, mark):
    """A ticket's torn-off stub: one notched end, the other torn in a zigzag."""
    torn = "M52 36 H112 V54 A10 10 0 0 0 112 74 V92 H52 L44 86 L52 78 L44 70 L52 62 L44 54 L52 46 L44 40 Z"
    body = ('<path d="%s" fill="url(#ticket)" stroke="%s" stroke-width="5" stroke-linejoin="round"/>%s'
            % (torn, OUTLINE, scaled(mark, 0.42, 82, 64)))
    return svg(SIZE, SIZE, body, shade("ticket", hue, 0.70, 0.50))


def stone_token(hue, mark):
    """A rough stone of the hue, lit from the top left, its mark cut in it."""
    body = ('<polygon points="30,34 62,14 100,26 116,64 98,104 54,114 18,90 12,56" fill="url(#stone)" stroke="%s" '
            'stroke-width="5" stroke-linejoin="round"/>'
            '<polygon points="30,34 62,14 76,40 40,58" fill="#ffffff" opacity="0.22"/>%s'
            % (OUTLINE, scaled(mark, 0.52, 66, 68)))
    return svg(SIZE, SIZE, body, shade("stone", hue, 0.60, 0.48))


def hex_token(hue, mark):
    """A six-sided token of the hue with its mark."""
    body = ('<polygon points="64,6 114,35 114,93 64,122 14,93 14,35" fill="url(#token)" stroke="%s" stroke-width="5"/>'
            '<polygon points="64,22 100,43 100,85 64,106 28,85 28,43" fill="none" stroke="%s" stroke-width="3"/>%s'
            % (OUTLINE, hsl(hue, 0.8, 0.78), scaled(mark, 0.58)))
    return svg(SIZE, SIZE, body, shade("token", hue, 0.80, 0.48))


def medal_token(hue, mark):
    """A medal on a two-tailed ribbon, its mark on the disc."""
    body = ('<polygon points="34,8 58,8 70,56 46,56" fill="%s" stroke="%s" stroke-width="4"/>'
            '<polygon points="94,8 70,8 58,56 82,56" fill="%s" stroke="%s" stroke-width="4"/>'
            '<circle cx="64" cy="80" r="42" fill="url(#medal)" stroke="%s" stroke-width="5"/>%s'
            % (hsl(hue + 0.5, 0.7, 0.5), OUTLINE, hsl(hue + 0.5, 0.7, 0.42), OUTLINE, OUTLINE, scaled(mark, 0.48, 64, 80)))
    return svg(SIZE, SIZE, body, shade("medal", hue, 0.85, 0.52))


def xp_token(mark):
    """Experience of a pass of its own: the experience star with its owner's mark on a badge."""
    body = ('<circle cx="58" cy="58" r="50" fill="#1b2f4a" stroke="%s" stroke-width="5"/>'
            '<polygon points="%s" fill="url(#xp)" stroke="%s" stroke-width="4"/>'
            '<circle cx="96" cy="96" r="28" fill="#f2f6ff" stroke="%s" stroke-width="4"/>%s'
            % (OUTLINE, star(58, 60, 40, 17, 5), OUTLINE, OUTLINE, scaled(mark, 0.42, 96, 96)))
    return svg(SIZE, SIZE, body, shade("xp", 0.55, 0.85, 0.55))


def pouch_token(hue):
    """A drawstring pouch spilling a heap of glittering powder."""
    body = ('<path d="M40 46 Q22 74 30 100 Q64 116 98 100 Q106 74 88 46 Z" fill="url(#pouch)" stroke="%s" stroke-width="5"/>'
            '<path d="M40 46 Q64 34 88 46 L82 30 Q64 40 46 30 Z" fill="url(#pouch)" stroke="%s" stroke-width="4"/>'
            '<line x1="42" y1="46" x2="86" y2="46" stroke="%s" stroke-width="5"/>'
            '<ellipse cx="64" cy="106" rx="50" ry="12" fill="%s" stroke="%s" stroke-width="3"/>'
            '<polygon points="%s" fill="#ffffff"/><polygon points="%s" fill="#ffffff"/>'
            % (OUTLINE, OUTLINE, hsl(0.10, 0.6, 0.35), hsl(hue, 0.9, 0.62), OUTLINE,
               star(100, 30, 12, 4, 4), star(22, 60, 9, 3, 4)))
    return svg(SIZE, SIZE, body, shade("pouch", 0.08, 0.45, 0.42))


def ingot_token(hue):
    """A bar of alloy seen from a little above: its top face, its front, a stamp on the front."""
    body = ('<polygon points="30,40 98,40 116,70 12,70" fill="url(#top)" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
            '<polygon points="12,70 116,70 108,100 20,100" fill="url(#front)" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
            '<polygon points="36,46 70,46 62,62 28,62" fill="#ffffff" opacity="0.3"/>'
            '<rect x="50" y="76" width="28" height="18" rx="4" fill="none" stroke="%s" stroke-width="3"/>'
            % (OUTLINE, OUTLINE, hsl(hue, 0.6, 0.82)))
    return svg(SIZE, SIZE, body, shade("top", hue, 0.55, 0.62) + shade("front", hue, 0.55, 0.40))


def gear_token(hue):
    """A cog of the hue with a bright hub."""
    teeth = "".join('<rect x="56" y="6" width="16" height="26" rx="3" fill="url(#cog)" stroke="%s" stroke-width="4" '
                    'transform="rotate(%d 64 64)"/>' % (OUTLINE, a) for a in range(0, 360, 45))
    body = (teeth + '<circle cx="64" cy="64" r="40" fill="url(#cog)" stroke="%s" stroke-width="5"/>'
            '<circle cx="64" cy="64" r="16" fill="%s" stroke="%s" stroke-width="4"/>' % (OUTLINE, hsl(hue, 0.9, 0.82), OUTLINE))
    return svg(SIZE, SIZE, body, shade("cog", hue, 0.70, 0.48))


def core_token(hue):
    """A glowing core held in a pronged cradle, the base's own prongs."""
    body = ('<circle cx="64" cy="56" r="46" fill="url(#halo)"/>'
            '<path d="M26 70 L34 112 H94 L102 70 L88 84 L80 66 L64 86 L48 66 L40 84 Z" fill="#56627e" stroke="%s" '
            'stroke-width="5" stroke-linejoin="round"/>'
            '<circle cx="64" cy="52" r="28" fill="url(#core)" stroke="%s" stroke-width="5"/>'
            '<ellipse cx="54" cy="42" rx="9" ry="6" fill="#ffffff" opacity="0.6"/>'
            % (OUTLINE, OUTLINE))
    return svg(SIZE, SIZE, body, shade("core", hue, 0.90, 0.58) + glow("halo", hsl(hue, 0.9, 0.7), 0.3))


def key_token(hue, bow_mark, two_bits=False):
    """A key of the hue with a mark of its own in its bow; a key of the higher grade has two bits."""
    bits = "M72 58 H116 V74 H106 V90 H92 V74 H84 V86 H72 Z"
    if two_bits:
        bits = "M72 58 H116 V74 H110 V92 H98 V74 H92 V86 H84 V74 H78 V92 H72 Z"
    # The bow's face is lit, so the key reads as a solid key and not a ring at a currency bar's size,
    # and the key fills the picture's width, centred in it.
    body = ('<g transform="translate(64 64) scale(1.15) translate(-64 -56)">'
            '<circle cx="44" cy="52" r="32" fill="url(#key)" stroke="%s" stroke-width="5"/>'
            '<circle cx="44" cy="52" r="21" fill="%s" stroke="%s" stroke-width="3"/>%s'
            '<path d="%s" fill="url(#key)" stroke="%s" stroke-width="5"/></g>'
            % (OUTLINE, hsl(hue, 0.55, 0.72), OUTLINE, bow_mark, bits, OUTLINE))
    return svg(SIZE, SIZE, body, shade("key", hue, 0.80, 0.55))


def ark_keycard(hue, epic):
    """An Ark draw's key: the ship's access card in its draw's grade (blue for the rare draw, purple
    for the epic), the Ark's teal saucer on its face and a card reader's stripe, a star for the epic
    one. A card and not a key, so it never passes for a chip draw's key."""
    teal = hsl(0.47, 0.80, 0.55)
    body = ('<rect x="8" y="22" width="112" height="84" rx="12" fill="url(#card)" stroke="%s" stroke-width="5"/>'
            '<rect x="8" y="38" width="112" height="14" fill="%s"/>'
            '<circle cx="46" cy="78" r="22" fill="%s" stroke="%s" stroke-width="4"/>%s'
            '<rect x="76" y="64" width="32" height="8" rx="3" fill="#ffffff" opacity="0.55"/>'
            '<rect x="76" y="80" width="24" height="8" rx="3" fill="#ffffff" opacity="0.55"/>'
            % (OUTLINE, OUTLINE, teal, OUTLINE, ark_saucer(46, 76, 0.62)))
    if epic:
        body += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (
            star(104, 22, 16, 7, 5), hsl(0.13, 0.95, 0.60), OUTLINE)
    return svg(SIZE, SIZE, body, shade("card", hue, 0.75, 0.50))


# Marks, drawn over the 128 box about its centre, light on a token's face.
MARKS = {
    "dice": '<rect x="28" y="28" width="72" height="72" rx="14" fill="#f2f6ff" stroke="{o}" stroke-width="5"/>'
            '<circle cx="46" cy="46" r="8" fill="{o}"/><circle cx="64" cy="64" r="8" fill="{o}"/><circle cx="82" cy="82" r="8" fill="{o}"/>',
    "fist": '<rect x="30" y="44" width="68" height="46" rx="14" fill="#f2f6ff" stroke="{o}" stroke-width="5"/>'
            '<line x1="47" y1="46" x2="47" y2="66" stroke="{o}" stroke-width="4"/><line x1="64" y1="46" x2="64" y2="66" stroke="{o}" stroke-width="4"/>'
            '<line x1="81" y1="46" x2="81" y2="66" stroke="{o}" stroke-width="4"/>'
            '<rect x="42" y="88" width="44" height="22" rx="6" fill="#f2f6ff" stroke="{o}" stroke-width="5"/>',
    "chequered": '<rect x="30" y="20" width="8" height="92" rx="3" fill="#f2f6ff" stroke="{o}" stroke-width="3"/>'
                 '<rect x="38" y="22" width="62" height="44" fill="#f2f6ff" stroke="{o}" stroke-width="4"/>'
                 '<rect x="38" y="22" width="16" height="15" fill="{o}"/><rect x="69" y="22" width="16" height="15" fill="{o}"/>'
                 '<rect x="54" y="37" width="15" height="15" fill="{o}"/><rect x="85" y="37" width="15" height="15" fill="{o}"/>'
                 '<rect x="38" y="52" width="16" height="14" fill="{o}"/><rect x="69" y="52" width="16" height="14" fill="{o}"/>',
    "flag": '<rect x="34" y="20" width="9" height="90" rx="3" fill="#f2f6ff" stroke="{o}" stroke-width="3"/>'
            '<path d="M43 24 H100 L88 46 L100 68 H43 Z" fill="#f2f6ff" stroke="{o}" stroke-width="4"/>'
            '<polygon points="%s" fill="{o}"/>' % star(68, 46, 13, 5, 5),
    "up": '<polygon points="64,18 104,62 80,62 80,108 48,108 48,62 24,62" fill="#f2f6ff" stroke="{o}" stroke-width="5" '
          'stroke-linejoin="round"/>',
    "chip": '<rect x="30" y="30" width="68" height="68" rx="10" fill="#f2f6ff" stroke="{o}" stroke-width="5"/>'
            '<rect x="48" y="48" width="32" height="32" rx="4" fill="{o}"/>'
            + "".join('<rect x="%d" y="14" width="8" height="16" fill="#f2f6ff" stroke="{o}" stroke-width="2"/>'
                      '<rect x="%d" y="98" width="8" height="16" fill="#f2f6ff" stroke="{o}" stroke-width="2"/>' % (x, x) for x in (44, 60, 76)),
    "gate": '<path d="M30 112 V56 A34 34 0 0 1 98 56 V112 Z" fill="#f2f6ff" stroke="{o}" stroke-width="5"/>'
            '<path d="M44 112 V60 A20 20 0 0 1 84 60 V112 Z" fill="{o}"/>'
            '<line x1="57" y1="50" x2="57" y2="112" stroke="#f2f6ff" stroke-width="4"/><line x1="71" y1="50" x2="71" y2="112" stroke="#f2f6ff" stroke-width="4"/>',
    "relic": '<polygon points="64,14 104,54 64,114 24,54" fill="#f2f6ff" stroke="{o}" stroke-width="5"/>'
             '<polygon points="64,14 80,54 64,114 48,54" fill="{o}" opacity="0.25"/><line x1="24" y1="54" x2="104" y2="54" stroke="{o}" stroke-width="4"/>',
    "minion": '<circle cx="64" cy="70" r="36" fill="#f2f6ff" stroke="{o}" stroke-width="5"/>'
              '<circle cx="50" cy="64" r="7" fill="{o}"/><circle cx="78" cy="64" r="7" fill="{o}"/>'
              '<path d="M48 84 Q64 96 80 84" fill="none" stroke="{o}" stroke-width="5" stroke-linecap="round"/>'
              '<line x1="64" y1="34" x2="64" y2="16" stroke="{o}" stroke-width="5"/><circle cx="64" cy="14" r="7" fill="#f2f6ff" stroke="{o}" stroke-width="4"/>',
    "saucer": '<ellipse cx="64" cy="74" rx="50" ry="16" fill="#f4fbff" stroke="{o}" stroke-width="5"/>'
              '<path d="M38 70 A26 26 0 0 1 90 70 Z" fill="#f4fbff" stroke="{o}" stroke-width="5"/>',
}


def mark(key):
    return MARKS[key].format(o=OUTLINE)


def event_mark(key):
    """An event's own emblem (the one its tab wears), to set on its tokens."""
    hue, art = EVENT_EMBLEMS[key]
    return hue, art % {"o": OUTLINE, "spikes": star(64, 66, 34, 24, 9)}


def season_badge(digit):
    return ('<circle cx="104" cy="24" r="18" fill="#ffd35a" stroke="%s" stroke-width="4"/>'
            '<text x="104" y="33" text-anchor="middle" font-family="sans-serif" font-weight="bold" font-size="26" fill="%s">%s</text>'
            % (OUTLINE, OUTLINE, digit))


EVENT_TOKEN = re.compile(r"^(luckyroll|luckyminion|luckycapsule|burgerpyramid|curtaincall|garanbee)(2?)(currency|reward|xp)$")

# The currencies of one family drawn apart: a form for what each is and the family's mark on it.
TOKENS = {
    "arkcurrency": lambda: hex_token(0.99, ark_saucer(64, 64, 1.1)),
    "vordanuncommon": lambda: ingot_token(0.78),
    "vordanrare": lambda: gear_token(0.47),
    "vordanepic": lambda: core_token(0.14),
    "goldenzerglingcurrency": lambda: coin_token(0.07, scaled(event_mark("findgoldenzergling")[1], 1.3)),
    "clancurrency": lambda: coin_token(0.60, mark("flag")),
    "clancontribution": lambda: medal_token(0.60, mark("flag")),
    "minionupgradecurrency": lambda: stone_token(0.33, mark("up")),
    "miniongachacurrency": lambda: ticket_token(0.47, mark("minion")),
    "refinecurrency": lambda: stone_token(0.52, mark("chip")),
    "reforgecurrency": lambda: pouch_token(0.07),
    "punchkingcurrency": lambda: coin_token(0.01, mark("fist")),
    "racecurrency": lambda: coin_token(0.40, mark("chequered")),
    "luckydungeonentrance": lambda: ticket_token(0.92, mark("gate")),
    "relic_gacha_ticket": lambda: ticket_token(0.70, mark("relic")),
}


# An equipment part's kit: the crate every kit is, its seal showing the part it enhances. The
# workshop names the kit by its part ("item_enforce_Shield"), the wallet by its currency ("ShieldKit"):
# one kit, one drawing.
PART_KITS = {"shield": "shield", "shieldkit": "shield", "helmet": "helmet", "helmetkit": "helmet",
             "armor": "armor", "armorkit": "armor", "weapon": "weapon", "weaponkit": "weapon",
             "energycore": "core", "corekit": "core", "boots": "boots", "shoeskit": "boots", "randomequipmentkit": "any"}
PART_HUES = {"shield": 0.58, "helmet": 0.50, "armor": 0.62, "weapon": 0.02, "core": 0.14, "boots": 0.30, "any": 0.78}
PART_GLYPHS = {
    "shield": '<path d="M64 22 L98 34 Q98 80 64 106 Q30 80 30 34 Z" fill="#f2f6ff" stroke="{o}" stroke-width="5"/>'
              '<path d="M64 36 L86 44 Q86 74 64 92 Z" fill="{o}" opacity="0.3"/>',
    "helmet": '<path d="M28 84 Q28 30 64 30 Q100 30 100 84 Z" fill="#f2f6ff" stroke="{o}" stroke-width="5"/>'
              '<rect x="40" y="60" width="48" height="12" rx="5" fill="{o}"/><rect x="24" y="84" width="80" height="12" rx="5" fill="#f2f6ff" stroke="{o}" stroke-width="4"/>',
    "armor": '<path d="M40 28 L54 36 Q64 44 74 36 L88 28 L104 44 L94 60 L94 104 H34 L34 60 L24 44 Z" fill="#f2f6ff" '
             'stroke="{o}" stroke-width="5" stroke-linejoin="round"/><line x1="64" y1="48" x2="64" y2="104" stroke="{o}" stroke-width="4"/>',
    "weapon": '<polygon points="64,14 76,74 64,86 52,74" fill="#f2f6ff" stroke="{o}" stroke-width="4"/>'
              '<rect x="40" y="80" width="48" height="10" rx="4" fill="#f2f6ff" stroke="{o}" stroke-width="4"/>'
              '<rect x="58" y="90" width="12" height="24" rx="4" fill="#f2f6ff" stroke="{o}" stroke-width="4"/>',
    "core": '<circle cx="64" cy="64" r="38" fill="#f2f6ff" stroke="{o}" stroke-width="5"/>'
            '<polygon points="70,30 46,70 62,70 56,98 82,56 66,56" fill="{o}"/>',
    "any": '<text x="64" y="100" text-anchor="middle" font-family="sans-serif" font-weight="bold" font-size="96" '
           'fill="#f2f6ff" stroke="{o}" stroke-width="4">?</text>',
    "boots": '<path d="M38 22 H70 V70 L100 82 Q106 86 104 100 H30 Z" fill="#f2f6ff" stroke="{o}" stroke-width="5" stroke-linejoin="round"/>'
             '<line x1="30" y1="90" x2="104" y2="90" stroke="{o}" stroke-width="4"/>',
}


def part_kit(part):
    """The kit of an equipment part: a crate with its straps, the part on a round seal."""
    hue = PART_HUES[part]
    body = ('<rect x="10" y="26" width="108" height="92" rx="12" fill="url(#crate)" stroke="%s" stroke-width="5"/>'
            '<rect x="10" y="26" width="108" height="24" rx="10" fill="#ffffff" opacity="0.20"/>'
            '<rect x="20" y="30" width="10" height="84" rx="3" fill="#f4be34" opacity="0.9"/>'
            '<rect x="98" y="30" width="10" height="84" rx="3" fill="#f4be34" opacity="0.9"/>'
            '<circle cx="64" cy="74" r="38" fill="url(#seal)" stroke="%s" stroke-width="5"/>%s'
            '<rect x="44" y="10" width="40" height="20" rx="6" fill="#f4be34" stroke="%s" stroke-width="4"/>'
            % (OUTLINE, OUTLINE, scaled(PART_GLYPHS[part].format(o=OUTLINE), 0.50, 64, 74), OUTLINE))
    return svg(SIZE, SIZE, body, shade("crate", hue, 0.55, 0.45) + shade("seal", hue, 0.55, 0.20))


SKIN_ITEM = re.compile(r"^([a-z]+)_(legendary|mythic|transcend)_([a-z])$")
SKIN_MATERIAL = re.compile(r"^rankup_([a-z]+)_(legendary|mythic|transcend)$")


def skin_item(kind, name):
    """A skin a reward gives: the skin itself as its screens draw it (a unit or the Vordan in the skin's
    colours with its ornament), a hero's skin on the soldier, a weapon's on a plate of its grade."""
    if kind == "weapon":
        line = SKIN_LINE.search(name)
        look = SKIN_LOOKS.get(line.group(1)) if line else None
        inner = ICON_GLYPHS["damage"] + (skin_ornament(look[2]) if look else "")
        return rimmed(name, inner, None, "square")
    folder = "Vordan" if kind == "vordan" else "Unit"
    return defender("Sprites/Skin/%s/%s/%s" % (folder, name, name))


def skin_material(kind, grade):
    """The material a skin ranks up with: a stone of the grade with the picture of whose skins it is,
    a star for each grade above legendary."""
    mark = picto({"unit": "unit", "marine": "marine", "weapon": "weapon"}.get(kind, "vordan"))
    stars = ("legendary", "mythic", "transcend").index(grade) + 1
    return stone_token(RARITY[grade], mark + grade_stars(stars, 112, 1.6))


def family_token(base):
    """The drawing of a currency a family of its own draws apart, or None."""
    if base.startswith("ark") and "gachakey" in base:
        return ark_keycard(0.78 if "epic" in base else 0.58, "epic" in base)
    if base.startswith("item_enforce_"):
        base = base[len("item_enforce_"):]
    if base in PART_KITS:
        return part_kit(PART_KITS[base])
    skin = SKIN_ITEM.match(base)
    if skin:
        kind, grade, letter = skin.groups()
        art = skin_item(kind, base)
        if grade == "legendary":
            return art
        # The later lines of one look: their grade and letter on a plate, the owner's initials for a unit's.
        label = grade[0].upper() + "-" + letter.upper()
        if kind not in ("marine", "weapon", "vordan"):
            label = kind[:2].title() + " " + label
        return tagged(art, number_tag(label))
    series_token = series_item(base)
    if series_token is not None:
        return series_token
    material = SKIN_MATERIAL.match(base)
    if material:
        return skin_material(material.group(1), material.group(2))
    draw_token = TOKENS.get(base)
    if draw_token is not None:
        return draw_token()
    event = EVENT_TOKEN.match(base)
    if event is None:
        return None
    owner, season, what = event.groups()
    hue, art = event_mark(owner)
    if season:
        art += season_badge(season)
    if what == "xp":
        return xp_token(art)
    if owner == "curtaincall":
        return stage_ticket(base) if what == "currency" else stub_token(hue, art)
    if owner == "burgerpyramid" and what == "reward":
        return burger_coin(base)
    return ticket_token(hue, art) if what == "currency" else coin_token(hue, art)


GRADE_ORDER = ("common", "uncommon", "rare", "epic", "legendary", "mythic", "transcend")
SKIN_BOX = re.compile(r"^skinbox_([a-z]+)_(\d+)$")
RELIC_ITEM = re.compile(r"^relic(epic|legend|mythic)_(\d+)$")
RELIC_BOX = re.compile(r"^relicbox_(epic|legendary|mityic)_\d+$")
RELIC_RANKUP = re.compile(r"^relicrankupcurrency_(epic|legendary|mythic)$")
FIXED_CHIP = re.compile(r"^random(common|uncommon|rare|epic|legendary|mythic|transcend)$")
SKIN_TICKET = re.compile(r"^(rare|special|legendary)(weapon|hero)skin$")
SPECIAL_MATERIAL = re.compile(r"^(rare|special|legendary)specialmaterial$")
CLAN_GIFT = re.compile(r"^clangift(epic|legendary|mythic)$")
RELIC_GRADES = {"epic": 1, "legend": 2, "legendary": 2, "mythic": 3, "mityic": 3}
TICKET_GRADES = {"rare": 1, "special": 2, "legendary": 3}
TICKET_HUES = {"rare": RARITY["rare"], "special": RARITY["epic"], "legendary": RARITY["legendary"]}


def word_mark(word):
    return ('<text x="64" y="80" text-anchor="middle" font-family="sans-serif" font-weight="bold" font-size="%d" '
            'fill="#f2f6ff" stroke="%s" stroke-width="3">%s</text>' % (48 if len(word) < 4 else 38, OUTLINE, word))


def series_item(base):
    """The currencies of the later series: skin boxes, relics and their boxes and materials, the
    chips of a fixed grade, the skin tickets and materials, the guild gifts, the membership days and
    the lucky dungeon's tickets. None for any other."""
    box = SKIN_BOX.match(base)
    if box:
        return tagged(hex_token(0.09, picto(box.group(1))), number_tag(box.group(2)))
    relic = RELIC_ITEM.match(base)
    if relic:
        grade, number = relic.group(1), int(relic.group(2)) % 1000
        stars = RELIC_GRADES[grade]
        return tagged(medal_token(RARITY["legendary" if grade == "legend" else grade], mark("relic")),
                      number_tag("%s%d" % (grade[0].upper(), number)) + grade_stars(stars, 22, 0.8))
    box = RELIC_BOX.match(base)
    if box:
        stars = RELIC_GRADES[box.group(1)]
        return hex_token(RARITY["mythic" if box.group(1) == "mityic" else box.group(1)],
                         mark("relic") + grade_stars(stars, 112, 1.6))
    rankup = RELIC_RANKUP.match(base)
    if rankup:
        return stone_token(RARITY[rankup.group(1)], mark("up") + grade_stars(RELIC_GRADES[rankup.group(1)], 112, 1.6))
    if base == "relicupgradecurrency":
        return stone_token(RARITY["epic"], mark("relic"))
    chip = FIXED_CHIP.match(base)
    if chip:
        grade = chip.group(1)
        return hex_token(RARITY[grade], mark("chip") + grade_stars(GRADE_ORDER.index(grade) + 1, 112, 1.1))
    ticket = SKIN_TICKET.match(base)
    if ticket:
        grade, kind = ticket.groups()
        return tagged(ticket_token(TICKET_HUES[grade], picto("weapon" if kind == "weapon" else "marine")),
                      grade_stars(TICKET_GRADES[grade], 104, 0.9))
    material = SPECIAL_MATERIAL.match(base)
    if material:
        grade = material.group(1)
        return hex_token(TICKET_HUES[grade], picto("unit") + grade_stars(TICKET_GRADES[grade], 112, 1.6))
    gift = CLAN_GIFT.match(base)
    if gift:
        return medal_token(RARITY[gift.group(1)], mark("flag") + grade_stars(RELIC_GRADES[gift.group(1)], 112, 1.6))
    if base in ("vipmembershipday", "vvipmembershipday"):
        return coin_token(0.12 if base.startswith("vip") else 0.80, word_mark(base[:-len("membershipday")].upper()))
    if base == "skinpasscurrency":
        return coin_token(0.85, picto("marine"))
    if base == "breakthrough_currency":
        return hex_token(RARITY["legendary"], mark("up"))
    if base == "luckrandomchip":
        return ticket_token(RARITY["uncommon"], mark("chip"))
    if base == "luckrandomequipment":
        return ticket_token(RARITY["uncommon"], picto("weapon"))
    return None


def grade_stars(count, y, k=1.0):
    """A row of small gold stars centred at height y: a grade told by count as well as by colour."""
    return "".join('<polygon points="%s" fill="#ffd35a" stroke="%s" stroke-width="2"/>'
                   % (star(64 + (i - (count - 1) / 2.0) * 20 * k, y, 9 * k, 4 * k, 5), OUTLINE) for i in range(count))


def currency(path, _types):
    name = name_of(path)
    low = path.lower()
    piece = RELIC_PIECE.match(name)
    if piece:
        return relic_piece(piece.group(1))
    box = RANDOM_BOX.match(name)
    if box:
        return random_box(box.group(1), int(box.group(2)), int(box.group(3)))
    # The Ark's own purse (ArkGold, ArkGem) is spent only in the Ark: a teal coin and a cyan gem,
    # each with the Ark's saucer, so they never pass for the lobby's gold and gems beside them.
    if base_is_ark(name) and "gem" in low:
        defs = shade("gem", 0.50, 0.85, 0.52)
        body = ('<polygon points="64,10 112,48 64,118 16,48" fill="url(#gem)" stroke="%s" stroke-width="5"/>'
                '<polygon points="64,10 86,48 64,118 42,48" fill="#ffffff" opacity="0.18"/>'
                '<line x1="16" y1="48" x2="112" y2="48" stroke="%s" stroke-width="3"/>%s'
                % (OUTLINE, OUTLINE, ark_saucer(64, 74, 0.9)))
        return svg(SIZE, SIZE, body, defs)
    if base_is_ark(name) and "gold" in low:
        defs = shade("coin", 0.47, 0.80, 0.45)
        body = ('<circle cx="64" cy="64" r="56" fill="url(#coin)" stroke="%s" stroke-width="5"/>'
                '<circle cx="64" cy="64" r="40" fill="none" stroke="%s" stroke-width="4"/>%s'
                % (OUTLINE, hsl(0.47, 0.8, 0.75), ark_saucer(64, 66, 1.0)))
        return svg(SIZE, SIZE, body, defs)
    token = family_token(name.lower()[:-len("_icon")] if name.lower().endswith("_icon") else name.lower())
    if token is not None:
        return token
    if "gem" in low:
        defs = shade("gem", 0.88, 0.85, 0.55)
        body = ('<polygon points="64,10 112,48 64,118 16,48" fill="url(#gem)" stroke="%s" stroke-width="5"/>'
                '<polygon points="64,10 86,48 64,118 42,48" fill="#ffffff" opacity="0.18"/>'
                '<line x1="16" y1="48" x2="112" y2="48" stroke="%s" stroke-width="3"/>' % (OUTLINE, OUTLINE))
        return svg(SIZE, SIZE, body, defs)
    if "stamina" in low or "energy" in low:
        defs = shade("bolt", 0.14, 0.95, 0.55)
        body = ('<circle cx="64" cy="64" r="56" fill="#213a2a" stroke="%s" stroke-width="5"/>'
                '<polygon points="72,12 32,72 60,72 52,116 96,52 68,52" fill="url(#bolt)" stroke="%s" stroke-width="4"/>'
                % (OUTLINE, OUTLINE))
        return svg(SIZE, SIZE, body, defs)
    base = name.lower()
    if base.startswith("exp") or "xp_" in base:
        defs = shade("xp", 0.55, 0.85, 0.55)
        body = ('<circle cx="64" cy="64" r="56" fill="#1b2f4a" stroke="%s" stroke-width="5"/>'
                '<polygon points="%s" fill="url(#xp)" stroke="%s" stroke-width="4"/>' % (OUTLINE, star(64, 66, 44, 19, 5), OUTLINE))
        return svg(SIZE, SIZE, body, defs)
    if "kit" in base:
        hue = 0.50 + (h32(name) % 100) / 100.0 * 0.12
        defs = shade("crate", hue, 0.55, 0.45)
        body = ('<rect x="14" y="30" width="100" height="80" rx="10" fill="url(#crate)" stroke="%s" stroke-width="5"/>'
                '<rect x="14" y="30" width="100" height="22" rx="8" fill="#ffffff" opacity="0.18"/>'
                '<rect x="56" y="30" width="16" height="80" fill="%s"/>' % (OUTLINE, hsl(0.12, 0.9, 0.55)))
        if "random" in base:  # a box of any kit: a question mark on its strap
            body += ('<circle cx="64" cy="70" r="26" fill="#f2f6ff" stroke="%s" stroke-width="4"/>'
                     '<text x="64" y="86" text-anchor="middle" font-family="sans-serif" font-weight="bold" font-size="44" '
                     'fill="%s">?</text>' % (OUTLINE, OUTLINE))
        return svg(SIZE, SIZE, body, defs)
    if base.startswith("randomminion") and "piece" in base:
        # A piece of a minion not known yet: the shard in its grade's colour, a question mark on it and
        # a star a grade above uncommon.
        grade = next((g for g in ("uncommon", "rare", "epic") if g in base), "uncommon")
        stars = ("uncommon", "rare", "epic").index(grade) + 1
        defs = shade("shard", RARITY[grade], 0.75, 0.50)
        body = ('<polygon points="64,8 112,36 112,92 64,120 16,92 16,36" fill="url(#shard)" stroke="%s" stroke-width="5"/>'
                '<text x="64" y="88" text-anchor="middle" font-family="sans-serif" font-weight="bold" font-size="64" '
                'fill="#f2f6ff" stroke="%s" stroke-width="3">?</text>' % (OUTLINE, OUTLINE))
        return svg(SIZE, SIZE, body + grade_stars(stars, 104), defs)
    if "piece" in base:
        hue = (h32(name) % 1000) / 1000.0
        defs = shade("shard", hue, 0.75, 0.55)
        body = ('<polygon points="64,8 112,36 112,92 64,120 16,92 16,36" fill="url(#shard)" stroke="%s" stroke-width="5"/>'
                '<polygon points="64,30 90,46 90,82 64,98 38,82 38,46" fill="#ffffff" opacity="0.2"/>' % OUTLINE)
        return svg(SIZE, SIZE, body, defs)
    if "fruit" in base:
        defs = shade("fruit", 0.12, 0.95, 0.55)
        body = ('<circle cx="64" cy="72" r="44" fill="url(#fruit)" stroke="%s" stroke-width="5"/>'
                '<ellipse cx="48" cy="56" rx="12" ry="8" fill="#ffffff" opacity="0.35"/>'
                '<rect x="60" y="12" width="8" height="22" rx="3" fill="#6b3a1e"/>'
                '<path d="M68 26 Q90 8 104 24 Q86 38 68 26 Z" fill="#5fc35f" stroke="%s" stroke-width="3"/>' % (OUTLINE, OUTLINE))
        return svg(SIZE, SIZE, body, defs)
    if "water" in base:
        defs = shade("drop", 0.56, 0.90, 0.55)
        body = ('<path d="M64 10 Q104 62 104 82 A40 40 0 0 1 24 82 Q24 62 64 10 Z" fill="url(#drop)" stroke="%s" stroke-width="5"/>'
                '<ellipse cx="48" cy="80" rx="8" ry="14" fill="#ffffff" opacity="0.35"/>' % OUTLINE)
        return svg(SIZE, SIZE, body, defs)
    emblem = CURRENCY_EMBLEMS.get(next((w for w in CURRENCY_EMBLEMS if w in base), ""))
    if emblem is not None and not base_is_ark(name):
        return emblem(base)
    if low.endswith("/ad") or "icon_ad" in low:
        body = ('<rect x="12" y="24" width="104" height="80" rx="16" fill="#3a4d8f" stroke="%s" stroke-width="5"/>'
                '<polygon points="52,44 88,64 52,84" fill="#ffffff"/>' % OUTLINE)
        return svg(SIZE, SIZE, body)
    hue = 0.12 if "gold" in low else (h32(name) % 1000) / 1000.0
    defs = shade("coin", hue, 0.90, 0.52)
    inner = ('<text x="64" y="82" text-anchor="middle" font-family="sans-serif" font-weight="bold" '
             'font-size="52" fill="%s">G</text>' % hsl(hue, 0.9, 0.3)) if "gold" in low else (
        '<polygon points="%s" fill="%s"/>' % (star(64, 64, 26, 11, 4 + h32(name) % 4), hsl(hue, 0.9, 0.3)))
    body = ('<circle cx="64" cy="64" r="56" fill="url(#coin)" stroke="%s" stroke-width="5"/>'
            '<circle cx="64" cy="64" r="40" fill="none" stroke="%s" stroke-width="4"/>%s'
            % (OUTLINE, hsl(hue, 0.9, 0.75), inner))
    return svg(SIZE, SIZE, body, defs)


def tab_frame(chosen=True):
    """The frame of a tab: a deep blue face lit from the top and, when chosen, a bright rule along
    its foot; a tab not chosen is a dimmer slate."""
    s, b = PANEL_SIZE, PANEL_BORDER
    defs = shade("face", 0.60, 0.55 if chosen else 0.20, 0.30 if chosen else 0.20)
    body = ('<rect x="2" y="2" width="%d" height="%d" rx="16" fill="url(#face)" stroke="%s" stroke-width="4"/>'
            '<rect x="8" y="6" width="%d" height="8" rx="4" fill="#ffffff" opacity="0.18"/>'
            % (s - 4, s - 4, OUTLINE, s - 16))
    if chosen:
        # The rule runs along the very foot, under the label's letters rather than through them.
        body += '<rect x="%d" y="%d" width="%d" height="6" rx="3" fill="#7fd4ff"/>' % (b - 8, s - 11, s - 2 * (b - 8))
    return svg(s, s, body, defs)


def button_frame(hue, sat=0.85, light=0.52):
    """A raised button of one hue: a lit top, a darker lip along its foot."""
    s = PANEL_SIZE
    defs = shade("face", hue, sat, light)
    body = ('<rect x="2" y="2" width="%d" height="%d" rx="18" fill="%s" stroke="%s" stroke-width="4"/>'
            '<rect x="4" y="4" width="%d" height="%d" rx="16" fill="url(#face)"/>'
            '<rect x="10" y="8" width="%d" height="10" rx="5" fill="#ffffff" opacity="0.30"/>'
            % (s - 4, s - 4, hsl(hue, sat * 0.94, light * 0.54), OUTLINE, s - 8, s - 14, s - 20))
    return svg(s, s, body, defs)


# Buttons whose two faces say a state (hue, saturation, lightness): a choice on or off, an action
# or its undoing, a button waiting out its cooldown.
BUTTON_STATES = {
    "button_on": (0.36, 0.70, 0.46), "button_off": (0.62, 0.12, 0.34),
    "button_equip": (0.36, 0.70, 0.46), "button_unequip": (0.02, 0.65, 0.48),
    "button_apply": (0.36, 0.70, 0.46), "button_cancel": (0.02, 0.65, 0.48),
    "button_cooldown": (0.62, 0.08, 0.30),
}

# The enemy book's kind and race labels (hue, saturation): the kinds in the book's own colours, the
# races in their tab's (the invaders' RACE_HUES).
ENEMY_LABEL_HUES = {
    "normal": (0.58, 0.15), "elite": (0.78, 0.70), "boss": (0.99, 0.75),
    "void": RACE_HUES[1], "nature": RACE_HUES[2], "machine": RACE_HUES[3], "alien": RACE_HUES[4],
    "ice": RACE_HUES[5], "fire": RACE_HUES[6], "sea": RACE_HUES[7],
}


def row_frame(hue, sat, light):
    """A list row's plate: a flat face of one hue inside a thin lit rim, dark enough for white text."""
    s = PANEL_SIZE
    defs = shade("face", hue, sat, light)
    body = ('<rect x="2" y="2" width="%d" height="%d" rx="14" fill="url(#face)" stroke="%s" stroke-width="4"/>'
            '<rect x="6" y="6" width="%d" height="%d" rx="10" fill="none" stroke="%s" stroke-width="3" opacity="0.8"/>'
            % (s - 4, s - 4, OUTLINE, s - 12, s - 12, hsl(hue, sat, light + 0.22)))
    return svg(s, s, body, defs)


# List rows that mark a state (hue, saturation, lightness): the player's own row in gold, a quest
# whose reward waits in green, the others in the guild screens' slate; an Elite stage's row in
# crimson, and a shop item's cell a little lighter than a row.
ROW_STATES = {
    "row_normal": (0.62, 0.22, 0.20), "row_myself": (0.12, 0.70, 0.30),
    "row_claimable": (0.36, 0.55, 0.26), "row_elite": (0.99, 0.42, 0.22),
    "shop_cell": (0.62, 0.25, 0.24),
}


def status_light(online):
    """A presence light: a lit green lamp, or a dim grey one, in a dark ring."""
    hue, sat, light = (0.36, 0.80, 0.50) if online else (0.62, 0.08, 0.45)
    defs = shade("lamp", hue, sat, light)
    body = ('<circle cx="64" cy="64" r="54" fill="url(#lamp)" stroke="%s" stroke-width="10"/>'
            '<ellipse cx="50" cy="46" rx="18" ry="11" fill="#ffffff" opacity="%.2f"/>'
            % (OUTLINE, 0.5 if online else 0.2))
    return svg(SIZE, SIZE, body, defs)


# The burger pyramid's floors, bottom up: the bottom bun, the patty, the cheese and lettuce, the top bun.
BURGER_FLOORS = {
    "1": ((0.09, 0.70, 0.55), (0.08, 0.60, 0.38)),
    "2": ((0.04, 0.45, 0.32), (0.03, 0.40, 0.20)),
    "3": ((0.13, 0.90, 0.55), (0.30, 0.70, 0.40)),
    "4": ((0.09, 0.75, 0.58), (0.08, 0.65, 0.40)),
}


def burger_floor(floor):
    (h, sat, l), (h2, sat2, l2) = BURGER_FLOORS.get(floor, BURGER_FLOORS["1"])
    s, b = PANEL_SIZE, PANEL_BORDER
    defs = shade("layer", h, sat, l)
    top = 10 if floor == "4" else 4
    body = ('<rect x="2" y="%d" width="%d" height="%d" rx="%d" fill="url(#layer)" stroke="%s" stroke-width="4"/>'
            % (top, s - 4, s - top - 2, 30 if floor == "4" else 16, OUTLINE))
    if floor in ("1", "4"):
        # A bun: a lit crown on the top bun, a toasted base on the bottom one.
        body += '<rect x="10" y="%d" width="%d" height="8" rx="4" fill="#ffffff" opacity="0.28"/>' % (top + 6, s - 20)
        body += '<rect x="6" y="%d" width="%d" height="10" rx="5" fill="%s" opacity="0.8"/>' % (s - b + 4, s - 12, hsl(h2, sat2, l2))
    else:
        # A filling: its edge along the top (lettuce or cheese), the layer under it.
        body += '<path d="M4 %d q7.3 -8 14.7 0 t14.7 0 t14.7 0 t14.7 0 t14.7 0 t14.7 0 V%d H4 Z" fill="%s" stroke="%s" stroke-width="3"/>' % (
            top + 14, top + 4, hsl(h2, sat2, l2 + 0.12), OUTLINE)
    return svg(s, s, body, defs)


def panel(path, _types):
    name = name_of(path).lower()
    if name in ("tab", "tab_off"):
        return tab_frame(name == "tab")
    if name in BUTTON_STATES:
        return button_frame(*BUTTON_STATES[name])
    if name in ROW_STATES:
        return row_frame(*ROW_STATES[name])
    if "/enemybook/label/" in path.lower() and name.startswith("label_") and name[6:] in ENEMY_LABEL_HUES:
        hue, sat = ENEMY_LABEL_HUES[name[6:]]
        return row_frame(hue, sat, 0.34)
    if name.startswith("button_"):
        return button_frame((h32(name) % 1000) / 1000.0 if name != "button_spin" else 0.07)
    if "/burgerpyramid/floor_" in path.lower():
        return burger_floor(name.rsplit("_", 1)[-1])
    hue, sat = None, 0.75
    for word in sorted(RARITY, key=len, reverse=True):
        if word in name:
            hue = RARITY[word]
            if word == "common":
                sat = 0.10
            break
    if hue is None:
        hue = (h32(name) % 1000) / 1000.0
    s, b = PANEL_SIZE, PANEL_BORDER
    # An item tile's frame keeps a narrow rim (its well from ITEM_FRAME_WELL in), so a small tile
    # still has room inside it for its icon, name and count; other panels a wide one.
    well = ITEM_FRAME_WELL if name.startswith("ui_frame_item_") else b - 8
    shine_y, shine_h = (4, 4) if well < 14 else (6, 8)
    # A name banner's face is lit in its grade's colour, so the title reads on a banner rather than
    # in an empty dark field; other panels keep a deep well for what is laid in them.
    face = hsl(hue, sat * 0.7, 0.32) if name.startswith("title_frame_") else hsl(hue, sat * 0.6, 0.16)
    defs = shade("rim", hue, sat, 0.52)
    body = ('<rect x="2" y="2" width="%d" height="%d" rx="18" fill="url(#rim)" stroke="%s" stroke-width="4"/>'
            '<rect x="%d" y="%d" width="%d" height="%d" rx="8" fill="%s" stroke="%s" stroke-width="2"/>'
            '<rect x="8" y="%d" width="%d" height="%d" rx="%d" fill="#ffffff" opacity="0.25"/>'
            % (s - 4, s - 4, OUTLINE, well, well, s - 2 * well, s - 2 * well, face,
               OUTLINE, shine_y, s - 16, shine_h, shine_h // 2))
    return svg(s, s, body, defs)




# ---- icons -----------------------------------------------------------------------------------
# One template per icon family; within a family the id picks the colour and the emblem's variant,
# and a rarity word in the name picks the rim, so a new id draws as its family without a line here.

def rarity_hue(low):
    for word in sorted(RARITY, key=len, reverse=True):
        if word in low:
            return RARITY[word], (0.10 if word == "common" else 0.80)
    return None, 0.0


def is_frame(path, kind):
    """Frames are drawn 9-sliced: the panels, and the frames and backgrounds among the icons."""
    if kind == "panel":
        return True
    low = name_of(path).lower()
    return kind == "icon" and any(w in low for w in ("frame", "_bg", "background", "slotframe", "emptyslot"))


def rimmed(name, inner, hue=None, shape="round"):
    """An icon plate: the rarity's (or the id's) rim around a dark disc or tile, the emblem on it."""
    low = name.lower()
    rim_hue, sat = rarity_hue(low)
    if rim_hue is None:
        rim_hue, sat = (hue if hue is not None else (h32(name) % 1000) / 1000.0), 0.65
    defs = shade("rim", rim_hue, sat, 0.50) + shade("face", rim_hue, sat * 0.6, 0.22)
    if shape == "round":
        plate = ('<circle cx="64" cy="64" r="58" fill="url(#rim)" stroke="%s" stroke-width="5"/>'
                 '<circle cx="64" cy="64" r="46" fill="url(#face)" stroke="%s" stroke-width="3"/>' % (OUTLINE, OUTLINE))
    else:
        plate = ('<rect x="6" y="6" width="116" height="116" rx="20" fill="url(#rim)" stroke="%s" stroke-width="5"/>'
                 '<rect x="18" y="18" width="92" height="92" rx="12" fill="url(#face)" stroke="%s" stroke-width="3"/>'
                 % (OUTLINE, OUTLINE))
    return svg(SIZE, SIZE, plate + inner, defs)


def red_dot():
    defs = shade("dot", 0.99, 0.85, 0.50)
    body = ('<circle cx="64" cy="64" r="56" fill="url(#dot)" stroke="#ffffff" stroke-width="10"/>'
            '<ellipse cx="50" cy="44" rx="18" ry="11" fill="#ffffff" opacity="0.45"/>')
    return svg(SIZE, SIZE, body, defs)


def checkmark():
    """A check box's mark: a bold light tick with the dark outline, no plate (the box is its frame)."""
    tick = "M22 66 L52 96 L106 34"
    body = ('<path d="%s" fill="none" stroke="%s" stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="%s" fill="none" stroke="#7fe08a" stroke-width="18" stroke-linecap="round" stroke-linejoin="round"/>'
            % (tick, OUTLINE, tick))
    return svg(SIZE, SIZE, body)


PORTRAIT_HEADGEAR = (
    # hair
    '<path d="M44 52 Q64 24 84 52 Q76 40 64 40 Q52 40 44 52 Z" fill="{hair}"/>',
    # a visored helmet
    '<path d="M42 58 Q42 30 64 30 Q86 30 86 58 Z" fill="{gear}" stroke="{o}" stroke-width="3"/>'
    '<rect x="46" y="50" width="36" height="9" rx="4" fill="#8ff0ff" stroke="{o}" stroke-width="2"/>',
    # a field cap with a peak
    '<path d="M44 48 Q64 28 84 48 Z" fill="{gear}" stroke="{o}" stroke-width="3"/>'
    '<path d="M40 48 H92 Q88 54 80 54 H44 Z" fill="{gear}" stroke="{o}" stroke-width="3"/>',
    # a crown
    '<path d="M46 44 L48 26 L56 36 L64 22 L72 36 L80 26 L82 44 Z" fill="#ffd23a" stroke="{o}" stroke-width="3" '
    'stroke-linejoin="round"/>',
    # horns
    '<path d="M46 46 Q36 32 40 20 Q48 34 52 40 Z M82 46 Q92 32 88 20 Q80 34 76 40 Z" fill="{gear}" '
    'stroke="{o}" stroke-width="3"/><path d="M44 52 Q64 30 84 52 Q76 42 64 42 Q52 42 44 52 Z" fill="{hair}"/>',
    # a hood
    '<path d="M38 70 Q36 30 64 28 Q92 30 90 70 L82 70 Q82 42 64 42 Q46 42 46 70 Z" fill="{gear}" '
    'stroke="{o}" stroke-width="3"/>',
    # goggles on spiky hair
    '<path d="M44 50 L48 34 L54 44 L60 30 L66 42 L72 30 L78 44 L84 50 Z" fill="{hair}"/>'
    '<circle cx="55" cy="52" r="6" fill="#ffe08a" stroke="{o}" stroke-width="2"/>'
    '<circle cx="73" cy="52" r="6" fill="#ffe08a" stroke="{o}" stroke-width="2"/>',
    # an antenna headset
    '<path d="M44 52 Q64 24 84 52 Q76 40 64 40 Q52 40 44 52 Z" fill="{hair}"/>'
    '<rect x="38" y="50" width="8" height="16" rx="3" fill="{gear}" stroke="{o}" stroke-width="2"/>'
    '<line x1="42" y1="50" x2="34" y2="28" stroke="{o}" stroke-width="3"/><circle cx="34" cy="26" r="4" fill="#ff5a5a"/>',
    # a bandana with a tail
    '<path d="M44 46 Q64 32 84 46 L84 52 Q64 42 44 52 Z" fill="{gear}" stroke="{o}" stroke-width="2"/>'
    '<path d="M84 48 L98 42 L96 54 Z" fill="{gear}" stroke="{o}" stroke-width="2"/>',
)


def portrait(name):
    """A head and shoulders in the id's colours, wearing the headgear its number (or name) picks."""
    k = h32(name)
    skin = hsl(0.07 + (k % 7) * 0.01, 0.45, 0.62 + (k % 3) * 0.05)
    suit = hsl((k % 1000) / 1000.0, 0.55, 0.40)
    hair = hsl((k >> 10) % 1000 / 1000.0, 0.35, 0.25)
    gear = hsl(((k >> 20) % 1000) / 1000.0, 0.55, 0.45)
    digits = re.search(r"(\d+)$", name)
    variant = (int(digits.group(1)) - 1 if digits else k) % len(PORTRAIT_HEADGEAR)
    inner = ('<path d="M28 108 Q64 70 100 108 Z" fill="%s" stroke="%s" stroke-width="3"/>'
             '<circle cx="64" cy="56" r="20" fill="%s" stroke="%s" stroke-width="3"/>'
             % (suit, OUTLINE, skin, OUTLINE))
    inner += PORTRAIT_HEADGEAR[variant].format(hair=hair, gear=gear, o=OUTLINE)
    return rimmed(name, inner, (k % 1000) / 1000.0)


def chip(name):
    k = h32(name)
    hue = (k % 1000) / 1000.0
    pins = "".join('<rect x="%d" y="22" width="6" height="12" fill="#c9d2e8"/><rect x="%d" y="94" width="6" height="12" '
                   'fill="#c9d2e8"/>' % (x, x) for x in (44, 61, 78))
    inner = (pins + '<rect x="34" y="34" width="60" height="60" rx="8" fill="%s" stroke="%s" stroke-width="4"/>'
             '<polygon points="%s" fill="#f2f6ff"/>' % (hsl(hue, 0.6, 0.35), OUTLINE, star(64, 64, 18, 8, 4 + k % 3)))
    return rimmed(name, inner, hue, "square")


def relic_standard(light):
    """The Battle Standard: a swallow-tailed war flag with a star on a pole."""
    return ('<rect x="38" y="24" width="8" height="82" rx="3" fill="#8a5a32" stroke="%s" stroke-width="4"/>'
            '<circle cx="42" cy="22" r="7" fill="#ffd35a" stroke="%s" stroke-width="4"/>'
            '<path d="M46 30 H94 L82 50 L94 70 H46 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M46 30 H94 L88 40 H46 Z" fill="#ffffff" opacity="0.25"/>'
            '<polygon points="%s" fill="#fff3c4" stroke="%s" stroke-width="2"/>'
            % (OUTLINE, OUTLINE, hsl(0.99, 0.80, light), OUTLINE, star(66, 50, 11, 5, 5), OUTLINE))


def relic_gear_core(light):
    """The Gear Core: a bronze cog round a glowing blue core."""
    teeth = "".join('<rect x="58" y="20" width="12" height="16" rx="2" fill="%s" stroke="%s" stroke-width="3" '
                    'transform="rotate(%d 64 64)"/>' % (hsl(0.08, 0.55, light - 0.05), OUTLINE, a) for a in range(0, 360, 45))
    return (teeth + '<circle cx="64" cy="64" r="30" fill="%s" stroke="%s" stroke-width="4"/>'
            '<circle cx="64" cy="64" r="16" fill="%s" stroke="%s" stroke-width="4"/>'
            '<circle cx="59" cy="59" r="5" fill="#ffffff" opacity="0.7"/>'
            % (hsl(0.08, 0.55, light - 0.05), OUTLINE, hsl(0.53, 0.95, light + 0.05), OUTLINE))


def relic_wind_feather(light):
    """The Wind Feather: a long curved feather, its quill and barbs, and two gusts beside it."""
    vane = "M44 104 C34 74 46 40 84 20 C90 52 78 84 50 100 Z"
    barbs = "".join('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                    % (x1, y1, x2, y2, OUTLINE) for x1, y1, x2, y2 in ((56, 80, 70, 74), (60, 66, 76, 58), (66, 52, 80, 42),
                                                                       (54, 80, 44, 70), (60, 64, 48, 54)))
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>%s'
            '<path d="M40 110 Q58 70 82 24" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
            '<path d="M86 70 Q100 66 98 56" fill="none" stroke="#f2f6ff" stroke-width="4" stroke-linecap="round"/>'
            '<path d="M84 86 Q104 84 102 72" fill="none" stroke="#f2f6ff" stroke-width="4" stroke-linecap="round"/>'
            % (vane, hsl(0.42, 0.65, light), OUTLINE, barbs, "#f2f6ff"))


def relic_storm_rune(light):
    """The Storm Rune: a carved violet standing stone with a lightning bolt cut into it."""
    return ('<path d="M40 104 L36 44 Q38 24 64 22 Q90 24 92 44 L88 104 Z" fill="%s" stroke="%s" stroke-width="4" '
            'stroke-linejoin="round"/>'
            '<path d="M42 46 Q44 30 64 28 Q72 28 78 32 Q60 34 52 50 Z" fill="#ffffff" opacity="0.22"/>'
            '<polygon points="70,32 50,68 62,68 54,96 80,56 67,56 76,32" fill="#ffe04a" stroke="%s" stroke-width="3" '
            'stroke-linejoin="round"/>' % (hsl(0.74, 0.55, light - 0.12), OUTLINE, OUTLINE))


# A relic's kind is the last two digits of its id (1101: a rare Battle Standard, 1304: a legendary Storm
# Rune); each kind has its own drawing, its grade shows in the rim and a brighter light.
RELIC_KINDS = {1: relic_standard, 2: relic_gear_core, 3: relic_wind_feather, 4: relic_storm_rune}
RELIC_ID = re.compile(r"^relic_(\d)(\d)(\d\d)$", re.IGNORECASE)


def relic_gem(name):
    """A relic's own emblem (its kind's drawing when the id names a known kind, else a stone whose hue
    and light come from the name), and its hue."""
    k = h32(name)
    hue = (k % 1000) / 1000.0
    known = RELIC_ID.match(name)
    if known and int(known.group(3)) in RELIC_KINDS:
        light = 0.48 + 0.04 * min(int(known.group(2)), 4)
        return RELIC_KINDS[int(known.group(3))](light), hue
    inner = ('<polygon points="64,24 92,54 64,104 36,54" fill="%s" stroke="%s" stroke-width="4"/>'
             '<polygon points="64,24 76,54 64,104 52,54" fill="#ffffff" opacity="0.25"/>'
             '<circle cx="64" cy="54" r="%d" fill="#fff3c4" opacity="0.8"/>' % (hsl(hue, 0.85, 0.60), OUTLINE, 5 + k % 5))
    return inner, hue


def relic(name):
    inner, hue = relic_gem(name)
    known = RELIC_ID.match(name)
    if known and known.group(2) in RELIC_GRADE_PREFIX:
        hue = RARITY[RELIC_GRADE_PREFIX[known.group(2)]]
    return rimmed(name, inner, hue)


RELIC_PIECE = re.compile(r"^relic_piece_(\d+)$")
RELIC_GRADE_PREFIX = {"1": "rare", "2": "epic", "3": "legendary", "4": "mythic"}


def relic_piece(relic_id):
    """A piece of one relic: that relic's stone (as its icon shows it) on a broken shard whose rim is
    the relic's grade, and a jigsaw piece on the corner."""
    gem, _ = relic_gem("relic_" + relic_id)
    rim_hue = RARITY[RELIC_GRADE_PREFIX.get(relic_id[1:2], "rare")]
    shard = "M20 30 L52 10 L70 22 L104 12 L118 50 L108 74 L120 108 L78 118 L62 104 L30 120 L10 86 L22 62 Z"
    body = ('<path d="%s" fill="url(#face)" stroke="%s" stroke-width="10" stroke-linejoin="round"/>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-linejoin="round"/>%s'
            '<g transform="translate(84 84)"><path d="M4 14 H14 A6 6 0 1 1 26 14 H36 V26 A6 6 0 1 0 36 38 V48 H4 Z" '
            'fill="#ffd35a" stroke="%s" stroke-width="4" stroke-linejoin="round"/></g>'
            % (shard, hsl(rim_hue, 0.75, 0.55), shard, OUTLINE, scaled(gem, 1.1, 62, 58), OUTLINE))
    return svg(SIZE, SIZE, body, shade("face", rim_hue, 0.45, 0.20))


def guild_flag(name):
    k = h32(name)
    hue = (k % 1000) / 1000.0
    inner = ('<rect x="40" y="28" width="6" height="76" fill="#e8ecf8"/>'
             '<path d="M46 30 H94 L84 50 L94 70 H46 Z" fill="%s" stroke="%s" stroke-width="3"/>'
             '<polygon points="%s" fill="#f2f6ff"/>' % (hsl(hue, 0.7, 0.5), OUTLINE, star(66, 50, 10, 4, 5)))
    return rimmed(name, inner, hue)


def gift_box(name):
    hue, _ = rarity_hue(name.lower())
    hue = hue if hue is not None else (h32(name) % 1000) / 1000.0
    inner = ('<rect x="32" y="50" width="64" height="50" rx="6" fill="%s" stroke="%s" stroke-width="4"/>'
             '<rect x="28" y="40" width="72" height="16" rx="4" fill="%s" stroke="%s" stroke-width="4"/>'
             '<rect x="59" y="40" width="10" height="60" fill="#ffd35a"/>'
             % (hsl(hue, 0.7, 0.45), OUTLINE, hsl(hue, 0.7, 0.55), OUTLINE))
    return rimmed(name, inner, hue, "square")


def emblem(name, shape="round"):
    """Any other icon: the id's emblem (a star of its own points and turn) on its plate."""
    k = h32(name)
    hue = (k % 1000) / 1000.0
    low = name.lower()
    glyph = None
    for word in ("lock", "shop", "guild", "rank", "upgrade", "list", "damage", "crit"):
        if word in low:
            glyph = icon_glyph(name)
            break
    inner = glyph or ('<polygon points="%s" fill="%s" stroke="%s" stroke-width="3"/>'
                      % (star(64, 64, 32, 14, 4 + k % 5, (k % 9) * 0.1), hsl(hue + 0.5, 0.8, 0.7), OUTLINE))
    return rimmed(name, inner, hue, shape)


# The event window's tabs: each event's own emblem on a tile of its colour.
EVENT_EMBLEMS = {
    "burgerpyramid": (0.08, '<path d="M30 62 Q64 22 98 62 Z" fill="#e8a54a" stroke="%(o)s" stroke-width="4"/>'
                            '<rect x="28" y="64" width="72" height="10" rx="4" fill="#6fcf4a" stroke="%(o)s" stroke-width="3"/>'
                            '<rect x="30" y="76" width="68" height="12" rx="5" fill="#6b3a1e" stroke="%(o)s" stroke-width="3"/>'
                            '<path d="M30 90 H98 Q98 104 84 104 H44 Q30 104 30 90 Z" fill="#d9953f" stroke="%(o)s" stroke-width="4"/>'),
    "luckyroll": (0.58, '<circle cx="64" cy="64" r="36" fill="#f2f6ff" stroke="%(o)s" stroke-width="4"/>'
                        '<path d="M64 64 L64 28 A36 36 0 0 1 95 46 Z M64 64 L95 82 A36 36 0 0 1 64 100 Z M64 64 L33 82 A36 36 0 0 1 33 46 Z" fill="#ff9d2e"/>'
                        '<circle cx="64" cy="64" r="7" fill="%(o)s"/><polygon points="56,18 72,18 64,32" fill="#ff5a6a" stroke="%(o)s" stroke-width="2"/>'),
    "luckyminion": (0.33, '<circle cx="50" cy="50" r="15" fill="#7be07b" stroke="%(o)s" stroke-width="3"/>'
                          '<circle cx="78" cy="50" r="15" fill="#7be07b" stroke="%(o)s" stroke-width="3"/>'
                          '<circle cx="50" cy="78" r="15" fill="#7be07b" stroke="%(o)s" stroke-width="3"/>'
                          '<circle cx="78" cy="78" r="15" fill="#7be07b" stroke="%(o)s" stroke-width="3"/>'
                          '<rect x="61" y="78" width="6" height="30" rx="3" fill="#3f8f3f"/>'),
    "luckycapsule": (0.88, '<path d="M40 64 a24 24 0 0 1 48 0 Z" fill="#ff6f9a" stroke="%(o)s" stroke-width="4"/>'
                           '<path d="M40 64 a24 24 0 0 0 48 0 Z" fill="#f2f6ff" stroke="%(o)s" stroke-width="4"/>'
                           '<ellipse cx="54" cy="52" rx="7" ry="4" fill="#ffffff" opacity="0.6"/>'),
    "findgoldenzergling": (0.13, '<polygon points="%(spikes)s" fill="#ffc83a" stroke="%(o)s" stroke-width="4"/>'
                                 '<circle cx="64" cy="66" r="20" fill="#ffe07a" stroke="%(o)s" stroke-width="3"/>'
                                 '<circle cx="56" cy="64" r="4" fill="%(o)s"/><circle cx="72" cy="64" r="4" fill="%(o)s"/>'),
    "wastelandrevival": (0.30, '<rect x="58" y="64" width="12" height="40" rx="4" fill="#8a5a2b" stroke="%(o)s" stroke-width="3"/>'
                               '<circle cx="64" cy="50" r="24" fill="#5fc35f" stroke="%(o)s" stroke-width="4"/>'
                               '<circle cx="48" cy="62" r="14" fill="#4aa84a" stroke="%(o)s" stroke-width="3"/>'
                               '<circle cx="80" cy="62" r="14" fill="#4aa84a" stroke="%(o)s" stroke-width="3"/>'),
    "curtaincall": (0.99, '<rect x="26" y="26" width="76" height="10" rx="3" fill="#ffd35a" stroke="%(o)s" stroke-width="3"/>'
                          '<path d="M28 36 H62 Q50 70 58 104 H28 Z" fill="#d9304a" stroke="%(o)s" stroke-width="4"/>'
                          '<path d="M100 36 H66 Q78 70 70 104 H100 Z" fill="#d9304a" stroke="%(o)s" stroke-width="4"/>'),
    "garanbee": (0.14, '<ellipse cx="48" cy="48" rx="14" ry="10" fill="#e8f4ff" stroke="%(o)s" stroke-width="3"/>'
                       '<ellipse cx="80" cy="48" rx="14" ry="10" fill="#e8f4ff" stroke="%(o)s" stroke-width="3"/>'
                       '<ellipse cx="64" cy="72" rx="26" ry="20" fill="#ffc83a" stroke="%(o)s" stroke-width="4"/>'
                       '<rect x="56" y="53" width="7" height="38" fill="%(o)s"/><rect x="70" y="55" width="7" height="34" fill="%(o)s"/>'),
}


def event_emblem(name):
    key = name.lower().rstrip("0123456789")
    hue, art = EVENT_EMBLEMS.get(key, (None, None))
    if art is None:
        return emblem(name, "square")
    inner = art % {"o": OUTLINE, "spikes": star(64, 66, 34, 24, 9)}
    if name[-1:].isdigit():  # a second season of an event: a small numeral badge
        inner += ('<circle cx="98" cy="98" r="14" fill="#ffd35a" stroke="%s" stroke-width="3"/>'
                  '<text x="98" y="105" text-anchor="middle" font-family="sans-serif" font-weight="bold" font-size="20" '
                  'fill="%s">%s</text>' % (OUTLINE, OUTLINE, name[-1]))
    return rimmed(name, inner, hue, "square")


# Glyphs of the pass window's tabs and of the selection boxes' kinds.
TAB_GLYPHS = {
    "daily": '<rect x="34" y="36" width="60" height="58" rx="8" fill="#f2f6ff"/><rect x="34" y="36" width="60" height="16" rx="6" fill="#ff5a6a"/>'
             '<rect x="44" y="28" width="8" height="16" rx="3" fill="#1d2540"/><rect x="76" y="28" width="8" height="16" rx="3" fill="#1d2540"/>'
             '<polyline points="48,72 60,84 82,60" fill="none" stroke="#1d2540" stroke-width="7" stroke-linecap="round"/>',
    "skin": '<path d="M40 40 L54 32 Q64 42 74 32 L88 40 L98 58 L86 64 L86 100 H42 L42 64 L30 58 Z" fill="#f2f6ff" stroke="#1d2540" stroke-width="3"/>',
    "ark": '<path d="M26 70 H102 L88 96 H40 Z" fill="#f2f6ff"/><rect x="58" y="28" width="6" height="42" fill="#f2f6ff"/>'
           '<polygon points="64,30 92,62 64,62" fill="#9ff3ff"/>',
}
PICTO_SHAPES = {"marine": "soldier", "unit": "turret", "vordan": "fortress", "minion": "orb"}


def tab_glyph(name):
    key = name.lower()
    if key in TAB_GLYPHS:
        return TAB_GLYPHS[key]
    if key == "level":
        return ICON_GLYPHS["upgrade"]
    if key == "horde":
        return ICON_GLYPHS["damage"]
    if key == "minion":
        return picto("minion")
    return icon_glyph(name)


def picto(kind):
    if kind == "weapon":
        return ICON_GLYPHS["damage"]
    return '<g transform="translate(20 20) scale(0.69)">%s</g>' % unit_body(
        PICTO_SHAPES.get(kind, unit_shape(kind)), {"accent": "#1d3a58", "glass": "#9ff3ff"}).replace('url(#body)', '#e8f4ff')


# An enemy's debuff, on the tile of its colour: what the effect does, drawn (a flame for Ignite, a
# snowflake for Freeze, as the enemy book draws fire and ice), so a status over an enemy or an
# immunity of a stage reads without its name. Keys are the debuff type's name, lower case.
def snowflake():
    arms = ""
    for a in range(0, 360, 60):
        arms += ('<g transform="rotate(%d 64 64)"><line x1="64" y1="64" x2="64" y2="28" stroke="%%(w)s" stroke-width="7" '
                 'stroke-linecap="round"/><polyline points="54,36 64,44 74,36" fill="none" stroke="%%(w)s" '
                 'stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/></g>' % a)
    return arms + '<circle cx="64" cy="64" r="8" fill="%(w)s" stroke="%(o)s" stroke-width="2"/>'


FLAME = ('<path d="M64 104 C42 104 34 86 40 70 C44 78 50 80 52 76 C46 62 56 44 66 30 C68 44 78 48 80 40 '
         'C92 54 94 72 88 84 C84 96 76 104 64 104 Z" fill="#ff8a2e" stroke="%(o)s" stroke-width="4" stroke-linejoin="round"/>'
         '<path d="M64 100 C54 100 50 90 54 82 C58 86 62 84 62 80 C62 72 68 66 70 62 C76 72 80 84 74 94 C72 98 68 100 64 100 Z" '
         'fill="#ffe066"/>')
HEART = ('<path d="M64 100 C40 84 28 72 28 56 C28 44 38 36 48 36 C56 36 61 41 64 46 C67 41 72 36 80 36 '
         'C90 36 100 44 100 56 C100 72 88 84 64 100 Z" fill="#ff5a6a" stroke="%(o)s" stroke-width="4" stroke-linejoin="round"/>')
DEBUFF_GLYPHS = {
    "ignite": (0.05, FLAME),
    "freeze": (0.55, snowflake()),
    "slow": (0.62, '<path d="M40 28 H88 M40 100 H88" stroke="%(w)s" stroke-width="8" stroke-linecap="round"/>'
                   '<path d="M46 30 Q46 54 64 64 Q82 54 82 30 Z M46 98 Q46 74 64 64 Q82 74 82 98 Z" fill="none" '
                   'stroke="%(w)s" stroke-width="6" stroke-linejoin="round"/>'
                   '<path d="M54 42 H74 Q72 54 64 58 Q56 54 54 42 Z M52 96 Q56 80 64 76 Q72 80 76 96 Z" fill="#ffd35a"/>'),
    "paralysis": (0.14, '<polygon points="72,20 38,70 60,70 50,108 90,52 68,52 80,20" fill="#ffe14a" stroke="%(o)s" '
                        'stroke-width="4" stroke-linejoin="round"/>'),
    "vulnerable": (0.98, '<path d="M64 24 L96 36 V62 Q96 90 64 106 Q32 90 32 62 V36 Z" fill="%(w)s" stroke="%(o)s" '
                         'stroke-width="4" stroke-linejoin="round"/><polyline points="62,26 54,52 70,62 58,84 66,104" '
                         'fill="none" stroke="%(o)s" stroke-width="6" stroke-linejoin="round"/>'),
    "disruption": (0.78, '<polyline points="22,64 36,44 48,84 60,36 72,92 84,48 96,76 106,64" fill="none" stroke="#e4b0ff" '
                         'stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'),
    "wounded": (0.99, '<path d="M64 22 C78 44 92 60 92 78 C92 94 80 106 64 106 C48 106 36 94 36 78 C36 60 50 44 64 22 Z" '
                      'fill="#e8283c" stroke="%(o)s" stroke-width="4" stroke-linejoin="round"/>'
                      '<path d="M50 76 Q50 64 58 56" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.6"/>'),
    "weaknesshuman": (0.08, '<circle cx="56" cy="40" r="13" fill="%(w)s" stroke="%(o)s" stroke-width="3"/>'
                            '<path d="M34 100 Q34 60 56 58 Q78 60 78 100 Z" fill="%(w)s" stroke="%(o)s" stroke-width="3"/>'
                            '<polygon points="88,62 104,62 104,82 112,82 96,104 80,82 88,82" fill="#ff5a6a" stroke="%(o)s" '
                            'stroke-width="3" stroke-linejoin="round"/>'),
    "maxhealthburn": (0.03, HEART + '<g transform="translate(44 52) scale(0.5)">' + FLAME + '</g>'),
    "bind": (0.60, '<g fill="none" stroke="%(w)s" stroke-width="8"><rect x="22" y="48" width="46" height="30" rx="15" '
                   'transform="rotate(-30 45 63)"/><rect x="60" y="50" width="46" height="30" rx="15" '
                   'transform="rotate(-30 83 65)"/></g>'),
    "confuse": (0.84, '<path d="M64 64 m0 -4 a4 4 0 0 1 4 4 a8 8 0 0 1 -8 8 a12 12 0 0 1 -12 -12 a16 16 0 0 1 16 -16 '
                      'a20 20 0 0 1 20 20 a24 24 0 0 1 -24 24 a28 28 0 0 1 -28 -28 a32 32 0 0 1 32 -32" fill="none" '
                      'stroke="%(w)s" stroke-width="6" stroke-linecap="round"/>'),
}


def debuff(name):
    hue, glyph = DEBUFF_GLYPHS[name.lower()]
    return rimmed(name, glyph % {"o": OUTLINE, "w": "#f2f6ff"}, hue, "square")


def icon(path, _types):
    name = name_of(path)
    low = path.lower()
    if is_frame(path, "icon"):
        return panel(path, _types)
    if "/ui/event/tab/" in low:
        return event_emblem(name)
    if "/ui/event/header/" in low:
        return event_headers.header(name, svg, shade, lambda key: event_mark(key) if key in EVENT_EMBLEMS else (None, ""))
    if "/ui/battlepass/tab/" in low:
        return rimmed(name, tab_glyph(name), 0.58, "square")
    if name.lower().startswith("icon_picto_"):
        return rimmed(name, picto(name.lower()[len("icon_picto_"):]), 0.55, "round")
    if name.lower() == "reddot":
        return red_dot()
    if name.lower() == "checkmark":
        return checkmark()
    if name.lower() in ("status_online", "status_offline"):
        return status_light(name.lower() == "status_online")
    if "/profile/icon/" in low or "portrait" in low or "/guild/member" in low:
        return portrait(name)
    if "chip" in low:
        return chip(name)
    if "/relic/" in low:
        return relic(name)
    if "/guild/flag/" in low:
        return guild_flag(name)
    if "/guild/gift/" in low:
        return gift_box(name)
    if "/ui/equipment/" in low and gear_part(name):
        return rimmed(name, icon_glyph(name), 0.58, "square")
    if "/ui/debuff/" in low and name.lower() in DEBUFF_GLYPHS:
        return debuff(name)
    if "/equipment/" in low or "buff" in low or "/debuff/" in low or "status" in low:
        return emblem(name, "square")
    return emblem(name)


def draw(path, kind, types):
    return {"enemy": enemy, "hero": hero, "currency": currency, "panel": panel, "icon": icon}[kind](path, types)
