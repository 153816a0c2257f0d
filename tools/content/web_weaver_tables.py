#!/usr/bin/env python3
"""Writes the web weavers into the shipped tables: the rope-walking ember weaver 16004 and its
elite 16104, which hang from a burning web that thins as they close in on the Vordan. Their rows,
data assets, enemy-book pages and English and Korean texts; the weaver joins three waves of stage
2023 and the queen is that stage's second elite. The stage's health factor is then set (in steps of
0.01) so that its wave health stays between the stages around it, as the chapter keeps it.

It merges into the shipped tables (other rows stay as they are), so it can be rerun at any time.
Run from anywhere: python3 tools/content/web_weaver_tables.py
"""

import math
import os

from content_common import (GEM, GOLD, book_page, enemy_asset, enemy_row, insert_texts_after, read_table, upsert,
                            write_json, write_table, TEXTS)

# Race Fire 6. Types: Normal 1, Elite 2. Attack: Melee 1. Move: Rope 2 (the weaver may drop anywhere
# on the wide rope line, the centre included).
WEAVER, QUEEN = 16004, 16104
ENEMIES = [
    # id, race, en, ko, hp, type, attack, speed, atk, range, delay, extra
    (WEAVER, 6, "Ember Weaver", "불씨 거미", 45, 1, 1, 0.9, 6, 0.5, 1.1, {"moveType": 2}),
    (QUEEN, 6, "Ember Weaver Queen", "불씨 거미 여왕", 450, 2, 1, 0.7, 16, 0.6, 1.4,
     {"moveType": 2, "isImmunKnockback": True}),
]
DESCRIPTIONS = {
    WEAVER: ("Drops on a burning thread straight at the Vordan.", "불타는 거미줄을 타고 보르단을 향해 곧장 내려옵니다."),
    QUEEN: ("The weavers' queen: her web thins as she closes in.", "거미들의 여왕. 다가올수록 거미줄이 가늘어집니다."),
}
BOOK_BY_TYPE = {1: (20, [1.0, 2.0, 3.0, 4.0, 5.0], GOLD, 200), 2: (5, [2.0, 4.0, 6.0, 8.0, 10.0], GEM, 20)}
STAGE, WAVES_WITH_WEAVER, ELITE_SLOT = 2023, (202302, 202304, 202306), 1

rows = [enemy_row(*fields) for fields in ENEMIES]
enemy_rows = upsert(read_table("EnemyData"), rows, "enemyID")

wave_rows = read_table("WaveData")
for wave in wave_rows:
    if wave["waveID"] in WAVES_WITH_WEAVER and WEAVER not in wave["enemyIDs"]:
        wave["enemyIDs"].append(WEAVER)
        wave["enemyCounts"].append(1)
        wave["spawnIntervals"].append(1.5)

ENEMY = {r["enemyID"]: r for r in enemy_rows}
WAVE = {w["waveID"]: w for w in wave_rows}


def wave_health(stage, factor):
    return sum(c * ENEMY[e]["maxHealth"] * WAVE[w]["waveHpCoefficients"] * factor
               for w in stage["waveIDs"] for e, c in zip(WAVE[w]["enemyIDs"], WAVE[w]["enemyCounts"]))


stage_rows = read_table("StageData")
STAGES = {r["stageID"]: r for r in stage_rows}
stage = STAGES[STAGE]
stage["eliteEnemyIDs"][ELITE_SLOT] = QUEEN
before = wave_health(STAGES[STAGE - 1], STAGES[STAGE - 1]["stageHpCoefficient"])
after = wave_health(STAGES[STAGE + 1], STAGES[STAGE + 1]["stageHpCoefficient"])
stage["stageHpCoefficient"] = math.ceil(before / wave_health(stage, 1.0) * 100.0) / 100.0
assert before <= wave_health(stage, stage["stageHpCoefficient"]) <= after, "stage %d no longer fits its chapter" % STAGE

write_table("EnemyData", enemy_rows)
write_table("WaveData", wave_rows)
write_table("StageData", stage_rows)
for row in rows:
    write_json(os.path.join("ScriptableObjects", "EnemyData", "%d.json" % row["enemyID"]), enemy_asset(row))
    write_json(os.path.join("ScriptableObjects", "EnemyBookData", "%d.json" % row["enemyID"]),
               book_page(row["enemyID"], row["typeName"], row["enemyType"], *BOOK_BY_TYPE[row["enemyType"]]))

# The texts go beside the other fire enemies' (after 16003's, the queen after the weaver).
entries = {}
for i, locale in enumerate(("en", "ko")):
    anchor, out = "enemy_desc_16003", []
    for eid in (WEAVER, QUEEN):
        name, desc = "enemy_name_%d" % eid, "enemy_desc_%d" % eid
        out.append((name, TEXTS[locale][name], anchor))
        out.append((desc, DESCRIPTIONS[eid][i], name))
        anchor = desc
    entries[locale] = out
insert_texts_after(entries)
print("wrote the web weavers %d and %d into stage %d" % (WEAVER, QUEEN, STAGE))
