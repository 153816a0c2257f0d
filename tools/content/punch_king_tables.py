#!/usr/bin/env python3
"""Writes the punch-king dungeon's stages 7001-7005 into the shipped tables: one stage per training
boss (11401 Void, 12401 Nature, 13401 Machine, 14401 Alien, 15401 Ice), each a punching bag that
cannot fall, on the stage from its first wave, with two ordinary enemies of the shipped tables
walking at the Vordan in three waves. A boss row names its enrage delay (enemyArg3) and the debuffs
it shrugs off; the English and Korean names of the bosses and the stages.

Merges into the shipped tables and can be rerun at any time.
Run from anywhere: python3 tools/content/punch_king_tables.py
"""

import os

from content_common import (enemy_asset, enemy_row, read_table, text, upsert, write_json, write_table,
                            write_texts)

FIRST, LAST = 7001, 7005

# id, race, en, ko, enrage delay (s), immune debuffs
BOSSES = [
    (11401, 1, "Void Sandbag", "공허의 샌드백", 60.0, ["Freeze"]),
    (12401, 2, "Mossy Sandbag", "이끼 샌드백", 50.0, ["Slow", "Bind"]),
    (13401, 3, "Iron Sandbag", "강철 샌드백", 60.0, ["Ignite", "Paralysis"]),
    (14401, 4, "Alien Sandbag", "외계 샌드백", 45.0, ["Confuse"]),
    (15401, 5, "Frost Sandbag", "서리 샌드백", 60.0, ["Freeze", "Slow"]),
]
# stage: (boss, its two ordinary enemies, name en, name ko)
STAGES = {
    7001: (11401, [11001, 11002], "Void Gym", "공허 체육관"),
    7002: (12401, [12001, 12002], "Garden Gym", "정원 체육관"),
    7003: (13401, [13001, 13002], "Foundry Gym", "제련소 체육관"),
    7004: (14401, [14001, 14002], "Crater Gym", "분화구 체육관"),
    7005: (15401, [15001, 15002], "Glacier Gym", "빙하 체육관"),
}
WAVES = 3

enemy_rows = read_table("EnemyData")
known = {r["enemyID"] for r in enemy_rows}
for boss, enemies, _, _ in STAGES.values():
    missing = [e for e in enemies if e not in known]
    assert not missing, "stage enemies missing from EnemyData: %s" % missing

# A punching bag (type 4) stands where it spawns and strikes nothing; its health only shows the bar.
new_enemy_rows = [
    enemy_row(eid, race, en, ko, 100000, 4, 1, 0.0, 0, 0.0, 1.0,
              {"enemyArg3": enrage, "immunDebuffTypes": immune, "isImmunKnockback": True, "isImmunTeleport": True})
    for eid, race, en, ko, enrage, immune in BOSSES
]
enemy_rows = upsert(enemy_rows, new_enemy_rows, "enemyID")

stage_rows = read_table("StageData")
wave_rows = read_table("WaveData")
new_stages, new_waves = [], []
for sid, (boss, enemies, en, ko) in STAGES.items():
    waves = []
    for w in range(1, WAVES + 1):
        kinds = enemies[:1] if w == 1 else enemies[1:] if w == 2 else enemies
        waves.append({
            "waveID": sid * 100 + w,
            "enemyIDs": kinds,
            "enemyCounts": [3 + w for _ in kinds],
            "spawnIntervals": [2.5 for _ in kinds],
            "spawnDelays": 2.0,
            "waveHpCoefficients": round(1.0 + 0.1 * (w - 1), 2),
            "waveAtkCoefficients": 1.0,
        })
    new_waves += waves
    new_stages.append({
        "stageID": sid, "stageName": text("stage_name_%d" % sid, en, ko),
        "stageHpCoefficient": 1.0, "stageAtkCoefficient": 1.0,
        "waveIDs": [w["waveID"] for w in waves], "eliteEnemyIDs": [], "eliteSpawnWaves": [],
        "bossID": boss, "bossSpawnWave": 1,
        "clearEquipReward": -1, "equipDropAmount": 0, "clearChipReward": -1, "chipDorpAmount": 0,
        "minExpGain": 5, "minGoldGain": 0, "minKitGain": 0, "minVordanUncommonGain": 0,
        "recommands": ["Marine", "Archon"], "randomRecommands": ["Archon"],
    })

stage_rows = [r for r in stage_rows if not FIRST <= r["stageID"] <= LAST] + new_stages
wave_rows = [w for w in wave_rows if not FIRST * 100 < w["waveID"] < (LAST + 1) * 100] + new_waves

write_table("EnemyData", enemy_rows)
write_table("StageData", stage_rows)
write_table("WaveData", wave_rows)
for row in new_enemy_rows:
    write_json(os.path.join("ScriptableObjects", "EnemyData", "%d.json" % row["enemyID"]), enemy_asset(row))
write_texts()
print("wrote punch-king stages %d-%d: %d waves, %d training bosses" % (FIRST, LAST, len(new_waves), len(new_enemy_rows)))
