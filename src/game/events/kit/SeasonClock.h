#pragma once
// The events' one reading of now. The server clock's unscaled time (UTC) is the only time a
// season, a countdown or a reset is decided on; while it has not synchronised, Now() fails with
// std::logic_error (as the server clock's safe read does) and TryNow() answers none. Today() is
// the date of the unscaled server time, or of the device's UTC clock while there is none yet
// (no server clock, or one not synchronised: a day stamp needs a day even then, and the zero
// instant of an unsynchronised clock is no day). TryToday() is for what must wait for the
// server's day: none while a server clock exists but has not synchronised.
//
// Tests put a Source of their own in place with ScopedSource; nothing else changes the source.

#include <cstdint>
#include <optional>

#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"

namespace game {

class SeasonClock {
 public:
  class Source {
   public:
    virtual ~Source() = default;
    virtual bool HasServerClock() const = 0;
    virtual bool IsSynchronized() const = 0;
    // The unscaled server time (the zero instant before the first sync).
    virtual engine::DateTime NowUnscaled() const = 0;
  };

  static bool IsSynchronized();
  // A server clock exists (synchronised or not).
  static bool HasServerClock();
  static engine::DateTime Now();
  static std::optional<engine::DateTime> TryNow();
  static int64_t NowUnixSeconds();
  static engine::DateTime Today();
  static std::optional<engine::DateTime> TryToday();
  // `unixSeconds` minus now; throws as Now() does.
  static engine::TimeSpan Until(int64_t unixSeconds);

  class ScopedSource {
   public:
    explicit ScopedSource(const Source* source);
    ~ScopedSource();
    ScopedSource(const ScopedSource&) = delete;
    ScopedSource& operator=(const ScopedSource&) = delete;

   private:
    const Source* _previous;
  };

 private:
  static const Source& Current();
};

}  // namespace game
