#pragma once
// The touch side of the input system as the UI's guards see it: the enhanced-touch facility (an
// on/off switch for finger tracking), the current touchscreen device with a state reset, and the
// error the input system raises when touch processing meets touch data that is gone.
// State is per runtime, like Input's.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

// An operation that is not valid in the current state (the input system's touch failures).
class InvalidOperationError : public std::logic_error {
 public:
  explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

struct EnhancedTouchSupport {
  static bool enabled();
  static void Enable();
  static void Disable();
  // Times the facility was switched on (diagnostics and tests).
  static int32_t EnableCount();
};

struct Touchscreen {
  // Whether a touchscreen device exists (a headless runtime has one, as a phone does).
  static bool HasCurrent();
  static void SetHasCurrent(bool exists);
  // Puts the device's controls back to their defaults: every touch and queued touch event is
  // forgotten (mouse state is left alone).
  static void ResetCurrentState();
  static int32_t ResetCount();
};

}  // namespace engine
