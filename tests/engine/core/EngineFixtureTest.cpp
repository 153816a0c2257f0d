/*
 * Checks that a scoped engine runtime puts back the UTC clock source it found, whether that was a
 * custom one or none.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/util/DateTime.h"
#include "support/EngineFixture.h"

using engine::DateTime;

TEST(EngineFixtureTest, TheDeviceClockSourceInUseAtTheStartComesBack) {
  auto before = DateTime::SetUtcNowSource([] { return DateTime(2024, 1, 1).Ticks(); });
  {
    support::ScopedEngine runtime;
    DateTime::SetUtcNowSource([] { return DateTime(2030, 6, 1).Ticks(); });
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2030, 6, 1));
  }
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 1, 1));  // a source from outside the runtime survives it

  // A null source stands for the system clock, so this half covers restoring the unset state.
  DateTime::SetUtcNowSource(nullptr);
  {
    support::ScopedEngine runtime;
    DateTime::SetUtcNowSource([] { return DateTime(2030, 6, 1).Ticks(); });
  }
  EXPECT_FALSE(DateTime::UtcNowSource());  // back on the system clock
  EXPECT_GT(DateTime::UtcNow().Year(), 2020);
  DateTime::SetUtcNowSource(std::move(before));
}
