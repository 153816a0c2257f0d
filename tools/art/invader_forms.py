"""The invaders' bodies: one silhouette per kind of enemy, picked by the noun of its name ("Void
Crawler" -> a many-legged crawler, "Spore Lobber" -> a spitting mouth, "Mossy Sandbag" -> a
training bag), so two kinds of one race never differ only by a colour or a count of eyes.

Every form is drawn facing down the screen (the way the invaders walk, toward the Vordan) in the
128 box about its centre for a body of radius 52 (a boss's), and the caller scales it to the kind's
size. Fills: "url(#body)" the race's top-lit gradient, `dark` its shadow tone, `light` a lit tone,
`eye` the eyes' glow.
"""
import math

from art_shapes import star

OUTLINE = "#0b0f1e"
O = 'stroke="%s" stroke-width="4" stroke-linejoin="round"' % OUTLINE
BODY = "url(#body)"


def eye(x, y, rx, ry, c):
    return ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="3"/>'
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (x, y, rx, ry, c["eye"], OUTLINE, x, y + ry * 0.2,
                                                               min(rx, ry) * 0.45, OUTLINE))


def eyes(n, y, span, size, c):
    out = ""
    for i in range(n):
        x = 64 + (i - (n - 1) / 2.0) * span
        out += eye(x, y, size, size * 1.25, c)
    return out


def limb(x1, y1, x2, y2, width, fill, bend=None):
    """A limb: the outline drawn wide under the fill; `bend` a knee point for a bent one."""
    d = "M%.1f %.1f L%.1f %.1f" % (x1, y1, x2, y2) if bend is None else \
        "M%.1f %.1f L%.1f %.1f L%.1f %.1f" % (x1, y1, bend[0], bend[1], x2, y2)
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"/>'
            % (d, OUTLINE, width + 5, d, fill, width))


def sheen(cx, cy, rx, ry):
    return '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" opacity="0.16"/>' % (cx, cy, rx, ry)


# ---- the forms -----------------------------------------------------------------------------------

def crawler(c, v):
    legs = "".join(limb(64 + s * 18, y, 64 + s * 50, y + dy, 5, c["dark"], (64 + s * 40, y - 10))
                   for y, dy in ((48, -14), (64, 0), (80, 16)) for s in (-1, 1))
    return (legs + '<ellipse cx="64" cy="38" rx="24" ry="20" fill="%s" %s/>' % (c["dark"], O)
            + '<path d="M46 34 Q64 26 82 34" fill="none" stroke="%s" stroke-width="3"/>' % OUTLINE
            + '<ellipse cx="64" cy="64" rx="27" ry="17" fill="%s" %s/>' % (BODY, O)
            + '<ellipse cx="64" cy="90" rx="21" ry="17" fill="%s" %s/>' % (BODY, O)
            + limb(56, 104, 48, 118, 3, c["dark"]) + limb(72, 104, 80, 118, 3, c["dark"])
            + eyes(2 + v % 2, 90, 11, 5, c) + sheen(64, 58, 16, 5))


def spitter(c, v):
    return ('<circle cx="64" cy="52" r="40" fill="%s" %s/>' % (BODY, O) + sheen(64, 30, 22, 8)
            + '<path d="M44 78 L38 112 Q64 124 90 112 L84 78 Z" fill="%s" %s/>' % (c["dark"], O)
            + '<ellipse cx="64" cy="112" rx="24" ry="9" fill="%s" %s/>' % (OUTLINE, O)
            + '<circle cx="64" cy="112" r="6" fill="%s"/>' % c["eye"]
            + eyes(1, 46, 0, 12 + v % 3, c))


def splitter(c, v):
    return ('<circle cx="42" cy="66" r="32" fill="%s" %s/>' % (BODY, O)
            + '<circle cx="86" cy="62" r="32" fill="%s" %s/>' % (BODY, O)
            + '<path d="M64 34 L58 48 L68 58 L58 70 L66 82 L60 94" fill="none" stroke="%s" stroke-width="4" '
              'stroke-linecap="round" stroke-linejoin="round"/>' % OUTLINE
            + sheen(38, 46, 14, 5) + sheen(90, 42, 14, 5)
            + eye(40, 70, 8, 10, c) + eye(88, 66, 8, 10, c))


def spawnling(c, v):
    return ('<path d="M64 12 Q76 40 94 60 A32 32 0 1 1 34 60 Q52 40 64 12 Z" fill="%s" %s/>' % (BODY, O)
            + sheen(58, 52, 10, 6) + eye(64, 80, 15, 17, c)
            + '<path d="M48 104 L44 116 M80 104 L84 116" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % OUTLINE)


def imp(c, v):
    return ('<path d="M40 40 Q28 20 34 8 Q44 26 50 32 Z M88 40 Q100 20 94 8 Q84 26 78 32 Z" fill="%s" %s/>' % (c["dark"], O)
            + '<path d="M30 62 Q6 50 10 30 Q26 46 40 50 Z M98 62 Q122 50 118 30 Q102 46 88 50 Z" fill="%s" %s/>' % (c["light"], O)
            + '<circle cx="64" cy="66" r="34" fill="%s" %s/>' % (BODY, O) + sheen(64, 44, 16, 6)
            + eyes(2, 66, 22, 8, c)
            + '<path d="M52 86 Q64 96 76 86" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % OUTLINE)


def mote(c, v):
    dots = "".join('<circle cx="%.1f" cy="%.1f" r="5" fill="%s" %s/>' % (64 + 46 * math.cos(a), 64 + 46 * math.sin(a), c["light"], O)
                   for a in (i * math.pi / 3 + 0.3 for i in range(6)))
    return (dots + '<circle cx="64" cy="64" r="28" fill="%s" %s/>' % (BODY, O) + sheen(60, 50, 12, 5)
            + eye(64, 66, 10, 11, c))


def warden(c, v):
    return ('<circle cx="64" cy="46" r="34" fill="%s" %s/>' % (BODY, O) + sheen(64, 24, 18, 6)
            + eyes(2, 40, 22, 7, c)
            + '<path d="M20 62 Q64 50 108 62 L100 96 Q84 116 64 122 Q44 116 28 96 Z" fill="%s" %s/>' % (c["dark"], O)
            + '<path d="M32 70 Q64 60 96 70 L90 94 Q78 108 64 112 Q50 108 38 94 Z" fill="%s" %s/>' % (c["light"], O)
            + '<path d="M64 70 V108 M44 86 H84" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % OUTLINE)


def guardian(c, v):
    plates = "".join('<path d="M%d 64 Q%d 34 %d 22" fill="none" stroke="%s" stroke-width="3"/>' % (x, x + (64 - x) // 3, 64 + (x - 64) // 3, OUTLINE)
                     for x in (30, 98))
    return ('<path d="M10 78 Q10 14 64 14 Q118 14 118 78 Z" fill="%s" %s/>' % (BODY, O) + plates
            + '<path d="M40 24 Q64 10 88 24" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.3"/>'
            + '<rect x="8" y="74" width="112" height="14" rx="7" fill="%s" %s/>' % (c["dark"], O)
            + '<path d="M40 88 Q64 124 88 88 Z" fill="%s" %s/>' % (c["light"], O) + eyes(2, 56, 26, 8, c))


def brood(c, v):
    eggs = ((40, 46, 22), (88, 46, 22), (34, 86, 20), (94, 86, 20), (64, 104, 16))[: 4 + v % 2]
    out = "".join('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="%s" %s/><circle cx="%d" cy="%d" r="4" fill="%s"/>'
                  % (x, y, r, r + 4, c["light"], O, x + 4, y - 4, c["dark"]) for x, y, r in eggs)
    return (out + '<circle cx="64" cy="66" r="28" fill="%s" %s/>' % (BODY, O) + sheen(64, 50, 14, 5)
            + eyes(2, 68, 16, 7, c))


def brute(c, v):
    return (limb(34, 52, 20, 92, 14, c["dark"]) + limb(94, 52, 108, 92, 14, c["dark"])
            + '<path d="M26 44 Q64 18 102 44 L96 100 Q64 112 32 100 Z" fill="%s" %s/>' % (BODY, O)
            + sheen(64, 36, 26, 7)
            + '<circle cx="18" cy="98" r="17" fill="%s" %s/><circle cx="110" cy="98" r="17" fill="%s" %s/>' % (c["light"], O, c["light"], O)
            + '<path d="M42 62 L58 68 M86 62 L70 68" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % OUTLINE
            + eyes(2, 76, 20, 6, c)
            + '<path d="M50 94 H78" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % OUTLINE)


def golem(c, v):
    return ('<polygon points="22,40 46,26 56,40 44,60 24,58" fill="%s" %s/>' % (c["dark"], O)
            + '<polygon points="106,40 82,26 72,40 84,60 104,58" fill="%s" %s/>' % (c["dark"], O)
            + '<polygon points="36,42 92,42 104,78 88,110 40,110 24,78" fill="%s" %s/>' % (BODY, O)
            + '<path d="M44 62 L58 76 L52 94 M84 58 L74 74 L82 90" fill="none" stroke="%s" stroke-width="3"/>' % OUTLINE
            + '<polygon points="48,14 80,14 86,38 64,48 42,38" fill="%s" %s/>' % (c["light"], O)
            + eyes(2, 30, 16, 5, c)
            + '<polygon points="10,88 30,78 36,100 18,110" fill="%s" %s/>' % (c["light"], O)
            + '<polygon points="118,88 98,78 92,100 110,110" fill="%s" %s/>' % (c["light"], O))


def thrower(c, v):
    return ('<circle cx="64" cy="30" r="26" fill="%s" %s/>' % (c["light"], O)
            + '<path d="M50 22 L58 30 M74 18 L70 34" stroke="%s" stroke-width="3"/>' % OUTLINE
            + limb(40, 70, 46, 40, 10, c["dark"]) + limb(88, 70, 82, 40, 10, c["dark"])
            + '<ellipse cx="64" cy="84" rx="38" ry="32" fill="%s" %s/>' % (BODY, O) + sheen(64, 64, 20, 6)
            + eyes(2, 86, 20, 7, c))


def heap(c, v):
    rocks = ((20, 70, 40, 54, 56, 76, 38, 96), (72, 66, 96, 50, 116, 74, 98, 98), (40, 92, 64, 80, 88, 94, 64, 118))
    out = "".join('<polygon points="%d,%d %d,%d %d,%d %d,%d" fill="%s" %s/>' % (r + (c["dark"], O)) for r in rocks)
    return (out + '<polygon points="34,52 58,26 90,32 100,62 70,84 40,78" fill="%s" %s/>' % (BODY, O)
            + '<path d="M56 36 L62 50 M80 40 L74 56" stroke="#ffffff" stroke-width="3" opacity="0.3"/>'
            + eyes(2, 60, 20, 6, c))


def herald(c, v):
    return ('<path d="M64 40 Q22 60 16 118 L112 118 Q106 60 64 40 Z" fill="%s" %s/>' % (c["dark"], O)
            + '<path d="M64 48 L48 118 M64 48 L80 118" stroke="%s" stroke-width="3" opacity="0.6"/>' % OUTLINE
            + '<path d="M46 30 Q30 14 34 2 Q46 18 54 24 Z M82 30 Q98 14 94 2 Q82 18 74 24 Z" fill="%s" %s/>' % (c["light"], O)
            + '<circle cx="64" cy="40" r="22" fill="%s" %s/>' % (BODY, O) + sheen(64, 28, 12, 4)
            + eyes(2, 42, 14, 5, c)
            + '<circle cx="64" cy="78" r="9" fill="%s" %s/>' % (c["eye"], O))


def overlord(c, v):
    arms = "".join(limb(64 + s, 76, 64 + s * 1.7, 118, 7, c["dark"], (64 + s * 1.5, 96)) for s in (-30, -12, 12, 30))
    return (arms + '<ellipse cx="64" cy="52" rx="46" ry="40" fill="%s" %s/>' % (BODY, O)
            + '<path d="M34 40 Q48 28 58 40 Q70 26 80 40 Q90 30 98 42" fill="none" stroke="%s" stroke-width="3" opacity="0.7"/>' % OUTLINE
            + sheen(60, 26, 22, 7) + eyes(3, 64, 20, 7, c))


def sandbag(c, v):
    """A training bag: hung from its chain, strapped top and bottom, a stitched patch and a target."""
    return ('<path d="M64 2 V16" stroke="%s" stroke-width="7"/><path d="M64 2 V16" stroke="#c9d2e8" stroke-width="3" '
            'stroke-dasharray="4 3"/>' % OUTLINE
            + '<path d="M50 24 L64 14 L78 24" fill="none" stroke="%s" stroke-width="4"/>' % OUTLINE
            + '<rect x="32" y="22" width="64" height="98" rx="22" fill="%s" %s/>' % (BODY, O)
            + '<rect x="32" y="34" width="64" height="10" fill="%s" stroke="%s" stroke-width="3"/>' % (c["dark"], OUTLINE)
            + '<rect x="32" y="98" width="64" height="10" fill="%s" stroke="%s" stroke-width="3"/>' % (c["dark"], OUTLINE)
            + '<circle cx="64" cy="70" r="18" fill="#f2f0e6" stroke="%s" stroke-width="3"/>' % OUTLINE
            + '<circle cx="64" cy="70" r="11" fill="#e0483e" stroke="%s" stroke-width="2"/>' % OUTLINE
            + '<circle cx="64" cy="70" r="4" fill="#f2f0e6"/>'
            + '<path d="M40 52 L48 60 M48 52 L40 60 M82 82 L90 90 M90 82 L82 90" stroke="%s" stroke-width="2.5"/>' % OUTLINE
            + '<rect x="76" y="48" width="14" height="14" rx="2" fill="%s" stroke="%s" stroke-width="2" '
              'stroke-dasharray="3 2"/>' % (c["light"], OUTLINE)
            + '<path d="M40 28 Q44 26 48 28" stroke="#ffffff" stroke-width="4" opacity="0.3" fill="none"/>')


def drone(c, v):
    wings = "".join('<ellipse cx="%d" cy="%d" rx="30" ry="14" fill="%s" fill-opacity="0.75" %s transform="rotate(%d %d %d)"/>'
                    % (64 + s * 36, y, c["light"], O, s * a, 64 + s * 36, y) for s in (-1, 1) for y, a in ((44, -25), (76, 20)))
    return (wings + '<ellipse cx="64" cy="62" rx="18" ry="36" fill="%s" %s/>' % (BODY, O)
            + '<path d="M50 50 H78 M50 66 H78" stroke="%s" stroke-width="3"/>' % c["dark"]
            + eyes(2, 90, 12, 5, c) + limb(58, 28, 50, 12, 3, c["dark"]) + limb(70, 28, 78, 12, 3, c["dark"]))


def beetle(c, v):
    legs = "".join(limb(64 + s * 28, y, 64 + s * 50, y + 12, 5, c["dark"]) for y in (46, 66, 86) for s in (-1, 1))
    return (legs + '<ellipse cx="64" cy="60" rx="36" ry="44" fill="%s" %s/>' % (BODY, O)
            + '<path d="M64 18 V104" stroke="%s" stroke-width="4"/>' % OUTLINE
            + sheen(48, 40, 8, 14) + sheen(80, 40, 8, 14)
            + '<ellipse cx="64" cy="106" rx="20" ry="12" fill="%s" %s/>' % (c["dark"], O)
            + '<path d="M54 116 Q50 124 44 124 M74 116 Q78 124 84 124" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % OUTLINE
            + eyes(2, 106, 16, 4, c))


def glider(c, v):
    return ('<path d="M64 30 Q100 26 122 54 Q100 60 92 76 Q78 70 64 110 Q50 70 36 76 Q28 60 6 54 Q28 26 64 30 Z" '
            'fill="%s" %s/>' % (BODY, O)
            + '<path d="M26 48 Q46 46 56 58 M102 48 Q82 46 72 58" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.35"/>'
            + '<path d="M64 30 Q56 12 64 4 Q72 12 64 30" fill="%s" %s/>' % (c["dark"], O)
            + eyes(2, 70, 12, 5, c))


def blade(c, v):
    return ('<path d="M44 44 Q6 40 4 84 Q20 60 40 64 Z" fill="%s" %s/>' % (c["light"], O)
            + '<path d="M84 44 Q122 40 124 84 Q108 60 88 64 Z" fill="%s" %s/>' % (c["light"], O)
            + '<path d="M64 16 Q88 30 84 70 Q80 104 64 118 Q48 104 44 70 Q40 30 64 16 Z" fill="%s" %s/>' % (BODY, O)
            + sheen(64, 36, 10, 6) + eyes(2, 82, 12, 5, c))


def stalker(c, v):
    legs = "".join(limb(64 + s * 14, 60, 64 + s * 54, 118, 4, c["dark"], (64 + s * 46, 30)) for s in (-1, 1))
    legs += "".join(limb(64 + s * 12, 70, 64 + s * 34, 122, 4, c["dark"], (64 + s * 30, 52)) for s in (-1, 1))
    return (legs + '<ellipse cx="64" cy="60" rx="22" ry="30" fill="%s" %s/>' % (BODY, O)
            + '<path d="M50 44 Q64 36 78 44" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.3"/>'
            + eyes(2, 74, 10, 4, c))


def spinner(c, v):
    arms = "".join('<path d="M64 64 Q%.1f %.1f %.1f %.1f Q%.1f %.1f 64 64 Z" fill="%s" %s/>'
                   % (64 + 60 * math.cos(a), 64 + 60 * math.sin(a), 64 + 58 * math.cos(a + 0.7), 64 + 58 * math.sin(a + 0.7),
                      64 + 30 * math.cos(a + 0.9), 64 + 30 * math.sin(a + 0.9), c["light"], O)
                   for a in (i * 2 * math.pi / 3 - 1.2 for i in range(3)))
    return (arms + '<circle cx="64" cy="64" r="26" fill="%s" %s/>' % (BODY, O) + sheen(64, 52, 12, 4) + eyes(2, 66, 14, 5, c))


def weaver(c, v):
    legs = "".join(limb(64 + s * 14, 56 + i * 8, 64 + s * (36 + i * 5), 122 - (3 - i) * 28, 3.5, c["dark"],
                        (64 + s * (44 + i * 4), 40 + i * 14)) for i in range(4) for s in (-1, 1))
    return ('<path d="M64 0 V26" stroke="#f2f6ff" stroke-width="2" opacity="0.8"/>' + legs
            + '<ellipse cx="64" cy="50" rx="24" ry="26" fill="%s" %s/>' % (BODY, O)
            + '<path d="M56 38 L64 50 L72 38 M56 58 L64 50 L72 58" fill="none" stroke="%s" stroke-width="3"/>' % c["light"]
            + '<circle cx="64" cy="86" r="16" fill="%s" %s/>' % (c["dark"], O) + eyes(4, 88, 7, 3, c))


def walker(c, v):
    return (limb(44, 76, 34, 116, 10, c["dark"], (28, 96)) + limb(84, 76, 94, 116, 10, c["dark"], (100, 96))
            + '<rect x="20" y="110" width="28" height="10" rx="4" fill="%s" %s/>' % (c["light"], O)
            + '<rect x="80" y="110" width="28" height="10" rx="4" fill="%s" %s/>' % (c["light"], O)
            + '<rect x="26" y="22" width="76" height="60" rx="10" fill="%s" %s/>' % (BODY, O)
            + '<rect x="36" y="44" width="56" height="16" rx="6" fill="%s" %s/>' % (OUTLINE, O)
            + '<rect x="44" y="48" width="40" height="8" rx="4" fill="%s"/>' % c["eye"]
            + ''.join('<circle cx="%d" cy="30" r="3" fill="%s"/>' % (x, OUTLINE) for x in (34, 94))
            + '<rect x="58" y="8" width="12" height="16" fill="%s" %s/>' % (c["dark"], O))


def cannon(c, v):
    return ('<circle cx="64" cy="48" r="36" fill="%s" %s/>' % (BODY, O) + sheen(64, 26, 18, 6)
            + '<rect x="50" y="66" width="28" height="48" rx="5" fill="%s" %s/>' % (c["dark"], O)
            + '<rect x="44" y="104" width="40" height="14" rx="5" fill="%s" %s/>' % (c["light"], O)
            + '<circle cx="64" cy="111" r="5" fill="%s"/>' % OUTLINE
            + '<rect x="20" y="40" width="14" height="26" rx="4" fill="%s" %s/><rect x="94" y="40" width="14" height="26" rx="4" '
              'fill="%s" %s/>' % (c["light"], O, c["light"], O)
            + eyes(2, 42, 20, 6, c))


def archer(c, v):
    return ('<path d="M16 86 Q64 128 112 86" fill="none" stroke="%s" stroke-width="11" stroke-linecap="round"/>'
            '<path d="M16 86 Q64 128 112 86" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % (OUTLINE, c["light"])
            + '<path d="M16 86 L112 86" stroke="#f2f6ff" stroke-width="2"/>'
            + '<path d="M64 70 V122 M58 114 L64 124 L70 114" fill="none" stroke="%s" stroke-width="4"/>' % OUTLINE
            + '<ellipse cx="64" cy="52" rx="30" ry="36" fill="%s" %s/>' % (BODY, O) + sheen(64, 30, 14, 5)
            + eyes(1, 52, 0, 11, c))


def crab(c, v):
    claws = ""
    for s in (-1, 1):
        claws += limb(64 + s * 32, 78, 64 + s * 44, 100, 7, c["dark"])
        claws += ('<path d="M%d 96 Q%d 126 %d 116 L%d 106 Q%d 112 %d 98 Z" fill="%s" %s/>'
                  % (64 + s * 30, 64 + s * 46, 64 + s * 58, 64 + s * 48, 64 + s * 42, 64 + s * 56, c["light"], O))
    legs = "".join(limb(64 + s * 36, y, 64 + s * 58, y - 10, 4, c["dark"]) for y in (50, 64) for s in (-1, 1))
    return (legs + claws + '<ellipse cx="64" cy="60" rx="42" ry="26" fill="%s" %s/>' % (BODY, O)
            + sheen(64, 46, 24, 6) + limb(52, 44, 48, 28, 3, c["dark"]) + limb(76, 44, 80, 28, 3, c["dark"])
            + eye(48, 26, 6, 7, c) + eye(80, 26, 6, 7, c)
            + '<path d="M52 72 Q64 80 76 72" fill="none" stroke="%s" stroke-width="3"/>' % OUTLINE)


def eel(c, v):
    d = "M70 6 Q20 24 56 52 Q96 80 58 104"
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="30" stroke-linecap="round"/>' % (d, OUTLINE)
            + '<path d="%s" fill="none" stroke="%s" stroke-width="22" stroke-linecap="round"/>' % (d, c["dark"])
            + '<path d="%s" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" stroke-dasharray="2 9" opacity="0.8"/>' % (d, c["light"])
            + '<ellipse cx="58" cy="104" rx="22" ry="18" fill="%s" %s/>' % (BODY, O)
            + '<path d="M44 112 Q58 124 72 112" fill="%s" %s/>' % (OUTLINE, O)
            + eyes(2, 100, 16, 4, c))


def drill(c, v):
    return ('<path d="M30 20 H98 L92 64 H36 Z" fill="%s" %s/>' % (BODY, O) + sheen(64, 28, 24, 4)
            + eyes(2, 42, 22, 6, c)
            + '<path d="M36 64 H92 L64 124 Z" fill="%s" %s/>' % (c["light"], O)
            + '<path d="M42 76 L86 72 M48 90 L80 86 M54 104 L74 100" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % OUTLINE
            + limb(30, 30, 12, 48, 6, c["dark"]) + limb(98, 30, 116, 48, 6, c["dark"]))


def virus(c, v):
    n = 8 + v % 3
    knobs = ""
    for i in range(n):
        a = i * 2 * math.pi / n
        x1, y1, x2, y2 = 64 + 36 * math.cos(a), 64 + 36 * math.sin(a), 64 + 54 * math.cos(a), 64 + 54 * math.sin(a)
        knobs += limb(x1, y1, x2, y2, 4, c["dark"]) + '<circle cx="%.1f" cy="%.1f" r="7" fill="%s" %s/>' % (x2, y2, c["light"], O)
    return (knobs + '<circle cx="64" cy="64" r="38" fill="%s" %s/>' % (BODY, O)
            + ''.join('<circle cx="%d" cy="%d" r="%d" fill="%s" opacity="0.6"/>' % (x, y, r, c["dark"]) for x, y, r in ((48, 80, 6), (82, 50, 5), (76, 84, 4)))
            + sheen(60, 44, 18, 6) + eyes(1 + v % 2, 64, 18, 8, c))


def spine(c, v):
    return ('<polygon points="%s" fill="%s" %s/>' % (star(64, 64, 62, 30, 12), c["light"], O)
            + '<circle cx="64" cy="64" r="32" fill="%s" %s/>' % (BODY, O) + sheen(60, 48, 14, 5)
            + eyes(2, 66, 16, 6, c))


def chromosome(c, v):
    arms = ""
    for a in (-32, 32):
        arms += ('<rect x="50" y="4" width="28" height="120" rx="14" fill="%s" %s transform="rotate(%d 64 64)"/>' % (BODY, O, a)
                 + ''.join('<rect x="50" y="%d" width="28" height="7" fill="%s" transform="rotate(%d 64 64)"/>' % (y, c["light"], a)
                           for y in (22, 40, 84, 102)))
    return (arms + '<circle cx="64" cy="64" r="15" fill="%s" %s/>' % (c["dark"], O) + eyes(2, 64, 12, 4, c))


def shard(c, v):
    return ('<polygon points="64,4 94,44 84,112 64,124 44,112 34,44" fill="%s" %s/>' % (BODY, O)
            + '<polygon points="64,4 74,44 64,124 54,44" fill="%s" opacity="0.8"/>' % c["light"]
            + '<path d="M34 44 H94" stroke="%s" stroke-width="3"/>' % OUTLINE + eyes(2, 64, 14, 5, c))


def fragment(c, v):
    return ('<path d="M20 64 A44 44 0 0 1 108 64 L92 70 L80 58 L66 74 L52 60 L38 72 Z" fill="%s" %s/>' % (BODY, O)
            + '<path d="M26 100 Q64 124 102 100 L88 90 L74 102 L60 88 L46 100 L36 92 Z" fill="%s" %s/>' % (c["dark"], O)
            + sheen(64, 34, 20, 6) + eyes(1, 46, 0, 8, c))


def carrier(c, v):
    return ('<path d="M64 124 L24 90 L20 26 Q64 6 108 26 L104 90 Z" fill="%s" %s/>' % (BODY, O)
            + '<rect x="44" y="40" width="40" height="44" rx="6" fill="%s" %s/>' % (c["dark"], O)
            + ''.join('<rect x="%d" y="%d" width="10" height="8" rx="2" fill="%s"/>' % (x, y, c["eye"]) for x in (50, 68) for y in (48, 66))
            + '<ellipse cx="36" cy="18" rx="9" ry="6" fill="%s" %s/><ellipse cx="92" cy="18" rx="9" ry="6" fill="%s" %s/>' % (c["light"], O, c["light"], O)
            + '<path d="M64 92 L52 104 H76 Z" fill="%s" %s/>' % (c["eye"], O))


def mender(c, v):
    drops = "".join('<path d="M%d %d q-7 10 0 14 q7 -4 0 -14 Z" fill="%s" %s/>' % (x, y, c["light"], O)
                    for x, y in ((20, 30), (108, 30), (16, 84), (112, 84)))
    return (drops + '<circle cx="64" cy="60" r="40" fill="%s" %s/>' % (BODY, O) + sheen(64, 34, 20, 6)
            + '<path d="M56 70 H72 V86 H88 V100 H72 V116 H56 V100 H40 V86 H56 Z" fill="#f2fff0" %s/>' % O
            + eyes(2, 54, 22, 7, c))


def charger(c, v):
    return ('<path d="M40 32 Q30 10 40 0 Q46 18 54 24 Z M88 32 Q98 10 88 0 Q82 18 74 24 Z" fill="#f2f0e6" %s/>' % O
            + '<path d="M20 30 Q64 10 108 30 L64 122 Z" fill="%s" %s/>' % (BODY, O)
            + '<path d="M34 36 L64 104 L94 36" fill="none" stroke="%s" stroke-width="4" opacity="0.7"/>' % c["dark"]
            + sheen(64, 28, 22, 5) + eyes(2, 52, 18, 6, c)
            + '<path d="M10 44 L24 46 M8 60 L28 58 M118 44 L104 46 M120 60 L100 58" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % c["light"])


def hopper(c, v):
    return ('<ellipse cx="22" cy="88" rx="16" ry="26" fill="%s" %s transform="rotate(-20 22 88)"/>' % (c["dark"], O)
            + '<ellipse cx="106" cy="88" rx="16" ry="26" fill="%s" %s transform="rotate(20 106 88)"/>' % (c["dark"], O)
            + '<ellipse cx="64" cy="74" rx="38" ry="34" fill="%s" %s/>' % (BODY, O) + sheen(64, 54, 18, 6)
            + '<circle cx="44" cy="40" r="14" fill="%s" %s/><circle cx="84" cy="40" r="14" fill="%s" %s/>' % (c["light"], O, c["light"], O)
            + eye(44, 40, 7, 8, c) + eye(84, 40, 7, 8, c)
            + '<path d="M46 92 Q64 102 82 92" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % OUTLINE
            + '<ellipse cx="50" cy="112" rx="10" ry="6" fill="%s" %s/><ellipse cx="78" cy="112" rx="10" ry="6" fill="%s" %s/>' % (c["light"], O, c["light"], O))


def maw(c, v):
    teeth = "".join('<polygon points="%d,56 %d,56 %d,72" fill="#f2f0e6" stroke="%s" stroke-width="2"/>' % (x, x + 12, x + 6, OUTLINE)
                    for x in range(30, 98, 12))
    teeth += "".join('<polygon points="%d,98 %d,98 %d,84" fill="#f2f0e6" stroke="%s" stroke-width="2"/>' % (x, x + 12, x + 6, OUTLINE)
                     for x in range(36, 92, 12))
    return ('<circle cx="64" cy="68" r="52" fill="%s" %s/>' % (BODY, O) + sheen(64, 26, 24, 6)
            + '<path d="M24 56 Q64 50 104 56 Q98 108 64 108 Q30 108 24 56 Z" fill="%s" %s/>' % (OUTLINE, O) + teeth
            + eyes(2, 34, 30, 6, c))


def husk(c, v):
    return ('<path d="M64 8 Q112 16 110 70 Q106 118 64 120 Q22 118 18 70 Q16 16 64 8 Z" fill="%s" %s/>' % (BODY, O)
            + '<path d="M26 84 Q40 70 52 90 Q40 110 30 100 Z M100 84 Q90 70 78 92 Q90 108 100 98 Z" fill="%s"/>' % c["dark"]
            + '<path d="M64 16 L54 40 L70 58 L52 80 L66 108 M30 56 L48 64 L40 86 M98 50 L82 64 L94 90" fill="none" '
              'stroke="%s" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>' % c["eye"]
            + sheen(64, 24, 20, 5) + eyes(2, 46, 26, 6, c))


def fiend(c, v):
    return ('<path d="M64 4 Q70 26 84 22 Q82 38 98 36 Q92 52 110 58 Q104 96 64 122 Q24 96 18 58 Q36 52 30 36 Q46 38 44 22 '
            'Q58 26 64 4 Z" fill="%s" %s/>' % (BODY, O)
            + '<path d="M64 40 Q76 60 72 80 Q64 96 56 80 Q52 60 64 40 Z" fill="%s" opacity="0.8"/>' % c["light"]
            + eyes(2, 76, 24, 7, c)
            + '<path d="M48 98 L56 92 L64 100 L72 92 L80 98" fill="none" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % OUTLINE)


def fireball(c, v):
    return ('<path d="M40 58 Q30 26 48 4 Q52 26 62 30 Q64 10 80 2 Q78 26 90 36 Q104 28 100 60 Z" fill="%s" %s/>' % (c["light"], O)
            + '<circle cx="64" cy="78" r="34" fill="%s" %s/>' % (BODY, O) + sheen(60, 62, 14, 5)
            + eyes(2, 82, 18, 6, c))


def shell(c, v):
    return ('<path d="M44 30 L30 6 H50 Z M84 30 L98 6 H78 Z" fill="%s" %s/>' % (c["dark"], O)
            + '<path d="M42 22 H86 V78 Q86 116 64 124 Q42 116 42 78 Z" fill="%s" %s/>' % (BODY, O)
            + '<path d="M42 36 H86 M42 46 H86" stroke="%s" stroke-width="5"/>' % c["dark"]
            + '<path d="M52 54 V96" stroke="#ffffff" stroke-width="5" opacity="0.25" stroke-linecap="round"/>'
            + '<ellipse cx="64" cy="22" rx="22" ry="6" fill="%s" %s/>' % (c["light"], O)
            + eyes(2, 90, 14, 5, c))


def caller(c, v):
    rings = "".join('<path d="M%d 30 Q%d 8 %d 2" fill="none" stroke="%s" stroke-width="3" opacity="%.1f"/>'
                    % (x, x + (s * 6), x + s * 14, c["light"], op) for x, s, op in ((28, -1, 0.9), (100, 1, 0.9), (18, -1, 0.5), (110, 1, 0.5)))
    return (rings + limb(52, 34, 40, 12, 4, c["dark"]) + limb(76, 34, 88, 12, 4, c["dark"])
            + '<circle cx="40" cy="12" r="7" fill="%s" %s/><circle cx="88" cy="12" r="7" fill="%s" %s/>' % (c["eye"], O, c["eye"], O)
            + '<path d="M64 28 Q104 34 100 76 Q96 112 64 116 Q32 112 28 76 Q24 34 64 28 Z" fill="%s" %s/>' % (BODY, O)
            + sheen(64, 44, 18, 6) + eyes(2, 70, 20, 7, c)
            + '<ellipse cx="64" cy="96" rx="12" ry="8" fill="%s" %s/>' % (OUTLINE, O))


FORMS = {f.__name__: f for f in (crawler, spitter, splitter, spawnling, imp, mote, warden, guardian, brood, brute, golem,
                                  thrower, heap, herald, overlord, sandbag, drone, beetle, glider, blade, stalker, spinner,
                                  weaver, walker, cannon, archer, crab, eel, drill, virus, spine, chromosome, shard, fragment,
                                  carrier, mender, charger, hopper, maw, husk, fiend, fireball, shell, caller)}

# The words of a kind's name that say what it is, most telling first: "Carapace Drone" is a beetle,
# "Spine Virus" a spined virus, "Ember Weaver Queen" a weaver (the queen's crown is added to it).
NAME_FORMS = (
    ("sandbag", "sandbag"), ("carapace", "beetle"), ("spine", "spine"), ("devourer", "maw"), ("cluster", "brood"),
    ("brood", "brood"), ("weaver", "weaver"), ("chromosome", "chromosome"), ("fragment", "fragment"), ("shard", "shard"),
    ("mote", "mote"), ("fireball", "fireball"), ("shell", "shell"), ("crawler", "crawler"), ("skitter", "crawler"),
    ("climber", "stalker"), ("spitter", "spitter"), ("lobber", "spitter"), ("splitter", "splitter"),
    ("spawnling", "spawnling"), ("hatchling", "spawnling"), ("imp", "imp"), ("guardian", "guardian"),
    ("warden", "warden"), ("bearer", "warden"), ("brute", "brute"), ("hulk", "brute"), ("colossus", "brute"),
    ("golem", "golem"), ("hurler", "thrower"), ("heap", "heap"), ("rubble", "heap"), ("overlord", "overlord"),
    ("herald", "herald"), ("lord", "herald"), ("queen", "herald"), ("sovereign", "herald"), ("drone", "drone"),
    ("moth", "drone"), ("flyer", "drone"), ("glider", "glider"), ("blade", "blade"), ("lurker", "blade"),
    ("stalker", "stalker"), ("dancer", "spinner"), ("walker", "walker"), ("gunner", "cannon"),
    ("cannoneer", "cannon"), ("archer", "archer"), ("crab", "crab"), ("eel", "eel"), ("leech", "eel"),
    ("driller", "drill"), ("virus", "virus"), ("carrier", "carrier"), ("fortress", "carrier"), ("mender", "mender"),
    ("charger", "charger"), ("diver", "charger"), ("hopper", "hopper"), ("maw", "maw"), ("eater", "maw"),
    ("husk", "husk"), ("fiend", "fiend"), ("caller", "caller"),
)
# Words that dress a form: a crown for a brood's mother or a queen, attendants round a swarm's warden.
CROWNED = ("queen", "mother", "sovereign")
SWARMED = ("swarm",)
# Forms that walk on legs of their own, fly, float or roll: their walk frames sway without the
# stepping feet the others get.
OWN_GAIT = {"crawler", "spawnling", "drone", "beetle", "glider", "stalker", "weaver", "walker", "crab", "eel", "mote",
            "fireball", "shell", "shard", "fragment", "hopper", "spinner", "sandbag", "brute", "golem", "carrier", "imp"}
ANY_FORMS = ("crawler", "spitter", "splitter", "spawnling", "warden", "brood", "brute", "herald", "drone", "blade",
             "virus", "maw", "hopper", "charger")


def form_of(name, k):
    """The form a kind's name gives (the first telling word, in NAME_FORMS order), else one by the id's hash."""
    words = name.lower().replace("-", " ").split()
    for word, form in NAME_FORMS:
        if word in words:
            return form
    return ANY_FORMS[k % len(ANY_FORMS)]


def crown(c):
    return ('<path d="M46 14 L50 -2 L57 8 L64 -4 L71 8 L78 -2 L82 14 Z" fill="#ffd23a" %s/>' % O
            + '<circle cx="64" cy="6" r="3" fill="%s"/>' % c["eye"])


def swarm(c):
    return "".join('<ellipse cx="%d" cy="%d" rx="8" ry="6" fill="%s" %s/><circle cx="%d" cy="%d" r="2" fill="%s"/>'
                   % (x, y, c["light"], O, x, y, OUTLINE) for x, y in ((12, 24), (116, 24), (10, 110), (118, 110)))


# A colour a kind's name gives ("Red Virus", "Blue Chromosome"): its spots and spikes wear it, the
# body keeping its race's colour.
COLOUR_WORDS = {"green": "#7ee05a", "red": "#ff5a4e", "blue": "#5ab4ff", "violet": "#b57cff"}


def body(name, k, c):
    """The kind's silhouette with what its name dresses it in, in the 128 box at a boss's size."""
    form = form_of(name, k)
    words = name.lower().split()
    for w in words:
        if w in COLOUR_WORDS:
            c = dict(c, light=COLOUR_WORDS[w])
    out = FORMS[form](c, k % 7)
    if any(w in words for w in CROWNED) and form != "herald":
        out += crown(c)
    if any(w in words for w in SWARMED):
        out = swarm(c) + out
    return out
