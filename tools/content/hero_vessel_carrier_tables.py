"""The Vessel's and the Carrier's shipped rows: their data assets, their spawn and battle cards (in
CardData.json and as card assets), the cards' texts and their effect records, all from
hero_tables/vessel_carrier.json, and their unit skins (the rank rows, the skins' currencies and their
rank-up material, the skins' looks in the unit-skin resource table). The spawn cards ask for level 1,
so a locked hero is never offered. Rerunning it replaces only these rows.

    python3 tools/content/hero_vessel_carrier_tables.py
"""
import json
import os

from content_common import ROOT, read_table, text, upsert, write_json, write_table, write_texts
from hero_common import write_hero_tables

rows, effects = write_hero_tables("vessel_carrier")

# The unit skins: one Mythic skin each, five ranks, unlocked and ranked up with the skin's own currency
# and the Mythic unit-skin material. Each brings its hero into the battle at the start (a Spawn skill).
# The Vessel skin's looks are child visuals of the vessel templates (named after the skin); the
# Carrier skin gives its interceptors their three stage sprites.
SKIN_RANKS = [  # rank, critical bonus, race bonus, skill value, cost of the skin currency, cost of the material
    (1, 4, 6, 6, 1, 0), (2, 5, 7, 7, 1, 10), (3, 6, 8, 8, 2, 20), (4, 7, 9, 9, 3, 30), (5, 9, 12, 12, 4, 40)]
MYTHIC_MATERIAL = ("rankup_unit_mythic", 131)
SKINS = [  # skin id, currency value, hero, race bonus type, first row id, en name, ko name
    ("vessel_mythic_a", 125, "Vessel", "MachineDamage", 3021, "Starlit Vessel", "별빛 지우개"),
    ("carrier_mythic_a", 330, "Carrier", "AlienDamage", 3031, "Abyssal Carrier", "심연의 우주모함"),
]
SPAWN_SKILL_TEXT = ("{0} joins the battle at the start (+{value}% damage)", "전투 시작 시 {0} 합류 (피해 +{value}%)")
for skin_id, _, hero, race, first_id, en, ko in SKINS:
    text(skin_id + "_name", en, ko)
    skill_desc = text("unit_skin_skill_desc_" + skin_id, *SPAWN_SKILL_TEXT)
    for rank, critical, race_bonus, skill, cost1, cost2 in SKIN_RANKS:
        write_json(os.path.join("ScriptableObjects", "UnitSkinData", "%s_%d.json" % (skin_id, rank)), {
            "id": first_id + rank - 1, "unitSkinId": skin_id, "targetUnit": hero, "skinRarity": "Mythic",
            "skinRank": rank, "effectValue1": critical, "effectType2": race, "effectValue2": race_bonus,
            "skillDescription": skill_desc, "skinSkillType": "Spawn", "skillValue": skill, "cardID": 0,
            "costType1": skin_id, "costAmount1": cost1, "costType2": MYTHIC_MATERIAL[0], "costAmount2": cost2,
            "animatorPath": "",
        })

def skin_currency(code, value, en, ko, den, dko):
    return {"currencyType": value, "currencyTypeS": code, "currencyName": text("currency_name_" + code, en, ko),
            "iconPath": "Sprites/Currency/%s_Icon" % code, "rarity": 5,
            "description": text("currency_desc_" + code, den, dko),
            "acquisitionPaths": ["acquisition_Shop"], "acquisitionRouteTypes": ["Shop"]}

skin_currencies = [skin_currency(s[0], s[1], s[5] + " skin", s[6] + " 스킨", "Unlocks and ranks up the %s skin." % s[5],
                                 "%s 스킨을 해금하고 랭크업합니다." % s[6]) for s in SKINS]
skin_currencies.append(skin_currency(MYTHIC_MATERIAL[0], MYTHIC_MATERIAL[1], "Mythic unit skin material", "신화 유닛 스킨 재료",
                                     "Ranks up any Mythic unit skin.", "신화 유닛 스킨을 랭크업합니다."))
write_table("CurrencyData", upsert(read_table("CurrencyData"), skin_currencies, "currencyType"))
for row in skin_currencies:
    write_json(os.path.join("ScriptableObjects", "CurrencyData", row["currencyTypeS"] + ".json"),
               dict(row, memo="", iconScale=1.0))

# The skins' looks: the Vessel skin's are on the vessel templates, so its entry names no sub-object.
carrier_look = "Sprites/Skin/Unit/carrier_mythic_a/"
skin_looks = [
    {"_unitSkinId": "vessel_mythic_a", "_targetUnit": "Vessel", "_hitEffect": "None", "_subObjectResources": []},
    {"_unitSkinId": "carrier_mythic_a", "_targetUnit": "Carrier", "_hitEffect": "None", "_subObjectResources": [
        {"_subObjectType": "Interceptor", "_animator": "", "_prefab": "",
         "_stage1Sprite": carrier_look + "Interceptor", "_stage2Sprite": carrier_look + "InterceptorStage2",
         "_stage3Sprite": carrier_look + "InterceptorStage3"}]},
]
config_path = os.path.join(ROOT, "ScriptableObjects", "SkinSystem", "UnitSkinResourceConfig.json")
with open(config_path, encoding="utf-8-sig") as f:
    config = json.load(f)
config["_entries"] = upsert(config["_entries"], skin_looks, "_unitSkinId")
write_json(os.path.join("ScriptableObjects", "SkinSystem", "UnitSkinResourceConfig.json"), config)

write_texts()
print("wrote %d cards, %d effect records and the Vessel and Carrier rows" % (len(rows), len(effects)))
