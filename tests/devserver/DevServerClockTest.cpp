#include <gtest/gtest.h>

#include <string>

#include "devserver/DevServer.h"

namespace {

TEST(DevServerClockTest, NowOptionStartsTheClockAtTheInstantAndRunsOn) {
  const auto startMs = devserver::ParseInstantMs("2026-03-10T12:00:00Z");
  ASSERT_TRUE(startMs.has_value());
  EXPECT_EQ(*startMs, 1773144000000);
  EXPECT_EQ(devserver::ParseInstantMs("2026-03-10T14:00:00+02:00"), startMs) << "an offset is converted to UTC";
  EXPECT_EQ(devserver::ParseInstantMs("2026-03-10T12:00:00"), startMs) << "no zone reads as UTC";
  for (const char* bad : {"", "tomorrow", "2026-13-01T00:00:00Z", "1773144000"}) {
    EXPECT_FALSE(devserver::ParseInstantMs(bad).has_value()) << bad;
  }

  devserver::DevServerOptions options;
  options.passPhrase = "test-pass-phrase-for-the-clock";
  options.clockMs = devserver::ClockStartingAt(*startMs);
  devserver::DevServer server(options);
  const int64_t now = server.NowMs();
  EXPECT_GE(now, *startMs);
  EXPECT_LT(now, *startMs + 5000);
}

}  // namespace
