"""The AirMan's and the Ninja's shipped rows: their data assets, their spawn and battle cards (in
CardData.json and as card assets) and the cards' texts. Rerunning it replaces only these rows.

    python3 tools/content/hero_wind_shadow_tables.py
"""
from content_common import write_texts
from hero_common import CHAIN, COMBO, COMMON, PROMOTION, SPAWN, write_cards, write_hero

NINJA, AIRMAN = 10, 12
# A combo card asks for its partner at a rank (EUnitRankType): the Ninja and the Carrier at their first.
NINJA_RANK1, CARRIER_RANK1 = 37, 33
CARDS = [
    # id, hero, type, en name, ko name, en desc, ko desc, effects, values, extra
    # The spawn cards ask for level 1, so a locked hero is never offered.
    (207101, AIRMAN, SPAWN, "AirMan", "에어맨", "Deploys the AirMan.", "에어맨을 배치합니다.", [], [], {"unitLevelLimit": 1}),
    (207102, AIRMAN, COMMON, "Gale Force", "강풍", "Damage +20%.", "피해량 +20%.", ["AirManIncreaseDamage"], [20], {"cardRank": 1, "maxCount": 5}),
    (207103, AIRMAN, COMMON, "Wide Winds", "넓은 바람", "Winds are 20% larger.", "바람의 크기가 20% 커집니다.", ["AirManIncreaseRange"], [20], {"cardRank": 1, "maxCount": 3}),
    (207104, AIRMAN, COMMON, "Long Winds", "먼 바람", "Winds fly 20% farther.", "바람이 20% 더 멀리 날아갑니다.", ["AirManIncreaseDistance"], [20], {"cardRank": 1, "maxCount": 3}),
    (207105, AIRMAN, COMMON, "Whirlpool", "소용돌이", "Ending winds leave a whirlpool.", "바람이 끝난 자리에 소용돌이가 남습니다.", ["AirManCreateWhirlpoolOnExpire"], [0.25], {"cardRank": 1, "maxCount": 1}),
    (207106, AIRMAN, CHAIN, "Deep Whirlpool", "깊은 소용돌이", "Whirlpools deal 30% more damage.", "소용돌이 피해 +30%.", ["AirManIncreaseWhirlpoolDamage"], [30], {"cardRank": 1, "parentCardIDs": [207105], "maxCount": 2}),
    (207107, AIRMAN, COMMON, "Jet Stream", "제트 기류", "Winds leave a stream that pushes enemies.", "바람이 적을 밀어내는 기류를 남깁니다.", ["AirManAddJetStream"], [1.5], {"cardRank": 1, "maxCount": 1}),
    (207108, AIRMAN, COMBO, "Split Field", "이중 분열", "Ending winds split in two (with the Ninja).", "바람이 끝나면 둘로 갈라집니다 (닌자와 함께).", ["AirManSplitFieldOnExpire"], [0], {"cardRank": 1, "combineCondition": NINJA_RANK1}),
    (207109, AIRMAN, COMBO, "Binary Stars", "쌍성", "Winds become twin orbiting winds (with the Carrier).", "바람이 서로 도는 쌍성이 됩니다 (우주모함과 함께).", ["AirManSplitIntoBinaryStars"], [0], {"cardRank": 1, "combineCondition": CARRIER_RANK1}),
    (208101, NINJA, SPAWN, "Ninja", "닌자", "Deploys the Ninja.", "닌자를 배치합니다.", [], [], {"unitLevelLimit": 1}),
    (208102, NINJA, COMMON, "Sharp Blades", "날카로운 칼날", "Damage +20%.", "피해량 +20%.", ["CommonIncreaseDamage"], [20], {"cardRank": 1, "maxCount": 5}),
    (208103, NINJA, COMMON, "Chain Strike", "연쇄 베기", "One more extra strike per chain.", "연쇄마다 추가 공격 +1.", ["NinjaIncreaseExtraAttackLimit"], [1], {"cardRank": 1, "maxCount": 3}),
    (208104, NINJA, COMMON, "Shadow Clone", "분신", "One more shadow clone per attack.", "공격마다 분신 +1.", ["NinjaAddMainAttack"], [1], {"cardRank": 1, "maxCount": 2}),
    (208105, NINJA, COMMON, "Shuriken Throw", "수리검 투척", "Strikes throw shurikens.", "공격 시 수리검을 던집니다.", ["NinjaThrowShurikenAfterAttack"], [1], {"cardRank": 1, "maxCount": 1}),
    (208106, NINJA, CHAIN, "Splitting Shuriken", "분열 수리검", "Shurikens split more often.", "수리검이 더 자주 분열합니다.", ["NinjaShurikenSplitChance"], [30], {"cardRank": 1, "parentCardIDs": [208105], "maxCount": 2}),
    (208107, NINJA, COMMON, "Blast Strike", "폭발 베기", "Strikes explode around the target.", "공격 시 대상 주위가 폭발합니다.", ["NinjaAddExplosionOnAttack"], [1], {"cardRank": 1, "maxCount": 1}),
    (208108, NINJA, PROMOTION, "Killing Spree", "연속 처치", "Each kill raises the damage of the attack (up to 250%).", "처치할 때마다 공격의 피해가 오릅니다 (최대 250%).", ["NinjaIncreaseDamageOnKill"], [250], {"cardRank": 1}),
]
rows = write_cards(CARDS)

write_hero(1302, "AirMan", "에어맨", "AirMan fights beside the Marine.", "에어맨(이)가 마린과 함께 싸웁니다.", 3, {
    "splashDamage": 9.0, "damageRadius": 0.8, "damageInterval": 0.5, "projectileDistance": 9.0, "projectileSpeed": 3.0,
    "tractionForce": 3.0, "cooldown": 2.0, "range": 7.0, "critPercentage": 0.05, "critDamage": 1.5,
})
write_hero(1103, "Ninja", "닌자", "Ninja fights beside the Marine.", "닌자(이)가 마린과 함께 싸웁니다.", 1, {
    "damage": 12.0, "cooldown": 2.0, "range": 7.0, "maxAttackCount": 2, "critPercentage": 0.05, "critDamage": 1.5,
})

write_texts()
print("wrote %d cards and the AirMan and Ninja rows" % len(rows))
