#pragma once
// An animated tooltip with the name and description of an enemy (or of a debuff), placed above a
// world point (+ _offset, clamped by _screenMargin against the canvas size), shown in 0.2 s
// (fade and out-back scale) and hidden in 0.15 s (in-back) on unscaled time, so it plays while
// the game is paused. It is placed once when asked and again one frame later, when the layout is
// valid. A touch that begins outside it closes it; its close action runs once when it closes.
// Main thread only.

#include <functional>
#include <memory>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "game/battle/damage/EDebuffType.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class DebuffDataSO;
class EnemyDataSO;

class EnemyTooltip : public engine::Component {
 public:
  using CloseAction = std::function<void()>;

  engine::Ref<engine::GameObject> _tooltipContainer;
  engine::Ref<engine::CanvasGroup> _tooltipCanvasGroup;
  engine::Ref<engine::RectTransform> _tooltipRectTransform;
  engine::Ref<engine::Text> _enemyNameText;
  engine::Ref<engine::Text> _enemyDescriptionText;
  float _showDuration = 0.2f;
  float _hideDuration = 0.15f;
  engine::Vector2 _offset{0.0f, 250.0f};
  float _screenMargin = 20.0f;
  engine::Ref<engine::Canvas> _parentCanvas;

  void ShowTooltip(int32_t enemyID, engine::Vector3 worldPosition, CloseAction onClose = {});
  void ShowDebuffTooltip(EDebuffType type, std::shared_ptr<const DebuffDataSO> data, engine::Vector3 worldPosition,
                         CloseAction onClose = {});
  void HideTooltip();
  void HideTooltipImmediate();
  bool IsVisible() const { return _isVisible; }
  // Whether the showing opener asked to hear of its closing.
  bool HasCloseCallback() const { return static_cast<bool>(_onCloseCallback); }
  int32_t CurrentEnemyID() const { return _currentEnemyID; }

  // The anchored position for a point of the canvas: x in [m − W, W − w − m], y likewise.
  static engine::Vector2 Clamp(engine::Vector2 point, engine::Vector2 canvasSize, engine::Vector2 tooltipSize, float margin);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task<> ShowEnemyAsync(int32_t enemyID, engine::Vector3 worldPosition);
  void Place(engine::Vector3 worldPosition);
  engine::Task<> PlayShowAsync();
  engine::Task<> HideAsync();
  void KillSequence();
  void RunCloseAction();
  void FindCanvas();

  std::shared_ptr<const EnemyDataSO> _currentEnemyData;
  int32_t _currentEnemyID = 0;
  bool _isVisible = false;
  engine::TweenPtr _animationSequence;
  CloseAction _onCloseCallback;
  engine::Vector3 _lastWorldPosition;
  std::shared_ptr<const DebuffDataSO> _currentDebuffData;
  EDebuffType _currentDebuffType = EDebuffType::None;
  uint32_t _showSerial = 0;
};

}  // namespace game
