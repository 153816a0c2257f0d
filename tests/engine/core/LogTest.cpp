#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

TEST(LogTest, SinkCapturesAndRestores) {
  std::vector<std::string> seen;
  auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view msg) {
    seen.push_back(std::string(engine::Log::LevelName(level)) + ":" + std::string(msg));
  });
  engine::Log::Warning("[Test] 경고");
  engine::Log::SetSink(std::move(previous));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "Warning:[Test] 경고");
}

TEST(LogTest, StderrFoldsALineRepeatedRightAfterItself) {
  testing::internal::CaptureStderr();
  for (int i = 0; i < 4; ++i) engine::Log::Error("[Test] no reply");
  engine::Log::Warning("[Test] no reply");  // another level is another line
  engine::Log::Warning("[Test] other");
  engine::Log::Warning("[Test] other");
  engine::Log::SetSink({});  // a sink change writes the count that waits
  engine::Log::Warning("[Test] other");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[Error] [Test] no reply\n"
            "[Error] … repeated 3 times\n"
            "[Warning] [Test] no reply\n"
            "[Warning] [Test] other\n"
            "[Warning] … repeated once\n"
            "[Warning] [Test] other\n");
}
