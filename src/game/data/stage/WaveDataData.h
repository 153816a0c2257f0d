#pragma once
// The wave table ("WaveData"): the text row `WaveDataJson` in its wrapper, and the runtime record
// `WaveDataData` the stage flow plays (made by WaveDataSOParser, which repairs the list lengths).
// After `spawnDelays` seconds every enemy kind of the wave spawns as its own group:
// enemyCounts[i] enemies of kind enemyIDs[i], spawnIntervals[i] seconds apart.

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"

namespace game {

struct WaveDataJson {
  int32_t waveID = 0;
  std::vector<int32_t> enemyIDs;
  std::vector<int32_t> enemyCounts;
  std::vector<float> spawnIntervals;
  float spawnDelays = 0.0f;
  float waveHpCoefficients = 0.0f;
  float waveAtkCoefficients = 0.0f;
  VORDAN_JSON_FIELDS(WaveDataJson, waveID, enemyIDs, enemyCounts, spawnIntervals, spawnDelays, waveHpCoefficients,
                     waveAtkCoefficients)
};

struct WaveDataListWrapper {
  std::vector<WaveDataJson> datas;
  VORDAN_JSON_FIELDS(WaveDataListWrapper, datas)
};

// Also made empty at run time for the Ark and race-tower waves.
struct WaveDataData {
  int32_t waveID = 0;
  std::vector<int32_t> enemyIDs;
  std::vector<int32_t> enemyCounts;
  std::vector<float> spawnIntervals;
  float spawnDelays = 0.0f;
  float waveHpCoefficients = 0.0f;
  float waveAtkCoefficients = 0.0f;
};

// The data-asset form of a wave row; no reader loads it.
struct WaveDataSO final : engine::DataAsset, WaveDataJson {
  static void RegisterAssetLoader();
};

}  // namespace game
