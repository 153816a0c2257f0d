#include "engine/time/Clock.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void Clock::BeginFrame() {
  _unscaledDelta = SampleUnscaledDelta();
  _delta = _unscaledDelta * static_cast<double>(_timeScale);
  _time += _delta;
  _unscaledTime += _unscaledDelta;
  ++_frameCount;
}

RealClock::RealClock() : _start(std::chrono::steady_clock::now()), _last(_start) {}

double RealClock::realtimeSinceStartup() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

double RealClock::SampleUnscaledDelta() {
  auto now = std::chrono::steady_clock::now();
  double d = std::chrono::duration<double>(now - _last).count();
  _last = now;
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
float Time::timeScale() { auto* c = CurrentClock(); return c ? c->timeScale() : 1.0f; }
void Time::SetTimeScale(float scale) {
  if (Engine* e = Engine::Current()) e->GetClock().SetTimeScale(scale);
}
int32_t Time::frameCount() { auto* c = CurrentClock(); return c ? c->frameCount() : 0; }

}  // namespace engine
