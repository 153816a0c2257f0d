#pragma once
// The Ark stage table ("ArkStageData"): the text row `ArkStageDataJson` and the runtime record
// `ArkStageDataSO` (made by ArkStageDataSOParser). The normal and the elite enemies come as wave
// lists (ids, counts, intervals), repaired like a wave's.

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct ArkStageDataJson {
  int32_t stageID = 0;
  float stageHpCoefficient = 0.0f;
  float stageAtkCoefficient = 0.0f;
  std::vector<int32_t> enemyIDs;
  std::vector<int32_t> enemyCounts;
  std::vector<float> spawnIntervals;
  std::vector<int32_t> eliteEnemyIDs;
  std::vector<int32_t> eliteEnemyCounts;
  std::vector<float> eliteSpawnIntervals;
  float countDown = 0.0f;
  int32_t rewardType1 = 0;
  int32_t rewardAmount1 = 0;
  int32_t rewardType2 = 0;
  int32_t rewardAmount2 = 0;
  VORDAN_JSON_FIELDS(ArkStageDataJson, stageID, stageHpCoefficient, stageAtkCoefficient, enemyIDs, enemyCounts,
                     spawnIntervals, eliteEnemyIDs, eliteEnemyCounts, eliteSpawnIntervals, countDown, rewardType1,
                     rewardAmount1, rewardType2, rewardAmount2)
};

struct ArkStageDataListWrapper {
  std::vector<ArkStageDataJson> datas;
  VORDAN_JSON_FIELDS(ArkStageDataListWrapper, datas)
};

struct ArkStageDataSO : engine::DataAsset {
  // The built-in copy: one asset per stage, "<FOLDER>/<stageID>".
  static constexpr const char* FOLDER = "ScriptableObjects/ArkStageData";
  int32_t stageID = 0;
  float stageHpCoefficient = 0.0f;
  float stageAtkCoefficient = 0.0f;
  std::vector<int32_t> enemyIDs;
  std::vector<int32_t> enemyCounts;
  std::vector<float> spawnIntervals;
  std::vector<int32_t> eliteEnemyIDs;
  std::vector<int32_t> eliteEnemyCounts;
  std::vector<float> eliteSpawnIntervals;
  float countDown = 0.0f;
  ECurrencyType rewardType1 = ECurrencyType::Gold;
  int32_t rewardAmount1 = 0;
  ECurrencyType rewardType2 = ECurrencyType::Gold;
  int32_t rewardAmount2 = 0;
};

}  // namespace game
