/*
 * Runs the pass, the quests and the package shop of a lucky event on the record its
 * LuckyEventManager owns. Game messages raise quest counts, a claimed quest pays tickets and pass
 * experience, the experience raises the pass level, and pass levels and shop packages pay out
 * through the wallet. The services keep no copy of the saved state: they take a fresh View() of
 * the record, change it in place through its pointers, then ask the manager for a save and a
 * red-dot check. Payment comes before the claim or purchase is recorded, so a refused payment
 * leaves the record as it was. Initialize must run before use, and Dispose drops the manager,
 * after which calls find no record and do nothing.
 */
#include "game/events/kit/LuckyEventServices.h"

#include <algorithm>
#include "engine/util/Saturate.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CardMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/JsonHelper.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/TableSource.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/data/events/EventTableParsers.h"
#include "game/events/kit/DayStamp.h"
#include "game/events/kit/EventPackageShop.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/kit/PurchaseCounter.h"
#include "game/events/kit/RewardGrant.h"
#include "game/events/kit/SeasonClock.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

using QC = EDailyQuestCondition;

// ================================================================ pass

LuckyPassService::~LuckyPassService() { Dispose(); }

void LuckyPassService::Initialize(LuckyEventManager* manager, CurrencyManager* wallet) {
  _manager = manager;
  _wallet = wallet;
  engine::AssetDatabase& db = engine::AssetDatabase::Default();
  std::vector<EventPass::Row> rows;
  const LuckyEventPolicy& policy = manager->Policy();
  // The lucky minion reads its pass rows from JSON text, with a log for a missing table,
  // unreadable text and an empty list. The other kinds share the lucky roll loader, whose last
  // argument picks the second roll's table. After a failed load the rows stay empty and the
  // service still runs.
  if (policy.kind == EEventType::LuckyMinion) {
    auto text = TableSource::LoadText(FindManagerQuietly<BalanceDataManager>(), policy.passTable, db);
    if (!text) {
      RLog::LogError(std::string("[MinionManager] Resources에서도 ") + policy.passTable + " JSON을 찾을 수 없습니다.");
    } else {
      std::string error;
      const auto read = JsonHelper::TryFromJson<EventPassDataJsonData>(text->text, &error);
      if (!read)
        RLog::LogError(std::string("[LuckyMinionPassService] ") + policy.passTable + " 로드 중 오류: " + error);
      else if (read->empty())
        RLog::LogError(std::string("[LuckyMinionPassService] ") + policy.passTable + " JSON 파싱 실패 또는 데이터가 비어있습니다.");
      else
        rows = PassRowsOf(LuckyMinionPassDataSOParser::FromJsonList(*read));
    }
  } else {
    rows = PassRowsOf(EventAssetTables::LoadLuckyRollPass(FindManagerQuietly<BalanceDataManager>(), db,
                                                          policy.kind == EEventType::LuckyRoll2));
  }
  _pass.SetRows(std::move(rows));
  // Recomputes the saved level from the saved experience, since the rows just loaded decide the
  // level. It must follow SetRows, and it stays silent so that loading a record does not look like
  // a level-up.
  SyncLevelFromXP(false);
  // The lucky minion does not listen to the wallet: ClaimQuest hands its experience to AddXP
  // directly. The flag keeps a second Initialize from subscribing twice, which would count each
  // gain double.
  if (policy.kind != EEventType::LuckyMinion && !_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Subscribe<CurrencyChangedEventData>(this, &LuckyPassService::OnCurrencyChanged);
      _subscribed = true;
    }
  }
}

void LuckyPassService::Dispose() {
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<CurrencyChangedEventData>(this);
    // Cleared even when the broker is already gone, so a later Initialize can subscribe again.
    _subscribed = false;
  }
  _manager = nullptr;
  _wallet = nullptr;
  _pass.SetRows({});
  OnXPChanged.Clear();
  OnLevelUp.Clear();
  OnRewardClaimed.Clear();
}

// Puts the saved pass back to locked, level 0 and no claims. It neither requests a save nor raises
// an event, so the caller has to see to both.
void LuckyPassService::ResetForNewSeason() {
  if (_manager == nullptr) return;
  LuckyRecordView v = _manager->View();
  if (!v.Valid() || v.passCurrentXP == nullptr) return;
  *v.passPremiumUnlocked = false;
  *v.passCurrentXP = 0;
  *v.passCurrentLevel = 0;
  v.passClaimedRewards->clear();
}

// Adapts the record to the form EventPass works on. The caller must have checked that the record
// has pass fields, because the pointers are followed here unchecked. The level is a copy taken
// now, while the three functions read and write the record itself, so the result must be used at
// once and not kept past the record's life.
EventPass::View LuckyPassService::ViewFor(LuckyRecordView record) {
  EventPass::View view;
  view.currentLevel = *record.passCurrentLevel;
  bool* premium = record.passPremiumUnlocked;
  auto* claimed = record.passClaimedRewards;
  // Track 0 is the free one and is open to everybody; any other track needs the premium unlock.
  view.isUnlocked = [premium](int32_t track) { return track == 0 || *premium; };
  view.isClaimed = [claimed](int32_t level, int32_t track) {
    for (const PassRewardEntry& entry : *claimed)
      if (entry.level == level) return track == 0 ? entry.freeClaimed : entry.premiumClaimed;
    return false;
  };
  view.markClaimed = [claimed](int32_t level, int32_t track) {
    auto it = std::find_if(claimed->begin(), claimed->end(), [level](const PassRewardEntry& e) { return e.level == level; });
    // One entry per level holds both tracks, so it is created only on the first claim. Claiming
    // level 3 free adds {3, true, false}; claiming level 3 premium later turns the same entry into
    // {3, true, true}.
    if (it == claimed->end()) it = claimed->insert(claimed->end(), PassRewardEntry{level, false, false});
    (track == 0 ? it->freeClaimed : it->premiumClaimed) = true;
  };
  return view;
}

LuckyPassProgress LuckyPassService::GetProgress() {
  if (_manager == nullptr) return {};
  LuckyRecordView v = _manager->View();
  // A missing record and a record without pass fields both give default progress, so callers need
  // no check of their own.
  if (!v.Valid() || v.passCurrentXP == nullptr) return {};
  return {*v.passCurrentXP, *v.passCurrentLevel, *v.passPremiumUnlocked};
}

bool LuckyPassService::IsPremiumUnlocked() { return GetProgress().PremiumUnlocked; }

bool LuckyPassService::IsEventActive() const { return _manager != nullptr && _manager->IsEventActive(); }

// False means that the level has no entry yet, or that there is no record. Both flags are then
// false, so a caller that only wants the flags may ignore the result.
bool LuckyPassService::TryGetClaimState(int32_t level, bool& freeClaimed, bool& premiumClaimed) {
  freeClaimed = false;
  premiumClaimed = false;
  if (_manager == nullptr) return false;
  LuckyRecordView v = _manager->View();
  if (!v.Valid() || v.passClaimedRewards == nullptr) return false;
  for (const PassRewardEntry& entry : *v.passClaimedRewards) {
    if (entry.level != level) continue;
    freeClaimed = entry.freeClaimed;
    premiumClaimed = entry.premiumClaimed;
    return true;
  }
  return false;
}

bool LuckyPassService::CanClaimReward(int32_t level, bool isPremium) {
  if (_manager == nullptr) return false;
  LuckyRecordView v = _manager->View();
  if (!v.Valid() || v.passCurrentXP == nullptr) return false;
  return _pass.CanClaim(ViewFor(v), level, isPremium ? 1 : 0);
}

bool LuckyPassService::HasClaimableReward() {
  if (_manager == nullptr) return false;
  LuckyRecordView v = _manager->View();
  if (!v.Valid() || v.passCurrentXP == nullptr) return false;
  // The 2 takes in both tracks, 0 for free and 1 for premium; ViewFor keeps the premium one closed
  // until it is unlocked.
  return _pass.HasClaimable(ViewFor(v), 2);
}

std::string LuckyPassService::GetPremiumProductId() const {
  // The manager's row is preferred because the manager can switch its policy between event kinds.
  // Without a manager, and for the lucky minion, the service's own family decides, so the product
  // can be asked for before Initialize.
  if (_family == EEventType::LuckyMinion || _manager == nullptr) return LuckyEventPolicy::For(_family).passProduct;
  return _manager->Policy().passProduct;
}

// Pays one level of one track and fills `rewards` with what was paid. The map is emptied first, so
// after a refusal it never shows the rewards of an earlier call.
bool LuckyPassService::TryClaimReward(int32_t level, bool isPremium, RewardMap& rewards) {
  rewards.clear();
  if (_manager == nullptr || _wallet == nullptr) return false;
  LuckyRecordView v = _manager->View();
  if (!v.Valid() || v.passCurrentXP == nullptr) return false;
  CurrencyManager* wallet = _wallet;
  auto pay = [wallet](ECurrencyType type, int32_t amount) { return wallet->ModifyCurrency(type, amount, false, false, "LuckyPass"); };
  if (!_pass.ClaimOne(ViewFor(v), level, isPremium ? 1 : 0, pay, rewards)) return false;
  // The wallet and the event record are stored separately, so both saves are needed: one for the
  // paid amount, the other for the claim mark set by ClaimOne.
  _wallet->SaveCurrencyDataAsync().Forget();
  _manager->RequestSave();
  OnRewardClaimed.Invoke(level, isPremium);
  _manager->RefreshRedDot();
  return true;
}

// Claims what is open on both tracks in one go, with a single wallet save and a single record save
// at the end. OnRewardClaimed is not raised on this path, so a screen has to redraw from the
// returned rewards.
bool LuckyPassService::TryClaimAllRewards(RewardMap& rewards) {
  rewards.clear();
  if (_manager == nullptr || _wallet == nullptr) return false;
  LuckyRecordView v = _manager->View();
  if (!v.Valid() || v.passCurrentXP == nullptr) return false;
  CurrencyManager* wallet = _wallet;
  auto pay = [wallet](ECurrencyType type, int32_t amount) { return wallet->ModifyCurrency(type, amount, false, false, "LuckyPass"); };
  if (!_pass.ClaimAll(ViewFor(v), 2, pay, rewards)) return false;
  _wallet->SaveCurrencyDataAsync().Forget();
  _manager->RequestSave();
  _manager->RefreshRedDot();
  return true;
}

// Unlocking twice is harmless: the second call returns true without a save or a red-dot check.
// With `saveImmediately` false the change is only in memory, and the caller must request the save.
bool LuckyPassService::UnlockPremium(bool saveImmediately) {
  if (_manager == nullptr) return false;
  LuckyRecordView v = _manager->View();
  if (!v.Valid() || v.passCurrentXP == nullptr) return false;
  if (*v.passPremiumUnlocked) return true;
  *v.passPremiumUnlocked = true;
  if (saveImmediately) _manager->RequestSave();
  _manager->RefreshRedDot();
  return true;
}

void LuckyPassService::SyncLevelFromXP(bool dispatchLevelUp) {
  if (_manager == nullptr) return;
  LuckyRecordView v = _manager->View();
  if (!v.Valid() || v.passCurrentXP == nullptr) return;
  const int32_t level = _pass.LevelForXp(*v.passCurrentXP);
  const int32_t before = *v.passCurrentLevel;
  *v.passCurrentLevel = level;
  // Raised once with the final level, however many were gained: going from level 2 to 5 sends a
  // single 5. A level that drops because the table changed is stored without an event.
  if (dispatchLevelUp && level > before) OnLevelUp.Invoke(level);
}

void LuckyPassService::AddXP(int32_t amount, bool saveImmediately) {
  if (amount < 1 || _manager == nullptr) return;
  LuckyRecordView v = _manager->View();
  if (!v.Valid() || v.passCurrentXP == nullptr) return;
  const int32_t xp = *v.passCurrentXP, level = *v.passCurrentLevel;
  *v.passCurrentXP = static_cast<int32_t>(std::clamp<int64_t>(int64_t{xp} + amount, 0, INT32_MAX));
  SyncLevelFromXP(true);
  if (saveImmediately) _manager->RequestSave();
  // At the cap the experience may not move at all, and then listeners and red dots are left alone.
  // The comparison uses the values read before the change, because the record has already been
  // overwritten.
  if (*v.passCurrentXP != xp || *v.passCurrentLevel != level) {
    OnXPChanged.Invoke(*v.passCurrentXP, *v.passCurrentLevel);
    _manager->RefreshRedDot();
  }
}

void LuckyPassService::OnCurrencyChanged(const CurrencyChangedEventData& data) {
  if (_manager == nullptr || !_manager->IsEventActive()) return;
  // The roll events receive pass experience as a wallet currency, granted by ClaimQuest among
  // others. Only gains count, so taking this currency out of the wallet never lowers the pass.
  if (data.CurrencyType != ECurrencyType::LuckyRollXP || data.ChangeAmount < 1) return;
  AddXP(data.ChangeAmount, true);
}

// ================================================================ quests

LuckyQuestService::~LuckyQuestService() { Dispose(); }

// Builds the message bindings, then loads the quests, then counts today's login. The login must
// come last, because it can only raise quests that are already loaded. Messages are not received
// until SubscribeToEvents is called.
void LuckyQuestService::Initialize(LuckyEventManager* manager, std::function<bool()> isEventActive) {
  _manager = manager;
  _isEventActive = std::move(isEventActive);
  const ECurrencyType ticket = manager->Policy().ticket;
  const bool roll = manager->Policy().kind != EEventType::LuckyMinion;
  _binder = std::make_unique<QuestConditionBinder>([this] { return IsEventActive(); },
                                                   [this](QC c, int32_t amount) { IncrementQuestProgressCapped(c, amount); });
  // Each binding turns a message into an amount, and 0 means that the message does not count, as
  // Increment ignores amounts below 1.
  _binder->Bind<AdWatchedEventData>(QC::WatchAds, [](const AdWatchedEventData& m) { return m.IsSuccessful ? 1 : 0; });
  auto spent = [](ECurrencyType type) {
    // Spending arrives as a negative change and is counted as a positive amount: a change of -30
    // gold adds 30 to SpendGold, while a gain of 30 adds nothing.
    return [type](const CurrencyChangedEventData& m) { return m.CurrencyType == type && m.ChangeAmount < 0 ? -m.ChangeAmount : 0; };
  };
  _binder->Bind<CurrencyChangedEventData>(QC::ConsumeStamina, spent(ECurrencyType::Stamina));
  _binder->Bind<CurrencyChangedEventData>(QC::SpendGold, spent(ECurrencyType::Gold));
  _binder->Bind<CurrencyChangedEventData>(QC::SpendGem, spent(ECurrencyType::Gem));
  if (roll) {
    // Spending either roll ticket raises the same condition, whichever of the two rolls this
    // service belongs to.
    _binder->Bind<CurrencyChangedEventData>(QC::LuckyRollEventCount, spent(ECurrencyType::LuckyRollCurrency));
    _binder->Bind<CurrencyChangedEventData>(QC::LuckyRollEventCount, spent(ECurrencyType::LuckyRoll2Currency));
  } else {
    _binder->Bind<CurrencyChangedEventData>(QC::LuckyMinionEventCount, spent(ticket));
  }
  _binder->Bind<GachaDrawEventData>(QC::DrawGacha, [](const GachaDrawEventData& m) { return m.DrawCount; });
  // An epic draw is counted by both bindings: ten epic draws add 10 to DrawGacha and 10 to
  // DrawEpicGacha.
  _binder->Bind<GachaDrawEventData>(QC::DrawEpicGacha,
                                    [](const GachaDrawEventData& m) { return m.GachaType == EGachaType::Epic ? m.DrawCount : 0; });
  auto stageIn = [](int32_t low, int32_t high) {
    return [low, high](const StageStartedMessage& m) {
      return m.StageData && m.StageData->stageID >= low && m.StageData->stageID <= high ? 1 : 0;
    };
  };
  _binder->Bind<StageStartedMessage>(QC::ChallengeLuckyStage, stageIn(5000, 5999));
  // The swarm and horde conditions share one stage range, so starting stage 4200 adds 1 to each of
  // them. Both ends of a range belong to it.
  _binder->Bind<StageStartedMessage>(QC::ChallengeSwarmStage, stageIn(4000, 4999));
  _binder->Bind<StageStartedMessage>(QC::ChallengeHorde, stageIn(4000, 4999));
  LoadQuestData();
  PerformDailyResetIfNeeded();
}

void LuckyQuestService::Dispose() {
  // Must run while the binder still exists, as it also takes back the binder's subscriptions.
  // Their handlers hold a pointer to this service and must not outlive it.
  UnsubscribeFromEvents();
  _binder.reset();
  _manager = nullptr;
  _isEventActive = nullptr;
  _counters.Clear();
  OnQuestProgressChanged.Clear();
  OnQuestClaimed.Clear();
}

// Replaces the quest list and the pass experience per quest id. A failed load leaves both empty,
// so nothing can be counted or claimed, but the service keeps working.
void LuckyQuestService::LoadQuestData() {
  std::vector<Quest> quests;
  _passExp.clear();
  const LuckyEventPolicy& policy = _manager->Policy();
  const bool minion = policy.kind == EEventType::LuckyMinion;
  const std::string owner = minion ? "[LuckyMinionQuestService] " : "[LuckyRollQuestService] ";
  auto text = TableSource::LoadText(FindManagerQuietly<BalanceDataManager>(), policy.questTable);
  if (!text) {
    RLog::LogError(owner + (minion ? "Resources에서도 " : "") + policy.questTable + " JSON을 찾을 수 없습니다.");
  } else {
    // Text that is no JSON at all is a failed load, told apart from a table without records.
    std::string error;
    auto read = JsonHelper::TryFromJson<EventQuestDataJsonData>(text->text, &error);
    if (!read) {
      RLog::LogError(owner + "퀘스트 데이터 로드 실패: " + error);
      // An empty list lets the code below run on to zero rows. The error text stays set, which
      // keeps the "empty table" log from being written on top of this one.
      read.emplace();
    }
    // Each table is converted by its own parser, whose name its logs carry: the lucky-minion
    // quests by theirs, the second lucky-roll variant into its own record type.
    std::vector<std::shared_ptr<EventQuestDataSO>> rows;
    const auto keep = [&rows](const auto& converted) { rows.insert(rows.end(), converted.begin(), converted.end()); };
    if (minion) {
      keep(LuckyMinionQuestDataSOParser::FromJsonList(*read));
    } else {
      keep(LuckyRollQuestDataSOParser::FromJsonList(*read, policy.kind == EEventType::LuckyRoll2));
    }
    if (rows.empty() && error.empty()) RLog::LogError(owner + policy.questTable + " JSON 파싱 실패 또는 데이터가 비어있습니다.");
    for (const auto& row : rows) {
      if (!row) continue;
      quests.push_back({row->eventquestID, row->questName, row->condition, row->requiredValue, row->rewardAmount});
      // The experience is kept beside the quests under the same id, because the shared Quest type
      // carries only the ticket amount. CanClaimQuest and ClaimQuest look it up here.
      _passExp[row->eventquestID] = row->passExp;
    }
  }
  _counters.SetQuests(std::move(quests));
}

void LuckyQuestService::SetQuestsForTests(std::vector<Quest> quests, std::map<int32_t, int32_t> passExp) {
  _counters.SetQuests(std::move(quests));
  _passExp = std::move(passExp);
}

// Adds the handlers that need more than a plain amount. Kills and card picks inside a stage are
// gathered in _stage and written by FlushStage when the stage ends, which spares a record change
// and a red-dot check per kill.
void LuckyQuestService::SubscribeToEvents() {
  if (_binder) _binder->SubscribeAll();
  if (_ownSubscribed) return;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // Without a broker the flag stays false, so a later call can still make these subscriptions.
  if (broker == nullptr) return;
  broker->Subscribe<StageStartedMessage>(this, std::function<void(const StageStartedMessage&)>(
                                                   [this](const StageStartedMessage&) { if (IsEventActive()) _stage.Start(); }));
  broker->Subscribe<EnemyDiedMessage>(this, std::function<void(const EnemyDiedMessage&)>([this](const EnemyDiedMessage& m) {
    // Only a real enemy counts: one spawned with its enemy data.
    const BaseEnemyController* enemy = m.EnemyController.Get();
    if (!IsEventActive() || enemy == nullptr || !enemy->EnemyData()) return;
    // Outside a stage there is no later flush, so the kill is counted at once.
    if (_stage.inStage) ++_stage.kills; else IncrementQuestProgressCapped(QC::KillEnemies, 1);
  }));
  broker->Subscribe<CardSelectedEventData>(this, std::function<void(const CardSelectedEventData&)>(
                                                     [this](const CardSelectedEventData&) { if (IsEventActive() && _stage.inStage) ++_stage.cardPicks; }));
  broker->Subscribe<StageCompletedMessage>(this, std::function<void(const StageCompletedMessage&)>(
                                                     [this](const StageCompletedMessage& m) { if (m.StageData) FlushStage(); }));
  broker->Subscribe<StageStoppedMessage>(this, std::function<void(const StageStoppedMessage&)>(
                                                   [this](const StageStoppedMessage&) { FlushStage(); }));
  broker->Subscribe<GameOverEventData>(this, std::function<void(const GameOverEventData&)>(
                                                 [this](const GameOverEventData&) { FlushStage(); }));
  // After the binder's handlers, so the red dots see the count of the same change.
  broker->Subscribe<CurrencyChangedEventData>(this, &LuckyQuestService::OnCurrencyChangedForRedDot);
  _ownSubscribed = true;
}

void LuckyQuestService::UnsubscribeFromEvents() {
  if (_binder) _binder->UnsubscribeAll();
  if (!_ownSubscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<StageStartedMessage>(this);
    broker->Unsubscribe<EnemyDiedMessage>(this);
    broker->Unsubscribe<CardSelectedEventData>(this);
    broker->Unsubscribe<StageCompletedMessage>(this);
    broker->Unsubscribe<StageStoppedMessage>(this);
    broker->Unsubscribe<GameOverEventData>(this);
    broker->Unsubscribe<CurrencyChangedEventData>(this);
  }
  _ownSubscribed = false;
}

// Moves the gathered kills and card picks into the quest counts. Completion, stop and game over
// can all lead here.
void LuckyQuestService::FlushStage() {
  if (!IsEventActive()) return;
  const int32_t kills = _stage.kills, cards = _stage.cardPicks;
  // Cleared before counting, so a second end message for the same stage finds nothing left and
  // cannot count the kills again.
  _stage = {};
  // Both calls pass `save` as false, so that one save request and one red-dot check below cover
  // the two conditions together.
  if (kills > 0) Increment(QC::KillEnemies, kills, false);
  if (cards > 0) Increment(QC::SelectCard, cards, false);
  if ((kills > 0 || cards > 0) && _manager != nullptr) {
    _manager->RequestSave();
    _manager->RefreshRedDot();
  }
}

std::vector<LuckyQuestService::Quest> LuckyQuestService::GetOrderedQuestList() const {
  std::vector<Quest> quests = _counters.Quests();
  // Login quests come first, then ad quests, then the rest, by id within a group. Quests 1
  // (SpendGold), 3 (WatchAds) and 7 (LoginDaily) are listed as 7, 3, 1.
  const auto group = [](const Quest& q) { return q.condition == QC::LoginDaily ? 0 : q.condition == QC::WatchAds ? 1 : 2; };
  std::stable_sort(quests.begin(), quests.end(),
                   [&](const Quest& a, const Quest& b) { return group(a) != group(b) ? group(a) < group(b) : a.id < b.id; });
  return quests;
}

// Progress is stored per condition, not per quest, so two SpendGold quests with different targets
// read the same count.
int32_t LuckyQuestService::GetConditionProgress(EDailyQuestCondition condition) {
  if (_manager == nullptr) return 0;
  LuckyRecordView v = _manager->View();
  return v.Valid() && v.conditionProgress != nullptr ? EventQuestCounters::Count(*v.conditionProgress, condition) : 0;
}

// No value means that the quest id is unknown or the service is disposed. A known quest without a
// record still gives a value, with progress 0 and not claimed.
std::optional<LuckyQuestProgress> LuckyQuestService::GetQuestProgressById(int32_t questId) {
  const Quest* quest = _counters.Find(questId);
  if (quest == nullptr || _manager == nullptr) return std::nullopt;
  LuckyRecordView v = _manager->View();
  LuckyQuestProgress progress{questId, GetConditionProgress(quest->condition), EventQuestCounters::Required(*quest), false};
  progress.claimed = v.Valid() && v.claimedQuestIds != nullptr && EventQuestCounters::IsClaimed(*v.claimedQuestIds, questId);
  return progress;
}

bool LuckyQuestService::CanClaimQuest(int32_t questId) {
  if (_manager == nullptr) return false;
  const Quest* quest = _counters.Find(questId);
  auto exp = _passExp.find(questId);
  // A quest that pays nothing is not offered as claimable.
  if (quest == nullptr || (quest->rewardAmount <= 0 && (exp == _passExp.end() || exp->second <= 0))) return false;
  LuckyRecordView v = _manager->View();
  if (!v.Valid() || v.conditionProgress == nullptr) return false;
  // The record's own test comes last; the claimed list is followed unchecked, so a record that has
  // condition counts must have that list too.
  return _counters.CanClaim(*v.conditionProgress, *v.claimedQuestIds, questId);
}

bool LuckyQuestService::CanClaimAnyQuest() {
  for (const Quest& quest : _counters.Quests())
    if (CanClaimQuest(quest.id)) return true;
  return false;
}

bool LuckyQuestService::ClaimQuest(int32_t questId) {
  // Also guarantees a manager, a record and a known quest, on which the unchecked lines below
  // rely.
  if (!CanClaimQuest(questId)) return false;
  CurrencyManager* wallet = _manager->Wallet();
  if (wallet == nullptr) return false;
  const Quest* quest = _counters.Find(questId);
  const int32_t exp = _passExp[questId];
  const bool minion = _manager->Policy().kind == EEventType::LuckyMinion;
  // Paid whole first, recorded after: a refused line pays nothing and records nothing. The
  // tickets go first; the pass experience, which the pass turns into levels at once, last.
  std::vector<RewardGrant::Line> lines{{_manager->Policy().ticket, quest->rewardAmount}};
  // For the roll events the experience is a wallet line like the tickets, and the currency message
  // it causes reaches LuckyPassService::OnCurrencyChanged. A quest worth 5 tickets and 20
  // experience thus gives two lines here, but one line and an AddXP(20) for the lucky minion.
  if (!minion) lines.emplace_back(ECurrencyType::LuckyRollXP, exp);
  GrantedRewards granted;
  if (!RewardGrant::GrantAll(*wallet, lines, granted, true, "TryGrantQuestReward")) return false;
  if (minion && exp > 0 && _manager->PassService() != nullptr) _manager->PassService()->AddXP(exp, true);
  wallet->SaveCurrencyDataAsync().Forget();
  LuckyRecordView v = _manager->View();
  EventQuestCounters::MarkClaimed(*v.claimedQuestIds, questId);
  _manager->RequestSave();
  OnQuestClaimed.Invoke(questId);
  // Runs after the quest is marked, so the check no longer sees it as claimable.
  _manager->RefreshRedDot();
  return true;
}

void LuckyQuestService::Increment(EDailyQuestCondition condition, int32_t amount, bool save) {
  if (amount <= 0 || _manager == nullptr) return;
  LuckyRecordView v = _manager->View();
  if (!v.Valid() || v.conditionProgress == nullptr) return;
  // A result below 1 is taken as nothing having changed; events, save and red dots are then
  // skipped.
  if (_counters.Add(*v.conditionProgress, condition, amount) < 1) return;
  // One count can serve several quests, so each quest of the condition gets its own event with its
  // own target.
  for (int32_t id : _counters.IdsOf(condition))
    if (auto progress = GetQuestProgressById(id)) OnQuestProgressChanged.Invoke(id, *progress);
  if (!save) return;
  _manager->RequestSave();
  _manager->RefreshRedDot();
}

void LuckyQuestService::IncrementQuestProgressCapped(EDailyQuestCondition condition, int32_t amount) {
  Increment(condition, amount, true);
}

void LuckyQuestService::IncrementQuestProgressCappedImmediate(EDailyQuestCondition condition, int32_t amount) {
  Increment(condition, amount, true);
}

void LuckyQuestService::ScheduleSave() {
  if (_manager != nullptr) _manager->RequestSave();
}

// Gains matter as much as spending here, since either can change what the ticket count allows. The
// roll events react to both roll tickets, the lucky minion only to its own.
void LuckyQuestService::OnCurrencyChangedForRedDot(const CurrencyChangedEventData& data) {
  if (_manager == nullptr || !IsEventActive() || data.ChangeAmount == 0) return;
  const bool ticket = _manager->Policy().kind == EEventType::LuckyMinion
                          ? data.CurrencyType == _manager->Policy().ticket
                          : data.CurrencyType == ECurrencyType::LuckyRollCurrency ||
                                data.CurrencyType == ECurrencyType::LuckyRoll2Currency;
  if (ticket) _manager->RefreshRedDot();
}

// Counts the daily login at most once per day, using the date kept in the record. Despite the name
// it clears no quest count or claim; HandleSeasonReset does that.
void LuckyQuestService::PerformDailyResetIfNeeded() {
  if (_manager == nullptr) return;
  LuckyRecordView v = _manager->View();
  if (!v.Valid() || v.dailyLastResetDate == nullptr) return;
  if (!EventQuestCounters::TakeLoginDay(*v.dailyLastResetDate, SeasonClock::TryToday())) return;
  Increment(QC::LoginDaily, 1, true);
  // Needed beside the save in Increment: when no quest counts the login, Increment stops early,
  // yet the new date must still be stored.
  _manager->RequestSave();
}

void LuckyQuestService::HandleSeasonReset() {
  if (_manager == nullptr) return;
  LuckyRecordView v = _manager->View();
  if (!v.Valid() || v.conditionProgress == nullptr) return;
  EventQuestCounters::ResetAll(*v.conditionProgress);
  v.claimedQuestIds->clear();
  // Sent after the counts and claims are cleared, so listeners receive the emptied progress and
  // can redraw from it.
  for (const Quest& quest : _counters.Quests())
    if (auto progress = GetQuestProgressById(quest.id)) OnQuestProgressChanged.Invoke(quest.id, *progress);
  _manager->RequestSave();
  _manager->RefreshRedDot();
}

// ================================================================ shop

LuckyShopService::~LuckyShopService() { Dispose(); }

void LuckyShopService::Initialize(LuckyEventManager* manager, std::function<bool()> isEventActive) {
  _manager = manager;
  _isEventActive = std::move(isEventActive);
  _redDotManager = FindManagerQuietly<RedDotManager>();
  LoadPackageData();
}

void LuckyShopService::LoadPackageData() { AddPackagesToCache(LoadPackageRows(_manager->Policy().kind)); }

LuckyRecordView LuckyShopService::GetSave() const { return _manager != nullptr ? _manager->View() : LuckyRecordView{}; }

// Depends only on the kind and not on the service's state, so packages can be read before an event
// is set up. A kind outside the family gives an empty list instead of the exception For would
// throw.
std::vector<LuckyShopService::Row> LuckyShopService::LoadPackageRows(EEventType kind) {
  engine::AssetDatabase& db = engine::AssetDatabase::Default();
  EventAssetTables::RegisterAssetLoaders();
  std::vector<Row> rows;
  const LuckyEventPolicy* policy = LuckyEventPolicy::Find(kind);
  if (policy == nullptr) return rows;
  const std::string folder = EventAssetTables::Folder(policy->packageTable);
  auto take = [&rows](const auto& list) {
    for (const auto& row : list) rows.push_back(row);
  };
  switch (kind) {
    case EEventType::LuckyMinion: take(db.LoadAll<LuckyMinionPackageDataSO>(folder)); break;
    case EEventType::LuckyCapsule: take(db.LoadAll<LuckyCapsulePackageDataSO>(folder)); break;
    default:
      take(EventAssetTables::LoadLuckyRollPackages(FindManagerQuietly<BalanceDataManager>(), db,
                                                   kind == EEventType::LuckyRoll2));
  }
  return rows;
}

// Lists the products to be known to the store: only IAP rows with a product id, since the other
// packages are never bought there.
std::vector<std::string> LuckyShopService::StoreProductIds(EEventType kind) {
  std::vector<std::string> ids;
  for (const Row& row : LoadPackageRows(kind))
    if (row && row->purchaseType == EPurchaseType::IAP && !row->iapProductId.empty()) ids.push_back(row->iapProductId);
  return ids;
}

// Rebuilds the list and both lookups from scratch. Of two rows with the same package id the first
// loaded is kept, but when two packages share a product id the later one takes the product lookup.
void LuckyShopService::AddPackagesToCache(std::vector<Row> rows) {
  _packages.clear();
  _byId.clear();
  _byProductId.clear();
  for (const Row& row : rows) {
    if (!row || _byId.count(row->id) > 0) continue;
    _packages.push_back(row);
    _byId[row->id] = row;
    if (!row->iapProductId.empty()) _byProductId[row->iapProductId] = row;
  }
  std::stable_sort(_packages.begin(), _packages.end(), [](const Row& a, const Row& b) { return a->id < b->id; });
}

void LuckyShopService::Dispose() {
  _manager = nullptr;
  _isEventActive = nullptr;
  _redDotManager = nullptr;
  _packages.clear();
  _byId.clear();
  _byProductId.clear();
}

int64_t LuckyShopService::TodayStamp() const { return DayStamp::Of(SeasonClock::Today()); }

void LuckyShopService::OnDailyReset(bool saveAfter) {
  LuckyRecordView v = GetSave();
  if (!v.Valid()) return;
  v.packageDailyPurchases->clear();
  // A caller that saves the record itself passes false to avoid a second request.
  if (saveAfter) _manager->RequestSave();
}

void LuckyShopService::OnSeasonChanged(int32_t) {
  LuckyRecordView v = GetSave();
  // Nothing bought last season means nothing to clear, and so no save.
  if (!v.Valid() || v.packageSeasonPurchases->empty()) return;
  v.packageSeasonPurchases->clear();
  _manager->RequestSave();
}

// Catches a day change by comparing the stored stamp with today. The first call of a new day
// clears the daily counts and stores the stamp; further calls that day stop at the comparison.
void LuckyShopService::EnsureDailyResetIfNeeded() {
  if (_manager == nullptr) return;
  // A server clock that has not synchronised yet has no day to clear by; without a server clock
  // the device's UTC day serves, as it does for the counts.
  const std::optional<engine::DateTime> day = SeasonClock::TryToday();
  if (!day) return;
  LuckyRecordView v = GetSave();
  if (!v.Valid()) return;
  const int64_t today = DayStamp::Of(*day);
  if (DayStamp::IsSameDay(*v.packageLastDailyResetDate, today)) return;
  *v.packageLastDailyResetDate = today;
  v.packageDailyPurchases->clear();
  _manager->RequestSave();
  RefreshRedDot();
}

void LuckyShopService::RefreshRedDot() {
  if (_manager == nullptr) return;
  // The capsule goes straight to its own availability check on the red-dot manager looked up in
  // Initialize; the other kinds go through their event manager.
  if (_manager->Policy().kind != EEventType::LuckyCapsule) {
    _manager->RefreshRedDot();
    return;
  }
  if (RedDotManager* redDots = _redDotManager.Get()) redDots->CheckLuckyCapsuleAvailability();
}

// On a miss `row` is set to null, so a row left over from an earlier lookup cannot be used by
// mistake.
bool LuckyShopService::TryGetPackage(int32_t packageId, Row& row) const {
  auto it = _byId.find(packageId);
  row = it == _byId.end() ? nullptr : it->second;
  return row != nullptr;
}

bool LuckyShopService::TryGetPackageByProductId(const std::string& productId, Row& row) const {
  // An empty product id never matches, in line with the cache, which leaves such rows out of this
  // lookup.
  auto it = productId.empty() ? _byProductId.end() : _byProductId.find(productId);
  row = it == _byProductId.end() ? nullptr : it->second;
  return row != nullptr;
}

int32_t LuckyShopService::GetPurchasedCount(const Row& row) {
  if (!row) return 0;
  LuckyRecordView v = GetSave();
  if (!v.Valid()) return 0;
  PurchaseCounter counter(*v.packageDailyPurchases, *v.packageSeasonPurchases);
  // The row's cycle type tells the counter how to count, and both today's stamp and the season
  // number are passed in. IncrementPurchaseCount passes the same set, and the two must stay alike
  // or a purchase would be written under one key and read under another.
  return counter.Count(row->shopCycleType, row->id, TodayStamp(), _manager->CurrentSeasonNumber());
}

// CanPurchase and IsSoldOut are opposites only for a real row: for a null row both are false.
bool LuckyShopService::CanPurchase(const Row& row) { return row && !PackagePurchaseLimit::IsReached(row->purchaseLimit, GetPurchasedCount(row)); }
bool LuckyShopService::IsSoldOut(const Row& row) { return row && PackagePurchaseLimit::IsReached(row->purchaseLimit, GetPurchasedCount(row)); }

bool LuckyShopService::IsSoldOut(int32_t packageId) {
  Row row;
  return TryGetPackage(packageId, row) && IsSoldOut(row);
}

int32_t LuckyShopService::GetRemainingPurchaseCount(int32_t packageId) {
  Row row;
  if (!TryGetPackage(packageId, row)) return 0;
  return PackagePurchaseLimit::Remaining(row->purchaseLimit, GetPurchasedCount(row));
}

bool LuckyShopService::HasFreePackageAvailable() {
  // Free rows flagged as ads are left out, as they take more than a tap. The event's active flag
  // is not looked at here, so the caller has to check it.
  for (const Row& row : _packages)
    if (row->purchaseType == EPurchaseType::Free && !row->isAd && CanPurchase(row)) return true;
  return false;
}

void LuckyShopService::SoldOutToast() {
  std::string text = LocalizationManager::GetLocalizedText("daily_purchase_limit_reached");
  // A lookup that returns the key itself has found no text, so a built-in message is shown in
  // place of the raw key.
  if (text == "daily_purchase_limit_reached") text = "구매 제한을 모두 사용했습니다.";
  ToastManager::ShowToast(text, 0.1f, ToastType::Default);
}

// The one place where a package pays out, shared by the free, ad, currency and store paths. It
// does not check the limit or the active flag; the callers decide whether the purchase may happen.
// False means that nothing was paid or counted.
bool LuckyShopService::GrantPackageReward(const Row& row) {
  if (!row || row->rewardAmount <= 0 || _manager == nullptr) return false;
  CurrencyManager* wallet = _manager->Wallet();
  if (wallet == nullptr) return false;
  if (!wallet->ModifyCurrency(_manager->Policy().ticket, row->rewardAmount, false, false, "GrantPackageReward")) return false;
  wallet->SaveCurrencyDataAsync().Forget();
  // Counted only after the wallet accepted the tickets, so a refusal does not use up a purchase.
  // The red-dot check follows, because it has to see the new count.
  IncrementPurchaseCount(row);
  RefreshRedDot();
  ShowRewardPopup(row->rewardAmount);
  return true;
}

// One more purchase in the row's cycle, written at once.
void LuckyShopService::IncrementPurchaseCount(const Row& row) {
  LuckyRecordView v = GetSave();
  if (!row || !v.Valid()) return;
  PurchaseCounter counter(*v.packageDailyPurchases, *v.packageSeasonPurchases);
  counter.Increment(row->shopCycleType, row->id, TodayStamp(), _manager->CurrentSeasonNumber());
  _manager->SaveImmediateAsync(false).Forget();
}

void LuckyShopService::ShowRewardPopup(int32_t amount) {
  if (amount < 1 || _manager == nullptr) return;
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>()) {
    // Display only: the tickets are already in the wallet, so the popup must not pay them again.
    popup->ShowAlreadyClaimedRewards(RewardMap{{_manager->Policy().ticket, amount}},
                                     LocalizationManager::GetLocalizedText("congratulations"),
                                     _manager->Policy().packagePopupDescription);
  }
}

// Shared by free and ad packages, with `type` making sure a package cannot be taken through the
// wrong entry. An unknown id or a wrong type fails without a toast, while an inactive event and a
// used-up limit each tell the player.
bool LuckyShopService::FreeOrAdPath(int32_t packageId, EPurchaseType type) {
  Row row;
  if (!TryGetPackage(packageId, row) || row->purchaseType != type) return false;
  if (!IsEventActive()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("purchase_failed"), 0.1f, ToastType::Default);
    return false;
  }
  if (IsSoldOut(row)) {
    SoldOutToast();
    return false;
  }
  return GrantPackageReward(row);
}

bool LuckyShopService::ClaimFreePackage(int32_t packageId) { return FreeOrAdPath(packageId, EPurchaseType::Free); }
bool LuckyShopService::CompleteAdPurchase(int32_t packageId) { return FreeOrAdPath(packageId, EPurchaseType::Ad); }

engine::Task<bool> LuckyShopService::PurchasePackageWithCurrencyAsync(int32_t packageId) {
  // Nothing is awaited here: the purchase itself runs in one piece, and only the saves it starts
  // go on in the background.
  co_return PurchasePackageWithCurrencyInternal(packageId);
}

bool LuckyShopService::PurchasePackageWithCurrencyInternal(int32_t packageId) {
  Row row;
  if (!TryGetPackage(packageId, row) || row->purchaseType != EPurchaseType::Purchase) return false;
  if (!IsEventActive()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("purchase_failed"), 0.1f, ToastType::Default);
    return false;
  }
  // A row that would take the price and grant nothing is refused before the spend.
  if (row->costAmount <= 0 || row->costType == ECurrencyType::None || row->rewardAmount <= 0) return false;
  // Must stand before the spend, because GrantPackageReward does not test the limit and the price
  // would already be gone.
  if (IsSoldOut(row)) {
    SoldOutToast();
    return false;
  }
  CurrencyManager* wallet = _manager != nullptr ? _manager->Wallet() : nullptr;
  if (wallet == nullptr) return false;
  // The grant runs as a callback after the price is taken. It borrows the local `row`, which is
  // still alive because the call finishes before this method returns.
  return RewardGrant::PayThenGrant(*wallet, row->costType, row->costAmount, row->id, "[LuckyShopService]",
                                   [this, &row] { return GrantPackageReward(row); });
}

// True means only that the store was asked, not that anything was bought. The outcome comes later
// through `callback`, and the tickets are granted separately by OnIapProductPurchased. Of the
// refusals, only a missing store also calls `callback`; the others just return false.
bool LuckyShopService::TryStartIapPurchase(int32_t packageId, PurchaseDone callback) {
  Row row;
  if (!TryGetPackage(packageId, row) || row->purchaseType != EPurchaseType::IAP) return false;
  if (!IsEventActive()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("purchase_failed"), 0.1f, ToastType::Default);
    return false;
  }
  if (row->iapProductId.empty()) return false;
  if (IsSoldOut(row)) {
    SoldOutToast();
    return false;
  }
  auto* store = FindManagerQuietly<IAPManager>();
  if (store == nullptr) {
    if (callback) callback(false, "purchase_failed");
    return false;
  }
  // The callback is captured by copy, since the store may answer long after this call has
  // returned.
  store->PurchaseProduct(row->iapProductId, [callback](bool success, const std::string& key) {
    if (callback) callback(success, key);
  });
  return true;
}

// Grants the package that belongs to a bought product. The active flag and the limit were checked
// when the purchase was started and are not checked again, so a purchase that completes after the
// event has ended still pays. False also covers a product that belongs to no package here.
bool LuckyShopService::OnIapProductPurchased(const std::string& productId) {
  Row row;
  if (!TryGetPackageByProductId(productId, row)) return false;
  return GrantPackageReward(row);
}

}  // namespace game
