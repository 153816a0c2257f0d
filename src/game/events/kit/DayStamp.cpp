#include "game/events/kit/DayStamp.h"

namespace game {

int64_t DayStamp::Of(const engine::DateTime& now) { return now.Date().ToBinary(); }

std::optional<engine::DateTime> DayStamp::Decode(int64_t stamp) {
  if (stamp == NEVER) return std::nullopt;
  return engine::DateTime::TryFromBinary(stamp);
}

bool DayStamp::IsSameDay(int64_t a, int64_t b) {
  const std::optional<engine::DateTime> left = Decode(a);
  const std::optional<engine::DateTime> right = Decode(b);
  if (!left || !right) return false;
  // Ticks only: a Local stamp keeps UTC ticks, and the kind bits never decide the day.
  return left->Date().Ticks() == right->Date().Ticks();
}

}  // namespace game
