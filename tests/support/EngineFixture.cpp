#include "support/EngineFixture.h"

namespace support {

ScopedEngine::ScopedEngine(double deltaSeconds) {
  auto clock = std::make_unique<engine::ManualClock>(deltaSeconds);
  _clock = clock.get();
  _engine = std::make_unique<engine::Engine>(std::move(clock));
}

ScopedEngine::~ScopedEngine() { _engine.reset(); }

bool ScopedEngine::RunUntil(const std::function<bool()>& pred, int32_t maxFrames, float dt) {
  for (int32_t i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    _engine->RunFrames(1, dt);
  }
  return pred();
}

}  // namespace support
