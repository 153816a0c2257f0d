// PlayerDataManager: the cleared stages, the clear records, the treasure boxes, the attempt and
// failure counts, the play-time records and the two repairs after the load.

#include <algorithm>
#include <charconv>
#include <exception>
#include <map>
#include <utility>

#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/services/notifications/StoreReviewManager.h"
#include "game/save/SaveDataManager.h"
#include "game/save/StageUnlockCalls.h"

namespace game {

namespace {

// Both ends count, so 3999 falls outside and 4000 inside. The three setters for the last selected
// stage use this test to ignore such ids.
bool IsDungeonStageRecord(int32_t stageID) { return stageID >= 4000 && stageID <= 5999; }

// A cleared id's text as a 32-bit integer (digits with an optional sign), or none.
std::optional<int32_t> ParseStageId(const std::string& text) {
  int32_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // std::from_chars takes a minus sign but not a plus, so a leading plus is stepped over by hand:
  // "+2005" gives 2005.
  if (first != last && *first == '+') ++first;
  auto [end, error] = std::from_chars(first, last, value);
  // The whole text must be used up: "2005a" stops at the letter and gives none, as do an empty
  // text, a lone plus and a number too large for 32 bits.
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

// Both bounds count, and 0 means that no cleared id lies between them. Texts that do not parse are
// skipped. With "2003", "2010" and "3001" cleared, the range 2000 to 2999 gives 2010.
int32_t HighestClearedIn(const std::vector<std::string>& cleared, int32_t low, int32_t high) {
  int32_t highest = 0;
  for (const std::string& text : cleared)
    if (auto id = ParseStageId(text); id && *id >= low && *id <= high) highest = std::max(highest, *id);
  return highest;
}

}  // namespace

// ---- cleared stages and clear records ----

std::vector<std::string> PlayerDataManager::ClearedStages() const {
  // The list is copied under the lock, so a caller can walk its copy while AddClearedStage changes
  // the original.
  std::lock_guard lock(_clearedStagesLock);
  return *_clearedStages;
}

// The match is on text, so it relies on entries having the plain decimal form that AddClearedStage
// writes.
bool PlayerDataManager::IsStageCleared(int32_t stageID) const {
  const std::vector<std::string> cleared = ClearedStages();
  return std::find(cleared.begin(), cleared.end(), std::to_string(stageID)) != cleared.end();
}

void PlayerDataManager::AddClearedStage(int32_t stageID) {
  const std::string text = std::to_string(stageID);
  // The search and the append share one hold of the lock; otherwise two callers could both miss
  // the same id and append it twice.
  std::lock_guard lock(_clearedStagesLock);
  if (std::find(_clearedStages->begin(), _clearedStages->end(), text) == _clearedStages->end())
    _clearedStages->push_back(text);
}

// The first clear of a stage appends a record; a later one changes it only when the health is
// strictly higher. With 60 stored, a clear at 45 or 60 changes nothing, while one at 80 replaces
// health, perfect flag and time together, so the three describe the same clear.
void PlayerDataManager::AddStageClearRecord(int32_t stageID, float healthPercentage, bool isPerfectClear) {
  AddClearedStage(stageID);
  const bool had = HasStageClearRecord(stageID);
  if (!had) {
    // The last argument is true on this path, while RepairStageClearRecords passes false for the
    // records it adds.
    _stageClearRecords->push_back(StageClearRecord(stageID, healthPercentage, isPerfectClear, !had));
    // Only a first clear gets here, and only for ids divisible by 5, such as 2005 or 2010. Without
    // a review manager the step is skipped.
    if (stageID % 5 == 0) {
      if (auto* review = FindManagerQuietly<StoreReviewManager>()) review->ReadyToOpenPopup();
    }
    return;
  }
  for (StageClearRecord& record : *_stageClearRecords) {
    if (record.stageID != stageID) continue;
    if (healthPercentage > record.baseHealthPercentage) {
      record.baseHealthPercentage = healthPercentage;
      record.isPerfectClear = isPerfectClear;
      record.clearTime = Now().ToBinary();
    }
    // The search ends at the first record with this id, the same one GetStageClearRecord returns,
    // even if that record was left as it was.
    return;
  }
}

bool PlayerDataManager::HasStageClearRecord(int32_t stageID) const {
  return std::any_of(_stageClearRecords->begin(), _stageClearRecords->end(),
                     [stageID](const StageClearRecord& r) { return r.stageID == stageID; });
}

// The caller gets a copy, so changing it does not touch the stored record.
std::optional<StageClearRecord> PlayerDataManager::GetStageClearRecord(int32_t stageID) const {
  for (const StageClearRecord& record : *_stageClearRecords)
    if (record.stageID == stageID) return record;
  return std::nullopt;
}

int32_t PlayerDataManager::GetHighestClearedNormalStageID() const { return HighestClearedIn(ClearedStages(), 2000, 2999); }
int32_t PlayerDataManager::GetHighestClearedEliteStageID() const { return HighestClearedIn(ClearedStages(), 3000, 3999); }
int32_t PlayerDataManager::GetHighestClearedStageIDIn(int32_t low, int32_t high) const {
  return HighestClearedIn(ClearedStages(), low, high);
}

// A dungeon id is dropped without notice and the earlier choice stays: with 2007 stored, a call
// with 4100 leaves 2007. The two setters below do the same for their own fields.
void PlayerDataManager::SetLastSelectedStageID(int32_t stageID) {
  if (!IsDungeonStageRecord(stageID)) _lastSelectedStageID = stageID;
}
void PlayerDataManager::SetLastSelectedNormalStageID(int32_t stageID) {
  if (!IsDungeonStageRecord(stageID)) _lastSelectedNormalStageID = stageID;
}
void PlayerDataManager::SetLastSelectedEliteStageID(int32_t stageID) {
  if (!IsDungeonStageRecord(stageID)) _lastSelectedEliteStageID = stageID;
}

// ---- treasure boxes ----

bool PlayerDataManager::IsTreasureBoxClaimed(int32_t stageID, ETreasureBoxType boxType) const {
  auto stage = _claimedTreasureBoxes.find(stageID);
  // A stage with no entry and a box type with no entry both read as unclaimed.
  if (stage == _claimedTreasureBoxes.end()) return false;
  auto box = stage->second.find(boxType);
  return box != stage->second.end() && box->second;
}

void PlayerDataManager::SetTreasureBoxClaimed(int32_t stageID, ETreasureBoxType boxType) {
  // Both map levels are created on demand, and claiming the same box again leaves the one entry.
  _claimedTreasureBoxes[stageID][boxType] = true;
}

std::vector<TreasureBoxSaveData> PlayerDataManager::GetClaimedTreasureBoxesForSave() const {
  std::vector<TreasureBoxSaveData> boxes;
  std::optional<int64_t> saveTime;
  for (const auto& [stageID, stageBoxes] : _claimedTreasureBoxes) {
    for (const auto& [boxType, claimed] : stageBoxes) {
      if (!claimed) continue;
      // The clock is read once, at the first claimed box, so the boxes of one save share one time.
      // The load uses only stage and box type, so this is the time of the save, not of the claim.
      // The cast is there because this method is const and Now() is called on a non-const object.
      if (!saveTime) saveTime = const_cast<PlayerDataManager*>(this)->Now().ToBinary();
      boxes.push_back({stageID, static_cast<int32_t>(boxType), *saveTime});
    }
  }
  return boxes;
}

void PlayerDataManager::LoadClaimedTreasureBoxes(const std::vector<TreasureBoxSaveData>& boxes) {
  // The loaded list replaces the claims held before instead of adding to them.
  _claimedTreasureBoxes.clear();
  for (const TreasureBoxSaveData& box : boxes) SetTreasureBoxClaimed(box.stageID, static_cast<ETreasureBoxType>(box.boxType));
}

// ---- attempt and failure counts ----

engine::Task<> PlayerDataManager::IncrementStageAttemptCount(int32_t stageID) {
  // This local lives in the coroutine frame, so it is held across the co_await until the body
  // ends.
  auto pin = PinForCoroutine();
  // A stage without an entry starts at 0, so its first attempt gives 1. Both counters go up before
  // the unlock checks and the save.
  const int32_t attempts = ++_stageAttemptCounts[stageID];
  ++_totalGamePlayCount;
  if (ContentUnlockManager* unlocks = Find<ContentUnlockManager>()) {
    // This check is started without being awaited, so the save below does not wait for it to
    // finish.
    unlocks->CheckAndUnlockContentsByAttempts(stageID, attempts).Forget();
    unlocks->CheckAndUnlockContentsByPlayCount();
  }
  co_await SaveStageAttemptCountsAsync();
}

int32_t PlayerDataManager::GetStageAttemptCount(int32_t stageID) const {
  auto it = _stageAttemptCounts.find(stageID);
  return it == _stageAttemptCounts.end() ? 0 : it->second;
}

std::vector<StageAttemptCountSaveData> PlayerDataManager::GetStageAttemptCountsForSave() const {
  std::vector<StageAttemptCountSaveData> out;
  for (const auto& [stageID, count] : _stageAttemptCounts) out.push_back({stageID, count});
  return out;
}

void PlayerDataManager::LoadStageAttemptCounts(const std::vector<StageAttemptCountSaveData>* counts) {
  // Clearing comes before the null test, so a null list leaves no counts at all. If a stage id
  // appears twice, the later entry wins.
  _stageAttemptCounts.clear();
  if (counts == nullptr) return;
  for (const auto& entry : *counts) _stageAttemptCounts[entry.stageID] = entry.attemptCount;
}

// This writes the shared progress record, not just the attempts; false leaves the failure counts
// as they are in the store.
engine::Task<> PlayerDataManager::SaveStageAttemptCountsAsync() {
  return SaveProgressAsync(false, "[PlayerDataManager] 스테이지 시도 횟수 저장 실패: ");
}

engine::Task<> PlayerDataManager::IncrementStageFailureCount(int32_t stageID) {
  auto pin = PinForCoroutine();
  ++_stageFailureCounts[stageID];
  co_await SaveStageFailureCountsAsync();
}

engine::Task<> PlayerDataManager::ResetStageFailureCount(int32_t stageID) {
  auto pin = PinForCoroutine();
  auto it = _stageFailureCounts.find(stageID);
  // A stage without an entry already reads as 0, so nothing is saved. A known stage is set to 0
  // and kept, so it still appears in the saved list.
  if (it == _stageFailureCounts.end()) co_return;
  it->second = 0;
  co_await SaveStageFailureCountsAsync();
}

int32_t PlayerDataManager::GetStageFailureCount(int32_t stageID) const {
  auto it = _stageFailureCounts.find(stageID);
  return it == _stageFailureCounts.end() ? 0 : it->second;
}

std::vector<StageFailureCountSaveData> PlayerDataManager::GetStageFailureCountsForSave() const {
  std::vector<StageFailureCountSaveData> out;
  for (const auto& [stageID, count] : _stageFailureCounts) out.push_back({stageID, count});
  return out;
}

void PlayerDataManager::LoadStageFailureCounts(const std::vector<StageFailureCountSaveData>* counts) {
  // As with the attempts, a null list empties the counts.
  _stageFailureCounts.clear();
  if (counts == nullptr) return;
  for (const auto& entry : *counts) _stageFailureCounts[entry.stageID] = entry.failureCount;
}

// Passing true is what puts the failure counts into the record; the attempt and profile saves
// leave them out.
engine::Task<> PlayerDataManager::SaveStageFailureCountsAsync() {
  return SaveProgressAsync(true, "[PlayerDataManager] 스테이지 실패 횟수 저장 실패: ");
}

engine::Task<> PlayerDataManager::SaveProfileDataAsync() {
  return SaveProgressAsync(false, "[PlayerDataManager] 프로필 데이터 저장 실패: ");
}

// Lays this manager's fields over a record read from the store, so fields not set here keep their
// stored values. A null record, as when nothing is stored, becomes a new one.
std::shared_ptr<ProgressSaveDataType> PlayerDataManager::FillProgressRecord(std::shared_ptr<ProgressSaveDataType> record,
                                                                         bool withFailureCounts) const {
  if (!record) record = std::make_shared<ProgressSaveDataType>();
  record->clearedStages = ClearedStages();
  // _stageClearRecords may point at the list inside this very record; there is then nothing to
  // copy.
  if (&record->stageClearRecords != _stageClearRecords) record->stageClearRecords = *_stageClearRecords;
  record->stageAttemptCounts = GetStageAttemptCountsForSave();
  if (withFailureCounts) record->stageFailureCounts = GetStageFailureCountsForSave();
  record->lastSelectedNormalStageID = _lastSelectedNormalStageID;
  record->lastSelectedEliteStageID = _lastSelectedEliteStageID;
  record->equippedIconIndex = _equippedIconIndex;
  record->equippedFrameIndex = _equippedFrameIndex;
  return record;
}

engine::Task<> PlayerDataManager::SaveProgressAsync(bool withFailureCounts, const char* logPrefix) {
  auto pin = PinForCoroutine();
  // The prefix is copied into the coroutine frame, so the log line does not depend on the caller's
  // pointer staying valid across the waits.
  const std::string prefix = logPrefix;
  try {
    SaveDataManager* saveDataManager = GetSaveDataManager();
    if (saveDataManager == nullptr) co_return;
    engine::Task<std::shared_ptr<ProgressSaveDataType>> read =
        saveDataManager->LoadDataAsync<ProgressSaveDataType>(ESaveDataType::Progress);
    std::shared_ptr<ProgressSaveDataType> record = co_await read;
    // The fields are filled in after the read has finished, so changes made while it was waiting
    // are written too.
    record = FillProgressRecord(std::move(record), withFailureCounts);
    co_await saveDataManager->SaveDataAsync(ESaveDataType::Progress, record);
  } catch (...) {
    // The error ends here, so a task awaiting this one finishes normally even when the save
    // failed.
    RLog::LogError(prefix + RLog::MessageOf(std::current_exception()));
  }
}

// ---- play-time records ----

engine::Task<> PlayerDataManager::LoadFromStagePlayTimeSaveDataAsync() {
  auto pin = PinForCoroutine();
  SaveDataManager* saveDataManager = GetSaveDataManager();
  if (saveDataManager == nullptr) {
    RLog::LogError("[StagePlayTimeRecords] SaveDataManager가 null입니다");
    co_return;
  }
  try {
    engine::Task<std::shared_ptr<StagePlayTimeRecordListSaveData>> read =
        saveDataManager->LoadDataAsync<StagePlayTimeRecordListSaveData>(ESaveDataType::StagePlayTimeRecord);
    std::shared_ptr<StagePlayTimeRecordListSaveData> list = co_await read;
    // The held records are replaced in every outcome of the read: by the stored list, by an empty
    // one when there is none, and by an empty one after an error.
    _stagePlayTimeRecords = list ? list->records : std::vector<StagePlayTimeRecordSaveData>{};
  } catch (...) {
    RLog::LogError("[StagePlayTimeRecords] 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
    _stagePlayTimeRecords.clear();
  }
}

engine::Task<> PlayerDataManager::SaveStagePlayTimeRecordAsync() {
  auto pin = PinForCoroutine();
  SaveDataManager* saveDataManager = GetSaveDataManager();
  if (saveDataManager == nullptr) {
    RLog::LogError("[PlayTimeRecordAsync] SaveDataManager가 null입니다.");
    co_return;
  }
  try {
    auto list = std::make_shared<StagePlayTimeRecordListSaveData>();
    // The write works on a copy, so records changed during the wait do not alter it.
    list->records = _stagePlayTimeRecords;
    co_await saveDataManager->SaveDataAsync(ESaveDataType::StagePlayTimeRecord, list);
  } catch (...) {
    RLog::LogError("[PlayTimeRecordAsync] 데이터 저장 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

// ---- repairs after the load ----

void PlayerDataManager::RepairStageClearRecords() {
  bool added = false;
  for (const std::string& text : ClearedStages()) {
    std::optional<int32_t> id = ParseStageId(text);
    // Records are looked up afresh for each id, so an id listed twice gets just one new record.
    if (!id || HasStageClearRecord(*id)) continue;
    // The added record has health 100 and the perfect flag. AddStageClearRecord replaces only on a
    // higher value, so a later clear at 100 or below leaves it unchanged.
    _stageClearRecords->push_back(StageClearRecord(*id, 100.0f, true, false));
    added = true;
  }
  // The attempt save carries the clear records as well. It is not awaited, so this method returns
  // before the write is done.
  if (added) SaveStageAttemptCountsAsync().Forget();
}

engine::Task<> PlayerDataManager::RepairStageUnlockFromClearedStagesAsync(std::shared_ptr<ProgressSaveDataType> progress,
                                                                         StageUnlockManager* stageUnlockManager) {
  auto pin = PinForCoroutine();
  try {
    if (!progress || stageUnlockManager == nullptr) co_return;
    bool changed = false;
    for (int32_t highest : {GetHighestClearedNormalStageID(), GetHighestClearedEliteStageID()}) {
      // A highest id of 0 means nothing is cleared in that range, so there is no next stage to
      // open. With 2014 as the highest, stage 2015 is checked and, if still locked, unlocked.
      if (highest < 1) continue;
      const int32_t next = highest + 1;
      if (StageUnlockIsUnlocked(*stageUnlockManager, next)) continue;
      stageUnlockManager->UnlockStage(next);
      // The state is asked again after the call, so an unlock that did not take effect causes no
      // write.
      if (StageUnlockIsUnlocked(*stageUnlockManager, next)) changed = true;
    }
    if (!changed) co_return;
    auto [normal, elite] = StageUnlockSaveForm(*stageUnlockManager);
    // The caller's record gets the new lists before the store is checked, so it is up to date even
    // when saving is blocked and nothing is written.
    progress->unlockedNormalStages = std::move(normal);
    progress->unlockedEliteStages = std::move(elite);
    SaveDataManager* saveDataManager = GetSaveDataManager();
    if (saveDataManager == nullptr || saveDataManager->IsSavingBlocked()) co_return;
    co_await saveDataManager->SaveDataAsync(ESaveDataType::Progress, progress);
  } catch (...) {
    RLog::LogError("[PlayerDataManager] 해금 데이터 정합성 복구 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

}  // namespace game
