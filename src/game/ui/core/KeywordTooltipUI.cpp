#include "game/ui/core/KeywordTooltipUI.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/Managers.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

std::shared_ptr<const KeywordDataSO> KeywordParam(const std::any& value) {
  if (const auto* record = std::any_cast<std::shared_ptr<const KeywordDataSO>>(&value)) return *record;
  if (const auto* record = std::any_cast<std::shared_ptr<KeywordDataSO>>(&value)) return *record;
  return nullptr;
}

}  // namespace

void KeywordTooltipUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0.0f);
  if (!_container) _container = GetComponent<engine::RectTransform>();
  if (engine::RectTransform* box = _container.Get()) {
    const engine::Vector2 min = box->anchorMin();
    const engine::Vector2 max = box->anchorMax();
    if (std::fabs(min.x - max.x) > 0.001f || std::fabs(min.y - max.y) > 0.001f) {
      box->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    }
    box->SetPivot({0.5f, 0.5f});
  }
}

void KeywordTooltipUI::OnDestroy() {
  if (engine::CanvasGroup* group = _canvasGroup.Get()) engine::Tweens::Kill(group);
  if (engine::RectTransform* box = _container.Get()) engine::Tweens::Kill(static_cast<engine::Transform*>(box));
}

void KeywordTooltipUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (param.empty()) return;
  if (auto data = KeywordParam(param[0])) {
    _data = std::move(data);
    ShowContent();
  }
  if (param.size() >= 2) {
    if (const auto* point = std::any_cast<engine::Vector2>(&param[1])) {
      _lastScreenPoint = *point;
      _hasScreenPoint = true;
    }
  }
  DelayedShow().Forget();
}

void KeywordTooltipUI::ShowContent() {
  if (_data == nullptr) return;
  if (engine::Text* title = _titleText.Get()) title->SetText(LocalizationManager::GetLocalizedText(_data->displayName));
  if (engine::Text* desc = _descText.Get()) desc->SetText(LocalizationManager::GetLocalizedText(_data->description));
}

engine::Task<> KeywordTooltipUI::DelayedShow() {
  engine::Ref<KeywordTooltipUI> self(this);
  co_await engine::NextFrame();
  if (!self) co_return;
  if (_hasScreenPoint) SetPositionFromScreenPoint(_lastScreenPoint);
  engine::CanvasGroup* group = _canvasGroup.Get();
  engine::RectTransform* box = _container.Get();
  if (group == nullptr || box == nullptr) co_return;
  engine::Tweens::Kill(group);
  engine::Tweens::Kill(static_cast<engine::Transform*>(box));
  group->SetAlpha(0.0f);
  box->SetLocalScale({0.95f, 0.95f});
  engine::Tweens::Fade(group, 1.0f, _showDuration)->SetEase(engine::Ease::OutQuad).SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Scale(box, 1.0f, _showDuration)->SetEase(engine::Ease::OutQuad).SetUpdate(engine::TweenTime::Unscaled);
  _opened = true;
}

void KeywordTooltipUI::SetContentAndScreenPosition(std::shared_ptr<const KeywordDataSO> data,
                                                   engine::Vector2 screenPoint) {
  _data = std::move(data);
  ShowContent();
  _lastScreenPoint = screenPoint;
  _hasScreenPoint = true;
  SetPositionFromScreenPoint(screenPoint);
}

void KeywordTooltipUI::SetPositionFromScreenPoint(engine::Vector2 screenPoint) {
  engine::RectTransform* box = _container.Get();
  if (box == nullptr) return;
  engine::Transform* parentTransform = box->parent();
  auto* parent = dynamic_cast<engine::RectTransform*>(parentTransform);
  if (parent == nullptr) return;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screenPoint, local)) return;
  engine::Vector2 p = local + _offset;
  const engine::Rect area = parent->rect();
  const engine::Vector2 half = box->size() * 0.5f;
  const float lowX = area.xMin() + half.x;
  const float highX = area.xMax() - half.x;
  const float lowY = area.yMin() + half.y;
  const float highY = area.yMax() - half.y;
  if (p.x < lowX) p.x = lowX;
  else if (p.x > highX) p.x = highX;
  if (p.y < lowY) p.y = lowY;
  else if (p.y > highY) p.y = highY;
  box->SetAnchoredPosition(p);
}

void KeywordTooltipUI::Update() {
  if (!_opened || engine::Input::touchCount() < 1) return;
  if (engine::Input::GetTouch(0).phase != engine::TouchPhase::Began) return;
  _opened = false;
  if (Managers::Instance() == nullptr) return;
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide<KeywordTooltipUI>();
}

engine::Task<> KeywordTooltipUI::ClosedAsync(UIParams param) {
  engine::Ref<KeywordTooltipUI> self(this);
  co_await HideAnim();
  if (!self) co_return;
  co_await UIBase::ClosedAsync(std::move(param));
}

engine::Task<> KeywordTooltipUI::HideAnim() {
  engine::CanvasGroup* group = _canvasGroup.Get();
  engine::RectTransform* box = _container.Get();
  if (group == nullptr || box == nullptr) co_return;
  engine::Tweens::Kill(group);
  engine::Tweens::Kill(static_cast<engine::Transform*>(box));
  engine::TweenPtr fade = engine::Tweens::Fade(group, 0.0f, _hideDuration);
  fade->SetEase(engine::Ease::InQuad).SetUpdate(engine::TweenTime::Unscaled);
  engine::TweenPtr scale = engine::Tweens::Scale(box, 0.98f, _hideDuration);
  scale->SetEase(engine::Ease::InQuad).SetUpdate(engine::TweenTime::Unscaled);
  co_await engine::Tweens::WaitForCompletion(fade);
  co_await engine::Tweens::WaitForCompletion(scale);
}

}  // namespace game
