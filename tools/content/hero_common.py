"""What the hero writers share: the card types, the battle cards (their assets and their rows of
CardData.json), the heroes' data assets and their effect records, and the writer of a pair of
heroes' tables (hero_tables/<name>.json)."""
import json
import os

from content_common import effect_record, read_table, text, write_json, write_table

SPAWN, COMMON, CHAIN, PROMOTION, COMBO = 0, 1, 2, 3, 4
CARD_TYPES = {"Spawn": SPAWN, "Common": COMMON, "Chain": CHAIN, "Promotion": PROMOTION, "Combo": COMBO}


def card_row(cid, hero, ctype, en, ko, den, dko, effects, values, extra):
    """A battle card's row (with its en/ko name and description texts); `extra` overrides fields."""
    row = {
        "cardID": cid, "cardName": text("card_name_%d" % cid, en, ko),
        "cardDescription": text("card_desc_%d" % cid, den, dko),
        "cardType": ctype, "targetUnit": hero, "effectTypes": effects, "effectValues": [float(v) for v in values],
        "weight": 100 if ctype in (SPAWN, COMMON) else 60, "maxCount": 0, "cardRank": 0, "unitLevelLimit": 0,
        "combineCondition": 0, "parentCardIDs": [],
    }
    row.update(extra)
    return row


def write_cards(cards):
    """Each card (the fields of card_row) as its asset and as its row of CardData.json, in place of
    its earlier version, the table in card id order. The rows written."""
    rows = [card_row(*card) for card in cards]
    for row in rows:
        write_json(os.path.join("ScriptableObjects", "CardData", "%d.json" % row["cardID"]), row)
    ids = {r["cardID"] for r in rows}
    table = [r for r in read_table("CardData") if r["cardID"] not in ids] + rows
    table.sort(key=lambda r: r["cardID"])
    write_table("CardData", table)
    return rows


def write_hero(unit_id, unit_type, ko, desc_en, desc_ko, race, stats):
    """A hero's data asset (ScriptableObjects/<type>Data/<id>.json): its name (the type in English)
    and description texts, its template and sprite paths, race and type, then `stats` in order."""
    key = unit_type.lower()
    row = {
        "unitID": unit_id, "unitName": text("unit_name_" + key, unit_type, ko),
        "unitDescription": text("unit_desc_" + key, desc_en, desc_ko),
        "unitPrefab": "Prefabs/Units/" + unit_type, "spritePath": "Sprites/Units/" + unit_type,
        "unitRaceType": race, "unitType": unit_type,
    }
    row.update(stats)
    write_json(os.path.join("ScriptableObjects", unit_type + "Data", "%d.json" % unit_id), row)


def write_effects(effects):
    """The heroes' effect records, each (id, name, template path, duration); their looks are the
    effect templates of the same paths."""
    for eid, name, path, duration in effects:
        write_json(os.path.join("ScriptableObjects", "EffectData", "%d.json" % eid),
                   effect_record(eid, name, path, duration, 30))


def write_hero_tables(name):
    """The rows of hero_tables/<name>.json, written in place of their earlier versions: its heroes'
    data assets, their battle cards and their effect records. Each hero names its unit type, the
    `targetUnit` of its cards, and the arguments of write_hero; each card is the fields of card_row
    with its hero's unitType and its type's name (CARD_TYPES) in place of the numbers; each effect
    is the fields of write_effects. The card rows and the effect records written."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "hero_tables", name + ".json")
    with open(path, encoding="utf-8") as f:
        tables = json.load(f)
    units = {hero["unitType"]: hero["targetUnit"] for hero in tables["heroes"]}
    rows = write_cards([(cid, units[hero], CARD_TYPES[ctype], *rest) for cid, hero, ctype, *rest in tables["cards"]])
    for hero in tables["heroes"]:
        write_hero(hero["unitID"], hero["unitType"], hero["ko"], hero["descEn"], hero["descKo"], hero["race"],
                   hero["stats"])
    effects = [tuple(effect) for effect in tables.get("effects", [])]
    write_effects(effects)
    return rows, effects
