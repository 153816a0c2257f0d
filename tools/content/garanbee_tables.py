"""Writes the garanbee event's tables: the jackpot board (JackpotTable: three level groups of six
slots, each with one rare slot, the group's target), the spin price steps (JackpotPriceData, three
store products), the season kinds (JackpotTargetData: every season of the calendar builds on the
currency kind), the spin currency's row in both forms of the currency table, the store products,
and the texts they name. Run after first_loop_tables.py and event_tables.py (the currency table and
the calendar)."""
import json
import os

from content_common import ROOT, store_row, text, write_json, write_table, write_texts

GOLD, GEM, ARCHON_KIT, MARINE_KIT, RANDOM_KIT = 0, 1, 3, 11, 12
SPIN = 1103  # GaranbeeCurrency
CURRENCY_KIND = 0  # ETargetItemType.Currency
SEASONS = 39  # as many as the calendar's windows

# ------------------------------------------------------------------ currency (the spin)
table_path = os.path.join(ROOT, "JsonFiles", "CurrencyData.json")
with open(table_path, encoding="utf-8-sig") as f:
    currency_table = json.load(f)
spin_row = {"currencyType": SPIN, "currencyTypeS": "GaranbeeCurrency",
            "currencyName": text("currency_name_GaranbeeCurrency", "Garanbee Spin", "가랑비 스핀"),
            "iconPath": "Sprites/Currency/GaranbeeCurrency_Icon", "rarity": 2,
            "description": text("currency_desc_GaranbeeCurrency",
                                "Spins the jackpot board of the garanbee event.",
                                "가랑비 이벤트의 잭팟 룰렛을 돌리는 스핀입니다."),
            "acquisitionPaths": ["acquisition_Shop"], "acquisitionRouteTypes": ["Shop"]}
currency_table["datas"] = [r for r in currency_table["datas"] if r.get("currencyType") != SPIN] + [spin_row]
write_table("CurrencyData", currency_table["datas"])
write_json(os.path.join("ScriptableObjects", "CurrencyData", "GaranbeeCurrency.json"),
           dict(spin_row, memo="", iconScale=1.0))

# ------------------------------------------------------------------ the board
# Per level group: five common slots and one rare slot (the smallest weight: the group's target).
GROUPS = [
    (1, 10, [(GOLD, 1000, 400), (GEM, 30, 250), (MARINE_KIT, 2, 150), (ARCHON_KIT, 2, 100), (GOLD, 3000, 80),
             (GEM, 500, 20)]),
    (11, 30, [(GOLD, 3000, 400), (GEM, 50, 250), (MARINE_KIT, 3, 150), (RANDOM_KIT, 2, 100), (GOLD, 8000, 80),
              (GEM, 1000, 20)]),
    (31, 999, [(GOLD, 8000, 400), (GEM, 80, 250), (RANDOM_KIT, 3, 150), (ARCHON_KIT, 5, 100), (GOLD, 20000, 80),
               (GEM, 2000, 20)]),
]
board = []
for group_number, (start, end, slots) in enumerate(GROUPS, 1):
    for slot_number, (reward, amount, weight) in enumerate(slots, 1):
        board.append({"index": group_number * 100 + slot_number, "target": CURRENCY_KIND, "startLevel": start,
                      "endLevel": end, "currencyType": reward, "isSkinBox": False, "rewardBoxId": 0,
                      "amount": amount, "weight": weight})
    weights = [w for _, _, w in slots]
    assert weights.count(min(weights)) == 1, "one rare slot per group"

# ------------------------------------------------------------------ price steps and season kinds
STEPS = [("tq_garanbee_spin_1", "₩1,200"), ("tq_garanbee_spin_2", "₩2,500"), ("tq_garanbee_spin_3", "₩3,900")]
prices = [{"index": i, "productId": pid, "target": CURRENCY_KIND} for i, (pid, _) in enumerate(STEPS, 1)]
targets = [{"season": s, "target": CURRENCY_KIND} for s in range(1, SEASONS + 1)]

# ------------------------------------------------------------------ store products
store_path = os.path.join(ROOT, "JsonFiles", "StoreProducts.json")
with open(store_path, encoding="utf-8-sig") as f:
    store = json.load(f)
ids = {p for p, _ in STEPS}
store["datas"] = [r for r in store["datas"] if r["productId"] not in ids] + \
                 [store_row(p, price) for p, price in STEPS]
write_json(os.path.join("JsonFiles", "StoreProducts.json"), store)

# ------------------------------------------------------------------ texts of the screens
text("garanbee_probability_title", "Garanbee Jackpot Chances", "가랑비 잭팟 확률")
text("garanbee_title", "Garanbee Jackpot", "가랑비 잭팟")
text("garanbee_buy_spin", "Buy a spin", "스핀 구매")
text("garanbee_daily_gem", "Daily gems", "일일 젬")

write_table("JackpotTable", board)
write_table("JackpotPriceData", prices)
write_table("JackpotTargetData", targets)
write_texts()
print("wrote %d board rows, %d price steps, %d season kinds" % (len(board), len(prices), len(targets)))
