// GameResultUI: the stage rewards of a result, applied once to the player's stores and saved once.

#include <exception>
#include <utility>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Random.h"
#include "engine/util/Saturate.h"
#include "game/battle/hud/GameResultUI.h"
#include "pellum/services/Installer.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/core/ToastManager.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/localization/LocalizationManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/ServerManager.h"
#include "game/data/guild/ClanConstDataParser.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "pellum/services/MessageBrokerService.h"

namespace game {

namespace {

// Adds copies behind what is already there, so the pieces of several grants collect in one list.
template <class T>
void Append(std::vector<T>& into, const std::vector<T>& items) {
  into.insert(into.end(), items.begin(), items.end());
}

}  // namespace

// The ratio is a fraction on top of the amount: with 0.5, an amount of 5 gives 7.5 and becomes 8,
// while 3 gives 4.5 and becomes 4. Without a guild manager or a positive ratio the amount comes
// back unchanged.
int32_t GameResultUI::ApplyGuildExpBonus(int32_t amount) {
  if (amount <= 0) return amount;
  GuildManager* guild = nullptr;
  ServiceAccessor::TryGet<GuildManager>(guild);
  if (!guild) return amount;
  const float ratio = guild->GetMyLevelEffectRatio(EGuildLevelEffect::Exp);
  if (ratio <= 0.0f) return amount;
  const float value = (1.0f + ratio) * static_cast<float>(amount);
  // Nearest integer, an exact half to the even one (the default rounding mode).
  const auto rounded = engine::SaturateFloatToInt32(std::nearbyint(value));
  return std::max(rounded, 1);
}

// Adds to what the list already holds for the type, saturating instead of overflowing. Amounts
// below 1 are dropped before the lookup, so they create no empty entry.
void GameResultUI::AddAcquiredItemAmount(ECurrencyType currencyType, int32_t amount) {
  if (amount < 1 || !_resultData) return;
  engine::AddSaturated(_resultData->AcquiredItems[currencyType], amount);
}

void GameResultUI::PublishSaveFailed() { MessageBroker().PublishSafe(StageRewardsSaveFailedMessage::Instance()); }

void GameResultUI::DispatchStageRewardsSavedOnce() {
  if (_hasDispatchedStageRewardsSavedEvent) return;
  // Set before publishing, so a subscriber that leads back here during the call cannot publish the
  // message a second time.
  _hasDispatchedStageRewardsSavedEvent = true;
  MessageBroker().PublishSafe(StageRewardsSavedMessage::Instance());
}

// Returns true when the rewards count as applied, also when an earlier call did it. False means
// the screen or the result has gone, or the standard rewards failed. _hasAppliedStageRewards is
// what keeps a later call from granting again.
engine::Task<bool> GameResultUI::ApplyStageRewardsLocalAsync() {
  engine::Ref<GameResultUI> self(this);
  co_await engine::EndOfFrame();
  // The screen can be destroyed during the wait for the end of the frame, so members are read only
  // after this check.
  if (!self || !_resultData) co_return false;
  if (_hasAppliedStageRewards) co_return true;
  switch (_gameModeType) {
    case GameModeType::GuildRaid: {
      _hasAppliedStageRewards = true;
      // The raid's list is built from its fixed rewards alone; whatever the result carried before
      // is dropped.
      _resultData->AcquiredItems = RewardMap{};
      CurrencyManager* wallet = _currencyManagerRef.Get();
      if (!wallet) wallet = FindRootManager<CurrencyManager>();
      for (const auto& [type, amount] : ClanConstDataParser::RaidRewards()) {
        if (wallet) wallet->ModifyCurrency(type, amount, false, true);
        engine::AddSaturated(_resultData->AcquiredItems[type], amount);
      }
      co_return true;
    }
    case GameModeType::RaceTower:
      _hasAppliedStageRewards = true;
      // No currency is granted here for this mode. A run that was not cleared also loses its items
      // and both minion tables, so nothing of them is left to show.
      if (!_resultData->IsCleared) {
        _resultData->AcquiredItems = RewardMap{};
        _resultData->MinionStats = MinionStatsMap{};
        _resultData->RentalMinionStats = MinionStatsMap{};
      }
      co_return true;
    case GameModeType::PunchKing:
      _hasAppliedStageRewards = true;
      co_return true;
    default:
      break;
  }
  engine::Task<bool> stage = ApplyStandardStageRewardsAsync();
  co_return co_await stage;
}

// Works in stages: find the managers, add up the amounts, grant them, then draw the clear drops.
// An exception at any point leads to the shared handling at the end, where `granted` decides
// between leaving the rewards open and keeping a partial result.
engine::Task<bool> GameResultUI::ApplyStandardStageRewardsAsync() {
  engine::Ref<GameResultUI> self(this);
  // Whether a grant reached the wallet before a failure: those grants stay in the stores.
  bool granted = false;
  RewardMap grantedSoFar;
  std::string failure;
  try {
    StageManager* stages = FindRootManager<StageManager>();
    std::shared_ptr<StageDataSO> stage = stages ? stages->CurrentStageData : nullptr;
    // The three lookups come before any grant. If one fails, the failure is published and
    // _hasAppliedStageRewards stays false, so a later call can start over.
    if (!stage) {
      RLog::LogError("[GameResultUI] StageManager 또는 CurrentStageData가 null");
      PublishSaveFailed();
      co_return false;
    }
    LevelManager* levels = FindRootManager<LevelManager>();
    if (!levels) {
      RLog::LogError("[GameResultUI] LevelManager가 null");
      PublishSaveFailed();
      co_return false;
    }
    CurrencyManager* wallet = FindRootManager<CurrencyManager>();
    if (!wallet) {
      RLog::LogError("[GameResultUI] CurrencyManager가 null");
      PublishSaveFailed();
      co_return false;
    }
    // Emptied because the grants below append to them; pieces left from an earlier attempt would
    // be listed twice.
    _resultData->GeneratedEquipments.clear();
    _resultData->GeneratedChips.clear();
    int32_t experience = stage->minExpGain;
    int32_t gold = stage->minGoldGain;
    int32_t kits = stage->minKitGain;
    int32_t vordanUncommon = stage->minVordanUncommonGain;
    RewardMap others;
    // Below level 2 only the stage's minimum amounts count and no lookup is made.
    if (levels->CurrentLevel >= 2) {
      auto lookup = stages->GetAllExtraRewardsForLevelAsync(stage->stageID, levels->CurrentLevel, _isCleared);
      const auto extras = co_await lookup;
      if (!self) co_return false;
      // Extras of the four types with a minimum are added to it, so each is granted as one sum: a
      // minimum of 100 gold and an extra of 50 give one grant of 150. The other types are
      // collected in `others`.
      for (const auto& [type, amount] : extras) {
        switch (type) {
          case ECurrencyType::EXP: engine::AddSaturated(experience, amount); break;
          case ECurrencyType::Gold: engine::AddSaturated(gold, amount); break;
          case ECurrencyType::RandomKit: engine::AddSaturated(kits, amount); break;
          case ECurrencyType::VordanUncommon: engine::AddSaturated(vordanUncommon, amount); break;
          default: engine::AddSaturated(others[type], amount); break;
        }
      }
      // The wallet may have gone while the table was read.
      wallet = FindRootManager<CurrencyManager>();
      // Nothing has been granted at this point, so the exception ends in a false result with the
      // rewards still open.
      if (!wallet) throw std::runtime_error("CurrencyManager가 사라졌습니다");
    }
    // Applied after the extras, so the bonus covers them too: a minimum of 100, an extra of 20 and
    // a ratio of 0.5 give 180.
    experience = ApplyGuildExpBonus(experience);

    auto grant = [&](ECurrencyType type, int32_t total) {
      if (total < 1) return;
      // `granted` follows the wallet's answer; a refused change does not count as a grant.
      if (wallet->ModifyCurrency(type, total, false, false)) granted = true;
      grantedSoFar[type] = total;
    };
    grant(ECurrencyType::EXP, experience);
    grant(ECurrencyType::Gold, gold);
    grant(ECurrencyType::VordanUncommon, vordanUncommon);
    RewardMap listed{{ECurrencyType::EXP, experience}, {ECurrencyType::Gold, gold}};
    if (vordanUncommon >= 1) listed[ECurrencyType::VordanUncommon] = vordanUncommon;
    // Has to come before the kits and the other extras, which add their own entries to this list;
    // assigned later, it would wipe them. EXP and gold are listed even at zero, and the failure
    // handling relies on the EXP entry.
    _resultData->AcquiredItems = listed;

    if (kits >= 1) {
      CurrencyManager::CurrencyMap obtainedKits;
      if (wallet->HandleStageRandomKitReward(kits, obtainedKits)) {
        granted = true;
        // The list gets the kinds of kit that were actually obtained, not the random kit itself.
        for (const auto& [kitType, amount] : obtainedKits) engine::AddSaturated(_resultData->AcquiredItems[kitType], amount);
      }
    }
    for (const auto& [type, amount] : others) {
      if (amount < 1) continue;
      // Fresh containers for each type, since their contents are added to the result after each
      // grant; reused ones could bring in the previous type's pieces again.
      CurrencyManager::CurrencyMap obtainedKits;
      std::vector<Chip> chips;
      std::vector<Equipment> equipments;
      if (!wallet->ModifyCurrency(type, amount, obtainedKits, chips, equipments, false, false)) continue;
      granted = true;
      for (const auto& [kitType, kitAmount] : obtainedKits) AddAcquiredItemAmount(kitType, kitAmount);
      Append(_resultData->GeneratedChips, chips);
      Append(_resultData->GeneratedEquipments, equipments);
    }
    // The stage's equipment and chip drops are drawn only for a cleared stage. The draw uses
    // _random when one is set and the shared generator otherwise.
    if (_isCleared) {
      engine::Random& random = _random ? *_random : engine::Random::Shared();
      auto drop = [&](ECurrencyType rewardType, int32_t maxAmount) {
        // A reward type with code 0 or a maximum below 1 means no drop, and no random number is
        // drawn for it.
        if (static_cast<int32_t>(rewardType) == 0 || maxAmount < 1) return;
        const int32_t amount = random.Range(1, maxAmount + 1);
        CurrencyManager::CurrencyMap obtainedKits;
        std::vector<Chip> chips;
        std::vector<Equipment> equipments;
        if (!wallet->ModifyCurrency(rewardType, amount, obtainedKits, chips, equipments,
                                    false, false))
          return;
        granted = true;
        Append(_resultData->GeneratedEquipments, equipments);
        Append(_resultData->GeneratedChips, chips);
      };
      drop(stage->clearEquipReward, stage->equipDropAmount);
      drop(stage->clearChipReward, stage->chipDorpAmount);
    }
    // Set only after the last grant, so an exception on the way still finds it false.
    _hasAppliedStageRewards = true;
    co_return true;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown exception";
  }
  if (!self) co_return false;
  RLog::LogError("[GameResultUI] 스테이지 보상 지급 실패: " + failure + "\n(스택 트레이스 없음)");
  // With nothing in the wallet the flag stays false and a later call can try the whole grant
  // again.
  if (!granted) co_return false;
  // Grants made before the failure stay in the stores: they are never granted twice, they are
  // saved, and the failure is reported (the save run publishes the failed message in place of the
  // saved one). The list shows what was granted.
  if (_resultData->AcquiredItems.empty() || !_resultData->AcquiredItems.Contains(ECurrencyType::EXP))
    _resultData->AcquiredItems = grantedSoFar;
  _hasAppliedStageRewards = true;
  _stageRewardsPartiallyApplied = true;
  _saveRun = SaveStageRewardsAsync();
  _saveRun.Forget();
  // False although the rewards now count as applied: this call reports the failure, while a later
  // one finds the flag set and returns true.
  co_return false;
}

// One save run at a time: a call during a running save returns at once, without waiting for it.
// Errors thrown by RunSaveAsync end here as a log entry and the failed message.
engine::Task<> GameResultUI::SaveStageRewardsAsync() {
  if (_isSavingStageRewards) co_return;
  _isSavingStageRewards = true;
  engine::Ref<GameResultUI> self(this);
  std::string failure;
  bool failed = false;
  try {
    engine::Task<> run = RunSaveAsync();
    co_await run;
  } catch (const std::exception& e) {
    failed = true;
    failure = e.what();
  } catch (...) {
    failed = true;
    failure = "unknown exception";
  }
  // With the screen gone there is no flag left to reset, and touching a member would be invalid.
  if (!self) co_return;
  if (failed) {
    RLog::LogError("[GameResultUI] 보상 저장 중 오류: " + failure + "\n(스택 트레이스 없음)");
    PublishSaveFailed();
  }
  // Reached after a failed run as well, so a later call can save again.
  _isSavingStageRewards = false;
}

// Saves in a fixed order: equipment, chips, currency, then stage progress. The saved message comes
// last, so it is published only after all the steps have been passed. Expects _resultData to be
// set. Managers are looked up when needed, since one may go during an earlier wait.
engine::Task<> GameResultUI::RunSaveAsync() {
  engine::Ref<GameResultUI> self(this);
  SaveDataManager* store = FindRootManager<SaveDataManager>();
  // A blocked store takes nothing: the rewards are not saved, which is a failure to report.
  if (store && store->IsSavingBlocked()) {
    RLog::LogError("[GameResultUI] 저장이 차단되어 보상을 저장할 수 없습니다.");
    PublishSaveFailed();
    co_return;
  }
  // Without a connection the run pauses here until the network flow returns; nothing has been
  // written yet.
  if (ServerManager* server = FindRootManager<ServerManager>(); server && !ServerManager::HasConnectedNetwork()) {
    co_await server->InfinityWaitNetworkConnectFlow();
    if (!self) co_return;
  }
  EquipmentManager* equipment = FindRootManager<EquipmentManager>();
  // The inventory is written only if this result produced equipment; the chips below follow the
  // same rule.
  if (equipment && !_resultData->GeneratedEquipments.empty()) {
    co_await equipment->SaveEquipmentDataAsync();
    if (!self) co_return;
  }
  ChipManager* chips = FindRootManager<ChipManager>();
  if (chips && !_resultData->GeneratedChips.empty()) {
    co_await chips->SaveChipDataAsync();
    if (!self) co_return;
  }
  CurrencyManager* wallet = FindRootManager<CurrencyManager>();
  // Equipment and chips may already be written here. The run still counts as failed, because the
  // currency is not.
  if (!wallet) {
    RLog::LogError("[GameResultUI] CurrencyManager를 찾을 수 없어 재화 저장을 수행할 수 없습니다.");
    PublishSaveFailed();
    co_return;
  }
  co_await wallet->SaveCurrencyDataAsync();
  if (!self) co_return;
  engine::Task<bool> progress = SaveProgressDataWithUnlockAsync();
  const bool progressSaved = co_await progress;
  if (!self) co_return;
  // A store that refused a record (or became blocked meanwhile) did not save the rewards.
  store = FindRootManager<SaveDataManager>();
  // The blocked state is asked again, because it can change during the waits since the first
  // check.
  if (!progressSaved || (store && store->IsSavingBlocked())) {
    RLog::LogError("[GameResultUI] 보상 저장이 거부되었습니다.");
    PublishSaveFailed();
    co_return;
  }
  // Whatever was granted is written by now, but the grant itself was incomplete, so this run does
  // not report success.
  if (_stageRewardsPartiallyApplied) {
    PublishSaveFailed();
    co_return;
  }
  DispatchStageRewardsSavedOnce();
}

// False means only that the store answered the save with false. A missing manager, a missing
// record or an exception counts as true, so trouble with the progress record alone does not turn
// the reward save into a failure.
engine::Task<bool> GameResultUI::SaveProgressDataWithUnlockAsync() {
  std::string failure;
  try {
    SaveDataManager* store = FindRootManager<SaveDataManager>();
    StageUnlockManager* unlocks = FindRootManager<StageUnlockManager>();
    if (!store || !unlocks) co_return true;
    engine::Task<std::shared_ptr<ProgressSaveDataType>> load = store->LoadDataAsync<ProgressSaveDataType>(ESaveDataType::Progress);
    std::shared_ptr<ProgressSaveDataType> progress = co_await load;
    if (!progress) co_return true;
    // Looked up again because the pointers from before the load may no longer be valid.
    unlocks = FindRootManager<StageUnlockManager>();
    store = FindRootManager<SaveDataManager>();
    if (!store || !unlocks) co_return true;
    auto [normal, elite] = unlocks->GetStageUnlockDataForSave_Separated();
    // Only the two unlock lists are replaced in the loaded record; its other fields go back as
    // they were read.
    progress->unlockedNormalStages = std::move(normal);
    progress->unlockedEliteStages = std::move(elite);
    engine::Task<bool> save = store->SaveDataAsync(ESaveDataType::Progress, progress);
    co_return co_await save;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown exception";
  }
  RLog::LogError("[GameResultUI] Progress 데이터 저장 중 오류: " + failure);
  co_return true;
}

// ---- the double reward ----

namespace {

// Used both when this result has already been doubled and when the daily limit is reached.
constexpr int32_t DOUBLE_REWARD_USED_TOAST = 13;
constexpr const char* DOUBLE_REWARD_PLACEMENT = "reward_2x";
constexpr int32_t DOUBLE_REWARD_BOUNCE_GAP_MS = 50;
constexpr const char* kDoubleRewardTable = "LocalizationTables";

// Random chips, random equipment and chips of a rarity: their pieces are doubled instead.
bool IsDoubleRewardRandomBoxCode(ECurrencyType type) {
  // Both ends belong to the range: 31 and 43 are left out of the currency doubling, 30 and 44 are
  // not. The test relies on the numeric codes, so a new type placed inside the range is left out
  // as well.
  const auto code = static_cast<int32_t>(type);
  return code >= 31 && code <= 43;
}

}  // namespace

// Derives the text, the colour and the state from _hasUsedDoubleReward, _isProcessingDoubleReward
// and the daily count, so call it after each change of one of them.
void GameResultUI::UpdateDoubleRewardButton() {
  engine::Button* button = _doubleRewardButton.Get();
  CurrencyManager* wallet = _currencyManagerRef.Get();
  if (button == nullptr || wallet == nullptr) return;
  const int32_t remaining = MAX_DAILY_DOUBLE_REWARD - wallet->GetDailyDoubleRewardCount();
  if (engine::Text* label = _doubleRewardButtonText.Get()) {
    // The used flag is tested first, because during the claim's animation both flags are set.
    if (_hasUsedDoubleReward) {
      label->SetText(LocalizationManager::GetLocalizedText(kDoubleRewardTable, "reward_received"));
    } else if (_isProcessingDoubleReward) {
      label->SetText(LocalizationManager::GetLocalizedText(kDoubleRewardTable, "watching_ad"));
    } else {
      label->SetText(LocalizationManager::GetLocalizedTextFormat("double_reward_count", remaining, MAX_DAILY_DOUBLE_REWARD));
    }
  }
  button->SetInteractable(!_isProcessingDoubleReward);
  auto* image = button->GetComponent<engine::Image>();
  if (image == nullptr) return;
  if (_hasUsedDoubleReward) {
    // After a claim the button disappears and the remaining foot buttons are arranged anew, since
    // the set of visible ones has changed.
    button->gameObject()->SetActive(false);
    ArrangeFootButtons();
    return;
  }
  button->gameObject()->SetActive(true);
  ArrangeFootButtons();
  if (remaining > 0) {
    image->SetColor(DOUBLE_REWARD_BUTTON_COLOR);
  } else {
    image->SetColor(engine::Color::Grey());
    // Overrides the state set above: with no claims left for the day the button stays visible but
    // grey and cannot be clicked.
    button->SetInteractable(false);
  }
}

void GameResultUI::OnDoubleRewardButtonClicked() {
  if (_hasUsedDoubleReward) {
    ToastManager::ShowToast(DOUBLE_REWARD_USED_TOAST);
    return;
  }
  // A second click while an ad is being requested or its reward is being processed is ignored.
  if (_isProcessingDoubleReward) return;
  CurrencyManager* wallet = _currencyManagerRef.Get();
  if (wallet == nullptr) {
    RLog::LogError("CurrencyManager를 찾을 수 없습니다");
    return;
  }
  if (!wallet->CanUseDoubleReward()) {
    ToastManager::ShowToast(DOUBLE_REWARD_USED_TOAST);
    return;
  }
  IRewardedAdManager* ads = nullptr;
  // Leaves before the processing flag is set, so without an ad service or a result the button
  // stays as it was.
  if (!pellum::MainInstaller::TryResolve<IRewardedAdManager>(ads) || ads == nullptr || !_resultData) return;
  // Set before the ad is requested, because either callback expects to end this state. The button
  // shows it at once.
  _isProcessingDoubleReward = true;
  UpdateDoubleRewardButton();
  engine::Ref<GameResultUI> self(this);
  ads->ShowRewardedAd(
      DOUBLE_REWARD_PLACEMENT,
      [self] {
        if (GameResultUI* screen = self.Get()) screen->ProcessDoubleRewardAfterAdAsync().Forget();
      },
      [self] {
        GameResultUI* screen = self.Get();
        if (screen == nullptr) return;
        screen->_isProcessingDoubleReward = false;
        screen->UpdateDoubleRewardButton();
      });
}

// Grants first and animates afterwards, so a screen closed during the bounces costs the player
// nothing. The processing flag is cleared at the end on every path, errors included; otherwise the
// button would stay locked.
engine::Task<> GameResultUI::ProcessDoubleRewardAfterAdAsync() {
  try {
    CurrencyManager* wallet = _currencyManagerRef.Get();
    if (IsDestroyed() || _hasUsedDoubleReward) {
      // nothing to do
    } else if (wallet == nullptr) {
      RLog::LogError("[GameResultUI] CurrencyManager를 찾을 수 없습니다 (2배 보상 처리)");
    } else if (!_resultData) {
      RLog::LogError("[GameResultUI] _resultData가 null입니다 (2배 보상 처리)");
    } else {
      std::optional<std::map<ECurrencyType, int32_t>> previous;
      if (isActiveAndEnabled() && !_rewardItemDisplayComponents.empty()) {
        // The shown amounts are read before anything changes; they are the starting values for the
        // count at the end.
        previous.emplace();
        for (const auto& cell : _rewardItemDisplayComponents)
          if (ItemDisplayComponent* item = cell.Get()) (*previous)[item->GetCurrencyType()] = item->GetAmount();
      }
      // The claim is recorded first: whatever happens during the grants, the result cannot be
      // doubled a second time.
      _hasUsedDoubleReward = true;
      // Counts toward the daily limit before the grants, so a claim is used up even if one of them
      // throws.
      wallet->IncrementDailyDoubleRewardCount();
      ApplyDoubleReward();
      ApplyDoubleRewardForEquipmentAndChips();
      MessageBroker().PublishSafe(DoubleRewardClaimedMessage::Instance());
      if (isActiveAndEnabled() && !_rewardDisplayOrder.empty()) {
        ShowDoubleRewardOverlayOnItems();
        engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
        // A copy, because the member may be refilled while a bounce is awaited, and that would
        // invalidate the iteration.
        const std::vector<engine::Ref<engine::GameObject>> order = _rewardDisplayOrder;
        for (const auto& cell : order) {
          if (token.IsCancellationRequested()) break;
          engine::GameObject* go = cell.Get();
          if (go == nullptr) continue;
          if (auto* item = go->GetComponent<ItemDisplayComponent>()) {
            co_await item->PlayDoubleIconBounceAsync();
          } else if (auto* equipment = go->GetComponent<EquipmentInventoryItem>()) {
            co_await equipment->PlayDoubleIconBounceAsync();
          } else if (auto* chip = go->GetComponent<ChipInventoryItem>()) {
            co_await chip->PlayDoubleIconBounceAsync();
          }
          if (token.IsCancellationRequested()) break;
          // Takes the token, so destroying the screen also ends this wait; the cancellation is
          // caught below without a log entry.
          co_await engine::Delay(DOUBLE_REWARD_BOUNCE_GAP_MS, engine::DelayType::Unscaled, token);
        }
      }
      // Comes after the last bounce, so the numbers count up once all the marks have played.
      if (previous && !IsDestroyed()) UpdateItemDisplayAmounts(true, previous);
    }
  } catch (const engine::OperationCanceled&) {
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[GameResultUI] 2배 보상 처리 중 오류: ") + e.what() + "\n");
  }
  _isProcessingDoubleReward = false;
  if (!IsDestroyed()) UpdateDoubleRewardButton();
}

// Grants each recorded amount once more: 150 gold from the stage bring another 150. The recorded
// EXP already contains the guild bonus, so it is not applied again. The list itself stays
// unchanged, because UpdateItemDisplayAmounts multiplies it for display.
void GameResultUI::ApplyDoubleReward() {
  if (!_resultData) return;
  CurrencyManager* wallet = _currencyManagerRef.Get();
  if (wallet == nullptr) {
    RLog::LogError("CurrencyManager를 찾을 수 없습니다");
    return;
  }
  for (const auto& [type, amount] : _resultData->AcquiredItems) {
    if (amount < 1 || IsDoubleRewardRandomBoxCode(type)) continue;
    wallet->ModifyCurrency(type, amount, false, false, "ApplyDoubleReward");
  }
  // One save after the loop covers all the changes; the method does not wait for it.
  wallet->SaveCurrencyDataAsync().Forget();
}

void GameResultUI::ApplyDoubleRewardForEquipmentAndChips() {
  auto* equipment = FindManagerQuietly<EquipmentManager>();
  auto* chips = FindManagerQuietly<ChipManager>();
  // Both managers are required: if either is missing, neither equipment nor chips are doubled.
  if (equipment == nullptr || chips == nullptr) {
    RLog::LogError("EquipmentManager 또는 ChipManager를 찾을 수 없습니다");
    return;
  }
  if (!_resultData) {
    RLog::LogError("[GameResultUI] _resultData가 null입니다 (장비/칩 2배 보상 적용)");
    return;
  }
  for (const Equipment& piece : _resultData->GeneratedEquipments) {
    // A clone, so the inventory gets an object of its own and the result's list is not altered. A
    // quantity of 1 means one extra piece for each listed entry.
    std::shared_ptr<Equipment> copy = piece.Clone();
    copy->quantity = 1;
    equipment->AddToInventory(copy, true);
  }
  bool addedChip = false;
  for (const Chip& chip : _resultData->GeneratedChips) {
    std::shared_ptr<Chip> copy = chip.Clone();
    copy->quantity = 1;
    chips->AddToInventory(copy, false, true, EChipAcquireSource::DoubleReward);
    addedChip = true;
  }
  // Saved once after the loop, and only if a chip was added.
  if (addedChip) chips->SaveChipDataAsync().Forget();
  // Each cell stands for one piece from the stage plus its copy, hence the fixed 2.
  for (const auto& entry : _rewardEquipmentInventoryItems)
    if (engine::GameObject* go = entry.Get())
      if (auto* cell = go->GetComponent<EquipmentInventoryItem>()) cell->UpdateQuantityDisplay(2);
  for (const auto& entry : _rewardChipInventoryItems)
    if (engine::GameObject* go = entry.Get())
      if (auto* cell = go->GetComponent<ChipInventoryItem>()) cell->UpdateQuantityDisplay(2);
}

// Marks all entries at once, before the bounces start one by one. An entry is handled by the first
// component found, in the same order as in the bounce loop.
void GameResultUI::ShowDoubleRewardOverlayOnItems() {
  for (const auto& entry : _rewardDisplayOrder) {
    engine::GameObject* go = entry.Get();
    if (go == nullptr) continue;
    if (auto* item = go->GetComponent<ItemDisplayComponent>()) {
      item->SetDoubleRewardDisplay(true);
    } else if (auto* equipment = go->GetComponent<EquipmentInventoryItem>()) {
      equipment->SetDoubleRewardDisplay(true);
    } else if (auto* chip = go->GetComponent<ChipInventoryItem>()) {
      chip->SetDoubleRewardDisplay(true);
    }
  }
}

void GameResultUI::UpdateItemDisplayAmounts(bool animate,
                                            const std::optional<std::map<ECurrencyType, int32_t>>& previousAmounts) {
  if (!_resultData || _rewardItemDisplayComponents.empty()) return;
  for (const auto& cell : _rewardItemDisplayComponents) {
    ItemDisplayComponent* item = cell.Get();
    if (item == nullptr) continue;
    const int32_t* recorded = _resultData->AcquiredItems.Find(item->GetCurrencyType());
    // A cell whose type is not in the recorded list keeps its number.
    if (recorded == nullptr) continue;
    // Computed from the recorded amount, not from the number on display, so a repeated call shows
    // the same value instead of multiplying again.
    const int32_t doubled = *recorded * DOUBLE_REWARD_MULTIPLIER;
    if (!animate) {
      item->UpdateAmount(doubled);
      continue;
    }
    // With no earlier amount known for the type, the start equals the target and there is no
    // difference to count through.
    std::optional<int32_t> previous = doubled;
    if (previousAmounts) {
      if (const auto it = previousAmounts->find(item->GetCurrencyType()); it != previousAmounts->end()) previous = it->second;
    }
    item->UpdateAmount(doubled, true, previous);
  }
}

}  // namespace game
