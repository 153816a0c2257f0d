#pragma once
// Engine test fixture: a fresh engine runtime per test with a ManualClock, the headless
// backend, frame stepping and captured logs. Everything global is restored when it ends:
// the runtime (objects, scenes, templates, tasks, hooks, application state) is destroyed, log
// listeners registered meanwhile and still there are removed, the device clock source
// (DateTime::SetUtcNowSource) in use at the start is put back, and the previous log sink comes
// back.
//
//   class MyTest : public support::EngineTest {};
//   TEST_F(MyTest, Something) {
//     auto* go = engine::GameObject::Create("Player");
//     RunFrames(3);                       // three frames of 1/60 s
//     clock().SetTimeScale(0.0f);         // or engine::Time::SetTimeScale(0)
//     EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[Player]"));
//   }
//
// Outside a gtest fixture, support::ScopedEngine gives the same runtime as a scoped object.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/util/DateTime.h"
#include "support/LogCapture.h"

namespace support {

class ScopedEngine {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit ScopedEngine(double deltaSeconds = kFrame);
  ~ScopedEngine();
  ScopedEngine(const ScopedEngine&) = delete;
  ScopedEngine& operator=(const ScopedEngine&) = delete;

  engine::Engine& engine() { return *_engine; }
  engine::ManualClock& clock() { return *_clock; }

  void RunFrame() { _engine->RunFrame(); }
  // n frames of dt seconds (also the clock's delta afterwards).
  void RunFrames(int32_t n, float dt = kFrame) { _engine->RunFrames(n, dt); }
  // Enough frames of dt for the given seconds of frame time to pass (at least one frame).
  void RunFor(float seconds, float dt = kFrame) {
    int32_t n = dt > 0.0f ? static_cast<int32_t>(seconds / dt + 0.999f) : 1;
    RunFrames(n < 1 ? 1 : n, dt);
  }
  // Frames of dt until pred holds (checked first and after each frame) or maxFrames ran.
  bool RunUntil(const std::function<bool()>& pred, int32_t maxFrames = 600, float dt = kFrame);
  // As RunUntil, for results that other threads post to the main loop (a worker's record
  // conversion, an HTTP transfer): before each frame a transfer in flight may end (with
  // `waitForTransfers`, up to 5 s) and the worker gets a moment of wall time.
  bool RunUntilPosted(const std::function<bool()>& pred, int32_t maxFrames, bool waitForTransfers = false);

  // Captured log lines (every level), oldest first.
  std::vector<LogEntry> Logs() const { return _logs.entries(); }
  bool HasLog(engine::LogLevel level, std::string_view contains) const { return _logs.HasLog(level, contains); }
  size_t CountLogs(engine::LogLevel level) const { return _logs.CountLogs(level); }
  void ClearLogs() { _logs.Clear(); }

 private:
  // Declared first so it ends last: the engine's teardown still logs into it.
  LogCapture _logs;
  std::vector<engine::Log::ListenerId> _listenersBefore = engine::Log::ListenerIds();
  engine::DateTime::NowSource _utcNowBefore = engine::DateTime::UtcNowSource();
  engine::ManualClock* _clock = nullptr;
  std::unique_ptr<engine::Engine> _engine;
};

class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = ScopedEngine::kFrame;

  void SetUp() override { _runtime = std::make_unique<ScopedEngine>(); }
  void TearDown() override { _runtime.reset(); }

  // Ends the runtime early (to test teardown); later calls to the helpers are invalid.
  void DestroyRuntime() { _runtime.reset(); }

  ScopedEngine& runtime() { return *_runtime; }
  engine::Engine& engine() { return _runtime->engine(); }
  engine::ManualClock& clock() { return _runtime->clock(); }
  void RunFrame() { _runtime->RunFrame(); }
  void RunFrames(int32_t n, float dt = kFrame) { _runtime->RunFrames(n, dt); }
  void RunFor(float seconds, float dt = kFrame) { _runtime->RunFor(seconds, dt); }
  bool RunUntil(const std::function<bool()>& pred, int32_t maxFrames = 600, float dt = kFrame) {
    return _runtime->RunUntil(pred, maxFrames, dt);
  }
  bool RunUntilPosted(const std::function<bool()>& pred, int32_t maxFrames, bool waitForTransfers = false) {
    return _runtime->RunUntilPosted(pred, maxFrames, waitForTransfers);
  }
  std::vector<LogEntry> Logs() const { return _runtime->Logs(); }
  bool HasLog(engine::LogLevel level, std::string_view contains) const { return _runtime->HasLog(level, contains); }
  size_t CountLogs(engine::LogLevel level) const { return _runtime->CountLogs(level); }
  void ClearLogs() { _runtime->ClearLogs(); }

 private:
  std::unique_ptr<ScopedEngine> _runtime;
};

}  // namespace support
