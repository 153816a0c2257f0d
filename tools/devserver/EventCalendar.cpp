/*
 * Reads the schedule file once into season windows grouped by event type, then answers lookups
 * from memory. Load turns the file's seconds into milliseconds, so RunningSeason can compare them
 * directly with the caller's clock.
 */
#include "devserver/EventCalendar.h"

#include <fstream>

#include "engine/util/Json.h"

namespace devserver {

namespace {

// A missing or non-integer member reads as 0, so an incomplete row is still stored rather than
// dropped.
int64_t IntOf(const engine::json::Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

}  // namespace

EventCalendar EventCalendar::Load(const std::filesystem::path& scheduleFile) {
  EventCalendar calendar;
  std::ifstream in(scheduleFile);
  if (!in) return calendar;
  engine::json::Json parsed = engine::json::Json::parse(in, nullptr, false);
  // The object test must come before the lookup, since indexing another kind of value by key
  // throws. A missing "datas" reads as null and fails the array test.
  if (parsed.is_discarded() || !parsed.is_object() || !parsed["datas"].is_array()) return calendar;
  for (const auto& row : parsed["datas"]) {
    if (!row.is_object()) continue;
    // Adding 999 keeps the season running through its whole last second: an end of 10 becomes
    // 10999 ms.
    calendar._windows[IntOf(row, "eventType")].push_back(
        {IntOf(row, "seasonNumber"), IntOf(row, "startTimestamp") * 1000, IntOf(row, "endTimestamp") * 1000 + 999});
  }
  return calendar;
}

const std::vector<EventSeasonWindow>& EventCalendar::WindowsOf(int64_t eventType) const {
  // The shared empty list gives the returned reference something lasting to point to when the type
  // is unknown.
  static const std::vector<EventSeasonWindow> none;
  auto it = _windows.find(eventType);
  return it == _windows.end() ? none : it->second;
}

int64_t EventCalendar::RunningSeason(int64_t eventType, int64_t nowMs) const {
  // Windows are tried in file order, so where two overlap the earlier row wins.
  for (const EventSeasonWindow& window : WindowsOf(eventType))
    if (nowMs >= window.startMs && nowMs <= window.endMs) return window.season;
  return 0;
}

}  // namespace devserver
