#pragma once
// SDL pointer events into the engine: mouse and finger events become EventSystem pointer
// events (queued for step 1; mouse = pointer 0 with the left button, finger n = pointer 1 + n)
// and polled Input state (touches by finger id, mouse buttons 0..2, the mouse position).
// Positions go from window pixels (y down) to UI screen pixels (y up) through the screen's fit
// in the window (FitViewport, as the renderer draws it). Events SDL makes up from the other kind (mouse from touch, touch from
// mouse) are dropped, so a tap is one tap and a click one click.

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"

union SDL_Event;

namespace engine {

class SdlPointerInput {
 public:
  // Handles a mouse or finger event (others are ignored); `windowSize` is the window's size in
  // the event's coordinates. Returns whether the event was taken.
  bool Handle(const SDL_Event& ev, Vector2 windowSize);
  // Forgets the finger slots (after a focus loss every touch is over).
  void Reset() { _fingers.clear(); }

 private:
  int32_t FingerSlot(int64_t sdlFinger, bool create);
  std::vector<int64_t> _fingers;  // slot -> SDL finger id (-1 free)
};

}  // namespace engine
