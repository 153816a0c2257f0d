"""Writes the special-price shop's offer table (SpecialPriceShopData): one season a calendar month
from January 2024 to December 2030, each with the free supply crate and the paid commander's
bundle, and the store product of each season's bundle. A season's offers have ids of their own
(season * 10 + 1 and + 2) and its bundle a product of its own, so a purchase counts against the
season on sale and never against an earlier one."""
import calendar
import json
import os

from content_common import ROOT, store_row, write_json, write_table

FIRST_YEAR, LAST_YEAR = 2024, 2030
BUNDLE_PRICE = "₩9,900"


def month_start(year, month):
    return calendar.timegm((year, month, 1, 0, 0, 0))


offers, products = [], []
season = 0
for year in range(FIRST_YEAR, LAST_YEAR + 1):
    for month in range(1, 13):
        season += 1
        start = month_start(year, month)
        end = month_start(year + month // 12, month % 12 + 1)
        product = "tq_special_%d" % season
        def offer(item_id, name, types, amounts, product_id, label, free):
            # the keys in the order the table declares them
            return {"itemID": item_id, "season": season, "itemName": name, "rewardTypes": types,
                    "rewardAmounts": amounts, "productID": product_id, "dailyLimit": 1, "label": label,
                    "isFree": free, "startTimestamp": start, "endTimestamp": end, "requiredLevel": 0}
        offers.append(offer(season * 10 + 1, "special_offer_free", ["Gem", "Gold"], [10, 1000], "", 0, True))
        offers.append(offer(season * 10 + 2, "special_offer_paid", ["Gem", "RareGachaKey"], [500, 5], product, 50, False))
        products.append(store_row(product, BUNDLE_PRICE))

write_table("SpecialPriceShopData", offers)

store_path = os.path.join(ROOT, "JsonFiles", "StoreProducts.json")
with open(store_path, encoding="utf-8-sig") as f:
    store = json.load(f)
ids = {p["productId"] for p in products}
kept = [r for r in store["datas"] if r["productId"] not in ids]
# The seasons' bundles take the place of the single bundle the table used to sell.
at = next((i for i, r in enumerate(store["datas"]) if r["productId"] in ids), len(kept))
store["datas"] = kept[:at] + products + kept[at:]
write_json(os.path.join("JsonFiles", "StoreProducts.json"), store)
