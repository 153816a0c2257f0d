#pragma once
// The Ark's week and season window on the server's unscaled clock. The weekly play state follows
// the day alone: Friday to Sunday Playable, Monday 00:00-02:59 UTC RankingAggregating, any other
// time Closed. The window comes from the last season entered (both ends included) and is empty
// until then; without a clock every answer is the neutral one (inactive, zero, Closed).

#include <functional>
#include <optional>

#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"
#include "game/modes/EDungeonScheduleState.h"

namespace game {

class ServerTimeManager;
struct ArkSeasonData;

class ArkScheduleService {
 public:
  // The clock's current unscaled UTC time, or none without a clock.
  using ClockGetter = std::function<std::optional<engine::DateTime>()>;

  explicit ArkScheduleService(ClockGetter getNow);
  // A getter over the server time manager (none when it is missing).
  static ClockGetter ServerClock(std::function<ServerTimeManager*()> getServerTimeManager);

  void SetSeasonSchedule(const ArkSeasonData* seasonData);
  void ClearSchedule();
  bool IsArkScheduleActive() const;
  // Whether both the season's end and the server clock are known (else the time left means nothing).
  bool IsSeasonEndKnown() const;
  engine::TimeSpan GetTimeRemaining() const;
  engine::TimeSpan GetTimeUntilStart() const;
  EDungeonScheduleState GetCurrentPlayState() const;
  // The weekly state at a UTC instant.
  static EDungeonScheduleState PlayStateAt(const engine::DateTime& utcNow);

  std::optional<engine::DateTime> SeasonStartTime() const { return _seasonStartTime; }
  std::optional<engine::DateTime> SeasonEndTime() const { return _seasonEndTime; }

 private:
  ClockGetter _getNow;
  std::optional<engine::DateTime> _seasonStartTime;
  std::optional<engine::DateTime> _seasonEndTime;
};

}  // namespace game
