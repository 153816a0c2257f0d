#!/usr/bin/env python3
"""Writes the fifth chapter (stages 2021-2030, "Infected Zone") into the shipped tables: its
stages, waves, rewards, relief and hero weights, the enemies it adds (the rock thrower, the virus
family, the virus boss 19301 with its fragments), their enemy-book pages and their English and
Korean texts.

The chapter's waves carry one enemy of each skill code of the skill enemies (6, 7, 8, 10-18, 20,
22-32, 37), the earlier stages the ordinary ones; the virus family fills stages 2026-2030 and the
virus boss ends the chapter. Unlike first_loop_tables.py this merges into the shipped tables: rows
of other stages and enemies stay as they are, so it can be rerun at any time. The stage health
factors are set so that a stage's wave health never falls below the stage before it.
Run from anywhere: python3 tools/content/virus_chapter_tables.py
"""

import json
import math
import os

from content_common import (GEM, GOLD, ROOT, balancing_row, book_page, enemy_asset, enemy_row, extra_reward_rows,
                            read_table, stage_reward_row, text, upsert, write_json, write_table, write_texts)

FIRST, LAST = 2021, 2030


# ------------------------------------------------------------------ enemies this chapter adds
# Races: Rock 8, Virus 9. Types: Normal 1, Boss 3. Attacks: Melee 1, Ranged 2, Boss 3.
ENEMIES = [
    # id, race, en, ko, hp, type, attack, speed, atk, range, delay, extra
    # Throws its three rocks from range 3, then fights from 0.6.
    (18003, 8, "Boulder Hurler", "바위 투척수", 80, 1, 2, 0.6, 6, 3.0, 1.5, {"skillType": 27, "enemyArg1": 0.6}),
    # Two kinds of diagonal-merging viruses (a new speed every 2 s in [0.6, 1.4]) and what they fuse into.
    (19001, 9, "Green Virus", "녹색 바이러스", 35, 1, 1, 0.8, 3, 0.5, 1.2,
     {"skillType": 31, "enemyArg2": 2.0, "enemyArg3": 0.6, "enemyArg4": 1.4, "splitTargetID": 19002}),
    (19101, 9, "Red Virus", "붉은 바이러스", 35, 1, 1, 0.8, 3, 0.5, 1.2,
     {"skillType": 31, "enemyArg2": 2.0, "enemyArg3": 0.6, "enemyArg4": 1.4, "splitTargetID": 19102}),
    (19002, 9, "Green Virus Cluster", "녹색 바이러스 군체", 70, 1, 1, 0.6, 5, 0.5, 1.2, {"splitParentID": 19001}),
    (19102, 9, "Red Virus Cluster", "붉은 바이러스 군체", 70, 1, 1, 0.6, 5, 0.5, 1.2, {"splitParentID": 19101}),
    # Chromosomes sweep between heights 2.5 and 5 and pair up (19003 with 19103 as well).
    (19003, 9, "Blue Chromosome", "푸른 염색체", 45, 1, 1, 1.2, 4, 0.5, 1.3, {"skillType": 29, "enemyArg1": 5.0, "enemyArg2": 2.5}),
    (19103, 9, "Violet Chromosome", "보라 염색체", 45, 1, 1, 1.2, 4, 0.5, 1.3, {"skillType": 29, "enemyArg1": 5.0, "enemyArg2": 2.5}),
    # Pops up between heights 3 and 6 and bursts into healing spines (20 % each) at death.
    (19004, 9, "Spine Virus", "가시 바이러스", 40, 1, 2, 0.0, 3, 6.0, 2.0,
     {"skillType": 28, "enemyArg1": 6.0, "enemyArg2": 3.0, "enemyArg3": 20.0}),
    # Swallows the ordinary viruses it touches, growing 10 % with each.
    (19005, 9, "Devourer Virus", "포식 바이러스", 90, 1, 1, 0.5, 5, 0.6, 1.4, {"skillType": 32, "enemyArg1": 10.0}),
    # The virus boss: 6 s away per split, range 1.5 and 30 % less damage without its sword.
    (19301, 9, "Virus Sovereign", "바이러스 군주", 6000, 3, 1, 0.3, 12, 0.6, 1.6,
     {"enemyArg1": 6.0, "enemyArg2": 1.5, "enemyArg3": 30.0, "isImmunKnockback": True}),
    # Its fragments (health set by the boss) drift and never attack.
    (193011, 9, "Virus Fragment", "바이러스 조각", 10, 1, 1, 0.2, 0, 0.0, 1.0, {}),
    (193012, 9, "Virus Shard", "바이러스 파편", 10, 1, 1, 0.2, 0, 0.0, 1.0, {}),
    (193013, 9, "Virus Mote", "바이러스 티끌", 10, 1, 1, 0.2, 0, 0.0, 1.0, {}),
]

enemy_rows = read_table("EnemyData")
new_enemy_rows = []
for fields in ENEMIES:
    new_enemy_rows.append(enemy_row(*fields))
enemy_rows = upsert(enemy_rows, new_enemy_rows, "enemyID")
ENEMY = {r["enemyID"]: r for r in enemy_rows}


# ------------------------------------------------------------------ stages and waves
# One skill enemy of each code per group below, with the ordinary enemies around them.
SKILL_ENEMIES = {
    1: [15001, 14009, 14010, 14011],           # frost, summon, teleport shield, speed field
    2: [15002, 11006, 16001, 16002],           # absorption, death spawn, rush, death transform
    3: [15003, 15004, 16003, 16005],           # rewind, glide, ambush, fireball drop
    4: [15005, 18001, 12006, 15006],           # pulse, form change, ally heal, dive
    5: [12007, 18002, 18003, 18004, 20001],    # speed change, rebirth, rock throw, to ranged, vampire
    6: [19001, 19101, 19004],                  # diagonal merge, burst
    7: [19003, 19103, 19005, 19001],           # chromosomes, absorber
    8: [19001, 19101, 19003, 19103, 19004],
    9: [19001, 19101, 19003, 19103, 19004, 19005],
    10: [19001, 19101, 19003, 19103, 19004, 19005],
}
ORDINARY = {s: ([11001, 12001, 14001] if s <= 5 else [19002, 19102, 14001]) for s in range(1, 11)}
BOSSES = {5: 11301, 10: 19301}
ELITE = 14101


def wave_groups(s, w):
    """(enemy id, count, interval) groups of wave w (1-based) of chapter stage s (1-based)."""
    groups = []
    for i, eid in enumerate(ORDINARY[s]):
        if i == 0 or w >= 2 * i:
            groups.append((eid, 2 + w // 3 + s // 4, 2.2 + 0.3 * i))
    skills = SKILL_ENEMIES[s]
    # Each skill enemy comes in the first wave and again in later ones; chromosomes and merging
    # viruses come in pairs so that they find a partner.
    for i, eid in enumerate(skills):
        if w == 1 or (w + i) % 2 == 0:
            pair = ENEMY[eid]["skillType"] in (29, 31)
            groups.append((eid, 2 if pair else 1, 1.5))
    return groups


stage_rows = read_table("StageData")
wave_rows = read_table("WaveData")
reward_rows = read_table("StageRewardData")
extra_rows = read_table("StageExtraRewardData")
balancing_rows = read_table("DynamicBalancingData")
previous_stage = max((r for r in stage_rows if r["stageID"] < FIRST), key=lambda r: r["stageID"])
waves_by_id = {w["waveID"]: w for w in wave_rows}


def wave_health(waves, stage_factor):
    return sum(c * ENEMY[e]["maxHealth"] * w["waveHpCoefficients"] * stage_factor
               for w in waves for e, c in zip(w["enemyIDs"], w["enemyCounts"]))


previous_health = wave_health([waves_by_id[i] for i in previous_stage["waveIDs"]], previous_stage["stageHpCoefficient"])
new_stages, new_waves, new_rewards, new_extras, new_balancing = [], [], [], [], []
extra_index = max(r["index"] for r in extra_rows if r["stageID"] < FIRST) + 1
for s in range(1, 11):
    sid = 2020 + s
    waves = 6 if s < 10 else 7
    stage_waves = []
    for w in range(1, waves + 1):
        groups = wave_groups(s, w)
        stage_waves.append({
            "waveID": sid * 100 + w,
            "enemyIDs": [g[0] for g in groups],
            "enemyCounts": [g[1] for g in groups],
            "spawnIntervals": [round(g[2], 2) for g in groups],
            "spawnDelays": 1.0 if w == 1 else 2.0,
            "waveHpCoefficients": round(1.0 + 0.05 * (w - 1), 2),
            "waveAtkCoefficients": round(1.0 + 0.03 * (w - 1), 2),
        })
    new_waves += stage_waves
    # The smallest health factor (in steps of 0.05) that keeps the wave health from falling.
    raw = wave_health(stage_waves, 1.0)
    factor = max(2.6, math.ceil(previous_health / raw * 20.0) / 20.0)
    previous_health = raw * factor
    boss = BOSSES.get(s, 0)
    # The virus chapter's crowds hit softly: a few enemies at the Vordan do not end a stage at once.
    attack_factor = round(0.4 + 0.03 * (s - 1), 2)
    # The name carries the stage's number, the one the screens write as "Stage {0}".
    name = text("stage_name_%d" % sid, "Infected Zone %d" % (20 + s), "감염 구역 %d" % (20 + s))
    n = 20 + s
    new_stages.append({
        "stageID": sid, "stageName": name,
        "stageHpCoefficient": factor, "stageAtkCoefficient": attack_factor,
        "waveIDs": [w["waveID"] for w in stage_waves], "eliteEnemyIDs": [ELITE, ELITE], "eliteSpawnWaves": [3, waves - 1],
        "bossID": boss, "bossSpawnWave": waves if boss else 0,
        "clearEquipReward": -1, "equipDropAmount": 0, "clearChipReward": -1, "chipDorpAmount": 0,
        "minExpGain": 5 + 2 * n, "minGoldGain": 100 + 25 * n, "minKitGain": 2 + n // 2,
        "minVordanUncommonGain": 1,
        "recommands": ["Marine", "Archon"],
        "randomRecommands": ["Archon"],
    })
    new_rewards.append(stage_reward_row(sid, n))
    new_extras += extra_reward_rows(extra_index, sid, n)
    extra_index += 2
    new_balancing.append(balancing_row(n, sid))


def keep_other_stages(rows):
    return [r for r in rows if not FIRST <= r["stageID"] <= LAST]


stage_rows = keep_other_stages(stage_rows) + new_stages
wave_rows = [w for w in wave_rows if not FIRST * 100 < w["waveID"] < (LAST + 1) * 100] + new_waves
reward_rows = keep_other_stages(reward_rows) + new_rewards
extra_rows = keep_other_stages(extra_rows) + new_extras
balancing_rows = keep_other_stages(balancing_rows) + new_balancing

# ------------------------------------------------------------------ enemy book
BOOK_BY_TYPE = {1: (20, [1.0, 2.0, 3.0, 4.0, 5.0], GOLD, 200), 3: (1, [3.0, 6.0, 9.0, 12.0, 15.0], GEM, 50)}




# ------------------------------------------------------------------ write
write_table("EnemyData", enemy_rows)
write_table("StageData", stage_rows)
write_table("WaveData", wave_rows)
write_table("StageRewardData", reward_rows)
write_table("StageExtraRewardData", extra_rows)
write_table("DynamicBalancingData", balancing_rows)
for row in new_enemy_rows:
    write_json(os.path.join("ScriptableObjects", "EnemyData", "%d.json" % row["enemyID"]), enemy_asset(row))
    write_json(os.path.join("ScriptableObjects", "EnemyBookData", "%d.json" % row["enemyID"]),
               book_page(row["enemyID"], row["typeName"], row["enemyType"], *BOOK_BY_TYPE[row["enemyType"]]))
for row in new_rewards:
    write_json(os.path.join("ScriptableObjects", "StageRewardData", "%d.json" % row["stageID"]), row)
for row in new_extras:
    write_json(os.path.join("ScriptableObjects", "StageExtraRewardData", "%04d.json" % row["index"]), row)
for st in new_stages:
    write_json(os.path.join("ScriptableObjects", "UnitWeightSetting", "%d.json" % st["stageID"]),
               {"stageID": st["stageID"], "marine": 1.0, "turret": 0.0, "archon": 0.8, "drFrost": 0.0,
                "marauder": 0.0, "templer": 0.0, "dragoon": 0.0, "vessel": 0.0, "carrier": 0.0, "ninja": 0.0,
                "thor": 0.0, "airMan": 0.0})
write_texts()
print("wrote stages %d-%d: %d waves, %d enemies added, wave health of %d: %.0f" %
      (FIRST, LAST, len(new_waves), len(new_enemy_rows), LAST, previous_health))
