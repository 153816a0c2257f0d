#pragma once
// The enemy information view inside the battle HUD: when an enemy kind is met for the first
// time it slides in from the left with the enemy's picture, name and description, and slides
// out after 25 s of game time or on a tap (its close button or anywhere on it). A new enemy
// while one is shown slides the old one out first; slides and waits run on game time, so the
// view stands still while the battle is stopped.

#include <memory>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace game {

class EnemyDataSO;

class EnemyInfoUI : public engine::Component {
 public:
  // ---- layout ----
  engine::Ref<engine::RectTransform> _containerRect;
  engine::Ref<engine::Image> _enemySprite;
  engine::Ref<engine::Text> _enemyNameText;
  engine::Ref<engine::Text> _enemyDescriptionText;
  engine::Ref<engine::Button> _closeButton;
  float _slideInDuration = 0.5f;
  float _slideOutDuration = 0.3f;
  float _autoHideDuration = 25.0f;
  engine::AnimationCurve _slideEase = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

  engine::Task<> ShowEnemyInfoAsync(std::shared_ptr<const EnemyDataSO> enemyData,
                                    std::shared_ptr<const engine::Sprite> enemySprite);
  engine::Task<> HideAsync();
  bool IsVisible() const { return _isVisible; }
  engine::Vector2 HiddenPosition() const { return _hiddenPosition; }
  engine::Vector2 ShownPosition() const { return _shownPosition; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task<> ShowAsync();
  void StartAutoHideTimer();
  engine::Task<> AutoHideAsync(engine::CancellationToken token);
  void StopSlide();
  engine::Task<> SlideTo(engine::Vector2 target, float duration);

  engine::Vector2 _hiddenPosition{};
  engine::Vector2 _shownPosition{};
  bool _isVisible = false;
  std::unique_ptr<engine::CancellationTokenSource> _autoHideCts;
  engine::TweenPtr _slideTween;
};

}  // namespace game
