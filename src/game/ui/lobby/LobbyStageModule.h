#pragma once
// The lobby's stage selection: which track is shown (normal or elite), each track's stage ids in
// order, its unlocked ids, and the selected stage with its index; plus the lobby's copy of every
// stage record. Ids 3001–3999 form the elite track; ids 4000–5999 are never a selection (refused,
// replaced when a track is shown) but, when the records hold them, are listed in the normal
// track; every other id is normal. A track opens on the player data's saved selection when that
// is not the track's first stage and is listed, else on the highest unlocked stage, else on its
// first entry. The selection is written to the player data in memory; the progress record
// carries it to the server. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/ui/lobby/LobbyModuleBase.h"

namespace game {

class LobbyDataModule;
struct StageDataSO;

class LobbyStageModule : public LobbyModuleBase {
 public:
  LobbyStageModule(LobbyUIManager* lobbyUIManager, LobbyDataModule* dataModule)
      : LobbyModuleBase(lobbyUIManager), _dataModule(dataModule) {}

  engine::Task<> LoadAllStageDataAsync();
  void InitializeStageDataForType(EStageType type);
  void LoadStageDataForCurrentType();
  void RefreshUnlockedStages();
  void UpdateUnlockedStages(const std::vector<int32_t>& unlockedStages);
  bool MoveToPreviousStage();
  bool MoveToNextStage();
  bool SetSelectedStage(int32_t stageID);
  void SwitchStageType(EStageType type);
  void SaveCurrentStageState();
  void SaveSelectedStageID();
  void MoveToHighestUnlockedStage(EStageType type);
  bool IsStageUnlocked(int32_t stageID) const;
  // (previous, next): whether the arrows may move.
  std::pair<bool, bool> GetNavigationAvailability() const;
  engine::Task<> ApplySavedSelectedStageAsync();
  std::shared_ptr<StageDataSO> GetCurrentStageData() const { return GetStageData(_selectedStageID); }
  std::shared_ptr<StageDataSO> GetStageData(int32_t stageID) const;

  EStageType CurrentStageType() const { return _currentStageType; }
  int32_t SelectedStageID() const { return _selectedStageID; }
  int32_t GetCurrentSelectedStageID() const { return _selectedStageID; }
  int32_t CurrentStageIndex() const { return _currentStageIndex; }
  const std::vector<int32_t>& AvailableStageIDs() const { return _availableStageIDs; }
  const std::vector<int32_t>& UnlockedStages() const { return _unlockedStages; }
  const std::map<int32_t, std::shared_ptr<StageDataSO>>& StageDataCache() const { return _stageDataCache; }

  // The track of an id by the lobby's ranges (elite exactly for 3001–3999).
  static EStageType TrackOf(int32_t stageID) {
    return stageID >= 3001 && stageID <= 3999 ? EStageType::Elite : EStageType::Normal;
  }
  static bool IsNeverSelectable(int32_t stageID) { return stageID >= 4000 && stageID <= 5999; }
  static int32_t DefaultStageID(EStageType type) {
    return type == EStageType::Elite ? StageUnlockManager::FIRST_ELITE_STAGE_ID : StageUnlockManager::FIRST_STAGE_ID;
  }

 protected:
  engine::Task<> InitializeInternalAsync() override;

 private:
  // Writes the selection of the current track into the maps.
  void StoreCurrentSelection();

  LobbyDataModule* _dataModule;
  EStageType _currentStageType = EStageType::Normal;
  std::map<EStageType, std::vector<int32_t>> _availableStageIDsByType;
  std::map<EStageType, std::vector<int32_t>> _unlockedStagesByType;
  std::map<EStageType, int32_t> _currentStageIndexByType;
  std::map<EStageType, int32_t> _selectedStageIDByType;
  std::vector<int32_t> _availableStageIDs;
  std::vector<int32_t> _unlockedStages;
  int32_t _currentStageIndex = 0;
  int32_t _selectedStageID = StageUnlockManager::FIRST_STAGE_ID;
  std::map<int32_t, std::shared_ptr<StageDataSO>> _stageDataCache;
};

}  // namespace game
