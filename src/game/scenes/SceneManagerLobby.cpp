// The lobby half of SceneManager: the lobby's set-up on each arrival (the input blocker, the
// battle screen closed, the lobby music and screens, the unread-mail check and the reopen of the
// mode screen the battle came from), and the arrival popup chain that follows each lobby load.

#include <algorithm>
#include <exception>

#include "engine/tasks/Awaitables.h"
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
#include "game/modes/ark/ArkManager.h"
#include "game/services/notifications/StoreReviewManager.h"
#include "game/server/MailService.h"
#include "game/server/NoticeService.h"
#include "game/server/ServerManager.h"
#include "game/server/ServerTimeManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/lobby/LobbyUIManager.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/LevelUpAndUnlockPopupUI.h"
#include "game/ui/widgets/notice/NoticeDetailPopupUI.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/patrol/PatrolManager.h"
#include "game/modes/patrol/ui/PatrolUI.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/punch_king/ui/PunchKingLobbyUI.h"

namespace game {

engine::Task<> SceneManager::InitializeLobbySceneAsync() {
  auto pin = PinForCoroutine();
  ShowAndHideBlockerAsync(LOBBY_BLOCKER_MS).Forget();
  co_await HideGameUIAsync();
  WaitForAudioManagerAndPlayLobbyBGMAsync().Forget();
  if (LobbyUIManager* lobby = GetManager<LobbyUIManager>()) co_await lobby->ShowLobbyUIAsync();
  ResetBottomTabToLobby();
  const bool tutorial = WillTutorialStartInLobby();
  const bool dungeon = IsDungeonStage(LastPlayedDungeonStageID);
  const bool ark = ArkManager::IsArkStageID(LastPlayedArkStageID);
  if (!tutorial && !dungeon && !ark && LastPlayedRaceTowerRaceType == EUnitRaceType::None &&
      LastPlayedGuildRaidStageID == 0)
    CheckAndShowPatrolUIIfFull();
  CheckUnreadMailAsync().Forget();
  co_await CheckAndOpenLastPlayedStageUIAsync();
  MessageBroker().PublishSafe(LobbyInitializationCompletedMessage::Instance());
}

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
    if (UIManager* ui = GetManager<UIManager>()) ui->Hide<TutorialBlockerUI>();
  }
}

void SceneManager::ResetBottomTabToLobby() {
  try {
    if (UIManager* ui = GetManager<UIManager>()) {
      if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->ResetToLobbyTab();
    }
  } catch (...) {
    RLog::LogError("[SceneManager] BottomTabHUD 초기화 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

bool SceneManager::WillTutorialStartInLobby() {
  // No tutorial manager: no lobby tutorial block starts.
  return false;
}

void SceneManager::CheckAndShowPatrolUIIfFull() {
  // Rewards waiting (the patrol open and at least one whole hour filled) queue the patrol screen
  // behind the other arrival popups.
  try {
    PatrolManager* patrol = GetManager<PatrolManager>();
    UIManager* ui = GetManager<UIManager>();
    if (patrol == nullptr || ui == nullptr) return;
    const RewardMap waiting = patrol->CalculateAccumulatedRewards();
    const bool any = std::any_of(waiting.begin(), waiting.end(), [](const auto& entry) { return entry.second > 0; });
    if (any && ui->IsOpened<PatrolUI>() == nullptr) ui->ShowQueued<PatrolUI>();
  } catch (...) {
    RLog::LogError("[SceneManager] 순찰 보상 확인 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> SceneManager::CheckUnreadMailAsync() {
  auto pin = PinForCoroutine();
  try {
    ServerManager* server = GetManager<ServerManager>();
    if (server == nullptr) co_return;
    std::optional<ServerResponse<HasUnreadMailResponse>> reply = co_await server->HasUnreadMailAsync();
    if (reply && !reply->hasError && reply->data && reply->data->hasUnreadMail)
      MessageBroker().PublishSafe(UnreadMailAvailableMessage::Instance());
  } catch (...) {
    RLog::LogError("[SceneManager] 읽지 않은 우편 확인 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> SceneManager::CheckAndOpenLastPlayedStageUIAsync() {
  auto pin = PinForCoroutine();
  try {
    if (GetManager<UIManager>() == nullptr) co_return;
    co_await engine::NextFrame();
    // Each branch consumes its own request; the mode screens it reopens join with those modes.
    if (LastPlayedGuildRaidStageID != 0) {
      // Back from a raid battle: the guild lobby with the raid lobby over it, on the guild tab.
      LastPlayedGuildRaidStageID = 0;
      if (UIManager* ui = GetManager<UIManager>()) {
        ScreenTypeRegistry::Show(*ui, "GuildLobbyUI");
        ScreenTypeRegistry::Show(*ui, "GuildRaidLobbyUI");
        if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->SetBottomTab(EBottomTabType::Guild);
      }
    } else if (LastPlayedRaceTowerRaceType != EUnitRaceType::None) {
      const EUnitRaceType race = LastPlayedRaceTowerRaceType;
      LastPlayedRaceTowerRaceType = EUnitRaceType::None;
      if (UIManager* ui = GetManager<UIManager>()) ScreenTypeRegistry::Show(*ui, "RaceTowerLobbyUI", {race});
    } else if (LastPlayedArkStageID != 0) {
      LastPlayedArkStageID = 0;
      ArkManager* ark = nullptr;
      if (ServiceAccessor::TryGet<ArkManager>(ark) && ark != nullptr) ark->TryEnterArkLobbyAsync().Forget();
    } else if (LastPlayedDungeonStageID != 0) {
      const int32_t dungeon = LastPlayedDungeonStageID;
      LastPlayedDungeonStageID = 0;
      const bool known = (dungeon >= 4000 && dungeon <= 5999) || (dungeon >= 7000 && dungeon <= 7999);
      if (!known) co_return;
      // The punch-king stages: the entry call again, then its lobby with the fresh rank.
      if (PunchKingDungeonManager::IsPunchKingStage(dungeon)) co_await PunchKingLobbyUI::EnterAndOpenAsync();
      // The horde stages: the horde lobby without a parameter, which makes the entry call itself.
      if (HordeDungeonManager::IsHordeStage(dungeon)) {
        if (UIManager* ui = GetManager<UIManager>()) ScreenTypeRegistry::Show(*ui, "HordeDungeonUI");
      }
      // The lucky stages: the lucky lobby again, which grants and shows the tickets itself.
      if (dungeon >= 5000 && dungeon <= 5999) {
        if (UIManager* ui = GetManager<UIManager>()) ScreenTypeRegistry::Show(*ui, "LobbyDungeonLuckyUI");
      }
    } else {
      co_return;
    }
    if (_enableLoadingUI) {
      co_await engine::Delay(REOPEN_HIDE_LOADING_MS, engine::DelayType::Unscaled);
      HideLoadingUI();
    }
  } catch (...) {
    RLog::LogError("[SceneManager] 스테이지 UI 자동 오픈 중 오류: " + RLog::MessageOf(std::current_exception()));
    if (_enableLoadingUI) HideLoadingUI();
  }
}

}  // namespace game

// ---- the arrival popup chain ----

namespace game {

namespace {

constexpr int32_t POPUP_POLL_MS = 100;  // unscaled

}  // namespace

engine::Task<> SceneManager::ShowLobbyPopupsAsync() {
  auto pin = PinForCoroutine();
  try {
    const bool willOpenDungeonUI = IsDungeonStage(LastPlayedDungeonStageID) ||
                                   LastPlayedRaceTowerRaceType != EUnitRaceType::None ||
                                   CurrentGameMode == GameModeType::GuildRaid;
    co_await engine::Delay(POPUP_POLL_MS, engine::DelayType::Unscaled);
    co_await WaitForNewbiePackagePopupClosedAsync();
    co_await CheckInduceReviewPopup();
    co_await ShowLevelUpRewardsIfAnyAsync();
    co_await WaitForLevelUpPopupClosedAsync();
    const bool firstArrival = IsFirstLoadedLobby;
    ShowInitialPopupsIfFirstLoaded();
    // The start-up offers have no screens of their own yet, so the offer pass takes the process's
    // first arrival as one without a start-up offer: no offer popup on it.
    if (firstArrival) IsFirstLoadedLobby = true;
    co_await ShowBMPopupsAfterLevelUpAsync(willOpenDungeonUI);
    // The event showcase has no provider in this build.
    co_await FetchAndShowAlertsAsync();
  } catch (...) {
    RLog::LogError("[SceneManager] 로비 팝업 표시 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> SceneManager::WaitForNewbiePackagePopupClosedAsync() {
  auto pin = PinForCoroutine();
  try {
    while (true) {
      UIManager* ui = GetManager<UIManager>();
      if (ui == nullptr || ui->IsOpened<NewbiePackageUI>() == nullptr) break;
      co_await engine::Delay(POPUP_POLL_MS, engine::DelayType::Unscaled);
    }
  } catch (...) {
    RLog::LogError("[SceneManager] 초보자 패키지 팝업 대기 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> SceneManager::CheckInduceReviewPopup() {
  auto pin = PinForCoroutine();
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

engine::Task<> SceneManager::ShowLevelUpRewardsIfAnyAsync() {
  auto pin = PinForCoroutine();
  try {
    PlayerDataManager* player = GetManager<PlayerDataManager>();
    UIManager* ui = GetManager<UIManager>();
    if (player == nullptr || ui == nullptr) co_return;
    const bool hasLevelUpRewards = player->HasPendingLevelUpRewards();
    const bool hasUnlockedUnits = player->HasPendingUnlockedUnits();
    if (!hasLevelUpRewards && !hasUnlockedUnits) co_return;
    IsShowingLevelUpPopup = true;
    engine::Ref<LevelUpAndUnlockPopupUI> shown = co_await ui->ShowAsync<LevelUpAndUnlockPopupUI>();
    LevelUpAndUnlockPopupUI* popup = shown.Get();
    player = GetManager<PlayerDataManager>();
    if (popup == nullptr || player == nullptr) {
      if (player != nullptr && hasLevelUpRewards) player->ClearPendingLevelUpRewards();
      if (player != nullptr && hasUnlockedUnits) player->ClearPendingUnlockedUnits();
      IsShowingLevelUpPopup = false;
      co_return;
    }
    // The close callbacks find the profile again: it may be gone by the time the popup closes.
    auto clearLevelUps = [this] {
      if (PlayerDataManager* p = GetManager<PlayerDataManager>()) p->ClearPendingLevelUpRewards();
    };
    auto clearUnits = [this] {
      if (PlayerDataManager* p = GetManager<PlayerDataManager>()) p->ClearPendingUnlockedUnits();
    };
    auto [record, rewards] = MergeLevelUps(player->GetPendingLevelUpRewards());
    engine::Ref<LevelUpAndUnlockPopupUI> popupRef(popup);
    auto showUnits = [this, popupRef, clearUnits] {
      PlayerDataManager* p = GetManager<PlayerDataManager>();
      LevelUpAndUnlockPopupUI* page = popupRef.Get();
      if (p == nullptr || page == nullptr || !p->HasPendingUnlockedUnits()) {
        IsShowingLevelUpPopup = false;
        return;
      }
      page->ShowUnitUnlock(p->GetPendingUnlockedUnits(), [this, clearUnits] {
        clearUnits();
        IsShowingLevelUpPopup = false;
      });
    };
    if (hasLevelUpRewards && hasUnlockedUnits) {
      popup->ShowContinuousPopups(record, rewards, player->GetPendingUnlockedUnits(), [this, clearLevelUps, clearUnits] {
        clearLevelUps();
        clearUnits();
        IsShowingLevelUpPopup = false;
      });
    } else if (hasLevelUpRewards) {
      if (record) {
        popup->ShowLevelUp(*record, rewards, [this, clearLevelUps] {
          clearLevelUps();
          IsShowingLevelUpPopup = false;
        }, false);
      }
    } else {
      showUnits();
    }
  } catch (...) {
    RLog::LogError("레벨업/유닛해금 팝업 표시 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
    IsShowingLevelUpPopup = false;
  }
}

std::pair<std::optional<LevelUpRecord>, RewardMap> SceneManager::MergeLevelUps(const std::vector<LevelUpRecord>& records) {
  if (records.empty()) return {std::nullopt, RewardMap{}};
  if (records.size() == 1) return {records.front(), RewardMap(records.front().GetRewardsAsDictionary())};
  LevelUpRecord merged;
  merged.fromLevel = records.front().fromLevel;
  merged.toLevel = records.back().toLevel;
  merged.rewardGold = 0;
  merged.rewardGem = 0;
  RewardMap sums;
  for (const LevelUpRecord& record : records)
    for (const auto& [type, amount] : record.GetRewardsAsDictionary()) sums[type] += amount;
  return {merged, sums};
}

engine::Task<> SceneManager::WaitForLevelUpPopupClosedAsync() {
  auto pin = PinForCoroutine();
  while (IsShowingLevelUpPopup) co_await engine::Delay(POPUP_POLL_MS, engine::DelayType::Unscaled);
}

void SceneManager::ShowInitialPopupsIfFirstLoaded() {
  if (_hasShownInitialPopupsOnce) return;
  LobbyUIManager* lobby = GetManager<LobbyUIManager>();
  if (lobby == nullptr || !lobby->ShowInitialPopups()) return;
  IsFirstLoadedLobby = false;
  _hasShownInitialPopupsOnce = true;
}

engine::Task<> SceneManager::ShowEquipmentPackagePopupAsync(bool isAfterFailure) {
  auto pin = PinForCoroutine();
  co_await PackageArrivalOffers::ShowEquipmentPackagePopupAsync(isAfterFailure, _lastStageFailedForEquipmentPackage);
}

engine::Task<> SceneManager::ShowBMPopupsAfterLevelUpAsync(bool willOpenDungeonUI) {
  auto pin = PinForCoroutine();
  if (WillTutorialStartInLobby() || willOpenDungeonUI) co_return;
  if (IsFirstLoadedLobby) {
    IsFirstLoadedLobby = false;
    co_return;
  }
  // The eligibility is read before the clear steps may consume it.
  co_await PackageArrivalOffers::ShowNewlyUnlockedLimitedPackagePopupAsync(_eligibleClearPkgPopup, _consecutiveFailCount);
  co_await ShowEquipmentPackagePopupAsync(false);
  // The clear-package steps: at most one clear-package popup per arrival; a held-back limited
  // package follows only on an arrival without one.
  if (co_await ClearPackageOffers::ShowNewlyUnlockedClearPackagePopupAsync()) co_return;
  if (co_await ClearPackageOffers::ShowSequentialHighTierClearPackagePopupAsync()) co_return;
  if (ClearPackageOffers::ShowForcedClearPackagePopupIfEligible(_eligibleClearPkgPopup, _consecutiveFailCount)) co_return;
  LimitedPackageManager* limited = GetManager<LimitedPackageManager>();
  if (limited != nullptr && PackageArrivalOffers::GetDeferredLimitedPackagePopup() && limited->HasNewlyUnlockedPackage())
    co_await PackageArrivalOffers::ShowDeferredLimitedPackagePopupAsync();
}

engine::Task<> SceneManager::FetchAndShowAlertsAsync() {
  auto pin = PinForCoroutine();
  try {
    // The first arrival after each title load, then at most every 10 minutes; the time is taken
    // before the request, so a failed fetch counts too.
    ServerTimeManager* time = GetManager<ServerTimeManager>();
    const engine::DateTime now = time != nullptr ? time->NowUnscaled() : engine::DateTime::UtcNow();
    if (_hasCheckedAlertOnLogin && now - _lastAlertFetchTime < engine::TimeSpan::FromMinutes(ALERT_CACHE_MINUTES))
      co_return;
    _lastAlertFetchTime = now;
    _hasCheckedAlertOnLogin = true;
    ServerManager* server = GetManager<ServerManager>();
    if (server == nullptr) co_return;
    engine::Task<std::optional<ServerResponse<AlertListResponse>>> call = server->GetAlertListAsync();
    std::optional<ServerResponse<AlertListResponse>> reply = co_await call;
    if (!reply || reply->hasError || !reply->data || !reply->data->alerts || reply->data->alerts->empty()) co_return;
    UIManager* ui = GetManager<UIManager>();
    if (ui == nullptr) co_return;
    for (const NoticeData& alert : *reply->data->alerts) ui->ShowQueued<NoticeDetailPopupUI>(UIParams{alert, true});
  } catch (...) {
    RLog::LogError("[SceneManager] 알림 조회/표시 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

}  // namespace game
