#pragma once
// A UI element that takes a tap but lets it come to nothing for a while (a start-up block during
// which a press only sounds): the element stays interactable, as a player meets it, and the drive
// waits for the hold to end before it taps, since a player who saw the press go unanswered would
// tap again. Main thread only; a destroyed element reads as not held.

namespace engine {
class GameObject;
}

namespace game {

class TapHold {
 public:
  // Holds the element (true) or releases it (false); a null element is ignored.
  static void Set(const engine::GameObject* element, bool held);
  // Whether the element is held now.
  static bool IsHeld(const engine::GameObject& element);
};

}  // namespace game
