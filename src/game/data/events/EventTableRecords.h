#pragma once
// The rows of the event tables that share one shape across events: packages, pass levels,
// progress rewards, quests and roulette slots. Each event's table has its own text row (an alias
// of the shared one) and its own runtime record (a distinct type over the shared fields). The text
// rows hold -1 in their reward and cost types when new, so a row without such a key reads None.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/events/kit/EPurchaseType.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/shops/EShopCycleType.h"
#include "game/progress/quests/EDailyQuestCondition.h"

namespace game {

// ---------------------------------------------------------------- packages (key: id)

struct EventPackageDataJsonData {
  int32_t id = 0;
  int32_t purchaseType = 0;
  int32_t rewardAmount = 0;  // of the event's own currency
  bool isAd = false;
  int32_t costType = -1;
  int32_t costAmount = 0;
  std::string iapProductId;
  int32_t purchaseLimit = 0;
  int32_t shopCycleType = 0;
  VORDAN_JSON_FIELDS(EventPackageDataJsonData, id, purchaseType, rewardAmount, isAd, costType, costAmount,
                     iapProductId, purchaseLimit, shopCycleType)
};

struct EventPackageDataSO : engine::DataAsset {
  int32_t id = 0;
  EPurchaseType purchaseType = EPurchaseType::Purchase;
  int32_t rewardAmount = 0;
  bool isAd = false;
  ECurrencyType costType = ECurrencyType::None;
  int32_t costAmount = 0;
  std::string iapProductId;
  int32_t purchaseLimit = 0;
  EShopCycleType shopCycleType = EShopCycleType::Daily;
};

using BurgerPyramidPackageDataJsonData = EventPackageDataJsonData;
using LuckyRollPackageDataJsonData = EventPackageDataJsonData;
struct BurgerPyramidPackageDataSO : EventPackageDataSO {};
struct LuckyRollPackageDataSO : EventPackageDataSO {};

// ---------------------------------------------------------------- pass levels (key: level)

struct EventPassDataJsonData {
  int32_t level = 0;
  int32_t firstRewardType = -1;  // free track
  int32_t firstRewardValue = 0;
  int32_t secondRewardType = -1;  // premium track
  int32_t secondRewardValue = 0;
  int32_t battlePassLevelXP = 0;
  VORDAN_JSON_FIELDS(EventPassDataJsonData, level, firstRewardType, firstRewardValue, secondRewardType,
                     secondRewardValue, battlePassLevelXP)
};

struct EventPassDataSO : engine::DataAsset {
  int32_t level = 0;
  ECurrencyType firstRewardType = ECurrencyType::None;
  int32_t firstRewardValue = 0;
  ECurrencyType secondRewardType = ECurrencyType::None;
  int32_t secondRewardValue = 0;
  int32_t battlePassLevelXP = 0;
};

using BurgerPyramidPassDataJsonData = EventPassDataJsonData;
using LuckyRollPassDataJsonData = EventPassDataJsonData;
using LuckyMinionPassDataJsonData = EventPassDataJsonData;
struct BurgerPyramidPassDataSO : EventPassDataSO {};
struct LuckyRollPassDataSO : EventPassDataSO {};
struct LuckyMinionPassDataSO : EventPassDataSO {};

// ---------------------------------------------------------------- progress rewards (key: index)

struct EventProgressDataJsonData {
  int32_t index = 0;
  int32_t requiredTickets = 0;
  int32_t rewardType = -1;
  int32_t rewardAmount = 0;
  bool loop = false;  // a repeating reward
  VORDAN_JSON_FIELDS(EventProgressDataJsonData, index, requiredTickets, rewardType, rewardAmount, loop)
};

struct EventProgressDataSO : engine::DataAsset {
  int32_t index = 0;
  int32_t requiredTickets = 0;
  ECurrencyType rewardType = ECurrencyType::None;
  int32_t rewardAmount = 0;
  bool loop = false;
};

using BurgerPyramidProgressDataJsonData = EventProgressDataJsonData;
using LuckyRollProgressRewardDataJsonData = EventProgressDataJsonData;
struct BurgerPyramidProgressDataSO : EventProgressDataSO {};
struct LuckyRollProgressRewardDataSO : EventProgressDataSO {};

// ---------------------------------------------------------------- quests (key: eventquestID)

struct EventQuestDataJsonData {
  int32_t eventquestID = 0;
  std::string questName;
  int32_t condition = 0;
  int32_t requiredValue = 0;
  int32_t rewardAmount = 0;  // of the event currency
  int32_t passExp = 0;
  VORDAN_JSON_FIELDS(EventQuestDataJsonData, eventquestID, questName, condition, requiredValue, rewardAmount, passExp)
};

struct EventQuestDataSO : engine::DataAsset {
  int32_t eventquestID = 0;
  std::string questName;
  EDailyQuestCondition condition = EDailyQuestCondition::None;
  int32_t requiredValue = 0;
  int32_t rewardAmount = 0;
  int32_t passExp = 0;
};

using BurgerPyramidQuestDataJsonData = EventQuestDataJsonData;
using LuckyRollQuestDataJsonData = EventQuestDataJsonData;
using LuckyMinionQuestDataJsonData = EventQuestDataJsonData;
struct BurgerPyramidQuestDataSO : EventQuestDataSO {};
struct LuckyRollQuestDataSO : EventQuestDataSO {};
struct LuckyRoll2QuestDataSO : LuckyRollQuestDataSO {};  // the second lucky-roll variant
struct LuckyMinionQuestDataSO : EventQuestDataSO {};

// ---------------------------------------------------------------- roulette slots (key: index)

// A burger-pyramid floor's slot; a floor's slots go by slotIndex, and its target row's nextFloor
// is that floor's pity threshold.
struct BurgerPyramidTableJsonData {
  int32_t index = 0;
  int32_t floorType = 0;
  int32_t slotIndex = 0;
  int32_t rewardType = -1;
  bool isSkinBox = false;
  bool isTarget = false;
  bool isAnnounce = false;
  int32_t rewardBoxId = 0;
  std::string skinBoxName;
  int32_t nextFloor = 0;
  int32_t rewardAmount = 0;
  int32_t weight = 0;
  VORDAN_JSON_FIELDS(BurgerPyramidTableJsonData, index, floorType, slotIndex, rewardType, isSkinBox, isTarget,
                     isAnnounce, rewardBoxId, skinBoxName, nextFloor, rewardAmount, weight)
};

struct BurgerPyramidTableSO : engine::DataAsset {
  int32_t index = 0;
  int32_t floorType = 0;
  int32_t slotIndex = 0;
  ECurrencyType rewardType = ECurrencyType::None;
  bool isSkinBox = false;
  bool isTarget = false;
  bool isAnnounce = false;
  int32_t rewardBoxId = 0;
  std::string skinBoxName;
  int32_t nextFloor = 0;
  int32_t rewardAmount = 0;
  int32_t weight = 0;
};

struct LuckyMinionTableDataJsonData {
  int32_t index = 0;
  int32_t slotIndex = 0;
  int32_t rewardType = -1;
  int32_t rewardAmount = 0;
  int32_t weight = 0;
  VORDAN_JSON_FIELDS(LuckyMinionTableDataJsonData, index, slotIndex, rewardType, rewardAmount, weight)
};

struct LuckyMinionTableDataSO : engine::DataAsset {
  int32_t index = 0;
  int32_t slotIndex = 0;
  ECurrencyType rewardType = ECurrencyType::None;
  int32_t rewardAmount = 0;
  int32_t weight = 0;
};

}  // namespace game
