/*
 * Turns game messages into progress on the training's quest records, which the manager holds in
 * its save data. A message passes through the binder into IncrementProgress, which raises the
 * quests filed under its condition, completes those that reach their requirement and asks the
 * manager for a save. SyncCumulativeProgress and ResolveAlreadyMetQuests reach the same completion
 * step without a message. Initialize has to run before SubscribeToEvents, because it finds the
 * broker and builds the binder; Dispose undoes both and may be repeated.
 */
#include "game/progress/quests/NewbieTrainingQuestService.h"

#include <algorithm>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/data/stage/StageDataSO.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/equipment/EquipmentType.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/meta/vordan/VordanUpgradeManager.h"
#include "game/progress/quests/NewbieTrainingManager.h"
#include "game/progress/quests/QuestConditionBinder.h"
#include "game/save/PlayerDataManager.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

using C = EDailyQuestCondition;

// 1 when the message's stage id lies from low to high; nothing without stage data.
template <class T>
std::function<int32_t(const T&)> TrainingStageIn(int32_t low, int32_t high) {
  // Both ends count: with 5000 to 5999, stage 5000 and stage 5999 give 1 and stage 6000 gives 0.
  // The binder drops a 0, so a stage outside the range never reaches IncrementProgress.
  return [low, high](const T& message) {
    if (!message.StageData) return 0;
    const int32_t id = message.StageData->stageID;
    return id >= low && id <= high ? 1 : 0;
  };
}

// Turns a stage id into a count above its range's base: 2015 over 2000 gives 15. An id at or below
// the base gives 0, never a negative count.
int32_t TrainingAboveBase(int32_t highest, int32_t base) { return highest - base > 0 ? highest - base : 0; }

}  // namespace

// Defined here, like the destructor, because the header only declares QuestConditionBinder and the
// unique_ptr needs the full type to destroy it.
NewbieTrainingQuestService::NewbieTrainingQuestService() = default;
NewbieTrainingQuestService::~NewbieTrainingQuestService() { Dispose(); }

// Builds the binder and the three quest lookups but subscribes to nothing; messages count only
// after SubscribeToEvents.
void NewbieTrainingQuestService::Initialize(NewbieTrainingManager* manager, std::function<bool()> isEventActive,
                                            const std::vector<QuestRow>& quests) {
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  _manager = manager;
  _isEventActive = std::move(isEventActive);
  // Both lambdas capture this, so the binder must not outlive the service. The predicate is asked
  // at each message, so the event can open or close without subscribing again.
  _binder = std::make_unique<QuestConditionBinder>([this] { return IsActive(); },
                                                   [this](C condition, int32_t amount) { IncrementProgress(condition, amount); });
  AddBindings();
  // Emptied first so that a second Initialize does not list a quest id twice under its condition,
  // which would count one message twice.
  _questList.clear();
  _questById.clear();
  _questIdsByCondition.clear();
  for (const QuestRow& row : quests) {
    // Dropping null rows here lets the loops over _questList use each row without a check.
    if (!row) continue;
    _questList.push_back(row);
    _questById[row->index] = row;
    _questIdsByCondition[row->condition].push_back(row->index);
  }
}

// Several conditions may hang on one message: starting stage 4003 advances ChallengeSwarmStage,
// ChallengeHorde and SwarmStageClear together. LoginDaily has no binding; it arrives through
// UpdateLoginQuest.
void NewbieTrainingQuestService::AddBindings() {
  QuestConditionBinder& b = *_binder;
  b.Bind<EquipmentEnhancementCompletedData>(
      C::EquipmentEnhance, std::function<int32_t(const EquipmentEnhancementCompletedData&)>(
                               [](const EquipmentEnhancementCompletedData& m) { return m.LevelsIncreased; }));
  b.Bind<EquipmentRefinementCompletedMessage>(C::RefineEquipment, 1);
  b.Bind<VordanUpgradeCompletedMessage>(C::VordanUpgrade, 1);
  b.Bind<ChipObtainedEpicOrHigherMessage>(C::ObtainEpicChip, 1);
  b.Bind<SupplyStaminaClaimedMessage>(C::ClaimSupplyStamina, 1);
  b.Bind<DoubleRewardClaimedMessage>(C::ClaimDoubleReward, 1);
  b.Bind<PlayerLevelChangedData>(C::PlayerLevelUp, std::function<int32_t(const PlayerLevelChangedData&)>(
                                                       [](const PlayerLevelChangedData& m) {
                                                         // Counts levels gained rather than messages: going
                                                         // from 4 to 7 gives 3, and a drop in level gives 0.
                                                         return std::max(0, m.NewLevel - m.OldLevel);
                                                       }));
  b.Bind<PlayerLevelChangedData>(C::PlayerLevel, 1);
  b.Bind<UnitUpgradeCompletedEventData>(C::UnitUpgrade, 1);
  b.Bind<HeroUpgradeEventData>(C::HeroUpgrade, 1);
  b.Bind<StageCompletedMessage>(C::CompleteStages, std::function<int32_t(const StageCompletedMessage&)>(
                                                       [](const StageCompletedMessage& m) { return m.StageData ? 1 : 0; }));
  b.Bind<StageStartedMessage>(C::ChallengeLuckyStage, TrainingStageIn<StageStartedMessage>(5000, 5999));
  b.Bind<StageStartedMessage>(C::ChallengeSwarmStage, TrainingStageIn<StageStartedMessage>(4000, 4999));
  b.Bind<StageStartedMessage>(C::ChallengeHorde, TrainingStageIn<StageStartedMessage>(4000, 4999));
  b.Bind<StageStartedMessage>(C::ChallengeEliteStage, TrainingStageIn<StageStartedMessage>(3000, 3999));
  b.Bind<ChipSynthesizedEventData>(C::ChipSynthesis, std::function<int32_t(const ChipSynthesizedEventData&)>(
                                                         [](const ChipSynthesizedEventData& m) {
                                                           return static_cast<int32_t>(m.SynthesizedChips.size());
                                                         }));
  b.Bind<GachaDrawEventData>(C::DrawEpicGacha, std::function<int32_t(const GachaDrawEventData&)>(
                                                   [](const GachaDrawEventData& m) {
                                                     // The amount is the number of draws, so one message
                                                     // with a DrawCount of 10 adds 10; other gacha types
                                                     // add nothing.
                                                     return m.GachaType == EGachaType::Epic ? m.DrawCount : 0;
                                                   }));
  b.Bind<CurrencyChangedEventData>(C::SpendGem, std::function<int32_t(const CurrencyChangedEventData&)>(
                                                    [](const CurrencyChangedEventData& m) {
                                                      // Spending arrives as a negative change, so -30 gems
                                                      // count as 30, while gains and other currencies
                                                      // count as 0.
                                                      return m.CurrencyType == ECurrencyType::Gem && m.ChangeAmount < 0
                                                                 ? -m.ChangeAmount
                                                                 : 0;
                                                    }));
  b.Bind<PatrolRewardEventData>(C::QuickPatrol, std::function<int32_t(const PatrolRewardEventData&)>(
                                                    [](const PatrolRewardEventData& m) {
                                                      return m.PatrolType == EPatrolType::Fast ? m.RewardCount : 0;
                                                    }));
  b.Bind<StageCompletedMessage>(C::NormalStageClear, TrainingStageIn<StageCompletedMessage>(2000, 2999));
  // The elite, lucky and swarm "clear" conditions count the starts in their id ranges.
  b.Bind<StageStartedMessage>(C::EliteStageClear, TrainingStageIn<StageStartedMessage>(3000, 3999));
  b.Bind<StageStartedMessage>(C::LuckyStageClear, TrainingStageIn<StageStartedMessage>(5000, 5999));
  b.Bind<StageStartedMessage>(C::SwarmStageClear, TrainingStageIn<StageStartedMessage>(4000, 4999));
}

size_t NewbieTrainingQuestService::BindingCount() const { return _binder ? _binder->BindingCount() : 0; }

void NewbieTrainingQuestService::SubscribeToEvents() {
  if (_binder) _binder->SubscribeAll();
  // The service subscribes to this message itself, apart from the binder's bindings, so it needs
  // its own flag to keep a repeated call from subscribing twice.
  if (!_gameOverSubscribed && _messageBroker != nullptr) {
    _messageBroker->Subscribe<GameOverEventData>(this, &NewbieTrainingQuestService::OnGameOver);
    _gameOverSubscribed = true;
  }
}

void NewbieTrainingQuestService::UnsubscribeFromEvents() {
  if (_binder) _binder->UnsubscribeAll();
  if (_gameOverSubscribed && _messageBroker != nullptr) _messageBroker->Unsubscribe<GameOverEventData>(this);
  _gameOverSubscribed = false;
}

void NewbieTrainingQuestService::Dispose() {
  // Comes first, while the binder still exists, so that no message is delivered into the state
  // cleared below. With _manager null afterwards, the progress and claim methods return without
  // doing anything.
  UnsubscribeFromEvents();
  if (_binder) _binder->Dispose();
  _binder.reset();
  _manager = nullptr;
  _isEventActive = nullptr;
  _questList.clear();
  _questById.clear();
  _questIdsByCondition.clear();
  OnQuestProgressChanged = nullptr;
  OnQuestCompleted = nullptr;
}

bool NewbieTrainingQuestService::IsActive() const { return _manager != nullptr && _isEventActive && _isEventActive(); }

// The gated way in for direct callers. The binder's callback can use IncrementProgress because the
// binder has already asked IsActive; UpdateLoginQuest also goes there directly, so a login counts
// without asking whether the event is active.
void NewbieTrainingQuestService::IncrementCondition(EDailyQuestCondition condition, int32_t amount) {
  if (IsActive()) IncrementProgress(condition, amount);
}

NewbieTrainingQuestProgress* NewbieTrainingQuestService::GetQuestProgress(int32_t questId) const {
  return _manager != nullptr ? _manager->GetQuestProgress(questId) : nullptr;
}

void NewbieTrainingQuestService::CompleteQuest(NewbieTrainingQuestProgress& progress) {
  // Set before anyone is told, so a handler that looks up the quest finds it completed and a
  // nested increment skips it. The id is copied so that the record is not read again once handlers
  // have run.
  progress.isCompleted = true;
  const int32_t questId = progress.questId;
  if (OnQuestCompleted) OnQuestCompleted(questId);
  if (_messageBroker != nullptr) _messageBroker->PublishSafe(NewbieTrainingQuestEventData(questId));
}

void NewbieTrainingQuestService::PublishProgressAndSave() {
  if (_messageBroker != nullptr) _messageBroker->PublishSafe(NewbieTrainingProgressUpdatedMessage::Instance());
  ScheduleSave();
}

// Adds the amount to each unfinished quest of the condition, capped at its requirement. With 8 of
// 10 done, an amount of 5 is raised to 13, stored as 10, and completes the quest.
void NewbieTrainingQuestService::IncrementProgress(EDailyQuestCondition condition, int32_t amount) {
  if (amount < 1 || _manager == nullptr) return;
  const auto ids = _questIdsByCondition.find(condition);
  if (ids == _questIdsByCondition.end()) return;
  const std::vector<int32_t> questIds = ids->second;  // handlers of the messages below may run anything
  bool changed = false;
  for (int32_t questId : questIds) {
    // Looked up anew in each round because a handler may have changed the service. After a Dispose
    // the map is empty, so this test skips the quest before _manager, by then null, is used.
    const auto row = _questById.find(questId);
    if (row == _questById.end() || !row->second || !_manager->GetSaveData()) continue;
    NewbieTrainingQuestProgress* progress = GetQuestProgress(questId);
    if (progress == nullptr || progress->isCompleted) continue;
    // Copied before the callbacks run, so the comparison further down does not depend on the row
    // still being there.
    const int32_t required = row->second->requiredValue;
    const int32_t old = progress->current;
    // Summed in 64 bits so that a large amount cannot overflow before the cap brings it back into
    // range.
    const int64_t raised = static_cast<int64_t>(old) + amount;
    const int32_t now = static_cast<int32_t>(std::min<int64_t>(raised, required));
    progress->current = now;
    // No gain means nothing to report. A record already at its requirement but not marked
    // completed ends here too; ResolveAlreadyMetQuests is what completes it.
    if (now <= old) continue;
    if (OnQuestProgressChanged) OnQuestProgressChanged(questId);
    changed = true;
    if (now >= required) {
      // The record is fetched again because the callback above may have replaced it.
      if (NewbieTrainingQuestProgress* live = GetQuestProgress(questId)) CompleteQuest(*live);
    }
  }
  if (changed) PublishProgressAndSave();
}

// Raises cumulative quests to the player's standing without asking IsActive. With 20 required and
// 12 recorded, a standing of 15 stores 15, and a standing of 25 stores 20 and completes the quest.
void NewbieTrainingQuestService::SyncCumulativeProgress() {
  if (_manager == nullptr || !_manager->GetSaveData()) return;
  bool changed = false;
  for (const QuestRow& row : _questList) {
    if (!row->isCumulative) continue;
    NewbieTrainingQuestProgress* progress = GetQuestProgress(row->index);
    if (progress == nullptr || progress->isCompleted) continue;
    const int32_t value = std::min(GetCumulativeValue(row->condition), row->requiredValue);
    // A lower standing never takes progress away: 12 recorded against a standing of 9 stays 12.
    if (progress->current >= value) continue;
    progress->current = value;
    if (OnQuestProgressChanged) OnQuestProgressChanged(row->index);
    changed = true;
    if (value >= row->requiredValue) CompleteQuest(*progress);
  }
  if (changed) PublishProgressAndSave();
}

// Completes records whose stored count meets the requirement although the flag is unset, such as a
// stored 7 when the row now asks for 5. It covers all quests, not just cumulative ones, and leaves
// the count as it is.
void NewbieTrainingQuestService::ResolveAlreadyMetQuests() {
  if (_manager == nullptr || !_manager->GetSaveData()) return;
  bool changed = false;
  for (const QuestRow& row : _questList) {
    NewbieTrainingQuestProgress* progress = GetQuestProgress(row->index);
    if (progress == nullptr || progress->isCompleted || progress->current < row->requiredValue) continue;
    CompleteQuest(*progress);
    changed = true;
  }
  if (changed) PublishProgressAndSave();
}

bool NewbieTrainingQuestService::ClaimQuestReward(int32_t questId) {
  if (_manager == nullptr) return false;
  const auto row = _questById.find(questId);
  if (row == _questById.end() || !row->second) return false;
  NewbieTrainingQuestProgress* progress = GetQuestProgress(questId);
  if (progress == nullptr || !progress->isCompleted || progress->isRewardClaimed) return false;
  // Marked before the points are added and the message goes out, so a handler that claims the same
  // quest again gets false and the points are paid once.
  progress->isRewardClaimed = true;
  _manager->GetSaveData()->totalPassExp += row->second->passExp;
  ScheduleSave();
  if (_messageBroker != nullptr) _messageBroker->PublishSafe(NewbieTrainingProgressUpdatedMessage::Instance());
  return true;
}

// The first switch answers conditions that have a manager of their own; the rest share one
// PlayerDataManager lookup. A manager that is not found gives 0, which is harmless to the sync
// because it only raises counts.
int32_t NewbieTrainingQuestService::GetCumulativeValue(EDailyQuestCondition condition) const {
  switch (condition) {
    case C::UnitUpgrade: {
      auto* units = FindManagerQuietly<UnitUpgradeManager>();
      return units != nullptr ? units->TotalUpgradeSteps() : 0;
    }
    case C::HeroUpgrade: {
      auto* heroes = FindManagerQuietly<HeroUpgradeManager>();
      return heroes != nullptr ? heroes->TotalUpgradeCount() : 0;
    }
    case C::EquipmentEnhance: {
      auto* equipment = FindManagerQuietly<EquipmentManager>();
      if (equipment == nullptr) return 0;
      int32_t sum = 0;
      // Adds up the levels of all equipment types, so levels 3 and 2 with the others at 0 give 5.
      for (EquipmentType type : engine::EnumValues<EquipmentType>()) sum += equipment->GetEnhancementLevel(type);
      return sum;
    }
    case C::VordanUpgrade: {
      auto* vordan = FindManagerQuietly<VordanUpgradeManager>();
      return vordan != nullptr ? vordan->CurrentLevel() : 0;
    }
    default: break;
  }
  auto* player = FindManagerQuietly<PlayerDataManager>();
  if (player == nullptr) return 0;
  switch (condition) {
    case C::PlayerLevel: return player->CurrentLevel();
    case C::NormalStageClear: return TrainingAboveBase(player->GetHighestClearedNormalStageID(), 2000);
    case C::EliteStageClear: return TrainingAboveBase(player->GetHighestClearedEliteStageID(), 3000);
    // The search starts at 5001, just above the base, so the first stage counts as 1 and stage
    // 5007 as 7.
    case C::LuckyStageClear: return TrainingAboveBase(player->GetHighestClearedStageIDIn(5001, 5999), 5000);
    case C::SwarmStageClear: return TrainingAboveBase(player->GetHighestClearedStageIDIn(4001, 4999), 4000);
    default: return 0;
  }
}

void NewbieTrainingQuestService::ScheduleSave() {
  if (_manager != nullptr) _manager->RequestSave();
}

// Starts a save even when no quest moved, which gives changes still pending another chance to be
// written.
void NewbieTrainingQuestService::OnGameOver(const GameOverEventData&) {
  if (_manager != nullptr) ScheduleSave();
}

}  // namespace game
