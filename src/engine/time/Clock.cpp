/*
 * Advances the frame's times once per BeginFrame and serves them through static readers.
 * BeginFrame pulls a delta from the virtual SampleUnscaledDelta, scales it and adds both deltas to
 * running totals, so those readings hold still until its next call. The Time functions look up the
 * current engine's clock on every call and fall back to a constant without one. SceneTime
 * subtracts a stored start from the scaled time, so Restart and Clear change its readings without
 * touching the clock.
 */
#include "engine/time/Clock.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/time/SceneTime.h"

namespace engine {

void Clock::BeginFrame() {
  _unscaledDelta = SampleUnscaledDelta();
  _delta = _unscaledDelta * static_cast<double>(_timeScale);
  _time += _delta;
  _unscaledTime += _unscaledDelta;
  ++_frameCount;
}

// _last copies _start, which is declared first and so already set; the first frame's delta
// therefore counts from construction.
RealClock::RealClock() : _start(std::chrono::steady_clock::now()), _last(_start) {}

double RealClock::realtimeSinceStartup() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

double RealClock::SampleUnscaledDelta() {
  auto now = std::chrono::steady_clock::now();
  double d = std::chrono::duration<double>(now - _last).count();
  _last = now;
  // A 2 s stall yields 1/3 s. The rest is dropped from the deltas, not carried over, because _last
  // has already moved to now.
  return std::clamp(d, 0.0, kMaximumDeltaTime);
}

namespace {
const Clock* CurrentClock() {
  Engine* e = Engine::Current();
  return e ? &e->GetClock() : nullptr;
}
}  // namespace

float Time::deltaTime() { auto* c = CurrentClock(); return c ? c->deltaTime() : 0.0f; }
float Time::unscaledDeltaTime() { auto* c = CurrentClock(); return c ? c->unscaledDeltaTime() : 0.0f; }
float Time::time() { auto* c = CurrentClock(); return c ? c->time() : 0.0f; }
float Time::unscaledTime() { auto* c = CurrentClock(); return c ? c->unscaledTime() : 0.0f; }
double Time::timeAsDouble() { auto* c = CurrentClock(); return c ? c->timeAsDouble() : 0.0; }
double Time::unscaledTimeAsDouble() { auto* c = CurrentClock(); return c ? c->unscaledTimeAsDouble() : 0.0; }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() {
  auto* c = CurrentClock();
  return c ? c->realtimeSinceStartup() : 0.0;
}
// Without an engine the scale reads 1, not 0 like the other readings.
float Time::timeScale() { auto* c = CurrentClock(); return c ? c->timeScale() : 1.0f; }
void Time::SetTimeScale(float scale) {
  if (Engine* e = Engine::Current()) e->GetClock().SetTimeScale(scale);
}
int32_t Time::frameCount() { auto* c = CurrentClock(); return c ? c->frameCount() : 0; }

}  // namespace engine

namespace engine {

namespace {
// Whether the runtime's loader has built a scene yet, and the clock's scaled time then.
struct SceneStart {
  bool built = false;
  double at = 0.0;
};
SceneStart& CurrentSceneStart() {
  static SceneStart start;
  return start;
}
}  // namespace

double SceneTime::timeAsDouble() {
  const double now = Time::timeAsDouble();
  const SceneStart& start = CurrentSceneStart();
  // With a scene built at 12.5 s, a clock at 15 s reads 2.5. Subtracting in double comes before
  // any narrowing to float.
  return start.built ? now - start.at : now;
}

float SceneTime::time() { return static_cast<float>(timeAsDouble()); }

void SceneTime::Restart() { CurrentSceneStart() = SceneStart{true, Time::timeAsDouble()}; }

void SceneTime::Clear() { CurrentSceneStart() = SceneStart{}; }

}  // namespace engine
