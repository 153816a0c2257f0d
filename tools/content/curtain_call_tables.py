"""Writes the curtain-call event's data assets: the roulettes (CurtainCallPercentageData), the pass,
the quests, the progress track, the packages and the rank rewards, the currency rows of the event
ticket and the random kit box, and the texts they name. Run after first_loop_tables.py (which
writes the currency table these rows join)."""
import json
import os

from content_common import ROOT, text, write_assets, write_json, write_table, write_texts

NONE, GOLD, GEM, RANDOM_KIT, TICKET, STUB = -1, 0, 1, 12, 1011, 1012
BASE, BONUS, ROULETTE, RANDOM = 0, 1, 2, 3
GOOD, NORMAL, BAD = 0, 1, 2

# ------------------------------------------------------------------ currencies
NEW_CURRENCIES = [
    (TICKET, "CurtainCallCurrency", "Curtain Call Ticket", "커튼콜 티켓", 2, ["Shop"]),
    (RANDOM_KIT, "RandomKit", "Random Kit Box", "랜덤 키트 상자", 1, ["Shop"]),
]
table_path = os.path.join(ROOT, "JsonFiles", "CurrencyData.json")
with open(table_path, encoding="utf-8-sig") as f:
    currency_table = json.load(f)
for ctype, code, en, ko, rarity, routes in NEW_CURRENCIES:
    row = {"currencyType": ctype, "currencyTypeS": code, "currencyName": text("currency_name_" + code, en, ko),
           "iconPath": "Sprites/Currency/" + code + "_Icon", "rarity": rarity,
           "description": text("currency_desc_" + code, en + " of the curtain-call event.", "커튼콜 이벤트의 " + ko + "입니다."),
           "acquisitionPaths": ["acquisition_" + r for r in routes], "acquisitionRouteTypes": routes}
    currency_table["datas"] = [r for r in currency_table["datas"] if r.get("currencyType") != ctype] + [row]
    write_json(os.path.join("ScriptableObjects", "CurrencyData", code + ".json"), row)
write_table("CurrencyData", currency_table["datas"])


# ------------------------------------------------------------------ roulettes
def slot(index, table, slot_index, weight, reward=NONE, amount=0, streak=0, currency=False, point=False,
         bonus=False, roulette=False, random=False, feedback=GOOD):
    return {"index": index, "slotIndex": slot_index, "rouletteType": table, "rewardType": reward,
            "rewardAmount": amount, "weight": weight, "isBonus": bonus, "isRoulette": roulette,
            "isCurrency": currency, "isPoint": point, "isRandom": random, "winStreakBonusAmount": streak,
            "resultFeedbackType": feedback}


roulettes = [
    # Base: weights sum to 10000; no row pays tickets.
    slot(1, BASE, 0, 3000, amount=20, streak=5, point=True),
    slot(2, BASE, 1, 2000, GOLD, 500, 50, currency=True, feedback=NORMAL),
    slot(3, BASE, 2, 1000, GEM, 10, 2, currency=True),
    slot(4, BASE, 3, 1500, STUB, 5, 1, currency=True, feedback=NORMAL),
    slot(5, BASE, 4, 500, RANDOM_KIT, 2, 0, currency=True),
    slot(6, BASE, 5, 800, bonus=True),
    slot(7, BASE, 6, 700, roulette=True),
    slot(8, BASE, 7, 500, random=True, feedback=BAD),
    # Bonus
    slot(101, BONUS, 0, 30, amount=30, streak=5, point=True),
    slot(102, BONUS, 1, 20, amount=50, streak=5, point=True),
    slot(103, BONUS, 2, 10, amount=80, streak=8, point=True),
    slot(104, BONUS, 3, 20, GOLD, 1000, 100, currency=True),
    slot(105, BONUS, 4, 10, GEM, 20, 2, currency=True),
    slot(106, BONUS, 5, 10, STUB, 10, 1, currency=True),
    # Roulette
    slot(201, ROULETTE, 0, 30, amount=40, streak=5, point=True),
    slot(202, ROULETTE, 1, 20, amount=60, streak=6, point=True),
    slot(203, ROULETTE, 2, 10, amount=100, streak=10, point=True),
    slot(204, ROULETTE, 3, 20, GOLD, 2000, 100, currency=True),
    slot(205, ROULETTE, 4, 10, GEM, 30, 3, currency=True),
    slot(206, ROULETTE, 5, 10, STUB, 15, 2, currency=True),
    # Random
    slot(301, RANDOM, 0, 40, amount=25, streak=5, point=True),
    slot(302, RANDOM, 1, 30, GOLD, 800, 50, currency=True),
    slot(303, RANDOM, 2, 20, GEM, 15, 2, currency=True),
    slot(304, RANDOM, 3, 10, RANDOM_KIT, 3, 0, currency=True),
]
assert sum(r["weight"] for r in roulettes if r["rouletteType"] == BASE) == 10000

# ------------------------------------------------------------------ pass (XP is tickets spent)
pass_rows = [{"level": i, "firstRewardType": GOLD, "firstRewardValue": 300 * i, "secondRewardType": GEM,
              "secondRewardValue": 10 * i, "thirdRewardType": TICKET, "thirdRewardValue": 5 * i,
              "battlePassLevelXP": 10 * i * (i + 1) // 2} for i in range(1, 21)]

# ------------------------------------------------------------------ quests
DAILY_LOGIN, WATCH_ADS, KILL, STAGES, EVENT_COUNT = 5002, 5001, 2001, 2005, 7001
quests = []


def quest(qid, condition, required, reward, en, ko):
    quests.append({"eventquestID": qid, "questName": text("cc_quest_%d" % qid, en, ko), "condition": condition,
                   "requiredValue": required, "rewardAmount": reward, "passExp": 0})


quest(1, DAILY_LOGIN, 1, 5, "Log in", "접속하기")
quest(2, KILL, 100, 5, "Defeat 100 enemies", "적 100마리 처치")
quest(3, KILL, 500, 15, "Defeat 500 enemies", "적 500마리 처치")
quest(4, EVENT_COUNT, 10, 5, "Spend 10 tickets", "커튼콜 티켓 10장 사용")
quest(5, EVENT_COUNT, 50, 20, "Spend 50 tickets", "커튼콜 티켓 50장 사용")
for n, (stages, reward) in enumerate([(1, 3), (5, 8), (10, 15), (20, 25)]):
    quest(10 + n, STAGES, stages, reward, ("Clear %d stage" if stages == 1 else "Clear %d stages") % stages, "스테이지 %d회 클리어" % stages)

# ------------------------------------------------------------------ progress track (25 steps, the last repeats)
rotation = [(GOLD, 1000), (STUB, 5), (GEM, 20), (RANDOM_KIT, 2)]
progress = [{"index": 0, "reqStage": 0, "currencyType": NONE, "amount": 0}]
for i in range(1, 25):
    currency, amount = rotation[(i - 1) % len(rotation)]
    progress.append({"index": i, "reqStage": 50 + 25 * i, "currencyType": currency, "amount": amount})

# ------------------------------------------------------------------ packages
PURCHASE, FREE, AD, IAP = 0, 1, 2, 3
DAILY, SEASONAL = 0, 3
packages = [
    ("1_free", {"id": 1, "purchaseType": FREE, "rewardAmount": 5, "isAd": False, "costType": NONE, "costAmount": 0,
                "iapProductId": "", "purchaseLimit": 1, "shopCycleType": DAILY}),
    ("1_ad", {"id": 1, "purchaseType": AD, "rewardAmount": 5, "isAd": True, "costType": NONE, "costAmount": 0,
              "iapProductId": "", "purchaseLimit": 3, "shopCycleType": DAILY}),
    ("2_gem", {"id": 2, "purchaseType": PURCHASE, "rewardAmount": 10, "isAd": False, "costType": GEM,
               "costAmount": 100, "iapProductId": "", "purchaseLimit": 5, "shopCycleType": SEASONAL}),
    ("3_store", {"id": 3, "purchaseType": IAP, "rewardAmount": 50, "isAd": False, "costType": NONE, "costAmount": 0,
                 "iapProductId": "tq_package_curtaincall_1", "purchaseLimit": 0, "shopCycleType": SEASONAL}),
]

# ------------------------------------------------------------------ rank rewards
ranks = []
for rank, gems, stubs, gold, frame in [(1, 500, 100, 20000, 1), (2, 400, 80, 15000, 2), (3, 300, 60, 10000, 3),
                                        (4, 200, 40, 5000, 0), (11, 100, 20, 3000, 0), (51, 50, 10, 1000, 0)]:
    ranks.append({"rank": rank, "currency1Type": GEM, "rank1Count": gems, "currency2Type": STUB, "rank2Count": stubs,
                  "currency3Type": GOLD, "rank3Count": gold, "rewardFrameId": frame, "minEventPoint": 1})

text("attempts_insufficient", "Not enough tickets.", "티켓이 부족합니다.")
text("curtaincall_unclaimed_progress_reward_granted", "Unclaimed progress rewards were granted.",
     "받지 않은 진척도 보상이 지급되었습니다.")

write_assets("CurtainCallPercentageData", [("%03d" % r["index"], r) for r in roulettes])
write_assets("CurtainCallPassData", [("%02d" % r["level"], r) for r in pass_rows])
write_assets("CurtainCallQuestData", [("%02d" % r["eventquestID"], r) for r in quests])
write_assets("CurtainCallProgressData", [("%02d" % r["index"], r) for r in progress])
write_assets("CurtainCallPackageData", packages)
write_assets("CurtainCallRankingData", [("%03d" % r["rank"], r) for r in ranks])
write_texts()
print("wrote %d roulette rows, %d pass levels, %d quests, %d progress steps, %d packages, %d rank rows"
      % (len(roulettes), len(pass_rows), len(quests), len(progress), len(packages), len(ranks)))
