"""What the content writers share: the assets root, the text collector and the JSON writers."""
import json
import os
import shutil

from enemy_descriptions import describe

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
TEXTS = {"en": {}, "ko": {}}


def text(key, en, ko):
    TEXTS["en"][key] = en
    TEXTS["ko"][key] = ko
    return key


def enemy_row(eid, race, en, ko, hp, etype, attack, speed, atk, rng, delay, extra):
    """An enemy-table row (with its en/ko name and description texts); `extra` overrides fields."""
    row = {
        "enemyID": eid, "typeName": race,
        "enemyName": text("enemy_name_%d" % eid, en, ko),
        "enemyDescription": "enemy_desc_%d" % eid,
        "maxHealth": float(hp), "enemyType": etype, "attackType": attack,
        "canSplit": False, "splitTargetID": 0, "splitParentID": 0,
        "isImmunKnockback": False, "isImmunTeleport": etype == 3,
        "canStealth": False, "stealthHealthThreshold": 0.0,
        "moveType": 0, "skillType": 0,
        "moveSpeed": float(speed), "attackDamage": float(atk), "attackRange": float(rng), "attackDelay": float(delay),
        "enemyResist": [], "enemyResistRate": [], "immunDebuffTypes": [],
        "enemyArg1": 0.0, "enemyArg2": 0.0, "enemyArg3": 0.0, "enemyArg4": 0.0, "enemyArg5": 0.0, "enemyArg6": 0.0,
        "attackSoundName": "EnemyAttack", "deathSoundName": "EnemyDeath",
    }
    for k, v in extra.items():
        row[k] = float(v) if k.startswith("enemyArg") else v
    # The description says how the enemy fights, read from the finished row.
    text(row["enemyDescription"], *describe(row))
    return row


def enemy_asset(row):
    """The data-asset form of an enemy row: an absent list stays absent."""
    return {k: v for k, v in row.items() if not (isinstance(v, list) and not v)}


def book_page(eid, race, etype, kills, boosts, reward_type, reward_amount):
    """An enemy-book page: kills per book level, the damage bonus in percent at levels 1 to 5 and
    the discovery reward; the Marine 0 and the Archon 2 recommended."""
    page = {
        "enemyID": eid, "enemyName": "enemy_name_%d" % eid, "enemyDescription": "enemy_desc_%d" % eid,
        "enemyType": etype, "typeName": race, "unitType": [0, 2], "killsPerLevel": kills,
    }
    for level, boost in enumerate(boosts, 1):
        page["damageBoostLevel%d" % level] = boost
    page["currencyType"] = reward_type
    page["amount"] = reward_amount
    return page


GOLD, GEM, ARCHON_KIT, MARINE_KIT, EXP, VORDAN_UNCOMMON = 0, 1, 3, 11, 13, 28


def stage_reward_row(sid, n):
    """The clear rewards of the n-th normal stage (1-based), id sid."""
    return {
        "stageID": sid,
        "firstClearTreasureType1": GOLD, "firstClearTreasureCount1": 300 + 50 * n,
        "firstClearTreasureType2": GEM, "firstClearTreasureCount2": 10 + 2 * n,
        "firstClearTreasureType3": MARINE_KIT, "firstClearTreasureCount3": 5 + n,
        "healthOverClearTreasureType1": GOLD, "healthOverClearTreasureCount1": 150 + 25 * n,
        "healthOverClearTreasureType2": ARCHON_KIT, "healthOverClearTreasureCount2": 3 + n // 2,
        "healthOverClearTreasureType3": EXP, "healthOverClearTreasureCount3": 5 + n,
        "perfectClearTreasureType1": GEM, "perfectClearTreasureCount1": 15 + 3 * n,
        "perfectClearTreasureType2": MARINE_KIT, "perfectClearTreasureCount2": 8 + n,
        "perfectClearTreasureType3": VORDAN_UNCOMMON, "perfectClearTreasureCount3": 1 + n // 5,
    }


def extra_reward_rows(first_index, sid, n):
    """The level-scaled extra rewards (gold, then Marine kits) of the n-th normal stage."""
    rows = []
    for i, (ctype, base, step) in enumerate(((GOLD, 20 + 5 * n, 5 + n), (MARINE_KIT, 1, 1 if n < 10 else 2))):
        row = {"index": first_index + i, "stageID": sid, "currencyType": ctype, "isRandomReward": False}
        for lv in range(1, 21):
            row["level%dReward" % lv] = base + step * ((lv - 1) // 2)
        rows.append(row)
    return rows


def balancing_row(n, sid):
    """The relief of the n-th normal stage: a weaker stage after each failed try, down to 70 %."""
    row = {"index": n, "stageID": sid}
    for t in range(1, 11):
        row["tryValue%d" % t] = round(max(0.7, 1.0 - 0.04 * (t - 1)), 2)
    return row


def effect_record(eid, name, path, duration, pool):
    """One effect's data asset: id, name (also its type), template path, duration (0: as long as its
    particles, -1: until stopped) and pool size."""
    return {
        "effectID": eid, "optimizationSetting": False, "effectName": name, "effectType": name, "prefabPath": path,
        "preDelay": 0, "duration": duration, "postDelay": 0,
        "positionOffset": {"x": 0, "y": 0, "z": 0}, "rotation": {"x": 0, "y": 0, "z": 0},
        "useRandomRotation": False, "randomRotationRange": {"x": 0, "y": 0, "z": 0},
        "scale": {"x": 1, "y": 1, "z": 1}, "useRandomScale": False, "randomScaleRange": {"x": 1, "y": 1},
        "sortingOrder": 10, "sortingLayer": "Effect", "followParent": False,
        "poolInitialSize": 1, "poolMaxSize": pool, "customParameters": [], "customValues": [],
    }


# The English storefront's price for each won tier the game sells at (the store's own price
# points, not a conversion).
USD_TIERS = {
    1100: "$0.99", 1200: "$0.99", 2200: "$1.99", 2500: "$1.99", 3300: "$2.99", 3900: "$2.99",
    4900: "$3.99", 5500: "$4.99", 5900: "$4.99", 6600: "$5.99", 6900: "$5.99", 8800: "$7.99",
    9900: "$8.99", 11000: "$9.99", 12000: "$9.99", 19000: "$16.99", 22000: "$19.99",
    33000: "$29.99", 39000: "$34.99", 66000: "$59.99",
}


def store_row(product_id, won):
    """A row of JsonFiles/StoreProducts: the Korean storefront's price and the others'."""
    amount = int(won.replace("₩", "").replace(",", ""))
    return {"productId": product_id, "price": won, "localPrices": {"en": USD_TIERS[amount]}}


def read_table(name):
    with open(os.path.join(ROOT, "JsonFiles", name + ".json"), encoding="utf-8-sig") as f:
        return json.load(f)["datas"]


def upsert(rows, new_rows, key):
    """The rows with each new row put in place of the one of its key (or added at the end)."""
    new_by_key = {r[key]: r for r in new_rows}
    out = [new_by_key.pop(r[key], r) for r in rows]
    return out + [r for r in new_rows if r[key] in new_by_key]


def write_json(rel, value):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=2)
        f.write("\n")


def write_table(name, rows):
    """A table text of assets/JsonFiles: {"datas":[...]} with one row a line."""
    path = os.path.join(ROOT, "JsonFiles", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"datas":[\n')
        f.write(",\n".join(json.dumps(r, ensure_ascii=False) for r in rows))
        f.write("\n]}\n")


def write_assets(folder, named_rows):
    path = os.path.join(ROOT, "ScriptableObjects", folder)
    shutil.rmtree(path, ignore_errors=True)
    for name, row in named_rows:
        write_json(os.path.join("ScriptableObjects", folder, str(name) + ".json"), row)


def write_texts(keep_existing=lambda key: False):
    """Merges the collected texts into the shipped tables; a key for which keep_existing holds
    keeps the value a table already has."""
    for locale in ("en", "ko"):
        path = os.path.join(ROOT, "Localization", "LocalizationTables", locale + ".json")
        with open(path, encoding="utf-8-sig") as f:
            table = json.load(f)
        for key, value in TEXTS[locale].items():
            if keep_existing(key):
                table["entries"].setdefault(key, value)
            else:
                table["entries"][key] = value
        with open(path, "w", encoding="utf-8") as f:
            json.dump(table, f, ensure_ascii=False, indent=2)
            f.write("\n")


def insert_texts_after(entries_by_locale):
    """Puts texts into the shipped tables, each right after a neighbour it names:
    {locale: [(key, text, neighbour key), ...]}. A key already present moves to its place."""
    for locale, entries in entries_by_locale.items():
        path = os.path.join(ROOT, "Localization", "LocalizationTables", locale + ".json")
        with open(path, encoding="utf-8-sig") as f:
            table = json.load(f)
        values = {key: value for key, value, _ in entries}
        after_key = {anchor: key for key, _, anchor in entries}
        out = {}
        for key, value in table["entries"].items():
            if key in values:
                continue
            out[key] = value
            pending = key
            while pending in after_key:
                new_key = after_key[pending]
                out[new_key] = values[new_key]
                pending = new_key
        table["entries"] = out
        with open(path, "w", encoding="utf-8") as f:
            json.dump(table, f, ensure_ascii=False, indent=2)
            f.write("\n")
