"""The Vessel's and the Carrier's shipped rows: their data assets, their spawn and battle cards (in
CardData.json and as card assets), the cards' texts, their effect records, and their unit skins (the
rank rows, the skins' currencies and their rank-up material, the skins' looks in the unit-skin
resource table). Rerunning it replaces only these rows.

    python3 tools/content/hero_vessel_carrier_tables.py
"""
import json
import os

from content_common import ROOT, read_table, text, upsert, write_json, write_table, write_texts
from hero_common import CHAIN, COMMON, PROMOTION, SPAWN, write_cards, write_effects, write_hero

VESSEL, CARRIER = 7, 8
# A combo card asks for its partner at a rank (EUnitRankType): the AirMan and the Carrier at their first.
AIRMAN_RANK1, CARRIER_RANK1 = 45, 33
CARDS = [
    # id, hero, type, en name, ko name, en desc, ko desc, effects, values, extra
    # The spawn cards ask for level 1, so a locked hero is never offered.
    (209101, VESSEL, SPAWN, "Vessel", "지우개", "Deploys the Vessel.", "지우개를 배치합니다.", [], [], {"unitLevelLimit": 1}),
    (209102, VESSEL, COMMON, "Hard Hull", "단단한 선체", "Vessel damage +20%.", "베슬 피해량 +20%.", ["VesselIncreaseVesselDamage"], [20], {"cardRank": 1, "maxCount": 5}),
    (209103, VESSEL, COMMON, "Long Flight", "긴 비행", "The vessel flies 0.5 s longer.", "베슬이 0.5초 더 오래 날아갑니다.", ["VesselIncreaseVesselLifetime"], [50], {"cardRank": 1, "maxCount": 3}),
    (209104, VESSEL, COMMON, "Escort Vessels", "호위 베슬", "The vessel releases two small vessels every 3 s.", "베슬이 3초마다 소형 베슬 2개를 내보냅니다.", ["VesselAddSmallVessel"], [2], {"cardRank": 1, "maxCount": 1}),
    (209105, VESSEL, COMMON, "Salvage", "잔해 회수", "Every second kill releases two small vessels.", "두 번 처치할 때마다 소형 베슬 2개가 나옵니다.", ["VesselSpawnVesselOnKill"], [2], {"cardRank": 1, "maxCount": 1}),
    (209106, VESSEL, COMMON, "Wide Hull", "넓은 선체", "The vessel is 30% larger.", "베슬이 30% 커집니다.", ["VesselIncreaseMovingVesselSize"], [30], {"cardRank": 1, "maxCount": 2}),
    (209107, VESSEL, COMMON, "Radiation Trail", "방사능 자국", "The vessel leaves a damaging trail.", "베슬이 피해를 주는 자국을 남깁니다.", ["VesselAddRadiationTrail"], [0], {"cardRank": 1, "maxCount": 1}),
    (209108, VESSEL, PROMOTION, "Grinding Hull", "연마 선체", "Every 20 hits the vessel deals 20% more (up to double).", "20회 타격마다 베슬 피해가 20% 오릅니다 (최대 두 배).", ["VesselIncreaseDamageOnHit"], [1], {"cardRank": 1}),
    (210101, CARRIER, SPAWN, "Carrier", "우주모함", "Deploys the Carrier.", "우주모함을 배치합니다.", [], [], {"unitLevelLimit": 1}),
    (210102, CARRIER, COMMON, "More Drones", "추가 드론", "One more interceptor per wave.", "웨이브마다 요격기 +1.", ["CarrierIncreaseInterceptorCount"], [1], {"cardRank": 1, "maxCount": 3}),
    (210103, CARRIER, COMMON, "Long Sortie", "긴 출격", "Each interceptor attacks once more.", "요격기마다 공격 +1.", ["CarrierIncreaseInterceptorAttacks"], [1], {"cardRank": 1, "maxCount": 3}),
    (210104, CARRIER, COMMON, "Pulse Wave", "파동", "Interceptors open with a pulse wave.", "요격기가 첫 공격에 파동을 쏩니다.", ["CarrierAddPulseWave"], [0], {"cardRank": 1, "maxCount": 1}),
    (210105, CARRIER, COMMON, "Evolution", "진화", "Interceptors evolve after three attacks.", "요격기가 세 번 공격하면 진화합니다.", ["CarrierEvolveToStage2"], [3], {"cardRank": 1, "maxCount": 1}),
    (210106, CARRIER, CHAIN, "Swarm", "군집", "A killing shot calls a stage-2 interceptor.", "처치한 자리에 2단계 요격기가 나옵니다.", ["CarrierInterceptorSplitOnKill"], [2], {"cardRank": 1, "parentCardIDs": [210105], "maxCount": 1}),
    (210107, CARRIER, COMMON, "Twin Guns", "쌍열포", "Interceptors fire one more shot per attack.", "요격기가 공격마다 한 발 더 쏩니다.", ["CarrierIncreaseInterceptorProjectiles"], [1], {"cardRank": 1, "maxCount": 2}),
    (210108, CARRIER, PROMOTION, "Focused Fire", "집중 사격", "Each attack of an interceptor deals 10% more.", "요격기의 공격마다 피해가 10% 오릅니다.", ["CarrierInterceptorDamageStack"], [10], {"cardRank": 1}),
]
rows = write_cards(CARDS)

write_hero(1202, "Vessel", "지우개", "Vessel fights beside the Marine.", "지우개(이)가 마린과 함께 싸웁니다.", 2, {
    "splashDamage": 8.0, "damageRadius": 0.6, "duration": 4.0, "damageInterval": 0.5, "cooldown": 2.0, "range": 8.0,
    "moveSpeed": 4.0, "critPercentage": 0.05, "critDamage": 1.5,
})
write_hero(1402, "Carrier", "우주모함", "Carrier fights beside the Marine.", "우주모함(이)가 마린과 함께 싸웁니다.", 4, {
    "damage": 6.0, "droneNumber": 3, "droneAttackCount": 3, "cooldown": 2.5, "range": 8.0, "droneProjectileNumber": 1,
    "droneRange": 1.5, "droneSpeed": 4.0, "droneCooldown": 0.4, "critPercentage": 0.05, "critDamage": 1.5,
    "pulseRadius": 1.0,
})

# The heroes' effect records.
EFFECTS = [
    (1600, "VesselExpandGas", "Effects/Vessel/VesselExpandGas", 0.5),
    (1601, "VesselRadiationTrail", "Effects/Vessel/VesselRadiationTrail", 2.0),
    (1602, "VesselShockwave", "Effects/Vessel/VesselShockwave", 0.4),
    (1603, "VFX_Vessel_Hit_Spark", "Effects/Vessel/VFX_Vessel_Hit_Spark", 0.2),
    (1604, "VFX_Vessel_Relic_Hit", "Effects/Vessel/VFX_Vessel_Relic_Hit", 0.3),
    (1605, "VFX_Vessel_Relic_Explo", "Effects/Vessel/VFX_Vessel_Relic_Explo", 0.5),
    (1700, "InterceptorMuzzleFlash", "Effects/Carrier/InterceptorMuzzleFlash", 0.1),
    (1701, "CarrierHitEffect", "Effects/Carrier/CarrierHitEffect", 0.2),
    (1704, "InterceptorEvolution", "Effects/Carrier/InterceptorEvolution", 0.5),
    (2201, "VFX_Vessel_Hit", "Effects/Vessel/VFX_Vessel_Hit", 0.2),
]
write_effects(EFFECTS)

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
print("wrote %d cards, %d effect records and the Vessel and Carrier rows" % (len(rows), len(EFFECTS)))
