#!/usr/bin/env python3
"""Writes the DrFrost's Legendary unit skin, drfrost_legendary_a (the Polar Sentinel): five rank
rows (the DrFrost joins the battle at the start, a Spawn skill), the skin currency's row and asset,
the English and Korean texts (next to the Archon skin's), and its look: an entry in the unit-skin
resource configuration that gives the blizzard drone an animator of its own, whose clips show the
skin's drone frames (Flying, Attack_Start, Attack_Active and FrozenDrone_Attack, the clip whose
length sets the wait before the blizzard rises). Its art paths are in
assets/Sprites/placeholders.json. Run from anywhere: python3 tools/content/unit_skin_drfrost_legendary_a.py
"""

import json
import os

from content_common import ROOT, insert_texts_after, read_table, upsert, write_json, write_table

SKIN = "drfrost_legendary_a"
CURRENCY_CODE = 121
LOOK = "Sprites/Skin/Unit/%s/" % SKIN
DRONE_ANIMATOR = "Anim/Skin/Unit/%s/BlizzardDrone" % SKIN
# rank: critical bonus, race bonus, skill value (% damage), skin currency, rank-up material
RANKS = [(1, 3, 5, 5, 1, 0), (2, 4, 6, 6, 1, 10), (3, 5, 7, 7, 2, 20), (4, 6, 8, 8, 3, 30), (5, 8, 10, 10, 4, 40)]

for rank, critical, race, skill, cost1, cost2 in RANKS:
    write_json(os.path.join("ScriptableObjects", "UnitSkinData", "%s_%d.json" % (SKIN, rank)), {
        "id": 3040 + rank, "unitSkinId": SKIN, "targetUnit": "DrFrost", "skinRarity": "Legendary",
        "skinRank": rank, "effectValue1": critical, "effectType2": "MachineDamage", "effectValue2": race,
        "skillDescription": "unit_skin_skill_desc_" + SKIN, "skinSkillType": "Spawn", "skillValue": skill,
        "cardID": 0, "costType1": SKIN, "costAmount1": cost1, "costType2": "rankup_unit_legendary",
        "costAmount2": cost2, "animatorPath": "",
    })

currency = {"currencyType": CURRENCY_CODE, "currencyTypeS": SKIN, "currencyName": "currency_name_" + SKIN,
            "iconPath": "Sprites/Currency/%s_Icon" % SKIN, "rarity": 4, "description": "currency_desc_" + SKIN,
            "acquisitionPaths": ["acquisition_Shop"], "acquisitionRouteTypes": ["Shop"]}
rows = [r for r in read_table("CurrencyData") if r["currencyType"] != CURRENCY_CODE]
after = next(i for i, r in enumerate(rows) if r["currencyTypeS"] == "archon_legendary_a") + 1
rows.insert(after, currency)  # beside the other Legendary unit skins
write_table("CurrencyData", rows)
write_json(os.path.join("ScriptableObjects", "CurrencyData", SKIN + ".json"), dict(currency, memo="", iconScale=1.0))

# The drone's animator: one trigger per state, each state on a clip of the skin's drone frames.
CLIPS = [("Flying", 1.0, "BlizzardDrone"), ("Attack_Start", 0.3, "BlizzardDrone_Attack"),
         ("Attack_Active", 1.0, "BlizzardDrone_Attack"), ("FrozenDrone_Attack", 0.3, "BlizzardDrone_Attack")]
write_json(DRONE_ANIMATOR + ".json", {
    "parameters": [{"name": name, "type": "Trigger"} for name, _, _ in CLIPS],
    "clips": [{"name": name, "length": length, "loop": False, "frames": [LOOK + frame]} for name, length, frame in CLIPS],
    "states": [{"name": name, "clip": name} for name, _, _ in CLIPS],
    "defaultState": "Flying",
    "transitions": [{"from": "Any", "to": name, "canTransitionToSelf": True,
                     "conditions": [{"parameter": name, "mode": "If"}]} for name, _, _ in CLIPS],
})

config_path = os.path.join(ROOT, "ScriptableObjects", "SkinSystem", "UnitSkinResourceConfig.json")
with open(config_path, encoding="utf-8") as f:
    config = json.load(f)
config["_entries"] = upsert(config["_entries"], [{
    "_unitSkinId": SKIN, "_targetUnit": "DrFrost", "_hitEffect": "None",
    "_subObjectResources": [{"_subObjectType": "BlizzardDrone", "_animator": DRONE_ANIMATOR, "_prefab": "",
                             "_stage1Sprite": "", "_stage2Sprite": "", "_stage3Sprite": ""}]}], "_unitSkinId")
write_json(os.path.join("ScriptableObjects", "SkinSystem", "UnitSkinResourceConfig.json"), config)

TEXTS = {
    "en": [(SKIN + "_name", "Polar Sentinel", "archon_legendary_a_name"),
           ("unit_skin_skill_desc_" + SKIN, "{0} joins the battle at the start (+{value}% damage)",
            "unit_skin_skill_desc_archon_legendary_a"),
           ("currency_name_" + SKIN, "Polar Sentinel skin", "currency_desc_archon_legendary_a"),
           ("currency_desc_" + SKIN, "Unlocks and ranks up the Polar Sentinel skin.", "currency_name_" + SKIN)],
    "ko": [(SKIN + "_name", "극지 파수꾼", "archon_legendary_a_name"),
           ("unit_skin_skill_desc_" + SKIN, "전투 시작 시 {0} 합류 (피해 +{value}%)",
            "unit_skin_skill_desc_archon_legendary_a"),
           ("currency_name_" + SKIN, "극지 파수꾼 스킨", "currency_desc_archon_legendary_a"),
           ("currency_desc_" + SKIN, "극지 파수꾼 스킨을 해금하고 랭크업합니다.", "currency_name_" + SKIN)],
}
insert_texts_after(TEXTS)
print("wrote unit skin %s" % SKIN)
