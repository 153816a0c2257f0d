#!/usr/bin/env python3
"""Writes the boss stages 2031-2036 into the shipped tables: one stage of five waves for each of
the bosses 13201 (Machine), 15301 (Ice, with its minion 15202), 16301 (Fire), 17301 (Sea, with its
minions 17001-17003 and its cannon shot 173011), 18301 (Rock) and 20301 (Demon), the boss on the
last wave and its race's ordinary enemies before it; the enemies these stages add (the bosses, the
Machine and Sea walkers, one demon of each demon skill code 33-36 and 38), their enemy-book pages,
the stages' rewards, relief and hero weights, and the English and Korean texts.

The boss rows carry arguments that show each of a boss's patterns within two minutes. Like
virus_chapter_tables.py this merges into the shipped tables (stages 2001-2030 stay as they are)
and can be rerun at any time; a stage's wave health never falls below the stage before it.
Run from anywhere, after virus_chapter_tables.py: python3 tools/content/boss_stages_tables.py
"""

import json
import math
import os

from content_common import (GEM, GOLD, ROOT, balancing_row, book_page, effect_record, enemy_asset, enemy_row,
                            extra_reward_rows, read_table, stage_reward_row, text, upsert, write_json, write_table,
                            write_texts)

FIRST, LAST = 2031, 2036


# ------------------------------------------------------------------ enemies these stages add
# Races: Machine 3, Ice 5, Fire 6, Sea 7, Rock 8, Demon 10. Types: Normal 1, Boss 3.
# Attacks: Melee 1, Ranged 2, Boss 3.
ENEMIES = [
    # id, race, en, ko, hp, type, attack, speed, atk, range, delay, extra
    (13001, 3, "Scrap Walker", "고철 보행기", 45, 1, 1, 0.8, 4, 0.5, 1.1, {}),
    (13002, 3, "Rivet Gunner", "리벳 사수", 40, 1, 2, 0.6, 3, 3.0, 1.6, {}),
    # Flies to (0, 2.7) at 3; shoots every 1.5 s; charges at 70 % and 35 % for 2 s, 15 damage.
    (13201, 3, "Siege Flyer", "공성 비행체", 1400, 3, 3, 3.0, 2, 0.0, 1.5,
     {"enemyArg1": 70.0, "enemyArg2": 35.0, "enemyArg3": 15.0, "enemyArg4": 2.0}),
    # The fourth boss's minion and the boss: a counter shot of 12 at most every 3 s, the phase
    # change at 60 % with a minion every 6 s.
    (15202, 5, "Frost Imp", "서리 임프", 40, 1, 1, 0.8, 4, 0.5, 1.2, {}),
    (15301, 5, "Glacier Warden", "빙하 파수꾼", 1400, 3, 3, 0.0, 5, 0.0, 1.5,
     {"enemyArg1": 12.0, "enemyArg2": 3.0, "enemyArg3": 60.0, "enemyArg4": 6.0}),
    # Walks to range 1.2 and strikes every 1.5 s; at half health +50 % speed for 5 s to the others,
    # then falls to 0.6 and strikes for +100 % every 1.5 × 1.5 s.
    (16301, 6, "Inferno Lord", "화염 군주", 1400, 3, 1, 0.6, 8, 1.2, 1.5,
     {"enemyArg1": 50.0, "enemyArg2": 5.0, "enemyArg3": 0.6, "enemyArg4": 100.0, "enemyArg5": 50.0,
      "isImmunKnockback": True}),
    # The sea walkers the water boss releases and its cannon shot, which falls fast from the top.
    (17001, 7, "Reef Crab", "암초 게", 35, 1, 1, 0.8, 3, 0.5, 1.1, {}),
    (17002, 7, "Tide Eel", "조수 뱀장어", 30, 1, 1, 1.1, 3, 0.5, 1.0, {}),
    (17003, 7, "Coral Spitter", "산호 사수", 30, 1, 2, 0.6, 3, 3.0, 1.6, {}),
    (173011, 7, "Cannon Shell", "포탄", 15, 1, 1, 2.5, 6, 0.5, 1.0, {}),
    # Releases every 6 s (3 s, one minion a second) for 8 % of its health; a shot per 25 % step,
    # its three shells 0.5 s apart.
    (17301, 7, "Abyssal Fortress", "심해 요새", 1400, 3, 3, 0.0, 0, 0.0, 1.0,
     {"enemyArg1": 6.0, "enemyArg2": 3.0, "enemyArg3": 1.0, "enemyArg4": 8.0, "enemyArg5": 25.0, "enemyArg6": 0.5}),
    # An orb breaks every 2 s (five orbs), then a 3 s charge before each strike of 10.
    (18301, 8, "Stone Colossus", "바위 거상", 1400, 3, 3, 0.0, 10, 0.0, 1.0,
     {"enemyArg1": 2.0, "enemyArg2": 3.0, "isImmunKnockback": True}),
    # One demon of each demon skill code.
    (20002, 10, "Hellfire Cannoneer", "지옥포 포수", 60, 1, 2, 0.6, 5, 3.0, 2.0,
     {"skillType": 33, "enemyArg1": 60.0, "enemyArg2": 0.5, "enemyArg3": 50.0, "enemyArg4": 4.0}),
    (20003, 10, "Rift Stalker", "균열 추적자", 55, 1, 1, 0.8, 4, 0.5, 1.1,
     {"skillType": 34, "enemyArg1": 25.0, "enemyArg2": 1.5}),
    (20004, 10, "Bone Driller", "뼈 천공자", 65, 1, 1, 0.7, 3, 0.5, 1.0,
     {"skillType": 35, "enemyArg2": 1.0, "enemyArg3": 20.0, "enemyArg4": 5.0}),
    (20005, 10, "Ward Bearer", "결계 운반자", 50, 1, 1, 0.8, 3, 0.5, 1.2, {"skillType": 36, "enemyArg1": 1.5}),
    (20006, 10, "Flame Fiend", "화염 악귀", 60, 1, 2, 0.6, 3, 2.5, 1.5,
     {"skillType": 38, "enemyArg2": 0.2, "enemyArg3": 2.0, "enemyArg4": 3.0, "enemyArg5": 0.5}),
    # Cooldown 3 s, a 7 s charge and a laser of up to 250 % (medium effect at full charge).
    (20301, 10, "Demon Overlord", "마왕", 1400, 3, 3, 0.0, 10, 0.0, 1.0,
     {"enemyArg2": 7.0, "enemyArg3": 250.0, "enemyArg4": 3.0, "isImmunKnockback": True}),
]

enemy_rows = read_table("EnemyData")
new_enemy_rows = [enemy_row(*fields) for fields in ENEMIES]
enemy_rows = upsert(enemy_rows, new_enemy_rows, "enemyID")
ENEMY = {r["enemyID"]: r for r in enemy_rows}

# ------------------------------------------------------------------ stages and waves
# stage: (boss, the race's ordinary enemies in the order they join, name en, name ko)
STAGES = {
    2031: (13201, [13001, 13002, 11001], "Foundry Gate", "제련소 관문"),
    2032: (15301, [15202, 15001, 15003], "Glacier Pass", "빙하 고개"),
    2033: (16301, [16001, 16002, 162011], "Ember Rift", "잿불 균열"),
    2034: (17301, [17001, 17002, 17003], "Drowned Harbor", "가라앉은 항구"),
    2035: (18301, [18001, 18003, 18004], "Quarry Depths", "채석장 심층"),
    2036: (20301, [20001, 20002, 20003, 20004, 20005, 20006], "Hell's Threshold", "지옥의 문턱"),
}
WAVES = 5
# The crowds of these stages hit hard enough that a new account falls soon after meeting the boss.
ATTACK_FACTOR = 1.5


def wave_groups(enemies, w):
    """(enemy id, count, interval) groups of wave w (1-based): one more kind every wave."""
    groups = []
    for i, eid in enumerate(enemies):
        if i <= w - 1 or len(enemies) > WAVES:
            groups.append((eid, 2 + w // 2, 2.0 + 0.3 * i))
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
for sid, (boss, enemies, en, ko) in STAGES.items():
    stage_waves = []
    for w in range(1, WAVES + 1):
        groups = wave_groups(enemies, w)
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
    factor = math.ceil(previous_health / raw * 20.0) / 20.0
    previous_health = raw * factor
    n = sid - 2000
    new_stages.append({
        "stageID": sid, "stageName": text("stage_name_%d" % sid, en, ko),
        # The crowds hit softly so that a new account meets every boss; the boss rows keep their
        # own damage through the same factor.
        "stageHpCoefficient": factor, "stageAtkCoefficient": ATTACK_FACTOR,
        "waveIDs": [w["waveID"] for w in stage_waves], "eliteEnemyIDs": [], "eliteSpawnWaves": [],
        "bossID": boss, "bossSpawnWave": WAVES,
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


# ------------------------------------------------------------------ effects of the stage bosses
# id, name, template path, duration (0: as long as its particles, -1: until stopped), pool size
EFFECTS = [
    (2000, "VFX_Terran_Boss_Charge", "Effects/Boss/TerranBossCharge", -1, 1),
    (2001, "VFX_Terran_Boss_Laser", "Effects/Boss/TerranBossLaser", -1, 1),
    (2004, "VFX_Terran_Boss_Die", "Effects/Boss/TerranBossDie", 0, 1),
    (2005, "VFX_Terran_Boss_Hit_Normal", "Effects/Boss/TerranBossHit", 0, 6),
    (2007, "VFX_Water_Boss_Die", "Effects/Boss/WaterBossDie", 0, 1),
    (2009, "VFX_Stone_Boss_Die", "Effects/Boss/StoneBossDie", 0, 1),
    (2607, "VFX_Fire_Boss_Die", "Effects/Boss/FireBossDie", 0, 1),
    (4001, "VFX_Demon_Common2_Glitch", "Effects/Enemy/DemonGlitch", 0, 4),
    (4002, "VFX_Demon_Common4_Shield", "Effects/Enemy/DemonShield", -1, 8),
    (4003, "VFX_Demon_Common4_Shield_Explo", "Effects/Enemy/DemonShieldExplo", 0, 8),
    (4004, "VFX_Demon_Common4_Die", "Effects/Enemy/DemonWardDie", 0, 4),
    (4005, "VFX_Demon_Boss_Laser_Small", "Effects/Boss/DemonLaserSmall", 0, 1),
    (4006, "VFX_Demon_Boss_Laser_Medium", "Effects/Boss/DemonLaserMedium", 0, 1),
    (4007, "VFX_Demon_Boss_Laser_Large", "Effects/Boss/DemonLaserLarge", 0, 1),
]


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
for effect in EFFECTS:
    write_json(os.path.join("ScriptableObjects", "EffectData", "%d.json" % effect[0]), effect_record(*effect))
write_texts()
print("wrote stages %d-%d: %d waves, %d enemies added, wave health of %d: %.0f; factors %s" %
      (FIRST, LAST, len(new_waves), len(new_enemy_rows), LAST, previous_health,
       [s["stageHpCoefficient"] for s in new_stages]))
