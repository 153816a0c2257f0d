/*
 * Forwards vibration requests to one replaceable backend, treating an incomplete or throwing one
 * as no vibrator.
 */
#include "engine/platform/Vibration.h"

#include <utility>

namespace engine {

namespace {
Vibration::Backend& VibrationBackendSlot() {
  static Vibration::Backend backend;
  return backend;
}
}  // namespace

void Vibration::SetBackend(Backend backend) { VibrationBackendSlot() = std::move(backend); }

bool Vibration::HasVibrator() {
  const Backend& backend = VibrationBackendSlot();
  try {
    return backend.hasVibrator && backend.vibrate && backend.hasVibrator();
  } catch (...) {
    return false;
  }
}

void Vibration::Vibrate(int32_t milliseconds) {
  // This check also proves that `vibrate` is set, so the call below never meets an empty function.
  if (!HasVibrator()) return;
  try {
    VibrationBackendSlot().vibrate(milliseconds);
  } catch (...) {
  }
}

}  // namespace engine
