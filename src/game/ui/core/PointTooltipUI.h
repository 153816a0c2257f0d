#pragma once
// The shared mechanism of the small tooltips that open beside a tapped point (the keyword
// tooltip, the horde buff tooltip): a title and a description in a box on the Popup layer.
//
// Opened with [content, tap's screen position] (both optional; the derived screen takes the
// content; a screen opened with neither still shows unless OpensWithoutParameters says it stays
// unshown); SetContentAndScreenPosition serves an open tooltip at once. One frame after opening
// the box stands at the tap + _offset, kept inside its parent rectangle (ClampAxis says how on
// each axis), and fades in over _showDuration from a scale of 0.95 (out-quad); from then the next
// touch that begins closes it through the UI manager, fading out over _hideDuration toward 0.98
// (in-quad) while the UI manager waits in ClosedAsync. A touch that begins in the opening frame
// does not close it. The dismissal reads the raw touch state and consumes nothing. Every tween
// runs on unscaled time. Missing parts make their step do nothing. Main thread only.

#include <any>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class PointTooltipUI : public UIBase {
 public:
  engine::Ref<engine::RectTransform> _container;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _descText;
  engine::Vector2 _offset{0.0f, 100.0f};
  float _showDuration = 0.15f;
  float _hideDuration = 0.12f;

  void Opened(const UIParams& param) override;
  // Whether a tooltip opened with no parameter at all still fades in and listens for its touch.
  virtual bool OpensWithoutParameters() const { return true; }
  engine::Task<> ClosedAsync(UIParams param) override;
  void SetPositionFromScreenPoint(engine::Vector2 screenPoint);
  // Hides this tooltip through the UI manager and stops listening for touches.
  void CloseTooltip();

  bool IsOpened() const { return _opened; }

 protected:
  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

  // Takes the opening's first parameter when it is this tooltip's content; false leaves the
  // content as it was.
  virtual bool TakeContent(const std::any& value) = 0;
  // Writes the held content into the title and description.
  virtual void UpdateContent() = 0;
  // One axis of the placement: the value kept between the bounds, when low exceeds high too.
  virtual float ClampAxis(float value, float low, float high) const = 0;
  // Stores the point and places the box now (the content was set by the caller).
  void PlaceAt(engine::Vector2 screenPoint);

 private:
  engine::Task<> DelayedShow();
  engine::Task<> HideAnim();

  bool _opened = false;
  engine::Vector2 _lastScreenPoint{};
  bool _hasScreenPoint = false;
};

}  // namespace game
