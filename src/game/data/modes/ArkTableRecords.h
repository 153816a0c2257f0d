/*
 * Describes each Ark table as a pair of types: a plain record with defaults and its list of JSON
 * fields, and a final asset type that inherits both DataAsset and that record. Code holding an
 * asset can therefore read the record's fields directly, and a loader can sort by them. A new
 * table needs the pair, a registration in the source file and, if it is to be read, a folder or
 * path constant with a load function in ArkDataTables. A new field has to be added to the JSON
 * list as well as to the struct.
 */
#pragma once
// The Ark's data-asset tables (gacha weights, modules, option costs, pass, patrol, ranking rewards
// and bands, shop, skip packages, stage rewards, and two ban lists no table reads) and the Ark
// mode's gameplay configuration ("Configs/ArkGameplayConfig"). ArkDataTables loads each folder as
// the Ark data service reads it: null assets left out, sorted by the table's key where it has one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/util/Json.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/shops/EShopCycleType.h"
#include "game/modes/ark/EModuleType.h"
#include "game/modes/patrol/EPatrolType.h"

namespace game {

// One row of weights for a kind of gacha. Nothing here makes the five weights add up to 100, so a
// reader must divide by their sum: weights 60, 20, 10, 5 and 5 give the first 60 percent, while
// 30, 10, 5, 0 and 5 give it 30 of 50, also 60 percent.
struct ArkGachaConfigData {
  int32_t index = 0;
  std::string gachaTypeName;
  int32_t commonWeight = 0;
  int32_t chainWeight = 0;
  int32_t promotionWeight = 0;
  int32_t comboWeight = 0;
  int32_t moduleWeight = 0;
  VORDAN_JSON_FIELDS(ArkGachaConfigData, index, gachaTypeName, commonWeight, chainWeight, promotionWeight, comboWeight,
                     moduleWeight)
};
struct ArkGachaConfigDataSO final : engine::DataAsset, ArkGachaConfigData {
  static constexpr const char* FOLDER = "ScriptableObjects/ArkGachaConfigData";
  static void RegisterAssetLoader();
};

// A drawable module. Its id must not be 0, or LoadModules leaves it out.
struct ArkModuleData {
  int32_t moduleId = 0;
  std::string moduleName;
  std::string moduleDescription;
  EModuleType moduleType = EModuleType::None;
  // The length is not fixed and is 0 by default, so check the size before reading an entry.
  std::vector<float> effectValues;
  int32_t weight = 0;
  VORDAN_JSON_FIELDS(ArkModuleData, moduleId, moduleName, moduleDescription, moduleType, effectValues, weight)
};
struct ArkModuleDataSO final : engine::DataAsset, ArkModuleData {
  static constexpr const char* FOLDER = "ScriptableObjects/ArkModuleData";
  static void RegisterAssetLoader();
};

// Costs held in one row with a field per step. Slots have costs 1 to 4, but rank costs start at 2,
// so there is no field for rank 1.
struct ArkOptionData1 {
  int32_t index = 0;
  int32_t slotUnlockCost1 = 0;
  int32_t slotUnlockCost2 = 0;
  int32_t slotUnlockCost3 = 0;
  int32_t slotUnlockCost4 = 0;
  int32_t rankUnlockCost2 = 0;
  int32_t rankUnlockCost3 = 0;
  int32_t rareKeyExchangeAmount = 0;
  int32_t epicKeyExchangeAmount = 0;
  VORDAN_JSON_FIELDS(ArkOptionData1, index, slotUnlockCost1, slotUnlockCost2, slotUnlockCost3, slotUnlockCost4,
                     rankUnlockCost2, rankUnlockCost3, rareKeyExchangeAmount, epicKeyExchangeAmount)
};
struct ArkOptionData1SO final : engine::DataAsset, ArkOptionData1 {
  // A full asset path, not a folder: the table is the single asset "1", which LoadOptionData1
  // loads directly.
  static constexpr const char* PATH = "ScriptableObjects/ArkOptionData1/1";
  static void RegisterAssetLoader();
};

// A price in one currency with its step per use. The number of uses is not part of the row, so
// whoever charges the price has to track it.
struct ArkOptionData2 {
  int32_t index = 0;
  ECurrencyType currencyType = ECurrencyType::None;
  int32_t cost = 0;
  int32_t increasePerUse = 0;
  VORDAN_JSON_FIELDS(ArkOptionData2, index, currencyType, cost, increasePerUse)
};
struct ArkOptionData2SO final : engine::DataAsset, ArkOptionData2 {
  static constexpr const char* FOLDER = "ScriptableObjects/ArkOptionData2";
  static void RegisterAssetLoader();
};

// Rewards of one pass level on three tracks. The second and third tracks can also name a module by
// id, while the first has only a currency and a value. LoadPass gives no sort key, so find a row
// by its level, not by its position in the list.
struct ArkPassData {
  int32_t level = 0;
  ECurrencyType firstRewardType = ECurrencyType::None;
  int32_t firstRewardValue = 0;
  ECurrencyType secondRewardType = ECurrencyType::None;
  int32_t secondRewardValue = 0;
  int32_t secondSlotModuleId = 0;
  ECurrencyType thirdRewardType = ECurrencyType::None;
  int32_t thirdRewardValue = 0;
  int32_t thirdSlotModuleId = 0;
  int32_t battlePassLevelXP = 0;
  VORDAN_JSON_FIELDS(ArkPassData, level, firstRewardType, firstRewardValue, secondRewardType, secondRewardValue,
                     secondSlotModuleId, thirdRewardType, thirdRewardValue, thirdSlotModuleId, battlePassLevelXP)
};
struct ArkPassDataSO final : engine::DataAsset, ArkPassData {
  static constexpr const char* FOLDER = "ScriptableObjects/ArkPassData";
  static void RegisterAssetLoader();
};

// A patrol reward: base amount plus an increase per step of cleared stages (the idle patrol's
// reward row shape).
struct PatrolRewardData {
  int32_t patrolRewardID = 0;
  ECurrencyType currencyType = ECurrencyType::None;
  EPatrolType patrolType = EPatrolType::Normal;
  // With a base of 100, an increase of 10 and an interval of 5, ten cleared stages make two steps
  // and the reward is 100 + 2 * 10 = 120.
  int32_t baseAmount = 0;
  int32_t increaseAmount = 0;
  // The default is 0, so code that divides by the interval must rule that out first.
  int32_t stageIncreaseInterval = 0;
  VORDAN_JSON_FIELDS(PatrolRewardData, patrolRewardID, currencyType, patrolType, baseAmount, increaseAmount,
                     stageIncreaseInterval)
};
struct ArkPatrolDataSO final : engine::DataAsset, PatrolRewardData {
  static constexpr const char* FOLDER = "ScriptableObjects/ArkPatrolData";
  static void RegisterAssetLoader();
};

// Rewards for one rank, with up to four currencies. LoadRankings sorts the rows by rank.
struct ArkRankingData {
  int32_t rank = 0;
  ECurrencyType currency1Type = ECurrencyType::None;
  // The digit is the number of the reward pair, not a ranking place: rank1Count is the amount of
  // currency1Type, rank2Count that of currency2Type, and so on.
  int32_t rank1Count = 0;
  ECurrencyType currency2Type = ECurrencyType::None;
  int32_t rank2Count = 0;
  ECurrencyType currency3Type = ECurrencyType::None;
  int32_t rank3Count = 0;
  ECurrencyType currency4Type = ECurrencyType::None;
  int32_t rank4Count = 0;
  int32_t rewardFrameId = 0;
  int32_t minClearStage = 0;
  VORDAN_JSON_FIELDS(ArkRankingData, rank, currency1Type, rank1Count, currency2Type, rank2Count, currency3Type,
                     rank3Count, currency4Type, rank4Count, rewardFrameId, minClearStage)
};
struct ArkRankingDataSO final : engine::DataAsset, ArkRankingData {
  static constexpr const char* FOLDER = "ScriptableObjects/ArkRankingData";
  static void RegisterAssetLoader();
};

// A band of ranking places between startRanking and endRanking. LoadRankingGroups sorts by index
// and not by startRanking, so the indexes must follow the order in which the bands should appear.
struct ArkRankingGroup {
  int32_t index = 0;
  int32_t startRanking = 0;
  int32_t endRanking = 0;
  int32_t minClearStage = 0;
  VORDAN_JSON_FIELDS(ArkRankingGroup, index, startRanking, endRanking, minClearStage)
};
struct ArkRankingGroupSO final : engine::DataAsset, ArkRankingGroup {
  static constexpr const char* FOLDER = "ScriptableObjects/ArkRankingGroup";
  static void RegisterAssetLoader();
};

struct ArkShopData {
  int32_t index = 0;
  std::string productId;
  // The product is a currency code here, unlike the time-limited shop, where productType is an
  // EProductType.
  ECurrencyType productType = ECurrencyType::None;
  EShopCycleType shopCycleType = EShopCycleType::Daily;
  int32_t rewardAmount = 0;
  int32_t maxCount = 0;
  bool isAd = false;
  int32_t adCoolTime = 0;
  VORDAN_JSON_FIELDS(ArkShopData, index, productId, productType, shopCycleType, rewardAmount, maxCount, isAd,
                     adCoolTime)
};
struct ArkShopDataSO final : engine::DataAsset, ArkShopData {
  static constexpr const char* FOLDER = "ScriptableObjects/ArkShopData";
  static void RegisterAssetLoader();
};

struct ArkSkipPackageData {
  int32_t index = 0;
  std::string productId;
  // These three amounts have defaults other than 0, so a row built without values already grants
  // 1000, 5 and 20. Set an amount to 0 explicitly if a package should not include it.
  int32_t rewardArkGem = 1000;
  int32_t rewardArkEpicGachaKey = 5;
  int32_t rewardArkRareGachaKey = 20;
  VORDAN_JSON_FIELDS(ArkSkipPackageData, index, productId, rewardArkGem, rewardArkEpicGachaKey, rewardArkRareGachaKey)
};
struct ArkSkipPackageDataSO final : engine::DataAsset, ArkSkipPackageData {
  static constexpr const char* FOLDER = "ScriptableObjects/ArkSkipPackageData";
  static void RegisterAssetLoader();
};

// One reward for reaching a stage. A row has a single currency, so several rewards at one stage
// take several rows with the same reqStage, and a lookup by stage should not stop at the first
// match.
struct ArkStageRewardData {
  int32_t index = 0;
  int32_t reqStage = 0;
  ECurrencyType currencyType = ECurrencyType::None;
  int32_t amount = 0;
  VORDAN_JSON_FIELDS(ArkStageRewardData, index, reqStage, currencyType, amount)
};
struct ArkStageRewardDataSO final : engine::DataAsset, ArkStageRewardData {
  static constexpr const char* FOLDER = "ScriptableObjects/ArkStageRewardData";
  static void RegisterAssetLoader();
};

// Ban lists of the Ark draws: their assets parse as data assets of these types, and no table or
// draw reads them (the Ark draws weigh only the gacha and module rows).
struct ArkModuleBanData {
  int32_t id = 0;
  int32_t moduleID = 0;
  int32_t weight = 0;
  VORDAN_JSON_FIELDS(ArkModuleBanData, id, moduleID, weight)
};
// There is no FOLDER constant in either ban list type, since ArkDataTables does not load them.
struct ArkModuleBanDataSO final : engine::DataAsset, ArkModuleBanData {
  static void RegisterAssetLoader();
};

struct ArkUnitBanData {
  int32_t id = 0;
  // The unit type is kept as text, while the race next to it is an enum.
  std::string UnitType;
  int32_t weight = 0;
  EUnitRaceType unitRaceType = EUnitRaceType::None;
  VORDAN_JSON_FIELDS(ArkUnitBanData, id, UnitType, weight, unitRaceType)
};
struct ArkUnitBanDataSO final : engine::DataAsset, ArkUnitBanData {
  static void RegisterAssetLoader();
};

struct ArkGameplayConfigData {
  // The name with its underscore is also the one in the JSON list, so renaming the field would
  // change the key the asset uses. The default places the spawn 1.5 below its reference height.
  float _spawnYOffset = -1.5f;
  VORDAN_JSON_FIELDS(ArkGameplayConfigData, _spawnYOffset)
};

// Declared as a class, so both bases need the word public; without it they would be private and
// the asset could not be used as a DataAsset from outside. Readers go through SpawnYOffset instead
// of the underscored field.
class ArkGameplayConfigSO final : public engine::DataAsset, public ArkGameplayConfigData {
 public:
  static constexpr const char* PATH = "Configs/ArkGameplayConfig";
  static void RegisterAssetLoader();

  float SpawnYOffset() const { return _spawnYOffset; }
};

// The Ark data service's view of its folders.
class ArkDataTables {
 public:
  // All load functions are static and return shared pointers, so the caller's list keeps its
  // assets alive. Nothing is stored here, and a caller that needs a table often should hold on to
  // the result.
  static std::vector<std::shared_ptr<ArkGachaConfigDataSO>> LoadGachaConfigs(engine::AssetDatabase& db);
  static std::vector<std::shared_ptr<ArkModuleDataSO>> LoadModules(engine::AssetDatabase& db);  // no moduleId 0
  // The only load function that returns a single asset instead of a list, so test the pointer
  // before using it.
  static std::shared_ptr<ArkOptionData1SO> LoadOptionData1(engine::AssetDatabase& db);
  static std::vector<std::shared_ptr<ArkOptionData2SO>> LoadOptionData2(engine::AssetDatabase& db);
  static std::vector<std::shared_ptr<ArkPassDataSO>> LoadPass(engine::AssetDatabase& db);
  static std::vector<std::shared_ptr<ArkPatrolDataSO>> LoadPatrol(engine::AssetDatabase& db);
  static std::vector<std::shared_ptr<ArkRankingDataSO>> LoadRankings(engine::AssetDatabase& db);
  static std::vector<std::shared_ptr<ArkRankingGroupSO>> LoadRankingGroups(engine::AssetDatabase& db);
  static std::vector<std::shared_ptr<ArkShopDataSO>> LoadShop(engine::AssetDatabase& db);
  static std::vector<std::shared_ptr<ArkSkipPackageDataSO>> LoadSkipPackages(engine::AssetDatabase& db);
  static std::vector<std::shared_ptr<ArkStageRewardDataSO>> LoadStageRewards(engine::AssetDatabase& db);
};

}  // namespace game
