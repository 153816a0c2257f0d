"""DrFrost's and the Dragoon's shipped rows: their data assets, their spawn and battle cards (in
CardData.json and as card assets), the cards' texts and the effect records of their blizzards and
lasers. Rerunning it replaces only these rows.

    python3 tools/content/hero_frost_dragoon_tables.py
"""
from content_common import write_texts
from hero_common import CHAIN, COMMON, PROMOTION, SPAWN, write_cards, write_effects, write_hero

DRFROST, DRAGOON = 3, 6
CARDS = [
    # id, hero, type, en name, ko name, en desc, ko desc, effects, values, extra
    # The spawn cards ask for level 1, so a locked hero is never offered.
    (211101, DRFROST, SPAWN, "DrFrost", "눈사람", "Deploys DrFrost.", "눈사람을 배치합니다.", [], [], {"unitLevelLimit": 1}),
    (211102, DRFROST, COMMON, "Long Winter", "긴 겨울", "Blizzards last 20% longer.", "블리자드 지속 시간 +20%.", ["DrFrostIncreaseBlizzardDuration"], [20], {"cardRank": 1, "maxCount": 3}),
    (211103, DRFROST, COMMON, "Wide Front", "넓은 전선", "Blizzards are 20% wider.", "블리자드 폭 +20%.", ["DrFrostIncreaseBlizzardWidth"], [20], {"cardRank": 1, "maxCount": 3}),
    (211104, DRFROST, COMMON, "Biting Cold", "살을 에는 추위", "Blizzards strike 15% more often.", "블리자드 피해 간격 -15%.", ["DrFrostDecreaseBlizzardInterval"], [15], {"cardRank": 1, "maxCount": 2}),
    (211105, DRFROST, COMMON, "Frost Disruption", "서리 교란", "Blizzard ticks stack disruption.", "블리자드가 교란을 중첩합니다.", ["DrFrostAddDisruptStack"], [0], {"cardRank": 1, "maxCount": 1}),
    (211106, DRFROST, CHAIN, "Shatter", "산산조각", "Full disruption stacks explode.", "교란이 가득 차면 폭발합니다.", ["DrFrostTriggerDisruptExplosion"], [1], {"cardRank": 1, "parentCardIDs": [211105], "maxCount": 2}),
    (211107, DRFROST, COMMON, "Deep Chill", "깊은 냉기", "Each tick slows a little more.", "틱마다 둔화가 조금 더 강해집니다.", ["DrFrostIncreaseSlowEffect"], [100], {"cardRank": 1, "maxCount": 1}),
    (211108, DRFROST, PROMOTION, "Ice Burst", "얼음 파열", "A blizzard explodes as it ends.", "블리자드가 끝날 때 폭발합니다.", ["DrFrostBlizzardEndExplosion"], [0], {"cardRank": 1}),
    (212101, DRAGOON, SPAWN, "Dragoon", "거북이", "Deploys the Dragoon.", "거북이를 배치합니다.", [], [], {"unitLevelLimit": 1}),
    (212102, DRAGOON, COMMON, "Long Beam", "긴 광선", "The laser lasts 20% longer.", "레이저 지속 시간 +20%.", ["DragoonIncreaseLaserDuration"], [20], {"cardRank": 1, "maxCount": 3}),
    (212103, DRAGOON, COMMON, "Rapid Pulse", "빠른 펄스", "The laser hits 15% more often.", "레이저 피해 간격 -15%.", ["DragoonDecreaseLaserInterval"], [15], {"cardRank": 1, "maxCount": 2}),
    (212104, DRAGOON, COMMON, "Refraction", "굴절", "The laser refracts to one more enemy.", "레이저가 적 하나에게 더 굴절됩니다.", ["DragoonIncreaseRefractionCount"], [1], {"cardRank": 1, "maxCount": 3}),
    (212105, DRAGOON, CHAIN, "Tractor Beam", "견인 광선", "Refraction lasers pull enemies to the target.", "굴절 레이저가 적을 대상 쪽으로 끌어당깁니다.", ["DragoonPullEnemiesWithRefraction"], [3], {"cardRank": 1, "parentCardIDs": [212104], "maxCount": 1}),
    (212106, DRAGOON, COMMON, "Focused Lens", "집광 렌즈", "Laser damage +20%.", "레이저 피해량 +20%.", ["DragoonIncreaseLaserDamage"], [20], {"cardRank": 1, "maxCount": 5}),
    (212107, DRAGOON, COMMON, "Burn Through", "관통 가열", "Hits on one target grow up to double.", "같은 대상 타격 피해가 최대 두 배까지 오릅니다.", ["DragoonStackDamageOnSameTarget"], [200], {"cardRank": 1, "maxCount": 1}),
    (212108, DRAGOON, PROMOTION, "Second Emitter", "보조 발사기", "A second laser strikes a distant enemy.", "보조 레이저가 멀리 있는 적을 공격합니다.", ["DragoonAddAuxiliaryLaser"], [1], {"cardRank": 1}),
]
rows = write_cards(CARDS)

write_hero(1301, "DrFrost", "눈사람", "DrFrost's drones raise blizzards across the lane.",
           "눈사람의 드론이 전장을 가로지르는 블리자드를 일으킵니다.", 3, {
               "splashDamage": 9.0, "duration": 3.0, "width": 2.5, "damageInterval": 0.5, "slowEffect": 0.3,
               "cooldown": 1.5, "range": 8.0, "critPercentage": 0.05, "critDamage": 1.5,
           })
write_hero(1401, "Dragoon", "거북이", "The Dragoon holds a wavy laser on its target.",
           "거북이가 물결치는 레이저로 대상을 계속 공격합니다.", 4, {
               "damage": 5.0, "duration": 2.0, "damageInterval": 0.2, "cooldown": 1.5, "range": 8.0, "deflectCount": 3,
               "critPercentage": 0.05, "critDamage": 1.5,
           })

# The heroes' effect records.
EFFECTS = [
    (1801, "IceDroneEffect", "Effects/DrFrost/IceDroneEffect", 0.3),
    (1804, "FrostExplosion", "Effects/DrFrost/FrostExplosion", 0.4),
    (1805, "FrostTeleportStart", "Effects/DrFrost/FrostTeleportStart", 0.2),
    (1806, "FrostTeleportEnd", "Effects/DrFrost/FrostTeleportEnd", 0.2),
    (1807, "VFX_Frost_Ice_Explo", "Effects/DrFrost/VFX_Frost_Ice_Explo", 0.5),
    (2200, "VFX_Frost_Hit", "Effects/DrFrost/VFX_Frost_Hit", 0.2),
    (2202, "VFX_ChainVFX_Hit_Explo", "Effects/Dragoon/VFX_ChainVFX_Hit_Explo", 0.3),
]
write_effects(EFFECTS)

write_texts()
print("wrote %d cards, %d effect records and the DrFrost and Dragoon rows" % (len(rows), len(EFFECTS)))
