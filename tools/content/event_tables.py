"""Writes the event calendar and the event exchange shops: assets/JsonFiles/EventSchedule.json
with the same rows as data assets under ScriptableObjects/EventSchedule, EventShopData.json, the
selection box of the curtain-call shop, and the texts they name. Run after first_loop_tables.py
(which writes the currency rows the shops price in)."""
import calendar
import datetime

from content_common import text, write_assets, write_table, write_texts

# Event kinds (the numbers the tables store).
ZERGLING, WASTELAND, SKINPASS, ARK, CURTAIN, LUCKYROLL, PUNCHKING, LUCKYROLL2, LUCKYMINION, \
    LUCKYCAPSULE, GARANBEE, BURGER, INFINITY = range(13)

FIRST_WINDOW = datetime.datetime(2025, 1, 6, tzinfo=datetime.timezone.utc)
WINDOW_DAYS = 28
WINDOWS = 39  # back to back to the end of 2027
EVERY_WINDOW = [CURTAIN, LUCKYMINION, LUCKYCAPSULE, BURGER, WASTELAND, ZERGLING, GARANBEE, INFINITY]


def unix(moment):
    return calendar.timegm(moment.utctimetuple())


schedule_rows = []
for n in range(1, WINDOWS + 1):
    start = unix(FIRST_WINDOW) + WINDOW_DAYS * (n - 1) * 86400
    end = unix(FIRST_WINDOW) + WINDOW_DAYS * n * 86400 - 1
    kinds = list(EVERY_WINDOW) + [LUCKYROLL if n % 2 == 1 else LUCKYROLL2]
    # The golden zergling keeps no exchange shop: it comes last, so a screen that takes the first
    # running event for its shop finds one that has a shop.
    for kind in sorted(kinds, key=lambda k: (k == ZERGLING, k)):
        schedule_rows.append({"index": kind * 1000 + n, "eventType": kind, "seasonNumber": n, "unlockLevel": 1,
                              "unlockStage": 1, "startTimestamp": start, "endTimestamp": end})

# Currencies (first_loop_tables.py writes their rows).
GOLD, GEM, ARCHON_KIT, TURRET_KIT, MARINE_KIT = 0, 1, 3, 9, 11
REWARD_CURRENCY = {
    WASTELAND: 202,     # WasteLandCurrency_GoldFruit
    CURTAIN: 1012,      # CurtainCallReward
    LUCKYROLL: 1022,    # LuckyRollReward
    LUCKYROLL2: 1052,   # LuckyRoll2Reward
    LUCKYMINION: 1062,  # LuckyMinionReward
    LUCKYCAPSULE: 1092,  # LuckyCapsuleReward
    BURGER: 1124,       # BurgerPyramidReward
}
KIND_NAMES = {WASTELAND: "WastelandRevival", CURTAIN: "CurtainCall", LUCKYROLL: "LuckyRoll", LUCKYROLL2: "LuckyRoll2",
              LUCKYMINION: "LuckyMinion", LUCKYCAPSULE: "LuckyCapsule", BURGER: "BurgerPyramid"}
SELECTION_BOX_ID = 401
DAILY, SEASONAL = 0, 3
CURRENCY_ITEM, SELECTION_ITEM = 0, 1

shop_rows = []
for kind in sorted(REWARD_CURRENCY):
    base = kind * 100
    name = KIND_NAMES[kind]

    def item(n, en, ko, **fields):
        row = {"itemID": base + n, "order": n, "eventType": kind,
               "itemName": text("event_shop_item_%d" % (base + n), en, ko), "productType": CURRENCY_ITEM,
               "rewardCurrencyType": GOLD, "rewardAmount": 0, "rewardBoxId": 0, "costType": -1, "costAmount": 0,
               "purchaseLimit": 0, "shopCycleType": SEASONAL, "isActive": True, "isFree": False, "isAd": False}
        row.update(fields)
        return row

    shop_rows.append(item(1, "Daily Gift", "일일 선물", rewardCurrencyType=GOLD, rewardAmount=500, purchaseLimit=1,
                          shopCycleType=DAILY, isFree=True))
    shop_rows.append(item(2, "Ad Reward", "광고 보상", rewardCurrencyType=GEM, rewardAmount=5, purchaseLimit=3,
                          shopCycleType=DAILY, isAd=True))
    if kind == CURTAIN:
        shop_rows.append(item(3, "Kit Selection Box", "키트 선택 상자", productType=SELECTION_ITEM,
                              rewardBoxId=SELECTION_BOX_ID, rewardCurrencyType=-1, rewardAmount=1,
                              costType=REWARD_CURRENCY[kind], costAmount=30, purchaseLimit=5))
    else:
        shop_rows.append(item(3, "Marine Kits", "마린 키트", rewardCurrencyType=MARINE_KIT, rewardAmount=10,
                              costType=REWARD_CURRENCY[kind], costAmount=30, purchaseLimit=5))
    shop_rows.append(item(4, "Gold Crate", "골드 상자", rewardCurrencyType=GOLD, rewardAmount=2000, costType=GEM,
                          costAmount=20, purchaseLimit=0))
    text("%s_title" % name if kind not in (BURGER, WASTELAND) else
         ("BurgerPyramid_shop_tab" if kind == BURGER else "wr_title"),
         {CURTAIN: "Curtain Call", LUCKYROLL: "Lucky Roll", LUCKYROLL2: "Lucky Roll II", LUCKYMINION: "Lucky Minion",
          LUCKYCAPSULE: "Lucky Capsule", BURGER: "Burger Pyramid", WASTELAND: "Wasteland Revival"}[kind],
         {CURTAIN: "커튼콜", LUCKYROLL: "럭키 룰렛", LUCKYROLL2: "럭키 룰렛 II", LUCKYMINION: "럭키 미니언",
          LUCKYCAPSULE: "럭키 캡슐", BURGER: "버거 피라미드", WASTELAND: "황무지 부활"}[kind])

selection_box = {"boxId": SELECTION_BOX_ID, "boxType": 4, "groupId": SELECTION_BOX_ID,
                 "boxNameKey": text("selection_box_%d" % SELECTION_BOX_ID, "Kit Selection Box", "키트 선택 상자"),
                 "boxRarity": 2}
selection_group = [{"index": i + 1, "groupId": SELECTION_BOX_ID, "order": i + 1, "currencyType": c, "currencyRarity": 1}
                   for i, c in enumerate([MARINE_KIT, TURRET_KIT, ARCHON_KIT])]

text("toast_event_closed", "The event has ended.", "이벤트가 종료되었습니다.")
text("shop_exchage_title", "Exchange Shop", "교환 상점")
text("event_shop", "Event Shop", "이벤트 상점")
text("reward_obtained", "Rewards Obtained", "보상 획득")

write_table("EventSchedule", schedule_rows)
write_assets("EventSchedule", [("%05d" % r["index"], r) for r in schedule_rows])
write_table("EventShopData", shop_rows)
write_assets("SelectionBoxData", [(SELECTION_BOX_ID, selection_box)])
write_assets("SelectionBoxGroupData", [("%d_%d" % (SELECTION_BOX_ID, r["index"]), r) for r in selection_group])
write_texts()
print("wrote %d schedule rows, %d shop items" % (len(schedule_rows), len(shop_rows)))
