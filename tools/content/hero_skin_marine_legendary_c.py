#!/usr/bin/env python3
"""Writes the third Legendary hero skin, marine_legendary_c (the Void Warden), whose skill is the
Carrier's V4 interceptor: every N-th attack of the Carrier's interceptors launches one V4
interceptor (its own sprite, never evolving, a pulse after each of its attacks), N falling from 12
to 8 over the skin's five ranks. The Marine skin box already drops its currency; this writes the
skin's five rank rows, the currency's row and asset, and its English and Korean texts (placed
next to marine_legendary_b's). Its art paths are in assets/Sprites/placeholders.json.
Run from anywhere: python3 tools/content/hero_skin_marine_legendary_c.py
"""

import os

from content_common import insert_texts_after, read_table, write_json, write_table

SKIN = "marine_legendary_c"
CURRENCY_CODE = 134
# rank: critical bonus, Carrier damage bonus, V4 threshold (attacks), skin currency, rank-up material
RANKS = [(1, 2, 8, 12, 1, 0), (2, 3, 10, 11, 1, 10), (3, 4, 12, 10, 2, 20), (4, 5, 14, 9, 3, 30), (5, 6, 16, 8, 4, 40)]

for rank, critical, carrier, threshold, cost1, cost2 in RANKS:
    write_json(os.path.join("ScriptableObjects", "MarineSkinData", "%s_%d.json" % (SKIN, rank)), {
        "id": 1020 + rank, "heroSkinId": SKIN, "skinRarity": "Legendary", "targetUnit": "Carrier",
        "skinRank": rank, "effectValue1": critical, "effectValue2": carrier,
        "skillDescription": "skin_skill_desc_" + SKIN, "skinSkillCategoryType": "SpecialAttackOnHit",
        "skillValue": float(threshold), "costType1": SKIN, "costAmount1": cost1,
        "costType2": "rankup_marine_legendary", "costAmount2": cost2, "skinAnimatorPath": "",
    })

currency = {"currencyType": CURRENCY_CODE, "currencyTypeS": SKIN, "currencyName": "currency_name_" + SKIN,
            "iconPath": "Sprites/Currency/%s_Icon" % SKIN, "rarity": 4, "description": "currency_desc_" + SKIN,
            "acquisitionPaths": ["acquisition_Shop"], "acquisitionRouteTypes": ["Shop"]}
rows = [r for r in read_table("CurrencyData") if r["currencyType"] != CURRENCY_CODE]
after = next(i for i, r in enumerate(rows) if r["currencyTypeS"] == "marine_legendary_b") + 1
rows.insert(after, currency)  # beside the other Legendary hero skins
write_table("CurrencyData", rows)
write_json(os.path.join("ScriptableObjects", "CurrencyData", SKIN + ".json"), dict(currency, memo="", iconScale=1.0))

TEXTS = {
    "en": [(SKIN + "_name", "Void Warden", "marine_legendary_b_name"),
           ("skin_skill_desc_" + SKIN, "{0}: every {1} interceptor attacks launch a V4 interceptor",
            "skin_skill_desc_marine_legendary_b"),
           ("currency_name_" + SKIN, "Void Warden skin", "currency_desc_marine_legendary_b"),
           ("currency_desc_" + SKIN, "Unlocks and ranks up the Void Warden hero skin.", "currency_name_" + SKIN)],
    "ko": [(SKIN + "_name", "공허의 수호자", "marine_legendary_b_name"),
           ("skin_skill_desc_" + SKIN, "{0}: 요격기 공격 {1}회마다 V4 요격기를 출격합니다",
            "skin_skill_desc_marine_legendary_b"),
           ("currency_name_" + SKIN, "공허의 수호자 스킨", "currency_desc_marine_legendary_b"),
           ("currency_desc_" + SKIN, "공허의 수호자 영웅 스킨을 해금하고 랭크업합니다.", "currency_name_" + SKIN)],
}
insert_texts_after(TEXTS)
print("wrote hero skin %s" % SKIN)
