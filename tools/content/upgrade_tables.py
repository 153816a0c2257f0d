#!/usr/bin/env python3
"""Writes the shipped upgrade tables into assets/: the Marine's five hero-upgrade ranks, the
levels 1-10 of the eleven other hero units, the display-label mapping of the unit detail panel,
the Vordan's levels 1-30, its six skills and their prices for skill levels 2-10, with their
English and Korean texts.

Data assets go to assets/ScriptableObjects/<Table>/, one file per row; the mapping file goes to
assets/JsonFiles/UIParameterMapping.json. Run from anywhere: python3 tools/content/upgrade_tables.py
The meta_tests checker ShippedUpgradeTablesTest reads everything this writes back through the
game's own managers; rerun it after changing the numbers here.

Units of the values: unit-row "damage"/"splashDamage" are the upgrade multiplier fractions the
damage formula adds to 1 (0.1 = +10 %); durations are seconds; hero-upgrade rates and subDmgInc
are percent points; Vordan skill effect values follow their skill (percent of the base attack,
percent, seconds, percent chance).
"""
import json
import os

from content_common import TEXTS, text, write_assets, write_json, write_texts


# ------------------------------------------------------------------ currencies and enums
GOLD, VORDAN_UNCOMMON, VORDAN_RARE, VORDAN_EPIC = 0, 28, 29, 30
DAMAGE, CRIT_RATE, CRIT_DAMAGE, STEAMPACK_DAMAGE, STEAMPACK_CRIT = 1, 2, 3, 4, 5
INCREASE_HEALTH, DECREASE_DAMAGE = 0, 1

# ------------------------------------------------------------------ the Marine's ranks
OPTION_TEXTS = {
    DAMAGE: ("Damage", "공격력"),
    CRIT_RATE: ("Critical chance", "치명타 확률"),
    CRIT_DAMAGE: ("Critical damage", "치명타 피해"),
    STEAMPACK_DAMAGE: ("Steampack damage", "스팀팩 공격력"),
    STEAMPACK_CRIT: ("Steampack critical chance", "스팀팩 치명타 확률"),
}
RATES = {DAMAGE: 2.0, CRIT_RATE: 0.5, CRIT_DAMAGE: 5.0, STEAMPACK_DAMAGE: 3.0, STEAMPACK_CRIT: 1.0}
RANKS = [
    # rank, en, ko, the three options' parameters, purchases per option, subDmgInc
    (1, "Recruit", "훈련병", [DAMAGE, CRIT_RATE, CRIT_DAMAGE], 3, 0.0),
    (2, "Private", "이병", [DAMAGE, STEAMPACK_DAMAGE, CRIT_RATE], 3, 5.0),
    (3, "Corporal", "상병", [DAMAGE, CRIT_DAMAGE, STEAMPACK_CRIT], 4, 5.0),
    (4, "Sergeant", "병장", [DAMAGE, STEAMPACK_DAMAGE, CRIT_DAMAGE], 4, 10.0),
    (5, "Veteran", "베테랑", [DAMAGE, CRIT_RATE, STEAMPACK_CRIT], 5, 10.0),
]
hero_ranks = []
for rank, en, ko, params, count, sub in RANKS:
    hero_ranks.append(("%02d" % rank, {
        "rankID": rank,
        "rankName": text("hero_rank_%d" % rank, en, ko),
        "description": text("hero_rank_desc_%d" % rank, "Marine rank: " + en, "마린 계급: " + ko),
        "rankIconPath": "Sprites/UI/HeroRank/rank_%d" % rank,
        "rankBackgroundPath": "Sprites/UI/HeroRank/rank_bg_%d" % rank,
        "upgradeDisplayTexts": [text("hero_upgrade_option_%d" % p, *OPTION_TEXTS[p]) for p in params],
        "parameterTypes": params,
        "parameterIncreaseRates": [RATES[p] for p in params],
        "maxUpgradeCounts": [count, count, count],
        "goldCost": 100 * rank,
        "marineKitCost": 2 * rank,
        "subDmgInc": sub,
    }))
text("toast_marine_upgrade", "Side bullets now deal {0}% more damage!", "보조 탄환 피해가 {0}% 증가했습니다!")

# ------------------------------------------------------------------ the units' levels
LABELS = {  # display label -> parameter key (the mapping file)
    "공격력": "damage", "범위 피해": "splashDamage", "폭발 범위": "explosionRadius", "피해 반경": "damageRadius",
    "지속 시간": "duration", "재사용 대기시간": "cooldown", "투사체 수": "projectileCount",
    "추가 공격 횟수": "maxAttackCount", "드론 공격 횟수": "droneAttackCount", "드론 재사용 대기시간": "droneCooldown",
    # The Turret's and the Marauder's blast reads its own row (without it the panel's fallback
    # shows the blast as a second "Damage" row with the direct hit's value).
    "폭발 피해": "splashDamage",
}
# The screens' labels of the Ninja's and the Carrier's parameters (the other labels ship with the
# upgrade screens).
text("maxAttackCount", "Extra strikes", "추가 공격 횟수")
text("droneAttackCount", "Drone attacks", "드론 공격 횟수")
text("droneCooldown", "Drone attack interval", "드론 재사용 대기시간")
UNITS = [
    # type value, type name, kit, en, ko, primary damage parameter, extra labels and (start, step) values
    (1, "Turret", 9, "Turret", "터렛", "damage", {"폭발 범위": (1.2, 0.05)}),
    (2, "Archon", 3, "Archon", "아콘", "splashDamage", {"지속 시간": (1.5, 0.1)}),
    (3, "DrFrost", 6, "DrFrost", "눈사람", "splashDamage", {"지속 시간": (3.0, 0.2)}),
    (4, "Marauder", 7, "Marauder", "핵주먹", "damage", {"폭발 범위": (1.0, 0.05)}),
    (5, "Templer", 8, "Templer", "사도", "damage", {"투사체 수": (1, 0)}),
    (6, "Dragoon", 5, "Dragoon", "거북이", "damage", {"지속 시간": (2.0, 0.1)}),
    # The Vessel reads its vessel's lifetime and the Carrier its drones' attacks and interval here.
    (7, "Vessel", 10, "Vessel", "지우개", "splashDamage", {"지속 시간": (4.0, 0.1)}),
    (8, "Carrier", 4, "Carrier", "우주모함", "damage", {"드론 공격 횟수": (3, 0.25), "드론 재사용 대기시간": (0.4, -0.01)}),
    # The Ninja reads its extra-strike limit and the AirMan its wind radius from these rows.
    (10, "Ninja", 25, "Ninja", "닌자", "damage", {"추가 공격 횟수": (2, 0.34)}),
    (11, "Thor", 26, "Thor", "토르", "splashDamage", {"피해 반경": (1.5, 0.05)}),
    (12, "AirMan", 27, "AirMan", "에어맨", "splashDamage", {"피해 반경": (0.8, 0.03)}),
]
unit_rows = []
for value, name, kit, en, ko, primary, extras in UNITS:
    lower = name.lower()
    unit_name = text("unit_name_%s" % lower, en, ko)
    unit_desc = text("unit_desc_%s" % lower, en + " fights beside the Marine.", ko + "(이)가 마린과 함께 싸웁니다.")
    for level in range(1, 11):
        fraction = round(0.1 * (level - 1), 2)
        params = [{"name": "damage", "value": str(fraction)}]
        labels = ["공격력"]
        if primary != "damage":
            params.append({"name": primary, "value": str(fraction)})
            labels.append("범위 피해")
        if name in ("Turret", "Marauder"):
            params.append({"name": "splashDamage", "value": str(fraction)})
            labels.append("폭발 피해")
        for label, (start, step) in extras.items():
            number = start + step * (level - 1)
            params.append({"name": LABELS[label], "value": str(int(number) if isinstance(start, int) else round(number, 2))})
            labels.append(label)
        unit_rows.append(("%s_%02d" % (name, level), {
            "unitType": value, "typeName": name, "level": level,
            "unitName": unit_name, "unitDescription": unit_desc, "spritePath": "Sprites/Units/" + name,
            "goldCost": 0 if level == 1 else 150 * (level - 1),
            "kitCost": 0 if level == 1 else 2 * (level - 1),
            "uiTypeList": labels,
            "parametersJson": json.dumps({"parameters": params}, ensure_ascii=False),
        }))
mapping = {"datas": [{"koreanName": k, "englishName": v} for k, v in LABELS.items()]}

# ------------------------------------------------------------------ the Vordan
vordan_levels = []
for level in range(1, 31):
    health = level % 2 == 1
    breakthrough = level % 10 == 0
    vordan_levels.append(("%02d" % level, {
        "level": level,
        "rewardType": INCREASE_HEALTH if health else DECREASE_DAMAGE,
        "rewardValue": 50 + 10 * (level // 10) if health else 2 + level // 10,
        "costType": VORDAN_EPIC if breakthrough else VORDAN_UNCOMMON,
        "costValue": 5 * (level // 10) if breakthrough else 10 + 5 * level,
    }))
SKILLS = [
    # type, unlock level, base, increment, en, ko
    (0, 1, 100.0, 20.0, "Traps explode for {0}% of the base attack.", "함정이 기본 공격력의 {0}% 피해로 폭발합니다."),
    (1, 5, 20.0, 5.0, "A trap leaves a zone dealing {0}% of the base attack.", "함정이 기본 공격력의 {0}% 피해 지대를 남깁니다."),
    (2, 10, 10.0, 5.0, "Damage reduction from upgrades rises by {0}%.", "업그레이드 피해 감소가 {0}% 증가합니다."),
    (3, 15, 150.0, 25.0, "The barrier pulse deals {0}% of the base attack.", "방벽 파동이 기본 공격력의 {0}% 피해를 줍니다."),
    (4, 20, 2.0, 0.5, "The barrier pulse burns enemies for {0} s.", "방벽 파동이 {0}초 동안 적을 태웁니다."),
    (5, 25, 3.0, 1.0, "{0}% chance to ignore a hit.", "{0}% 확률로 공격을 무시합니다."),
]
skill_rows = [("%d" % t, {"skillType": t, "skillDescription": text("vordan_skill_desc_%d" % t, en, ko),
                           "skillUnlockUpgradeLevel": unlock, "baseValue": base, "valueIncrement": inc})
              for t, unlock, base, inc, en, ko in SKILLS]
skill_prices = [("%02d" % level, {"currentSkillLevel": level, "costType": VORDAN_RARE, "costValue": 5 * level})
                for level in range(2, 11)]

# ------------------------------------------------------------------ write
write_assets("HeroUpgradeData", hero_ranks)
write_assets("UnitUpgradeData", unit_rows)
write_json(os.path.join("JsonFiles", "UIParameterMapping.json"), mapping)
write_assets("VordanLevelUPData", vordan_levels)
write_assets("VordanSkillSystemData", skill_rows)
write_assets("VordanSkillUpgradeSystemData", skill_prices)

# The units' names and descriptions the hero tables already ship stay theirs.
write_texts(lambda key: key.startswith(("unit_name_", "unit_desc_")))
print("wrote %d ranks, %d unit rows, %d Vordan levels, %d skills, %d skill prices, %d text keys" %
      (len(hero_ranks), len(unit_rows), len(vordan_levels), len(skill_rows), len(skill_prices), len(TEXTS["en"])))
