#pragma once
// A configurable show and hide of an element: a fade plus an optional scale, awaitable. The show
// also starts by itself whenever the element becomes active, so activating it is enough. At
// most one sequence runs; a show or hide started meanwhile stops it first, and a hide stopped
// that way leaves the element as the newer animation sets it. Scales are 2D (the engine's
// transforms have no depth).

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

class PopupAnimationBTTComponent : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> _canvasGroup;      // the element's own when not set
  engine::Ref<engine::RectTransform> _rectTransform;  // the element's own when not set
  float showDuration = 0.2f;
  engine::Ease showEase = engine::Ease::OutBack;
  bool animateScaleOnShow = true;
  engine::Vector2 showFromScale{0.0f, 0.0f};
  engine::Vector2 showToScale{1.0f, 1.0f};
  float hideDuration = 0.15f;
  engine::Ease hideEase = engine::Ease::InBack;
  bool animateScaleOnHide = true;
  engine::Vector2 hideToScale{0.0f, 0.0f};
  bool setActiveOnShow = true;
  bool setInactiveOnHide = true;
  bool useUnscaledTime = true;
  engine::SequencePtr _sequence;

  // Ends when the show completes or is stopped by a newer show or hide.
  engine::Task<> ShowAsync();
  // Ends when the hide completes (the element then deactivated) or is stopped.
  engine::Task<> HideAsync();
  void ShowImmediate();
  void HideImmediate();
  void KillAnimation();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::SequencePtr NewSequence();
  void ForgetIfCurrent(const engine::SequencePtr& sequence);
  bool CountsAsHidden();
  void Resolve();
  // Set while the show activates the element itself, so its OnEnable does not start a second show.
  bool _activating = false;
};

}  // namespace game
