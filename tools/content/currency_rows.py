"""Gives every currency type a row of the currency table: each ECurrencyType member (but None)
that the table lacks gets its row in "JsonFiles/CurrencyData" and its data asset in
"ScriptableObjects/CurrencyData", with its name and description texts in English and Korean, its
icon "Sprites/Currency/<name>_Icon" (drawn by tools/art from the currency family of
Sprites/placeholders.json), a rarity and the acquisition routes of its kind. Rows already in the
table and texts already written are kept as they are.
Run from anywhere: python3 tools/content/currency_rows.py"""
import os
import re

from content_common import ROOT, read_table, text, write_json, write_table, write_texts

ENUM = os.path.join(ROOT, "..", "src", "game", "meta", "currency", "ECurrencyType.h")

COMMON, UNCOMMON, RARE, EPIC, LEGENDARY, MYTHIC, TRANSCEND = range(7)
# grade word -> (rarity, English, Korean)
GRADES = {
    "common": (COMMON, "Common", "커먼"), "uncommon": (UNCOMMON, "Uncommon", "언커먼"),
    "rare": (RARE, "Rare", "레어"), "epic": (EPIC, "Epic", "에픽"),
    "legendary": (LEGENDARY, "Legendary", "전설"), "legend": (LEGENDARY, "Legendary", "전설"),
    "mythic": (MYTHIC, "Mythic", "신화"), "mityic": (MYTHIC, "Mythic", "신화"),
    "transcend": (TRANSCEND, "Transcendent", "초월"), "special": (EPIC, "Special", "스페셜"),
}
# The relic grades read as the relic pieces' texts do.
RELIC_GRADES = {"Epic": (EPIC, "Epic", "영웅"), "Legend": (LEGENDARY, "Legendary", "전설"),
                "Legendary": (LEGENDARY, "Legendary", "전설"), "Mythic": (MYTHIC, "Mythic", "신화")}
RELIC_NAMES = {1001: ("Battle Standard", "전투 깃발"), 1002: ("Gear Core", "기어 코어"),
               1003: ("Wind Feather", "바람 깃털"), 1004: ("Storm Rune", "폭풍 룬")}
OWNERS = {
    "marine": ("Marine", "마린"), "marauder": ("Marauder", "마라우더"), "templer": ("Templer", "템플러"),
    "dragoon": ("Dragoon", "드라군"), "ninja": ("Ninja", "닌자"), "thor": ("Thor", "토르"),
    "airman": ("Air Man", "에어맨"), "turret": ("Turret", "터렛"), "archon": ("Archon", "아콘"),
    "drfrost": ("Dr. Frost", "닥터 프로스트"), "carrier": ("Carrier", "캐리어"), "vessel": ("Vessel", "베슬"),
    "weapon": ("Weapon", "무기"), "vordan": ("Vordan", "보르단"),
}
# skin box / skin material kinds
SKIN_KINDS = {"marine": ("hero", "영웅"), "unit": ("unit", "유닛"), "weapon": ("weapon", "무기"),
              "vordan": ("Vordan", "보르단")}
EQUIPMENT_KITS = {"ArmorKit": ("Armor Kit", "갑옷 키트"), "CoreKit": ("Core Kit", "코어 키트"),
                  "HelmetKit": ("Helmet Kit", "투구 키트"), "ShieldKit": ("Shield Kit", "방패 키트"),
                  "ShoesKit": ("Shoes Kit", "신발 키트"), "WeaponKit": ("Weapon Kit", "무기 키트")}
SHOP = ["Shop"]
# The currencies of their own kind: name -> (rarity, routes, en name, ko name, en desc, ko desc)
SINGLES = {
    "VordanRare": (RARE, ["Elite", "VordanUpgrade"], "Vordan Cog", "보르단 톱니",
                   "Used to upgrade the Vordan.", "보르단 강화에 사용합니다."),
    "VordanEpic": (EPIC, ["Elite", "VordanUpgrade"], "Vordan Core", "보르단 코어",
                   "Used to upgrade the Vordan.", "보르단 강화에 사용합니다."),
    "LuckyDungeonEntrance": (RARE, SHOP, "Lucky Dungeon Ticket", "럭키 던전 티켓",
                             "Enters the lucky dungeon once.", "럭키 던전에 한 번 입장합니다."),
    "LuckRandomChip": (EPIC, SHOP, "Lucky Chip Box", "행운의 칩 상자",
                       "Opens into a random chip of the lucky dungeon.", "열면 럭키 던전의 무작위 칩이 나옵니다."),
    "LuckRandomEquipment": (EPIC, SHOP, "Lucky Equipment Box", "행운의 장비 상자",
                            "Opens into a random piece of equipment of the lucky dungeon.",
                            "열면 럭키 던전의 무작위 장비가 나옵니다."),
    "SkinPassCurrency": (RARE, SHOP, "Skin Pass Coin", "스킨 패스 코인",
                         "Earned in the skin pass; spent in its shop.", "스킨 패스에서 얻고 그 상점에서 사용합니다."),
    "Breakthrough_Currency": (LEGENDARY, SHOP, "Breakthrough Stone", "돌파석",
                              "Used for a breakthrough.", "돌파에 사용합니다."),
    "Relic_Gacha_ticket": (EPIC, ["Relicgacha"], "Relic Draw Ticket", "유물 뽑기권",
                           "Draws a relic once.", "유물을 한 번 뽑습니다."),
    "RelicUpgradeCurrency": (EPIC, ["Relicgacha"], "Relic Upgrade Stone", "유물 강화석",
                             "Used to upgrade relics.", "유물 강화에 사용합니다."),
    "PunchKingCurrency": (RARE, SHOP, "Punch King Coin", "펀치 킹 코인",
                          "Earned in Punch King; spent in its shop.", "펀치 킹에서 얻고 그 상점에서 사용합니다."),
    "RaceCurrency": (RARE, SHOP, "Race Tower Coin", "레이스 타워 코인",
                     "Earned in the Race Tower; spent in its shop.", "레이스 타워에서 얻고 그 상점에서 사용합니다."),
    "VIPMembershipDay": (EPIC, SHOP, "VIP Membership Day", "VIP 멤버십 1일",
                         "Adds one day of VIP membership.", "VIP 멤버십을 하루 늘립니다."),
    "VVIPMembershipDay": (LEGENDARY, SHOP, "VVIP Membership Day", "VVIP 멤버십 1일",
                          "Adds one day of VVIP membership.", "VVIP 멤버십을 하루 늘립니다."),
    "BurgerPyramidXP": (RARE, SHOP, "Burger Pyramid Pass XP", "버거 피라미드 패스 경험치",
                        "Raises the burger-pyramid pass.", "버거 피라미드 패스를 올립니다."),
}


# A small tile's name (eight letters at most) by the pattern of the member name; the singles
# and the equipment kits have their own.
SHORTS = [
    (r"[a-z]+_(legendary|mythic|transcend)_[a-z]", "Skin", "스킨"),
    (r"rankup_vordan_[a-z]+", "Core", "코어"), (r"rankup_[a-z]+_[a-z]+", "Material", "재료"),
    (r"skinbox_[a-z]+_\d+", "Skin Box", "스킨 상자"), (r"[A-Za-z]+(Weapon|Hero)Skin", "Skin", "스킨"),
    (r"[A-Za-z]+SpecialMaterial", "Material", "재료"), (r"RandomChip\d+_\d+", "Chip Box", "칩 상자"),
    (r"RandomEquipment\d+_\d+", "Gear Box", "장비 상자"), (r"Random[A-Za-z]+", "Chip", "칩"),
    (r"Relic(Epic|Legend|Mythic)_\d+", "Relic", "유물"), (r"RelicRankupCurrency_\w+", "Stone", "승급석"),
    (r"Relicbox_\w+", "Box", "상자"), (r"ClanGift\w+", "Gift", "선물"),
]
SINGLE_SHORTS = {
    "VordanRare": ("Cog", "톱니"), "VordanEpic": ("Core", "코어"), "LuckyDungeonEntrance": ("Ticket", "티켓"),
    "LuckRandomChip": ("Chip Box", "칩 상자"), "LuckRandomEquipment": ("Gear Box", "장비 상자"),
    "SkinPassCurrency": ("Coin", "코인"), "Breakthrough_Currency": ("Stone", "돌파석"),
    "Relic_Gacha_ticket": ("Ticket", "뽑기권"), "RelicUpgradeCurrency": ("Stone", "강화석"),
    "PunchKingCurrency": ("Coin", "코인"), "RaceCurrency": ("Coin", "코인"), "VIPMembershipDay": ("VIP", "VIP"),
    "VVIPMembershipDay": ("VVIP", "VVIP"), "BurgerPyramidXP": ("XP", "경험치"),
    "ArmorKit": ("Armor", "갑옷"), "CoreKit": ("Core", "코어"), "HelmetKit": ("Helmet", "투구"),
    "ShieldKit": ("Shield", "방패"), "ShoesKit": ("Shoes", "신발"), "WeaponKit": ("Weapon", "무기"),
}


def short_name(name):
    if name in SINGLE_SHORTS:
        return SINGLE_SHORTS[name]
    for pattern, en, ko in SHORTS:
        if re.fullmatch(pattern, name):
            return en, ko
    raise SystemExit("no short name rule for currency \"%s\"" % name)


def describe(name):
    """(rarity, routes, en name, ko name, en desc, ko desc) of a member the table lacks."""
    if name in SINGLES:
        return SINGLES[name]
    if name in EQUIPMENT_KITS:
        en, ko = EQUIPMENT_KITS[name]
        return (UNCOMMON, ["Normal", "ClearReward"], en, ko,
                "Used to enhance equipment.", "장비 강화에 사용합니다.")
    m = re.fullmatch(r"([a-z]+)_(legendary|mythic|transcend)_([a-z])", name)
    if m and m.group(1) in OWNERS:
        rarity, grade_en, grade_ko = GRADES[m.group(2)]
        owner_en, owner_ko = OWNERS[m.group(1)]
        en = "%s %s skin %s" % (grade_en, owner_en, m.group(3).upper())
        ko = "%s %s 스킨 %s" % (grade_ko, owner_ko, m.group(3).upper())
        # every letter's Korean reading ends in a vowel: "를"
        return rarity, SHOP, en, ko, "Unlocks and ranks up the %s." % en, "%s를 해금하고 랭크업합니다." % ko
    m = re.fullmatch(r"rankup_([a-z]+)_(mythic|transcend)", name)
    if m and m.group(1) in SKIN_KINDS:
        rarity, grade_en, grade_ko = GRADES[m.group(2)]
        kind_en, kind_ko = SKIN_KINDS[m.group(1)]
        if m.group(1) == "vordan":
            return (rarity, SHOP, "%s Vordan skin core" % grade_en, "%s 보르단 스킨 코어" % grade_ko,
                    "Ranks up any %s Vordan skin." % grade_en.lower(), "%s 보르단 스킨을 강화합니다." % grade_ko)
        return (rarity, SHOP, "%s %s skin material" % (grade_en, kind_en), "%s %s 스킨 재료" % (grade_ko, kind_ko),
                "Ranks up any %s %s skin." % (grade_en, kind_en), "%s %s 스킨을 랭크업합니다." % (grade_ko, kind_ko))
    m = re.fullmatch(r"skinbox_([a-z]+)_(\d+)", name)
    if m and m.group(1) in SKIN_KINDS:
        kind_en, kind_ko = SKIN_KINDS[m.group(1)]
        return (LEGENDARY, SHOP, "%s Skin Box %s" % (kind_en[0].upper() + kind_en[1:], m.group(2)),
                "%s 스킨 상자 %s" % (kind_ko, m.group(2)),
                "Opens into a random %s skin." % kind_en, "열면 무작위 %s 스킨이 나옵니다." % kind_ko)
    m = re.fullmatch(r"(Legendary|Rare|Special)(Weapon|Hero)Skin", name)
    if m:
        rarity, grade_en, grade_ko = GRADES[m.group(1).lower()]
        kind_en, kind_ko = {"Weapon": ("weapon", "무기"), "Hero": ("hero", "영웅")}[m.group(2)]
        return (rarity, SHOP, "%s %s Skin" % (grade_en, kind_en.capitalize()), "%s %s 스킨" % (grade_ko, kind_ko),
                "Grants a random %s %s skin." % (grade_en.lower(), kind_en),
                "무작위 %s %s 스킨을 얻습니다." % (grade_ko, kind_ko))
    m = re.fullmatch(r"(Legendary|Rare|Special)SpecialMaterial", name)
    if m:
        rarity, grade_en, grade_ko = GRADES[m.group(1).lower()]
        return (rarity, SHOP, "%s Special Material" % grade_en, "%s 특수 재료" % grade_ko,
                "Ranks up %s skins." % grade_en.lower(), "%s 스킨을 랭크업합니다." % grade_ko)
    m = re.fullmatch(r"Random(Common|Uncommon|Rare|Epic|Legendary|Mythic|Transcend)", name)
    if m:
        rarity, grade_en, grade_ko = GRADES[m.group(1).lower()]
        return (rarity, SHOP, "Random %s Chip" % grade_en, "랜덤 %s 칩" % grade_ko,
                "Becomes a random %s chip." % grade_en.lower(), "무작위 %s 칩이 됩니다." % grade_ko)
    m = re.fullmatch(r"RandomChip(\d+)_(\d+)", name)
    if m:
        rarity = (RARE, EPIC, LEGENDARY)[min(int(m.group(1)), 2)]
        return (rarity, SHOP, "Random Chip Box %s-%s" % m.groups(), "랜덤 칩 상자 %s-%s" % m.groups(),
                "Opens into a random chip.", "열면 무작위 칩이 나옵니다.")
    m = re.fullmatch(r"RandomEquipment(\d+)_(\d+)", name)
    if m:
        rarity = (UNCOMMON, UNCOMMON, RARE, EPIC, LEGENDARY, MYTHIC)[min(int(m.group(1)), 5)]
        return (rarity, SHOP, "Random Equipment Box %s-%s" % m.groups(), "랜덤 장비 상자 %s-%s" % m.groups(),
                "Opens into a random piece of equipment.", "열면 무작위 장비가 나옵니다.")
    m = re.fullmatch(r"Relic(Epic|Legend|Mythic)_(\d+)", name)
    if m:
        rarity, grade_en, grade_ko = RELIC_GRADES[m.group(1)]
        own_en, own_ko = RELIC_NAMES.get(int(m.group(2)), ("Relic", "유물"))
        en, ko = "%s %s" % (grade_en, own_en), "%s %s" % (grade_ko, own_ko)
        return rarity, ["Relicgacha"], en, ko, "Grants the relic %s." % en, "유물 %s을(를) 얻습니다." % ko
    m = re.fullmatch(r"RelicRankupCurrency_(Epic|Legendary|Mythic)", name)
    if m:
        rarity, grade_en, grade_ko = RELIC_GRADES[m.group(1)]
        return (rarity, ["Relicgacha"], "%s Relic Rank-up Stone" % grade_en, "%s 유물 승급석" % grade_ko,
                "Ranks up %s relics." % grade_en.lower(), "%s 유물을 승급합니다." % grade_ko)
    m = re.fullmatch(r"Relicbox_(Epic|Legendary|Mityic)_(\d+)", name)
    if m:
        grade = "Mythic" if m.group(1) == "Mityic" else m.group(1)
        rarity, grade_en, grade_ko = RELIC_GRADES[grade]
        return (rarity, ["Relicgacha"], "%s Relic Box" % grade_en, "%s 유물 상자" % grade_ko,
                "Opens into a %s relic." % grade_en.lower(), "열면 %s 유물이 나옵니다." % grade_ko)
    m = re.fullmatch(r"ClanGift(Epic|Legendary|Mythic)", name)
    if m:
        rarity, grade_en, grade_ko = GRADES[m.group(1).lower()]
        return (rarity, ["Clan"], "%s Guild Gift" % grade_en, "%s 길드 선물" % grade_ko,
                "A gift shared with the whole guild.", "길드 전체에 나누어 주는 선물입니다.")
    raise SystemExit("no row rule for currency \"%s\"" % name)


with open(ENUM, encoding="utf-8") as f:
    members = [(name, int(value)) for name, value in re.findall(r"X\((\w+), (-?\d+)\)", f.read())]

rows = read_table("CurrencyData")
have = {r["currencyType"] for r in rows}
added = []
for name, value in members:
    if value < 0 or value in have:
        continue
    rarity, routes, en, ko, desc_en, desc_ko = describe(name)
    added.append({
        "currencyType": value, "currencyTypeS": name,
        "currencyName": text("currency_name_" + name, en, ko),
        "iconPath": "Sprites/Currency/%s_Icon" % name, "rarity": rarity,
        "description": text("currency_desc_" + name, desc_en, desc_ko),
        "acquisitionPaths": ["acquisition_" + r for r in routes], "acquisitionRouteTypes": routes,
    })
    text("currency_name_%s_short" % name, *short_name(name))

# The text form of the currency table and the data assets hold the same rows.
write_table("CurrencyData", rows + added)
for row in added:
    write_json(os.path.join("ScriptableObjects", "CurrencyData", row["currencyTypeS"] + ".json"),
               dict(row, memo="", iconScale=1.0))
write_texts(lambda key: True)
print("wrote %d currency rows (%d in all)" % (len(added), len(rows) + len(added)))
