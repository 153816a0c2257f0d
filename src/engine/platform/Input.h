#pragma once
// Polled input, as game code reads it each frame: the touches on the screen (finger id, phase,
// position in screen pixels, y up), the mouse buttons (0 = left) and the pointer position. A
// backend (or a test) queues what happened; step 1 of the next frame ages the previous state
// (Began/Moved become Stationary, Ended/Canceled touches leave) and applies the queue. A touch
// whose Began is seen this frame keeps its later events for the next frame, so a quick tap
// still shows Began in one frame and Ended in a later one. State is per runtime.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The keys a text input reacts to besides the text itself.
enum class EditKey { Backspace, Return, Escape };

// One typing event: committed text (key unused) or an edit key (text empty).
struct TypingEvent {
  std::string text;
  bool isKey = false;
  EditKey key = EditKey::Backspace;
};

struct Touch {
  int32_t fingerId = 0;
  Vector2 position{};
  Vector2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static int32_t touchCount();
  // The i-th touch of this frame (a default touch when out of range).
  static Touch GetTouch(int32_t index);
  static const std::vector<Touch>& touches();

  // Held now / pressed this frame / released this frame (0 left, 1 right, 2 middle).
  static bool GetMouseButton(int32_t button);
  static bool GetMouseButtonDown(int32_t button);
  static bool GetMouseButtonUp(int32_t button);
  static Vector2 mousePosition();
  // The typing events applied this frame, in order (the focused text input consumes them).
  static const std::vector<TypingEvent>& typing();
  // A key of any kind went down this frame (letters, space, arrows, modifiers, function keys, the
  // phone's back key), whether or not a text input is focused.
  static bool anyKeyDown();

  // Backend side: queued for step 1 of the next frame.
  static void QueueTouch(int32_t fingerId, TouchPhase phase, Vector2 position);
  static void QueueMouseButton(int32_t button, bool down, Vector2 position);
  static void QueueMouseMove(Vector2 position);
  // Typing, as a keyboard commits it (UTF-8 text) and the edit keys.
  static void QueueTextInput(std::string utf8);
  static void QueueEditKey(EditKey key);
  // A key went down (any key; its text or edit meaning, if any, is queued apart).
  static void QueueKeyDown();
  // Forgets every touch, button and queued event.
  static void Reset();
  // Forgets the touches and the queued touch events only.
  static void ResetTouches();
};

namespace detail {
// Per-runtime state behind Input (RuntimeLocal).
class InputState {
 public:
  void Attach(Engine& engine);
  void BeginFrame();

  struct Event {
    enum class Kind { Touch, Button, Move } kind;
    int32_t id;  // finger id or button
    TouchPhase phase;
    bool down;
    Vector2 position;
  };
  std::vector<Touch> touches;
  std::vector<Event> queue;
  std::vector<TypingEvent> typingQueue;
  std::vector<TypingEvent> typedNow;
  int32_t keyDownsQueued = 0;
  bool keyDownNow = false;
  bool held[3] = {false, false, false};
  bool pressed[3] = {false, false, false};
  bool released[3] = {false, false, false};
  Vector2 mouse{};
};
}  // namespace detail

}  // namespace engine
