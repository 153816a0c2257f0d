#pragma once
// A popup's entry animation: every time its element becomes active the content fades in and
// grows from INITIAL_SCALE to full size with a slight overshoot, while an optional dimming
// background fades in behind it. The content follows the game's time scale (the tween
// facility's default clock); the background runs on unscaled time. Deactivating the element
// stops both where they are.

#include <map>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

class PopupAnimationComponent : public engine::Component {
 public:
  static constexpr float INITIAL_SCALE = 0.8f;
  static constexpr float ANIMATION_FADE_DURATION = 0.2f;
  static constexpr float ANIMATION_SCALE_DURATION = 0.25f;

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::RectTransform> _contentTransform;
  engine::Ref<engine::CanvasGroup> _backgroundGroup;  // may be absent
  float _bgTargetAlpha = 1.0f;
  float _bgFadeDuration = 0.35f;
  float _bgFadeDelay = 0.0f;
  engine::Ease _bgEase = engine::Ease::OutCubic;
  bool _bgBlocksRaycastsWhenShown = true;
  // The running sequences under "show" and "bg_show".
  std::map<std::string, engine::SequencePtr> _activeSequences;

  // Plays the entry; ends when both sequences have completed or been stopped.
  engine::Task<> ShowWithAnimation();
  void KillSequence(const std::string& key);
  void RemoveSequence(const std::string& key);
  void KillAllSequences();
  void SetBackground(engine::CanvasGroup* backgroundGroup) { _backgroundGroup = backgroundGroup; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Removes the key only while it still holds this sequence (a newer entry keeps its own).
  void RemoveIfCurrent(const std::string& key, const engine::SequencePtr& sequence);
};

}  // namespace game
