#pragma once
// The drop-in and drop-out animation shared by the equipment filter popups: the dim fades in over
// 0.15 s while the body scales from 0 to 1 with an out-back ease and fades in over 0.3 s (the body
// takes taps once it is in); going out, the body stops taking taps at once and body and dim go to
// 0 over 0.2 s (in-back). Either replaces the running animation. Tied to the popup's object.

#include <functional>

#include "engine/object/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

struct FilterPopupAnimation {
  static constexpr float BACKGROUND_FADE_DURATION = 0.15f;
  static constexpr float POPUP_SCALE_DURATION = 0.3f;
  static constexpr float POPUP_HIDE_DURATION = 0.2f;

  engine::Ref<engine::RectTransform> container;
  engine::Ref<engine::CanvasGroup> popupGroup;
  engine::Ref<engine::CanvasGroup> backgroundGroup;
  engine::SequencePtr running;

  // The closed look: transparent, not taking taps, body at scale 0.
  void SetClosedLook();
  void PlayShow(engine::GameObject* owner);
  // onHidden runs when the body is out (the popup hides itself there).
  void PlayHide(engine::GameObject* owner, std::function<void()> onHidden);
  void Stop();
};

}  // namespace game
