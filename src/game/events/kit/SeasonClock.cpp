/*
 * Answers what time it is for events by asking one current Source: the server clock, or a
 * replacement set through ScopedSource. Now, and with it NowUnixSeconds and Until, throws before
 * synchronisation, while the Try calls answer none where they must wait. Today alone can fall back
 * on the device clock.
 */
#include "game/events/kit/SeasonClock.h"

#include <stdexcept>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/server/time/ServerTimeManager.h"

namespace game {

namespace {

// Looks the manager up on each call and keeps no pointer, so the source can exist before the
// manager does.
class ServerTimeSeasonSource final : public SeasonClock::Source {
 public:
  bool HasServerClock() const override { return Find() != nullptr; }
  bool IsSynchronized() const override {
    const ServerTimeManager* clock = Find();
    return clock != nullptr && clock->IsServerTimeSynced();
  }
  engine::DateTime NowUnscaled() const override {
    const ServerTimeManager* clock = Find();
    return clock != nullptr ? clock->NowUnscaled() : engine::DateTime(0, engine::DateTimeKind::Utc);
  }

 private:
  static ServerTimeManager* Find() { return FindManagerQuietly<ServerTimeManager>(); }
};

// Returns a reference to the stored pointer, so ScopedSource can both read and replace it. Null
// means the server clock is used.
const SeasonClock::Source*& OverrideSlot() {
  static const SeasonClock::Source* source = nullptr;
  return source;
}

}  // namespace

const SeasonClock::Source& SeasonClock::Current() {
  static const ServerTimeSeasonSource serverSource;
  const Source* source = OverrideSlot();
  return source != nullptr ? *source : serverSource;
}

bool SeasonClock::IsSynchronized() { return Current().IsSynchronized(); }

bool SeasonClock::HasServerClock() { return Current().HasServerClock(); }

engine::DateTime SeasonClock::Now() {
  const Source& source = Current();
  if (!source.IsSynchronized()) throw std::logic_error("서버 시간이 아직 동기화되지 않았습니다.");
  return engine::DateTime::SpecifyKind(source.NowUnscaled(), engine::DateTimeKind::Utc);
}

std::optional<engine::DateTime> SeasonClock::TryNow() {
  // Testing first turns the error Now() would throw into an empty answer.
  if (!IsSynchronized()) return std::nullopt;
  return Now();
}

int64_t SeasonClock::NowUnixSeconds() { return Now().ToUnixTimeSeconds(); }

engine::DateTime SeasonClock::Today() {
  const Source& source = Current();
  if (!source.IsSynchronized()) return engine::DateTime::UtcNow().Date();
  return engine::DateTime::SpecifyKind(source.NowUnscaled(), engine::DateTimeKind::Utc).Date();
}

std::optional<engine::DateTime> SeasonClock::TryToday() {
  const Source& source = Current();
  // With no server clock at all there is nothing to wait for, so Today() answers with the device's
  // UTC date.
  if (source.HasServerClock() && !source.IsSynchronized()) return std::nullopt;
  return Today();
}

engine::TimeSpan SeasonClock::Until(int64_t unixSeconds) {
  const engine::DateTime now = Now();
  // The Unix epoch offset is added in whole seconds, then the sum becomes ticks, the unit of now.
  // With now at Unix second 1000.5, a target of 1060 gives 59.5 seconds; a past target gives a
  // negative span.
  return engine::TimeSpan((unixSeconds + engine::DateTime::UnixEpochTicks / engine::TimeSpan::TicksPerSecond) *
                              engine::TimeSpan::TicksPerSecond -
                          now.Ticks());
}

// Remembers the source it replaces, so scopes can nest if they end in reverse order. The source is
// not owned and must outlive the scope.
SeasonClock::ScopedSource::ScopedSource(const Source* source) : _previous(OverrideSlot()) { OverrideSlot() = source; }
SeasonClock::ScopedSource::~ScopedSource() { OverrideSlot() = _previous; }

}  // namespace game
