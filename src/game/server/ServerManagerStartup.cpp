// ServerManager's automatic login at start-up: the login ways of one attempt (debug gamer id,
// stored token, the device's guest), applying a login, and the connection-information check.

#include <exception>
#include <string>

#include "engine/core/ThrowTrace.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/VendorServices.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/server/services/AuthService.h"
#include "game/server/services/AuthTokenHelper.h"
#include "game/server/SaveSequenceStore.h"
#include "game/server/ServerManager.h"
#include "game/social/rankings/RankingManager.h"
#include "game/ui/core/ManagerLookup.h"

namespace game {
namespace {

void LogStartupError(const std::string& message) { RLog::LogError("[ServerManager] " + message); }

// False both for no reply at all and for a reply with an error; a caller that must tell them apart
// tests the optional again, as the token login does. It does not look at data, so a success may
// still come without any.
bool IsSuccess(const std::optional<ServerResponse<UserData>>& reply) { return reply && !reply->hasError; }

bool& AutoLoginSwitch() {
  static bool enabled = true;
  return enabled;
}

// A wait that never ends: the popup that was opened is the player's only way on.
engine::Task<> WaitForever() {
  auto never = [] { return false; };
  co_await engine::WaitUntil(never);
}

}  // namespace

// Hands out a reference to the one static string, so callers set the id by assigning to it. Empty
// means that the debug login is skipped.
std::string& ServerManager::DebugGamerId() {
  static std::string gamerId;
  return gamerId;
}

void ServerManager::SetAutoLoginEnabledForTests(bool enabled) { AutoLoginSwitch() = enabled; }
// AutoLoginAsync does not read this switch itself; whoever starts it has to ask here first.
bool ServerManager::AutoLoginEnabled() { return AutoLoginSwitch(); }

// A missing id and an empty one are the same here. An unchanged id returns early, so the crash
// reporter is told only of changes, and clearing the id never reaches it.
void ServerManager::SetCurrentGamerId(std::optional<std::string> gamerId) {
  std::string value = gamerId.value_or(std::string());
  if (value == _currentGamerId) return;
  _currentGamerId = std::move(value);
  if (_currentGamerId.empty()) return;
  try {
    engine::CrashReporterServices::Reporter().SetUserId(_currentGamerId);
  } catch (const std::exception&) {
    // Crash reports without a user id are still reports.
  }
}

// Each attempt tries debug id, stored token and device guest in that order, going on only while no
// login has succeeded, then checks the connection information. A retry comes from `continue` or
// from a caught exception, and each one uses up an attempt. False means that the player quit, the
// connection check gave up, or the attempts ran out.
engine::Task<bool> ServerManager::AutoLoginAsync() {
  for (int32_t attempt = 1; attempt <= AUTO_LOGIN_MAX_ATTEMPTS; ++attempt) {
    bool failed = false;
    std::string failure;
    std::string trace;
    try {
      if (!HasConnectedNetwork()) {
        engine::Task<bool> popup = ShowNetworkErrorPopupAndWaitAsync();
        if (!co_await popup) {
          LogStartupError("사용자가 네트워크 연결 없이 게임 종료를 선택했습니다.");
          co_return false;
        }
        // The popup said the network was back, but it may have dropped again since; this starts
        // the next attempt without a delay.
        if (!HasConnectedNetwork()) continue;
      }

      bool loginSuccess = false;
      if (const std::string debugGamerId = DebugGamerId(); !debugGamerId.empty()) {
        engine::Task<std::optional<UserReply>> login = LoginAccountByGamerIdAsync(debugGamerId, false);
        std::optional<UserReply> reply = co_await login;
        if (IsSuccess(reply)) {
          engine::Task<bool> apply = ApplyLoginAsync(*reply);
          loginSuccess = co_await apply;
        }
      }
      if (!loginSuccess) {
        const std::string token = AuthTokenHelper::GetAccessToken();
        if (!token.empty()) {
          engine::Task<std::optional<UserReply>> login = LoginAccountByTokenAsync(token);
          std::optional<UserReply> reply = co_await login;
          if (IsSuccess(reply)) {
            engine::Task<bool> apply = ApplyLoginAsync(*reply);
            loginSuccess = co_await apply;
          } else if (_isLoggedIn) {
            // The token login failed but a session is already up: it is kept as it is, without
            // ApplyLoginAsync, and neither the token is erased nor the guest login tried.
            loginSuccess = true;
          } else if (!reply) {
            // No answer at all (the tries ran out and the time-out popup was left, or there was none
            // to ask): nothing says the token is bad, so the account stays. Erasing it here would put
            // a signed-in player into the device's guest account, or a new one, because of a bad
            // network. A player who chose to quit quits; otherwise the next attempt tries it again.
            if (engine::Application::IsQuitRequested()) co_return false;
            LogStartupError("토큰 로그인 응답 없음 - 저장된 계정을 유지하고 다시 시도합니다 (시도 #" + std::to_string(attempt) +
                            "/" + std::to_string(AUTO_LOGIN_MAX_ATTEMPTS) + ")");
            co_await engine::Delay(AUTO_LOGIN_RETRY_WAIT_MS, engine::DelayType::Realtime);
            continue;
          } else {
            // Here the server did answer, with an error, so the stored token is dropped and the
            // same attempt falls through to the guest login.
            AuthTokenHelper::ClearAuthData();
          }
        }
      }
      if (!loginSuccess) {
        engine::Task<std::optional<UserReply>> login =
            CreateAccountOrLoginAsync(AuthService::GUEST_PLATFORM, engine::DeviceInfo::UniqueIdentifier(), {});
        std::optional<UserReply> reply = co_await login;
        if (!IsSuccess(reply)) {
          LogStartupError("계정 생성/로그인 실패: " + (reply ? reply->message : std::string()));
          co_await engine::Delay(AUTO_LOGIN_RETRY_WAIT_MS, engine::DelayType::Realtime);
          continue;
        }
        engine::Task<bool> apply = ApplyLoginAsync(*reply);
        loginSuccess = co_await apply;
      }

      engine::Task<bool> connection = CheckConnectionInfoAsync();
      co_return co_await connection;
    } catch (const std::exception& e) {
      // C++ forbids co_await inside a catch block, so the handler only notes the failure; logging
      // and the retry delay follow after it.
      failed = true;
      failure = e.what();
      trace = engine::StackTraceOf(e);
    }
    if (failed) {
      LogStartupError("자동 로그인 중 오류 발생 (시도 #" + std::to_string(attempt) + "/" +
               std::to_string(AUTO_LOGIN_MAX_ATTEMPTS) + "): " + failure);
      LogStartupError("스택 트레이스: " + trace);
      co_await engine::Delay(AUTO_LOGIN_RETRY_WAIT_MS, engine::DelayType::Realtime);
    }
  }
  LogStartupError("최대 재시도 횟수(" + std::to_string(AUTO_LOGIN_MAX_ATTEMPTS) + ") 초과. 자동 로그인 실패 - 큐 클리어.");
  {
    // Queue and processing flag are reset under one lock, so no other holder sees one without the
    // other. The block ends the lock before the coroutine returns. The earlier exits with false
    // leave the queue alone.
    std::lock_guard lock(ReloginLock());
    if (!State()._httpRequests.empty()) State()._httpRequests.clear();
    State()._processingNetworkPacket = false;
  }
  co_return false;
}

// The reply is a reference into the caller's frame, so the caller must keep it alive while it
// awaits this, as AutoLoginAsync does with its local.
engine::Task<bool> ServerManager::ApplyLoginAsync(const UserReply& reply) {
  const std::optional<UserData> data = reply.data;
  if (data && data->maintenance) {
    HandleMaintenance(*data);
    // Nothing below runs during maintenance: neither the gamer id nor the save count of such a
    // reply is applied.
    co_await WaitForever();
  }
  const bool hasInfo = data && data->userData;
  // A reply without user info clears the current gamer id instead of leaving the previous
  // account's in place.
  SetCurrentGamerId(hasInfo ? std::optional<std::string>(data->userData->gamerId) : std::nullopt);
  _isNewAccount = data ? data->isNewAccount : false;
  _loginLastSaveSeq = data ? data->lastSaveSeq : 0;
  // The device goes on above every save write the server applied, should it have lost its count.
  if (hasInfo && data->lastSaveSeq > 0) SaveSequenceStore::RaiseTo(data->userData->gamerId, data->lastSaveSeq);
  // Awaited before returning, so the locale is set before CheckConnectionInfoAsync can open an
  // update popup.
  if (hasInfo && !data->userData->countryCode.empty()) {
    engine::Task<> locale = LocalizationManager::SetLocaleFromServerCountryAsync(data->userData->countryCode);
    co_await locale;
  }
  if (hasInfo) {
    if (auto* ranking = FindRootManager<RankingManager>()) ranking->SetClaimedDailyLikeReward(data->userData->claimed_daily_like_reward);
  }
  co_return true;
}

// The try limit bounds one round, not the whole check. With a limit of 3, tries 1 and 2 are
// followed by a wait, try 3 leads straight to the network popup, and a true from it starts again
// at try 1. That popup returns true at once when the network is already there.
engine::Task<bool> ServerManager::CheckConnectionInfoAsync() {
  for (;;) {
    for (int32_t tryNumber = 1; tryNumber <= CONN_INFO_MAX_TRIES; ++tryNumber) {
      bool failed = false;
      std::string failure;
      try {
        engine::Task<std::optional<ServerResponse<ConnectionInfoData>>> call = GetConnectionInfoAsync();
        std::optional<ServerResponse<ConnectionInfoData>> reply = co_await call;
        if (reply && !reply->hasError) {
          // A successful reply without data counts as "no update" and lets the login finish.
          const bool isRequired = reply->data ? reply->data->isRequiredUpdate : false;
          const bool hasOptional = reply->data ? reply->data->existsOptionUpdate : false;
          if (isRequired || hasOptional) {
            HandleUpdate(isRequired, hasOptional);
            // Only a required update stops here for good; after an optional one the start-up goes
            // on behind the notice.
            if (isRequired) co_await WaitForever();
          }
          co_return true;
        }
      } catch (const std::exception& e) {
        failed = true;
        failure = e.what();
      }
      if (failed) LogStartupError("conninfo 조회 중 오류 (시도 #" + std::to_string(tryNumber) + "): " + failure);
      if (tryNumber < CONN_INFO_MAX_TRIES) co_await engine::Delay(CONN_INFO_RETRY_WAIT_MS, engine::DelayType::Realtime);
    }
    engine::Task<bool> popup = ShowNetworkErrorPopupAndWaitAsync();
    if (!co_await popup) {
      LogStartupError("사용자가 conninfo 조회 실패로 게임 종료를 선택했습니다.");
      // Reached when the player chose exit or no UIManager was found. AutoLoginAsync returns this
      // false directly and makes no further attempt.
      co_return false;
    }
  }
}

}  // namespace game
