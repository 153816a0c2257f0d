/*
 * Keeps the touch switches and counters in one TouchState per runtime, which the static methods
 * reach through State(). Only the touch reset goes further, into Input.
 */
#include "engine/platform/TouchInput.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/ui/RuntimeLocal.h"

namespace engine {

namespace {

struct TouchState {
  bool enhancedTouch = false;
  int32_t enableCount = 0;
  bool hasTouchscreen = true;
  int32_t resetCount = 0;
  void Attach(Engine&) {}
};

TouchState& State() { return RuntimeLocal<TouchState>::Get(); }

}  // namespace

bool EnhancedTouchSupport::enabled() { return State().enhancedTouch; }
// Counts changes from off to on, not calls: Enable, Enable, Disable, Enable leaves EnableCount at
// 2.
void EnhancedTouchSupport::Enable() {
  if (State().enhancedTouch) return;
  State().enhancedTouch = true;
  ++State().enableCount;
}
void EnhancedTouchSupport::Disable() { State().enhancedTouch = false; }
int32_t EnhancedTouchSupport::EnableCount() { return State().enableCount; }

bool Touchscreen::HasCurrent() { return State().hasTouchscreen; }
void Touchscreen::SetHasCurrent(bool exists) { State().hasTouchscreen = exists; }
void Touchscreen::ResetCurrentState() {
  // Counted even when there was no touch to forget.
  ++State().resetCount;
  Input::ResetTouches();
}
int32_t Touchscreen::ResetCount() { return State().resetCount; }

}  // namespace engine
