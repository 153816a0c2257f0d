#pragma once
// The device's vibrator. A platform with one installs a backend; without a backend (desktop,
// headless, tests that install none) the device has no vibrator and a request does nothing.
// Main thread only.

#include <cstdint>
#include <functional>

namespace engine {

struct Vibration {
  struct Backend {
    std::function<bool()> hasVibrator;
    std::function<void(int32_t)> vibrate;  // milliseconds
  };
  // Replaces the backend (an empty one removes it).
  static void SetBackend(Backend backend);
  static bool HasVibrator();
  // Vibrates for the given time when the device has a vibrator; failures are swallowed.
  static void Vibrate(int32_t milliseconds);
};

}  // namespace engine
