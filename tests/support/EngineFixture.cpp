#include "support/EngineFixture.h"

#include <algorithm>
#include <utility>

namespace support {

ScopedEngine::ScopedEngine(double deltaSeconds) {
  auto clock = std::make_unique<engine::ManualClock>(deltaSeconds);
  _clock = clock.get();
  _engine = std::make_unique<engine::Engine>(std::move(clock));
}

ScopedEngine::~ScopedEngine() {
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
  return pred();
}

}  // namespace support
