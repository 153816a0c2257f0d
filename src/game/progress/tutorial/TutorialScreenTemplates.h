#pragma once
// The templates of the tutorial's three screens: the text box (a dimmed full-screen tap area and
// a panel with the text at the bottom), the navigation overlay (eight dim panels, the finger with
// its tapping loop and the transparent tap button) and the invisible input blocker.

#include <memory>

namespace engine {
class AnimatorController;
}

namespace game {

struct TutorialScreenTemplates {
  // The finger's animator: "Idle" by default; the trigger "StartTap" starts "Tap", a loop of
  // FINGER_TAP_PERIOD seconds that presses the finger once (TutorialFingerTap's events).
  static constexpr const char* FINGER_TAP_TRIGGER = "StartTap";
  static constexpr const char* FINGER_IDLE_STATE = "Idle";
  static constexpr const char* FINGER_TAP_STATE = "Tap";
  static constexpr float FINGER_TAP_PERIOD = 1.0f;
  static std::shared_ptr<const engine::AnimatorController> FingerTapController();

  static void RegisterAll();
};

}  // namespace game
