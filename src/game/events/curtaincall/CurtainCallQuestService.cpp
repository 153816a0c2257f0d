/*
 * Counts player actions towards the event's quests and pays their reward in event currency. Broker
 * messages pass an event-active gate in SubscribeToEvents and reach Increment, which adds to a
 * counter kept per condition in the record, tells listeners about the quests on that condition,
 * and saves if asked. Kills and card picks inside a stage are tallied in _stage first and booked
 * when the stage ends. A claim checks the counter, credits the wallet, then marks the quest id.
 */
#include "game/events/curtaincall/CurtainCallQuestService.h"

#include <algorithm>

#include "game/battle/enemies/BaseEnemyController.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CardMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/kit/SeasonClock.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/SaveRecords.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

using C = EDailyQuestCondition;

// The broker's handlers hold this raw pointer, so they have to be removed before the object goes.
CurtainCallQuestService::~CurtainCallQuestService() { UnsubscribeFromEvents(); }

CurtainCallSaveData* CurtainCallQuestService::Record() const {
  return _owner != nullptr && _owner->HasSaveData() ? _owner->GetSaveData().get() : nullptr;
}

// Quests are loaded before the daily login is booked, because Increment works against the quest
// list, and both come before the first message can arrive.
void CurtainCallQuestService::OnInitialize() {
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  LoadQuestData();
  PerformDailyResetIfNeeded();
  SubscribeToEvents();
  RefreshCurtainCallRedDot();
}

void CurtainCallQuestService::OnCleanup() { Shutdown(true); }

// The save is requested first, while _owner is still set; Cleanup in the base class clears it
// after OnCleanup.
void CurtainCallQuestService::Shutdown(bool flushSave) {
  if (flushSave && _owner != nullptr) _owner->SaveAsync().Forget();
  UnsubscribeFromEvents();
  _counters.Clear();
  _currencyManager = nullptr;
  // A stopped service tells no one: the screens listen again when they open.
  OnQuestProgressChanged.Clear();
  OnQuestClaimed.Clear();
}

void CurtainCallQuestService::SetQuestsForTests(std::vector<Quest> quests) {
  _questsFromTests = std::move(quests);
  LoadQuestData();
}

// Rows set by SetQuestsForTests take precedence and survive a restart of the service. With no
// ResourceManager the quest list becomes empty.
void CurtainCallQuestService::LoadQuestData() {
  std::vector<Quest> quests;
  if (_questsFromTests) {
    quests = *_questsFromTests;
  } else if (auto* resources = FindManagerQuietly<ResourceManager>()) {
    EventAssetTables::RegisterAssetLoaders();
    for (const auto& row : resources->LoadAllResourcesInFolder<CurtainCallQuestDataSO>(QUEST_DATA_PATH)) {
      if (row) quests.push_back(Quest{row->eventquestID, row->questName, row->condition, row->requiredValue, row->rewardAmount});
    }
  }
  _counters.SetQuests(std::move(quests));
}

// Sorts a copy: daily login first, then ads, then the rest, by id within each group. Quests 1
// (KillEnemies), 3 (WatchAds) and 7 (LoginDaily) come out as 7, 3, 1.
std::vector<CurtainCallQuestService::Quest> CurtainCallQuestService::GetOrderedQuestList() const {
  std::vector<Quest> quests = _counters.Quests();
  const auto group = [](const Quest& q) { return q.condition == C::LoginDaily ? 0 : q.condition == C::WatchAds ? 1 : 2; };
  std::stable_sort(quests.begin(), quests.end(), [&](const Quest& a, const Quest& b) {
    return group(a) != group(b) ? group(a) < group(b) : a.id < b.id;
  });
  return quests;
}

// Counts belong to a condition, not to a quest, so quests that share a condition advance together
// and differ only in the amount they require.
int32_t CurtainCallQuestService::ConditionCount(EDailyQuestCondition condition) const {
  CurtainCallSaveData* record = Record();
  return record == nullptr ? 0 : EventQuestCounters::Count(record->ccConditionProgressList, condition);
}

// Empty for an unknown id. Without a record a known quest still gets an answer, with a count of 0
// and not claimed.
std::optional<CurtainCallQuestProgress> CurtainCallQuestService::GetQuestProgressById(int32_t questId) const {
  const Quest* quest = _counters.Find(questId);
  if (quest == nullptr) return std::nullopt;
  CurtainCallQuestProgress progress;
  progress.questId = questId;
  progress.current = ConditionCount(quest->condition);
  progress.required = EventQuestCounters::Required(*quest);
  CurtainCallSaveData* record = Record();
  progress.claimed = record != nullptr && EventQuestCounters::IsClaimed(record->ccClaimedQuestIds, questId);
  return progress;
}

bool CurtainCallQuestService::CanClaimQuest(int32_t questId) const {
  CurtainCallSaveData* record = Record();
  if (record == nullptr) return false;
  return _counters.CanClaim(record->ccConditionProgressList, record->ccClaimedQuestIds, questId);
}

bool CurtainCallQuestService::CanClaimAnyQuest() const {
  // DrawGacha quests are left out here, although CanClaimQuest and ClaimQuest accept them, so such
  // a quest alone does not make this true.
  for (const Quest& quest : _counters.Quests())
    if (quest.condition != C::DrawGacha && CanClaimQuest(quest.id)) return true;
  return false;
}

// The order protects the player: the quest is marked claimed only after the wallet accepted the
// reward, so a refused payment leaves it claimable. A quest with a reward of zero or less is
// refused before anything changes. Wallet and record are then saved separately.
bool CurtainCallQuestService::ClaimQuest(int32_t questId) {
  CurtainCallSaveData* record = Record();
  if (record == nullptr || !CanClaimQuest(questId)) return false;
  const Quest* quest = _counters.Find(questId);
  if (quest == nullptr || quest->rewardAmount <= 0 || _currencyManager == nullptr) return false;
  if (!_currencyManager->ModifyCurrency(ECurrencyType::CurtainCallCurrency, quest->rewardAmount, false, true,
                                        "TryGrantQuestReward"))
    return false;
  _currencyManager->SaveCurrencyDataAsync().Forget();
  EventQuestCounters::MarkClaimed(record->ccClaimedQuestIds, questId);
  _owner->SaveAsync().Forget();
  OnQuestClaimed.Invoke(questId);
  RefreshCurtainCallRedDot();
  return true;
}

void CurtainCallQuestService::Increment(EDailyQuestCondition condition, int32_t amount, bool save) {
  CurtainCallSaveData* record = Record();
  if (amount <= 0 || record == nullptr) return;
  // Nothing was added, so there is nothing to report or save.
  if (_counters.Add(record->ccConditionProgressList, condition, amount) < 1) return;
  // One action may move several quests, so each quest on this condition gets its own notification
  // with its current state.
  for (int32_t id : _counters.IdsOf(condition)) {
    if (auto progress = GetQuestProgressById(id)) OnQuestProgressChanged.Invoke(id, *progress);
  }
  // Without save the caller takes over both the save and the red dot, as
  // FlushStageAggregatesImmediate does for its two bookings.
  if (!save) return;
  _owner->SaveAsync().Forget();
  RefreshCurtainCallRedDot();
}

void CurtainCallQuestService::IncrementQuestProgressCapped(EDailyQuestCondition condition, int32_t amount) {
  Increment(condition, amount, true);
}

void CurtainCallQuestService::IncrementQuestProgressCappedImmediate(EDailyQuestCondition condition, int32_t amount) {
  Increment(condition, amount, true);
}

// Books the stage tallies with a single save: 40 kills and 6 card picks give two Increment calls
// without saving, then one SaveAsync. The tallies return to zero, so a second stage-end message
// for the same stage books nothing.
void CurtainCallQuestService::FlushStageAggregatesImmediate() {
  bool booked = false;
  if (_stage.kills >= 1) {
    Increment(C::KillEnemies, _stage.kills, false);
    _stage.kills = 0;
    booked = true;
  }
  if (_stage.cardPicks >= 1) {
    Increment(C::SelectCard, _stage.cardPicks, false);
    _stage.cardPicks = 0;
    booked = true;
  }
  // From here until the next stage start, kills are booked one by one and card picks are ignored.
  _stage.inStage = false;
  if (booked && _owner != nullptr) {
    _owner->SaveAsync().Forget();
    RefreshCurtainCallRedDot();
  }
}

void CurtainCallQuestService::PerformDailyResetIfNeeded() {
  CurtainCallSaveData* record = Record();
  if (record == nullptr) return;
  // TakeLoginDay gets the stored date along with today's, so the login is counted once per day
  // however often this runs.
  if (!EventQuestCounters::TakeLoginDay(record->ccDailyLastResetDate, SeasonClock::TryToday())) return;
  Increment(C::LoginDaily, 1, true);
  // Increment returns before its own save when nothing was added, so this one makes sure the login
  // date is stored as well.
  _owner->SaveAsync().Forget();
}

// Counts and claimed ids are both cleared before listeners are told, so the progress they receive
// already belongs to the new season.
void CurtainCallQuestService::HandleSeasonReset() {
  CurtainCallSaveData* record = Record();
  if (record == nullptr) return;
  EventQuestCounters::ResetAll(record->ccConditionProgressList);
  record->ccClaimedQuestIds.clear();
  for (const Quest& quest : _counters.Quests()) {
    if (auto progress = GetQuestProgressById(quest.id)) OnQuestProgressChanged.Invoke(quest.id, *progress);
  }
  // The player is logged in now: today's login counts in the new season (the reset cleared the
  // login day along with the counts, and the next check would come only with the next day).
  PerformDailyResetIfNeeded();
  _owner->SaveAsync().Forget();
  RefreshCurtainCallRedDot();
}

bool CurtainCallQuestService::IsEventActive() const { return _owner != nullptr && _owner->IsEventActive(); }

// Safe to repeat: the flag prevents double subscription, which would count each action twice.
// Without a broker the flag stays false, so a later start can try again.
void CurtainCallQuestService::SubscribeToEvents() {
  if (_eventsSubscribed) return;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  _eventsSubscribed = true;
  // Wraps each handler so that it runs only while the event is active; a message that arrives
  // outside that time is dropped, not queued. The type_identity argument carries the message type,
  // as the lambda's template parameter cannot be named easily at the call.
  const auto on = [this, broker]<class T, class H>(std::type_identity<T>, H handler) {
    broker->Subscribe<T>(this, std::function<void(const T&)>([this, handler](const T& message) {
      if (IsEventActive()) handler(message);
    }));
  };
  on(std::type_identity<AdWatchedEventData>{}, [this](const AdWatchedEventData& m) {
    if (m.IsSuccessful) IncrementQuestProgressCappedImmediate(C::WatchAds, 1);
  });
  on(std::type_identity<CurrencyChangedEventData>{}, [this](const CurrencyChangedEventData& m) {
    const int32_t change = m.ChangeAmount;
    // Gains matter here as well as spends, so the red dot is refreshed before the check that lets
    // only spends through.
    if (m.CurrencyType == ECurrencyType::CurtainCallCurrency && change != 0) RefreshCurtainCallRedDot();
    if (change >= 0) return;
    switch (m.CurrencyType) {
      // Spends arrive as negative changes, so a change of -30 stamina adds 30 to ConsumeStamina.
      case ECurrencyType::Stamina: IncrementQuestProgressCapped(C::ConsumeStamina, -change); break;
      case ECurrencyType::Gold: IncrementQuestProgressCapped(C::SpendGold, -change); break;
      case ECurrencyType::CurtainCallCurrency: IncrementQuestProgressCapped(C::CurtainCallEventCount, -change); break;
      case ECurrencyType::Gem: IncrementQuestProgressCappedImmediate(C::SpendGem, -change); break;
      default: break;
    }
  });
  on(std::type_identity<EnemyDiedMessage>{}, [this](const EnemyDiedMessage& m) {
    const BaseEnemyController* enemy = m.EnemyController.Get();
    // Kills whose controller is gone or has no enemy data are not counted.
    if (enemy == nullptr || !enemy->EnemyData()) return;
    // Booking a kill starts a save and a red dot refresh, so kills within a stage are only tallied
    // and booked together at its end.
    if (_stage.inStage) ++_stage.kills;
    else IncrementQuestProgressCapped(C::KillEnemies, 1);
  });
  on(std::type_identity<GachaDrawEventData>{}, [this](const GachaDrawEventData& m) {
    if (m.DrawCount < 1) return;
    IncrementQuestProgressCapped(C::DrawGacha, m.DrawCount);
    // A draw of type 1 counts for both conditions: 10 such draws add 10 to DrawGacha and 10 to
    // DrawEpicGacha.
    if (static_cast<int32_t>(m.GachaType) == 1) IncrementQuestProgressCapped(C::DrawEpicGacha, m.DrawCount);
  });
  on(std::type_identity<CardSelectedEventData>{}, [this](const CardSelectedEventData&) {
    if (_stage.inStage) ++_stage.cardPicks;
  });
  on(std::type_identity<StageStartedMessage>{}, [this](const StageStartedMessage& m) {
    // Runs before the data check, so a stage without StageData is still started for the tallies;
    // only the challenge conditions need its id.
    _stage.Start();
    if (!m.StageData) return;
    const int32_t id = m.StageData->stageID;
    // Both ranges include their ends. Stage 5000 counts for ChallengeLuckyStage, while 4999 counts
    // for ChallengeSwarmStage and ChallengeHorde at once; other ids count for none of them.
    if (id >= 5000 && id <= 5999) {
      IncrementQuestProgressCappedImmediate(C::ChallengeLuckyStage, 1);
    } else if (id >= 4000 && id <= 4999) {
      IncrementQuestProgressCappedImmediate(C::ChallengeSwarmStage, 1);
      IncrementQuestProgressCappedImmediate(C::ChallengeHorde, 1);
    }
  });
  // A stage can end by a stop, a completion or a game over, and each of them flushes. Whichever
  // comes first does the booking.
  on(std::type_identity<StageStoppedMessage>{}, [this](const StageStoppedMessage&) { FlushStageAggregatesImmediate(); });
  on(std::type_identity<StageCompletedMessage>{}, [this](const StageCompletedMessage& m) {
    if (m.StageData) FlushStageAggregatesImmediate();
  });
  on(std::type_identity<GameOverEventData>{}, [this](const GameOverEventData&) { FlushStageAggregatesImmediate(); });
}

// UnsubscribeAll removes every subscription made with this object as the subscriber, so a handler
// added in SubscribeToEvents needs no matching line here.
void CurtainCallQuestService::UnsubscribeFromEvents() {
  if (!_eventsSubscribed) return;
  _eventsSubscribed = false;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
}

// Does nothing while there is no RedDotManager, so counting and claiming work without the UI.
void CurtainCallQuestService::RefreshCurtainCallRedDot() {
  if (auto* redDots = FindManagerQuietly<RedDotManager>()) redDots->CheckCurtainCallEntryAvailability();
}

}  // namespace game
