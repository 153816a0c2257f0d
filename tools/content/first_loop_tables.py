#!/usr/bin/env python3
"""Writes the shipped tables of the first playable loop (stages 2001-2020 with their waves,
enemies, enemy-book pages, rewards and relief, the Marine and Archon cards, the currencies and
their settings, the Marine and Archon stats, the Vordan's base and the account levels) into
assets/, together with their English and Korean texts.

Server tables go to assets/JsonFiles/<Table>.json ({"datas":[...]}, served by the devserver);
tables whose shipped copy is a data-asset folder also go to assets/ScriptableObjects/<Table>/, one
file per row with the same values. Run from anywhere: python3 tools/content/first_loop_tables.py
The data_tests checker ShippedTablesTest reads everything this writes back through the game's own
parsers; rerun it after changing the numbers here.
"""

from content_common import (ROOT, TEXTS, balancing_row, book_page, enemy_asset, enemy_row, extra_reward_rows,
                            stage_reward_row, text, write_assets, write_json, write_table, write_texts)
from hero_common import CHAIN, COMBO, COMMON, PROMOTION, SPAWN, card_row


# ------------------------------------------------------------------ currencies
GOLD, GEM, STAMINA, ARCHON_KIT, TURRET_KIT, MARINE_KIT, EXP, VORDAN_UNCOMMON = 0, 1, 2, 3, 9, 11, 13, 28
CURRENCIES = [
    # type, code name, en, ko, rarity, routes
    (GOLD, "Gold", "Gold", "골드", 0, ["Normal", "Shop", "ClearReward"]),
    (GEM, "Gem", "Gem", "보석", 3, ["Shop", "ClearReward"]),
    (STAMINA, "Stamina", "Stamina", "스태미나", 0, ["Stamina", "Shop"]),
    (ARCHON_KIT, "ArchonKit", "Archon Kit", "아콘 키트", 1, ["Normal", "ClearReward"]),
    (TURRET_KIT, "TurretKit", "Turret Kit", "터렛 키트", 1, ["Normal", "ClearReward"]),
    (MARINE_KIT, "MarineKit", "Marine Kit", "마린 키트", 1, ["Normal", "ClearReward"]),
    (EXP, "EXP", "Experience", "경험치", 0, ["Normal"]),
    (VORDAN_UNCOMMON, "VordanUncommon", "Vordan Alloy", "보르단 합금", 1, ["Elite", "VordanUpgrade"]),
    # the event currencies (the exchange shops price in them)
    (202, "WasteLandCurrency_GoldFruit", "Gold Fruit", "황금 열매", 2, ["Shop"]),
    (1012, "CurtainCallReward", "Ticket Stub", "커튼콜 교환권", 2, ["Shop"]),
    (1022, "LuckyRollReward", "Lucky Roll Coin", "럭키 룰렛 코인", 2, ["Shop"]),
    (1052, "LuckyRoll2Reward", "Lucky Roll II Coin", "럭키 룰렛 II 코인", 2, ["Shop"]),
    (1062, "LuckyMinionReward", "Lucky Minion Coin", "럭키 미니언 코인", 2, ["Shop"]),
    (1092, "LuckyCapsuleReward", "Lucky Capsule Coin", "럭키 캡슐 코인", 2, ["Shop"]),
    (1124, "BurgerPyramidReward", "Burger Coin", "버거 코인", 2, ["Shop"]),
]
ROUTE_TEXT = {
    "Normal": ("Clear normal stages", "일반 스테이지 클리어"),
    "Shop": ("Buy in the shop", "상점에서 구매"),
    "ClearReward": ("Stage clear boxes", "스테이지 클리어 상자"),
    "Stamina": ("Recovers over time", "시간이 지나면 회복"),
    "Elite": ("Defeat elite enemies", "정예 적 처치"),
    "VordanUpgrade": ("Used to upgrade the Vordan", "보르단 강화에 사용"),
}
currency_rows = []
currency_assets = []
for ctype, code, en, ko, rarity, routes in CURRENCIES:
    row = {
        "currencyType": ctype,
        "currencyTypeS": code,
        "currencyName": text("currency_name_" + code, en, ko),
        "iconPath": "Sprites/Currency/" + code + "_Icon",
        "rarity": rarity,
        "description": text("currency_desc_" + code, en + " used across the game.", "게임 전반에서 쓰이는 " + ko + "입니다."),
        "acquisitionPaths": [text("acquisition_" + r, *ROUTE_TEXT[r]) for r in routes],
        "acquisitionRouteTypes": routes,
    }
    currency_rows.append(row)
    asset = dict(row)
    asset["memo"] = ""
    asset["iconScale"] = 1.0
    currency_assets.append((code, asset))

currency_settings = [
    {"settingID": "GOLD_START", "settingName": "Starting gold", "defaultValue": 1000, "description": "Gold of a new account"},
    {"settingID": "GEM_START", "settingName": "Starting gems", "defaultValue": 10, "description": "Gems of a new account"},
    {"settingID": "TURRETKIT_START", "settingName": "Starting turret kits", "defaultValue": 75, "description": "Turret kits of a new account"},
    {"settingID": "MARINEKIT_START", "settingName": "Starting marine kits", "defaultValue": 10, "description": "Marine kits of a new account"},
]
stamina_settings = [
    (0, "MAX_STAMINA", 30, "count", "Largest stamina that recovers by itself"),
    (1, "START_STAMINA", 20, "count", "Stamina of a new account"),
    (2, "RECOVERY_TIME", 300, "seconds", "Seconds per recovery step"),
    (3, "RECOVERY_AMOUNT", 1, "count", "Stamina per recovery step"),
    (4, "OVERFLOW_LIMIT", 10000, "count", "Largest stamina held above the maximum"),
    (5, "GAME_STAMINA_COST", 5, "count", "Stamina a stage costs"),
]
stamina_rows = [{"settingID": i, "settingName": n, "value": v, "unit": u, "description": d} for i, n, v, u, d in stamina_settings]

# ------------------------------------------------------------------ enemies
# Races: Void 1, Nature 2, AlienE 4. Types: Normal 1, Elite 2, Boss 3. Attacks: Melee 1, Ranged 2, Boss 3.
ENEMIES = [
    # id, race, en, ko, hp, type, attack, speed, atk, range, delay, extra
    (11001, 1, "Void Crawler", "공허 크롤러", 30, 1, 1, 0.8, 5, 0.5, 1.0, {}),
    (11002, 1, "Void Spitter", "공허 스피터", 24, 1, 2, 0.7, 4, 3.0, 1.5, {}),
    (11003, 1, "Void Splitter", "공허 분열체", 40, 1, 1, 0.6, 5, 0.5, 1.2, {"canSplit": True, "splitTargetID": 11004}),
    (11004, 1, "Void Spawnling", "공허 새끼", 12, 1, 1, 1.0, 3, 0.5, 1.0, {"splitParentID": 11003}),
    (12001, 2, "Thorn Drone", "가시 드론", 45, 1, 1, 0.9, 7, 0.5, 1.0, {}),
    (12002, 2, "Spore Lobber", "포자 투척자", 36, 1, 2, 0.7, 6, 3.2, 1.6, {}),
    (12003, 2, "Hatchling", "해츨링", 20, 1, 1, 1.1, 4, 0.5, 0.9, {}),
    (14001, 4, "Phase Blade", "위상 칼날", 70, 1, 1, 0.8, 10, 0.6, 1.1, {"enemyResist": ["Human"], "enemyResistRate": [0.1]}),
    (14002, 4, "Phase Archer", "위상 궁수", 55, 1, 2, 0.7, 8, 3.5, 1.7, {}),
    (11101, 1, "Void Brute", "공허 야수", 300, 2, 1, 0.6, 15, 0.6, 1.4, {"isImmunKnockback": True}),
    (12101, 2, "Brood Mother", "번식모", 420, 2, 2, 0.5, 12, 3.0, 1.8, {"immunDebuffTypes": ["Slow"]}),
    (14101, 4, "Phase Guardian", "위상 수호자", 600, 2, 1, 0.5, 20, 0.7, 1.5, {"isImmunKnockback": True}),
    # Bosses: 11301 arrives with escorts of 11001 and 11002, 12301 summons 12003, 14301 strikes the Vordan in place.
    (11301, 1, "Void Herald", "공허의 전령", 2000, 3, 3, 0.4, 20, 0.6, 1.5, {"enemyArg1": 4, "enemyArg2": 3, "enemyArg3": 1.5}),
    # The queen summons 2 hatchlings every 12 s and 4 over 4 s at each lost quarter; with more health or
    # faster summons the Marines never get past the hatchlings to her.
    (12301, 2, "Hive Queen", "군체 여왕", 1800, 3, 3, 0.5, 18, 0.6, 1.5,
     {"enemyArg1": 2, "enemyArg2": 12, "enemyArg3": 1.0, "enemyArg4": 20, "enemyArg5": 4, "enemyArg6": 4}),
    (14301, 4, "Phase Colossus", "위상 거신", 5000, 3, 3, 0.0, 25, 0.0, 3.0, {"isImmunKnockback": True}),
    # The last chapter's boss strikes like the colossus, harder and more often.
    (14302, 4, "Phase Overlord", "위상 군주", 8000, 3, 3, 0.0, 30, 0.0, 2.5, {"isImmunKnockback": True}),
    # Later waves: enemies with a defensive skill (codes ShieldGuard 1, DamageImmunity 4,
    # DamageReduction 5, CooldownEvasion 19; the arguments per skill).
    (11005, 1, "Void Warden", "공허 파수꾼", 60, 1, 1, 0.6, 6, 0.5, 1.2, {"skillType": 1, "enemyArg1": 1.5}),
    (12004, 2, "Carapace Drone", "갑각 드론", 40, 1, 1, 0.9, 5, 0.5, 1.0, {"skillType": 4}),
    (12005, 2, "Bark Hulk", "껍질 거구", 90, 1, 1, 0.5, 8, 0.6, 1.4,
     {"skillType": 5, "enemyArg1": 50, "enemyArg2": 1.5, "enemyArg3": 4.0}),
    (14003, 4, "Phase Dancer", "위상 무희", 50, 1, 2, 0.8, 7, 3.2, 1.6, {"skillType": 19, "enemyArg1": 3.0}),
]
ENEMY_HP = {e[0]: e[4] for e in ENEMIES}
enemy_rows = []
enemy_assets = []
for fields in ENEMIES:
    row = enemy_row(*fields)
    enemy_rows.append(row)
    enemy_assets.append((row["enemyID"], enemy_asset(row)))

# ------------------------------------------------------------------ enemy book
# One page per authored enemy: kills per book level, the damage bonus in percent at levels 1 to 5
# and the one-time discovery reward, by type (Normal 1, Elite 2, Boss 3). Recommended heroes:
# the Marine 0 and the Archon 2. The split-only spawnling has its page too; it is discovered
# only if it ever spawns on its own.
BOOK_BY_TYPE = {
    1: (20, [1.0, 2.0, 3.0, 4.0, 5.0], GOLD, 200),
    2: (5, [2.0, 4.0, 6.0, 8.0, 10.0], GEM, 20),
    3: (1, [3.0, 6.0, 9.0, 12.0, 15.0], GEM, 50),
}
RACE_TEXT = [
    ("void", "Void", "공허"), ("nature", "Nature", "자연"), ("machine", "Machine", "기계"),
    ("alien", "Alien", "외계"), ("ice", "Ice", "얼음"), ("fire", "Fire", "화염"), ("sea", "Sea", "바다"),
    ("rock", "Rock", "암석"), ("virus", "Virus", "바이러스"), ("demon", "Demon", "악마"),
]
for key, en, ko in RACE_TEXT:
    text("enemy_type_" + key, en, ko)
# The defence and evasion words over an enemy whose skill refuses or evades a hit.
text("enemy_defense", "Block", "방어")
text("enemy_evasion", "Miss", "회피")
text("unknown_enemy_desc", "Not yet discovered. Meet it in battle to learn more.", "아직 발견하지 못한 적입니다. 전투에서 만나 보세요.")
book_assets = []
for eid, race, en, ko, hp, etype, attack, speed, atk, rng, delay, extra in ENEMIES:
    book_assets.append((eid, book_page(eid, race, etype, *BOOK_BY_TYPE[etype])))

# ------------------------------------------------------------------ debuffs
# kind, code name, name en, ko, description en, ko, base seconds, stack cap (1: does not stack)
DEBUFFS = [
    (0, "None", "None", "없음", "No effect.", "효과가 없습니다.", 0.0, 1),
    (1, "Ignite", "Ignite", "점화", "Burns for damage every second.", "매초 화염 피해를 입습니다.", 3.0, 1),
    (2, "Vulnerable", "Vulnerable", "취약", "Takes more damage from every hit.", "모든 공격에 더 큰 피해를 입습니다.", 5.0, 1),
    (3, "Paralysis", "Paralysis", "마비", "Can neither move nor attack.", "이동과 공격을 할 수 없습니다.", 1.5, 1),
    (4, "Slow", "Slow", "둔화", "Moves more slowly.", "이동 속도가 느려집니다.", 3.0, 1),
    (5, "Freeze", "Freeze", "빙결", "Cannot move, but still attacks.", "이동할 수 없지만 공격은 계속합니다.", 2.0, 1),
    (6, "Disruption", "Disruption", "교란", "Deals less damage with each stack.", "중첩될수록 주는 피해가 줄어듭니다.", 5.0, 10),
    (7, "Wounded", "Wounded", "상처", "Heals only half as much.", "회복량이 절반으로 줄어듭니다.", 5.0, 1),
    (8, "WeaknessHuman", "Human Weakness", "인간 약점", "Takes more damage from human heroes.", "인간 영웅에게 더 큰 피해를 입습니다.", 5.0, 1),
    (9, "MaxHealthBurn", "Burn", "연소", "Loses a share of its maximum health every second.", "매초 최대 체력의 일부를 잃습니다.", 3.0, 1),
    (10, "Bind", "Bind", "속박", "Held in place.", "제자리에 묶입니다.", 2.0, 1),
    (11, "Confuse", "Confuse", "혼란", "Drifts back the way it came.", "왔던 길로 되돌아갑니다.", 3.0, 1),
]
debuff_assets = []
for kind, code, en, ko, desc_en, desc_ko, seconds, cap in DEBUFFS:
    debuff_assets.append((kind, {
        "debuffType": kind,
        "debuffName": text("debuff_name_%s" % code.lower(), en, ko),
        "debuffDescription": text("debuff_desc_%s" % code.lower(), desc_en, desc_ko),
        "duration": seconds,
        "maxCount": cap,
    }))

# ------------------------------------------------------------------ stages and waves
CHAPTERS = [("Void Frontier", "공허 전선"), ("Overgrown Wilds", "무성한 황야"),
            ("Shimmering Ruins", "빛나는 폐허"), ("Last Bastion", "최후의 보루")]
# The templates "Prefabs/Enemies/{id}" bind them: 11301 FirstBoss, 12301 SecondBoss, 14301 and 14302 ThirdBoss.
BOSSES = {5: 11301, 10: 12301, 15: 14301, 20: 14302}
ELITES = {1: 11101, 2: 12101, 3: 14101}


def wave_groups(s, w):
    """(enemy id, count, interval) groups of wave w (1-based) of stage number s (1-based)."""
    groups = [(11001, 2 + w // 2 + s // 3, 2.5 if s == 1 else 2.0)]
    if w >= 3 or s >= 2:
        groups.append((11002, 1 + w // 3 + s // 6, 3.0))
    if s >= 2 and w >= 3:
        groups.append((11003, 1 + s // 8, 3.5))
    if s >= 5:
        groups.append((12001, 1 + w // 2 + (s - 5) // 3, 2.2))
    if s >= 7 and w >= 2:
        groups.append((12002, 1 + w // 4 + (s - 7) // 4, 3.0))
    if s >= 11:
        groups.append((14001, 1 + w // 3 + (s - 11) // 3, 2.4))
    if s >= 13 and w >= 2:
        groups.append((14002, 1 + w // 4 + (s - 13) // 4, 3.2))
    if s >= 6 and w >= 3:
        groups.append((11005, 1 + (s - 6) // 5, 3.0))
    if s >= 8 and w >= 4:
        groups.append((12004, 1 + (s - 8) // 6, 3.0))
    if s >= 9 and w >= 2 and w % 2 == 0:
        groups.append((12005, 1 + (s - 9) // 6, 3.5))
    if s >= 12 and w >= 3:
        groups.append((14003, 1 + (s - 12) // 5, 3.0))
    return groups


stage_rows, wave_rows, reward_rows, extra_rows, balancing_rows, weight_assets = [], [], [], [], [], []
extra_index = 1
for s in range(1, 21):
    sid = 2000 + s
    chapter = (s - 1) // 5
    waves = 5 + (s - 1) // 4
    wave_ids = []
    for w in range(1, waves + 1):
        wid = sid * 100 + w
        wave_ids.append(wid)
        groups = wave_groups(s, w)
        wave_rows.append({
            "waveID": wid,
            "enemyIDs": [g[0] for g in groups],
            "enemyCounts": [g[1] for g in groups],
            "spawnIntervals": [g[2] for g in groups],
            "spawnDelays": 1.0 if w == 1 else 2.0,
            "waveHpCoefficients": round(1.0 + 0.05 * (w - 1), 2),
            "waveAtkCoefficients": round(1.0 + 0.03 * (w - 1), 2),
        })
    elites, elite_waves = [], []
    if s >= 3:
        elites.append(ELITES[1 + min(chapter, 2)])
        elite_waves.append(3)
    if s >= 8:
        elites.append(ELITES[1 + min(chapter, 2)])
        elite_waves.append(waves - 1)
    boss = BOSSES.get(s, 0)
    # A stage's name carries its number, the one the screens write as "Stage {0}".
    name = text("stage_name_%d" % sid, "%s %d" % (CHAPTERS[chapter][0], s), "%s %d" % (CHAPTERS[chapter][1], s))
    stage_rows.append({
        "stageID": sid, "stageName": name,
        "stageHpCoefficient": round(1.0 + 0.08 * (s - 1), 2),
        "stageAtkCoefficient": round(1.0 + 0.05 * (s - 1), 2),
        "waveIDs": wave_ids, "eliteEnemyIDs": elites, "eliteSpawnWaves": elite_waves,
        "bossID": boss, "bossSpawnWave": waves if boss else 0,
        "clearEquipReward": -1, "equipDropAmount": 0, "clearChipReward": -1, "chipDorpAmount": 0,
        "minExpGain": 5 + 2 * s, "minGoldGain": 100 + 25 * s, "minKitGain": 2 + s // 2,
        "minVordanUncommonGain": 1 if s >= 5 else 0,
        "recommands": ["Marine"] if s < 4 else ["Marine", "Archon"],
        "randomRecommands": ["Archon"],
    })
    reward_rows.append(stage_reward_row(sid, s))
    extra_rows += extra_reward_rows(extra_index, sid, s)
    extra_index += 2
    balancing_rows.append(balancing_row(s, sid))
    weight_assets.append((sid, {"stageID": sid, "marine": 1.0, "turret": 0.0, "archon": 0.8 if s >= 2 else 0.5,
                                "drFrost": 0.0, "marauder": 0.0, "templer": 0.0, "dragoon": 0.0, "vessel": 0.0,
                                "carrier": 0.0, "ninja": 0.0, "thor": 0.0, "airMan": 0.0}))

# Wave health of a stage (elites and bosses left out) must never fall from one stage to the next.
waves_by_id = {w["waveID"]: w for w in wave_rows}
previous = 0.0
for st in stage_rows:
    health = 0.0
    for wid in st["waveIDs"]:
        w = waves_by_id[wid]
        for eid, count in zip(w["enemyIDs"], w["enemyCounts"]):
            health += count * ENEMY_HP[eid] * w["waveHpCoefficients"] * st["stageHpCoefficient"]
    assert health >= previous, (st["stageID"], health, previous)
    previous = health

# ------------------------------------------------------------------ cards
MARINE, TURRET, ARCHON, MARAUDER, TEMPLER, THOR = 0, 1, 2, 4, 5, 11
CARDS = [
    # id, hero, type, en name, ko name, en desc, ko desc, effects, values, extra
    (201101, MARINE, SPAWN, "Marine", "마린", "Deploys the Marine.", "마린을 배치합니다.", [], [], {}),
    (201102, MARINE, COMMON, "Sharpened Rounds", "날카로운 탄환", "Damage +20%.", "피해량 +20%.", ["CommonIncreaseDamage"], [20], {"maxCount": 5}),
    (201103, MARINE, COMMON, "Rapid Fire", "속사", "Attack speed +15%.", "공격 속도 +15%.", ["CommonIncreaseAttackSpeed"], [15], {"maxCount": 5}),
    (201104, MARINE, COMMON, "Twin Barrels", "쌍열 총신", "One more projectile.", "투사체 1개 추가.", ["MarineIncreaseProjectileCount"], [1], {"maxCount": 3}),
    (201105, MARINE, COMMON, "Piercing Rounds", "관통탄", "Penetration +1.", "관통 +1.", ["MarineIncreasePenetration"], [1], {"maxCount": 3}),
    (201106, MARINE, CHAIN, "Explosive Rounds", "폭발탄", "Hits explode.", "적중 시 폭발합니다.", ["MarineAddExplosionOnHit"], [30], {"parentCardIDs": [201102]}),
    (201107, MARINE, CHAIN, "Bigger Blast", "광역 폭발", "Explosion radius +20%.", "폭발 범위 +20%.", ["MarineIncreaseExplosionRadius"], [20], {"parentCardIDs": [201106], "maxCount": 2}),
    (201108, MARINE, CHAIN, "Support Drone", "지원 드론", "Fires auxiliary projectiles.", "보조 투사체를 발사합니다.", ["MarineAddAuxiliaryProjectile"], [0], {"parentCardIDs": [201103], "maxCount": 1}),
    (201109, MARINE, CHAIN, "Ricochet", "도탄", "Projectiles bounce once more.", "투사체가 한 번 더 튕깁니다.", ["MarineAddProjectileReflection"], [1], {"parentCardIDs": [201104], "maxCount": 2}),
    (201110, MARINE, COMMON, "Stopping Power", "저지력", "Hits knock enemies back.", "적중 시 적을 밀쳐냅니다.", ["CommonAddKnockback"], [0], {"maxCount": 1}),
    (201111, MARINE, COMMON, "Basic Training", "기초 훈련", "Damage +30% for new recruits.", "신병 피해량 +30%.", ["CommonIncreaseDamage"], [30], {"maxCount": 1}),
    (201112, MARINE, PROMOTION, "Stim Mastery", "전투 자극제 숙련", "Stim pack grows stronger.", "전투 자극제가 강화됩니다.", ["MarineIncreaseSteampackEffect"], [0], {}),
    (201113, MARINE, PROMOTION, "Long Stim", "지속 자극제", "Stim pack lasts longer.", "전투 자극제가 더 오래 지속됩니다.", ["MarineIncreaseSteampackDuration"], [0], {}),
    (201114, MARINE, COMBO, "Rupture Rounds", "파열탄", "Hits may rupture enemies.", "적중 시 적을 파열시킵니다.", ["MarineTriggerRuptureOnHit"], [20], {"combineCondition": 10}),
    (201115, MARINE, CHAIN, "Disrupting Rounds", "교란탄", "Hits disrupt enemies.", "적중 시 적을 교란합니다.", ["MarineAddDisruptOnHit"], [15], {"parentCardIDs": [201105], "cardRank": 2}),
    # The Turret's spawn card asks for level 1, so a locked Turret (level 0) is never offered.
    (202101, TURRET, SPAWN, "Turret", "터렛", "Deploys the Turret.", "터렛을 배치합니다.", [], [], {"unitLevelLimit": 1}),
    (202102, TURRET, COMMON, "Warheads", "탄두 강화", "Damage +20%.", "피해량 +20%.", ["CommonIncreaseDamage"], [20], {"maxCount": 5}),
    (202103, TURRET, COMMON, "Twin Rack", "쌍발 발사대", "One more missile per volley.", "일제 사격 미사일 +1.", ["TurretIncreaseMissileCount"], [1], {"maxCount": 3}),
    (202104, TURRET, COMMON, "Wide Blast", "광역 폭발", "Explosion radius +20%.", "폭발 범위 +20%.", ["TurretIncreaseExplosionRadius"], [20], {"maxCount": 3}),
    (202105, TURRET, COMMON, "Quick Reload", "신속 장전", "Cooldown -0.2 s.", "재사용 대기 시간 -0.2초.", ["CommonDecreaseCooltime"], [20], {"maxCount": 3}),
    (202106, TURRET, CHAIN, "Cluster Bomblets", "분산 자탄", "Explosions release two small missiles.", "폭발 시 소형 미사일 2발을 발사합니다.", ["TurretAddSmallMissile"], [2], {"parentCardIDs": [202104], "maxCount": 2}),
    (202107, TURRET, CHAIN, "Live Bomblets", "폭발 자탄", "Small missiles explode 50% of the time.", "소형 미사일이 50% 확률로 폭발합니다.", ["TurretSmallMissileExplosion"], [50], {"parentCardIDs": [202106], "maxCount": 1}),
    (202108, TURRET, CHAIN, "Incendiary", "소이탄", "Explosions ignite enemies.", "폭발이 적을 점화합니다.", ["TurretAddIgniteEffect"], [0], {"parentCardIDs": [202102], "maxCount": 1}),
    (202109, TURRET, CHAIN, "Scorched Earth", "초토화", "Explosions leave a 3 s burn area.", "폭발 자리에 3초간 불길이 남습니다.", ["TurretAddBurnAfterExplosion"], [3], {"parentCardIDs": [202108], "maxCount": 1}),
    # The Marauder's spawn card asks for level 1 too, so a locked Marauder is never offered.
    (203101, MARAUDER, SPAWN, "Marauder", "마라우더", "Deploys the Marauder.", "마라우더를 배치합니다.", [], [], {"unitLevelLimit": 1}),
    (203102, MARAUDER, COMMON, "Heavy Shells", "중포탄", "Damage +20%.", "피해량 +20%.", ["CommonIncreaseDamage"], [20], {"maxCount": 5}),
    (203103, MARAUDER, COMMON, "Double Tap", "연속 포격", "One more shell per burst.", "연사마다 포탄 +1.", ["MarauderIncreaseShockCount"], [1], {"maxCount": 2}),
    (203104, MARAUDER, COMMON, "Wide Blast", "광역 폭발", "Explosion radius +0.2.", "폭발 범위 +0.2.", ["MarauderIncreaseExplosionRadius"], [20], {"maxCount": 3}),
    (203105, MARAUDER, COMMON, "Scattergun", "산탄총", "Bursts end with two piercing pellets.", "연사 끝에 관통 산탄 2발을 쏩니다.", ["MarauderAddPenetratingBuckshot"], [2], {"maxCount": 2}),
    (203106, MARAUDER, CHAIN, "Long Spread", "원거리 산탄", "Pellets fly 50% farther.", "산탄 사거리 +50%.", ["MarauderIncreaseBuckshotRange"], [50], {"parentCardIDs": [203105], "maxCount": 2}),
    (203107, MARAUDER, CHAIN, "Floating Lightning", "부유 번개", "Explosions leave a floating lightning.", "폭발 자리에 부유 번개를 남깁니다.", ["MarauderAddFloatingLightning"], [1], {"parentCardIDs": [203104], "maxCount": 2}),
    (203108, MARAUDER, CHAIN, "High-Energy Core", "고에너지 핵", "Explosions burst again at their core.", "폭발 중심부가 한 번 더 터집니다.", ["MarauderAddHighEnergyExplosion"], [0], {"parentCardIDs": [203102], "maxCount": 1}),
    (203109, MARAUDER, COMMON, "Piercing Shells", "관통 포탄", "Shells pass through one enemy.", "포탄이 적 하나를 관통합니다.", ["MarauderAddShockPenetration"], [1], {"maxCount": 1}),
    # The Templer's and Thor's spawn cards ask for level 1 too, so a locked hero is never offered.
    (204101, TEMPLER, SPAWN, "Templer", "템플러", "Deploys the Templer.", "템플러를 배치합니다.", [], [], {"unitLevelLimit": 1}),
    (204102, TEMPLER, COMMON, "Charged Storms", "충전된 폭풍", "Damage +20%.", "피해량 +20%.", ["CommonIncreaseDamage"], [20], {"cardRank": 1, "maxCount": 5}),
    (204103, TEMPLER, COMMON, "Chain Storm", "연쇄 폭풍", "Storms bounce once more.", "폭풍이 한 번 더 튕깁니다.", ["TemplerIncreaseLightningBounceCount"], [1], {"cardRank": 1, "maxCount": 3}),
    (204104, TEMPLER, COMMON, "Static Shock", "정전기 충격", "Storms paralyse enemies.", "폭풍이 적을 마비시킵니다.", ["TemplerAddParalysisEffect"], [0], {"cardRank": 1, "maxCount": 1}),
    (204105, TEMPLER, CHAIN, "Lasting Shock", "지속 충격", "Paralysis lasts 30% longer.", "마비 지속 시간 +30%.", ["TemplerIncreaseParalysisDuration"], [30], {"cardRank": 1, "parentCardIDs": [204104], "maxCount": 2}),
    (204106, TEMPLER, CHAIN, "Storm Seeds", "폭풍의 씨앗", "Paralysed enemies call small storms.", "마비된 적에게 소형 폭풍이 내립니다.", ["TemplerTriggerMiniStorm"], [0], {"cardRank": 1, "parentCardIDs": [204104], "maxCount": 1}),
    (204107, TEMPLER, COMMON, "Twin Storm", "쌍둥이 폭풍", "A phantom storm flies beside each storm.", "폭풍마다 환영 폭풍이 함께 날아갑니다.", ["TemplerAddStormPhantom"], [0], {"cardRank": 1, "maxCount": 1}),
    (204108, TEMPLER, CHAIN, "Quick Charge", "빠른 충전", "Cooldown -15%.", "재사용 대기 시간 -15%.", ["TemplerDecreaseCooldown"], [15], {"cardRank": 1, "parentCardIDs": [204102], "maxCount": 2}),
    (206101, THOR, SPAWN, "Thor", "토르", "Deploys Thor.", "토르를 배치합니다.", [], [], {"unitLevelLimit": 1}),
    (206102, THOR, COMMON, "Heavy Hammer", "무거운 망치", "Damage +20%.", "피해량 +20%.", ["CommonIncreaseDamage"], [20], {"cardRank": 1, "maxCount": 5}),
    (206103, THOR, COMMON, "Ricochet", "도탄", "The hammer bounces once more.", "망치가 한 번 더 튕깁니다.", ["ThorIncreaseHammerBounceCount"], [1], {"cardRank": 1, "maxCount": 3}),
    (206104, THOR, COMMON, "Long Charge", "긴 충전", "Charging lasts 0.5 s longer.", "충전 시간이 0.5초 늘어납니다.", ["ThorIncreaseChargingTime"], [0.5], {"cardRank": 1, "maxCount": 2}),
    (206105, THOR, CHAIN, "Gathered Might", "모은 힘", "Longer charges widen the blast.", "충전이 길수록 폭발이 넓어집니다.", ["ThorChargingTimeBasedExplosionRadius"], [0], {"cardRank": 1, "parentCardIDs": [206104], "maxCount": 1}),
    (206106, THOR, COMMON, "Thunder Field", "번개 장판", "Explosions leave a 3 s lightning field.", "폭발 자리에 3초간 번개 장판이 남습니다.", ["ThorCreateLightningFieldAfterExplosion"], [3], {"cardRank": 1, "maxCount": 1}),
    (206107, THOR, CHAIN, "Static Field", "정전기 장판", "Lightning fields deal 30% more damage.", "번개 장판 피해 +30%.", ["ThorIncreaseLightningFieldDamage"], [30], {"cardRank": 1, "parentCardIDs": [206106], "maxCount": 2}),
    (206108, THOR, COMMON, "Wrath Bolts", "분노의 전격", "Explosions release two wrath bolts.", "폭발 시 분노의 전격 2개를 발사합니다.", ["ThorCreateWrathLightningOnHit"], [2], {"cardRank": 1, "maxCount": 1}),
    (206109, THOR, PROMOTION, "Storm Caller", "폭풍 소환", "Cooldown runs 20% faster.", "재사용 대기 시간이 20% 빨리 돌아옵니다.", ["ThorIncreaseCooldownAcceleration"], [20], {"cardRank": 1}),
    (205101, ARCHON, SPAWN, "Archon", "아콘", "Deploys the Archon.", "아콘을 배치합니다.", [], [], {}),
    (205102, ARCHON, COMMON, "Focused Beam", "집중 광선", "Damage +20%.", "피해량 +20%.", ["CommonIncreaseDamage"], [20], {"maxCount": 5}),
    (205103, ARCHON, COMMON, "Long Beam", "지속 광선", "Laser duration +20%.", "레이저 지속 시간 +20%.", ["ArchonIncreaseLaserDuration"], [20], {"maxCount": 3}),
    (205104, ARCHON, COMMON, "Wide Beam", "광폭 광선", "Laser width +25%.", "레이저 폭 +25%.", ["ArchonIncreaseLaserWidth"], [25], {"maxCount": 3}),
    (205105, ARCHON, COMMON, "Prism", "프리즘", "Laser reflects once more.", "레이저가 한 번 더 반사됩니다.", ["ArchonIncreaseLaserReflection"], [1], {"maxCount": 2}),
    (205106, ARCHON, CHAIN, "Sweeping Laser", "휩쓰는 레이저", "Adds a sweeping laser.", "휩쓰는 레이저를 추가합니다.", ["ArchonAddSweepingLaser"], [1], {"parentCardIDs": [205103], "maxCount": 2}),
    (205107, ARCHON, CHAIN, "Auxiliary Laser", "보조 레이저", "Adds an auxiliary laser.", "보조 레이저를 추가합니다.", ["ArchonAddAuxiliaryLaser"], [1], {"parentCardIDs": [205104], "maxCount": 2}),
    (205108, ARCHON, CHAIN, "Exposing Light", "노출의 빛", "Lasers make enemies vulnerable.", "레이저가 적을 취약하게 만듭니다.", ["ArchonAddVulnerabilityDebuff"], [0], {"parentCardIDs": [205102], "maxCount": 1}),
    (205109, ARCHON, CHAIN, "Heavy Light", "무거운 빛", "Lasers slow enemies.", "레이저가 적을 느리게 합니다.", ["ArchonAddSlowDebuff"], [0], {"parentCardIDs": [205102], "maxCount": 1}),
    (205110, ARCHON, CHAIN, "Lingering Light", "잔광", "Debuffs last 30% longer.", "약화 효과 지속 시간 +30%.", ["ArchonIncreaseDebuffDuration"], [30], {"parentCardIDs": [205108, 205109], "maxCount": 2}),
    (205111, ARCHON, CHAIN, "Mirror Array", "거울 배열", "Auxiliary lasers reflect.", "보조 레이저가 반사됩니다.", ["ArchonAuxiliaryLaserReflection"], [1], {"parentCardIDs": [205107], "maxCount": 1}),
    (205112, ARCHON, PROMOTION, "Paralysing Light", "마비의 빛", "Lasers paralyse enemies.", "레이저가 적을 마비시킵니다.", ["ArchonAddParalysisDebuff"], [0], {}),
    (205113, ARCHON, PROMOTION, "Overcharge", "과충전", "Cooldown runs 20% faster.", "재사용 대기 시간이 20% 빨리 돌아옵니다.", ["ArchonIncreaseCooldownAcceleration"], [20], {}),
    (205114, ARCHON, COMBO, "Weak Point", "약점 포착", "More damage to debuffed enemies.", "약화된 적에게 더 큰 피해.", ["ArchonDebuffBasedDamageIncrease"], [10], {"combineCondition": 2}),
    (205115, ARCHON, COMMON, "Shattering Light", "파쇄의 빛", "Lasers may rupture enemies.", "레이저가 적을 파열시킬 수 있습니다.", ["ArchonAddRuptureEffect"], [15], {"maxCount": 2}),
]
card_rows = [card_row(*card) for card in CARDS]
card_assets = [(row["cardID"], dict(row)) for row in card_rows]

# ------------------------------------------------------------------ heroes, base, levels, elite rewards
marine = {
    "unitID": 1101, "unitName": text("unit_name_marine", "Marine", "마린"),
    "unitDescription": text("unit_desc_marine", "A steady rifleman who never leaves the line.", "전선을 지키는 든든한 소총수."),
    "unitPrefab": "Prefabs/Units/Marine", "unitRaceType": 1, "unitType": "Marine",
    "damage": 12.0, "attackSpeed": 1.2, "range": 7.0, "projectileSpeed": 14.0, "maxProjectileCount": 1,
    "maxBounceCount": 0, "canMove": True, "moveSpeed": 0.0, "Penetration": 1, "critPercentage": 0.05, "critDamage": 1.5,
}
archon = {
    "unitID": 1501, "unitName": text("unit_name_archon", "Archon", "아콘"),
    "unitDescription": text("unit_desc_archon", "Burns lines of enemies with a piercing laser.", "관통 레이저로 적의 줄을 불태웁니다."),
    "unitPrefab": "Prefabs/Units/Archon", "spritePath": "Sprites/Units/Archon", "unitRaceType": 5, "unitType": "Archon",
    "splashDamage": 8.0, "duration": 1.5, "damageInterval": 0.25, "cooldown": 4.0, "range": 7.0, "width": 0.6,
    "maxPierceCount": 3.0, "maxBounceCount": 0, "critPercentage": 0.05, "critDamage": 1.5, "sweepingLaserMoveSpeed": 2.0,
}
turret = {
    "unitID": 1201, "unitName": text("unit_name_turret", "Turret", "터렛"),
    "unitDescription": text("unit_desc_turret", "Rains homing missiles that burst on impact.", "유도 미사일을 퍼부어 착탄 시 폭발시킵니다."),
    "unitPrefab": "Prefabs/Units/Turret", "spritePath": "Sprites/Units/Turret", "unitRaceType": 2, "unitType": "Turret",
    "damage": 10.0, "splashDamage": 0.6, "explosionRadius": 1.2, "cooldown": 2.5, "range": 7.0, "missileSpeed": 4.0,
    "missileLifetime": 7.0, "maxMissileCount": 2, "critPercentage": 0.05, "critDamage": 1.5,
}
marauder = {
    "unitID": 1102, "unitName": text("unit_name_marauder", "Marauder", "마라우더"),
    "unitDescription": text("unit_desc_marauder", "Lobs shells that burst in a fan behind the first enemy hit.", "첫 적중 대상 뒤로 부채꼴 폭발을 일으키는 포탄을 쏩니다."),
    "unitPrefab": "Prefabs/Units/Marauder", "spritePath": "Sprites/Units/Marauder", "unitRaceType": 1, "unitType": "Marauder",
    "damage": 10.0, "splashDamage": 0.6, "explosionRadius": 1.5, "cooldown": 2.0, "range": 7.0, "knockBack": 1.5,
    "critPercentage": 0.05, "critDamage": 1.5, "fanAngle": 90.0,
}
templer = {
    "unitID": 1502, "unitName": text("unit_name_templer", "Templer", "사도"),
    "unitDescription": text("unit_desc_templer", "Templer fights beside the Marine.", "사도(이)가 마린과 함께 싸웁니다."),
    "unitPrefab": "Prefabs/Units/Templer", "spritePath": "Sprites/Units/Templer", "unitRaceType": 5, "unitType": "Templer",
    "damage": 14.0, "bounceCount": 2, "bounceRange": 3.0, "cooldown": 2.5, "range": 7.0, "projectileSpeed": 6.0,
    "maxProjectileCount": 1, "critPercentage": 0.05, "critDamage": 1.5,
}
thor = {
    "unitID": 1503, "unitName": text("unit_name_thor", "Thor", "토르"),
    "unitDescription": text("unit_desc_thor", "Thor fights beside the Marine.", "토르(이)가 마린과 함께 싸웁니다."),
    "unitPrefab": "Prefabs/Units/Thor", "spritePath": "Sprites/Units/Thor", "unitRaceType": 5, "unitType": "Thor",
    "splashDamage": 22.0, "damageRadius": 1.5, "cooldown": 3.0, "range": 7.0, "critPercentage": 0.05, "critDamage": 1.5,
    "chargingDelay": 1.0,
}
base = {"id": 1, "baseName": text("base_name_vordan", "Vordan", "보르단"), "maxHealth": 1000.0,
        "detectionRange": 3.0, "basePrefabPath": "Prefabs/Base/Vordan"}
levels = []
for lv in range(1, 31):
    need = 0 if lv == 1 else (7 if lv == 2 else int(round(7 * 1.35 ** (lv - 2))))
    levels.append((lv, {"playerLevel": lv, "requiredExp": need, "rewardGold": 0 if lv == 1 else 200 + 100 * lv,
                        "rewardGem": 0 if lv == 1 else 10 + 5 * (lv // 5)}))
elite_rewards = [
    (1, {"settingID": 1, "settingName": "Beginner", "settingDescription": "Offer after an elite or boss kill, levels 1-10",
         "bonusSelectionChance": 0.2, "allCardsChance": 0.1, "adSelectionPerStage": 1, "cardChoiceCount": 3,
         "minLevel": 1, "maxLevel": 10, "isActive": True}),
    (2, {"settingID": 2, "settingName": "Veteran", "settingDescription": "Offer after an elite or boss kill, levels 11-30",
         "bonusSelectionChance": 0.1, "allCardsChance": 0.05, "adSelectionPerStage": 1, "cardChoiceCount": 3,
         "minLevel": 11, "maxLevel": 30, "isActive": True}),
]

# ------------------------------------------------------------------ write
write_table("StageData", stage_rows)
write_table("WaveData", wave_rows)
write_table("EnemyData", enemy_rows)
write_table("CardData", card_rows)
write_table("StageRewardData", reward_rows)
write_table("StageExtraRewardData", extra_rows)
write_table("DynamicBalancingData", balancing_rows)
write_table("CurrencyData", currency_rows)
write_table("CurrencySettingsData", currency_settings)
write_table("StaminaSettingData", stamina_rows)
write_assets("EnemyData", enemy_assets)
write_assets("CardData", card_assets)
write_assets("StageRewardData", [(r["stageID"], r) for r in reward_rows])
write_assets("StageExtraRewardData", [("%04d" % r["index"], r) for r in extra_rows])
write_assets("CurrencyData", currency_assets)
write_assets("CurrencySettingsData", [(r["settingID"], r) for r in currency_settings])
write_assets("StaminaSettingData", [(r["settingName"], r) for r in stamina_rows])
write_assets("MarineData", [(1101, marine)])
write_assets("ArchonData", [(1501, archon)])
write_assets("TurretData", [(1201, turret)])
write_assets("MarauderData", [(1102, marauder)])
write_assets("TemplerData", [(1502, templer)])
write_assets("ThorData", [(1503, thor)])
# The looks a worn Vordan skin picks (its `vordanId`): the same structure in other colours.
base_looks = [(look, dict(base, id=look, baseName=text("base_name_vordan_%d" % look, en, ko),
                          basePrefabPath="Prefabs/Base/Vordan%d" % look))
              for look, en, ko in ((2, "Vordan Rampart", "보르단 성벽"), (3, "Vordan Spire", "보르단 첨탑"))]
write_assets("BaseData", [(1, base)] + base_looks)
write_assets("PlayerLevelData", [("%02d" % lv, row) for lv, row in levels])
write_assets("EliteRewardData", elite_rewards)
write_assets("UnitWeightSetting", weight_assets)
write_assets("DebuffData", debuff_assets)
write_assets("EnemyBookData", book_assets)

write_texts()
print("wrote %d stages, %d waves, %d enemies, %d cards, %d text keys" %
      (len(stage_rows), len(wave_rows), len(enemy_rows), len(card_rows), len(TEXTS["en"])))
