/*
 * Builds the runtime around a manual clock, steps it until a condition holds, and undoes the
 * global changes in a fixed order at the end.
 */
#include "support/EngineFixture.h"

#include "engine/net/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace support {

ScopedEngine::ScopedEngine(double deltaSeconds) {
  auto clock = std::make_unique<engine::ManualClock>(deltaSeconds);
  // Taken before the move, because the engine owns the clock from then on.
  _clock = clock.get();
  _engine = std::make_unique<engine::Engine>(std::move(clock));
}

ScopedEngine::~ScopedEngine() {
  // The engine goes first, while _logs still captures its teardown messages; only then are
  // leftover listeners compared with the ids noted at the start.
  _engine.reset();
  for (engine::Log::ListenerId id : engine::Log::ListenerIds()) {
    if (std::find(_listenersBefore.begin(), _listenersBefore.end(), id) == _listenersBefore.end()) {
      engine::Log::RemoveListener(id);
    }
  }
  engine::DateTime::SetUtcNowSource(std::move(_utcNowBefore));
}

bool ScopedEngine::RunUntil(const std::function<bool()>& pred, int32_t maxFrames, float dt) {
  for (int32_t i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    _engine->RunFrames(1, dt);
  }
  // Catches a condition met by the last frame; with maxFrames 0 this is the only check.
  return pred();
}

bool ScopedEngine::RunUntilPosted(const std::function<bool()>& pred, int32_t maxFrames, bool waitForTransfers) {
  for (int32_t i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    if (waitForTransfers) engine::net::HttpClient::Current().WaitForTransferEnd(std::chrono::milliseconds(5000));
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    RunFrame();
  }
  return pred();
}

}  // namespace support
