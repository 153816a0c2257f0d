"""The head of each event's panel in the event window: a wide banner across the band over the
panel, in the event's own colours, with its emblem at the left end and a scene of what the event
is about (the bees and their comb, the golden zergling's dunes, the burger stack, the minions'
board, the roll's wheel, the capsules, the wasteland's sunset, the curtain call's stage). The right
end stays quiet and dark, where the window's close button stands on it.

A banner is keyed by the event kind's name, lower case ("findgoldenzergling", "luckyroll2"):
(hue of its sky, the scene drawn over it). Drawn in a 960 x 106 box.
"""
from art_shapes import star

W, H = 960, 106
OUTLINE = "#0b0f1e"


def _hex(cx, cy, r, fill, extra=""):
    pts = " ".join("%.1f,%.1f" % (cx + r * c, cy + r * s) for c, s in
                   ((1, 0), (0.5, 0.866), (-0.5, 0.866), (-1, 0), (-0.5, -0.866), (0.5, -0.866)))
    return '<polygon points="%s" fill="%s" %s/>' % (pts, fill, extra)


def _bee(x, y, k=1.0):
    return ('<g transform="translate(%.1f %.1f) scale(%.2f)">'
            '<ellipse cx="-4" cy="-12" rx="9" ry="7" fill="#e8f6ff" opacity="0.85" stroke="%s" stroke-width="2"/>'
            '<ellipse cx="8" cy="-12" rx="9" ry="7" fill="#e8f6ff" opacity="0.85" stroke="%s" stroke-width="2"/>'
            '<ellipse cx="0" cy="0" rx="16" ry="11" fill="#ffd23a" stroke="%s" stroke-width="3"/>'
            '<path d="M-4 -10 V10 M5 -10 V10" stroke="%s" stroke-width="4"/>'
            '<circle cx="14" cy="-2" r="2.5" fill="%s"/></g>' % (x, y, k, OUTLINE, OUTLINE, OUTLINE, OUTLINE, OUTLINE))


def _garanbee():
    # Two rows of comb cells, whole within the band, with honey running along their foot.
    comb = "".join(_hex(200 + i * 58 + (29 if j % 2 else 0), 34 + j * 34, 20, "#f0a81e" if (i + j) % 3 else "#ffc94a",
                        'stroke="%s" stroke-width="3"' % OUTLINE)
                   for i in range(6) for j in range(2))
    drip = ('<path d="M180 92 Q260 84 340 92 Q420 100 520 90" fill="none" stroke="#ffdd66" stroke-width="7" stroke-linecap="round"/>'
            '<path d="M300 92 q6 10 0 14 q-6 -4 0 -14 Z M430 95 q6 10 0 14 q-6 -4 0 -14 Z" fill="#ffdd66"/>')
    bees = _bee(600, 40, 1.3) + _bee(680, 70, 1.0) + _bee(540, 78, 0.9)
    sevens = "".join('<text x="%d" y="72" font-family="sans-serif" font-weight="bold" font-size="44" fill="#ffe27a" '
                     'stroke="%s" stroke-width="3" text-anchor="middle">7</text>' % (x, OUTLINE) for x in (740, 780))
    return comb + drip + bees + sevens


def _zergling():
    dunes = ('<path d="M120 80 Q260 48 400 76 Q540 40 700 74 Q780 60 840 70 L840 106 L120 106 Z" fill="#8a5a26" stroke="%s" stroke-width="4"/>'
             '<path d="M120 96 Q300 74 480 94 Q640 78 840 92 L840 106 L120 106 Z" fill="#5a3a18"/>' % OUTLINE)
    glints = "".join('<polygon points="%s" fill="#fff2a8"/>' % star(x, y, 9, 3, 4) for x, y in
                     ((260, 26), (350, 40), (470, 20), (610, 30), (720, 22)))
    coins = "".join('<circle cx="%d" cy="%d" r="13" fill="#ffc83a" stroke="%s" stroke-width="3"/>'
                    '<circle cx="%d" cy="%d" r="6" fill="none" stroke="#a8700a" stroke-width="2"/>' % (x, y, OUTLINE, x, y)
                    for x, y in ((300, 80), (330, 88), (560, 70), (660, 82)))
    gold = ('<g transform="translate(450 58)"><ellipse cx="0" cy="8" rx="38" ry="20" fill="#ffc83a" stroke="%s" stroke-width="4"/>'
            '<path d="M-30 0 L-46 -22 L-20 -8 M30 0 L46 -22 L20 -8" fill="#ffc83a" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
            '<circle cx="-12" cy="4" r="5" fill="%s"/><circle cx="12" cy="4" r="5" fill="%s"/>'
            '<path d="M-26 26 L-34 40 M26 26 L34 40 M-8 28 L-10 42 M8 28 L10 42" stroke="%s" stroke-width="4" stroke-linecap="round"/></g>'
            % (OUTLINE, OUTLINE, OUTLINE, OUTLINE, OUTLINE))
    return dunes + glints + coins + gold


def _burger(x, y, k):
    return ('<g transform="translate(%.1f %.1f) scale(%.2f)">'
            '<path d="M-34 -4 Q0 -40 34 -4 Z" fill="#e8a54a" stroke="%s" stroke-width="4"/>'
            '<circle cx="-12" cy="-18" r="2.5" fill="#fff3d0"/><circle cx="6" cy="-24" r="2.5" fill="#fff3d0"/><circle cx="16" cy="-14" r="2.5" fill="#fff3d0"/>'
            '<rect x="-36" y="-4" width="72" height="8" rx="4" fill="#6fcf4a" stroke="%s" stroke-width="3"/>'
            '<rect x="-34" y="4" width="68" height="10" rx="5" fill="#6b3a1e" stroke="%s" stroke-width="3"/>'
            '<path d="M-34 14 H34 Q34 26 22 26 H-22 Q-34 26 -34 14 Z" fill="#d9953f" stroke="%s" stroke-width="4"/></g>'
            % (x, y, k, OUTLINE, OUTLINE, OUTLINE, OUTLINE))


def _burger_pyramid():
    stack = ""
    for row, count in enumerate((4, 3, 2, 1)):
        for i in range(count):
            stack += _burger(360 + (i - (count - 1) / 2.0) * 62, 90 - row * 24, 0.78)
    side = _burger(180, 74, 0.9) + _burger(600, 70, 0.9) + _burger(700, 80, 0.7)
    sparks = "".join('<polygon points="%s" fill="#fff0b0"/>' % star(x, y, 8, 3, 4) for x, y in ((250, 26), (480, 22), (650, 30)))
    return side + stack + sparks


def _lucky_minion():
    board = ""
    for i in range(11):
        for j in range(2):
            fill = "#7be07b" if (i + j) % 2 else "#3f8f3f"
            board += '<rect x="%d" y="%d" width="44" height="36" rx="6" fill="%s" stroke="%s" stroke-width="3"/>' % (
                180 + i * 50, 18 + j * 44, fill, OUTLINE)
    clover = ('<g transform="translate(460 52)">' + "".join(
        '<circle cx="%d" cy="%d" r="15" fill="#b8ff8a" stroke="%s" stroke-width="3"/>' % (dx, dy, OUTLINE)
        for dx, dy in ((-12, -12), (12, -12), (-12, 12), (12, 12))) + '<circle cx="0" cy="0" r="6" fill="#ffe066"/></g>')
    minion = ('<g transform="translate(660 54)"><circle cx="0" cy="0" r="28" fill="#c8f0ff" stroke="%s" stroke-width="4"/>'
              '<rect x="-16" y="-8" width="32" height="14" rx="7" fill="%s"/><circle cx="-7" cy="-1" r="4" fill="#7ff0ff"/>'
              '<circle cx="7" cy="-1" r="4" fill="#7ff0ff"/><path d="M0 -28 V-40" stroke="%s" stroke-width="4"/>'
              '<circle cx="0" cy="-42" r="5" fill="#ff5a6a" stroke="%s" stroke-width="2"/></g>' % (OUTLINE, OUTLINE, OUTLINE, OUTLINE))
    return board + clover + minion


def _lucky_roll():
    wheel = '<g transform="translate(430 53)">'
    for i in range(8):
        wheel += '<path d="M0 0 L%s A44 44 0 0 1 %s Z" fill="%s" stroke="%s" stroke-width="2"/>' % (
            _polar(44, i * 45), _polar(44, (i + 1) * 45), "#ff9d2e" if i % 2 else "#f2f6ff", OUTLINE)
    wheel += ('<circle cx="0" cy="0" r="44" fill="none" stroke="%s" stroke-width="4"/><circle cx="0" cy="0" r="8" fill="%s"/>'
              '<polygon points="-9,-56 9,-56 0,-40" fill="#ff5a6a" stroke="%s" stroke-width="2"/></g>' % (OUTLINE, OUTLINE, OUTLINE))
    reels = ""
    for i, sym in enumerate(("7", "\u2605", "7")):
        x = 560 + i * 64
        reels += ('<rect x="%d" y="22" width="56" height="64" rx="8" fill="#f2f6ff" stroke="%s" stroke-width="4"/>'
                  '<text x="%d" y="70" font-family="sans-serif" font-weight="bold" font-size="40" fill="#e8483c" '
                  'text-anchor="middle">%s</text>' % (x, OUTLINE, x + 28, sym))
    stars = "".join('<polygon points="%s" fill="#ffd35a" stroke="%s" stroke-width="2"/>' % (star(x, y, 12, 5, 5), OUTLINE)
                    for x, y in ((220, 34), (290, 72), (340, 28)))
    return stars + wheel + reels


def _polar(r, deg):
    import math
    a = math.radians(deg - 90)
    return "%.1f,%.1f" % (r * math.cos(a), r * math.sin(a))


def _lucky_capsule():
    out = ""
    for i, (x, y, rot, top) in enumerate(((220, 54, -20, "#ff6f9a"), (300, 62, 15, "#6fc8ff"), (380, 48, -35, "#ffd35a"),
                                           (460, 60, 25, "#7be07b"), (540, 50, -10, "#c08aff"), (620, 62, 30, "#ff6f9a"),
                                           (700, 52, -25, "#6fc8ff"))):
        out += ('<g transform="translate(%d %d) rotate(%d)"><path d="M-26 0 a26 26 0 0 1 52 0 Z" fill="%s" stroke="%s" stroke-width="4"/>'
                '<path d="M-26 0 a26 26 0 0 0 52 0 Z" fill="#f2f6ff" stroke="%s" stroke-width="4"/>'
                '<ellipse cx="-10" cy="-12" rx="7" ry="4" fill="#ffffff" opacity="0.6"/></g>' % (x, y, rot, top, OUTLINE, OUTLINE))
    return out


def _wasteland():
    sun = '<circle cx="560" cy="60" r="46" fill="#ffd27a" opacity="0.35"/><circle cx="560" cy="60" r="24" fill="#fff0b8"/>'
    dunes = ('<path d="M120 78 Q260 56 420 74 Q560 50 840 72 L840 106 L120 106 Z" fill="#8a5a48" stroke="%s" stroke-width="4"/>'
             '<path d="M120 94 Q320 78 520 92 Q680 82 840 94 L840 106 L120 106 Z" fill="#a07444" stroke="%s" stroke-width="4"/>' % (OUTLINE, OUTLINE))
    sprout = ('<path d="M420 92 V62" stroke="#3f8f3f" stroke-width="6" stroke-linecap="round"/>'
              '<path d="M420 70 Q396 50 380 64 Q400 76 420 70 Z M420 64 Q446 44 462 58 Q440 72 420 64 Z" fill="#7be07b" stroke="%s" stroke-width="3"/>' % OUTLINE)
    stumps = ('<path d="M250 86 V60 M250 70 L236 58 M700 84 V62 M700 72 L714 62" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
              '<path d="M250 86 V60 M250 70 L236 58 M700 84 V62 M700 72 L714 62" stroke="#6a4424" stroke-width="4" stroke-linecap="round"/>' % OUTLINE)
    drops = "".join('<path d="M%d %d q8 12 0 16 q-8 -4 0 -16 Z" fill="#6fc8ff" stroke="%s" stroke-width="2"/>' % (x, y, OUTLINE)
                    for x, y in ((330, 24), (480, 20), (640, 30)))
    return sun + dunes + stumps + sprout + drops


def _curtain_call():
    drape = ""
    for i in range(6):
        x = 140 + i * 44
        drape += '<path d="M%d 0 Q%d 60 %d 106 H%d Q%d 60 %d 0 Z" fill="%s" stroke="%s" stroke-width="3"/>' % (
            x, x + 6, x, x + 44, x + 38, x + 44, "#b0182a" if i % 2 else "#d0283a", OUTLINE)
    right = drape.replace("<path", '<path transform="translate(980 0) scale(-1 1)"')
    light = '<path d="M480 0 L380 106 H580 Z" fill="#fff3c0" opacity="0.25"/>'
    stage = '<rect x="380" y="88" width="200" height="18" fill="#6b3a1e" stroke="%s" stroke-width="3"/>' % OUTLINE
    fringe = '<rect x="120" y="0" width="720" height="14" fill="#ffc83a" stroke="%s" stroke-width="3"/>' % OUTLINE
    ticket = ('<g transform="translate(480 54)"><rect x="-40" y="-20" width="80" height="40" rx="6" fill="#e8483c" stroke="%s" stroke-width="4"/>'
              '<polygon points="%s" fill="#ffe066"/></g>' % (OUTLINE, star(0, 0, 14, 6, 5)))
    return light + drape + right + stage + ticket + fringe


# kind -> (hue of the sky, the scene over it)
BANNERS = {
    "garanbee": (0.11, _garanbee),
    "findgoldenzergling": (0.09, _zergling),
    "burgerpyramid": (0.05, _burger_pyramid),
    "luckyminion": (0.33, _lucky_minion),
    "luckyroll": (0.60, _lucky_roll),
    "luckycapsule": (0.90, _lucky_capsule),
    "wastelandrevival": (0.04, _wasteland),
    "curtaincall": (0.98, _curtain_call),
}


def header(name, svg, shade, emblem):
    """The banner of the kind `name`; `emblem(name)` gives (hue, the kind's emblem in the 128 box)."""
    key = name.lower()
    season = key[-1:] if key[-1:].isdigit() else ""
    hue, scene = BANNERS.get(key.rstrip("0123456789"), (0.62, lambda: ""))
    defs = (shade("sky", hue, 0.55, 0.34) +
            '<linearGradient id="quiet" x1="0" y1="0" x2="1" y2="0"><stop offset="0.78" stop-color="#05070d" stop-opacity="0"/>'
            '<stop offset="0.9" stop-color="#05070d" stop-opacity="0.65"/><stop offset="1" stop-color="#05070d" stop-opacity="0.8"/></linearGradient>'
            '<clipPath id="band"><rect x="3" y="3" width="%d" height="%d" rx="14"/></clipPath>' % (W - 6, H - 6))
    _, mark = emblem(key.rstrip("0123456789"))
    badge = ('<g transform="translate(6 2) scale(0.8)"><circle cx="64" cy="64" r="56" fill="#1d2540" stroke="%s" stroke-width="5"/>'
             '%s</g>' % (OUTLINE, mark))
    if season:
        badge += ('<circle cx="104" cy="84" r="15" fill="#ffd35a" stroke="%s" stroke-width="3"/><text x="104" y="92" text-anchor="middle" '
                  'font-family="sans-serif" font-weight="bold" font-size="22" fill="%s">%s</text>' % (OUTLINE, OUTLINE, season))
    body = ('<rect x="3" y="3" width="%d" height="%d" rx="14" fill="url(#sky)"/>'
            '<g clip-path="url(#band)">%s<rect x="0" y="0" width="%d" height="%d" fill="url(#quiet)"/></g>'
            '%s<rect x="3" y="3" width="%d" height="%d" rx="14" fill="none" stroke="%s" stroke-width="6"/>'
            % (W - 6, H - 6, scene(), W, H, badge, W - 6, H - 6, OUTLINE))
    return svg(W, H, body, defs)
