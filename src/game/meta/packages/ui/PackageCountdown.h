#pragma once
// The one-second countdown loop of the package screens: Start runs the tick at once and then
// after every second of the given clock until the tick answers false, the countdown is stopped
// (or started again) or its owner is destroyed. The tick never runs after Stop. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/DelayType.h"
#include "engine/tasks/Task.h"
#include "engine/util/TimeSpan.h"

namespace game {

class PackageCountdown {
 public:
  static constexpr int32_t STEP_MS = 1000;

  PackageCountdown() = default;
  PackageCountdown(const PackageCountdown&) = delete;
  PackageCountdown& operator=(const PackageCountdown&) = delete;
  ~PackageCountdown() { Stop(); }

  void Start(engine::Component& owner, std::function<bool()> tick, engine::DelayType clock);
  void Stop();
  bool IsRunning() const { return _running && _running->active; }

  // Whole hours (at least two digits), minutes and seconds: 26:03:04, 100:00:00; below zero 00:00:00.
  static std::string FormatHours(engine::TimeSpan remaining);
  // The same text written into a builder the caller keeps (cleared first), so a ticking countdown
  // reuses its buffer instead of making a new string every second.
  static const std::string& FormatHoursInto(std::string& builder, engine::TimeSpan remaining);
  static constexpr size_t TIME_TEXT_CAPACITY = 32;
  static std::string NewTimeTextBuilder() {
    std::string builder;
    builder.reserve(TIME_TEXT_CAPACITY);
    return builder;
  }

 private:
  struct RunState {
    bool active = true;
  };
  static engine::Task<> RunAsync(engine::Ref<engine::Component> owner, std::function<bool()> tick,
                                 engine::DelayType clock, engine::CancellationToken token,
                                 std::shared_ptr<RunState> state);

  std::optional<engine::CancellationTokenSource> _cts;
  std::shared_ptr<RunState> _running;
};

}  // namespace game
