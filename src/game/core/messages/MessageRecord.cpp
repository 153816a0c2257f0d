/*
 * Reads time through one replaceable, process-wide source.
 */
#include "game/core/messages/MessageRecord.h"

#include <utility>

namespace game {

namespace {

std::function<float()>& Source() {
  static std::function<float()> source;
  return source;
}

}  // namespace

float MessageClock::Now() {
  const auto& source = Source();
  // Calling an empty `std::function` throws, hence the check.
  return source ? source() : 0.0f;
}

std::function<float()> MessageClock::SetSource(std::function<float()> source) {
  // Returns the previous source so callers can restore it.
  return std::exchange(Source(), std::move(source));
}

}  // namespace game
