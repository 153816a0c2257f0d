"""Writes the Vordan skins: four legendary skins of five ranks each ("ScriptableObjects/VordanSkinData",
one asset per rank row), their own currencies and the shared rank-up material, and their texts.
Run from anywhere: python3 tools/content/vordan_skin_tables.py"""
import os

from content_common import read_table, text, upsert, write_assets, write_json, write_table, write_texts

RANKUP_VORDAN_LEGENDARY = 336
# skin id, own currency, skill type, skill values by rank, max health by rank, look id, en/ko name,
# en/ko skill text
SKINS = [
    ("vordan_legendary_a", 332, 1, [10, 13, 16, 20, 25], [100, 150, 200, 260, 330], 1,
     "Arcane Bastion", "비전 요새",
     "A magic circle slows enemies by {value}%.", "마법진이 적을 {value}% 둔화시킵니다."),
    ("vordan_legendary_b", 333, 2, [0.2, 0.24, 0.28, 0.32, 0.4], [120, 170, 230, 300, 380], 2,
     "Iron Rampart", "강철 성벽",
     "A shock field pushes enemies back with force {value}.", "충격장이 {value}의 힘으로 적을 밀어냅니다."),
    ("vordan_legendary_c", 334, 3, [5, 7, 9, 12, 15], [80, 130, 180, 240, 310], 3,
     "Aegis Spire", "이지스 첨탑",
     "Every 60 s a shield of {value}% of the maximum health.", "60초마다 최대 체력의 {value}% 보호막을 얻습니다."),
    ("vordan_legendary_d", 335, 4, [50, 65, 80, 100, 130], [150, 200, 260, 330, 420], 2,
     "Thorn Citadel", "가시 성채",
     "Hits may strike back for {value}% of the base attack around the attacker.",
     "피격 시 공격자 주변에 기본 공격력의 {value}% 반격 피해를 줍니다."),
]

rows = []
currencies = []
for index, (skin, currency, skill, values, health, look, en, ko, desc_en, desc_ko) in enumerate(SKINS):
    text(skin + "_name", en, ko)
    desc = text("vordan_skin_skill_desc_" + skin, desc_en, desc_ko)
    for rank in range(1, 6):
        rows.append(("%s_%d" % (skin, rank), {
            "id": 4001 + 10 * index + rank - 1, "skinId": skin, "rarity": "Legendary", "desc": desc,
            "skillType": skill, "skillValue": values[rank - 1], "rank": rank, "addMaxHp": health[rank - 1],
            "costType1": currency, "costType2": RANKUP_VORDAN_LEGENDARY, "vordanId": look,
        }))
    currencies.append((skin, currency, "%s skin piece" % en, "%s 스킨 조각" % ko,
                       "Unlocks and ranks up the %s skin." % en, "%s 스킨을 해금하고 강화합니다." % ko))
currencies.append(("rankup_vordan_legendary", RANKUP_VORDAN_LEGENDARY, "Vordan skin core", "보르단 스킨 코어",
                   "Ranks up any legendary Vordan skin.", "전설 보르단 스킨을 강화합니다."))

write_assets("VordanSkinData", rows)
currency_rows = [{
    "currencyType": value, "currencyTypeS": name, "currencyName": text("currency_name_" + name, en, ko),
    "iconPath": "Sprites/Currency/%s_Icon" % name, "rarity": 4,
    "description": text("currency_desc_" + name, desc_en, desc_ko),
    "acquisitionPaths": ["acquisition_Shop"], "acquisitionRouteTypes": ["Shop"],
} for name, value, en, ko, desc_en, desc_ko in currencies]
# The text form of the currency table and the data assets hold the same rows.
write_table("CurrencyData", upsert(read_table("CurrencyData"), currency_rows, "currencyType"))
for row in currency_rows:
    write_json(os.path.join("ScriptableObjects", "CurrencyData", row["currencyTypeS"] + ".json"),
               dict(row, memo="", iconScale=1.0))

text("vordan_maxhp_format", "Max HP +{0}", "최대 체력 +{0}")
text("vordan_maxhp_format2", "Max HP", "최대 체력")
text("skin_unlock_success", "Skin unlocked!", "스킨 해금 완료!")
write_texts(lambda key: key in ("toast_unlock", "rank_up", "ui_equip", "ui_unequip", "error_insufficient_currency"))
print("wrote %d Vordan skin rows, %d currencies" % (len(rows), len(currencies)))
