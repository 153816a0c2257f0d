// The lobby half of SceneManager: the lobby's set-up on each arrival (the input blocker, the
// battle screen closed, the lobby music and screens, the unread-mail check and the reopen of the
// mode screen the battle came from). The arrival popup chain comes with the lobby's popups.

#include <exception>

#include "engine/tasks/Awaitables.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/util/RLog.h"
#include "game/modes/ArkManager.h"
#include "game/progress/TutorialBlockerUI.h"
#include "game/scenes/SceneManager.h"
#include "game/server/MailService.h"
#include "game/server/ServerManager.h"
#include "game/ui/BottomTabHUD.h"
#include "game/ui/LobbyUIManager.h"
#include "game/ui/UIManager.h"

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
  // The patrol screen needs the patrol and its content unlock; without them nothing is queued.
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
      LastPlayedGuildRaidStageID = 0;
    } else if (LastPlayedRaceTowerRaceType != EUnitRaceType::None) {
      LastPlayedRaceTowerRaceType = EUnitRaceType::None;
    } else if (LastPlayedArkStageID != 0) {
      LastPlayedArkStageID = 0;
    } else if (LastPlayedDungeonStageID != 0) {
      const int32_t dungeon = LastPlayedDungeonStageID;
      LastPlayedDungeonStageID = 0;
      const bool known = (dungeon >= 4000 && dungeon <= 5999) || (dungeon >= 7000 && dungeon <= 7999);
      if (!known) co_return;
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
