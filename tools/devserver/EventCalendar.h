#pragma once
// The shipped event calendar as the peer reads it ("EventSchedule.json": rows of eventType,
// seasonNumber, startTimestamp, endTimestamp in Unix seconds, the end inclusive): which season of
// an event runs at a given instant of the peer's clock. The curtain-call and draw-event routes
// decide "the season running now" through this one reading.

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

namespace devserver {

struct EventSeasonWindow {
  int64_t season = 0;
  int64_t startMs = 0;
  int64_t endMs = 0;  // inclusive
};

class EventCalendar {
 public:
  // An unreadable file gives an empty calendar (no season ever runs).
  static EventCalendar Load(const std::filesystem::path& scheduleFile);

  const std::vector<EventSeasonWindow>& WindowsOf(int64_t eventType) const;
  // The season of `eventType` running at `nowMs`; 0 when none runs.
  int64_t RunningSeason(int64_t eventType, int64_t nowMs) const;

 private:
  std::map<int64_t, std::vector<EventSeasonWindow>> _windows;
};

}  // namespace devserver
