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
