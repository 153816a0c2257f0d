#pragma once
// The stage table ("StageData"): the text row `StageDataJsonData` in its wrapper and the runtime
// record `StageDataSO` (made by StageDataSOParser). A stage's waves are keys of the wave table;
// its elites pair with their 1-based spawn waves up to the shorter list; a `bossID` below 1 means
// no boss.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct StageDataJsonData {
  int32_t stageID = 0;
  std::string stageName;
  float stageHpCoefficient = 0.0f;
  float stageAtkCoefficient = 0.0f;
  std::vector<int32_t> waveIDs;
  std::vector<int32_t> eliteEnemyIDs;
  std::vector<int32_t> eliteSpawnWaves;
  int32_t bossID = 0;
  int32_t bossSpawnWave = 0;
  int32_t clearEquipReward = 0;
  int32_t equipDropAmount = 0;
  int32_t clearChipReward = 0;
  int32_t chipDorpAmount = 0;
  int32_t minExpGain = 0;
  int32_t minGoldGain = 0;
  int32_t minKitGain = 0;
  int32_t minVordanUncommonGain = 0;
  std::vector<std::string> recommands;       // unit type names
  std::vector<std::string> randomRecommands;  // unit type names
  VORDAN_JSON_FIELDS(StageDataJsonData, stageID, stageName, stageHpCoefficient, stageAtkCoefficient, waveIDs,
                     eliteEnemyIDs, eliteSpawnWaves, bossID, bossSpawnWave, clearEquipReward, equipDropAmount,
                     clearChipReward, chipDorpAmount, minExpGain, minGoldGain, minKitGain, minVordanUncommonGain,
                     recommands, randomRecommands)
};

struct StageDataListWrapper {
  std::vector<StageDataJsonData> datas;
  VORDAN_JSON_FIELDS(StageDataListWrapper, datas)
};

struct StageDataSO : engine::DataAsset {
  int32_t stageID = 0;
  std::string stageName;
  std::string description;  // always empty
  float stageHpCoefficient = 0.0f;
  float stageAtkCoefficient = 0.0f;
  std::vector<int32_t> waveIDs;
  std::vector<int32_t> eliteEnemyIDs;
  std::vector<int32_t> eliteSpawnWaves;
  int32_t bossID = 0;
  int32_t bossSpawnWave = 0;
  ECurrencyType clearEquipReward = ECurrencyType::Gold;
  int32_t equipDropAmount = 0;
  ECurrencyType clearChipReward = ECurrencyType::Gold;
  int32_t chipDorpAmount = 0;
  int32_t minExpGain = 0;
  int32_t minGoldGain = 0;
  int32_t minKitGain = 0;
  int32_t minVordanUncommonGain = 0;
  std::vector<EUnitType> recommands;
  std::vector<EUnitType> randomRecommands;
};

}  // namespace game
