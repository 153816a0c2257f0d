#!/usr/bin/env python3
"""Writes the Machine race's lucky-dungeon boss 13301, the Siege Carrier: the larger sister of the
Siege Flyer 13201 (the same patterns, the battle builds it from the 13201 template), a portrait on
the lucky dungeon's boss slot machine. Its enemy row (placed after 13201), its data asset, its
enemy-book page and its English and Korean texts (kept next to 13201's).
Run from anywhere: python3 tools/content/machine_boss_13301.py
"""

import os

from content_common import GEM, book_page, enemy_asset, enemy_row, read_table, write_json, write_table, write_texts

# Flies to (0, 2.2) at 3; shoots every 1.3 s; charges at 70 % and 35 % for 2 s, 20 damage.
BOSS = enemy_row(13301, 3, "Siege Carrier", "공성 모함", 2400, 3, 3, 3.0, 3, 0.0, 1.3,
                 {"enemyArg1": 70.0, "enemyArg2": 35.0, "enemyArg3": 20.0, "enemyArg4": 2.0})

rows = [r for r in read_table("EnemyData") if r["enemyID"] != BOSS["enemyID"]]
after = next(i for i, r in enumerate(rows) if r["enemyID"] == 13201) + 1
rows.insert(after, BOSS)
write_table("EnemyData", rows)
write_json(os.path.join("ScriptableObjects", "EnemyData", "13301.json"), enemy_asset(BOSS))
write_json(os.path.join("ScriptableObjects", "EnemyBookData", "13301.json"),
           book_page(13301, 3, 3, 1, [3.0, 6.0, 9.0, 12.0, 15.0], GEM, 50))
write_texts()
print("wrote boss 13301")
