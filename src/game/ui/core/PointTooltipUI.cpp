/*
 * Places, fades and dismisses a tooltip whose content the derived class supplies. Opened stores
 * content and point, then DelayedShow works a frame later with whatever point is stored by then,
 * so a PlaceAt in between wins. _opened guards the touch listening: it turns true as the fade-in
 * starts and false in CloseTooltip, which hands over to the UI manager. ClosedAsync plays the
 * fade-out before the base class's closing runs.
 */
#include "game/ui/core/PointTooltipUI.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/managers/Managers.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

void PointTooltipUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0.0f);
  if (!_container) _container = GetComponent<engine::RectTransform>();
  if (engine::RectTransform* box = _container.Get()) {
    const engine::Vector2 min = box->anchorMin();
    const engine::Vector2 max = box->anchorMax();
    // Anchors that span the parent are collapsed to its centre, since a stretched box takes its
    // size from the parent. The centred pivot below lets the placement count half the size on
    // either side.
    if (std::fabs(min.x - max.x) > 0.001f || std::fabs(min.y - max.y) > 0.001f) {
      box->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    }
    box->SetPivot({0.5f, 0.5f});
  }
}

void PointTooltipUI::OnDestroy() {
  if (engine::CanvasGroup* group = _canvasGroup.Get()) engine::Tweens::Kill(group);
  if (engine::RectTransform* box = _container.Get()) engine::Tweens::Kill(static_cast<engine::Transform*>(box));
}

void PointTooltipUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (param.empty() && !OpensWithoutParameters()) return;
  if (!param.empty() && TakeContent(param[0])) UpdateContent();
  if (param.size() >= 2) {
    // A second parameter of another type is ignored, and a point stored earlier stays in force.
    if (const auto* point = std::any_cast<engine::Vector2>(&param[1])) {
      _lastScreenPoint = *point;
      _hasScreenPoint = true;
    }
  }
  DelayedShow().Forget();
}

engine::Task<> PointTooltipUI::DelayedShow() {
  // Tells after the wait whether the tooltip still exists; members may be touched only once that
  // test has passed.
  engine::Ref<PointTooltipUI> self(this);
  co_await engine::NextFrame();
  if (!self) co_return;
  if (_hasScreenPoint) SetPositionFromScreenPoint(_lastScreenPoint);
  engine::CanvasGroup* group = _canvasGroup.Get();
  engine::RectTransform* box = _container.Get();
  if (group == nullptr || box == nullptr) co_return;
  // A fade still running on these parts would compete with the new one for alpha and scale.
  engine::Tweens::Kill(group);
  engine::Tweens::Kill(static_cast<engine::Transform*>(box));
  group->SetAlpha(0.0f);
  box->SetLocalScale({0.95f, 0.95f});
  engine::Tweens::Fade(group, 1.0f, _showDuration)->SetEase(engine::Ease::OutQuad).SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Scale(box, 1.0f, _showDuration)->SetEase(engine::Ease::OutQuad).SetUpdate(engine::TweenTime::Unscaled);
  _opened = true;
}

void PointTooltipUI::PlaceAt(engine::Vector2 screenPoint) {
  _lastScreenPoint = screenPoint;
  _hasScreenPoint = true;
  SetPositionFromScreenPoint(screenPoint);
}

void PointTooltipUI::SetPositionFromScreenPoint(engine::Vector2 screenPoint) {
  engine::RectTransform* box = _container.Get();
  if (box == nullptr) return;
  auto* parent = dynamic_cast<engine::RectTransform*>(box->parent());
  if (parent == nullptr) return;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screenPoint, local)) return;
  // The offset is added after the conversion, so it counts in the parent's units, not in screen
  // pixels. For a parent reaching from -500 to 500 and a box 200 wide, the bounds are -400 and
  // 400.
  const engine::Vector2 target = local + _offset;
  const engine::Rect area = parent->rect();
  const engine::Vector2 half = box->size() * 0.5f;
  box->SetAnchoredPosition({ClampAxis(target.x, area.xMin() + half.x, area.xMax() - half.x),
                            ClampAxis(target.y, area.yMin() + half.y, area.yMax() - half.y)});
}

void PointTooltipUI::Update() {
  if (!_opened || engine::Input::touchCount() < 1) return;
  if (engine::Input::GetTouch(0).phase != engine::TouchPhase::Began) return;
  CloseTooltip();
}

void PointTooltipUI::CloseTooltip() {
  // Cleared before the hide, so touches during the fade-out do not ask for it again.
  _opened = false;
  if (Managers::Instance() == nullptr) return;
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide(this);
}

engine::Task<> PointTooltipUI::ClosedAsync(UIParams param) {
  engine::Ref<PointTooltipUI> self(this);
  co_await HideAnim();
  if (!self) co_return;
  co_await UIBase::ClosedAsync(std::move(param));
}

engine::Task<> PointTooltipUI::HideAnim() {
  engine::CanvasGroup* group = _canvasGroup.Get();
  engine::RectTransform* box = _container.Get();
  if (group == nullptr || box == nullptr) co_return;
  engine::Tweens::Kill(group);
  engine::Tweens::Kill(static_cast<engine::Transform*>(box));
  // Both tweens start before either is waited for, so they run side by side and the close takes
  // _hideDuration once, 0.12 s by default.
  engine::TweenPtr fade = engine::Tweens::Fade(group, 0.0f, _hideDuration);
  fade->SetEase(engine::Ease::InQuad).SetUpdate(engine::TweenTime::Unscaled);
  engine::TweenPtr scale = engine::Tweens::Scale(box, 0.98f, _hideDuration);
  scale->SetEase(engine::Ease::InQuad).SetUpdate(engine::TweenTime::Unscaled);
  co_await engine::Tweens::WaitForCompletion(fade);
  co_await engine::Tweens::WaitForCompletion(scale);
}

}  // namespace game
