/*
 * Turns game events into daily quest progress, pays quest rewards and starts a new day when the
 * server date moves on. Handlers bound to broker messages pass a condition and an amount to
 * UpdateQuestProgress, which matches them against the filtered rows in _activeQuests, changes the
 * entries in _saveData, starts a save and publishes the result. A claim reads the same rows and
 * entries. Rows have to be loaded and entries created before progress can land, so start-up,
 * loading and resetting follow that order. Work that needs the server clock or the save store
 * waits for it in coroutines.
 */
#include "game/progress/quests/DailyQuestManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/messages/TreasureBoxMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/gacha/GachaManager.h"
#include "game/meta/passes/ArkPassLink.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/meta/vordan/VordanUpgradeManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/save/SaveRecords.h"
#include "game/server/time/ServerTimeManager.h"
#include "pellum/services/ITickService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(DailyQuestManager);

namespace {

using C = EDailyQuestCondition;

// A row that fails any of these tests is kept in _allQuests but left out of _activeQuests, so it
// gets no entry, no progress and no claim.
bool IsValidRow(const DailyQuestData& row) {
  return row.questID >= 1 && !row.questDescription.empty() && row.questCondition != C::None && row.targetValue > 0 &&
         row.rewardAmount > 0;
}

// A packed value that cannot be read becomes the earliest date instead of an error. For the stored
// reset date this means the day counts as long past, so the day checks see a reset as due.
engine::DateTime DecodeDate(int64_t packed) {
  return engine::DateTime::TryFromBinary(packed).value_or(engine::DateTime::MinValue());
}

// The currency sources: (currency, sign) -> condition.
void ReportCurrencyChange(DailyQuestManager& quests, const CurrencyChangedEventData& data) {
  const int32_t change = data.ChangeAmount;
  // Zero has to leave here: the Gold and Gem cases test only for change > 0 and would report it as
  // spending. A Gold change of -250 becomes SpendGold 250, and +250 becomes EarnGold 250.
  if (change == 0) return;
  switch (data.CurrencyType) {
    case ECurrencyType::Stamina:
      // Only stamina that goes down counts; refills have no condition. EXP below is the reverse
      // and counts only gains.
      if (change < 0) quests.UpdateQuestProgress(C::ConsumeStamina, -change);
      break;
    case ECurrencyType::Gold:
      quests.UpdateQuestProgress(change > 0 ? C::EarnGold : C::SpendGold, change > 0 ? change : -change);
      break;
    case ECurrencyType::Gem:
      quests.UpdateQuestProgress(change > 0 ? C::EarnGem : C::SpendGem, change > 0 ? change : -change);
      break;
    case ECurrencyType::EXP:
      if (change > 0) quests.UpdateQuestProgress(C::EarnExp, change);
      break;
    default:
      break;
  }
}

void ReportEnemyDeath(DailyQuestManager& quests, const EnemyDiedMessage& message) {
  const BaseEnemyController* enemy = message.EnemyController.Get();
  // Without the enemy or its data the type is unknown, so the death advances nothing, not even
  // KillEnemies.
  if (enemy == nullptr || !enemy->EnemyData()) return;
  switch (enemy->EnemyData()->enemyType) {
    case EEnemyType::Elite:
      quests.UpdateQuestProgress(C::KillElites, 1);
      break;
    case EEnemyType::Boss:
      quests.UpdateQuestProgress(C::KillBosses, 1);
      break;
    // The three conditions exclude each other: an elite or a boss is not added to KillEnemies as
    // well, so a quest for 10 KillEnemies needs 10 deaths of other types.
    default:
      quests.UpdateQuestProgress(C::KillEnemies, 1);
      break;
  }
}

void ReportStageClear(DailyQuestManager& quests, const StageCompletedMessage& message) {
  if (!message.StageData) return;
  quests.UpdateQuestProgress(C::CompleteStages, 1);
  GameStatisticsManager* statistics = nullptr;
  ServiceAccessor::TryGet<GameStatisticsManager>(statistics);
  // If no statistics are found, the stage still counts as completed and only PerfectClear is left
  // out.
  if (statistics != nullptr && statistics->IsPerfectClear()) quests.UpdateQuestProgress(C::PerfectClear, 1);
}

// One message type bound to a handler that reports to the quests.
template <class T, class F>
void Bind(pellum::IMessageBrokerService& broker, DailyQuestManager* quests, F report) {
  // The manager is the subscriber key that UnsubscribeSources later passes to UnsubscribeAll. The
  // handler holds a plain pointer to it, so the subscriptions have to end before the manager does.
  broker.Subscribe<T>(quests, std::function<void(const T&)>([quests, report](const T& message) { report(*quests, message); }));
}

// For messages whose mere arrival counts: the content is ignored and each one adds exactly 1 to
// the condition.
template <class T>
void BindOne(pellum::IMessageBrokerService& broker, DailyQuestManager* quests, EDailyQuestCondition condition) {
  Bind<T>(broker, quests, [condition](DailyQuestManager& q, const T&) { q.UpdateQuestProgress(condition, 1); });
}

}  // namespace

// ---- start-up and shutdown ----

engine::Task<> DailyQuestManager::InitializeAsync() {
  // Taken before the first co_await so that it stays in the coroutine frame across every
  // suspension until the coroutine ends. The other coroutines of this class begin the same way.
  auto pin = PinForCoroutine();
  co_await BaseService::InitializeAsync();
  if (!HasServerClock()) {
    RLog::LogError("[DailyQuestManager] ServerTimeManager를 찾을 수 없습니다.");
    co_return;
  }
  // Starts the spacing that Tick measures, so Tick begins no reset in the first minute. An old day
  // found at start-up is left to CheckOfflineDailyReset, which runs after the wait for the stored
  // data.
  _lastResetCheck = ServerNow();
  // Rows come before the sources because UpdateQuestProgress walks _activeQuests; a message
  // arriving earlier would find no quest to advance.
  LoadQuestData();
  SubscribeSources();
  _tickService = pellum::MainInstaller::TryResolve<pellum::ITickService>();
  if (_tickService != nullptr) _tickService->SubscribeOnUpdate(this, &DailyQuestManager::Tick);
  // The offline check compares the stored reset date, so it has to follow this wait; run earlier,
  // it would judge a day that is not loaded yet.
  co_await WaitForSaveStoreAsync();
  CheckOfflineDailyReset();
  Tick(0.0f);
}

void DailyQuestManager::Cleanup() {
  // The null test covers a manager that stopped early in InitializeAsync or found no tick service.
  // Clearing the pointer afterwards makes a second Cleanup skip this step.
  if (_tickService != nullptr) _tickService->UnsubscribeOnUpdate(this, &DailyQuestManager::Tick);
  _tickService = nullptr;
  UnsubscribeSources();
  BaseService::Cleanup();
}

void DailyQuestManager::SetRowsForTests(std::vector<DailyQuestData> rows) {
  // The flag is set first because LoadQuestData would otherwise replace these rows with those from
  // the resource folder. The rows still pass through the usual filter.
  _rowsFromTests = true;
  _allQuests = std::move(rows);
  LoadQuestData();
}

// Leaves early, with the previous rows untouched, when there is no resource manager or the folder
// yields nothing. LoadFromSaveData and LoadSaveData call it again while _activeQuests is empty,
// which gives a failed first load another chance.
void DailyQuestManager::LoadQuestData() {
  try {
    if (!_rowsFromTests) {
      auto* resources = FindManagerQuietly<ResourceManager>();
      if (resources == nullptr) return;
      DailyQuestDataSO::RegisterAssetLoader();
      auto assets = resources->LoadAllResourcesInFolder<DailyQuestDataSO>(DailyQuestDataSO::FOLDER);
      if (assets.empty()) return;
      _allQuests.clear();
      for (const auto& asset : assets)
        if (asset) _allQuests.push_back(asset->ToRuntime());
    }
    auto* heroes = FindManagerQuietly<HeroUpgradeManager>();
    const bool heroesAtMax = heroes != nullptr && heroes->IsMaxUpgrade();
    _activeQuests.clear();
    for (const DailyQuestData& row : _allQuests) {
      if (!row.isActive || !IsValidRow(row)) continue;
      // This looks at the hero upgrades only at load time. The maximum can be reached later in the
      // session, so ActiveQuests tests it again on each call.
      if (row.questCondition == C::HeroUpgrade && heroesAtMax) continue;
      _activeQuests.push_back(row);
    }
  } catch (...) {
    RLog::LogError("Failed to load daily quest data: " + RLog::MessageOf(std::current_exception()));
  }
}

void DailyQuestManager::SubscribeSources() {
  // Binding twice would deliver each message twice and double the progress, so a repeated call
  // does nothing until UnsubscribeSources has cleared the flag.
  if (_subscribed) return;
  auto& broker = MessageBroker();
  Bind<CurrencyChangedEventData>(broker, this, ReportCurrencyChange);
  Bind<EnemyDiedMessage>(broker, this, ReportEnemyDeath);
  BindOne<WaveCompletedMessage>(broker, this, C::CompleteWaves);
  Bind<StageCompletedMessage>(broker, this, ReportStageClear);
  Bind<PlayerLevelChangedData>(broker, this, [](DailyQuestManager& q, const PlayerLevelChangedData& m) {
    // Counts levels gained, not messages: going from level 4 to 7 in one message adds 3. An equal
    // or lower new level adds nothing.
    if (m.NewLevel - m.OldLevel > 0) q.UpdateQuestProgress(C::PlayerLevelUp, m.NewLevel - m.OldLevel);
  });
  BindOne<UnitUpgradeCompletedEventData>(broker, this, C::UnitUpgrade);
  BindOne<HeroUpgradeEventData>(broker, this, C::HeroUpgrade);
  BindOne<EquipmentEnhancementCompletedData>(broker, this, C::EquipmentEnhance);
  BindOne<EquipmentRefinementCompletedMessage>(broker, this, C::RefineEquipment);
  BindOne<VordanUpgradeCompletedMessage>(broker, this, C::VordanUpgrade);
  BindOne<TreasureBoxRewardClaimedEventData>(broker, this, C::ClaimTreasureBox);
  Bind<PatrolRewardEventData>(broker, this, [](DailyQuestManager& q, const PatrolRewardEventData& m) {
    // Only the fast patrol type counts, and the amount is the message's RewardCount, so one
    // message can add more than 1.
    if (m.PatrolType == EPatrolType::Fast) q.UpdateQuestProgress(C::QuickPatrol, m.RewardCount);
  });
  BindOne<ChipObtainedEpicOrHigherMessage>(broker, this, C::ObtainEpicChip);
  Bind<AdWatchedEventData>(broker, this, [](DailyQuestManager& q, const AdWatchedEventData& m) {
    if (m.IsSuccessful) q.UpdateQuestProgress(C::WatchAds, 1);
  });
  BindOne<SupplyStaminaClaimedMessage>(broker, this, C::ClaimSupplyStamina);
  BindOne<DoubleRewardClaimedMessage>(broker, this, C::ClaimDoubleReward);
  Bind<SurviveMinutesEventData>(broker, this, [](DailyQuestManager& q, const SurviveMinutesEventData& m) {
    q.UpdateQuestProgress(C::SurviveMinutes, m.MinutesSurvived);
  });
  BindOne<PunchKingChallengeUsedMessage>(broker, this, C::ChallengeSimul);
  Bind<RaceTowerRewardClaimedMessage>(broker, this, [](DailyQuestManager& q, const RaceTowerRewardClaimedMessage& m) {
    if (m.ConsumedCount > 0) q.UpdateQuestProgress(C::RaceTowerGetReward, m.ConsumedCount);
  });
  BindOne<ArkChallengeStartedMessage>(broker, this, C::ChallengeArk);
  // The end of a battle advances nothing; the subscription is kept with the others.
  Bind<GameOverEventData>(broker, this, [](DailyQuestManager&, const GameOverEventData&) {});
  _subscribed = true;
}

void DailyQuestManager::UnsubscribeSources() {
  if (!_subscribed) return;
  // One call removes all the bindings because they share this manager as subscriber.
  MessageBroker().UnsubscribeAll(this);
  _subscribed = false;
}

// ---- the server clock ----

bool DailyQuestManager::HasServerClock() {
  // The lookup is repeated only while the pointer is null; once found, the manager is kept for all
  // later calls.
  if (_serverTimeManager == nullptr) _serverTimeManager = FindManagerQuietly<ServerTimeManager>();
  return _serverTimeManager != nullptr;
}

bool DailyQuestManager::IsServerClockSynced() {
  return HasServerClock() && _serverTimeManager->IsServerTimeSynced();
}

engine::DateTime DailyQuestManager::ServerNow() {
  if (HasServerClock()) return _serverTimeManager->NowUnscaled();
  // Lets callers that do not wait for the clock, such as LoadSaveData, get a time even when no
  // ServerTimeManager is found.
  return ServerTimeManager::GetSafeServerTime();
}

engine::DateTime DailyQuestManager::LastResetDate() const { return DecodeDate(_saveData.lastResetDate); }

engine::Task<> DailyQuestManager::WaitForServerClockAsync() {
  auto pin = PinForCoroutine();
  // The inner null test is needed because HasServerClock is virtual: an override may report a
  // clock while _serverTimeManager is still null, and the loop then ends instead of dereferencing
  // it. The loop waits for the manager to be initialized, not for it to be synced. When the clock
  // is ready no delay is awaited.
  while (!HasServerClock() || (_serverTimeManager != nullptr && !_serverTimeManager->IsInitialized()))
    co_await engine::Delay(POLL_MS, engine::DelayType::Unscaled);
}

engine::Task<> DailyQuestManager::WaitForSaveStoreAsync() {
  auto pin = PinForCoroutine();
  auto* store = FindManagerQuietly<SaveDataManager>();
  // With no store there is nothing to wait for, so the day starts from the state in memory.
  if (store == nullptr) {
    AddMissingEntries();
    CheckDailyLogin();
    co_return;
  }
  while (!store->IsDataLoaded()) {
    co_await engine::Delay(POLL_MS, engine::DelayType::Unscaled);
    // The store is looked up again after each delay because it may have gone away while this
    // coroutine was suspended; in that case the wait is given up.
    store = FindManagerQuietly<SaveDataManager>();
    if (store == nullptr) co_return;
  }
  // Entries that are already there, for example from a load that finished during the wait, are
  // left as they are.
  if (!_saveData.questProgress.empty()) co_return;
  co_await InitializeQuestProgressAsync();
  CheckDailyLogin();
}

engine::Task<> DailyQuestManager::InitializeQuestProgressAsync() {
  auto pin = PinForCoroutine();
  co_await WaitForServerClockAsync();
  AddMissingEntries();
}

// Can be repeated without harm: a quest that has an entry keeps its progress and target. With
// active quests 1, 2 and 3 and entries for 1 and 3, only 2 is added. The target is copied from the
// row at this moment, so a later change of the row does not reach an existing entry here.
void DailyQuestManager::AddMissingEntries() {
  const engine::DateTime now = ServerNow();
  for (const DailyQuestData& row : _activeQuests) {
    if (_saveData.GetQuestProgress(row.questID) != nullptr) continue;
    DailyQuestProgress entry;
    entry.questID = row.questID;
    entry.targetValue = row.targetValue;
    entry.startTime = now.ToBinary();
    _saveData.questProgress.push_back(entry);
  }
}

void DailyQuestManager::CheckDailyLogin() {
  if (_saveData.hasDailyLogin) return;
  // Set before the report, so that a call arriving back here through a published message returns
  // at once. A LoginDaily quest that has no entry at this moment gets no credit, since
  // UpdateQuestProgress skips it.
  _saveData.hasDailyLogin = true;
  UpdateQuestProgress(C::LoginDaily, 1);
}

// ---- the day ----

void DailyQuestManager::CheckOfflineDailyReset() {
  try {
    if (!IsServerClockSynced()) return;
    const engine::DateTime today = ServerNow().Date();
    // Compares calendar dates, not elapsed time: a last reset yesterday at 23:50 is due again at
    // 00:05. A stored date equal to or later than today is left alone.
    if (LastResetDate().Date() >= today) return;
    // The login comes last so that it counts on the zeroed entries and also on those just added
    // for new rows.
    ResetEntries();
    AddMissingEntries();
    CheckDailyLogin();
    StartSave();
  } catch (...) {
    RLog::LogError("[DailyQuestManager] 오프라인 일일 리셋 체크 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void DailyQuestManager::Tick(float) {
  if (!IsInitialized() || !IsServerClockSynced()) return;
  const engine::DateTime now = ServerNow();
  if (now.Date() <= LastResetDate().Date()) return;
  if ((now - _lastResetCheck).TotalMinutes() < RESET_CHECK_SPACING_MINUTES) return;
  // Noted before the reset starts, because the reset may suspend while the stored date is still
  // old. Without it, each following frame would start another one. After an attempt at 00:00:10
  // the next can begin at 00:01:10 at the earliest.
  _lastResetCheck = now;
  RunDailyResetAsync().Forget();
}

engine::Task<> DailyQuestManager::RunDailyResetAsync() {
  auto pin = PinForCoroutine();
  // ResetEntries passes the current server time on to the entries, so the clock has to be ready
  // first.
  co_await WaitForServerClockAsync();
  ResetEntries();
  co_await InitializeQuestProgressAsync();
  CheckDailyLogin();
  co_await SaveAsync();
}

void DailyQuestManager::ResetEntries() { _saveData.ResetAllProgress(ServerNow()); }

// ---- progress and claims ----

void DailyQuestManager::UpdateQuestProgress(EDailyQuestCondition condition, int32_t amount) {
  // The lifetime counter advances even when no active quest has this condition or all of them are
  // completed. Conditions with an external source are skipped, as GetConditionProgress reads them
  // from their owners.
  if (!HasExternalCumulativeSource(condition)) _cumulativeData.AddCount(static_cast<int32_t>(condition), amount);
  // The matching rows are copied because subscribers to the events published below may cause
  // _activeQuests to be rebuilt, which would break a loop running over it.
  std::vector<DailyQuestData> matching;
  for (const DailyQuestData& row : _activeQuests)
    if (row.questCondition == condition) matching.push_back(row);
  for (const DailyQuestData& row : matching) {
    DailyQuestProgress* found = _saveData.GetQuestProgress(row.questID);
    if (found == nullptr || found->isCompleted) continue;
    // Work goes on in a copy that is written back through SetQuestProgress, so the values for the
    // events stay valid even if the entry list changes while a message is being handled.
    DailyQuestProgress entry = *found;
    const int32_t previous = entry.currentProgress;
    entry.UpdateProgress(amount, ServerNow());
    _saveData.SetQuestProgress(entry);
    StartSave();

    // The event object is a member reused for every quest, so each field is assigned anew; one
    // left out would carry over the value of the quest before.
    _progressEvent.QuestID = row.questID;
    _progressEvent.QuestCondition = condition;
    _progressEvent.PreviousProgress = previous;
    _progressEvent.CurrentProgress = entry.currentProgress;
    _progressEvent.TargetValue = entry.targetValue;
    _progressEvent.ProgressIncrement = amount;
    _progressEvent.IsCompleted = entry.isCompleted;
    _progressEvent.UpdateTimestamp();
    MessageBroker().PublishSafe(_progressEvent);

    // True only for the step that crosses the target: with target 10, going from 8 to 13 publishes
    // the completion once. Later increments no longer get here, because completed entries are
    // skipped above.
    if (entry.isCompleted && previous < entry.targetValue) {
      _completedEvent.QuestID = row.questID;
      _completedEvent.QuestDescription = row.questDescription;
      _completedEvent.RewardType = row.rewardType;
      _completedEvent.RewardAmount = row.rewardAmount;
      // Seconds between the entry's start time and its completion, not the time spent playing.
      _completedEvent.CompletionTime = static_cast<float>(
          (DecodeDate(entry.completionTime) - DecodeDate(entry.startTime)).TotalSeconds());
      _completedEvent.UpdateTimestamp();
      MessageBroker().PublishSafe(_completedEvent);
    }
  }
}

DailyQuestProgress* DailyQuestManager::GetQuestProgress(int32_t questID) { return _saveData.GetQuestProgress(questID); }

// The pointer refers into _activeQuests and is valid only until the rows are loaded again;
// ClaimQuestReward therefore copies the row before granting.
const DailyQuestData* DailyQuestManager::FindActiveRow(int32_t questID) const {
  for (const DailyQuestData& row : _activeQuests)
    if (row.questID == questID) return &row;
  return nullptr;
}

std::vector<DailyQuestData> DailyQuestManager::ActiveQuests() {
  auto* heroes = FindManagerQuietly<HeroUpgradeManager>();
  auto* units = FindManagerQuietly<UnitUpgradeManager>();
  const ArkPassLink* ark = ArkPassLink::Current();
  const bool hideHero = heroes != nullptr && heroes->IsMaxUpgrade();
  const bool hideUnit = units != nullptr && units->AreAllUnitsMaxLevel();
  // A missing Ark link hides the Ark quests, whereas a missing hero or unit manager leaves its
  // quests visible.
  const bool hideArk = ark == nullptr || !ark->IsArkScheduleActive();
  std::vector<DailyQuestData> offered;
  offered.reserve(_activeQuests.size());
  for (const DailyQuestData& row : _activeQuests) {
    if (hideHero && row.questCondition == C::HeroUpgrade) continue;
    if (hideUnit && row.questCondition == C::UnitUpgrade) continue;
    if (hideArk && row.questCondition == C::ChallengeArk) continue;
    offered.push_back(row);
  }
  return offered;
}

bool DailyQuestManager::ClaimQuestReward(int32_t questID) {
  std::optional<std::map<ECurrencyType, int32_t>> rewards;
  std::optional<std::vector<Chip>> chips;
  std::optional<std::vector<Equipment>> equipments;
  return ClaimQuestReward(questID, rewards, chips, equipments);
}

bool DailyQuestManager::ClaimQuestReward(int32_t questID, std::optional<std::map<ECurrencyType, int32_t>>& obtainedRewards,
                                         std::optional<std::vector<Chip>>& generatedChips,
                                         std::optional<std::vector<Equipment>>& generatedEquipments) {
  // Cleared before the checks, so after a refused claim the caller finds all three empty. They are
  // filled only once the grant has succeeded.
  obtainedRewards.reset();
  generatedChips.reset();
  generatedEquipments.reset();
  const DailyQuestData* row = FindActiveRow(questID);
  DailyQuestProgress* entry = _saveData.GetQuestProgress(questID);
  // Both are needed: an entry whose row is no longer active cannot be claimed, because the reward
  // is read from the row.
  if (row == nullptr || entry == nullptr) {
    RLog::LogError("퀘스트를 찾을 수 없음: " + std::to_string(questID));
    return false;
  }
  if (!entry->CanClaimReward()) return false;
  auto* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) {
    RLog::LogError("CurrencyManager를 찾을 수 없음");
    return false;
  }
  // Copied because the grant may lead to the rows being reloaded, after which the row pointer
  // would dangle. The claimed event below is filled from this copy.
  const DailyQuestData claimed = *row;
  CurrencyManager::CurrencyMap obtained;
  std::vector<Chip> chips;
  std::vector<Equipment> equipments;
  if (!wallet->ModifyCurrency(claimed.rewardType, claimed.rewardAmount, obtained, chips, equipments, false, true,
                              "ClaimQuestReward"))
    return false;
  obtainedRewards = std::move(obtained);
  generatedChips = std::move(chips);
  generatedEquipments = std::move(equipments);
  // The grant may have published messages that changed the entry list: look the entry up again.
  if (DailyQuestProgress* live = _saveData.GetQuestProgress(questID)) live->ClaimReward();
  StartSave();
  // The battle pass is optional; without one the claim still succeeds and is published.
  if (auto* pass = FindManagerQuietly<BattlePassManager>()) pass->AddBattlePassXP(BATTLE_PASS_ID, 1);
  _claimedEvent.QuestID = claimed.questID;
  _claimedEvent.RewardType = claimed.rewardType;
  _claimedEvent.RewardAmount = claimed.rewardAmount;
  _claimedEvent.UpdateTimestamp();
  MessageBroker().PublishSafe(_claimedEvent);
  return true;
}

// ---- stored data ----

engine::Task<> DailyQuestManager::LoadFromSaveData(std::vector<DailyQuestProgress> questProgress, int64_t lastResetDate,
                                                   bool hasDailyLogin) {
  auto pin = PinForCoroutine();
  if (_activeQuests.empty()) LoadQuestData();
  co_await WaitForServerClockAsync();
  _saveData.questProgress = std::move(questProgress);
  // A stored 0 stands for no date and becomes today, so the day checks do not reset a state that
  // has just been loaded.
  _saveData.lastResetDate = lastResetDate != 0 ? lastResetDate : ServerNow().Date().ToBinary();
  _saveData.hasDailyLogin = hasDailyLogin;
  _hasSaveData = true;
  // The stored list may lack rows that are active now, so their entries are added before the login
  // is counted.
  co_await InitializeQuestProgressAsync();
  CheckDailyLogin();
}

void DailyQuestManager::LoadSaveData(const DailyQuestSaveData* saveData) {
  if (_activeQuests.empty()) LoadQuestData();
  // The state is replaced within the call, without waiting for the clock. Null gives a fresh state
  // instead of keeping the previous one.
  _saveData = saveData != nullptr ? *saveData : DailyQuestSaveData{};
  _saveData.InitializeWithServerTime(ServerNow());
  _hasSaveData = true;
  InitializeQuestProgressAsync().Forget();
  CheckDailyLogin();
}

void DailyQuestManager::LoadCumulativeData(const CumulativeTrackingData* data) {
  // Null also replaces the counters, so nothing from an earlier load is left behind.
  _cumulativeData = data != nullptr ? *data : CumulativeTrackingData{};
  _cumulativeData.InvalidateCache();
}

// Builds a separate copy of the day and the counters, so progress made while a save is running
// does not alter the record being written.
std::shared_ptr<DailyQuestSaveDataType> DailyQuestManager::CreateSaveRecord() const {
  auto record = std::make_shared<DailyQuestSaveDataType>();
  record->dailyQuestProgress = _saveData.questProgress;
  record->dailyQuestLastResetDate = _saveData.lastResetDate;
  record->dailyQuestHasDailyLogin = _saveData.hasDailyLogin;
  record->cumulativeTrackingData = _cumulativeData;
  record->cumulativeTrackingData.InvalidateCache();
  return record;
}

void DailyQuestManager::StartSave() { SaveAsync().Forget(); }

engine::Task<> DailyQuestManager::SaveAsync() {
  auto pin = PinForCoroutine();
  std::exception_ptr failure;
  try {
    auto* store = FindManagerQuietly<SaveDataManager>();
    // Before the store has loaded, the state here may not be the stored one, and saving it could
    // overwrite real progress. A skipped save is not queued; the next change starts a new one with
    // the full state.
    if (store != nullptr && !store->IsSavingBlocked() && store->IsDataLoaded()) {
      engine::Task<bool> save = store->SaveDataAsync(ESaveDataType::DailyQuest, CreateSaveRecord());
      co_await save;
    }
  } catch (...) {
    // The failure is logged below and not rethrown, since StartSave has no one waiting for the
    // result. Progress in memory is kept.
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[DailyQuestManager] 일일퀘스트 진행도 저장 실패: " + RLog::MessageOf(failure));
}

void DailyQuestManager::ResetToDefaultValues() { ResetToDefaultValuesAsync().Forget(); }

// With the server clock at hand (as in the lobby) starting over happens inside the call, so the
// lobby's delete-data sees a fresh day as soon as it returns.
engine::Task<> DailyQuestManager::ResetToDefaultValuesAsync() {
  auto pin = PinForCoroutine();
  co_await WaitForServerClockAsync();
  _saveData = DailyQuestSaveData{};
  // Dated today so that neither the offline check nor Tick sees a day change and resets again.
  _saveData.lastResetDate = ServerNow().Date().ToBinary();
  _hasSaveData = true;
  // Starting over also clears the lifetime counters, which the daily reset leaves alone.
  _cumulativeData.Reset();
  if (!_activeQuests.empty()) co_await InitializeQuestProgressAsync();
  CheckDailyLogin();
  co_await SaveAsync();
}

// ---- today's and lifetime progress ----

bool DailyQuestManager::HasExternalCumulativeSource(EDailyQuestCondition condition) {
  // A condition listed here is no longer counted by UpdateQuestProgress, so it also needs a case
  // in GetConditionProgress; without one its lifetime value would read 0.
  switch (condition) {
    case C::CompleteStages:
    case C::ChallengeEliteStage:
    case C::ChallengeLuckyStage:
    case C::PlayerLevelUp:
    case C::UnitUpgrade:
    case C::HeroUpgrade:
    case C::VordanUpgrade:
    case C::DrawGacha:
    case C::DrawEpicGacha:
    case C::ObtainEpicChip:
      return true;
    default:
      return false;
  }
}

int32_t DailyQuestManager::GetConditionProgress(EDailyQuestCondition condition, bool cumulative) {
  if (!cumulative) {
    // The first active row with this condition decides, even if several quests share it; if that
    // row has no entry the result is 0.
    for (const DailyQuestData& row : _activeQuests) {
      if (row.questCondition != condition) continue;
      const DailyQuestProgress* entry = _saveData.GetQuestProgress(row.questID);
      return entry != nullptr ? entry->currentProgress : 0;
    }
    return 0;
  }
  if (!HasExternalCumulativeSource(condition)) return _cumulativeData.GetCount(static_cast<int32_t>(condition));
  auto* player = FindManagerQuietly<PlayerDataManager>();
  switch (condition) {
    case C::CompleteStages: {
      const int32_t highest = player != nullptr ? player->GetHighestClearedNormalStageID() : 0;
      // Derives the count from the highest cleared stage, not from the number of clears: 2007
      // gives 7, and repeating a stage adds nothing. Anything below 2001 gives 0.
      return highest >= 2001 ? highest - 2000 : 0;
    }
    case C::ChallengeEliteStage: {
      const int32_t highest = player != nullptr ? player->GetHighestClearedEliteStageID() : 0;
      // Same scheme with a different base: 3012 gives 12.
      return highest >= 3001 ? highest - 3000 : 0;
    }
    case C::ChallengeLuckyStage: {
      const int32_t highest = player != nullptr ? player->GetHighestClearedStageIDIn(5001, 5999) : 0;
      // The lookup is limited to stages 5001 to 5999, so 5003 gives 3, and 0 stays 0 instead of
      // turning negative.
      return highest > 0 ? highest - 5000 : 0;
    }
    case C::PlayerLevelUp:
      return player != nullptr ? player->CurrentLevel() : 0;
    case C::UnitUpgrade: {
      auto* units = FindManagerQuietly<UnitUpgradeManager>();
      return units != nullptr ? units->TotalUpgradeSteps() : 0;
    }
    case C::HeroUpgrade: {
      auto* heroes = FindManagerQuietly<HeroUpgradeManager>();
      return heroes != nullptr ? heroes->TotalUpgradeCount() : 0;
    }
    case C::VordanUpgrade: {
      auto* vordan = FindManagerQuietly<VordanUpgradeManager>();
      // Level 1 is the starting point and not an upgrade: level 4 counts as 3, level 1 or lower as
      // 0.
      return vordan != nullptr && vordan->CurrentLevel() >= 2 ? vordan->CurrentLevel() - 1 : 0;
    }
    case C::DrawGacha:
    case C::DrawEpicGacha: {
      const GachaManager* gacha = FindManagerQuietly<GachaManager>();
      if (gacha == nullptr) return 0;
      int32_t draws = 0;
      // DrawGacha adds up all types, DrawEpicGacha only the Epic one. With 5 Epic draws and 30 of
      // another type the results are 35 and 5.
      for (const auto& [type, count] : gacha->GachaProgressCounts())
        if (condition == C::DrawGacha || type == EGachaType::Epic) draws += count;
      return draws;
    }
    case C::ObtainEpicChip: {
      const ChipManager* chips = FindManagerQuietly<ChipManager>();
      if (chips == nullptr) return 0;
      int32_t owned = 0;
      // Sums the quantities of chips of Epic rarity or higher that are in the inventory now, so a
      // stack of 3 counts 3 and the value follows the inventory rather than past finds.
      for (const auto& chip : chips->ChipInventory())
        if (chip && chip->rarity >= EChipRarityType::Epic) owned += chip->quantity;
      return owned;
    }
    default:
      return 0;
  }
}

}  // namespace game
