/*
 * Turns game messages into quest counts in the manager's record and pays out finished quests.
 * Messages arrive through the condition binder or through the handlers subscribed here, and both
 * routes end in AddCapped, which changes the count and raises the progress events. A save request
 * and badge refresh follow only when something was really added. Kills and card picks made during
 * a stage wait in _stage until a stage-end message books them together. Initialize must come
 * before SubscribeToEvents, because it creates the binder, and cleanup drops the manager, the rows
 * and the listeners, so the controller needs Initialize again afterwards.
 */
#include "game/events/wasteland_revival/WastelandRevivalQuestController.h"

#include <algorithm>

#include "game/battle/enemies/BaseEnemyController.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CardMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/stage/StageDataSO.h"
#include "game/events/wasteland_revival/WastelandRevivalManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/quests/QuestConditionBinder.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

using QC = EDailyQuestCondition;

namespace {

void RefreshWrBadges() {
  if (auto* redDots = FindManagerQuietly<RedDotManager>()) redDots->CheckWastelandRevivalAvailability();
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// QuestConditionBinder, and the unique_ptr member needs the complete type to delete it.
WastelandRevivalQuestController::WastelandRevivalQuestController() = default;
WastelandRevivalQuestController::~WastelandRevivalQuestController() { CleanupInternal(); }

void WastelandRevivalQuestController::Initialize(WastelandRevivalManager* manager, std::function<bool()> isEventActive) {
  _manager = manager;
  _isEventActive = std::move(isEventActive);
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  // Without a message broker no binder is made, and the later uses of _binder test for that.
  // Quests can still be loaded, queried and claimed.
  if (pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() != nullptr) {
    _binder = std::make_unique<QuestConditionBinder>(
        [this] { return _manager != nullptr && IsEventActive(); },
        [this](QC c, int32_t amount) { IncrementQuestProgressCapped(c, amount); });
    // Builds a filter for one currency that turns a loss into a positive amount: a change of -5
    // counts 5, while a gain or another currency counts 0.
    auto spent = [](ECurrencyType type) {
      return std::function<int32_t(const CurrencyChangedEventData&)>([type](const CurrencyChangedEventData& m) {
        return m.CurrencyType == type && m.ChangeAmount < 0 ? -m.ChangeAmount : 0;
      });
    };
    _binder->Bind<CurrencyChangedEventData>(QC::ConsumeStamina, spent(ECurrencyType::Stamina));
    _binder->Bind<CurrencyChangedEventData>(QC::SpendGold, spent(ECurrencyType::Gold));
    _binder->Bind<CurrencyChangedEventData>(QC::SpendGem, spent(ECurrencyType::Gem));
    _binder->Bind<GachaDrawEventData>(QC::DrawGacha, std::function<int32_t(const GachaDrawEventData&)>(
                                                         [](const GachaDrawEventData& m) { return m.DrawCount; }));
    _binder->Bind<AdWatchedEventData>(QC::WatchAds, std::function<int32_t(const AdWatchedEventData&)>(
                                                        [](const AdWatchedEventData& m) { return m.IsSuccessful ? 1 : 0; }));
  }
  // Rows are set before the daily check, because the login day it books is capped by the quests'
  // requirements.
  LoadQuestData();
  PerformDailyResetIfNeeded();
}

void WastelandRevivalQuestController::LoadQuestData() {
  std::vector<Row> rows;
  if (auto* resources = FindManagerQuietly<ResourceManager>()) {
    EventAssetTables::RegisterAssetLoaders();
    for (auto& row : resources->LoadAllResourcesInFolder<WastelandRevivalQuestDataSO>(QuestResourcePath))
      rows.push_back(std::move(row));
  }
  SetRows(std::move(rows));
}

void WastelandRevivalQuestController::SetRows(std::vector<Row> rows) {
  _questList.clear();
  _questById.clear();
  std::vector<EventQuestCounters::Quest> quests;
  for (Row& row : rows) {
    if (!row) continue;
    // The map entry and the counter's quest are filled before the row is moved into the list,
    // since the move leaves this pointer null. With a duplicate id the list and the counters
    // receive both rows, while lookups by id find the later one.
    _questById[row->eventquestID] = row;
    quests.push_back({row->eventquestID, row->questName, row->condition, row->requiredValue, row->rewardAmount});
    _questList.push_back(std::move(row));
  }
  _counters.SetQuests(std::move(quests));
}

WastelandRevivalSaveData* WastelandRevivalQuestController::Save() const {
  return _manager != nullptr ? _manager->Record() : nullptr;
}

void WastelandRevivalQuestController::SubscribeToEvents() {
  if (_binder) _binder->SubscribeAll();
  // Keeps the handlers below from being registered twice. If no broker is found the flag stays
  // false, so a later call can try again.
  if (_ownSubscribed) return;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  auto active = [this] { return _manager != nullptr && IsEventActive(); };
  broker->Subscribe<EnemyDiedMessage>(this, std::function<void(const EnemyDiedMessage&)>([this, active](const EnemyDiedMessage& m) {
    if (!active()) return;
    const BaseEnemyController* enemy = m.EnemyController.Get();
    if (enemy == nullptr || enemy->EnemyData() == nullptr) return;
    // Kills inside a stage are only tallied, which spares a save request and a badge refresh per
    // enemy. Kills outside a stage are booked at once.
    if (_stage.inStage)
      ++_stage.kills;
    else
      IncrementQuestProgressCapped(QC::KillEnemies, 1);
  }));
  broker->Subscribe<CardSelectedEventData>(this, std::function<void(const CardSelectedEventData&)>(
                                                     [this, active](const CardSelectedEventData&) {
                                                       if (active() && _stage.inStage) ++_stage.cardPicks;
                                                     }));
  broker->Subscribe<StageStartedMessage>(this, std::function<void(const StageStartedMessage&)>([this, active](const StageStartedMessage& m) {
    if (!active()) return;
    _stage.Start();
    // The lucky stage counts when it starts, whatever its outcome. Both bounds are included: ids
    // 5000 and 5999 count, 6000 does not.
    if (m.StageData != nullptr && m.StageData->stageID >= LuckyStageFirstId && m.StageData->stageID <= LuckyStageLastId)
      IncrementQuestProgressCapped(QC::ChallengeLuckyStage, 1);
  }));
  // One stage may report its end through more than one of the next three messages. That books
  // nothing twice, because the first flush sets the tallies to zero.
  broker->Subscribe<StageStoppedMessage>(this, std::function<void(const StageStoppedMessage&)>([this, active](const StageStoppedMessage&) {
    if (active()) FlushStageAggregatesImmediate();
  }));
  broker->Subscribe<GameOverEventData>(this, std::function<void(const GameOverEventData&)>([this, active](const GameOverEventData&) {
    if (active()) FlushStageAggregatesImmediate();
  }));
  broker->Subscribe<StageCompletedMessage>(this, std::function<void(const StageCompletedMessage&)>(
                                                     [this, active](const StageCompletedMessage& m) {
                                                       if (active() && m.StageData != nullptr) FlushStageAggregatesImmediate();
                                                     }));
  _ownSubscribed = true;
}

void WastelandRevivalQuestController::UnsubscribeFromEvents() {
  if (_binder) _binder->UnsubscribeAll();
  if (!_ownSubscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<EnemyDiedMessage>(this);
    broker->Unsubscribe<CardSelectedEventData>(this);
    broker->Unsubscribe<StageStartedMessage>(this);
    broker->Unsubscribe<StageStoppedMessage>(this);
    broker->Unsubscribe<GameOverEventData>(this);
    broker->Unsubscribe<StageCompletedMessage>(this);
  }
  _ownSubscribed = false;
}

// Books both tallies with at most one save: 12 kills and 3 picks make two AddCapped calls but one
// SaveAndRefresh. The tallies are zeroed even if the cap accepted only part of them, so the excess
// is dropped and not carried into the next stage.
void WastelandRevivalQuestController::FlushStageAggregatesImmediate() {
  bool added = false;
  if (_stage.kills > 0) {
    added = AddCapped(QC::KillEnemies, _stage.kills) > 0 || added;
    _stage.kills = 0;
  }
  if (_stage.cardPicks > 0) {
    // AddCapped stands left of the || on purpose: with the operands swapped, a successful kill
    // booking would short-circuit and the card picks would never be added.
    added = AddCapped(QC::SelectCard, _stage.cardPicks) > 0 || added;
    _stage.cardPicks = 0;
  }
  _stage.inStage = false;
  if (added) SaveAndRefresh();
}

void WastelandRevivalQuestController::PerformDailyResetIfNeeded() {
  WastelandRevivalSaveData* record = Save();
  if (record == nullptr) return;
  const std::optional<engine::DateTime> today = WastelandRevivalManager::DayForResets();
  // Without a known day nothing is booked or reset. The flag lets RunDeferredDailyCheck repeat the
  // check later.
  if (!today) {
    _dailyCheckDeferred = true;
    return;
  }
  _dailyCheckDeferred = false;
  if (!EventQuestCounters::TakeLoginDay(record->wrDailyLastResetDate, *today)) return;
  // The result is ignored: the save request and badge refresh below follow even when the login
  // count is already at its cap.
  AddCapped(QC::LoginDaily, 1);
  _manager->EnsureDailyResetConsistency();
  _manager->RequestSave();
  RefreshWrBadges();
}

// The flag is cleared only once a day could be read, so this can be called repeatedly until the
// clock is ready.
void WastelandRevivalQuestController::RunDeferredDailyCheck() {
  if (_dailyCheckDeferred) PerformDailyResetIfNeeded();
}

// The common way into the counters for every source of progress. It raises the progress events but
// does not save, so callers can group several additions before one save. Zero and negative amounts
// are refused, so progress cannot be lowered through here.
int32_t WastelandRevivalQuestController::AddCapped(EDailyQuestCondition condition, int32_t amount) {
  WastelandRevivalSaveData* record = Save();
  if (record == nullptr || amount <= 0) return 0;
  const int32_t added = _counters.Add(record->wrConditionProgressList, condition, amount);
  if (added > 0) RaiseProgressFor(condition);
  return added;
}

// Quests with the same condition share one count, so each of them gets an event. With requirements
// of 10 and 50 and a count of 20, both report a current value of 20; it is not cut to the quest's
// own requirement.
void WastelandRevivalQuestController::RaiseProgressFor(EDailyQuestCondition condition) {
  for (int32_t id : _counters.IdsOf(condition))
    if (auto progress = GetQuestProgressById(id)) OnQuestProgressChanged.Invoke(id, *progress);
}

void WastelandRevivalQuestController::SaveAndRefresh() {
  ScheduleSave();
  RefreshWrBadges();
}

void WastelandRevivalQuestController::ScheduleSave() {
  if (_manager != nullptr) _manager->RequestSave();
}

// Despite the name this only requests a save, exactly as ScheduleSave does. FlushSaveAsync is the
// one that waits for the manager's flush.
void WastelandRevivalQuestController::FlushSaveImmediate() { ScheduleSave(); }

engine::Task<> WastelandRevivalQuestController::FlushSaveAsync() {
  if (_manager != nullptr) co_await _manager->FlushSaveAsync();
}

void WastelandRevivalQuestController::IncrementQuestProgressCapped(EDailyQuestCondition condition, int32_t amount) {
  if (AddCapped(condition, amount) > 0) SaveAndRefresh();
}

// Behaves the same as IncrementQuestProgressCapped, including its save request.
void WastelandRevivalQuestController::IncrementQuestProgressCappedImmediate(EDailyQuestCondition condition,
                                                                           int32_t amount) {
  IncrementQuestProgressCapped(condition, amount);
}

// The caller must request the save itself, and the badges are not refreshed. Progress events are
// still raised.
void WastelandRevivalQuestController::IncrementQuestProgressCappedNoSave(EDailyQuestCondition condition, int32_t amount) {
  AddCapped(condition, amount);
}

int32_t WastelandRevivalQuestController::GetConditionProgress(EDailyQuestCondition condition) {
  const WastelandRevivalSaveData* record = Save();
  return record != nullptr ? EventQuestCounters::Count(record->wrConditionProgressList, condition) : 0;
}

std::optional<WREventQuestProgress> WastelandRevivalQuestController::GetQuestProgressById(int32_t questId) {
  const auto it = _questById.find(questId);
  const WastelandRevivalSaveData* record = Save();
  if (it == _questById.end() || record == nullptr) return std::nullopt;
  // A requirement of 0 or less is treated as 1, so a quest is not complete before any progress.
  // CanClaimQuest applies the same minimum, which keeps the shown state and the claim check in
  // agreement.
  return WREventQuestProgress{questId, GetConditionProgress(it->second->condition), std::max(1, it->second->requiredValue),
                              EventQuestCounters::IsClaimed(record->wrClaimedQuestIds, questId)};
}

bool WastelandRevivalQuestController::CanClaimQuest(int32_t questId) {
  const WastelandRevivalSaveData* record = Save();
  const auto it = _questById.find(questId);
  if (record == nullptr || it == _questById.end()) return false;
  if (EventQuestCounters::IsClaimed(record->wrClaimedQuestIds, questId)) return false;
  return GetConditionProgress(it->second->condition) >= std::max(1, it->second->requiredValue);
}

bool WastelandRevivalQuestController::ClaimQuest(int32_t questId) {
  if (_manager == nullptr || !CanClaimQuest(questId)) return false;
  const auto it = _questById.find(questId);
  if (it == _questById.end() || it->second->rewardAmount <= 0) return false;
  // The water is paid first: a refused grant records no claim.
  if (!_manager->GrantWater(it->second->rewardAmount, true)) return false;
  // The record is used unchecked because CanClaimQuest has already returned false without one.
  // Marking the id makes the next claim of this quest fail.
  EventQuestCounters::MarkClaimed(Save()->wrClaimedQuestIds, questId);
  _manager->RequestSave();
  // The wallet is saved apart from the event record and is not awaited, so the claim returns true
  // before that save has finished.
  if (_currencyManager != nullptr) _currencyManager->SaveCurrencyDataAsync().Forget();
  // Raised after the claim is recorded, so a listener that queries the quest already sees it as
  // claimed.
  OnQuestClaimed.Invoke(questId);
  RefreshWrBadges();
  return true;
}

void WastelandRevivalQuestController::HandleSeasonReset() {
  WastelandRevivalSaveData* record = Save();
  if (record == nullptr) return;
  EventQuestCounters::ResetAll(record->wrConditionProgressList);
  // The events go out after the reset, so listeners read the new counts.
  for (const Row& row : _questList)
    if (auto progress = GetQuestProgressById(row->eventquestID)) OnQuestProgressChanged.Invoke(row->eventquestID, *progress);
  SaveAndRefresh();
}

void WastelandRevivalQuestController::Shutdown(bool flushSave) {
  // The save must come before the cleanup, which drops _manager; after that ScheduleSave does
  // nothing.
  if (flushSave) FlushSaveImmediate();
  CleanupInternal();
}

// The cleanup runs after the awaited flush, so the controller must stay alive until the task
// completes.
engine::Task<> WastelandRevivalQuestController::ShutdownAsync(bool flushSave) {
  if (flushSave) co_await FlushSaveAsync();
  CleanupInternal();
}

// May run twice, as when Shutdown is followed by the destructor: by then the binder is null and
// _ownSubscribed is false. Unsubscribing comes first because the broker's handlers capture this
// controller and use the members cleared below.
void WastelandRevivalQuestController::CleanupInternal() {
  UnsubscribeFromEvents();
  _binder.reset();
  _manager = nullptr;
  _isEventActive = nullptr;
  _questList.clear();
  _questById.clear();
  _counters.SetQuests({});
  OnQuestProgressChanged.Clear();
  OnQuestClaimed.Clear();
}

}  // namespace game
