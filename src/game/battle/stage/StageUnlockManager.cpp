/*
 * Keeps the sets of opened stages and opens the next id when a stage is completed. Initialisation
 * fills the list of valid ids, then subscribes to StageCompletedMessage, whose handler leads
 * through UnlockNextStage to UnlockStage. Each stored id sits in one or both of the kind sets and
 * also in a union set: IsStageUnlocked reads the kind sets, while the untyped list and the
 * duplicate test read the union. Both loaders drop ids missing from the valid list, so that list
 * has to be filled before saved progress is loaded.
 */
#include "game/battle/stage/StageUnlockManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/tasks/Awaitables.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/BattleMessages.h"
#include "game/save/PlayerDataManager.h"

namespace game {

REGISTER_MANAGER(StageUnlockManager);

namespace {

std::vector<int32_t> Sorted(const std::set<int32_t>& ids) { return {ids.begin(), ids.end()}; }

// Works on a copy so the first id never enters the stored sets; the result always holds at least
// that id.
std::vector<int32_t> WithFirst(const std::set<int32_t>& ids, int32_t first) {
  std::set<int32_t> copy = ids;
  copy.insert(first);
  return Sorted(copy);
}

}  // namespace

engine::Task<> StageUnlockManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  co_await BaseService::InitializeAsync();
  co_await engine::WaitUntil([] {
    auto* stages = FindManagerQuietly<StageManager>();
    return stages != nullptr && stages->IsStageDataLoaded();
  });
  // Filled before subscribing, because UnlockNextStage ignores a next id that isn't in the list.
  LoadAvailableStageIDs();
  // The flag keeps a repeated initialisation from subscribing the handler twice; Cleanup resets it
  // so a later one can subscribe again.
  if (!_subscribed) {
    MessageBroker().Subscribe<StageCompletedMessage>(this, &StageUnlockManager::HandleStageCompleted);
    _subscribed = true;
  }
}

void StageUnlockManager::Cleanup() {
  if (_subscribed) {
    _subscribed = false;
    // Resolved softly, as the broker may already be gone at this point.
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Unsubscribe<StageCompletedMessage>(this);
    }
  }
  BaseService::Cleanup();
}

void StageUnlockManager::LoadAvailableStageIDs() {
  // Cleared up front, so without a stage manager the list stays empty and every unlock or load is
  // refused until it is filled.
  _availableStageIDs.clear();
  try {
    auto* stages = FindManagerQuietly<StageManager>();
    if (stages == nullptr) {
      RLog::LogError("[StageUnlockManager] StageManager를 찾을 수 없습니다");
      return;
    }
    for (const auto& [id, stage] : stages->GetAllStageData()) {
      if (id != 0 && stage != nullptr) _availableStageIDs.push_back(id);
    }
  } catch (...) {
    RLog::LogError("[StageUnlockManager] 사용 가능한 스테이지 ID 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

bool StageUnlockManager::IsStageUnlocked(int32_t stageID) const {
  // The range decides which set is asked: 2002 is looked up in the normal set, 3002 in the elite
  // set, and 4500 is refused outright. The valid list plays no part, so both first ids are open
  // even when the table lacks them.
  if (IsNeverUnlockedID(stageID)) return false;
  if (IsEliteID(stageID)) return stageID == FIRST_ELITE_STAGE_ID || _unlockedEliteStageIDs.contains(stageID);
  return stageID == FIRST_STAGE_ID || _unlockedNormalStageIDs.contains(stageID);
}

bool StageUnlockManager::IsValidStageID(int32_t stageID) const {
  return std::find(_availableStageIDs.begin(), _availableStageIDs.end(), stageID) != _availableStageIDs.end();
}

EStageType StageUnlockManager::GetStageType(int32_t stageID) {
  // Ids 4000 to 5000 fall through to Normal, though IsStageUnlocked refuses them.
  if (stageID >= 5001) return EStageType::Lucky;
  if (IsEliteID(stageID)) return EStageType::Elite;
  return EStageType::Normal;
}

int32_t StageUnlockManager::GetFirstStageID(EStageType type) {
  return type == EStageType::Elite ? FIRST_ELITE_STAGE_ID : FIRST_STAGE_ID;
}

std::vector<int32_t> StageUnlockManager::GetUnlockedStages() const {
  return WithFirst(_unlockedStageIDs, FIRST_STAGE_ID);
}

std::vector<int32_t> StageUnlockManager::GetUnlockedStages(EStageType type) const {
  if (type == EStageType::Elite) return WithFirst(_unlockedEliteStageIDs, FIRST_ELITE_STAGE_ID);
  // Lucky takes this path too and gets the normal set with 2001.
  return WithFirst(_unlockedNormalStageIDs, GetFirstStageID(type));
}

int32_t StageUnlockManager::GetHighestUnlockedStageID() const {
  const std::vector<int32_t> unlocked = GetUnlockedStages();
  // The list is ascending, so its last id is the highest: with 2005 and 3002 unlocked the answer
  // is 3002. The fallback matters for an override of the virtual GetUnlockedStages that returns
  // nothing.
  return unlocked.empty() ? FIRST_STAGE_ID : unlocked.back();
}

int32_t StageUnlockManager::GetHighestUnlockedStageID(EStageType type) const {
  const std::vector<int32_t> unlocked = GetUnlockedStages(type);
  return unlocked.empty() ? GetFirstStageID(type) : unlocked.back();
}

bool StageUnlockManager::HasClearedFirstEliteStage() {
  return IsStageClearedInPlayerData(FIRST_ELITE_STAGE_ID).value_or(false);
}

std::optional<bool> StageUnlockManager::IsStageClearedInPlayerData(int32_t stageID) {
  const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  // An empty optional keeps "no player data" apart from "not cleared"; HasClearedFirstEliteStage
  // turns both into false.
  if (player == nullptr) return std::nullopt;
  return player->IsStageCleared(stageID);
}

void StageUnlockManager::UnlockStage(int32_t stageID) {
  if (IsNeverUnlockedID(stageID) || _unlockedStageIDs.contains(stageID) || !IsValidStageID(stageID)) return;
  // The first ids count as unlocked by rule and are never stored.
  if (stageID == FIRST_STAGE_ID || stageID == FIRST_ELITE_STAGE_ID) return;
  (IsEliteID(stageID) ? _unlockedEliteStageIDs : _unlockedNormalStageIDs).insert(stageID);
  // The union has to follow every insert into a kind set; otherwise the saved single list and the
  // untyped queries would miss the id.
  _unlockedStageIDs.insert(stageID);
}

void StageUnlockManager::UnlockNextStage(int32_t currentStageID) {
  // Clearing 2001 opens 2002 if the table has it. Clearing 3999 opens nothing, because UnlockStage
  // refuses 4000.
  const int32_t next = currentStageID + 1;
  if (IsValidStageID(next) && !IsStageUnlocked(next)) UnlockStage(next);
}

void StageUnlockManager::HandleStageCompleted(const StageCompletedMessage& message) {
  if (message.StageData != nullptr) UnlockNextStage(message.StageData->stageID);
}

std::pair<std::vector<int32_t>, std::vector<int32_t>> StageUnlockManager::GetStageUnlockDataForSave_Separated() const {
  return {Sorted(_unlockedNormalStageIDs), Sorted(_unlockedEliteStageIDs)};
}

std::vector<int32_t> StageUnlockManager::GetStageUnlockDataForSave() const { return Sorted(_unlockedStageIDs); }

void StageUnlockManager::ClearSets() {
  _unlockedNormalStageIDs.clear();
  _unlockedEliteStageIDs.clear();
  _unlockedStageIDs.clear();
}

void StageUnlockManager::FileByRange(int32_t stageID) {
  // Given 2001, 2003, 3002 and 4100, all in the table, only 2003 and 3002 are stored, in the
  // normal and elite sets.
  if (IsNeverUnlockedID(stageID) || !IsValidStageID(stageID)) return;
  if (stageID == FIRST_STAGE_ID || stageID == FIRST_ELITE_STAGE_ID) return;
  (IsEliteID(stageID) ? _unlockedEliteStageIDs : _unlockedNormalStageIDs).insert(stageID);
  _unlockedStageIDs.insert(stageID);
}

void StageUnlockManager::LoadStageUnlockData(const std::vector<int32_t>& normalIDs,
                                             const std::vector<int32_t>& eliteIDs) {
  // A load replaces the current progress instead of merging with it.
  ClearSets();
  // Filed by the list each id comes from, not by its range: an elite id saved in the normal list
  // is listed by GetUnlockedStages yet stays locked for IsStageUnlocked, which looks in the elite
  // set; the save writes it back where it was read.
  FileInto(normalIDs, FIRST_STAGE_ID, _unlockedNormalStageIDs);
  FileInto(eliteIDs, FIRST_ELITE_STAGE_ID, _unlockedEliteStageIDs);
}

void StageUnlockManager::FileInto(const std::vector<int32_t>& stageIDs, int32_t firstID, std::set<int32_t>& kindSet) {
  for (int32_t id : stageIDs) {
    if (IsNeverUnlockedID(id) || !IsValidStageID(id) || id == firstID) continue;
    kindSet.insert(id);
    _unlockedStageIDs.insert(id);
  }
}

void StageUnlockManager::LoadStageUnlockData(const std::vector<int32_t>& stageIDs) {
  // With an empty list this leaves just the two first stages open.
  ClearSets();
  for (int32_t id : stageIDs) FileByRange(id);
}

}  // namespace game
