"""Each skin's own look: the colours of its theme and what it dresses its unit in, drawn under and
over the unit's body (a hat and bandolier for the Desert Ranger, armour plates and a mantlet for
the Iron Bastion, a rune orbit and a crystal for the Arcane Bastion), so a skin reads as itself
beside its base and its siblings rather than as the base in another colour with a star on it.

A dress is keyed by the skin's id ("turret_legendary_a"): (body hue, body saturation, glass colour,
accent colour, what is drawn under the body, what is drawn over it), in the 128 box of the unit's
drawing (facing up; the Vordan's dome on its ring). The body itself stays the unit's, so the
Vordan's skins are always its dome and a hero's skin always its hero.
"""
import math

from art_shapes import star

OUTLINE = "#0b0f1e"
O = 'stroke="%s" stroke-width="4" stroke-linejoin="round"' % OUTLINE
O3 = 'stroke="%s" stroke-width="3" stroke-linejoin="round"' % OUTLINE
O2 = 'stroke="%s" stroke-width="2"' % OUTLINE


def _ring_of(n, cx, cy, rx, ry, draw, phase=0.0):
    return "".join(draw(cx + rx * math.cos(phase + i * 2 * math.pi / n), cy + ry * math.sin(phase + i * 2 * math.pi / n), i)
                   for i in range(n))


# ---- the heroes' skins ---------------------------------------------------------------------------

DESERT_RANGER = (
    '',
    # a bandolier across the chest, a wide-brimmed hat, a scarf's tail
    '<path d="M38 60 L92 96" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
    '<path d="M38 60 L92 96" stroke="#7a4a22" stroke-width="6" stroke-linecap="round"/>' % OUTLINE
    + "".join('<rect x="%.1f" y="%.1f" width="5" height="7" rx="1" fill="#ffd36a" %s/>' % (44 + i * 10, 62 + i * 6.7, O2)
              for i in range(5))
    + '<path d="M86 80 Q104 90 100 108 Q94 96 82 92 Z" fill="#d8452e" %s/>' % O3
    + '<ellipse cx="64" cy="64" rx="27" ry="12" fill="#b9874a" %s/>' % O
    + '<ellipse cx="64" cy="60" rx="14" ry="10" fill="#d6a463" %s/>' % O
    + '<path d="M51 62 Q64 56 77 62" fill="none" stroke="#5a3416" stroke-width="3"/>',
)

NEON_STRIKER = (
    '<ellipse cx="64" cy="76" rx="44" ry="38" fill="#ff3fd0" opacity="0.22"/>',
    # neon stripes down the armour, a glowing visor band, shoulder fins
    '<path d="M40 68 Q52 90 48 100 M88 68 Q76 90 80 100" fill="none" stroke="#2af0ff" stroke-width="4" stroke-linecap="round"/>'
    '<path d="M46 64 Q64 96 82 64" fill="none" stroke="#ff3fd0" stroke-width="3" stroke-linecap="round"/>'
    '<polygon points="30,58 18,44 40,52" fill="#ff3fd0" %s/><polygon points="98,58 110,44 88,52" fill="#ff3fd0" %s/>' % (O3, O3)
    + '<rect x="50" y="61" width="28" height="8" rx="4" fill="#2af0ff" %s/>' % O3
    + '<rect x="60" y="14" width="8" height="10" fill="#ff3fd0"/>',
)

VOID_WARDEN = (
    # a cape behind the body
    '<path d="M30 66 Q20 100 28 122 L64 110 L100 122 Q108 100 98 66 Z" fill="#2a1450" %s/>'
    '<path d="M40 100 L64 110 L88 100" fill="none" stroke="#8a4cff" stroke-width="3"/>' % O,
    # a hood over the head, the void's eye on the chest
    '<path d="M46 70 Q44 46 64 44 Q84 46 82 70 Q74 60 64 60 Q54 60 46 70 Z" fill="#3c1d74" %s/>' % O
    + '<ellipse cx="64" cy="88" rx="11" ry="7" fill="#0b0f1e" stroke="#b98cff" stroke-width="3"/>'
    + '<circle cx="64" cy="88" r="3.5" fill="#d6ff5a"/>',
)

VERDANT_ARCHON = (
    # petals round the orb
    _ring_of(8, 64, 66, 44, 44, lambda x, y, i: '<ellipse cx="%.1f" cy="%.1f" rx="12" ry="20" fill="%s" %s transform="rotate(%.1f %.1f %.1f)"/>'
             % (x, y, "#5fcf5a" if i % 2 else "#3e9a44", O, i * 45 + 90, x, y)),
    # a vine round the rim and a bloom at the heart
    '<circle cx="64" cy="66" r="32" fill="none" stroke="#2f7a34" stroke-width="5" stroke-dasharray="10 6"/>'
    + _ring_of(5, 64, 66, 9, 9, lambda x, y, i: '<circle cx="%.1f" cy="%.1f" r="6" fill="#ffe36a" %s/>' % (x, y, O3))
    + '<circle cx="64" cy="66" r="5" fill="#ff8a3a"/>',
)

POLAR_SENTINEL = (
    # a frost halo
    '<polygon points="%s" fill="#dff6ff" opacity="0.55" %s/>' % (star(64, 64, 62, 40, 6), O3),
    # icicles along the crown, a fur collar
    "".join('<polygon points="%d,%d %d,%d %d,%d" fill="#eafaff" %s/>' % (x - 6, y, x, y - 18, x + 6, y, O3)
            for x, y in ((50, 30), (64, 20), (78, 30)))
    + '<path d="M34 88 Q64 108 94 88 Q90 100 64 112 Q38 100 34 88 Z" fill="#f4f0e8" %s/>' % O
    + '<path d="M42 94 l4 6 M54 100 l2 6 M74 100 l-2 6 M86 94 l-4 6" stroke="#b8c4d0" stroke-width="3"/>',
)

IRON_BASTION = (
    '',
    # riveted armour over the base, a mantlet before the barrels, hazard stripes on its corners
    '<rect x="16" y="84" width="96" height="30" rx="6" fill="#5d6672" %s/>' % O
    + "".join('<circle cx="%d" cy="99" r="3.5" fill="#c9d2dc" %s/>' % (x, O2) for x in (26, 44, 84, 102))
    + '<path d="M16 100 L28 88 M16 112 L40 88 M100 112 L112 100 M88 112 L112 88" stroke="#ffc83a" stroke-width="5"/>'
    + '<path d="M34 50 Q64 34 94 50 L90 60 Q64 48 38 60 Z" fill="#7c8694" %s/>' % O
    + '<rect x="40" y="4" width="20" height="10" rx="3" fill="#3e4650" %s/><rect x="68" y="4" width="20" height="10" rx="3" '
      'fill="#3e4650" %s/>' % (O3, O3),
)

STARLIT_VESSEL = (
    '<ellipse cx="64" cy="70" rx="60" ry="46" fill="#8fb8ff" opacity="0.18"/>',
    # stars and a constellation over the hull, a crescent moon on the dome
    '<path d="M26 70 L44 56 L66 92 L88 60 L104 76" fill="none" stroke="#cfe2ff" stroke-width="2" opacity="0.8"/>'
    + "".join('<polygon points="%s" fill="#fff2a8" %s/>' % (star(x, y, 7, 3, 5), 'stroke="%s" stroke-width="1.5"' % OUTLINE)
              for x, y in ((26, 70), (44, 56), (66, 92), (88, 60), (104, 76)))
    + '<path d="M58 52 A12 12 0 1 0 72 68 A9 9 0 1 1 58 52 Z" fill="#fff2a8" %s/>' % O3,
)

ABYSSAL_CARRIER = (
    # tentacles trailing under the hull
    "".join('<path d="M%d 104 Q%d 118 %d 126" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
            '<path d="M%d 104 Q%d 118 %d 126" fill="none" stroke="#1f5a62" stroke-width="6" stroke-linecap="round"/>'
            % (x, x + d, x - d, OUTLINE, x, x + d, x - d) for x, d in ((36, -8), (52, 6), (76, -6), (92, 8))),
    # glowing spots along the hull and an angler's lure over the bow
    "".join('<circle cx="%d" cy="%d" r="4" fill="#6affd8" %s/>' % (x, y, 'stroke="%s" stroke-width="2"' % OUTLINE)
            for x, y in ((34, 70), (94, 70), (30, 96), (98, 96), (64, 108)))
    + '<path d="M64 8 Q84 -2 88 18" fill="none" stroke="%s" stroke-width="4"/>' % OUTLINE
    + '<circle cx="88" cy="20" r="6" fill="#b6ffea" %s/>' % O3,
)

# ---- the Vordan's skins: its dome on its ring, dressed -------------------------------------------

ARCANE_BASTION = (
    '<circle cx="64" cy="64" r="60" fill="none" stroke="#c99bff" stroke-width="2" stroke-dasharray="3 7" opacity="0.8"/>',
    # a rune orbit round the dome, a crystal over the beacon
    '<ellipse cx="64" cy="66" rx="58" ry="14" fill="none" stroke="%s" stroke-width="7"/>'
    '<ellipse cx="64" cy="66" rx="58" ry="14" fill="none" stroke="#b77cff" stroke-width="3.5"/>' % OUTLINE
    + _ring_of(6, 64, 66, 58, 14, lambda x, y, i: '<rect x="%.1f" y="%.1f" width="8" height="8" fill="#e6d2ff" %s '
               'transform="rotate(45 %.1f %.1f)"/>' % (x - 4, y - 4, O2, x, y), 0.4)
    + '<polygon points="64,2 74,18 64,30 54,18" fill="#8ff0ff" %s/>' % O3,
)

IRON_RAMPART = (
    '',
    # battlements before the ring, iron bands over the dome with their rivets
    '<path d="M40 88 Q42 56 64 50 Q86 56 88 88" fill="none" stroke="#3a424c" stroke-width="6"/>'
    '<path d="M22 70 Q64 50 106 70" fill="none" stroke="#3a424c" stroke-width="5"/>'
    + "".join('<circle cx="%d" cy="%d" r="3" fill="#d0d6de"/>' % (x, y) for x, y in ((30, 66), (50, 59), (78, 59), (98, 66)))
    + '<path d="M6 92 H20 V84 H34 V92 H48 V84 H62 V92 H66 V84 H80 V92 H94 V84 H108 V92 H122 V114 H6 Z" fill="#6c7480" %s/>' % O
    + '<path d="M6 102 H122" stroke="%s" stroke-width="2" opacity="0.6"/>' % OUTLINE,
)

AEGIS_SPIRE = (
    # shield wings either side
    '<path d="M20 84 Q0 60 8 30 Q24 50 34 60 Z" fill="#f4ecd0" %s/><path d="M108 84 Q128 60 120 30 Q104 50 94 60 Z" '
    'fill="#f4ecd0" %s/>' % (O, O),
    # a tall spire on the beacon with its gold bands
    '<polygon points="64,0 71,30 57,30" fill="#fff6d6" %s/>' % O3
    + '<path d="M59 20 H69 M58 26 H70" stroke="#e0a92a" stroke-width="3"/>'
    + '<path d="M30 88 Q64 70 98 88" fill="none" stroke="#e0a92a" stroke-width="4"/>',
)

THORN_CITADEL = (
    # great thorns behind the dome
    "".join('<polygon points="%s" fill="#5a3a1e" %s/>' % (pts, O3) for pts in (
        "22,76 2,40 34,62", "106,76 126,40 94,62", "40,52 30,14 54,44", "88,52 98,14 74,44")),
    # a thorny vine wound over the dome
    '<path d="M20 84 Q38 54 60 66 Q80 78 96 50" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/>'
    '<path d="M20 84 Q38 54 60 66 Q80 78 96 50" fill="none" stroke="#3f8a36" stroke-width="5" stroke-linecap="round"/>' % OUTLINE
    + "".join('<polygon points="%d,%d %d,%d %d,%d" fill="#cfe8a0" %s/>' % (x - 4, y, x, y - 10, x + 4, y, 'stroke="%s" stroke-width="1.5"' % OUTLINE)
              for x, y in ((30, 70), (48, 60), (70, 72), (88, 60)))
    + '<circle cx="60" cy="66" r="5" fill="#ff5a8a" %s/>' % O3,
)

# id -> (hue, saturation, glass colour, accent colour, under, over)
SKIN_DRESSES = {
    "marine_legendary_a": (0.09, 0.45, "#8ff0e0", "#7a4a22") + DESERT_RANGER,
    "marine_legendary_b": (0.72, 0.35, "#2af0ff", "#ff3fd0") + NEON_STRIKER,
    "marine_legendary_c": (0.76, 0.55, "#d6ff5a", "#2a1450") + VOID_WARDEN,
    "archon_legendary_a": (0.30, 0.55, "#ffe36a", "#2f7a34") + VERDANT_ARCHON,
    "drfrost_legendary_a": (0.55, 0.35, "#eafaff", "#8ab8d8") + POLAR_SENTINEL,
    "turret_legendary_a": (0.58, 0.12, "#ffb347", "#3e4650") + IRON_BASTION,
    "vessel_mythic_a": (0.64, 0.55, "#fff2a8", "#1b2a60") + STARLIT_VESSEL,
    "carrier_mythic_a": (0.50, 0.55, "#6affd8", "#0e3a40") + ABYSSAL_CARRIER,
    "vordan_legendary_a": (0.76, 0.55, "#8ff0ff", "#4a2a8a") + ARCANE_BASTION,
    "vordan_legendary_b": (0.58, 0.10, "#ffb347", "#4a525c") + IRON_RAMPART,
    "vordan_legendary_c": (0.13, 0.30, "#fff6d6", "#e0a92a") + AEGIS_SPIRE,
    "vordan_legendary_d": (0.30, 0.50, "#ff5a8a", "#5a3a1e") + THORN_CITADEL,
}

# ---- the weapons' skins: the weapon itself on its plate -------------------------------------------

REVOLVER = (
    '<path d="M22 44 H92 V58 H22 Z" fill="#c9ced6" %s/>' % O
    + '<rect x="84" y="38" width="10" height="8" fill="#c9ced6" %s/>' % O3
    + '<rect x="58" y="40" width="34" height="26" rx="8" fill="#8a939e" %s/>' % O
    + "".join('<circle cx="%d" cy="53" r="3.5" fill="#3e4650"/>' % x for x in (66, 76, 86))
    + '<path d="M72 66 Q66 90 76 110 H100 Q96 86 100 64 Z" fill="#8a5a2e" %s/>' % O
    + '<path d="M80 76 Q78 90 84 102" fill="none" stroke="#c48a4e" stroke-width="3"/>'
    + '<path d="M60 66 Q58 78 68 80" fill="none" stroke="%s" stroke-width="4"/>' % OUTLINE
)

WING_BLASTER = (
    '<path d="M30 62 Q14 40 20 20 Q40 40 52 50 Z M30 74 Q8 72 6 56 Q28 60 44 64 Z" fill="#f2f6ff" %s/>' % O
    + '<rect x="36" y="50" width="64" height="24" rx="10" fill="#5ab4ff" %s/>' % O
    + '<rect x="96" y="56" width="22" height="12" rx="4" fill="#2a5aa0" %s/>' % O3
    + '<circle cx="118" cy="62" r="5" fill="#8ff0ff" %s/>' % O2
    + '<path d="M58 74 L52 102 H70 L76 74 Z" fill="#2a5aa0" %s/>' % O
    + '<rect x="46" y="56" width="40" height="6" rx="3" fill="#8ff0ff"/>'
)

# id -> (plate hue, the weapon)
WEAPON_SKINS = {"weapon_legendary_a": (0.08, REVOLVER), "weapon_legendary_b": (0.58, WING_BLASTER)}
