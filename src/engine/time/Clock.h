#pragma once
// One clock per frame loop. The loop calls BeginFrame once per frame (step 1, after platform
// events); everything else reads the values it fixed for the frame. RealClock measures the
// machine's steady clock; ManualClock is stepped by hand (tests, headless runs).

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;

  // Advances to the next frame: samples the unscaled delta, applies the time scale.
  void BeginFrame();

  float deltaTime() const { return static_cast<float>(_delta); }
  float unscaledDeltaTime() const { return static_cast<float>(_unscaledDelta); }
  float time() const { return static_cast<float>(_time); }
  float unscaledTime() const { return static_cast<float>(_unscaledTime); }
  // Double-precision readings for the scheduler (delays compare these).
  double timeAsDouble() const { return _time; }
  double unscaledTimeAsDouble() const { return _unscaledTime; }
  // Real time since the clock was created; live for RealClock, stepped for ManualClock.
  virtual double realtimeSinceStartup() const = 0;

  float timeScale() const { return _timeScale; }
  // Negative scales are clamped to 0.
  void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
  // Number of frames begun so far (1 during the first frame).
  int32_t frameCount() const { return _frameCount; }

 protected:
  virtual double SampleUnscaledDelta() = 0;

 private:
  double _delta = 0.0;
  double _unscaledDelta = 0.0;
  double _time = 0.0;
  double _unscaledTime = 0.0;
  float _timeScale = 1.0f;
  int32_t _frameCount = 0;
};

// Wall-clock time. A long stall (debugger, suspended process) counts as at most
// kMaximumDeltaTime for the frame's deltas; real time since start-up stays exact.
class RealClock final : public Clock {
 public:
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
  RealClock();
  double realtimeSinceStartup() const override;

 protected:
  double SampleUnscaledDelta() override;

 private:
  std::chrono::steady_clock::time_point _start;
  std::chrono::steady_clock::time_point _last;
};

// Stepped by hand: each frame advances by the delta set with SetDeltaTime (default 1/60 s);
// real time advances by the same amount plus whatever AdvanceRealtime adds (a device that was
// asleep, a slow frame seen only by real time).
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double deltaSeconds = 1.0 / 60.0) : _nextDelta(deltaSeconds) {}
  void SetDeltaTime(double seconds) { _nextDelta = seconds < 0.0 ? 0.0 : seconds; }
  double nextDeltaTime() const { return _nextDelta; }
  void AdvanceRealtime(double seconds) { _realtime += seconds; }
  double realtimeSinceStartup() const override { return _realtime; }

 protected:
  double SampleUnscaledDelta() override {
    _realtime += _nextDelta;
    return _nextDelta;
  }

 private:
  double _nextDelta;
  double _realtime = 0.0;
};

// Static view of the current loop's clock (the current engine runtime). Reading it without
// a runtime yields zeros; setting the time scale without one does nothing.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  // Double-precision readings, for clocks that run for days (a float holds a quarter second
  // at a month).
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int32_t frameCount();
};

}  // namespace engine
