/*
 * Covers log listeners, which hear entries in addition to the single sink, and the engine
 * fixture's cleanup of listeners added during its lifetime.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

TEST(LogListenerTest, ListenersSeeEveryEntryBesideTheSink) {
  std::vector<std::string> sunk, heard;
  auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view msg) { sunk.emplace_back(msg); });
  // Added ahead of the recording listener, so its exception would show if it kept the later
  // listener or the sink from getting the entry.
  const auto throwing = engine::Log::AddListener([](engine::LogLevel, std::string_view) { throw std::runtime_error("x"); });
  const auto id = engine::Log::AddListener([&](engine::LogLevel level, std::string_view msg) {
    heard.push_back(std::string(engine::Log::LevelName(level)) + ":" + std::string(msg));
  });
  engine::Log::Error("one");
  engine::Log::Write(engine::LogLevel::Exception, "two");
  engine::Log::RemoveListener(id);
  engine::Log::RemoveListener(throwing);
  // Removing an id that is not registered does nothing.
  engine::Log::RemoveListener(9999);
  engine::Log::Info("three");
  // The sink captures locals by reference, so the earlier one has to go back before they leave
  // scope.
  engine::Log::SetSink(std::move(previous));

  EXPECT_EQ(sunk, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"Error:one", "Exception:two"}));
}

TEST(LogListenerTest, EngineFixtureRemovesOnlyTheListenersATestLeftBehind) {
  int32_t outerHeard = 0;
  int32_t leftHeard = 0;
  const auto outer = engine::Log::AddListener([&](engine::LogLevel, std::string_view) { ++outerHeard; });
  // A snapshot of the ids in order of adding, newest last; it is compared again once the runtime
  // has ended.
  const auto before = engine::Log::ListenerIds();
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before.back(), outer);
  {
    support::ScopedEngine runtime;
    const auto left = engine::Log::AddListener([&](engine::LogLevel, std::string_view) { ++leftHeard; });
    const auto removed = engine::Log::AddListener([](engine::LogLevel, std::string_view) {});
    engine::Log::RemoveListener(removed);
    // The listener removed by hand leaves no gap, so only the left one follows the earlier ids.
    auto expected = before;
    expected.push_back(left);
    EXPECT_EQ(engine::Log::ListenerIds(), expected);
  }
  EXPECT_EQ(engine::Log::ListenerIds(), before);
  {
    // A capture replaces the sink but not the listeners, so the outer one still counts this entry.
    support::LogCapture quiet;
    engine::Log::Info("after the runtime");
  }
  engine::Log::RemoveListener(outer);
  EXPECT_EQ(outerHeard, 1);
  EXPECT_EQ(leftHeard, 0);
}
