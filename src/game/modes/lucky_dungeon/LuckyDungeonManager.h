#pragma once
// The lucky dungeon's player record, so far the part the lucky card picks need: the first jackpot
// of the account. TryConsumeFirstJackpotAtWave answers true exactly once per player, at wave index
// 7, while the "luckydungeon" record exists and its first-jackpot flag is not set; it then sets
// the flag and saves the record without waiting. The record is read at initialisation. Main
// thread only.

#include <cstdint>
#include <memory>

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/save/SaveRecords.h"

namespace game {

class LuckyDungeonManager : public BaseService {
 public:
  static constexpr int32_t FIRST_JACKPOT_WAVE_INDEX = 7;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  bool TryConsumeFirstJackpotAtWave(int32_t waveIndex);

  const std::shared_ptr<LuckyDungeonSaveDataType>& SaveData() const { return _saveData; }
  // Puts a record in place of the stored one (tools, tests).
  void SetSaveData(std::shared_ptr<LuckyDungeonSaveDataType> record) { _saveData = std::move(record); }

 private:
  std::shared_ptr<LuckyDungeonSaveDataType> _saveData;
};

}  // namespace game
