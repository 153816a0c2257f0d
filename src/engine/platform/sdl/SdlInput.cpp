/*
 * Translates SDL mouse and finger events into queued input. Handle maps each position from the
 * window to the UI screen, then queues it twice: with Input for the raw mouse or touch state and
 * with EventSystem as a pointer for the UI. The mouse is pointer 0 and a finger is 1 plus its
 * slot, so the two never share a pointer. False means that the event was not used.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/platform/ScreenFit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// The window shows the UI screen as the renderer draws it (FitViewport), so a point maps back
// through the same fit: a tap lands on what is drawn under it, and one on a bar beside the
// screen lands outside it.
Vector2 FromWindow(float x, float y, Vector2 window) { return FitViewport(Screen::size(), window).ToScreen({x, y}); }

// Buttons other than these three give -1, which Handle leaves unused.
int32_t ButtonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

// Gives each finger a small index that stays the same while it is down; -1 marks a free slot. If
// fingers 7 and 9 hold slots 0 and 1 and 7 lifts, a new finger 12 takes slot 0 while 9 keeps slot
// 1.
int32_t SdlPointerInput::FingerSlot(int64_t sdlFinger, bool create) {
  auto it = std::find(_fingers.begin(), _fingers.end(), sdlFinger);
  if (it != _fingers.end()) return static_cast<int32_t>(it - _fingers.begin());
  if (!create) return -1;
  it = std::find(_fingers.begin(), _fingers.end(), -1);
  if (it != _fingers.end()) {
    *it = sdlFinger;
    return static_cast<int32_t>(it - _fingers.begin());
  }
  _fingers.push_back(sdlFinger);
  return static_cast<int32_t>(_fingers.size() - 1);
}

bool SdlPointerInput::Handle(const SDL_Event& ev, Vector2 windowSize) {
  EventSystem& events = EventSystem::Current();
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL can mirror touches as mouse events; the finger events already cover these, and taking
      // both would count a tap twice.
      if (ev.button.which == SDL_TOUCH_MOUSEID) return false;
      const int32_t button = ButtonIndex(ev.button.button);
      if (button < 0) return false;
      const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      const Vector2 p = FromWindow(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), windowSize);
      Input::QueueMouseButton(button, down, p);
      // The UI follows the left button alone; the others reach only Input.
      if (button == 0) events.QueuePointer(down ? PointerPhase::Down : PointerPhase::Up, p, 0);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
      const Vector2 p = FromWindow(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), windowSize);
      Input::QueueMouseMove(p);
      events.QueuePointer(PointerPhase::Move, p, 0);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      // Only a press may claim a slot, so a motion or release of an unknown finger is dropped.
      const int32_t slot = FingerSlot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
      if (slot < 0) return false;
      // Finger coordinates are normalised to the window.
      const Vector2 p = FromWindow(ev.tfinger.x * windowSize.x, ev.tfinger.y * windowSize.y, windowSize);
      const TouchPhase phase = ev.type == SDL_FINGERDOWN   ? TouchPhase::Began
                               : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                         : TouchPhase::Moved;
      Input::QueueTouch(slot, phase, p);
      const PointerPhase pointer = ev.type == SDL_FINGERDOWN ? PointerPhase::Down
                                   : ev.type == SDL_FINGERUP ? PointerPhase::Up
                                                             : PointerPhase::Move;
      events.QueuePointer(pointer, p, 1 + slot);
      // Freed last, after both queues have used the slot number for the release.
      if (ev.type == SDL_FINGERUP) _fingers[static_cast<size_t>(slot)] = -1;
      return true;
    }
    default: return false;
  }
}

}  // namespace engine
