#pragma once
// The race tower's tables: stages with a health factor per race tower, waves (read as written, no
// list repair), clear rewards, the shop, the weekly opening of the race towers (table
// "RaceTowerWeeklyOepnData", spelled as the server has it), and the buff, rank-reward, server-price
// and achievement tables whose built-in copies are data assets with the text row's keys; the
// weekly row and the race-tower patrol reward also have asset forms that no reader loads.
// RaceTowerTableParsers turns the text rows into what the race-tower service keeps.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/shops/EShopCycleType.h"

namespace game {

struct RaceTowerStageDataData {
  int32_t stageID = 0;
  std::string stageName;
  std::string description;
  float humanHpCoefficient = 0.0f;
  float machineHpCoefficient = 0.0f;
  float ancientHpCoefficient = 0.0f;
  float alienHpCoefficient = 0.0f;
  float natureHpCoefficient = 0.0f;
  float stageAtkCoefficient = 0.0f;
  std::vector<int32_t> waveIDs;
  std::vector<int32_t> eliteEnemyIDs;
  std::vector<int32_t> eliteSpawnWaves;
  VORDAN_JSON_FIELDS(RaceTowerStageDataData, stageID, stageName, description, humanHpCoefficient,
                     machineHpCoefficient, ancientHpCoefficient, alienHpCoefficient, natureHpCoefficient,
                     stageAtkCoefficient, waveIDs, eliteEnemyIDs, eliteSpawnWaves)
};

struct RaceTowerWaveDataData {
  int32_t waveID = 0;
  std::vector<int32_t> enemyIDs;
  std::vector<int32_t> enemyCounts;
  std::vector<float> spawnIntervals;
  float spawnDelays = 0.0f;
  float waveHpCoefficients = 0.0f;
  float waveAtkCoefficients = 0.0f;
  VORDAN_JSON_FIELDS(RaceTowerWaveDataData, waveID, enemyIDs, enemyCounts, spawnIntervals, spawnDelays,
                     waveHpCoefficients, waveAtkCoefficients)
};

struct RaceTowerRewardDataData {
  int32_t stageID = 0;
  ECurrencyType rewardType1 = ECurrencyType::None;
  int32_t rewardAmount1 = 0;
  ECurrencyType rewardType2 = ECurrencyType::None;
  int32_t rewardAmount2 = 0;
  ECurrencyType sweepRewardType = ECurrencyType::None;
  int32_t sweepRewardAmount = 0;
  VORDAN_JSON_FIELDS(RaceTowerRewardDataData, stageID, rewardType1, rewardAmount1, rewardType2, rewardAmount2,
                     sweepRewardType, sweepRewardAmount)
};

struct RaceTowerShopDataData {
  int32_t itemID = 0;
  int32_t order = 0;
  ECurrencyType rewardCurrencyType = ECurrencyType::None;
  int32_t rewardAmount = 0;
  ECurrencyType costType = ECurrencyType::None;
  int32_t costAmount = 0;
  int32_t purchaseLimit = 0;
  EShopCycleType shopCycleType = EShopCycleType::Daily;
  int32_t reqStage = 0;
  VORDAN_JSON_FIELDS(RaceTowerShopDataData, itemID, order, rewardCurrencyType, rewardAmount, costType, costAmount,
                     purchaseLimit, shopCycleType, reqStage)
};

struct RaceTowerShopDataSO final : engine::DataAsset, RaceTowerShopDataData {
  static constexpr const char* FOLDER = "ScriptableObjects/RaceTowerShopData";
  static void RegisterAssetLoader();
};

// A weekly row as the table writes it: the race names of the towers open on `Day`.
struct RaceTowerWeeklyOpenRawData {
  int32_t id = 0;
  int32_t Day = 0;
  std::vector<std::string> unitRaceTypeList;
  VORDAN_JSON_FIELDS(RaceTowerWeeklyOpenRawData, id, Day, unitRaceTypeList)
};

struct RaceTowerWeeklyOepnDataData {
  int32_t id = 0;
  int32_t Day = 0;
  std::vector<EUnitRaceType> unitRaceTypeList;
  VORDAN_JSON_FIELDS(RaceTowerWeeklyOepnDataData, id, Day, unitRaceTypeList)
};

// Asset form of a weekly row, the races already typed; no reader loads it (the race-tower service
// reads the text table above).
struct RaceTowerWeeklyOepnDataSO final : engine::DataAsset, RaceTowerWeeklyOepnDataData {
  static void RegisterAssetLoader();
};

// A race-tower patrol reward: the base amount plus `increaseAmount` per `stageIncreaseInterval`
// cleared stages. Only its asset form exists, and no reader loads it.
struct RaceTowerPatrolData {
  int32_t patrolRewardID = 0;
  ECurrencyType currencyType = ECurrencyType::None;
  int32_t baseAmount = 0;
  int32_t increaseAmount = 0;
  int32_t stageIncreaseInterval = 0;
  VORDAN_JSON_FIELDS(RaceTowerPatrolData, patrolRewardID, currencyType, baseAmount, increaseAmount,
                     stageIncreaseInterval)
};
struct RaceTowerPatrolDataSO final : engine::DataAsset, RaceTowerPatrolData {
  static void RegisterAssetLoader();
};

struct RaceTowerBuffDataRaw {
  int32_t buffId = 0;
  std::string buffName;
  std::string buffDescription;
  EUnitRaceType targetUnitRace = EUnitRaceType::None;
  int32_t value = 0;
  VORDAN_JSON_FIELDS(RaceTowerBuffDataRaw, buffId, buffName, buffDescription, targetUnitRace, value)
};
struct RaceTowerBuffDataSO final : engine::DataAsset, RaceTowerBuffDataRaw {
  static constexpr const char* FOLDER = "ScriptableObjects/RaceTowerBuffData";
  static void RegisterAssetLoader();
};

struct RaceTowerRankRewardDataRaw {
  int32_t id = 0;
  int32_t rankStart = 0;
  int32_t rankEnd = 0;
  EUnitRaceType unitRaceType = EUnitRaceType::None;
  int32_t buffId = 0;
  VORDAN_JSON_FIELDS(RaceTowerRankRewardDataRaw, id, rankStart, rankEnd, unitRaceType, buffId)
};
struct RaceTowerRankRewardDataSO final : engine::DataAsset, RaceTowerRankRewardDataRaw {
  static constexpr const char* FOLDER = "ScriptableObjects/RaceTowerRankRewardData";
  static void RegisterAssetLoader();
};

struct RaceTowerServerPriceDataRaw {
  int32_t id = 0;
  int32_t stage = 0;
  ECurrencyType currencyType = ECurrencyType::None;
  int32_t amount = 0;
  VORDAN_JSON_FIELDS(RaceTowerServerPriceDataRaw, id, stage, currencyType, amount)
};
struct RaceTowerServerPriceDataSO final : engine::DataAsset, RaceTowerServerPriceDataRaw {
  static constexpr const char* FOLDER = "ScriptableObjects/RaceTowerServerPriceData";
  static void RegisterAssetLoader();
};

struct RaceTowerAchieveDataRaw {
  int32_t id = 0;
  std::string achievementName;
  EUnitRaceType raceType = EUnitRaceType::None;
  int32_t requireStage = 0;
  ECurrencyType currencyType = ECurrencyType::None;
  int32_t rewardAmount = 0;
  VORDAN_JSON_FIELDS(RaceTowerAchieveDataRaw, id, achievementName, raceType, requireStage, currencyType, rewardAmount)
};
struct RaceTowerAchieveDataSO final : engine::DataAsset, RaceTowerAchieveDataRaw {
  static constexpr const char* FOLDER = "ScriptableObjects/RaceTowerAchieveData";
  static void RegisterAssetLoader();
};

class RaceTowerTableParsers {
 public:
  static constexpr const char* WEEKLY_TABLE = "RaceTowerWeeklyOepnData";

  // Stages and waves by id; a later row of an id replaces the earlier one.
  static std::map<int32_t, std::shared_ptr<RaceTowerStageDataData>> KeyStages(
      const std::vector<RaceTowerStageDataData>& rows);
  static std::map<int32_t, std::shared_ptr<RaceTowerWaveDataData>> KeyWaves(
      const std::vector<RaceTowerWaveDataData>& rows);
  // Race names with their exact case; names that are no race are left out.
  static RaceTowerWeeklyOepnDataData FromJson(const RaceTowerWeeklyOpenRawData& row);
  static std::vector<RaceTowerWeeklyOepnDataData> FromJsonList(const std::vector<RaceTowerWeeklyOpenRawData>& rows);
  // The races open on `day`: those of the first row of that day; none without one.
  static std::vector<EUnitRaceType> GetOpenRaces(const std::vector<RaceTowerWeeklyOepnDataData>& rows, int32_t day);
};

// The list wrappers of the race tower's table texts: each one JSON object whose "datas" array
// holds the rows.
using RaceTowerStageDataListWrapper = engine::json::DatasWrapper<RaceTowerStageDataData>;
using RaceTowerWaveDataListWrapper = engine::json::DatasWrapper<RaceTowerWaveDataData>;
using RaceTowerRewardDataListWrapper = engine::json::DatasWrapper<RaceTowerRewardDataData>;
using RaceTowerBuffDataListWrapper = engine::json::DatasWrapper<RaceTowerBuffDataRaw>;
using RaceTowerRankRewardDataListWrapper = engine::json::DatasWrapper<RaceTowerRankRewardDataRaw>;
using RaceTowerServerPriceDataListWrapper = engine::json::DatasWrapper<RaceTowerServerPriceDataRaw>;
using RaceTowerAchieveDataListWrapper = engine::json::DatasWrapper<RaceTowerAchieveDataRaw>;
using RaceTowerWeeklyOpenRawWrapper = engine::json::DatasWrapper<RaceTowerWeeklyOpenRawData>;

}  // namespace game
