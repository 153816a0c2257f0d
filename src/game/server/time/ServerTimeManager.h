#pragma once
// The game's idea of "now" (a plain-object manager). Its initialisation reads the UTC time from
// the game server once and does not finish until that read succeeds (or the player gives up and
// the game quits); from then on two UTC clocks advance with the frames:
//   - the unscaled clock follows the engine's unscaled time: the server time of the whole game
//     (resets, seasons, remaining-time displays read it);
//   - the scaled clock follows game time and stands still at time scale 0.
// Each clock is the synced instant plus the engine time elapsed since the sync, taken once per
// frame, so neither gathers rounding from frame deltas. Before the first sync both read the zero
// instant (0001-01-01T00:00:00).
//
// A reply whose time cannot be read is a failed try, never the device clock passed off as server
// time. While the server keeps failing with the network up, the player is asked (retry or exit)
// after every three tries, as a request that keeps failing is; without network the network popup
// asks.
//
// The connection calls the sync makes go to ServerManager, or to an IServerTimeConnection bound in
// the main installer.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"
#include "game/core/managers/BaseManager.h"
#include "game/server/time/IServerTimeConnection.h"
#include "game/server/services/ServerInfoService.h"

namespace pellum {
class ITickService;
}

namespace game {

class ServerManager;

class ServerTimeManager : public BaseService {
 public:
  static constexpr int32_t SYNC_RETRY_COUNT = 3;
  static constexpr int32_t SYNC_RETRY_DELAYS_MS[] = {100, 500};
  static constexpr int32_t EXIT_DELAY_MS = 2000;

  ServerTimeManager() = default;
  ~ServerTimeManager() override;

  engine::DateTime Now() const { return _serverTime; }
  int64_t NowTick() const { return _serverTime.Ticks(); }
  int64_t NowSecTick() const { return _serverTime.Ticks() / engine::TimeSpan::TicksPerSecond; }
  engine::DateTime NowUnscaled() const { return _serverTimeUnscaled; }
  int64_t NowUnscaledTick() const { return _serverTimeUnscaled.Ticks(); }
  int64_t NowUnscaledSecTick() const { return _serverTimeUnscaled.Ticks() / engine::TimeSpan::TicksPerSecond; }
  bool IsServerTimeSynced() const { return _isServerTimeSynced; }

  // The unscaled (scaled) clock of the root's manager. Throw std::logic_error when there is no
  // root or no manager, or when it has not synced yet.
  static engine::DateTime GetSafeServerTime();
  static engine::DateTime GetSafeServerTimeScaled();

  // Date operations on the unscaled clock (true) or the scaled one (false).
  int64_t GetUnixTimeSeconds(bool useUnscaled = true) const;
  engine::DateTime GetTodayStartTime(bool useUnscaled = true) const;
  // Sunday 0 to Saturday 6.
  int32_t GetTodayDayOfWeek(bool useUnscaled = true) const;
  // targetTime minus the clock: negative once targetTime has passed.
  engine::TimeSpan GetTimeDifference(const engine::DateTime& targetTime, bool useUnscaled = true) const;

  // Completed when synced; otherwise ends when the first sync succeeds, or as cancelled when the
  // token fires (other waiters keep waiting) or the manager is cleaned up before the sync.
  engine::Task<> WaitForSyncAsync(engine::CancellationToken cancellationToken = {});

  // Starts the server-time request early, for the first sync try to take; does nothing when one
  // is prepared already, without ServerManager, or without network.
  virtual void PreWarmTimeSync();
  bool HasPreparedRequest() const { return _preWarmedTimeTask.has_value(); }

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // Time-ago texts for ranking rows: a localisation key and its integer arguments (none when
  // empty). False (with "time_ago_dash" or "time_ago_parse_failed") when there is no time to show.
  bool GetRelativeTime(const std::string& updatedAtIsoUtc, std::string& entryKey, std::vector<int32_t>& args) const;
  static bool GetRelativeTime(const engine::DateTime& nowUtc, const engine::DateTime& updatedUtc, std::string& entryKey,
                              std::vector<int32_t>& args);
  // A text with an offset is converted to UTC; one without is taken as UTC.
  static bool TryParseUtcIso(const std::string& isoString, engine::DateTime& result);

 protected:
  void Tick(float deltaTime);
  // Gives up: logs, waits two seconds of game time and quits the application.
  static engine::Task<> ShowServerConnectionFailedAndExit();

 private:
  void UpdateServerTime();
  engine::Task<> SyncServerTimeWithRetryAsync();
  engine::Task<bool> TrySyncServerTimeWithRetriesAsync();
  engine::Task<bool> SyncServerTimeAsync();
  // The bound connection, else ServerManager's; nothing (logged when asked) without ServerManager.
  IServerTimeConnection* FindConnection(bool logMissing = true);
  void HideLoadingPopup();
  void SetServerTime(const engine::DateTime& utcNow);
  const engine::DateTime& Clock(bool useUnscaled) const { return useUnscaled ? _serverTimeUnscaled : _serverTime; }
  static engine::DateTime SafeClock(bool useUnscaled);

  pellum::ITickService* _tickService = nullptr;
  engine::DateTime _serverTime{0, engine::DateTimeKind::Utc};
  engine::DateTime _serverTimeUnscaled{0, engine::DateTimeKind::Utc};
  bool _isServerTimeSynced = false;
  engine::TaskCompletionSource<> _syncCompletionSource;
  std::optional<engine::Task<std::optional<ServerObjectResponse>>> _preWarmedTimeTask;
  std::unique_ptr<IServerTimeConnection> _serverManagerConnection;
  // The synced instant and the engine times it was taken at.
  engine::DateTime _syncedTime{0, engine::DateTimeKind::Utc};
  double _syncedAtTime = 0.0;
  double _syncedAtUnscaledTime = 0.0;
};

}  // namespace game
