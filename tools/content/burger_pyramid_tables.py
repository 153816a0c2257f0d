"""Writes the burger-pyramid event's tables: the pyramid's floors (BurgerPyramidTable), the season
spin stops (BurgerPyramidProgressData), the quests, the pass and the ticket packages (also as the
store catalogue's data assets under ScriptableObjects/BurgerPyramidPackageData), the event ticket's
currency row in both forms of the currency table, the store products, and the texts they name.
Run after first_loop_tables.py and event_tables.py (the currency table and the selection boxes)."""
import json
import os

from content_common import ROOT, store_row, text, write_assets, write_json, write_table, write_texts

NONE, GOLD, GEM, STAMINA, ARCHON_KIT, MARINE_KIT, RANDOM_KIT = -1, 0, 1, 2, 3, 11, 12
TICKET, REWARD = 1123, 1124  # BurgerPyramidCurrency, BurgerPyramidReward
HERO_SKIN_BOX = 101          # the shipped hero-skin selection box

# ------------------------------------------------------------------ currency (the event ticket)
table_path = os.path.join(ROOT, "JsonFiles", "CurrencyData.json")
with open(table_path, encoding="utf-8-sig") as f:
    currency_table = json.load(f)
ticket_row = {"currencyType": TICKET, "currencyTypeS": "BurgerPyramidCurrency",
              "currencyName": text("currency_name_BurgerPyramidCurrency", "Burger Ticket", "버거 티켓"),
              "iconPath": "Sprites/Currency/BurgerPyramidCurrency_Icon", "rarity": 2,
              "description": text("currency_desc_BurgerPyramidCurrency",
                                  "Spins the burger pyramid of the burger-pyramid event.",
                                  "버거 피라미드 이벤트에서 피라미드를 돌리는 티켓입니다."),
              "acquisitionPaths": ["acquisition_Shop"], "acquisitionRouteTypes": ["Shop"]}
currency_table["datas"] = [r for r in currency_table["datas"] if r.get("currencyType") != TICKET] + [ticket_row]
write_table("CurrencyData", currency_table["datas"])
write_json(os.path.join("ScriptableObjects", "CurrencyData", "BurgerPyramidCurrency.json"),
           dict(ticket_row, memo="", iconScale=1.0))

# ------------------------------------------------------------------ the pyramid
# Floors 1 to 4: six slots each, weights summing to 1000; slot 4 is the floor's target row (its
# nextFloor is the floor's pity threshold), slot 5 its announce row. Floor 5: the target prize.
THRESHOLDS = {1: 60, 2: 40, 3: 30, 4: 20}
FLOORS = {
    1: [(GOLD, 500), (REWARD, 5), (MARINE_KIT, 3), (GEM, 10), (REWARD, 20), (GEM, 100)],
    2: [(GOLD, 1000), (REWARD, 8), (ARCHON_KIT, 3), (GEM, 20), (REWARD, 30), (GEM, 200)],
    3: [(GOLD, 2000), (REWARD, 12), (RANDOM_KIT, 2), (GEM, 30), (REWARD, 50), (GEM, 300)],
    4: [(GOLD, 3000), (REWARD, 20), (RANDOM_KIT, 3), (GEM, 50), (REWARD, 80), (GEM, 500)],
}
WEIGHTS = [300, 250, 200, 150, 70, 30]
TARGET_SLOT, ANNOUNCE_SLOT = 4, 5
pyramid = []
for floor, slots in FLOORS.items():
    for slot_index, ((reward, amount), weight) in enumerate(zip(slots, WEIGHTS)):
        pyramid.append({"index": floor * 100 + slot_index + 1, "floorType": floor, "slotIndex": slot_index,
                        "rewardType": reward, "isSkinBox": False, "isTarget": slot_index == TARGET_SLOT,
                        "isAnnounce": slot_index == ANNOUNCE_SLOT, "rewardBoxId": 0, "skinBoxName": "",
                        "nextFloor": THRESHOLDS[floor] if slot_index == TARGET_SLOT else 0,
                        "rewardAmount": amount, "weight": weight})
    assert sum(r["weight"] for r in pyramid if r["floorType"] == floor) == 1000
pyramid.append({"index": 501, "floorType": 5, "slotIndex": 0, "rewardType": NONE, "isSkinBox": True,
                "isTarget": True, "isAnnounce": False, "rewardBoxId": HERO_SKIN_BOX,
                "skinBoxName": "selection_box_%d" % HERO_SKIN_BOX, "nextFloor": 0, "rewardAmount": 1, "weight": 1000})

# ------------------------------------------------------------------ season spin stops
progress = [{"index": i + 1, "requiredTickets": spins, "rewardType": reward, "rewardAmount": amount, "loop": False}
            for i, (spins, reward, amount) in enumerate([(10, GOLD, 1000), (30, REWARD, 20), (60, GEM, 50),
                                                          (100, RANDOM_KIT, 3), (150, REWARD, 100)])]

# ------------------------------------------------------------------ quests (tickets and pass experience)
LOGIN, WATCH_ADS, KILL, STAMINA_USED, GEMS_SPENT, EPIC_GACHA, SPINS = 5002, 5001, 2001, 1001, 1006, 4004, 7004
quests = []


def quest(qid, condition, required, tickets, exp, en, ko):
    quests.append({"eventquestID": qid, "questName": text("bp_quest_%d" % qid, en, ko), "condition": condition,
                   "requiredValue": required, "rewardAmount": tickets, "passExp": exp})


quest(1, LOGIN, 1, 2, 20, "Log in", "접속하기")
quest(2, LOGIN, 3, 5, 40, "Log in on 3 days", "3일 접속하기")
quest(3, KILL, 100, 3, 30, "Defeat 100 enemies", "적 100마리 처치")
quest(4, KILL, 500, 8, 60, "Defeat 500 enemies", "적 500마리 처치")
quest(5, SPINS, 10, 3, 30, "Spin the pyramid 10 times", "피라미드 10회 돌리기")
quest(6, SPINS, 50, 10, 80, "Spin the pyramid 50 times", "피라미드 50회 돌리기")
quest(7, WATCH_ADS, 3, 3, 30, "Watch 3 ads", "광고 3회 시청")
quest(8, STAMINA_USED, 50, 3, 30, "Use 50 stamina", "스태미나 50 사용")
quest(9, GEMS_SPENT, 300, 5, 40, "Spend 300 gems", "보석 300개 사용")
quest(10, EPIC_GACHA, 10, 5, 40, "Draw the epic gacha 10 times", "에픽 뽑기 10회")

# ------------------------------------------------------------------ pass (10 levels, cumulative XP)
PASS_XP = [20, 50, 90, 140, 200, 270, 350, 440, 540, 650]
pass_rows = [{"level": i, "firstRewardType": GOLD, "firstRewardValue": 500 * i,
              "secondRewardType": REWARD if i % 2 else TICKET, "secondRewardValue": 10 * i if i % 2 else 5,
              "battlePassLevelXP": xp} for i, xp in enumerate(PASS_XP, 1)]

# ------------------------------------------------------------------ ticket packages
PURCHASE, FREE, AD, IAP = 0, 1, 2, 3
DAILY, SEASONAL = 0, 3
packages = [
    {"id": 1, "purchaseType": FREE, "rewardAmount": 3, "isAd": False, "costType": NONE, "costAmount": 0,
     "iapProductId": "", "purchaseLimit": 1, "shopCycleType": DAILY},
    {"id": 2, "purchaseType": AD, "rewardAmount": 2, "isAd": True, "costType": NONE, "costAmount": 0,
     "iapProductId": "", "purchaseLimit": 3, "shopCycleType": DAILY},
    {"id": 3, "purchaseType": PURCHASE, "rewardAmount": 10, "isAd": False, "costType": GEM, "costAmount": 100,
     "iapProductId": "", "purchaseLimit": 5, "shopCycleType": SEASONAL},
    {"id": 4, "purchaseType": IAP, "rewardAmount": 50, "isAd": False, "costType": NONE, "costAmount": 0,
     "iapProductId": "tq_package_burgerpyramid_1", "purchaseLimit": 3, "shopCycleType": SEASONAL},
]

# ------------------------------------------------------------------ store products
STORE_PRODUCTS = [("tq_pass_burgerpyramid_1", "₩11,000"), ("tq_package_burgerpyramid_1", "₩5,500")]
store_path = os.path.join(ROOT, "JsonFiles", "StoreProducts.json")
with open(store_path, encoding="utf-8-sig") as f:
    store = json.load(f)
ids = {p for p, _ in STORE_PRODUCTS}
store["datas"] = [r for r in store["datas"] if r["productId"] not in ids] + \
                 [store_row(p, price) for p, price in STORE_PRODUCTS]
write_json(os.path.join("JsonFiles", "StoreProducts.json"), store)

write_table("BurgerPyramidTable", pyramid)
write_table("BurgerPyramidProgressData", progress)
write_table("BurgerPyramidQuestData", quests)
write_table("BurgerPyramidPassData", pass_rows)
write_table("BurgerPyramidPackageData", packages)
write_assets("BurgerPyramidPackageData", [("%d" % r["id"], r) for r in packages])
write_texts()
print("wrote %d pyramid rows, %d progress stops, %d quests, %d pass levels, %d packages"
      % (len(pyramid), len(progress), len(quests), len(pass_rows), len(packages)))
