/*
 * Checks the queries of a log capture and that an inner capture takes entries away from the outer
 * one until it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/LogCapture.h"

using engine::LogLevel;

TEST(LogCaptureTest, NestedCapturesSortLevelsAndGiveTheSinkBack) {
  support::LogCapture outer;
  {
    support::LogCapture inner;
    engine::Log::Info("[A] info");
    engine::Log::Warning("[A] warning");
    engine::Log::Error("[A] error");
    engine::Log::Write(LogLevel::Exception, "[B] exception");

    // errors() joins Error and Exception entries in the order written, while CountLogs below
    // matches one exact level.
    EXPECT_EQ(inner.errors(), (std::vector<std::string>{"[A] error", "[B] exception"}));
    EXPECT_TRUE(inner.AnyErrorStartsWith("[B] "));
    EXPECT_FALSE(inner.AnyErrorStartsWith("[A] info"));
    // The text is matched as a substring and the level exactly, so "warn" is found only under
    // Warning.
    EXPECT_TRUE(inner.HasLog(LogLevel::Warning, "warn"));
    EXPECT_FALSE(inner.HasLog(LogLevel::Error, "warn"));
    EXPECT_TRUE(inner.AnyLogContains("info"));
    EXPECT_EQ(inner.CountLogs(LogLevel::Error), 1u);
    EXPECT_EQ(inner.messages(), (std::vector<std::string>{"[A] info", "[A] warning", "[A] error", "[B] exception"}));
    EXPECT_EQ(inner.CountAtLeast(LogLevel::Log), 4u);
    EXPECT_EQ(inner.CountAtLeast(LogLevel::Warning), 3u);
    EXPECT_EQ(inner.CountAtLeast(LogLevel::Exception), 1u);
    inner.Clear();
    EXPECT_TRUE(inner.entries().empty());
  }
  EXPECT_TRUE(outer.entries().empty());
  // Reaches the outer capture again, which shows the inner one restored the sink it had replaced.
  engine::Log::Info("after");
  ASSERT_EQ(outer.entries().size(), 1u);
  EXPECT_EQ(outer.entries()[0].level, LogLevel::Log);
  EXPECT_EQ(outer.entries()[0].message, "after");
}
