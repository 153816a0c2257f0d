// ServerManager's connection popups: lost network, a request that keeps failing, update,
// maintenance, expired session and banned account, and the support inquiry mail.

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/net/PlatformIdentity.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/core/automation/AutoPlayer.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/server/records/AccountRecords.h"
#include "game/server/ServerManager.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"

namespace game {
namespace {

void LogPopupError(const std::string& message) { RLog::LogError("[ServerManager] " + message); }
std::string L(const char* key) { return LocalizationManager::GetLocalizedText(key); }

// The answer of one network popup.
struct PopupAnswer {
  bool retryRequested = false;
  bool resultReady = false;
};

std::string EscapeUriData(const std::string& text) { return engine::net::PercentEncode(text); }

// Opens a state popup. One that fails to open (it threw, or no popup came up) is logged behind
// failureLog and, where the popup would have ended the game, ends it: the game cannot go on
// past a ban, an expired session, a maintenance or a required update it could not show.
void ShowStatePopup(const char* failureLog, bool quitOnFailure, const std::function<bool()>& show) {
  std::string failure;
  try {
    if (!show()) failure = "확인 팝업을 열 수 없습니다 (UIManager 또는 팝업 템플릿 없음)";
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (failure.empty()) return;
  LogPopupError(failureLog + failure);
  if (quitOnFailure) engine::Application::Quit();
}

}  // namespace

namespace detail {
LoadingPopupCloser::~LoadingPopupCloser() { ServerLoadingPopupUI::Hide(); }
void ShowServerLoadingPopup(const std::string& message, float delaySeconds) {
  ServerLoadingPopupUI::ShowWithDelayedVisibility(message, delaySeconds);
}
void HideServerLoadingPopup() { ServerLoadingPopupUI::Hide(); }
double GameTimeNow() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? engine->GetClock().timeAsDouble() : 0.0;
}
}  // namespace detail

bool ServerManager::HasConnectedNetwork() {
  engine::Engine* engine = engine::Engine::Current();
  if (engine == nullptr || !engine->IsMainThread()) return true;
  return engine::Application::internetReachable();
}

engine::Task<bool> ServerManager::ShowNetworkErrorPopupAndWaitAsync() {
  for (;;) {
    if (HasConnectedNetwork()) co_return true;
    if (FindRootManager<UIManager>() == nullptr) {
      LogPopupError("UIManager를 찾을 수 없습니다.");
      co_return false;
    }
    auto answer = std::make_shared<PopupAnswer>();
    co_await LocalizationManager::EnsureLocalizationInitializedAsync();
    co_await engine::NextFrame();
    ConfirmPopupUI::ShowConfirmPopup(
        L("network_error_message"), L("network_retry"), L("network_exit"),
        [answer] { *answer = {true, true}; }, [answer] { *answer = {false, true}; });
    auto answered = [answer] { return answer->resultReady; };
    co_await engine::WaitUntil(answered);
    if (!answer->retryRequested) {
      engine::Application::Quit();
      co_return false;
    }
    if (HasConnectedNetwork()) co_return true;
  }
}

engine::Task<> ServerManager::InfinityWaitNetworkConnectFlow() {
  if (HasConnectedNetwork()) co_return;
  detail::LoadingPopupCloser closer;
  if (!co_await ShowNetworkErrorPopupAndWaitAsync()) LogPopupError("네트워크 연결 실패 - 사용자가 게임 종료를 선택했습니다.");
}

engine::Task<bool> ServerManager::ShowNetworkTimeoutPopupAsync() {
  if (ClassState& s = State(); AutoPlayer::IsRunning() && !s._unreachableServer.empty()) {
    s._abandonedServer = s._unreachableServer;
    engine::Application::Quit(SERVER_UNREACHABLE_EXIT_CODE);
    co_return false;
  }
  UIManager* ui = FindRootManager<UIManager>();
  if (ui == nullptr) {
    LogPopupError("UIManager를 찾을 수 없습니다.");
    co_return false;
  }
  std::string failure;
  bool result = false;
  try {
    co_await LocalizationManager::EnsureLocalizationInitializedAsync();
    auto answer = std::make_shared<PopupAnswer>();
    UIAction onRetry = [answer] { *answer = {true, true}; };
    UIAction onExit = [answer] { *answer = {false, true}; };
    ui = FindRootManager<UIManager>();
    ConfirmPopupUI* popup = ui == nullptr ? nullptr
                                          : ui->Show<ConfirmPopupUI>({L("network_timeout_message"), L("network_retry"),
                                                                      L("network_exit"), onRetry, onExit});
    if (popup == nullptr) {
      LogPopupError("네트워크 타임아웃 팝업을 표시할 수 없습니다.");
      co_return false;
    }
    // A run without a player (--autoplay) retries, so it goes on through a bad network.
    popup->AnswerConfirmUnderAutoplay();
    engine::Ref<ConfirmPopupUI> shown(popup);
    // Game frame time, as the loading wrapper's limit: it does not run while the time scale is 0.
    const double shownAt = detail::GameTimeNow();
    auto answeredOrLate = [answer, shownAt] {
      return answer->resultReady || detail::GameTimeNow() - shownAt >= TIMEOUT_POPUP_SECONDS;
    };
    co_await engine::WaitUntil(answeredOrLate);
    if (answer->resultReady) {
      if (!answer->retryRequested) engine::Application::Quit();
      result = answer->retryRequested;
    } else {
      if (UIManager* manager = FindRootManager<UIManager>()) {
        if (shown.Get() != nullptr) manager->Hide(shown.Get());
      }
      result = true;
    }
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) {
    LogPopupError("네트워크 타임아웃 팝업 표시 중 오류: " + failure);
    co_return false;
  }
  co_return result;
}

// ---- state popups: each at most once between two resets of its flag ----

void ServerManager::HandleUpdate(bool isRequired, bool hasOptionalUpdate) {
  (void)hasOptionalUpdate;
  ClassState& s = State();
  if (s._isSessionExpiredPopupShown) return;
  if (isRequired) {
    // A required update ends the game like an expired session: the two share one flag.
    s._isSessionExpiredPopupShown = true;
  } else {
    // The optional notice has a flag of its own, so a later expired session still shows.
    if (s._isOptionalUpdatePopupShown) return;
    s._isOptionalUpdatePopupShown = true;
  }
  ShowUpdatePopupAsync(isRequired).Forget();
}

void ServerManager::HandleMaintenance(const UserData& userData) {
  ClassState& s = State();
  if (s._isMaintenancePopupShown) return;
  s._isMaintenancePopupShown = true;
  ShowMaintenancePopupAsync(userData.maintenance_startTime, userData.maintenance_endTime).Forget();
}

void ServerManager::HandleSessionExpired() {
  ClassState& s = State();
  if (s._isSessionExpiredPopupShown) return;
  s._isSessionExpiredPopupShown = true;
  ShowSessionExpiredPopupAsync().Forget();
}

void ServerManager::HandleBannedUser(std::optional<std::string> bannedGamerId) {
  ClassState& s = State();
  if (s._isBannedPopupShown) return;
  s._isBannedPopupShown = true;
  ShowBannedUserPopupAsync(bannedGamerId.value_or(std::string())).Forget();
}

engine::Task<> ServerManager::ShowUpdatePopupAsync(bool isRequired) {
  // Without a screen manager the update notice shows nothing and nothing has failed.
  ShowStatePopup("업데이트 안내 팝업 표시 실패: ", isRequired, [isRequired] {
    ConfirmPopupUI::ShowUpdatePopup(isRequired);
    return true;
  });
  co_return;
}

engine::Task<> ServerManager::ShowMaintenancePopupAsync(std::string startTime, std::string endTime) {
  ShowStatePopup("점검 팝업 표시 실패: ", true, [&] {
    return ConfirmPopupUI::ShowMaintenancePopup(L("maintenance_message"), startTime, endTime);
  });
  co_return;
}

engine::Task<> ServerManager::ShowSessionExpiredPopupAsync() {
  ShowStatePopup("세션 만료 팝업 표시 실패: ", true,
                 [] { return ConfirmPopupUI::ShowSessionExpiredPopup("server_error_9997"); });
  co_return;
}

engine::Task<> ServerManager::ShowBannedUserPopupAsync(std::string bannedGamerId) {
  ShowStatePopup("밴 유저 팝업 표시 실패: ", true,
                 [&] { return ConfirmPopupUI::ShowBannedUserPopup("server_error_101", bannedGamerId); });
  co_return;
}

std::string ServerManager::InquiryMailBody(const std::string& gamerId) {
  return "gamerId : " + gamerId + "\n" + "Version : " + GetAppVersion() + "\n" + "Device Model : " +
         engine::DeviceInfo::Model() + "\n" + "\n" + "Device OS : " + engine::DeviceInfo::OperatingSystem() + "\n" +
         "\n" + std::string(40, '_') + "\n" + "\n" + L("inquiry_mail_body_placeholder");
}

void ServerManager::OpenInquiryEmail(std::optional<std::string> overrideGamerId) {
  try {
    const std::string subject = L("inquiry_mail_subject");
    std::string gamerId = overrideGamerId.value_or(std::string());
    if (gamerId.empty()) gamerId = _currentGamerId;
    if (gamerId.empty()) gamerId = "Unknown";
    const std::string body = InquiryMailBody(gamerId);
    engine::Application::OpenURL(std::string("mailto:") + SUPPORT_MAIL_ADDRESS + "?subject=" + EscapeUriData(subject) +
                                 "&body=" + EscapeUriData(body));
  } catch (const std::exception& e) {
    LogPopupError(std::string("문의하기 메일 열기 실패: ") + e.what());
    ToastManager::ShowToast(L("inquiry_mail_failed"), 0.1f, ToastType::Default);
  }
}

}  // namespace game
