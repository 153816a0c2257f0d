#pragma once
// The tutorial finger's press. It sits on the finger's picture beside the animator that plays the
// tapping loop: the loop's "OnFingerPress" event dips the picture to PRESSED_SCALE (about its
// pivot, the fingertip) and "OnFingerRelease" brings it back, each over PRESS_DURATION of
// unscaled time. Hidden, the picture stands at full size again.

#include "engine/object/Component.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"

namespace game {

class TutorialFingerTap : public engine::Component, public engine::AnimationEventReceiver {
 public:
  static constexpr const char* PRESS_EVENT = "OnFingerPress";
  static constexpr const char* RELEASE_EVENT = "OnFingerRelease";
  static constexpr float PRESSED_SCALE = 0.8f;
  static constexpr float PRESS_DURATION = 0.12f;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void ScaleTo(float scale);
  engine::TweenPtr _press;
};

}  // namespace game
