#!/usr/bin/env python3
"""Writes the shipped equipment and chip tables into assets/: the seven equipment folders for
tiers 0-5 (attack per rarity, bonus values of Epic and Legendary items, the weights and names of
the 18 bonus kinds, enhancement levels 0-30 priced in gold and the slot's kit, dismantle yields,
refinement costs, the six slot names), the chip effect rows of the seven rarities (two or more per
slot and rarity), "JsonFiles/ChipEffectSumData" for every effect they use, and the English and
Korean texts of the rarities, slots, grades, bonus kinds and chip effects.

Data assets go to assets/ScriptableObjects/<Table>/, one file per row. Run from anywhere:
python3 tools/content/gear_tables.py
The meta_tests checker ShippedGearTablesTest reads everything this writes back through the game's
own managers; rerun it after changing the numbers here.

Chip ids: 50000 + 1000 x rarity + 100 x slot + n; the six chips the tutorial hands out
(50006 ... 50503) and the four acquisitions the analytics follow (53029, 53030, 53134, 53333)
are rows of their own.
"""
import json
import os

from content_common import ROOT, text, write_assets, write_texts

RARITIES = ["Common", "Uncommon", "Rare", "Epic", "Legendary"]
TYPES = ["Shield", "Helmet", "Armor", "Weapon", "EnergyCore", "Boots"]
TYPE_KEYS = ["shield", "helmet", "armor", "weapon", "core", "boots"]
TYPE_TEXTS = [("Shield", "실드"), ("Helmet", "투구"), ("Armor", "갑옷"), ("Weapon", "무기"),
              ("Energy Core", "에너지 코어"), ("Boots", "전투화")]
RARITY_TEXTS = [("Common", "일반"), ("Uncommon", "고급"), ("Rare", "희귀"), ("Epic", "영웅"), ("Legendary", "전설")]
GRADE_TEXTS = RARITY_TEXTS + [("Mythic", "신화"), ("Transcend", "초월")]

for key, (en, ko) in zip(RARITIES, RARITY_TEXTS):
    text("equipment_rarity_" + key.lower(), en, ko)
for key, (en, ko) in zip(TYPE_KEYS, TYPE_TEXTS):
    text("equipment_type_" + key, en, ko)
for i, (en, ko) in enumerate(GRADE_TEXTS):
    text("grade_%d" % (i + 1), en, ko)
text("ui_unlocked", "Unlocked", "잠금 해제")

# ------------------------------------------------------------------ equipment
TIERS = range(0, 6)
RARITY_ATTACK = [2.0, 4.0, 7.0, 11.0, 16.0]  # tier 0; each tier adds half again per step


def per_rarity(tier, base, step):
    return {r: round(base[i] * (1.0 + step * tier), 1) for i, r in enumerate(RARITIES)}


def tier_rows(folder, values):
    write_assets(folder, [("%s_%d" % (folder, t), dict({"tier": t}, **values(t))) for t in TIERS])


tier_rows("EquipmentData", lambda t: per_rarity(t, RARITY_ATTACK, 0.5))
tier_rows("EquipmentBonusValueData",
          lambda t: {"Common": 0.0, "Uncommon": 0.0, "Rare": 0.0, "Epic": 3.0 + 1.5 * t, "Legendary": 5.0 + 2.5 * t})
tier_rows("EquipmentDisassembleData", lambda t: {r: float((i + 1) * 10 * (t + 1)) for i, r in enumerate(RARITIES)})
tier_rows("EquipmentChangeData", lambda t: {r: float(0 if i < 3 else (i - 2) * 50 * (t + 1)) for i, r in enumerate(RARITIES)})

BONUS = [
    # value, member, weight, en, ko
    (1, "MarineAttack", 8, "Marine attack", "마린 공격력"), (2, "MarauderAttack", 6, "Marauder attack", "마라우더 공격력"),
    (3, "DrFrostAttack", 6, "Dr. Frost attack", "닥터 프로스트 공격력"), (4, "TurretAttack", 8, "Turret attack", "터렛 공격력"),
    (5, "VesselAttack", 6, "Vessel attack", "베슬 공격력"), (6, "DragoonAttack", 6, "Dragoon attack", "드라군 공격력"),
    (7, "CarrierAttack", 6, "Carrier attack", "캐리어 공격력"), (8, "ArchonAttack", 8, "Archon attack", "아콘 공격력"),
    (9, "TemplerAttack", 6, "Templer attack", "템플러 공격력"), (10, "NinjaAttack", 6, "Ninja attack", "닌자 공격력"),
    (11, "ThorAttack", 6, "Thor attack", "토르 공격력"), (12, "AirManAttack", 6, "Air Man attack", "에어맨 공격력"),
    (13, "HumanAttack", 5, "Human attack", "휴먼 공격력"), (14, "MachineAttack", 5, "Machine attack", "기계 공격력"),
    (15, "NatureAttack", 5, "Nature attack", "자연 공격력"), (16, "AlienAttack", 5, "Alien attack", "외계 공격력"),
    (17, "AncientAttack", 5, "Ancient attack", "고대 공격력"), (18, "AllUnitsAttack", 3, "All units attack", "전체 유닛 공격력"),
]
write_assets("EquipmentBonusData", [(member, {"statType": value, "weight": weight,
                                              "koreanName": text("equipment_bonus_" + member, en, ko)})
                                    for value, member, weight, en, ko in BONUS])
write_assets("EquipmentUpgradeData", [("Level_%02d" % lv, {"level": lv, "attackValue": 3 * lv,
                                                           "goldCost": 100 + 50 * lv, "kitCost": 1 + lv // 5})
                                      for lv in range(0, 31)])
write_assets("EquipmentTypeDisplayData", [(t, {"equipmentType": i, "displayName": TYPE_TEXTS[i][1]})
                                          for i, t in enumerate(TYPES)])

# ------------------------------------------------------------------ chips
CHIP_FOLDERS = ["ChipEffectsCommonData", "ChipEffectsUnCommonData", "ChipEffectsRareData", "ChipEffectsEpicData",
                "ChipEffectsLegendaryData", "ChipEffectsMythicData", "ChipEffectsSpecialData"]
# Per slot: the effects its chips carry (effect member, value, targets, base value, sub value).
EFFECTS = {
    "VordanDefense": (201, [], 2.0, 0.0, "Vordan takes {value}% less damage", "보르단이 받는 피해 {value}% 감소"),
    "VordanHealOnKill": (208, [], 1.0, 0.0, "Vordan heals {value} on each kill", "처치할 때마다 보르단 체력 {value} 회복"),
    "CriticalRatePercent": (401, [], 1.0, 0.0, "Critical chance +{value}%", "치명타 확률 +{value}%"),
    "CriticalDamagePercent": (402, [], 5.0, 0.0, "Critical damage +{value}%", "치명타 피해 +{value}%"),
    "AttackPowerFlat": (301, [], 3.0, 0.0, "Attack +{value}", "공격력 +{value}"),
    "AllDamagePercent": (501, [], 1.0, 0.0, "All damage +{value}%", "모든 피해 +{value}%"),
    "MarineDamagePercent": (520, [0], 3.0, 0.0, "Marine damage +{value}%", "마린 피해 +{value}%"),
    "TurretDamagePercent": (103, [1], 3.0, 0.0, "Turret damage +{value}%", "터렛 피해 +{value}%"),
    "UnitCooldownAcceleration": (511, [], 1.0, 0.0, "Unit cooldowns {value}% faster", "유닛 재사용 대기시간 {value}% 가속"),
    "ArchonCooldownAcceleration": (514, [2], 2.0, 0.0, "Archon cooldown {value}% faster", "아콘 재사용 대기시간 {value}% 가속"),
    "AttackPowerPercent": (302, [], 1.0, 0.0, "Attack +{value}%", "공격력 +{value}%"),
    "ExplosionDamagePercent": (101, [], 2.0, 0.0, "Explosion damage +{value}%", "폭발 피해 +{value}%"),
}
SLOT_EFFECTS = [["VordanDefense", "VordanHealOnKill"], ["CriticalRatePercent", "CriticalDamagePercent"],
                ["AttackPowerFlat", "AllDamagePercent"], ["MarineDamagePercent", "TurretDamagePercent"],
                ["UnitCooldownAcceleration", "ArchonCooldownAcceleration"], ["AttackPowerPercent", "ExplosionDamagePercent"]]
# Extra Common rows: the tutorial chips and the followed acquisitions (id, slot, effect).
EXTRA_COMMON = [(50006, 0, "VordanDefense"), (50108, 1, "CriticalRatePercent"), (50209, 2, "AttackPowerFlat"),
                (50303, 3, "MarineDamagePercent"), (50403, 4, "UnitCooldownAcceleration"),
                (50503, 5, "AttackPowerPercent"), (53029, 0, "VordanHealOnKill"), (53030, 0, "VordanDefense"),
                (53134, 1, "CriticalDamagePercent"), (53333, 3, "TurretDamagePercent")]

for member, (value, targets, base, sub, en, ko) in EFFECTS.items():
    text("chip_effect_" + member, en, ko)


def chip_row(chip_id, rarity, slot, member, weight):
    value, targets, base, sub, _, _ = EFFECTS[member]
    return {"chipID": chip_id, "rarityType": rarity, "slotType": slot, "targetUnits": targets, "effectType": value,
            "description": "chip_effect_" + member, "effectValue": round(base * (1 + rarity), 2),
            "subEffectValue": sub, "weight": weight}


for rarity, folder in enumerate(CHIP_FOLDERS):
    rows = []
    for slot, members in enumerate(SLOT_EFFECTS):
        for n, member in enumerate(members):
            chip_id = 50000 + 1000 * rarity + 100 * slot + n + 1
            rows.append(("%d" % chip_id, chip_row(chip_id, rarity, slot, member, 10 if n == 0 else 5)))
    if rarity == 0:
        rows += [("%d" % cid, chip_row(cid, 0, slot, member, 2)) for cid, slot, member in EXTRA_COMMON]
    write_assets(folder, rows)

sum_rows = [{"effectType": EFFECTS[m][0], "isValueSum": True, "isSubValueSum": m != "VordanHealOnKill"}
            for m in sorted(EFFECTS, key=lambda m: EFFECTS[m][0])]
path = os.path.join(ROOT, "JsonFiles", "ChipEffectSumData.json")
with open(path, "w", encoding="utf-8") as f:
    f.write('{"datas":[\n' + ",\n".join(json.dumps(r) for r in sum_rows) + "\n]}\n")

write_texts()
