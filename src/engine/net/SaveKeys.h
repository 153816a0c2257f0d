#pragma once
// The save catalogue: every kind of save record the client keeps on the game server, with its
// enumeration value and the key it is stored under. The client's save store builds its kinds and
// key maps from this table (game/save/SaveDataTypes.h) and the loopback server stores a record
// only under one of these keys, so the two cannot drift.
//
// Keys are lower case except "luckyRoll2", and are matched exactly (ordinal, case-sensitive).
// Value 35 is not used.

#include <array>
#include <cstddef>
#include <string_view>

// X(name, value, save key)
#define VORDAN_SAVE_KEYS(X) \
  X(Player, 0, "player") \
  X(Currency, 1, "currency") \
  X(Progress, 2, "progress") \
  X(Units, 3, "units") \
  X(Hero, 4, "hero") \
  X(Equipment, 5, "equipment") \
  X(Chips, 6, "chips") \
  X(DailyShop, 7, "dailyshop") \
  X(TimeLimitedShop, 8, "timelimitedshop") \
  X(MaterialShop, 9, "materialshop") \
  X(GoldShop, 10, "goldshop") \
  X(Patrol, 11, "patrol") \
  X(StaminaPurchase, 12, "staminapurchase") \
  X(SupplyStamina, 13, "supplystamina") \
  X(DailyQuest, 14, "dailyquest") \
  X(GuideQuest, 15, "guidequest") \
  X(Tutorial, 16, "tutorial") \
  X(System, 17, "system") \
  X(Rewards, 18, "rewards") \
  X(Skins, 19, "skins") \
  X(RankingProfile, 20, "rankingprofile") \
  X(HordeDungeon, 21, "hordedungeon") \
  X(Gacha, 22, "gacha") \
  X(VordanUpgrade, 23, "vordanupgrade") \
  X(VordanSkill, 24, "vordanskill") \
  X(VordanSkin, 25, "vordanskin") \
  X(BattlePass, 26, "battlepass") \
  X(Membership, 27, "membership") \
  X(LuckyDungeon, 28, "luckydungeon") \
  X(EnemyBook, 29, "enemybook") \
  X(UnitSkin, 30, "unitskin") \
  X(NewbiePackage, 31, "newbiepackage") \
  X(ClearPackage, 32, "clearpackage") \
  X(EquipmentPackage, 33, "equipmentpackage") \
  X(StagePlayTimeRecord, 34, "stageplaytimerecord") \
  X(EventZergling, 36, "eventzergling") \
  X(WastelandRevival, 37, "wastelandrevival") \
  X(CurtainCall, 38, "curtaincall") \
  X(Ark, 39, "ark") \
  X(LuckyCardPity, 40, "luckycardpity") \
  X(SpecialPriceShop, 41, "specialpriceshop") \
  X(LuckyRoll, 42, "luckyroll") \
  X(LuckyRoll2, 43, "luckyRoll2") \
  X(LimitedPackage, 44, "limitedpackage") \
  X(Preset, 45, "preset") \
  X(PunchKing, 46, "punchking") \
  X(Minion, 47, "minion") \
  X(NewbieTraining, 48, "newbietraining") \
  X(GemPackage, 49, "gempackage") \
  X(LuckyMinion, 50, "luckyminion") \
  X(RaceTower, 51, "racetower") \
  X(LuckyCapsule, 52, "luckycapsule") \
  X(Relics, 53, "relics") \
  X(Garanbee, 54, "garanbee") \
  X(RelicGacha, 55, "relicgacha") \
  X(BurgerPyramid, 56, "burgerpyramid") \
  X(ContentsContinue, 57, "contentscontinue") \
  X(InfinityCraft, 58, "infinitycraft")

namespace engine::net {

#define VORDAN_SAVE_KEY_TEXT_(name, value, key) std::string_view(key),
// Every save key, in the catalogue's order.
inline constexpr auto SAVE_KEYS = std::to_array({VORDAN_SAVE_KEYS(VORDAN_SAVE_KEY_TEXT_)});
#undef VORDAN_SAVE_KEY_TEXT_

// True when `key` is one of the catalogue's keys, exactly.
constexpr bool IsSaveKey(std::string_view key) {
  for (std::string_view saveKey : SAVE_KEYS) {
    if (saveKey == key) return true;
  }
  return false;
}

}  // namespace engine::net
