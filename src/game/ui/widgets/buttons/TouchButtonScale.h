#pragma once
// Beside any button: shrinks the element while it is pressed and springs it back on release or
// when the pointer leaves, on unscaled time. A press counts only while the button is
// interactable and active; a release without a press does nothing.

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace game {

class TouchButtonScale : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerExitHandler {
 public:
  float _pressedScale = 0.9f;
  float _animationDuration = 0.1f;
  engine::Ease _pressEase = engine::Ease::OutQuad;
  engine::Ease _releaseEase = engine::Ease::OutBounce;
  engine::Ref<engine::Button> _button;

  void SetAnimationSettings(float pressedScale, float duration, engine::Ease pressEase, engine::Ease releaseEase);
  void ResetScale();
  bool IsPressed() const { return _isPressed; }
  engine::Vector2 OriginalScale() const { return _originalScale; }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Release();
  void Play(engine::Vector2 scale, float duration, engine::Ease ease);

  engine::Vector2 _originalScale{1.0f, 1.0f};
  engine::SequencePtr _scaleSequence;
  bool _isPressed = false;
};

}  // namespace game
