/*
 * Tracks which stage is selected in the lobby for the normal and elite types. Maps keyed by type
 * hold the sorted stage IDs, unlocked stages, index and selection, and a second set of fields
 * mirrors the entry of the current type. Initialisation fills the cache, then the maps, then the
 * mirror. Navigation changes the mirror, writes it back to the maps and saves it to the player
 * data, so changes made directly in the maps need LoadStageDataForCurrentType to become visible.
 */
#include "game/ui/lobby/LobbyStageModule.h"

#include <algorithm>
#include <exception>

#include "engine/tasks/Awaitables.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/save/PlayerDataManager.h"
#include "game/ui/lobby/LobbyDataModule.h"

namespace game {

namespace {

bool Contains(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Returns 0 for an ID that is not in the list, the same as for the first entry; use Contains where
// the difference matters.
int32_t IndexOf(const std::vector<int32_t>& list, int32_t id) {
  const auto it = std::find(list.begin(), list.end(), id);
  return it == list.end() ? 0 : static_cast<int32_t>(it - list.begin());
}

}  // namespace

engine::Task<> LobbyStageModule::InitializeInternalAsync() {
  // The cache has to be filled before the types are set up, because their ID lists are filtered
  // from it. A failed load is logged inside and leaves them with default selections.
  co_await LoadAllStageDataAsync();
  InitializeStageDataForType(EStageType::Normal);
  InitializeStageDataForType(EStageType::Elite);
  _currentStageType = EStageType::Normal;
  LoadStageDataForCurrentType();
}

engine::Task<> LobbyStageModule::LoadAllStageDataAsync() {
  try {
    if (FindManagerQuietly<StageManager>() == nullptr) {
      RLog::LogError("[LobbyStageModule] StageManager를 찾을 수 없습니다");
      co_return;
    }
    co_await engine::WaitUntil([] {
      StageManager* stages = FindManagerQuietly<StageManager>();
      // A manager that disappears also ends the wait, which would otherwise never finish. It is
      // looked up again afterwards for the same reason.
      return stages == nullptr || stages->IsStageDataLoaded();
    });
    StageManager* stages = FindManagerQuietly<StageManager>();
    if (stages == nullptr) co_return;
    for (auto& [id, record] : stages->GetAllStageData()) _stageDataCache[id] = record;
  } catch (...) {
    RLog::LogError("[LobbyStageModule] 스테이지 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void LobbyStageModule::InitializeStageDataForType(EStageType type) {
  std::vector<int32_t> ids;
  for (const auto& [id, record] : _stageDataCache)
    if (TrackOf(id) == type) ids.push_back(id);
  // Previous and next step through this list by index, so it must be in ascending order.
  std::sort(ids.begin(), ids.end());

  StageUnlockManager* unlocks = _dataModule->GetStageUnlockManager();
  std::vector<int32_t> unlocked = unlocks != nullptr ? unlocks->GetUnlockedStages(type) : std::vector<int32_t>{};

  const int32_t defaultID = DefaultStageID(type);
  int32_t savedID = defaultID;
  if (PlayerDataManager* player = _dataModule->GetPlayerDataManager())
    savedID = type == EStageType::Elite ? player->LastSelectedEliteStageID() : player->LastSelectedNormalStageID();
  if (IsNeverSelectable(savedID)) savedID = defaultID;
  const int32_t highestID = unlocks != nullptr ? unlocks->GetHighestUnlockedStageID(type) : defaultID;

  int32_t selected = defaultID;
  // A saved ID equal to the default counts as no choice made. With IDs 1, 2, 3, a default of 1 and
  // 3 as the highest unlocked, a saved 2 selects 2 but a saved 1 selects 3.
  if (savedID != defaultID && Contains(ids, savedID)) {
    selected = savedID;
  } else if (Contains(ids, highestID)) {
    selected = highestID;
  } else if (!ids.empty()) {
    // Last resort when neither the saved nor the highest stage is in the list. With an empty list
    // the default stays selected at index 0.
    selected = ids.front();
  }
  // Must run before the list is moved into its map below, which leaves the local one unusable.
  _currentStageIndexByType[type] = IndexOf(ids, selected);
  _selectedStageIDByType[type] = selected;
  _availableStageIDsByType[type] = std::move(ids);
  _unlockedStagesByType[type] = std::move(unlocked);
}

void LobbyStageModule::LoadStageDataForCurrentType() {
  if (!_availableStageIDsByType.contains(_currentStageType)) InitializeStageDataForType(_currentStageType);
  _availableStageIDs = _availableStageIDsByType[_currentStageType];
  _unlockedStages = _unlockedStagesByType[_currentStageType];
  _currentStageIndex = _currentStageIndexByType[_currentStageType];
  // A reference into the map, so a replaced selection is corrected there as well as in the mirror.
  int32_t& selected = _selectedStageIDByType[_currentStageType];
  if (IsNeverSelectable(selected)) selected = _availableStageIDs.empty() ? StageUnlockManager::FIRST_STAGE_ID : _availableStageIDs.front();
  _selectedStageID = selected;
}

void LobbyStageModule::RefreshUnlockedStages() {
  StageUnlockManager* unlocks = _dataModule->GetStageUnlockManager();
  if (unlocks == nullptr) return;
  _unlockedStagesByType[_currentStageType] = unlocks->GetUnlockedStages(_currentStageType);
  _unlockedStages = _unlockedStagesByType[_currentStageType];
}

void LobbyStageModule::UpdateUnlockedStages(const std::vector<int32_t>& unlockedStages) {
  // The passed list lasts only if the map has no entry for the current type; otherwise the last
  // line replaces it with that entry.
  _unlockedStages = unlockedStages;
  if (StageUnlockManager* unlocks = _dataModule->GetStageUnlockManager()) {
    _unlockedStagesByType[EStageType::Normal] = unlocks->GetUnlockedStages(EStageType::Normal);
    _unlockedStagesByType[EStageType::Elite] = unlocks->GetUnlockedStages(EStageType::Elite);
  }
  if (auto it = _unlockedStagesByType.find(_currentStageType); it != _unlockedStagesByType.end()) _unlockedStages = it->second;
}

// Keeps the maps level with the mirror; without it, the next load for this type would bring back
// the older selection.
void LobbyStageModule::StoreCurrentSelection() {
  _currentStageIndexByType[_currentStageType] = _currentStageIndex;
  _selectedStageIDByType[_currentStageType] = _selectedStageID;
}

bool LobbyStageModule::MoveToPreviousStage() {
  // Neither this nor the next step asks whether the target is unlocked; GetNavigationAvailability
  // answers that separately.
  if (_currentStageIndex <= 0 || _availableStageIDs.empty()) return false;
  --_currentStageIndex;
  _selectedStageID = _availableStageIDs[static_cast<size_t>(_currentStageIndex)];
  StoreCurrentSelection();
  SaveSelectedStageID();
  return true;
}

bool LobbyStageModule::MoveToNextStage() {
  // The size is made signed before subtracting: an empty list gives -1 and the move is refused,
  // where an unsigned 0 - 1 would wrap to a huge limit.
  if (_currentStageIndex >= static_cast<int32_t>(_availableStageIDs.size()) - 1) return false;
  ++_currentStageIndex;
  _selectedStageID = _availableStageIDs[static_cast<size_t>(_currentStageIndex)];
  StoreCurrentSelection();
  SaveSelectedStageID();
  return true;
}

bool LobbyStageModule::SetSelectedStage(int32_t stageID) {
  if (IsNeverSelectable(stageID)) return false;
  // The list checked next belongs to the current type, so the switch has to come first. It stays
  // in effect even when the ID then turns out not to be listed and false is returned.
  if (TrackOf(stageID) != _currentStageType) SwitchStageType(TrackOf(stageID));
  if (!Contains(_availableStageIDs, stageID)) return false;
  _selectedStageID = stageID;
  _currentStageIndex = IndexOf(_availableStageIDs, stageID);
  StoreCurrentSelection();
  SaveSelectedStageID();
  return true;
}

void LobbyStageModule::SwitchStageType(EStageType type) {
  if (type == _currentStageType) return;
  // Saved before the type changes, because the type decides which of the player's two fields is
  // written.
  SaveCurrentStageState();
  _currentStageType = type;
  // The first load makes sure the new type has map entries, the move then edits those entries, and
  // the second load copies the result into the mirror. A switch therefore lands on the highest
  // unlocked stage when it is listed, not on the one last chosen.
  LoadStageDataForCurrentType();
  MoveToHighestUnlockedStage(type);
  LoadStageDataForCurrentType();
}

void LobbyStageModule::SaveCurrentStageState() {
  PlayerDataManager* player = _dataModule->GetPlayerDataManager();
  if (player == nullptr) return;
  if (_currentStageType == EStageType::Elite) {
    player->SetLastSelectedEliteStageID(_selectedStageID);
  } else {
    player->SetLastSelectedNormalStageID(_selectedStageID);
  }
}

void LobbyStageModule::SaveSelectedStageID() {
  PlayerDataManager* player = _dataModule->GetPlayerDataManager();
  if (player == nullptr || IsNeverSelectable(_selectedStageID)) return;
  // Writes the overall last selection, which ApplySavedSelectedStageAsync reads, and then the
  // field for the current type, which InitializeStageDataForType reads.
  player->SetLastSelectedStageID(_selectedStageID);
  SaveCurrentStageState();
}

// Changes the maps only, so the caller must load the type again. If the highest stage is not
// listed, the stored selection stays.
void LobbyStageModule::MoveToHighestUnlockedStage(EStageType type) {
  StageUnlockManager* unlocks = _dataModule->GetStageUnlockManager();
  if (unlocks == nullptr) return;
  const auto it = _availableStageIDsByType.find(type);
  if (it == _availableStageIDsByType.end()) return;
  const int32_t highest = unlocks->GetHighestUnlockedStageID(type);
  if (!Contains(it->second, highest)) return;
  _selectedStageIDByType[type] = highest;
  _currentStageIndexByType[type] = IndexOf(it->second, highest);
}

bool LobbyStageModule::IsStageUnlocked(int32_t stageID) const { return _dataModule->ValidateStageUnlock(stageID); }

std::pair<bool, bool> LobbyStageModule::GetNavigationAvailability() const {
  const bool previous = _currentStageIndex > 0;
  bool next = false;
  StageUnlockManager* unlocks = _dataModule->GetStageUnlockManager();
  if (unlocks != nullptr && _currentStageIndex < static_cast<int32_t>(_availableStageIDs.size()) - 1) {
    const int32_t candidate = _availableStageIDs[static_cast<size_t>(_currentStageIndex) + 1];
    // Lets the player look one stage past the highest unlocked one: with 5 as the highest, moving
    // on to 6 is offered, but from 6 a locked 7 is not.
    next = IsStageUnlocked(candidate) || candidate == unlocks->GetHighestUnlockedStageID(_currentStageType) + 1;
  }
  return {previous, next};
}

engine::Task<> LobbyStageModule::ApplySavedSelectedStageAsync() {
  PlayerDataManager* player = _dataModule->GetPlayerDataManager();
  // Needs the lists to be initialised, since SetSelectedStage searches them. A saved stage that is
  // not unlocked leaves the present selection alone.
  if (player != nullptr && IsStageUnlocked(player->LastSelectedStageID())) SetSelectedStage(player->LastSelectedStageID());
  return engine::CompletedTask();
}

std::shared_ptr<StageDataSO> LobbyStageModule::GetStageData(int32_t stageID) const {
  const auto it = _stageDataCache.find(stageID);
  return it == _stageDataCache.end() ? nullptr : it->second;
}

}  // namespace game
