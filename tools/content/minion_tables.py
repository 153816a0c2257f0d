#!/usr/bin/env python3
"""Writes the shipped minion tables into assets/: the eleven minions (one per minion kind, across
the rarities, each with its piece currency, icon and template "Prefabs/Minions/{id}"), the draw's
drop rows (pieces of each minion and random pieces of three rarities), the skill rows of every
kind per rarity, the upgrade costs of levels 1-30, the three grade tables (rank 1-3 of every
rarity a minion of that starting rarity can reach, with their piece costs), the skill-effect
mapping, and the English and Korean names and texts.

Data assets go to assets/ScriptableObjects/<Table>/, one file per row; the balance tables go to
assets/JsonFiles/<Table>.json. Run from anywhere: python3 tools/content/minion_tables.py
The battle_tests checker ShippedMinionTablesTest reads everything back through the minion manager.

Units: `range` in world units; skill `arg1` is the base attack's cooldown (skill context) or the
special skill's cooldown in seconds, `arg2` the skill radius, `arg3` the base attack cooldown the
manager reports, `arg4` a damage coefficient in percent; `atkInheritance` is the percent of the
player's attack a minion deals; `eliteBossDmgBonus` percent.
"""
from content_common import text, write_assets, write_json, write_table, write_texts

UNCOMMON, RARE, EPIC, LEGENDARY, MYTHIC = 0, 1, 2, 3, 4
HUMAN, MACHINE, NATURE, ALIEN, ANCIENT = 1, 2, 3, 4, 5
FAST, MIDDLE, SLOW, STOP = 0, 1, 2, 3
PROJECTILE, MELEE, AREA = 0, 1, 2
GOLD, UPGRADE_CURRENCY = 0, 1041
RANDOM_PIECES = [(418, 30), (419, 15), (420, 5)]  # random Uncommon, Rare, Epic pieces, weight

# id, kind, skill type, piece currency, rarity, race, move, attack, range, en, ko
MINIONS = [
    (2301, "Golem", 2301, 415, UNCOMMON, NATURE, MIDDLE, MELEE, 3.0, "Golem", "골렘"),
    (2202, "SCV", 2202, 416, UNCOMMON, MACHINE, FAST, PROJECTILE, 8.0, "SCV", "SCV"),
    (2401, "Turtle", 2401, 412, UNCOMMON, ANCIENT, SLOW, PROJECTILE, 7.0, "Turtle", "거북이"),
    (2402, "PongPong", 1001, 671, UNCOMMON, ALIEN, FAST, PROJECTILE, 8.5, "PongPong", "퐁퐁"),
    (2501, "Zealot", 2501, 413, RARE, ANCIENT, FAST, PROJECTILE, 7.0, "Zealot", "질럿"),
    (2101, "Medic", 2101, 417, RARE, HUMAN, MIDDLE, PROJECTILE, 10.0, "Medic", "메딕"),
    (2302, "NomNommy", 2302, 818, RARE, NATURE, MIDDLE, MELEE, 6.0, "NomNommy", "냠냠이"),
    (2201, "Battlecruiser", 2201, 414, EPIC, MACHINE, SLOW, PROJECTILE, 9.0, "Battlecruiser", "배틀크루저"),
    (2102, "Ghost", 2102, 437, EPIC, HUMAN, MIDDLE, PROJECTILE, 10.0, "Ghost", "고스트"),
    (2502, "Oskel", 2502, 672, EPIC, ANCIENT, MIDDLE, PROJECTILE, 5.0, "Oskel", "오스켈"),
    (2503, "DarkPriest", 2503, 673, EPIC, ALIEN, MIDDLE, AREA, 8.0, "Dark Priest", "암흑 사제"),
]

for index, (mid, kind, skill, piece, rarity, race, move, attack, rng, en, ko) in enumerate(MINIONS):
    text("minion_name_%d" % mid, en, ko)

write_assets("MinionData", [(mid, {
    "index": index + 1, "id": mid, "name": en, "raceType": race, "minionRarity": rarity, "moveType": move,
    "attackType": attack, "skillType": skill, "range": rng, "rankupCurrencyType": piece,
    "prefabPath": "Prefabs/Minions/%d" % mid, "iconPath": "Sprites/UI/Minion/Icon/%d" % mid,
}) for index, (mid, kind, skill, piece, rarity, race, move, attack, rng, en, ko) in enumerate(MINIONS)])

# ------------------------------------------------------------------ draw
drops = [(piece, 2, 10) for (_, _, _, piece, _, _, _, _, _, _, _) in MINIONS] + [(t, 1, w) for t, w in RANDOM_PIECES]
write_assets("MinionDropData", [("MinionDrop_%02d" % (i + 1), {"index": i + 1, "currencyType": c, "amount": a,
                                                                  "weight": w}) for i, (c, a, w) in enumerate(drops)])

# ------------------------------------------------------------------ skills
SKILL_TEXTS = {
    2301: ("Sandstorm", "모래 폭풍"), 2202: ("Repair", "수리"), 2401: ("Shell Shot", "등껍질 발사"),
    1001: ("Bounce Shot", "튕기는 탄"), 2501: ("Psi Blades", "사이오닉 검"), 2101: ("Stim Aid", "전투 자극제"),
    2302: ("Gluttony", "폭식"), 2201: ("Yamato Volley", "야마토 일제 사격"), 2102: ("Snipe", "저격"),
    2502: ("Spear Throw", "창 투척"), 2503: ("Dark Trap", "암흑 함정"), 100: ("Shot", "사격"), 102: ("Blast", "폭발"),
}
# A special skill wears the icon drawn for the minion that casts it; the base attacks share the golem's.
SKILL_ICON_IDS = {m[2]: m[0] for m in MINIONS}
skill_rows = []
next_id = 1
for skill_type in sorted(SKILL_TEXTS):
    en, ko = SKILL_TEXTS[skill_type]
    name_key = text("minion_skill_name_%d" % skill_type, en, ko)
    desc_key = text("minion_skill_desc_%d" % skill_type, "Deals %s damage around its target." % en,
                    "대상 주변에 %s 피해를 줍니다." % ko)
    skill_rows.append({"id": next_id, "skillType": skill_type, "isBaseAttack": True, "iconPath": "",
                       "skillName": name_key, "skllDesc": desc_key, "skillRarity": UNCOMMON, "arg1": 1.2,
                       "arg2": 2.0, "arg3": 1.2, "arg4": 100.0, "arg5": 0, "arg6": 0, "arg7": 0})
    next_id += 1
    for rarity in (UNCOMMON, RARE, EPIC, LEGENDARY, MYTHIC):
        skill_rows.append({"id": next_id, "skillType": skill_type, "isBaseAttack": False,
                           "iconPath": "Sprites/UI/Minion/SkillIcon/%d" % SKILL_ICON_IDS.get(skill_type, 2301),
                           "skillName": name_key, "skllDesc": desc_key, "skillRarity": rarity,
                           "arg1": 8.0 - rarity, "arg2": 2.0 + 0.25 * rarity, "arg3": 0, "arg4": 200.0 + 50 * rarity,
                           "arg5": 1.0 + 0.5 * rarity, "arg6": 0, "arg7": 0})
        next_id += 1
write_table("MinionSkillData", skill_rows)

# ------------------------------------------------------------------ levels
write_table("MinionUpgradeData", [{"level": level, "atkInc": 2 * (level - 1), "fragment": UPGRADE_CURRENCY,
                                   "fragmentAmount": 0 if level == 1 else level, "currencyType": GOLD,
                                   "currencyAmount": 0 if level == 1 else 100 * level} for level in range(1, 31)])

# ------------------------------------------------------------------ grades
def grade_rows(start, cost_field, base_inheritance):
    rows = []
    step = 0
    for rarity in range(start, MYTHIC + 1):
        for rank in (1, 2, 3):
            rows.append({"id": 100 * (start + 1) + step + 1, "minionRarity": rarity, "rank": rank,
                         "atkInheritance": base_inheritance + 5 * step, "eliteBossDmgBonus": 0.5 * step,
                         cost_field: 10 + 10 * step})
            step += 1
    return rows


write_table("UncommonMinionGradeData", grade_rows(UNCOMMON, "uncommonFragmentCost", 30))
write_table("RareMinionGradeData", grade_rows(RARE, "rareFragmentCost", 45))
write_table("EpicMinionGradeData", grade_rows(EPIC, "EpicFragmentCost", 60))

# ------------------------------------------------------------------ effects
write_json("ScriptableObjects/MinionSkillEffectMapping.json", {
    "_defaultHitEffect": 0, "_defaultCastEffect": 0,
    "_mappings": [
        {"skillType": 2301, "hitEffectType": 3000, "castEffectType": 3001, "projectileEffectType": 0},
        {"skillType": 2201, "hitEffectType": 3005, "castEffectType": 0, "projectileEffectType": 0},
        {"skillType": 2102, "hitEffectType": 3006, "castEffectType": 3007, "projectileEffectType": 0},
        {"skillType": 2502, "hitEffectType": 3010, "castEffectType": 3011, "projectileEffectType": 0},
        {"skillType": 2503, "hitEffectType": 3014, "castEffectType": 3015, "projectileEffectType": 0},
    ]})

text("type_1", "Machine", "기계")
text("type_2", "Alien", "외계")
text("type_3", "Ancient", "고대")
text("type_4", "Nature", "자연")
text("type_5", "Human", "인간")

write_texts(keep_existing=lambda key: key.startswith("type_"))
