#pragma once
// The keyword tooltip: a small popup with a glossary keyword's title and explanation beside the
// tapped point. Opened with [KeywordDataSO record, tap's screen position]; the opener then calls
// SetContentAndScreenPosition on the returned screen (which also serves an open tooltip). One frame
// after opening it stands at the tap + _offset (default (0, -200)), clamped inside its parent
// rectangle, and fades in over 0.15 s from a scale of 0.95 (out-quad); the next touch that begins
// closes it through the UI manager, fading out over 0.12 s toward 0.98 (in-quad) while the UI
// manager waits in ClosedAsync. The dismissal reads the raw touch state and consumes nothing. Every
// tween runs on unscaled time. Missing parts make their step do nothing. Main thread only.

#include <memory>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/data/units/KeywordDataSO.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class KeywordTooltipUI : public UIBase {
 public:
  engine::Ref<engine::RectTransform> _container;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _descText;
  engine::Vector2 _offset{0.0f, -200.0f};
  float _showDuration = 0.15f;
  float _hideDuration = 0.12f;

  void Opened(const UIParams& param) override;
  engine::Task<> ClosedAsync(UIParams param) override;
  void SetContentAndScreenPosition(std::shared_ptr<const KeywordDataSO> data, engine::Vector2 screenPoint);
  void SetPositionFromScreenPoint(engine::Vector2 screenPoint);

  bool IsOpened() const { return _opened; }
  const std::shared_ptr<const KeywordDataSO>& Data() const { return _data; }

 protected:
  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowContent();
  engine::Task<> DelayedShow();
  engine::Task<> HideAnim();

  bool _opened = false;
  std::shared_ptr<const KeywordDataSO> _data;
  engine::Vector2 _lastScreenPoint{};
  bool _hasScreenPoint = false;
};

}  // namespace game
