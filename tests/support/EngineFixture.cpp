#include "support/EngineFixture.h"

namespace support {

ScopedEngine::ScopedEngine(double deltaSeconds) {
  _previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
    std::lock_guard lock(_mutex);
    _logs.push_back({level, std::string(message)});
  });
  auto clock = std::make_unique<engine::ManualClock>(deltaSeconds);
  _clock = clock.get();
  _engine = std::make_unique<engine::Engine>(std::move(clock));
}

ScopedEngine::~ScopedEngine() {
  _engine.reset();
  engine::Log::SetSink(std::move(_previousSink));
}

bool ScopedEngine::RunUntil(const std::function<bool()>& pred, int32_t maxFrames, float dt) {
  for (int32_t i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    _engine->RunFrames(1, dt);
  }
  return pred();
}

std::vector<LogEntry> ScopedEngine::Logs() const {
  std::lock_guard lock(_mutex);
  return _logs;
}

bool ScopedEngine::HasLog(engine::LogLevel level, std::string_view contains) const {
  std::lock_guard lock(_mutex);
  for (const auto& e : _logs)
    if (e.level == level && e.message.find(contains) != std::string::npos) return true;
  return false;
}

size_t ScopedEngine::CountLogs(engine::LogLevel level) const {
  std::lock_guard lock(_mutex);
  size_t n = 0;
  for (const auto& e : _logs) n += e.level == level ? 1 : 0;
  return n;
}

void ScopedEngine::ClearLogs() {
  std::lock_guard lock(_mutex);
  _logs.clear();
}

}  // namespace support
