#!/usr/bin/env python3
"""Writes the horde dungeon's content into the shipped tables: two stages for each of the five
themes (4101-4102 ... 4501-4502), each eight waves of the theme's ordinary enemies that grow in
number and strength until they overrun the Vordan (a run lasts a few minutes of game time), the
stage reward rows (levels 2, 4, ... 18 and the clear), the tier and legacy rank reward rows, the
twelve daily buffs (ids 1-12, the peer's pool) and the texts of the themes, the stages and the
buffs in English and Korean.

Merges into the shipped tables and can be rerun at any time.
Run from anywhere: python3 tools/content/horde_tables.py
"""

from content_common import (ARCHON_KIT, GEM, GOLD, EXP, read_table, text, write_assets, write_json, write_table,
                            write_texts)

THEMES = {
    41: ([11001, 11002, 11003], "Void Swarm", "공허의 물량"),
    42: ([12001, 12002, 12003], "Overgrowth", "무성한 숲"),
    43: ([14001, 14002, 14003], "Scrap Tide", "고철 파도"),
    44: ([15001, 15002, 15003], "Frost March", "서리 행군"),
    45: ([16001, 16002, 16003], "Last Stand", "최후의 저항"),
}
THEME_KEYS = "abcde"
DIFFICULTIES = 2
WAVES = 8

enemy_ids = {r["enemyID"] for r in read_table("EnemyData")}
for enemies, _, _ in THEMES.values():
    missing = [e for e in enemies if e not in enemy_ids]
    assert not missing, "horde enemies missing from EnemyData: %s" % missing

stage_rows = read_table("StageData")
wave_rows = read_table("WaveData")
new_stages, new_waves, reward_assets = [], [], []
for theme, (enemies, en, ko) in THEMES.items():
    text("horde_dungeon_theme_%s" % THEME_KEYS[theme - 41], en, ko)
    for difficulty in range(1, DIFFICULTIES + 1):
        sid = theme * 100 + difficulty
        waves = []
        for w in range(1, WAVES + 1):
            kinds = enemies[: min(len(enemies), 1 + (w - 1) // 3)]
            waves.append({
                "waveID": sid * 100 + w,
                "enemyIDs": kinds,
                "enemyCounts": [3 + 2 * w for _ in kinds],
                "spawnIntervals": [1.2 for _ in kinds],
                "spawnDelays": 1.5,
                "waveHpCoefficients": round(1.0 + 0.7 * (w - 1), 2),
                "waveAtkCoefficients": round(1.0 + 0.4 * (w - 1), 2),
            })
        new_waves += waves
        new_stages.append({
            "stageID": sid,
            "stageName": text("stage_name_%d" % sid, "%s %d" % (en, difficulty), "%s %d" % (ko, difficulty)),
            "stageHpCoefficient": round(1.0 + 0.5 * (difficulty - 1), 2),
            "stageAtkCoefficient": round(1.0 + 0.3 * (difficulty - 1), 2),
            "waveIDs": [w["waveID"] for w in waves], "eliteEnemyIDs": [], "eliteSpawnWaves": [],
            "bossID": 0, "bossSpawnWave": 0,
            "clearEquipReward": -1, "equipDropAmount": 0, "clearChipReward": -1, "chipDorpAmount": 0,
            "minExpGain": 5, "minGoldGain": 0, "minKitGain": 0, "minVordanUncommonGain": 0,
            "recommands": ["Marine", "Archon"], "randomRecommands": ["Archon"],
        })
        row = {"stageID": sid}
        for i, level in enumerate(range(2, 20, 2)):
            kind = [GOLD, EXP, ARCHON_KIT][i % 3]
            row["rewardType%d" % level] = kind
            row["rewardAmount%d" % level] = (200 if kind == GOLD else 20 if kind == EXP else 2) * difficulty * (1 + i // 3)
        row["clearRewardType"] = GEM
        row["clearRewardAmount"] = 30 * difficulty
        reward_assets.append((sid, row))

ids = {s["stageID"] for s in new_stages}
stage_rows = [r for r in stage_rows if r["stageID"] not in ids] + new_stages
wave_rows = [w for w in wave_rows if w["waveID"] // 100 not in ids] + new_waves
write_table("StageData", stage_rows)
write_table("WaveData", wave_rows)
write_assets("HordeRewardData", reward_assets)

# Tier rewards: four grades (cutlines 1, 6, 21, 51) for each of the eight tiers.
TIERS = ["Bronze", "Silver", "Gold", "Emerald", "Diamond", "Master", "GrandMaster", "Challenger"]
tier_assets = []
for tier, name in enumerate(TIERS):
    for grade, cutline in enumerate([1, 6, 21, 51], 1):
        rid = tier * 10 + grade
        gems = (100 + 60 * tier) * (5 - grade) // 4
        tier_assets.append((rid, {
            "id": rid, "HordeRank": tier, "rankingCutline": cutline,
            "currency1Type": GEM, "rank1Count": gems,
            "currency2Type": GOLD, "rank2Count": (2000 + 1500 * tier) * (5 - grade) // 4,
            "currency3Type": ARCHON_KIT if tier >= 3 else -1, "rank3Count": (5 + tier) if tier >= 3 else 0,
            "rewardIconId": 1 + tier, "minClearPoint": 1000 * tier * tier + (5 - grade) * 100 * tier,
        }))
write_assets("HordeTierRewardData", tier_assets)

# Legacy rank rewards: by plain rank, first row whose cutline reaches the rank.
rank_assets = []
for cutline, gems, gold in [(1, 500, 20000), (3, 400, 15000), (10, 300, 10000), (50, 200, 6000), (100, 100, 3000),
                            (1000, 50, 1000)]:
    rank_assets.append((cutline, {
        "rankingCutline": cutline, "currency1Type": GEM, "rank1Count": gems,
        "currency2Type": GOLD, "rank2Count": gold, "currency3Type": -1, "rank3Count": 0,
    }))
write_assets("HordeRankRewardData", rank_assets)

# The twelve daily buffs (ids 1-12, the peer's pool): battle-wide effects (effect types 31 and up,
# whose ids are free), values at levels 1, 2 and 3.
BUFFS = [
    (1, 31, "Lone Runner", "외톨이 질주", "Units whose race no other deployed unit shares cool down {value}% faster.",
     "같은 종족이 없는 유닛의 쿨타임이 {value}% 빨라집니다.", 10, (10, 20, 30)),
    (2, 32, "Pack Strength", "무리의 힘", "Units sharing a race deal {value}% more basic damage.",
     "같은 종족을 공유하는 유닛의 기본 피해가 {value}% 증가합니다.", 10, (10, 20, 30)),
    (3, 33, "Flank Drill", "측면 훈련", "Units in the edge slots cool down {value}% faster.",
     "양 끝 슬롯 유닛의 쿨타임이 {value}% 빨라집니다.", 10, (10, 15, 25)),
    (4, 34, "Centre Line", "중앙 전선", "Units in the middle slots deal {value}% more basic damage.",
     "가운데 슬롯 유닛의 기본 피해가 {value}% 증가합니다.", 10, (10, 20, 30)),
    (5, 37, "Thick Walls", "두꺼운 성벽", "The Vordan starts with {value}% of its health.",
     "보르단이 체력의 {value}%로 시작합니다.", 8, (110, 120, 140)),
    (6, 38, "Veteran Ranks", "노련한 대열", "Each promotion of a unit makes it cool down {value}% faster.",
     "유닛이 진급할 때마다 쿨타임이 {value}% 빨라집니다.", 8, (5, 8, 12)),
    (7, 41, "Field Promotion", "현장 진급", "Promotion cards appear {value}% more often.",
     "진급 카드 등장 확률이 {value}% 증가합니다.", 10, (20, 35, 50)),
    (8, 45, "Keen Eye", "예리한 눈", "Every unit's critical rate rises by {value}%.",
     "모든 유닛의 치명타 확률이 {value}% 증가합니다.", 10, (5, 10, 15)),
    (9, 46, "Rhythm", "리듬", "Every third attack of a unit adds {value}% damage for the run.",
     "유닛의 공격 3회마다 이번 전투 동안 피해가 {value}% 증가합니다.", 8, (1, 2, 3)),
    (10, 47, "Body Count", "처치 집계", "Every 15 kills add {value}% damage for the run.",
     "적 15마리를 처치할 때마다 이번 전투 동안 피해가 {value}% 증가합니다.", 8, (2, 3, 5)),
    (11, 48, "Momentum", "기세", "Every level-up adds {value}% damage for the run.",
     "레벨업할 때마다 이번 전투 동안 피해가 {value}% 증가합니다.", 8, (1, 2, 3)),
    (12, 50, "Follow-through", "연속 타격", "Each critical hit raises the unit's next hit by {value}%.",
     "치명타마다 해당 유닛의 다음 공격 피해가 {value}% 증가합니다.", 8, (10, 20, 30)),
]
buff_rows = []
for bid, effect, en, ko, en_desc, ko_desc, weight, (v1, v2, v3) in BUFFS:
    buff_rows.append({
        "buffId": bid, "buffName": text("horde_buff_name_%d" % bid, en, ko),
        "buffDescription": text("horde_buff_desc_%d" % bid, en_desc, ko_desc),
        "effectType": effect, "weight": weight, "normalValue": v1, "epicValue": v2, "specialValue": v3,
    })
write_json("JsonFiles/HordeBuffData.json", {"datas": buff_rows})

write_texts()
print("wrote horde stages %s, %d waves, %d reward rows, %d tier rows, %d rank rows, %d buffs"
      % (sorted(ids), len(new_waves), len(reward_assets), len(tier_assets), len(rank_assets), len(buff_rows)))
