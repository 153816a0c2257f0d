// The lobby half of SceneManager: the lobby's set-up on each arrival (the input blocker, the
// battle screen closed, the lobby music and screens, the unread-mail check and the reopen of the
// mode screen the battle came from), and the arrival popup chain that follows each lobby load
// with its offer pass, clear guide and event showcases.

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/core/TypeName.h"
#include "engine/platform/Prefs.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Cancellation.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/Managers.h"
#include "game/events/kit/IEventShowcaseProvider.h"
#include "engine/time/Clock.h"
#include "game/events/schedule/EventChecker.h"
#include "game/meta/shops/SpecialPriceShopManager.h"
#include "game/meta/shops/ui/SpecialPriceShopPopup.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/lobby/clear_guide/ClearGuidePopup.h"
#include "game/ui/widgets/showcase/EventShowcasePopup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/packages/ClearPackageOffers.h"
#include "game/meta/packages/LimitedPackageManager.h"
#include "game/meta/packages/PackageArrivalOffers.h"
#include "game/meta/packages/StartUpOfferScreens.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/modes/ark/ArkManager.h"
#include "game/progress/tutorial/TutorialBlockerUI.h"
#include "game/save/PlayerDataManager.h"
#include "game/scenes/SceneManager.h"
#include "game/services/notifications/StoreReviewManager.h"
#include "game/server/services/MailService.h"
#include "game/server/services/NoticeService.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/lobby/LobbyUIManager.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/LevelUpAndUnlockPopupUI.h"
#include "game/ui/widgets/notice/NoticeDetailPopupUI.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/patrol/PatrolManager.h"
#include "game/modes/patrol/ui/PatrolUI.h"

namespace game {

// Runs the lobby set-up in a fixed order: close the battle screen, show the lobby, queue the
// patrol screen if nothing else claims the arrival, reopen the mode screen the battle came from,
// and announce completion.
engine::Task<> SceneManager::InitializeLobbySceneAsync() {
  auto pin = PinForCoroutine();
  // Not awaited, so the blocker takes the touches while the set-up continues underneath it.
  ShowAndHideBlockerAsync(LOBBY_BLOCKER_MS).Forget();
  co_await HideGameUIAsync();
  WaitForAudioManagerAndPlayLobbyBGMAsync().Forget();
  if (LobbyUIManager* lobby = GetManager<LobbyUIManager>()) co_await lobby->ShowLobbyUIAsync();
  // Must follow ShowLobbyUIAsync, since the reset acts on a tab bar that is already open.
  ResetBottomTabToLobby();
  // These values are read before CheckAndOpenLastPlayedStageUIAsync, which clears the return
  // requests. The patrol screen stays away if a tutorial block is about to start or a mode screen
  // is due to reopen.
  const bool tutorial = WillTutorialStartInLobby();
  const bool dungeon = IsDungeonStage(LastPlayedDungeonStageID);
  const bool ark = ArkManager::IsArkStageID(LastPlayedArkStageID);
  if (!tutorial && !dungeon && !ark && LastPlayedRaceTowerRaceType == EUnitRaceType::None &&
      LastPlayedGuildRaidStageID == 0)
    CheckAndShowPatrolUIIfFull();
  // Runs beside the set-up, so a slow server reply does not delay the lobby.
  CheckUnreadMailAsync().Forget();
  co_await CheckAndOpenLastPlayedStageUIAsync();
  // Published last, after the return request has been handled, so listeners find the set-up
  // finished.
  MessageBroker().PublishSafe(LobbyInitializationCompletedMessage::Instance());
}

// Shows the blocker for delayMs in unscaled time. The UI manager is looked up again after the
// wait, as it may have gone in the meantime.
engine::Task<> SceneManager::ShowAndHideBlockerAsync(int32_t delayMs) {
  auto pin = PinForCoroutine();
  try {
    if (UIManager* ui = GetManager<UIManager>()) {
      ui->Show<TutorialBlockerUI>();
      co_await engine::Delay(delayMs, engine::DelayType::Unscaled);
      if (UIManager* still = GetManager<UIManager>()) still->Hide<TutorialBlockerUI>();
    }
  } catch (...) {
    RLog::LogError("[SceneManager] 터치 차단 처리 중 오류: " + RLog::MessageOf(std::current_exception()));
    // Hides the blocker on the error path as well; otherwise it would stay up and keep taking the
    // player's touches.
    if (UIManager* ui = GetManager<UIManager>()) ui->Hide<TutorialBlockerUI>();
  }
}

void SceneManager::ResetBottomTabToLobby() {
  try {
    if (UIManager* ui = GetManager<UIManager>()) {
      // A closed tab bar gives a null pointer, which dynamic_cast passes through, so nothing is
      // reset.
      if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->ResetToLobbyTab();
    }
  } catch (...) {
    RLog::LogError("[SceneManager] BottomTabHUD 초기화 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

bool SceneManager::WillTutorialStartInLobby() {
  // The same conditions under which the tutorial starts its next lobby block after the set-up.
  TutorialManager* tutorial = GetManager<TutorialManager>();
  // Without a tutorial manager, or with the tutorial finished, the arrival is free for popups.
  // Both InitializeLobbySceneAsync and ShowBMPopupsAfterLevelUpAsync hold theirs back when this
  // method returns true.
  if (tutorial == nullptr || tutorial->IsCompleted()) return false;
  // Block 2 starts whatever the player's level; the two blocks after it have conditions of their
  // own.
  if (tutorial->IsBlockCompleted(1) && !tutorial->IsBlockCompleted(2)) return true;
  // While block 3 is outstanding the answer is settled here: level 2 gives false, level 3 gives
  // true, and a missing profile gives false.
  if (tutorial->IsBlockCompleted(2) && !tutorial->IsBlockCompleted(3)) {
    PlayerDataManager* player = GetManager<PlayerDataManager>();
    return player != nullptr && player->CurrentLevel() > 2;
  }
  // Block 4 needs the patrol step to be current as well as the patrol unlocked. Another step falls
  // through to false.
  if (tutorial->IsBlockCompleted(3) && !tutorial->IsBlockCompleted(4) &&
      tutorial->GetCurrentStep() == ETutorialStep::PatrolGuide) {
    ContentUnlockManager* unlocks = GetManager<ContentUnlockManager>();
    return unlocks != nullptr && unlocks->IsContentUnlocked(EContentType::Feature_Patrol);
  }
  return false;
}

void SceneManager::CheckAndShowPatrolUIIfFull() {
  // Rewards waiting (the patrol open and at least one whole hour filled) queue the patrol screen
  // behind the other arrival popups.
  try {
    ContentUnlockManager* unlocks = GetManager<ContentUnlockManager>();
    if (unlocks == nullptr || !unlocks->IsContentUnlocked(EContentType::Feature_Patrol)) return;
    PatrolManager* patrol = GetManager<PatrolManager>();
    UIManager* ui = GetManager<UIManager>();
    // A patrol screen that is already open is not queued a second time.
    if (patrol == nullptr || ui == nullptr || ui->IsOpened<PatrolUI>() != nullptr) return;
    const RewardMap waiting = patrol->CalculateAccumulatedRewards();
    // An entry with amount 0 does not count as waiting, and an empty map gives false.
    const bool any = std::any_of(waiting.begin(), waiting.end(), [](const auto& entry) { return entry.second > 0; });
    if (any) ui->ShowQueued<PatrolUI>();
  } catch (...) {
    RLog::LogError("[SceneManager] 순찰 UI 표시 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> SceneManager::CheckUnreadMailAsync() {
  auto pin = PinForCoroutine();
  try {
    ServerManager* server = GetManager<ServerManager>();
    if (server == nullptr) co_return;
    std::optional<ServerResponse<HasUnreadMailResponse>> reply = co_await server->HasUnreadMailAsync();
    // An absent reply, a server error, missing data and a mailbox without unread mail all end the
    // same way: no message.
    if (reply && !reply->hasError && reply->data && reply->data->hasUnreadMail)
      MessageBroker().PublishSafe(UnreadMailAvailableMessage::Instance());
  } catch (...) {
    RLog::LogError("[SceneManager] 읽지 않은 우편 확인 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

// Reopens the screen of the mode the last battle belonged to. The branches are a priority order,
// raid, race tower, ark, then dungeon, and one request is consumed per arrival; a lower one would
// wait for the next.
engine::Task<> SceneManager::CheckAndOpenLastPlayedStageUIAsync() {
  auto pin = PinForCoroutine();
  try {
    if (GetManager<UIManager>() == nullptr) co_return;
    // Gives the lobby screens one frame before another screen opens over them.
    co_await engine::NextFrame();
    // Each branch consumes its own request; the mode screens it reopens join with those modes.
    if (LastPlayedGuildRaidStageID != 0) {
      // Back from a raid battle: the guild lobby with the raid lobby over it, on the guild tab.
      LastPlayedGuildRaidStageID = 0;
      if (UIManager* ui = GetManager<UIManager>()) {
        // The order matters: the raid lobby is shown second so that it lies over the guild lobby.
        ScreenTypeRegistry::Show(*ui, ScreenNames::GUILD_LOBBY_UI);
        ScreenTypeRegistry::Show(*ui, ScreenNames::GUILD_RAID_LOBBY_UI);
        if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->SetBottomTab(EBottomTabType::Guild);
      }
    } else if (LastPlayedRaceTowerRaceType != EUnitRaceType::None) {
      // Copied before the field is cleared, because the race tower lobby needs the race as its
      // parameter.
      const EUnitRaceType race = LastPlayedRaceTowerRaceType;
      LastPlayedRaceTowerRaceType = EUnitRaceType::None;
      if (UIManager* ui = GetManager<UIManager>()) ScreenTypeRegistry::Show(*ui, ScreenNames::RACE_TOWER_LOBBY_UI, {race});
    } else if (LastPlayedArkStageID != 0) {
      LastPlayedArkStageID = 0;
      ArkManager* ark = nullptr;
      if (ServiceAccessor::TryGet<ArkManager>(ark) && ark != nullptr) ark->TryEnterArkLobbyAsync().Forget();
    } else if (LastPlayedDungeonStageID != 0) {
      // The request is cleared before the range check, so an id that opens nothing is not tried
      // again on the next arrival.
      const int32_t dungeon = LastPlayedDungeonStageID;
      LastPlayedDungeonStageID = 0;
      // 4500, 5001 and 7001 are known; 6000 is not, and the method then ends without reaching the
      // loading step at the bottom.
      const bool known = (dungeon >= 4000 && dungeon <= 5999) || (dungeon >= 7000 && dungeon <= 7999);
      if (!known) co_return;
      // The punch-king and horde lobbies open without a parameter and make their entry calls themselves.
      if (dungeon >= 7000 && dungeon <= 7999) {
        if (UIManager* ui = GetManager<UIManager>()) ScreenTypeRegistry::Show(*ui, ScreenNames::PUNCH_KING_LOBBY_UI);
      }
      if (HordeDungeonManager::IsHordeStage(dungeon)) {
        if (UIManager* ui = GetManager<UIManager>()) ScreenTypeRegistry::Show(*ui, ScreenNames::HORDE_DUNGEON_UI);
      }
      // The lucky stages: the lucky lobby again, which grants and shows the tickets itself.
      if (dungeon >= 5000 && dungeon <= 5999) {
        if (UIManager* ui = GetManager<UIManager>()) ScreenTypeRegistry::Show(*ui, ScreenNames::LOBBY_DUNGEON_LUCKY_UI);
      }
    } else {
      co_return;
    }
    // Reached after a return request was handled. The short wait lets the reopened screen appear
    // behind the loading screen before that is removed.
    if (_enableLoadingUI) {
      co_await engine::Delay(REOPEN_HIDE_LOADING_MS, engine::DelayType::Unscaled);
      HideLoadingUI();
    }
  } catch (...) {
    RLog::LogError("[SceneManager] 스테이지 UI 자동 오픈 중 오류: " + RLog::MessageOf(std::current_exception()));
    // After an error the loading screen goes at once, so that it does not stay over the lobby.
    if (_enableLoadingUI) HideLoadingUI();
  }
}

}  // namespace game

// ---- the arrival popup chain ----

namespace game {

namespace {

constexpr int32_t POPUP_POLL_MS = 100;  // unscaled
// The longest wait for the lobby event checker's first tick (a second) before the showcases.
constexpr int32_t FIRST_EVENT_CHECK_WAIT_MS = 1500;  // unscaled

}  // namespace

// Works through the arrival popups in sequence, each step waiting for what must close first. Most
// steps catch their own errors; one that escapes them ends the rest of the chain and is logged.
engine::Task<> SceneManager::ShowLobbyPopupsAsync() {
  auto pin = PinForCoroutine();
  try {
    // Evaluated before the first wait, because CheckAndOpenLastPlayedStageUIAsync resets these
    // fields during the arrival. The answer holds the offers and showcases back when a mode screen
    // will cover the lobby.
    const bool willOpenDungeonUI = IsDungeonStage(LastPlayedDungeonStageID) ||
                                   LastPlayedRaceTowerRaceType != EUnitRaceType::None ||
                                   CurrentGameMode == GameModeType::GuildRaid;
    co_await engine::Delay(POPUP_POLL_MS, engine::DelayType::Unscaled);
    // The review and level-up steps must not open over the newbie package, so the chain waits for
    // it to close.
    co_await WaitForNewbiePackagePopupClosedAsync();
    co_await CheckInduceReviewPopup();
    co_await ShowLevelUpRewardsIfAnyAsync();
    // ShowLevelUpRewardsIfAnyAsync returns while its popup is still on screen. This wait is what
    // keeps the initial popups and offers behind it.
    co_await WaitForLevelUpPopupClosedAsync();
    ShowInitialPopupsIfFirstLoaded();
    co_await ShowBMPopupsAfterLevelUpAsync(willOpenDungeonUI);
    // Events are skipped under a mode screen; the server's alerts below are fetched either way.
    if (!willOpenDungeonUI) {
      co_await WaitForFirstEventCheckAsync();
      ShowEventShowcaseIfNeeded();
    }
    co_await FetchAndShowAlertsAsync();
  } catch (...) {
    RLog::LogError("[SceneManager] 로비 팝업 표시 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> SceneManager::WaitForNewbiePackagePopupClosedAsync() {
  auto pin = PinForCoroutine();
  try {
    // Caught here instead of in ShowLobbyPopupsAsync, so that a failed wait costs this one step
    // and not the whole chain.
    co_await WaitForPopupClosedAsync<NewbiePackageUI>();
  } catch (...) {
    RLog::LogError("[SceneManager] 초보자 패키지 팝업 대기 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> SceneManager::WaitForPopupClosedAsync(UIType type) {
  auto pin = PinForCoroutine();
  // Checks about every 100 ms in unscaled time. A popup that is not open, or a UI manager that has
  // gone, ends the wait at once.
  while (true) {
    UIManager* ui = GetManager<UIManager>();
    if (ui == nullptr || ui->IsOpened(type) == nullptr) break;
    co_await engine::Delay(POPUP_POLL_MS, engine::DelayType::Unscaled);
  }
}

engine::Task<> SceneManager::CheckInduceReviewPopup() {
  auto pin = PinForCoroutine();
  // No review request while a return to the ark or a dungeon is still pending, as that screen is
  // about to open.
  if (ArkManager::IsArkStageID(LastPlayedArkStageID) || IsDungeonStage(LastPlayedDungeonStageID)) co_return;
  try {
    StoreReviewManager* review = GetManager<StoreReviewManager>();
    UIManager* ui = GetManager<UIManager>();
    if (review != nullptr && ui != nullptr && review->ReadyToOpen()) co_await review->OpenReviewPopup();
  } catch (...) {
    RLog::LogError("리뷰 팝업 표시 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
    IsShowingLevelUpPopup = false;
  }
}

// Shows pending level-ups and unlocked units in one popup. IsShowingLevelUpPopup is raised here
// and must be lowered on every way out, by the popup's close callback or by a failure path,
// because WaitForLevelUpPopupClosedAsync polls it without a time limit.
engine::Task<> SceneManager::ShowLevelUpRewardsIfAnyAsync() {
  auto pin = PinForCoroutine();
  try {
    PlayerDataManager* player = GetManager<PlayerDataManager>();
    UIManager* ui = GetManager<UIManager>();
    if (player == nullptr || ui == nullptr) co_return;
    // Both answers are taken before the queue wait and decide afterwards which page is shown and
    // which entries are cleared.
    const bool hasLevelUpRewards = player->HasPendingLevelUpRewards();
    const bool hasUnlockedUnits = player->HasPendingUnlockedUnits();
    if (!hasLevelUpRewards && !hasUnlockedUnits) co_return;
    // A popup already on its way or on screen shows every pending entry: the patrol screen's close
    // asks again while the arrival's request still waits behind it.
    if (IsShowingLevelUpPopup) co_return;
    // Raised before the queue wait, so a second request arriving meanwhile turns back at the check
    // above.
    IsShowingLevelUpPopup = true;
    // Through the popup queue, so it stands in front alone: behind the patrol screen the lobby's
    // set-up queued (and the reward popup of its claim), ahead of the offers queued after it.
    engine::Ref<LevelUpAndUnlockPopupUI> shown;
    try {
      shown = co_await ui->ShowQueuedAsync<LevelUpAndUnlockPopupUI>();
    } catch (const engine::OperationCanceled&) {
      // Dropped before its turn (the lobby was left): the entries stay pending for the next arrival.
      IsShowingLevelUpPopup = false;
      co_return;
    }
    LevelUpAndUnlockPopupUI* popup = shown.Get();
    // Fetched again because the popup may have waited long for its turn, and the profile may be
    // gone by then.
    player = GetManager<PlayerDataManager>();
    if (popup == nullptr || player == nullptr) {
      // With no popup to show them, the entries found earlier are dropped, so they do not come up
      // again on the next arrival.
      if (player != nullptr && hasLevelUpRewards) player->ClearPendingLevelUpRewards();
      if (player != nullptr && hasUnlockedUnits) player->ClearPendingUnlockedUnits();
      IsShowingLevelUpPopup = false;
      co_return;
    }
    // With both kinds pending the popup pages through them in one go; otherwise one page is
    // enough. The false tells ShowLevelUpPopupAsync that no unit page follows.
    if (hasLevelUpRewards && hasUnlockedUnits) {
      co_await ShowContinuousPopupAsync(*popup, *player);
    } else if (hasLevelUpRewards) {
      co_await ShowLevelUpPopupAsync(*popup, *player, false);
    } else {
      co_await ShowUnitUnlockPopupAsync(*popup, *player);
    }
  } catch (...) {
    RLog::LogError("레벨업/유닛해금 팝업 표시 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
    IsShowingLevelUpPopup = false;
  }
}

// The popup calls these pages' close callbacks when it closes; they find the profile again, as it
// may be gone by then.
engine::Task<> SceneManager::ShowContinuousPopupAsync(LevelUpAndUnlockPopupUI& popup,
                                                      PlayerDataManager& playerDataManager) {
  auto [record, rewards] = MergeLevelUps(playerDataManager.GetPendingLevelUpRewards());
  // The entries are cleared when the popup closes, not when it opens, so a popup that is cut off
  // leaves them pending.
  popup.ShowContinuousPopups(record, rewards, playerDataManager.GetPendingUnlockedUnits(), [this] {
    if (PlayerDataManager* player = GetManager<PlayerDataManager>()) {
      player->ClearPendingLevelUpRewards();
      player->ClearPendingUnlockedUnits();
    }
    IsShowingLevelUpPopup = false;
  });
  // Completes at once, while the popup is still open. The flag, not this task, tells the chain
  // when it has closed.
  return engine::CompletedTask();
}

engine::Task<> SceneManager::ShowLevelUpPopupAsync(LevelUpAndUnlockPopupUI& popup, PlayerDataManager& playerDataManager,
                                                   bool hasUnlockedUnits) {
  auto [record, rewards] = MergeLevelUps(playerDataManager.GetPendingLevelUpRewards());
  if (!record) {
    // Nothing to show: the chain must not wait for a popup that never closes.
    IsShowingLevelUpPopup = false;
    return engine::CompletedTask();
  }
  // The callback runs later, so it keeps a Ref it can test instead of the reference parameter,
  // whose popup may be destroyed by then.
  engine::Ref<LevelUpAndUnlockPopupUI> page(&popup);
  popup.ShowLevelUp(*record, rewards, [this, page, hasUnlockedUnits] {
    PlayerDataManager* player = GetManager<PlayerDataManager>();
    if (player != nullptr) player->ClearPendingLevelUpRewards();
    // When the unit page follows, the flag stays raised and that page's own callback lowers it. If
    // the popup or the profile is gone, it is lowered here.
    if (hasUnlockedUnits && player != nullptr && page.Get() != nullptr) {
      ShowUnitUnlockPopupAsync(*page.Get(), *player).Forget();
    } else {
      IsShowingLevelUpPopup = false;
    }
  }, false);
  return engine::CompletedTask();
}

engine::Task<> SceneManager::ShowUnitUnlockPopupAsync(LevelUpAndUnlockPopupUI& popup,
                                                      PlayerDataManager& playerDataManager) {
  // Without a unit to show, no close callback would run, so the flag is lowered here.
  if (!playerDataManager.HasPendingUnlockedUnits()) {
    IsShowingLevelUpPopup = false;
    return engine::CompletedTask();
  }
  popup.ShowUnitUnlock(playerDataManager.GetPendingUnlockedUnits(), [this] {
    if (PlayerDataManager* player = GetManager<PlayerDataManager>()) player->ClearPendingUnlockedUnits();
    IsShowingLevelUpPopup = false;
  });
  return engine::CompletedTask();
}

// Joins several level-ups into one. Records 3 to 4 with 100 gold and 4 to 5 with 150 become 3 to 5
// with 250 gold in the map. No records give no level-up and an empty map; a single one is passed
// through unchanged.
std::pair<std::optional<LevelUpRecord>, RewardMap> SceneManager::MergeLevelUps(const std::vector<LevelUpRecord>& records) {
  if (records.empty()) return {std::nullopt, RewardMap{}};
  if (records.size() == 1) return {records.front(), RewardMap(records.front().GetRewardsAsDictionary())};
  LevelUpRecord merged;
  // Taking the ends of the list relies on the records standing in rising order of level.
  merged.fromLevel = records.front().fromLevel;
  merged.toLevel = records.back().toLevel;
  // The merged record carries no amounts of its own; the totals are returned in the map beside it.
  merged.rewardGold = 0;
  merged.rewardGem = 0;
  RewardMap sums;
  // A reward type met for the first time starts at zero through operator[]. The saturating add
  // stops at the limit of the amount's type instead of overflowing.
  for (const LevelUpRecord& record : records)
    for (const auto& [type, amount] : record.GetRewardsAsDictionary()) engine::AddSaturated(sums[type], amount);
  return {merged, sums};
}

engine::Task<> SceneManager::WaitForLevelUpPopupClosedAsync() {
  auto pin = PinForCoroutine();
  while (IsShowingLevelUpPopup) co_await engine::Delay(POPUP_POLL_MS, engine::DelayType::Unscaled);
}

void SceneManager::ShowInitialPopupsIfFirstLoaded() {
  if (_hasShownInitialPopupsOnce) return;
  LobbyUIManager* lobby = GetManager<LobbyUIManager>();
  // If the lobby does not show its initial popups, neither flag changes, and the next arrival
  // tries again.
  if (lobby == nullptr || !lobby->ShowInitialPopups()) return;
  // Cleared here so that ShowBMPopupsAfterLevelUpAsync, next in the chain, does not stop at its
  // first-load check: offers may then follow on the same arrival.
  IsFirstLoadedLobby = false;
  _hasShownInitialPopupsOnce = true;
}

engine::Task<> SceneManager::ShowEquipmentPackagePopupAsync(bool isAfterFailure) {
  auto pin = PinForCoroutine();
  co_await PackageArrivalOffers::ShowEquipmentPackagePopupAsync(isAfterFailure, _lastStageFailedForEquipmentPackage);
}

// Runs the offer pass in order: special-price shop, limited and equipment packages, one clear
// package at most, then the clear guide. It stays silent when a tutorial or a mode screen is about
// to take the lobby.
engine::Task<> SceneManager::ShowBMPopupsAfterLevelUpAsync(bool willOpenDungeonUI) {
  auto pin = PinForCoroutine();
  if (WillTutorialStartInLobby() || willOpenDungeonUI) co_return;
  co_await ShowSpecialPriceShopUnlockPopupAsync();
  // Reached with the flag still set when the initial popups did not show. That arrival gets no
  // package offers; the flag is used up, so the next one does.
  if (IsFirstLoadedLobby) {
    IsFirstLoadedLobby = false;
    co_return;
  }
  // The eligibility is read before the clear steps may consume it.
  co_await PackageArrivalOffers::ShowNewlyUnlockedLimitedPackagePopupAsync(_eligibleClearPkgPopup, _consecutiveFailCount,
                                                                          WillShowClearGuidePopup());
  // Opened at once, outside the popup queue.
  co_await PackageArrivalOffers::ShowEquipmentPackagePopupAsync(false, _lastStageFailedForEquipmentPackage);
  // The clear-package steps: at most one clear-package popup per arrival; a held-back limited
  // package follows only on an arrival without one.
  bool clearPackageShown = co_await ClearPackageOffers::ShowNewlyUnlockedClearPackagePopupAsync();
  // Each step runs if the one before it showed nothing, so the order is a priority: newly
  // unlocked, then sequential, then forced by the failure streak.
  if (!clearPackageShown) clearPackageShown = co_await ClearPackageOffers::ShowSequentialHighTierClearPackagePopupAsync();
  if (!clearPackageShown)
    clearPackageShown = ClearPackageOffers::ShowForcedClearPackagePopupIfEligible(_eligibleClearPkgPopup, _consecutiveFailCount);
  if (!clearPackageShown) {
    LimitedPackageManager* limited = GetManager<LimitedPackageManager>();
    // The held-back package must still count as newly unlocked at this point, or its popup is
    // dropped for this arrival.
    if (limited != nullptr && PackageArrivalOffers::GetDeferredLimitedPackagePopup() && limited->HasNewlyUnlockedPackage())
      co_await PackageArrivalOffers::ShowDeferredLimitedPackagePopupAsync();
  }
  // Once handled, eligibility and streak start over, so two more defeats on a stage are needed. If
  // the guide was already shown today both are kept, and a later arrival can still use them.
  if (_eligibleClearGuidePopup && !HasShownClearGuideToday()) {
    co_await ShowClearGuidePopupIfEligibleAsync();
    _eligibleClearGuidePopup = false;
    _normalStageConsecutiveFailCount = 0;
  }
}

engine::Task<> SceneManager::ShowSpecialPriceShopUnlockPopupAsync() {
  auto pin = PinForCoroutine();
  ContentUnlockManager* unlocks = GetManager<ContentUnlockManager>();
  SpecialPriceShopManager* shop = GetManager<SpecialPriceShopManager>();
  UIManager* ui = GetManager<UIManager>();
  if (unlocks == nullptr || shop == nullptr || ui == nullptr) co_return;
  // Needs the shop unlocked, active and its unlock popup not yet shown; the mark below keeps it
  // from being queued again.
  if (!unlocks->IsContentUnlocked(EContentType::Feature_SpecialPriceShop) || shop->HasShownUnlockPopup() ||
      !shop->IsShopActive())
    co_return;
  ui->ShowQueued<SpecialPriceShopPopup>();
  co_await shop->MarkUnlockPopupShownAsync();
  // Lets a frame pass, so the queued popup can take its place before the package offers are
  // considered.
  co_await engine::NextFrame();
}

// ---- the clear guide ----

namespace {

// Today as the server's UTC date, "yyyy-MM-dd"; none without the server clock.
std::optional<std::string> ServerToday(ServerTimeManager* time) {
  if (time == nullptr) return std::nullopt;
  return time->NowUnscaled().ToString("yyyy-MM-dd");
}

}  // namespace

bool SceneManager::HasShownClearGuideToday() {
  const std::optional<std::string> today = ServerToday(GetManager<ServerTimeManager>());
  // Without the server clock the guide counts as not shown today, so a missing clock does not
  // block it.
  if (!today) return false;
  return engine::Prefs::Default().GetString(CLEAR_GUIDE_LAST_SHOWN_KEY) == *today;
}

// The same test that decides the guide at the end of the offer pass, made available early because
// the limited package step takes it as an argument.
bool SceneManager::WillShowClearGuidePopup() { return _eligibleClearGuidePopup && !HasShownClearGuideToday(); }

void SceneManager::MarkClearGuideShownToday() {
  const std::optional<std::string> today = ServerToday(GetManager<ServerTimeManager>());
  // Without the server clock no day is stored, and the guide may come up again on a later arrival.
  if (!today) return;
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetString(CLEAR_GUIDE_LAST_SHOWN_KEY, *today);
  prefs.Save();
}

engine::Task<> SceneManager::ShowClearGuidePopupIfEligibleAsync() {
  auto pin = PinForCoroutine();
  UIManager* ui = GetManager<UIManager>();
  if (ui == nullptr) co_return;
  ui->ShowQueued<ClearGuidePopup>();
  // The day is marked when the popup is queued, not when the player sees it, so a second arrival
  // does not queue it again meanwhile.
  MarkClearGuideShownToday();
  co_await engine::NextFrame();
}

// ---- the event showcases ----

engine::Task<> SceneManager::WaitForFirstEventCheckAsync() {
  // The lobby's event checker prepares the running events on its first tick, within a second of
  // the lobby opening; an arrival chain with nothing to wait for would otherwise find every event
  // still inactive and miss its showcase.
  const double until = engine::Time::unscaledTimeAsDouble() + FIRST_EVENT_CHECK_WAIT_MS / 1000.0;
  while (EventChecker::AwaitsFirstCheck() && engine::Time::unscaledTimeAsDouble() < until) co_await engine::NextFrame();
}

// Queues a showcase for each running event whose current season the player has not seen yet;
// several events line up one behind the other.
void SceneManager::ShowEventShowcaseIfNeeded() {
  UIManager* ui = GetManager<UIManager>();
  Managers* root = Managers::Instance();
  if (ui == nullptr || root == nullptr) return;
  for (IEventShowcaseProvider* provider : root->GetManagers<IEventShowcaseProvider>()) {
    // The try block sits inside the loop, so one provider that throws does not cost the others
    // their showcase.
    try {
      if (provider->IsEventActive() && !provider->HasSeenShowcaseForCurrentSeason())
        ui->ShowQueued<EventShowcasePopup>(UIParams{provider->ShowcaseRouteType()});
    } catch (...) {
      RLog::LogError("[SceneManager] " + engine::ShortTypeName(typeid(*provider)) + " 쇼케이스 처리 중 오류: " +
                     RLog::MessageOf(std::current_exception()));
    }
  }
}

engine::Task<> SceneManager::FetchAndShowAlertsAsync() {
  auto pin = PinForCoroutine();
  try {
    // The first arrival after each title load, then at most every 10 minutes; the time is taken
    // before the request, so a failed fetch counts too.
    ServerTimeManager* time = GetManager<ServerTimeManager>();
    // Falls back to the device's UTC time when the server clock is missing, so the interval can
    // still be measured.
    const engine::DateTime now = time != nullptr ? time->NowUnscaled() : engine::DateTime::UtcNow();
    // The comparison is strict: 9 minutes after the last fetch the method leaves, at exactly 10 it
    // asks again.
    if (_hasCheckedAlertOnLogin && now - _lastAlertFetchTime < engine::TimeSpan::FromMinutes(ALERT_CACHE_MINUTES))
      co_return;
    _lastAlertFetchTime = now;
    // Set together with the time and before the server lookup, so an arrival without a server
    // manager also uses up the interval.
    _hasCheckedAlertOnLogin = true;
    ServerManager* server = GetManager<ServerManager>();
    if (server == nullptr) co_return;
    engine::Task<std::optional<ServerResponse<AlertListResponse>>> call = server->GetAlertListAsync();
    std::optional<ServerResponse<AlertListResponse>> reply = co_await call;
    // Each layer of the reply may be absent, so they are tested from the outside in before the
    // list is read.
    if (!reply || reply->hasError || !reply->data || !reply->data->alerts || reply->data->alerts->empty()) co_return;
    UIManager* ui = GetManager<UIManager>();
    if (ui == nullptr) co_return;
    // One popup per alert, queued in the order of the reply, so they appear after the popups
    // already waiting.
    for (const NoticeData& alert : *reply->data->alerts) ui->ShowQueued<NoticeDetailPopupUI>(UIParams{alert, true});
  } catch (...) {
    RLog::LogError("[SceneManager] 알림 조회/표시 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

}  // namespace game
