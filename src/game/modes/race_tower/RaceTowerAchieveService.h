#pragma once
// The race tower's achievements: one-off rewards for reaching a floor of one race's tower, or a
// floor every tower has reached (race None). Claimed ids live in the race tower record; progress
// comes from the two queries the manager binds. CanClaim holds for an unclaimed achievement whose
// floor is reached (for an every-race one: by the lowest tower); ClaimAsync grants and records
// one before its single wait (a second claim meanwhile is refused); ClaimAllAsync grants every
// open achievement of every race and saves once. The table is "RaceTowerAchieveData" from the
// balance tables, else the data assets under SO_PATH. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/save/SaveRecords.h"

namespace game {

class RaceTowerAchieveService {
 public:
  static constexpr const char* SO_PATH = "ScriptableObjects/RaceTowerAchieveData";
  static constexpr const char* TABLE_NAME = "RaceTowerAchieveData";
  using RewardMap = std::map<ECurrencyType, int32_t>;

  void Initialize(std::shared_ptr<RaceTowerSaveData> saveData, std::function<int32_t(EUnitRaceType)> getMaxClearedStage,
                  std::function<int32_t()> getMinClearedStageForAllRace) {
    _saveData = std::move(saveData);
    _getMaxClearedStage = std::move(getMaxClearedStage);
    _getMinClearedStageForAllRace = std::move(getMinClearedStageForAllRace);
  }
  engine::Task<> LoadAchieveDataAsync();
  void SetAchieves(const std::vector<RaceTowerAchieveDataRaw>& rows);
  static std::shared_ptr<RaceTowerAchieveDataSO> AchieveRawToSO(const RaceTowerAchieveDataRaw& raw);
  const std::vector<std::shared_ptr<RaceTowerAchieveDataSO>>& GetAllAchieves() const { return _allAchieves; }
  bool IsClaimed(const RaceTowerAchieveDataRaw& achieve) const;
  bool CanClaim(const RaceTowerAchieveDataRaw* achieve) const;
  // The floor the achievement's progress reads: its race's best, or for an every-race one the
  // lowest best over the towers.
  int32_t ProgressStageOf(const RaceTowerAchieveDataRaw& achieve) const;
  bool HasAnyClaimable(EUnitRaceType raceType) const;
  // None when it cannot be claimed.
  engine::Task<std::optional<RewardMap>> ClaimAsync(std::shared_ptr<RaceTowerAchieveDataSO> achieve);
  engine::Task<RewardMap> ClaimAllAsync();

 private:
  void SortAchieves();

  std::vector<std::shared_ptr<RaceTowerAchieveDataSO>> _allAchieves;
  std::shared_ptr<RaceTowerSaveData> _saveData;
  std::function<int32_t(EUnitRaceType)> _getMaxClearedStage;
  std::function<int32_t()> _getMinClearedStageForAllRace;
};

}  // namespace game
