#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

TEST(LogListenerTest, ListenersSeeEveryEntryBesideTheSink) {
  std::vector<std::string> sunk, heard;
  auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view msg) { sunk.emplace_back(msg); });
  const auto throwing = engine::Log::AddListener([](engine::LogLevel, std::string_view) { throw std::runtime_error("x"); });
  const auto id = engine::Log::AddListener([&](engine::LogLevel level, std::string_view msg) {
    heard.push_back(std::string(engine::Log::LevelName(level)) + ":" + std::string(msg));
  });
  engine::Log::Error("one");
  engine::Log::Write(engine::LogLevel::Exception, "two");
  engine::Log::RemoveListener(id);
  engine::Log::RemoveListener(throwing);
  engine::Log::RemoveListener(9999);
  engine::Log::Info("three");
  engine::Log::SetSink(std::move(previous));

  EXPECT_EQ(sunk, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"Error:one", "Exception:two"}));
}
