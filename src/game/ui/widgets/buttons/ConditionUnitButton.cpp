/*
 * Passes a button's clicks to a stored callback together with the unit type, and draws the
 * selected look through an indicator, a background colour and a group alpha. Awake fills unset
 * references from its own object and hooks the click; Initialize then supplies the unit and the
 * callback. Click and hover animations all scale the same target, and OnDestroy stops them.
 */
#include "game/ui/widgets/buttons/ConditionUnitButton.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/widgets/units/CardVisualConfig.h"

namespace game {

void ConditionUnitButton::Awake() {
  if (!_button) _button = gameObject()->GetComponent<engine::Button>();
  if (!_scaleTarget) _scaleTarget = transform();
  if (!_canvasGroup) _canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
  if (engine::Button* button = _button.Get()) {
    // Listeners that code added before are replaced by the widget's own.
    button->onClick.Clear();
    button->onClick.Add([this] { OnClick(); });
  }
}

// Can be called again to reuse the widget for another unit: the type and callback are replaced and
// the selection is reset to off.
void ConditionUnitButton::Initialize(EUnitType unitType, std::function<void(EUnitType)> onButtonClicked) {
  _unitType = unitType;
  _onButtonClicked = std::move(onButtonClicked);
  LoadUnitIcon();
  _isSelected = false;
  ApplySelectedLook();
}

void ConditionUnitButton::SetSelected(bool isSelected) {
  _isSelected = isSelected;
  ApplySelectedLook();
}

void ConditionUnitButton::ApplySelectedLook() {
  if (engine::GameObject* indicator = _selectedIndicator.Get()) indicator->SetActive(_isSelected);
  if (engine::Image* background = _backgroundImage.Get()) {
    background->SetColor(_isSelected ? engine::Color{1.0f, 1.0f, 0.5f, 0.8f} : engine::Color{1.0f, 1.0f, 1.0f, 0.3f});
  }
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(_isSelected ? 1.0f : 0.8f);
}

void ConditionUnitButton::LoadUnitIcon() {
  engine::Image* icon = _unitIcon.Get();
  if (icon == nullptr) return;
  auto sprite = ResourceUtility::LoadSprite(CardVisualConfig::GetUnitIconPath(_unitType));
  // When no sprite is found, the icon keeps its earlier sprite and colour.
  if (!sprite) return;
  icon->SetSprite(std::move(sprite));
  icon->SetColor(engine::Color::White());
}

void ConditionUnitButton::OnClick() {
  if (engine::Transform* target = _scaleTarget.Get()) {
    // The steps run one after another for 0.1 + 0.15 + 0.1 = 0.35 seconds: a dip to 0.9, an
    // overshoot to 1.05, then back to 1.0.
    auto sequence = engine::Tweens::Sequence();
    sequence->Append(engine::Tweens::Scale(target, 0.9f, 0.1f))
        .Append(engine::Tweens::Scale(target, 1.05f, 0.15f))
        .Append(engine::Tweens::Scale(target, 1.0f, 0.1f));
    sequence->SetEase(engine::Ease::OutQuad);
    sequence->SetUpdate(engine::TweenTime::Unscaled);
    engine::Tweens::Link(*sequence, target);
  }
  // Runs right after the animation is started, without waiting for it to end. It is the last step,
  // so no member is touched after the handler returns.
  if (_onButtonClicked) _onButtonClicked(_unitType);
}

void ConditionUnitButton::ScaleTo(float scale, float duration) {
  engine::Transform* target = _scaleTarget.Get();
  if (target == nullptr) return;
  auto tween = engine::Tweens::Scale(target, scale, duration);
  tween->SetEase(engine::Ease::OutQuad);
  tween->SetUpdate(engine::TweenTime::Unscaled);
}

// Hover scales are absolute, not relative to the layout, so the target has to rest at a scale of
// 1.0 to return to its own size.
void ConditionUnitButton::OnHoverEnter() { ScaleTo(1.1f, 0.15f); }
void ConditionUnitButton::OnHoverExit() { ScaleTo(1.0f, 0.15f); }

void ConditionUnitButton::OnDestroy() {
  // ScaleTo does not link its tweens to the target, so a hover animation still running is stopped
  // here.
  if (engine::Transform* target = _scaleTarget.Get()) engine::Tweens::Kill(target);
  if (engine::CanvasGroup* group = _canvasGroup.Get()) engine::Tweens::Kill(group);
  if (engine::Button* button = _button.Get()) button->onClick.Clear();
}

}  // namespace game
