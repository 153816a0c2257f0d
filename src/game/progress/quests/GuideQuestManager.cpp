/*
 * Walks the player through an ordered chain of goals, one current at a time. Broker messages reach
 * UpdateQuestProgress, which adds, or SetQuestProgress, which takes an absolute value; both ignore
 * a condition the current quest does not have. Reaching the goal only records the quest as
 * completed, and ClaimQuestReward pays it, records the claim and moves on. The claimed ids
 * therefore decide the position in the chain, while CurrentProgress belongs to whichever quest is
 * current. Choosing a quest after a load, a reset or a claim runs RecalculateCurrentProgress,
 * which takes totals from other managers where it can.
 */
#include "game/progress/quests/GuideQuestManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/stage/StageDataSO.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/modes/patrol/PatrolManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/save/SaveRecords.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/GuideQuestDetailPopupUI.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

REGISTER_MANAGER(GuideQuestManager);

namespace {

using G = EGuideQuestCondition;

bool Contains(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
void AddOnce(std::vector<int32_t>& ids, int32_t id) {
  if (!Contains(ids, id)) ids.push_back(id);
}
// False without a save manager and before it has loaded. RecalculateCurrentProgress then keeps the
// stored upgrade and patrol progress instead of replacing it.
bool SaveStoreLoaded() {
  auto* store = FindManagerQuietly<SaveDataManager>();
  return store != nullptr && store->IsDataLoaded();
}

}  // namespace

engine::Task<> GuideQuestManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  SubscribeToEvents();
  LoadGuideQuestData();
  // Loaded state, shown by a completed id or a progress above 0, is kept and the quest chosen
  // again from it. With neither, the first quest starts from 0 unless a load has already set a
  // current one.
  if (!_completedQuestIDs.empty() || CurrentProgress > 0)
    SetCurrentActiveQuest();
  else if (!CurrentActiveQuest)
    ActivateFirstQuest();
  co_await BaseService::InitializeAsync();
}

void GuideQuestManager::Cleanup() {
  UnsubscribeFromEvents();
  BaseService::Cleanup();
}

void GuideQuestManager::SetQuestsForTests(std::vector<GuideQuestData> quests) {
  _questsFromTests = true;
  _allGuideQuests = std::move(quests);
  std::stable_sort(_allGuideQuests.begin(), _allGuideQuests.end(),
                   [](const GuideQuestData& a, const GuideQuestData& b) { return a.order < b.order; });
}

void GuideQuestManager::LoadGuideQuestData() {
  if (!_allGuideQuests.empty() || _questsFromTests) return;
  try {
    auto* resources = FindManagerQuietly<ResourceManager>();
    if (resources == nullptr) return;
    GuideQuestDataSO::RegisterAssetLoader();
    std::vector<GuideQuestData> quests;
    for (const auto& asset : resources->LoadAllResourcesInFolder<GuideQuestDataSO>(GuideQuestDataSO::FOLDER))
      if (asset) quests.push_back(static_cast<const GuideQuestData&>(*asset));
    std::stable_sort(quests.begin(), quests.end(),
                     [](const GuideQuestData& a, const GuideQuestData& b) { return a.order < b.order; });
    // Assigned only after loading and sorting succeed. An exception leaves the chain empty, and
    // the next call tries the folder again.
    _allGuideQuests = std::move(quests);
  } catch (...) {
    RLog::LogError("Failed to load guide quest data: " + RLog::MessageOf(std::current_exception()));
  }
}

void GuideQuestManager::SubscribeToEvents() {
  // Lets one subscription through until UnsubscribeFromEvents clears the flag, so a repeated call
  // cannot make an event count twice.
  if (_subscribed) return;
  auto& broker = MessageBroker();
  broker.Subscribe<PlayerLevelChangedData>(
      this, std::function<void(const PlayerLevelChangedData&)>(
                [this](const PlayerLevelChangedData& m) { SetQuestProgress(G::LevelUp, m.NewLevel); }));
  broker.Subscribe<StageCompletedMessage>(this, std::function<void(const StageCompletedMessage&)>(
                                                    [this](const StageCompletedMessage& m) {
                                                      if (!m.StageData || !CurrentActiveQuest) return;
                                                      // The condition passed on is the current quest's
                                                      // own, which makes SetQuestProgress compare the
                                                      // stage id with the base for that kind. Other kinds
                                                      // of quest ignore the message.
                                                      const G condition = CurrentActiveQuest->condition;
                                                      if (condition == G::StageClear || condition == G::EliteStageClear)
                                                        SetQuestProgress(condition, m.StageData->stageID);
                                                    }));
  broker.Subscribe<UnitUpgradeCompletedEventData>(
      this, std::function<void(const UnitUpgradeCompletedEventData&)>(
                [this](const UnitUpgradeCompletedEventData&) { UpdateQuestProgress(G::UnitUpgrade, 1); }));
  broker.Subscribe<HeroUpgradeEventData>(this, std::function<void(const HeroUpgradeEventData&)>(
                                                   [this](const HeroUpgradeEventData&) { UpdateQuestProgress(G::MarineUpgrade, 1); }));
  broker.Subscribe<PatrolRewardEventData>(
      this, std::function<void(const PatrolRewardEventData&)>(
                [this](const PatrolRewardEventData&) { UpdateQuestProgress(G::PatrolRewardClaim, 1); }));
  broker.Subscribe<EquipmentEnhancementCompletedData>(
      this, std::function<void(const EquipmentEnhancementCompletedData&)>([this](const EquipmentEnhancementCompletedData&) {
        // The total grows whatever quest is current, while UpdateQuestProgress counts only for a
        // matching one. RecalculateCurrentProgress reads the total, so earlier enhancements count
        // once such a quest comes up.
        ++_totalEquipmentEnhanceCount;
        UpdateQuestProgress(G::EquipmentEnhance, 1);
      }));
  broker.Subscribe<ChipEquippedMessage>(this, std::function<void(const ChipEquippedMessage&)>([this](const ChipEquippedMessage&) {
                                          ++_totalChipEquipCount;
                                          UpdateQuestProgress(G::ChipEquip, 1);
                                        }));
  _subscribed = true;
}

void GuideQuestManager::UnsubscribeFromEvents() {
  if (!_subscribed) return;
  MessageBroker().UnsubscribeAll(this);
  _subscribed = false;
}

bool GuideQuestManager::IsCurrentQuestCompleted() const {
  return CurrentActiveQuest && CurrentProgress >= CurrentActiveQuest->requiredValue;
}

bool GuideQuestManager::CanClaimCurrentQuestReward() const {
  return IsCurrentQuestCompleted() && !Contains(_rewardClaimedQuestIDs, CurrentActiveQuest->questID);
}

// ---- progress ----

void GuideQuestManager::UpdateQuestProgress(EGuideQuestCondition condition, int32_t amount) {
  if (!CurrentActiveQuest || CurrentActiveQuest->condition != condition) return;
  const int32_t required = CurrentActiveQuest->requiredValue;
  // Capped at the goal: 4 of 5 plus an amount of 3 is stored as 5, not 7.
  CurrentProgress = std::min(CurrentProgress + amount, required);
  DispatchProgressUpdateEvent();
  StartSave();
  if (CurrentProgress >= required) CompleteCurrentQuest();
}

void GuideQuestManager::SetQuestProgress(EGuideQuestCondition condition, int32_t value) {
  if (!CurrentActiveQuest || CurrentActiveQuest->condition != condition) return;
  const int32_t required = CurrentActiveQuest->requiredValue;
  switch (condition) {
    case G::EliteStageClear:
    case G::StageClear:
      // Only the exact stage counts. A goal of 5 needs stage 2005 for StageClear and 3005 for
      // EliteStageClear; clearing 2006 leaves the progress as it was. A match jumps straight to
      // the goal, with no steps between.
      if (value == required + (condition == G::StageClear ? NORMAL_STAGE_BASE : ELITE_STAGE_BASE)) {
        CurrentProgress = required;
        CompleteCurrentQuest();
      }
      break;
    case G::LevelUp:
      // With a goal of 10, level 7 shows as 7, and level 12 is cut to 10 and completes the quest.
      if (value < required) {
        CurrentProgress = value;
      } else {
        CurrentProgress = required;
        CompleteCurrentQuest();
      }
      break;
    default:
      CurrentProgress = std::min(value, required);
      if (CurrentProgress >= required) CompleteCurrentQuest();
      break;
  }
  DispatchProgressUpdateEvent();
  StartSave();
}

// Marks the quest as done without paying it or moving on; it stays current until ClaimQuestReward.
// Progress messages and recalculation can both reach this for the same quest, which AddOnce
// allows.
void GuideQuestManager::CompleteCurrentQuest() {
  if (!CurrentActiveQuest) return;
  AddOnce(_completedQuestIDs, CurrentActiveQuest->questID);
  StartSave();
}

int32_t GuideQuestManager::GetTotalMarineUpgradeCount() const {
  auto* heroes = FindManagerQuietly<HeroUpgradeManager>();
  if (heroes == nullptr) return 0;
  int32_t total = 0;
  for (const auto& [key, count] : heroes->GetProgressForSave().second) total += count;
  return total;
}

// A unit at level 1 has no upgrades, so each listed type adds its level minus one: levels 4, 1 and
// 0 add 3, 0 and 0. The max keeps a level of 0 from lowering the sum.
int32_t GuideQuestManager::GetTotalUnitUpgradeCount() const {
  auto* units = FindManagerQuietly<UnitUpgradeManager>();
  if (units == nullptr) return 0;
  int32_t total = 0;
  for (EUnitType type : {EUnitType::Archon, EUnitType::Carrier, EUnitType::Dragoon, EUnitType::DrFrost,
                         EUnitType::Marauder, EUnitType::Templer, EUnitType::Turret, EUnitType::Vessel})
    total += std::max(0, units->GetUnitLevel(type) - 1);
  return total;
}

// Replaces the stored progress with what the player has already achieved, capped at the goal.
// Where the source is not available the old value stays, so a loaded progress survives.
void GuideQuestManager::RecalculateCurrentProgress() {
  if (!CurrentActiveQuest) return;
  const int32_t old = CurrentProgress;
  const int32_t required = CurrentActiveQuest->requiredValue;
  auto* player = FindManagerQuietly<PlayerDataManager>();
  switch (CurrentActiveQuest->condition) {
    case G::StageClear:
    case G::EliteStageClear: {
      const int32_t base = CurrentActiveQuest->condition == G::StageClear ? NORMAL_STAGE_BASE : ELITE_STAGE_BASE;
      if (player != nullptr && player->IsStageCleared(base + required)) CurrentProgress = required;
      break;
    }
    case G::MarineUpgrade:
      if (SaveStoreLoaded()) CurrentProgress = std::min(GetTotalMarineUpgradeCount(), required);
      break;
    case G::UnitUpgrade:
      if (SaveStoreLoaded()) CurrentProgress = std::min(GetTotalUnitUpgradeCount(), required);
      break;
    case G::PatrolRewardClaim:
      if (SaveStoreLoaded()) {
        const PatrolManager* patrol = FindManagerQuietly<PatrolManager>();
        CurrentProgress = std::min(patrol != nullptr ? patrol->TotalPatrolRewardClaimCount : 0, required);
      }
      break;
    case G::LevelUp:
      if (player != nullptr) CurrentProgress = std::min(player->CurrentLevel(), required);
      break;
    case G::EquipmentEnhance:
      CurrentProgress = std::min(_totalEquipmentEnhanceCount, required);
      break;
    case G::ChipEquip:
      CurrentProgress = std::min(_totalChipEquipCount, required);
      break;
    // Kinds without a total to read, such as ShopPurchase or EnemyKill, keep the progress they
    // have.
    default:
      break;
  }
  DispatchProgressUpdateEvent();
  // Completion is recorded only when this call changed the count and the goal is met. Starting at
  // 0 with a total of 8 and a goal of 5 gives 5 and completes the quest; a loaded 5 recalculated
  // as 5 is not recorded again.
  if (CurrentProgress != old && CurrentProgress >= required) CompleteCurrentQuest();
}

// ---- the current quest ----

const GuideQuestData* GuideQuestManager::FirstUnclaimed() const {
  // The chain is sorted by order, so the first hit is the earliest unclaimed quest. The pointer
  // refers into _allGuideQuests, and callers copy the quest at once.
  for (const GuideQuestData& quest : _allGuideQuests)
    if (!Contains(_rewardClaimedQuestIDs, quest.questID)) return &quest;
  return nullptr;
}

// The first unclaimed quest becomes current (from 0, or keeping a loaded progress), recalculated;
// without one the chain is over.
void GuideQuestManager::ChooseCurrentQuest(bool fromZero) {
  const GuideQuestData* first = FirstUnclaimed();
  if (first == nullptr) {
    CurrentActiveQuest.reset();
    IsAllQuestsCompleted = true;
    return;
  }
  CurrentActiveQuest = *first;
  // Without this, a kind that has no total to recalculate from would inherit the count of an
  // earlier quest.
  if (fromZero) CurrentProgress = 0;
  IsAllQuestsCompleted = false;
  RecalculateCurrentProgress();
}

void GuideQuestManager::ActivateFirstQuest() { ChooseCurrentQuest(true); }
void GuideQuestManager::SetCurrentActiveQuest() { ChooseCurrentQuest(false); }

// Runs after a claim. ClaimQuestReward must already have added the old id to the claimed list, or
// FirstUnclaimed would return the same quest again.
void GuideQuestManager::ActivateNextQuest() {
  if (const GuideQuestData* next = FirstUnclaimed()) {
    CurrentActiveQuest = *next;
    CurrentProgress = 0;
    RecalculateCurrentProgress();
    StartSave();
    return;
  }
  StartSave();
  CurrentActiveQuest.reset();
  IsAllQuestsCompleted = true;
  // Built by hand because DispatchProgressUpdateEvent sends nothing without a current quest. The 0
  // values only fill the fields; ALL_CLEAR_NAME and IsCompleted tell listeners that the chain is
  // over.
  GuideQuestProgressEventData message;
  message.QuestID = 0;
  message.QuestName = ALL_CLEAR_NAME;
  message.Condition = static_cast<G>(0);
  message.CurrentProgress = 0;
  message.RequiredValue = 0;
  message.IsCompleted = true;
  message.UpdateTimestamp();
  MessageBroker().PublishSafe(message);
}

void GuideQuestManager::DispatchProgressUpdateEvent() {
  if (!CurrentActiveQuest) return;
  // A fresh record per publish: a handler that moves the quest on publishes its own.
  GuideQuestProgressEventData message;
  message.QuestID = CurrentActiveQuest->questID;
  message.QuestName = CurrentActiveQuest->questName;
  message.Condition = CurrentActiveQuest->condition;
  message.CurrentProgress = CurrentProgress;
  message.RequiredValue = CurrentActiveQuest->requiredValue;
  message.IsCompleted = CurrentProgress >= CurrentActiveQuest->requiredValue;
  message.UpdateTimestamp();
  MessageBroker().PublishSafe(message);
}

void GuideQuestManager::ClaimQuestReward() {
  if (!CurrentActiveQuest) return;
  // A copy, because ActivateNextQuest replaces CurrentActiveQuest while the method still works
  // with the old quest.
  const GuideQuestData quest = *CurrentActiveQuest;
  // An unfinished quest shows its goal and its shortcut in the detail popup; nothing is granted.
  if (CurrentProgress < quest.requiredValue) {
    if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<GuideQuestDetailPopupUI>(UIParams{quest, this});
    return;
  }
  auto* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) {
    RLog::LogError("CurrencyManager를 찾을 수 없음");
    return;
  }
  // Payment comes first. If the wallet is missing or refuses, the method returns with the quest
  // still current and unclaimed, so the claim can be repeated.
  if (!wallet->ModifyCurrency(quest.rewardCurrencyType, quest.rewardAmount, false, true, "ClaimQuestReward")) {
    RLog::LogError("가이드 퀘스트 보상 지급 실패: " + engine::EnumToString(quest.rewardCurrencyType) + " " +
                   std::to_string(quest.rewardAmount));
    return;
  }
  if (auto* ui = FindManagerQuietly<UIManager>())
    if (RewardClaimPopupUI* popup = ui->Show<RewardClaimPopupUI>())
      popup->ShowAlreadyClaimedRewards(RewardMap{{quest.rewardCurrencyType, quest.rewardAmount}},
                                       LocalizationManager::GetLocalizedText("guide_quest_completed"));
  AddOnce(_rewardClaimedQuestIDs, quest.questID);
  MessageBroker().PublishSafe(GuideQuestRewardClaimedMessage::Instance());
  ActivateNextQuest();
}

// ---- stored data ----

void GuideQuestManager::LoadFromSaveData(const std::vector<int32_t>* completedIds, const std::vector<int32_t>* claimedIds,
                                         int32_t progress, int32_t chipEquipTotal, int32_t enhanceTotal) {
  LoadGuideQuestData();
  _completedQuestIDs = completedIds != nullptr ? *completedIds : std::vector<int32_t>{};
  _rewardClaimedQuestIDs = claimedIds != nullptr ? *claimedIds : std::vector<int32_t>{};
  CurrentProgress = progress;
  _totalChipEquipCount = chipEquipTotal;
  _totalEquipmentEnhanceCount = enhanceTotal;
  SetCurrentActiveQuest();
}

void GuideQuestManager::LoadFromSaveData(const std::vector<int32_t>* completedIds, const std::vector<int32_t>* claimedIds,
                                         int32_t progress) {
  LoadFromSaveData(completedIds, claimedIds, progress, 0, 0);
}

// Treats every completed quest as already paid, so the chain resumes at the first quest that is
// not completed.
void GuideQuestManager::LoadFromSaveData(const std::vector<int32_t>* completedIds, int32_t progress) {
  LoadFromSaveData(completedIds, completedIds, progress, 0, 0);
}

// Leaves the claimed ids and the totals as they are. With no chain yet, the choice waits for
// InitializeAsync, which finds the stored values.
void GuideQuestManager::LoadProgress(const std::vector<int32_t>* completedIds, int32_t progress) {
  _completedQuestIDs = completedIds != nullptr ? *completedIds : std::vector<int32_t>{};
  CurrentProgress = progress;
  if (!_allGuideQuests.empty()) SetCurrentActiveQuest();
}

std::shared_ptr<GuideQuestSaveDataType> GuideQuestManager::GetSaveData() const {
  auto record = std::make_shared<GuideQuestSaveDataType>();
  record->guideQuestCompletedQuestIDs = _completedQuestIDs;
  record->guideQuestRewardClaimedQuestIDs = _rewardClaimedQuestIDs;
  record->guideQuestCurrentProgress = CurrentProgress;
  record->totalChipEquipCount = _totalChipEquipCount;
  record->totalEquipmentEnhanceCount = _totalEquipmentEnhanceCount;
  return record;
}

// The claimed ids must be empty before ActivateFirstQuest, which looks for the first quest not in
// that list. Player level, cleared stages and upgrades are not reset here, so that quest can come
// out completed at once.
void GuideQuestManager::ResetToDefaultValues() {
  CurrentProgress = 0;
  _completedQuestIDs.clear();
  _rewardClaimedQuestIDs.clear();
  IsAllQuestsCompleted = false;
  _totalChipEquipCount = 0;
  _totalEquipmentEnhanceCount = 0;
  CurrentActiveQuest.reset();
  ActivateFirstQuest();
}

// StartSave does not await this, so a failure has to be caught and logged here. Before the save
// store has loaded nothing is written, which keeps early changes from replacing a stored record.
engine::Task<> GuideQuestManager::SaveGuideQuestProgressAsync() {
  auto pin = PinForCoroutine();
  std::exception_ptr failure;
  try {
    auto* store = FindManagerQuietly<SaveDataManager>();
    if (store != nullptr && store->IsDataLoaded()) {
      engine::Task<bool> save = store->SaveDataAsync(ESaveDataType::GuideQuest, GetSaveData());
      co_await save;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[GuideQuestManager] 가이드 퀘스트 진행도 저장 실패: " + RLog::MessageOf(failure));
}

}  // namespace game
