/*
 * Runs a training event counted in days from its first start, with quests grouped by day and point
 * milestones on a free and a premium track. NewbieTrainingQuestService handles quest progress and
 * quest claims, while this manager owns the rows and the save record, counts daily logins and pays
 * milestones. Start-up has to go in order: rows, then the record fitted to them, then the service,
 * then the login count. _pending marks changes that still need a save, and SaveDataAsync clears it
 * after writing.
 */
#include "game/progress/quests/NewbieTrainingManager.h"

#include <algorithm>
#include <set>

#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/Equipment.h"
#include "game/progress/quests/ENewbieRewardType.h"
#include "game/progress/quests/NewbieTrainingQuestService.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"

namespace game {

REGISTER_MANAGER(NewbieTrainingManager);

namespace {

// Keeps the low 62 bits of a packed date, which hold the ticks. The two bits above carry the kind
// and are dropped, so the same day compares equal whatever kind it was packed with.
constexpr int64_t TRAINING_TICKS_MASK = static_cast<int64_t>(0x3FFFFFFFFFFFFFFFLL);

bool TrainingListHolds(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// True when the row's reward belongs to the opposite track, so a Premium row is foreign to
// FREE_TRACK and a Normal row to PREMIUM_TRACK.
bool IsRowOfOtherTrack(const NewbieTrainingRewardDataSO& row, int32_t trackIndex) {
  return (trackIndex == NewbieTrainingManager::FREE_TRACK && row.newbieRewardType == ENewbieRewardType::Premium) ||
         (trackIndex == NewbieTrainingManager::PREMIUM_TRACK && row.newbieRewardType == ENewbieRewardType::Normal);
}

}  // namespace

// Drops the time of day before packing, so 15:30 and 23:59 of one day give the same value.
int64_t PackTrainingDate(const engine::DateTime& time) { return time.Date().ToBinary(); }

engine::DateTime UnpackTrainingDate(int64_t packed) {
  // The clamp turns a stored number outside the range of DateTime into the nearest valid date.
  const int64_t ticks = std::clamp<int64_t>(packed & TRAINING_TICKS_MASK, engine::DateTime::MinTicks, engine::DateTime::MaxTicks);
  return engine::DateTime(ticks, engine::DateTimeKind::Utc);
}

NewbieTrainingManager::NewbieTrainingManager() : _saveData(std::make_shared<NewbieTrainingSaveData>()) {}
NewbieTrainingManager::~NewbieTrainingManager() = default;

// ---- start-up ----

engine::Task<> NewbieTrainingManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  co_await BaseManager::InitializeAsync();
  LoadDataAssets();
  // Needs the rows from LoadDataAssets, because it fits the saved quest list to them.
  co_await LoadSaveDataAsync();
  // A start date of 0 means the event has not begun for this player, so today becomes its first
  // day.
  if (_saveData->eventStartDate == 0) {
    _saveData->eventStartDate = PackTrainingDate(Now());
    _pending = true;
  }
  _questService = std::make_unique<NewbieTrainingQuestService>();
  _questService->Initialize(this, [] { return true; }, _questRows);
  // Totals are synced and already met quests settled before the service listens to events.
  // CountLoginOnce comes later still, as it does nothing without a service.
  _questService->SyncCumulativeProgress();
  _questService->ResolveAlreadyMetQuests();
  _questService->SubscribeToEvents();
  CountLoginOnce();
  if (!_resetSubscribed) {
    MessageBroker().Subscribe<DailyResetMessage>(this, &NewbieTrainingManager::OnDailyReset);
    _resetSubscribed = true;
  }
  if (_pending) co_await SaveDataAsync();
}

void NewbieTrainingManager::Cleanup() {
  if (_resetSubscribed) {
    // Cleanup can run when the broker is already gone, so it is looked up in a way that may yield
    // null.
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<DailyResetMessage>(this);
    _resetSubscribed = false;
  }
  if (_questService) _questService->Dispose();
  _questService.reset();
  BaseManager::Cleanup();
}

void NewbieTrainingManager::SetRowsForTests(std::vector<NewbieTrainingData> quests,
                                            std::vector<NewbieTrainingRewardData> milestones) {
  _rowsFromTests = true;
  _questRows.clear();
  _milestoneRows.clear();
  for (NewbieTrainingData& row : quests) {
    auto asset = std::make_shared<NewbieTrainingDataSO>();
    static_cast<NewbieTrainingData&>(*asset) = std::move(row);
    _questRows.push_back(std::move(asset));
  }
  for (NewbieTrainingRewardData& row : milestones) {
    auto asset = std::make_shared<NewbieTrainingRewardDataSO>();
    static_cast<NewbieTrainingRewardData&>(*asset) = std::move(row);
    _milestoneRows.push_back(std::move(asset));
  }
  std::stable_sort(_milestoneRows.begin(), _milestoneRows.end(),
                   [](const MilestoneRow& a, const MilestoneRow& b) { return a->requiredPoints < b->requiredPoints; });
}

void NewbieTrainingManager::LoadDataAssets() {
  if (_rowsFromTests) return;
  _questRows.clear();
  _milestoneRows.clear();
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) return;
  NewbieTrainingDataSO::RegisterAssetLoader();
  NewbieTrainingRewardDataSO::RegisterAssetLoader();
  _questRows = resources->LoadAllResourcesInFolder<NewbieTrainingDataSO>(NewbieTrainingDataSO::FOLDER);
  if (_questRows.empty()) _questRows = resources->LoadAllResourcesInFolder<NewbieTrainingDataSO>("");
  _milestoneRows = resources->LoadAllResourcesInFolder<NewbieTrainingRewardDataSO>(NewbieTrainingRewardDataSO::FOLDER);
  if (_milestoneRows.empty()) _milestoneRows = resources->LoadAllResourcesInFolder<NewbieTrainingRewardDataSO>("");
  // Null rows have to go before the sort, whose comparison reads through the pointers, as do the
  // loops elsewhere in this class.
  std::erase(_questRows, nullptr);
  std::erase(_milestoneRows, nullptr);
  std::stable_sort(_milestoneRows.begin(), _milestoneRows.end(),
                   [](const MilestoneRow& a, const MilestoneRow& b) { return a->requiredPoints < b->requiredPoints; });
}

engine::Task<> NewbieTrainingManager::LoadSaveDataAsync() {
  if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>()) {
    engine::Task<std::shared_ptr<NewbieTrainingSaveData>> load =
        store->LoadDataAsync<NewbieTrainingSaveData>(ESaveDataType::NewbieTraining);
    std::shared_ptr<NewbieTrainingSaveData> loaded = co_await load;
    // When nothing was stored, the empty record made by the constructor stays in use, so _saveData
    // is not null.
    if (loaded) _saveData = std::move(loaded);
  }
  std::vector<NewbieTrainingQuestProgress>& list = _saveData->questProgress;
  const size_t before = list.size();
  // Fits the record to the current rows. With rows 1, 2 and 3 and saved progress for 2 and 9,
  // entry 9 is removed, 2 is kept, and 1 and 3 are added with fresh progress.
  std::erase_if(list, [this](const NewbieTrainingQuestProgress& progress) {
    return std::none_of(_questRows.begin(), _questRows.end(),
                        [&](const QuestRow& row) { return row->index == progress.questId; });
  });
  if (list.size() != before) _pending = true;
  for (const QuestRow& row : _questRows) {
    if (GetQuestProgress(row->index) != nullptr) continue;
    NewbieTrainingQuestProgress fresh;
    fresh.questId = row->index;
    list.push_back(fresh);
    _pending = true;
  }
}

// ---- the day ----

engine::DateTime NewbieTrainingManager::Now() const {
  // Prefers the server clock and falls back to the device's UTC time. SpecifyKind only labels the
  // server value as UTC and does not shift it.
  if (auto* clock = FindManagerQuietly<ServerTimeManager>())
    return engine::DateTime::SpecifyKind(clock->NowUnscaled(), engine::DateTimeKind::Utc);
  return engine::DateTime::UtcNow();
}

// Day numbers start at 1: the start date itself is day 1 and two days later is day 3. A start date
// in the future still gives 1, and after the event the result stays at TRAINING_DAYS.
int32_t NewbieTrainingManager::GetCurrentEventDay() const {
  const engine::DateTime start = UnpackTrainingDate(_saveData->eventStartDate).Date();
  const engine::DateTime today = Now().Date();
  const int64_t days = (today.Ticks() - start.Ticks()) / engine::TimeSpan::TicksPerDay;
  return static_cast<int32_t>(std::clamp<int64_t>(days + 1, 1, TRAINING_DAYS));
}

void NewbieTrainingManager::CountLoginOnce() {
  if (!_questService) return;
  const int64_t today = PackTrainingDate(Now()) & TRAINING_TICKS_MASK;
  if ((_saveData->lastLoginCountedDate & TRAINING_TICKS_MASK) == today) return;
  // The date is stored before the progress is raised, so a save requested by the service during
  // that call already holds it and the login is not counted again that day.
  _saveData->lastLoginCountedDate = PackTrainingDate(Now());
  _pending = true;
  _questService->IncrementProgress(EDailyQuestCondition::LoginDaily, 1);
}

void NewbieTrainingManager::OnDailyReset(const DailyResetMessage&) {
  CountLoginOnce();
  if (_pending) SaveDataAsync().Forget();
}

// ---- queries ----

std::vector<int32_t> NewbieTrainingManager::GetAvailableDays() const {
  // The set removes repeats and sorts: rows for days 3, 1 and 3 give 1 and 3.
  std::set<int32_t> days;
  for (const QuestRow& row : _questRows) days.insert(row->dayIndex);
  return {days.begin(), days.end()};
}

std::vector<NewbieTrainingManager::QuestRow> NewbieTrainingManager::GetQuestsByDay(int32_t day) const {
  std::vector<QuestRow> rows;
  for (const QuestRow& row : _questRows)
    if (row->dayIndex == day) rows.push_back(row);
  return rows;
}

// Returns a pointer into the saved list, or null for an unknown id. Adding or removing entries can
// invalidate it, so it should not be kept.
NewbieTrainingQuestProgress* NewbieTrainingManager::GetQuestProgress(int32_t questId) {
  for (NewbieTrainingQuestProgress& progress : _saveData->questProgress)
    if (progress.questId == questId) return &progress;
  return nullptr;
}

const NewbieTrainingRewardDataSO* NewbieTrainingManager::FindMilestone(int32_t index) const {
  for (const MilestoneRow& row : _milestoneRows)
    if (row->index == index) return row.get();
  return nullptr;
}

// A row of the other track is reported as claimed without looking at the lists.
// ClaimMilestoneReward therefore refuses it on the wrong track, and CheckAllRewardsClaimed waits
// only for the track it really pays on.
bool NewbieTrainingManager::IsMilestoneClaimed(int32_t index, int32_t trackIndex) const {
  const NewbieTrainingRewardDataSO* row = FindMilestone(index);
  if (row != nullptr && IsRowOfOtherTrack(*row, trackIndex)) return true;
  return trackIndex != FREE_TRACK ? TrainingListHolds(_saveData->claimedPremiumMilestoneIndices, index)
                                  : TrainingListHolds(_saveData->claimedMilestoneIndices, index);
}

bool NewbieTrainingManager::CheckAllRewardsClaimed() const {
  // Empty rows must give false here, because all_of over an empty list is true and would report
  // everything as claimed.
  if (_milestoneRows.empty() || _questRows.empty() || !_saveData->isPremiumUnlocked) return false;
  for (const QuestRow& row : _questRows) {
    const auto found = std::find_if(_saveData->questProgress.begin(), _saveData->questProgress.end(),
                                    [&](const NewbieTrainingQuestProgress& p) { return p.questId == row->index; });
    if (found == _saveData->questProgress.end() || !found->isCompleted || !found->isRewardClaimed) return false;
  }
  return std::all_of(_milestoneRows.begin(), _milestoneRows.end(), [this](const MilestoneRow& row) {
    return IsMilestoneClaimed(row->index, FREE_TRACK) && IsMilestoneClaimed(row->index, PREMIUM_TRACK);
  });
}

BattlePassProgressSaveData NewbieTrainingManager::GetBattlePassProgressData() const {
  BattlePassProgressSaveData view;
  view.battlePassTypeID = PASS_TYPE_ID;
  view.currentLevel = 0;
  // The level is the highest row index whose points are reached, not a count. If indices 1, 2 and
  // 3 need 10, 20 and 30 points, 25 points give level 2, and 5 points give 0.
  for (const MilestoneRow& row : _milestoneRows)
    if (row->requiredPoints <= _saveData->totalPassExp) view.currentLevel = std::max(view.currentLevel, row->index);
  view.isSecondTrackUnlocked = _saveData->isPremiumUnlocked;
  for (const MilestoneRow& row : _milestoneRows) {
    BattlePassLevelRewardSaveData level;
    level.level = row->index;
    // Both flags come straight from the stored lists, without the rule of IsMilestoneClaimed for
    // rows of the other track.
    level.isFirstRewardClaimed = TrainingListHolds(_saveData->claimedMilestoneIndices, row->index);
    level.isSecondRewardClaimed = TrainingListHolds(_saveData->claimedPremiumMilestoneIndices, row->index);
    view.levelRewards.push_back(level);
  }
  return view;
}

// ---- commands ----

bool NewbieTrainingManager::ClaimQuestReward(int32_t questId) {
  return _questService != nullptr && _questService->ClaimQuestReward(questId);
}

bool NewbieTrainingManager::ClaimMilestoneReward(int32_t milestoneIndex, int32_t trackIndex,
                                                 std::optional<std::map<ECurrencyType, int32_t>>& obtainedRewards,
                                                 std::vector<Chip>& generatedChips) {
  // Cleared first, so a claim refused by the checks below does not leave the caller with results
  // of an earlier one.
  obtainedRewards.reset();
  generatedChips.clear();
  const NewbieTrainingRewardDataSO* row = FindMilestone(milestoneIndex);
  if (row == nullptr || _saveData->totalPassExp < row->requiredPoints || IsMilestoneClaimed(milestoneIndex, trackIndex))
    return false;
  if (trackIndex != FREE_TRACK && !_saveData->isPremiumUnlocked) return false;
  // The reward is granted first: a claim is recorded only once the wallet took it.
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) return false;
  const ECurrencyType rewardType = row->rewardType;
  const int32_t rewardAmount = row->rewardAmount;
  CurrencyManager::CurrencyMap obtained;
  std::vector<Equipment> equipments;
  if (!wallet->ModifyCurrency(rewardType, rewardAmount, obtained, generatedChips, equipments, false, true,
                              "ClaimMilestoneReward")) {
    RLog::LogError("[NewbieTrainingManager] 마일스톤 보상 지급 실패: " + std::to_string(milestoneIndex));
    return false;
  }
  obtainedRewards = std::move(obtained);
  if (trackIndex == FREE_TRACK) {
    _saveData->claimedMilestoneIndices.push_back(milestoneIndex);
  } else {
    _saveData->claimedPremiumMilestoneIndices.push_back(milestoneIndex);
  }
  _pending = true;
  // Published after the claim is recorded, so a handler that asks IsMilestoneClaimed already gets
  // true.
  MessageBroker().PublishSafe(NewbieTrainingMilestoneEventData(milestoneIndex));
  SaveDataAsync().Forget();
  return true;
}

bool NewbieTrainingManager::UnlockPremium() {
  // Unlocking again also succeeds, but sends no message and starts no save.
  if (_saveData->isPremiumUnlocked) return true;
  _saveData->isPremiumUnlocked = true;
  _pending = true;
  MessageBroker().PublishSafe(NewbieTrainingProgressUpdatedMessage::Instance());
  SaveDataAsync().Forget();
  return true;
}

void NewbieTrainingManager::UpdateQuestProgress(EDailyQuestCondition condition, int32_t amount) {
  // Progress that arrives before start-up has built the service, or while it is inactive, is
  // dropped.
  if (_questService != nullptr && _questService->IsActive()) _questService->IncrementProgress(condition, amount);
}

void NewbieTrainingManager::RequestSave() {
  _pending = true;
  SaveDataAsync().Forget();
}

engine::Task<> NewbieTrainingManager::SaveDataAsync() {
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  // Returning here leaves _pending set, so the change is still marked and a later call can write
  // it.
  if (store == nullptr || !store->IsDataLoaded()) co_return;
  engine::Task<bool> save = store->SaveDataAsync(ESaveDataType::NewbieTraining, _saveData);
  co_await save;
  _pending = false;
}

}  // namespace game
