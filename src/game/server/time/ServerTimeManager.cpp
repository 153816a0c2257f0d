/*
 * Takes the UTC time from the server and runs two clocks from it. InitializeAsync subscribes Tick
 * and then runs the sync: SyncServerTimeWithRetryAsync loops over rounds of tries, a try asks the
 * connection that FindConnection picks, and SetServerTime stores the answer beside the engine
 * times of that moment. Once _isServerTimeSynced is set, a tick rebuilds both clocks from that
 * anchor, and the date methods read them. _syncCompletionSource tells waiters that the sync is
 * done; Cleanup swaps it for a fresh one, so a later initialisation can signal again.
 */
#include "game/server/time/ServerTimeManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>

#include "engine/object/Ref.h"
#include "engine/platform/Application.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/util/RLog.h"
#include "game/server/ServerManager.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "pellum/services/ITickService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(ServerTimeManager);

namespace {

constexpr const char* kNoServerManager = "[ServerTimeManager] ServerManager를 찾을 수 없습니다.";

// `from` moved by `seconds`, kept inside the representable range. The offset is rounded to whole
// ticks on its own: a date's tick count is too large for a double to hold to the tick.
engine::DateTime Advanced(const engine::DateTime& from, double seconds) {
  const double offset = std::round(seconds * static_cast<double>(engine::TimeSpan::TicksPerSecond));
  const double room = static_cast<double>(engine::DateTime::MaxTicks - from.Ticks());
  int64_t ticks = 0;
  // Both limits are tested as doubles before the cast, because converting a double outside the
  // range of int64_t is undefined.
  if (offset >= room) {
    ticks = engine::DateTime::MaxTicks;
  } else if (offset <= -static_cast<double>(from.Ticks())) {
    ticks = 0;
  } else {
    ticks = from.Ticks() + static_cast<int64_t>(offset);
  }
  return engine::DateTime(ticks, engine::DateTimeKind::Utc);
}

// The sync's calls on ServerManager: its network test and network popup, its plain time facade, and the
// server loading popup.
class ServerManagerTimeConnection final : public IServerTimeConnection {
 public:
  explicit ServerManagerTimeConnection(ServerManager& serverManager) : _serverManager(&serverManager) {}
  // FindConnection compares this with the current ServerManager to see whether the adapter still
  // fits.
  ServerManager* Target() const { return _serverManager.Get(); }

  bool HasConnectedNetwork() override { return ServerManager::HasConnectedNetwork(); }
  engine::Task<std::optional<ServerObjectResponse>> GetServerTimeDirectAsync() override {
    if (ServerManager* manager = _serverManager.Get()) return manager->GetServerTimeDirectAsync();
    // An empty reply, which the sync counts as a failed try.
    return engine::FromResult(std::optional<ServerObjectResponse>());
  }
  engine::Task<bool> ShowNetworkErrorPopupAndWaitAsync() override {
    if (ServerManager* manager = _serverManager.Get()) return manager->ShowNetworkErrorPopupAndWaitAsync();
    // Reads as the player choosing to quit, so the sync gives up instead of looping without a
    // manager.
    return engine::FromResult(false);
  }
  void ShowLoadingPopup(const std::string& message) override { ServerLoadingPopupUI::Show(message); }
  void HideLoadingPopup() override { ServerLoadingPopupUI::Hide(); }

 private:
  engine::Ref<ServerManager> _serverManager;
};

}  // namespace

// Compares the stored pointer with the service now bound before using it, so nothing is called
// through a pointer to a tick service that has been unbound or replaced.
ServerTimeManager::~ServerTimeManager() {
  // A manager dropped during its blocking sync is still subscribed (its clean-up did nothing).
  if (_tickService != nullptr && pellum::MainInstaller::TryResolve<pellum::ITickService>() == _tickService) {
    _tickService->UnsubscribeOnUpdate(this, &ServerTimeManager::Tick);
  }
}

// ---- the clocks ----

engine::DateTime ServerTimeManager::SafeClock(bool useUnscaled) {
  Managers* root = Managers::Instance();
  ServerTimeManager* manager = root != nullptr ? root->GetManager<ServerTimeManager>() : nullptr;
  if (manager == nullptr) {
    throw std::logic_error("[ServerTimeManager] Managers.Instance가 null이거나 ServerTimeManager를 찾을 수 없습니다.");
  }
  // Without this check a caller would get the zero instant of year 1 as if it were the present.
  if (!manager->_isServerTimeSynced) throw std::logic_error("[ServerTimeManager] 서버 시간이 아직 동기화되지 않았습니다.");
  return manager->Clock(useUnscaled);
}

engine::DateTime ServerTimeManager::GetSafeServerTime() { return SafeClock(true); }
engine::DateTime ServerTimeManager::GetSafeServerTimeScaled() { return SafeClock(false); }

int64_t ServerTimeManager::GetUnixTimeSeconds(bool useUnscaled) const {
  // Integer division drops the fraction of a second. Before the first sync the clock stands at
  // tick 0, so the result is a large negative number.
  return (Clock(useUnscaled).Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;
}

engine::DateTime ServerTimeManager::GetTodayStartTime(bool useUnscaled) const { return Clock(useUnscaled).Date(); }

int32_t ServerTimeManager::GetTodayDayOfWeek(bool useUnscaled) const {
  return static_cast<int32_t>(Clock(useUnscaled).GetDayOfWeek());
}

engine::TimeSpan ServerTimeManager::GetTimeDifference(const engine::DateTime& targetTime, bool useUnscaled) const {
  return targetTime - Clock(useUnscaled);
}

// Instant and engine times are taken together, since the clocks are later computed from their
// difference. Both clocks are also set here, so a reader need not wait for the next tick. The
// synced flag is left to the calling loop.
void ServerTimeManager::SetServerTime(const engine::DateTime& utcNow) {
  _syncedTime = engine::DateTime::SpecifyKind(utcNow, engine::DateTimeKind::Utc);
  _syncedAtTime = engine::Time::timeAsDouble();
  _syncedAtUnscaledTime = engine::Time::unscaledTimeAsDouble();
  _serverTime = _syncedTime;
  _serverTimeUnscaled = _syncedTime;
}

void ServerTimeManager::Tick(float /*deltaTime*/) { UpdateServerTime(); }

void ServerTimeManager::UpdateServerTime() {
  if (!_isServerTimeSynced) return;
  // Measured from the sync on the engine's double-precision times: the game time the tick
  // service hands over is a float, which at a month of play rounds to a quarter second.
  _serverTime = Advanced(_syncedTime, engine::Time::timeAsDouble() - _syncedAtTime);
  // Synced at 12:00:00 with the engine at 30.0 s, the clock reads 12:01:05.5 when the engine
  // reaches 95.5 s.
  _serverTimeUnscaled = Advanced(_syncedTime, engine::Time::unscaledTimeAsDouble() - _syncedAtUnscaledTime);
}

// ---- waiting for the sync ----

engine::Task<> ServerTimeManager::WaitForSyncAsync(engine::CancellationToken cancellationToken) {
  if (_isServerTimeSynced) return engine::CompletedTask();
  engine::Task<> signal = _syncCompletionSource.GetTask();
  // A token that can never fire needs no task of its own; such callers share the signal's task.
  if (!cancellationToken.CanBeCanceled()) return signal;
  if (cancellationToken.IsCancellationRequested()) return engine::FromCanceled();

  // This waiter's own task: ends with the signal, or as cancelled when its token fires first.
  struct Waiter {
    engine::TaskCompletionSource<> done;
    engine::CancellationRegistration registration;
  };
  auto waiter = std::make_shared<Waiter>();
  // The token's callback holds the waiter weakly, so a long-lived token does not keep it alive;
  // the continuation on the signal owns it. Token and signal may both arrive, and the Try calls
  // let the first one settle the task.
  waiter->registration = cancellationToken.Register([weak = std::weak_ptr<Waiter>(waiter)] {
    if (auto w = weak.lock()) w->done.TrySetCanceled();
  });
  // Held weakly because the continuation hangs on this very state; a strong reference would make
  // the state keep itself alive.
  std::weak_ptr<engine::detail::TaskState<void>> signalState = signal.State();
  signal.ContinueWith([waiter, signalState] {
    // The token no longer matters once the signal has ended, so its callback is withdrawn first.
    waiter->registration.Dispose();
    auto state = signalState.lock();
    if (state == nullptr || engine::Task<>(state).IsSucceeded()) {
      waiter->done.TrySetResult();
    } else {
      // Passes on how the signal ended, such as the cancellation that Cleanup sets.
      waiter->done.TrySetException(state->Error());
    }
  });
  return waiter->done.GetTask();
}

// ---- start-up and shut-down ----

void ServerTimeManager::PreWarmTimeSync() {
  // The task stays here, finished or not, until a sync try takes it, so repeated calls send a
  // single request.
  if (_preWarmedTimeTask) return;
  // A missing ServerManager is passed over without a log here; the sync logs it when it looks for
  // itself.
  IServerTimeConnection* connection = FindConnection(false);
  if (connection == nullptr || !connection->HasConnectedNetwork()) return;
  _preWarmedTimeTask = connection->GetServerTimeDirectAsync();
}

engine::Task<> ServerTimeManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  _tickService = pellum::MainInstaller::Resolve<pellum::ITickService>();
  // Subscribed before the sync; the ticks that arrive meanwhile return at once because the synced
  // flag is still down.
  _tickService->SubscribeOnUpdate(this, &ServerTimeManager::Tick, 0.0f, false, false);
  co_await SyncServerTimeWithRetryAsync();
  // Comes last, so IsInitialized stays false during the sync. It is also reached after giving up,
  // so IsServerTimeSynced, not IsInitialized, tells whether the clocks hold server time.
  co_await BaseService::InitializeAsync();
}

void ServerTimeManager::Cleanup() {
  if (!IsInitialized()) return;
  if (_tickService != nullptr) _tickService->UnsubscribeOnUpdate(this, &ServerTimeManager::Tick);
  _tickService = nullptr;
  _isServerTimeSynced = false;
  _preWarmedTimeTask.reset();
  // The copy shares its task with the waiters. The member is replaced before the cancel, so code
  // that runs on the cancellation and waits again gets the new signal, not the cancelled one.
  const engine::TaskCompletionSource<> old = _syncCompletionSource;
  _syncCompletionSource = engine::TaskCompletionSource<>();
  old.TrySetCanceled();
  BaseService::Cleanup();
}

// ---- the sync ----

engine::Task<> ServerTimeManager::SyncServerTimeWithRetryAsync() {
  // Without any connection no retry could succeed, so the player is not asked and the exit starts
  // directly.
  if (FindConnection() == nullptr) {
    co_await ShowServerConnectionFailedAndExit();
    co_return;
  }

  bool loadingPopupShown = false;
  std::exception_ptr failure;
  try {
    while (true) {
      if (!loadingPopupShown) {
        // The popup is only decoration: if showing it throws, the sync goes on, the flag stays
        // false and the next round tries again.
        try {
          if (IServerTimeConnection* connection = FindConnection()) {
            connection->ShowLoadingPopup(LocalizationManager::GetLocalizedText("loading_in_progress"));
            loadingPopupShown = true;
          }
        } catch (...) {
        }
      }
      if (co_await TrySyncServerTimeWithRetriesAsync()) {
        // The flag goes up before the signal. A waiter resumed by TrySetResult may read
        // GetSafeServerTime at once, which throws while the flag is down.
        _isServerTimeSynced = true;
        _syncCompletionSource.TrySetResult();
        break;
      }
      RLog::LogError("[ServerTimeManager] 서버 시간 동기화 실패 - 사용자 재시도 대기");
      // Taken down before the network popup asks; clearing the flag lets the next round show it
      // again.
      if (loadingPopupShown) {
        HideLoadingPopup();
        loadingPopupShown = false;
      }
      // Answers true at once while the network is up, so a failing server is tried again and
      // again behind the loading popup; without network the player chooses retry or exit.
      IServerTimeConnection* connection = FindConnection();
      // The connection is looked up again after the awaits above, and a missing one counts as a
      // refusal.
      const bool retry = connection != nullptr && co_await connection->ShowNetworkErrorPopupAndWaitAsync();
      if (!retry) {
        co_await ShowServerConnectionFailedAndExit();
        break;
      }
    }
  } catch (...) {
    // Kept until the popup is hidden, so the loading popup comes down on failure as well as on
    // success.
    failure = std::current_exception();
  }
  if (loadingPopupShown) HideLoadingPopup();
  if (failure) std::rethrow_exception(failure);
}

void ServerTimeManager::HideLoadingPopup() {
  if (IServerTimeConnection* connection = FindConnection()) connection->HideLoadingPopup();
}

engine::Task<bool> ServerTimeManager::TrySyncServerTimeWithRetriesAsync() {
  // Index of the last delay. If SYNC_RETRY_COUNT grows beyond the table, the further waits repeat
  // that last value.
  constexpr int32_t lastDelay = static_cast<int32_t>(std::size(SYNC_RETRY_DELAYS_MS)) - 1;
  for (int32_t attempt = 1; attempt <= SYNC_RETRY_COUNT; ++attempt) {
    try {
      if (co_await SyncServerTimeAsync()) co_return true;
    } catch (const std::exception& e) {
      // SyncServerTimeAsync handles errors of the request itself; those thrown earlier, while
      // finding the connection or testing the network, end up here and cost one try.
      RLog::LogError(engine::Format("[ServerTimeManager] 서버 시간 동기화 오류 (시도 {0}/{1}): {2}", attempt,
                                    SYNC_RETRY_COUNT, std::string(e.what())));
    }
    // Try 1 waits 100 ms, try 2 waits 500 ms, and after try 3 the round ends without a wait.
    if (attempt < SYNC_RETRY_COUNT) co_await engine::Delay(SYNC_RETRY_DELAYS_MS[std::min(attempt - 1, lastDelay)]);
  }
  co_return false;
}

engine::Task<bool> ServerTimeManager::SyncServerTimeAsync() {
  IServerTimeConnection* connection = FindConnection();
  // Returns before the prepared request is touched, so that request is still there for a later
  // try.
  if (connection == nullptr || !connection->HasConnectedNetwork()) co_return false;

  try {
    std::optional<ServerObjectResponse> reply;
    if (_preWarmedTimeTask) {
      // Taken once: whatever it answered, the next try sends a fresh request.
      const engine::Task<std::optional<ServerObjectResponse>> prewarmed = *_preWarmedTimeTask;
      // Cleared before the await: if the request throws, the next try must not await the same
      // failed task. The local copy keeps it going.
      _preWarmedTimeTask.reset();
      reply = co_await prewarmed;
    } else {
      reply = co_await connection->GetServerTimeDirectAsync();
    }

    if (reply && !reply->hasError) {
      std::optional<engine::DateTime> time;
      // The text is preferred, with the number as fallback when the text cannot be read. A utcTime
      // below 1 counts as absent.
      if (!reply->utcTimeString.empty()) {
        time = ServerInfoService::TryParseServerTime(reply);
        if (!time && reply->utcTime >= 1) time = ServerInfoService::TryParseServerTimeFromUnix(reply);
      } else if (reply->utcTime >= 1) {
        time = ServerInfoService::TryParseServerTimeFromUnix(reply);
      } else {
        RLog::LogError("[ServerTimeManager] 서버 응답에 유효한 시간 데이터가 없습니다.");
        co_return false;
      }
      // A time that cannot be read fails the try (the reader has logged why); the device clock
      // is never taken for server time.
      if (!time) co_return false;
      SetServerTime(*time);
      co_return true;
    }
    // Covers a missing reply as well as one that carries an error without a message.
    const std::string message = reply && !reply->message.empty() ? reply->message : std::string("Unknown error");
    RLog::LogError("[ServerTimeManager] 서버 시간 API 호출 실패: " + message);
    co_return false;
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[ServerTimeManager] 서버 시간 API 호출 오류: ") + e.what());
    co_return false;
  }
}

// Only asks for the exit and then returns, so the sync loop must leave by itself afterwards, as
// both of its calls do.
engine::Task<> ServerTimeManager::ShowServerConnectionFailedAndExit() {
  RLog::LogError("[ServerTimeManager] 서버 연결 실패 - 게임을 종료합니다.");
  co_await engine::Delay(EXIT_DELAY_MS);
  engine::Application::Quit();
}

// ---- the connection ----

IServerTimeConnection* ServerTimeManager::FindConnection(bool logMissing) {
  // Asked on each call and not cached, so a binding made later takes effect from the next lookup.
  if (auto* bound = pellum::MainInstaller::TryResolve<IServerTimeConnection>()) return bound;
  ServerManager* serverManager = GetManager<ServerManager>();
  if (serverManager == nullptr) {
    if (logMissing) RLog::LogError(kNoServerManager);
    return nullptr;
  }
  // The cast holds because the line below is the one place that fills this pointer, with exactly
  // that type.
  auto* current = static_cast<ServerManagerTimeConnection*>(_serverManagerConnection.get());
  // Rebuilt when the manager has been replaced or is gone. That frees the old adapter, so a
  // returned pointer should be looked up afresh after an await, not kept.
  if (current == nullptr || current->Target() != serverManager) {
    _serverManagerConnection = std::make_unique<ServerManagerTimeConnection>(*serverManager);
  }
  return _serverManagerConnection.get();
}

// ---- time-ago texts ----

bool ServerTimeManager::GetRelativeTime(const engine::DateTime& nowUtc, const engine::DateTime& updatedUtc,
                                        std::string& entryKey, std::vector<int32_t>& args) {
  entryKey = "time_ago_unknown";
  args.clear();
  // Tick 0 stands for "no time recorded", not for a real date.
  if (updatedUtc.Ticks() == 0) {
    entryKey = "time_ago_dash";
    return false;
  }
  engine::TimeSpan span = nowUtc - updatedUtc;
  // An update slightly ahead of the clock shows as 0 seconds ago, not as a negative age.
  if (span < engine::TimeSpan::Zero()) span = engine::TimeSpan::Zero();
  // The whole seconds pick the unit: 125 s gives {2, 5} in minutes and seconds, 3725 s gives {1,
  // 2} in hours and minutes, and 90000 s gives {1} in days.
  const int64_t seconds = span.Ticks() / engine::TimeSpan::TicksPerSecond;
  if (seconds < 60) {
    entryKey = "time_ago_seconds";
    args = {static_cast<int32_t>(seconds)};
  } else if (seconds < 60 * 60) {
    entryKey = "time_ago_minutes_seconds";
    args = {static_cast<int32_t>(seconds / 60), span.Seconds()};
  } else if (seconds < 24 * 60 * 60) {
    entryKey = "time_ago_hours_minutes";
    args = {static_cast<int32_t>(seconds / 3600), span.Minutes()};
  } else {
    entryKey = "time_ago_days";
    args = {span.Days()};
  }
  return true;
}

bool ServerTimeManager::GetRelativeTime(const std::string& updatedAtIsoUtc, std::string& entryKey,
                                        std::vector<int32_t>& args) const {
  entryKey = "time_ago_unknown";
  args.clear();
  // An empty or blank text means no time at all and gets the dash; a text that is present but
  // unreadable gets the parse-failed key.
  if (updatedAtIsoUtc.find_first_not_of(" \t\r\n") == std::string::npos) {
    entryKey = "time_ago_dash";
    return false;
  }
  engine::DateTime updated;
  if (!TryParseUtcIso(updatedAtIsoUtc, updated)) {
    entryKey = "time_ago_parse_failed";
    return false;
  }
  // Uses the unscaled clock, so the ages keep growing while the game is paused.
  return GetRelativeTime(_serverTimeUnscaled, updated, entryKey, args);
}

bool ServerTimeManager::TryParseUtcIso(const std::string& isoString, engine::DateTime& result) {
  std::optional<engine::DateTime> parsed = engine::DateTime::TryParseIso(isoString);
  // On failure result keeps what the caller put in it.
  if (!parsed) return false;
  // A zone has been converted to UTC already; a text without one names UTC.
  result = engine::DateTime::SpecifyKind(*parsed, engine::DateTimeKind::Utc);
  return true;
}

}  // namespace game
