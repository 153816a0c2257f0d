/*
 * Counts quest progress per condition in the manager's record and pays claims in tickets and pass
 * XP. Messages come in by two routes, the QuestConditionBinder for amounts read straight from a
 * message and the service's own broker subscriptions for ads, kills and stage changes. Both lead
 * to IncrementProgressInternal, which adds to the count, tells listeners, saves and refreshes the
 * badge, while kills inside a stage wait in a tally until Flush. Initialize has to come before
 * SubscribeToEvents, because it creates the binder and sets the activity check the handlers use.
 */
#include "game/events/burger_pyramid/BurgerPyramidQuestService.h"

#include <algorithm>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/EventMessages.h"
#include "game/data/events/EventTableParsers.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/burger_pyramid/BurgerPyramidPassService.h"
#include "game/events/burger_pyramid/BurgerPyramidTables.h"
#include "game/events/kit/SeasonClock.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/quests/QuestConditionBinder.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

using QC = EDailyQuestCondition;

// Constructor and destructor are defined here because the header only forward-declares
// QuestConditionBinder, and the unique_ptr needs the full type to delete it.
BurgerPyramidQuestService::BurgerPyramidQuestService() = default;
// The broker's handlers capture this, so they have to be removed before the object goes.
BurgerPyramidQuestService::~BurgerPyramidQuestService() { Dispose(); }

void BurgerPyramidQuestService::Initialize(BurgerPyramidManager* manager, std::function<bool()> isEventActive) {
  _manager = manager;
  _isEventActive = std::move(isEventActive);
  // Without a broker there is no binder, but the rows still load and progress can still be added
  // through the public methods.
  if (pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() != nullptr) {
    _binder = std::make_unique<QuestConditionBinder>(
        [this] { return IsEventActive(); }, [this](QC c, int32_t amount) { IncrementQuestProgressCapped(c, amount); });
    // Turns a currency change into an amount spent: a change of -5 gives 5, while a gain or
    // another currency gives 0, which IncrementProgressInternal drops.
    auto spent = [](ECurrencyType type) {
      return std::function<int32_t(const CurrencyChangedEventData&)>([type](const CurrencyChangedEventData& m) {
        return m.CurrencyType == type && m.ChangeAmount < 0 ? -m.ChangeAmount : 0;
      });
    };
    _binder->Bind<CurrencyChangedEventData>(QC::ConsumeStamina, spent(ECurrencyType::Stamina));
    _binder->Bind<CurrencyChangedEventData>(QC::SpendGem, spent(ECurrencyType::Gem));
    _binder->Bind<GachaDrawEventData>(QC::DrawEpicGacha, std::function<int32_t(const GachaDrawEventData&)>(
                                                             [](const GachaDrawEventData& m) {
                                                               return m.GachaType == EGachaType::Epic ? m.DrawCount : 0;
                                                             }));
    // The spin count is added, not the message, so one message for 10 spins counts 10.
    _binder->Bind<BurgerPyramidSpinPerformedEventData>(
        QC::BurgerPyramidEventCount,
        std::function<int32_t(const BurgerPyramidSpinPerformedEventData&)>(
            [](const BurgerPyramidSpinPerformedEventData& m) { return m.SpinCount; }));
  }
  std::vector<Row> rows;
  for (auto& row : BurgerPyramidTables::Load<BurgerPyramidQuestDataJsonData, BurgerPyramidQuestDataSOParser>(
           "BurgerPyramidQuestService", BurgerPyramidTables::QUEST_TABLE))
    rows.push_back(std::move(row));
  SetRows(std::move(rows));
  // The login day is counted against the quests just set, so the rows have to be in place first.
  PerformDailyResetIfNeeded();
}

// Null rows are dropped here, which lets the other methods dereference rows unchecked. With a
// repeated id both rows stay in _questData and in the counters, while lookups by id see the first.
void BurgerPyramidQuestService::SetRows(std::vector<Row> rows) {
  _questData.clear();
  _rowById.clear();
  std::vector<EventQuestCounters::Quest> quests;
  for (Row& row : rows) {
    if (!row) continue;
    _rowById.emplace(row->eventquestID, row);  // the first row of an id answers lookups
    quests.push_back({row->eventquestID, row->questName, row->condition, row->requiredValue, row->rewardAmount});
    // Moved last, because the lines above still read the row.
    _questData.push_back(std::move(row));
  }
  _counters.SetQuests(std::move(quests));
}

// Unsubscribing comes first, while the binder still exists and before the state the handlers read
// is cleared. Kills still in the tally are not booked here; FlushStageAggregates does that and
// needs the manager still set.
void BurgerPyramidQuestService::Dispose() {
  UnsubscribeFromEvents();
  _binder.reset();
  _manager = nullptr;
  _isEventActive = nullptr;
  _questData.clear();
  _rowById.clear();
  _counters.Clear();
  OnQuestProgressChanged.Clear();
  OnQuestClaimed.Clear();
}

void BurgerPyramidQuestService::SubscribeToEvents() {
  if (_binder) _binder->SubscribeAll();
  // Keeps a second call from registering the handlers twice. When no broker is found the flag
  // stays false, so a later call can try again.
  if (_ownSubscribed) return;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  broker->Subscribe<AdWatchedEventData>(this, std::function<void(const AdWatchedEventData&)>([this](const AdWatchedEventData& m) {
    if (IsEventActive() && m.IsSuccessful) IncrementQuestProgressCappedImmediate(QC::WatchAds, 1);
  }));
  broker->Subscribe<EnemyDiedMessage>(this, std::function<void(const EnemyDiedMessage&)>([this](const EnemyDiedMessage&) {
    if (!IsEventActive()) return;
    // Kills in a stage are only tallied in memory, so 200 of them cost one count update, one save
    // request and one badge refresh at the end instead of 200 of each.
    if (_stage.inStage)
      ++_stage.kills;
    else
      IncrementQuestProgressCapped(QC::KillEnemies, 1);
  }));
  broker->Subscribe<StageStartedMessage>(this, std::function<void(const StageStartedMessage&)>(
                                                   [this](const StageStartedMessage&) { if (IsEventActive()) _stage.Start(); }));
  // Shared by the three messages that can end a stage. If more than one arrives for the same
  // stage, the first empties the tally and the next finds no kills to book.
  auto flush = [this] { if (IsEventActive()) Flush(); };
  broker->Subscribe<StageStoppedMessage>(this, std::function<void(const StageStoppedMessage&)>([flush](const StageStoppedMessage&) { flush(); }));
  broker->Subscribe<StageCompletedMessage>(this, std::function<void(const StageCompletedMessage&)>([flush](const StageCompletedMessage&) { flush(); }));
  broker->Subscribe<GameOverEventData>(this, std::function<void(const GameOverEventData&)>([flush](const GameOverEventData&) { flush(); }));
  _ownSubscribed = true;
}

void BurgerPyramidQuestService::UnsubscribeFromEvents() {
  if (_binder) _binder->UnsubscribeAll();
  if (!_ownSubscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<AdWatchedEventData>(this);
    broker->Unsubscribe<EnemyDiedMessage>(this);
    broker->Unsubscribe<StageStartedMessage>(this);
    broker->Unsubscribe<StageStoppedMessage>(this);
    broker->Unsubscribe<StageCompletedMessage>(this);
    broker->Unsubscribe<GameOverEventData>(this);
  }
  _ownSubscribed = false;
}

void BurgerPyramidQuestService::FlushStageAggregates() { Flush(); }

void BurgerPyramidQuestService::Flush() {
  const int32_t kills = _stage.kills;
  // Emptied before booking, so a progress listener that leads back here cannot count the same
  // kills twice.
  _stage = {};
  if (kills > 0) IncrementProgressInternal(QC::KillEnemies, kills, false);
}

// Clears no counts or claims despite its name: it books one login per day, with the date kept in
// the record deciding whether today is already taken.
void BurgerPyramidQuestService::PerformDailyResetIfNeeded() {
  if (_manager == nullptr || _manager->Record() == nullptr) return;
  BurgerPyramidSaveData& record = *_manager->Record();
  if (!EventQuestCounters::TakeLoginDay(record.bpDailyLastResetDate, SeasonClock::TryToday())) return;
  IncrementProgressInternal(QC::LoginDaily, 1, true);
  // Requested separately because the increment returns before saving when the login count no
  // longer grows, and the changed date has to be kept even then.
  _manager->RequestSave();
}

std::vector<BurgerPyramidQuestService::Row> BurgerPyramidQuestService::GetOrderedQuestList() const {
  std::vector<Row> rows = _questData;
  // The sort works on a copy of the shared pointers, so _questData keeps table order, and rows
  // with equal ids stay in that order.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a->eventquestID < b->eventquestID; });
  return rows;
}

int32_t BurgerPyramidQuestService::GetConditionProgress(EDailyQuestCondition condition) {
  if (_manager == nullptr || _manager->Record() == nullptr) return 0;
  return EventQuestCounters::Count(_manager->Record()->bpConditionProgressList, condition);
}

// The current value is the condition's shared count, not the quest's own: with quests for 10 and
// 50 kills and a count of 30, both report 30, one against 10 and the other against 50.
std::optional<BurgerPyramidQuestProgress> BurgerPyramidQuestService::GetQuestProgressById(int32_t questId) {
  const auto it = _rowById.find(questId);
  if (it == _rowById.end() || _manager == nullptr || _manager->Record() == nullptr) return std::nullopt;
  const Row& row = it->second;
  return BurgerPyramidQuestProgress{questId, GetConditionProgress(row->condition), std::max(1, row->requiredValue),
                                    EventQuestCounters::IsClaimed(_manager->Record()->bpClaimedQuestIds, questId)};
}

bool BurgerPyramidQuestService::CanClaimQuest(int32_t questId) {
  if (_manager == nullptr || _manager->Record() == nullptr) return false;
  const auto it = _rowById.find(questId);
  if (it == _rowById.end()) return false;
  const BurgerPyramidSaveData& record = *_manager->Record();
  // The count is compared and not spent, so claiming the 10-kill quest at 30 kills takes nothing
  // from the 50-kill one.
  return !EventQuestCounters::IsClaimed(record.bpClaimedQuestIds, questId) &&
         GetConditionProgress(it->second->condition) >= it->second->requiredValue;
}

bool BurgerPyramidQuestService::CanClaimAnyQuest() {
  for (const Row& row : _questData)
    if (CanClaimQuest(row->eventquestID)) return true;
  return false;
}

bool BurgerPyramidQuestService::ClaimQuest(int32_t questId) {
  // CanClaimQuest has checked the manager, the record and the id, so they are used unchecked
  // below. Availability is asked on top: counting and reading go on without it, paying does not.
  if (!CanClaimQuest(questId) || !_manager->IsRecordAvailable()) return false;
  // A copy of the shared pointer keeps the row alive even if a listener called during the claim
  // replaces the rows.
  const Row row = _rowById[questId];
  CurrencyManager* wallet = _manager->Wallet();
  // The tickets are paid first: a refused payment records nothing and pays no experience.
  if (row->rewardAmount > 0) {
    if (wallet == nullptr ||
        !wallet->ModifyCurrency(ECurrencyType::BurgerPyramidCurrency, row->rewardAmount, false, true, "ClaimQuest"))
      return false;
    wallet->SaveCurrencyDataAsync().Forget();
  }
  // AddXP ignores amounts below 1, so a row without pass experience needs no check here.
  if (auto* pass = _manager->PassService()) pass->AddXP(row->passExp, true);
  EventQuestCounters::MarkClaimed(_manager->Record()->bpClaimedQuestIds, questId);
  _manager->RequestSave();
  // Raised after the claim is recorded, so a listener that asks for the quest's progress sees it
  // as claimed.
  OnQuestClaimed.Invoke(questId);
  RefreshRedDot();
  return true;
}

void BurgerPyramidQuestService::IncrementQuestProgressCapped(EDailyQuestCondition condition, int32_t amount) {
  IncrementProgressInternal(condition, amount, false);
}

void BurgerPyramidQuestService::IncrementQuestProgressCappedImmediate(EDailyQuestCondition condition, int32_t amount) {
  IncrementProgressInternal(condition, amount, true);
}

void BurgerPyramidQuestService::IncrementProgressInternal(EDailyQuestCondition condition, int32_t amount,
                                                          bool immediateSave) {
  // Whether the event is active is not checked here. The message handlers do that before calling,
  // so a direct caller has to decide for itself.
  if (_manager == nullptr || amount < 1 || _manager->Record() == nullptr) return;
  // A result below 1 means the count did not move, as at its cap, so there is nothing to announce
  // or save. With a highest requirement of 50, a count of 48 and 5 more ends at 50.
  if (_counters.Add(_manager->Record()->bpConditionProgressList, condition, amount) < 1) return;
  // One count serves several quests, so each quest of the condition is announced, with no filter
  // for those already finished or claimed.
  for (int32_t id : _counters.IdsOf(condition))
    if (auto progress = GetQuestProgressById(id)) OnQuestProgressChanged.Invoke(id, *progress);
  // Watched ads and the login day start a save right here; stage kills and the bound conditions
  // only request one from the manager.
  if (immediateSave)
    _manager->SaveAsync(false).Forget();
  else
    _manager->RequestSave();
  RefreshRedDot();
}

void BurgerPyramidQuestService::RefreshRedDot() {
  if (_manager != nullptr) _manager->RefreshRedDot();
}

}  // namespace game
