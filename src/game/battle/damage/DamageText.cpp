/*
 * Plays one damage text from request to fade. The three show methods share one path: clear the
 * running flag, find the parts, write the text, style it, place it, then start the animation. The
 * later steps rely on the earlier ones, since the fade changes only the alpha of the styled colour
 * and the rise starts from the placed position. Tick then derives the whole look from the elapsed
 * time. Reaching the end only clears the flag; going back to the pool is a separate call.
 */
#include "game/battle/damage/DamageText.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/damage/DamageTextFormat.h"
#include "game/battle/damage/DamageTextManager.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

void DamageText::Awake() { FindParts(); }

void DamageText::FindParts() {
  if (_textComponent.Get() == nullptr) {
    engine::Text* text = GetComponent<engine::Text>();
    if (text == nullptr) text = GetComponentInChildren<engine::Text>(true);
    _textComponent.Reset(text);
  }
  if (_rectTransform.Get() == nullptr) _rectTransform.Reset(GetComponent<engine::RectTransform>());
  // Captured once, because a reused text may still carry an animated scale or a styled colour.
  // Capturing again after a critical would make its 1.2 enlargement the new rest scale.
  if (!_captured) {
    _captured = true;
    _originalScale = transform()->localScale();
    if (const engine::Text* text = _textComponent.Get()) _originalColor = text->color();
  }
}

void DamageText::SetManager(DamageTextManager* manager) { _manager.Reset(manager); }

// The number through the text element's numeric templates ("{0:1}" one decimal, "{0:0}" none, a
// heal's "+" part of the template), so no string is made for it.
void DamageText::SetDamageTextZeroAlloc(float damage, EDamageTextType damageType) {
  engine::Text* text = _textComponent.Get();
  if (text == nullptr) return;
  const bool heal = damageType == EDamageTextType::Heal;
  // NaN is tested by name because it fails every comparison below and would fall through to the
  // suffix branch. Either infinity shows the cap too, even the negative one.
  if (std::isnan(damage) || std::isinf(damage) || damage > DamageTextFormat::MAX_DISPLAYABLE) {
    text->SetText(heal ? "+{0:1}Q" : "{0:1}Q", DamageTextFormat::MAX_DISPLAYABLE / 1.0e15f);
  } else if (damage < 0.0f) {
    text->SetText(heal ? "+{0:1}" : "{0:1}", 0.0f);
  } else if (damage < 100.0f) {
    text->SetText(heal ? "+{0:1}" : "{0:1}", damage);
  } else if (damage < 1000.0f) {
    text->SetText(heal ? "+{0:0}" : "{0:0}", damage);
  } else {
    float scaled = 0.0f;
    char suffix = 'K';
    // Fills both the value and its suffix, so 1200 becomes 1.2 with K.
    DamageTextFormat::GetScaled(damage, scaled, suffix);
    text->SetText(DamageTextFormat::ScaledFormat(suffix, heal), scaled);
  }
}

float DamageText::WordFontSize(EDamageTextType type) {
  switch (type) {
    case EDamageTextType::Critical: return 40.0f;
    case EDamageTextType::Debuff: return 45.0f;
    case EDamageTextType::Defense: return 42.0f;
    default: return 25.0f;
  }
}

void DamageText::ApplyStyle(EDamageTextType type, float fontSize) {
  engine::Text* text = _textComponent.Get();
  if (text == nullptr) return;
  text->SetColor(DamageTextColors::Get(type));
  text->SetFontSize(fontSize);
  text->SetBold(true);
}

void DamageText::Show(float damage, engine::Vector2 position, EDamageTextType damageType) {
  // StartAnimation refuses to start while this flag is set, so a text shown again in mid-flight
  // would otherwise carry on along its old timeline.
  _useManualAnimation = false;
  FindParts();
  SetDamageTextZeroAlloc(damage, damageType);
  ApplyStyle(damageType, NumberFontSize(damageType));
  Place(position);
  StartAnimation(damageType);
}

void DamageText::ShowText(const std::string& key, engine::Vector2 position, EDamageTextType damageType) {
  _useManualAnimation = false;
  FindParts();
  if (engine::Text* text = _textComponent.Get()) text->SetText(LocalizationManager::GetLocalizedText(key));
  ApplyStyle(damageType, WordFontSize(damageType));
  Place(position);
  StartAnimation(damageType);
}

void DamageText::ShowLocalizedText(const std::string& localizationKey, engine::Vector2 position,
                                   EDamageTextType damageType) {
  _useManualAnimation = false;
  FindParts();
  if (engine::Text* text = _textComponent.Get()) {
    text->SetText(LocalizationManager::GetLocalizedText(LOCALIZATION_TABLE_NAME, localizationKey));
  }
  ApplyStyle(damageType, WordFontSize(damageType));
  Place(position);
  StartAnimation(damageType);
}

void DamageText::Place(engine::Vector2 position) {
  const engine::Vector2 offset = DamageTextFormat::GetCircularRandomOffset(_randomOffsetRange);
  // With the default offset of -100, a point at (0, 200) scattered by (30, -40) starts at (30,
  // 60).
  const engine::Vector2 start{position.x + offset.x, position.y + offset.y + _startPositionYOffset};
  if (engine::RectTransform* rect = _rectTransform.Get()) rect->SetAnchoredPosition(start);
  _originalPosition = start;
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void DamageText::StartAnimation(EDamageTextType type) {
  // With either part missing no animation starts, and IsAnimating stays false.
  if (_rectTransform.Get() == nullptr || _textComponent.Get() == nullptr || _useManualAnimation) return;
  _animElapsed = 0.0f;
  _useManualAnimation = true;
  _animIsCritical = type == EDamageTextType::Critical;
  _animBaseScale = _animIsCritical ? _originalScale * 1.2f : _originalScale;
  // With the default multiplier of 1.2 this gives 1.56 for a critical and 1.32 otherwise. The
  // batch renderer's Spawn holds those results as constants, so both must change together to keep
  // the two looks alike.
  _animPopScale = _scaleStartMultiplier * (_animIsCritical ? 1.3f : 1.1f);
  _animTargetPosition = _originalPosition + engine::Vector2{0.0f, _moveDistance};
  transform()->SetLocalScale({0.0f, 0.0f});
  SetAlpha(0.0f);
}

void DamageText::SetAlpha(float alpha) {
  if (engine::Text* text = _textComponent.Get()) text->SetColor(text->color().WithAlpha(alpha));
}

void DamageText::Tick(float deltaTime) {
  if (!_useManualAnimation) return;
  _animElapsed += deltaTime;
  const float t = _animElapsed;
  engine::RectTransform* rect = _rectTransform.Get();
  if (t < 0.1f) {
    transform()->SetLocalScale(_animBaseScale * (_animPopScale * DamageTextEasing::OutBack(t / 0.1f)));
    // Full opacity comes after 0.008 s, well before the pop ends: at 0.004 s the alpha is 0.04 /
    // 0.08 = 0.5.
    SetAlpha(std::min((t / 0.1f) / 0.08f, 1.0f));
  } else if (t < 0.5f) {
    if (t < 0.25f) {
      const float k = DamageTextEasing::Clamp01(DamageTextEasing::OutQuart((t - 0.1f) / 0.15f));
      // Eases from the pop scale to exactly 1: from 1.32, k = 0.5 gives 1.16.
      transform()->SetLocalScale(_animBaseScale * (_animPopScale + (1.0f - _animPopScale) * k));
    } else {
      transform()->SetLocalScale(_animBaseScale);
    }
    const float k = DamageTextEasing::Clamp01(DamageTextEasing::OutQuart((t - 0.1f) / 0.4f));
    if (rect != nullptr) rect->SetAnchoredPosition(_originalPosition + (_animTargetPosition - _originalPosition) * k);
    SetAlpha(1.0f);
  } else if (t < 0.8f) {
    // The last step before 0.5 s usually stops short of the target, so the position is set exactly
    // here.
    if (rect != nullptr) rect->SetAnchoredPosition(_animTargetPosition);
    // The fade is timed from 0.4 s but applied only from 0.5 s, where the alpha is already 1 -
    // 0.25 * 0.25 = 0.9375.
    const float fade = DamageTextEasing::Clamp01((t - 0.4f) / 0.4f);
    SetAlpha(1.0f - fade * fade);
    if (!_animIsCritical && t >= 0.6f) {
      const float k = DamageTextEasing::Clamp01((t - 0.6f) / DamageTextEasing::ShrinkWidth());
      transform()->SetLocalScale(_animBaseScale * (1.0f - std::min(k * k, 1.0f) * DamageTextEasing::ShrinkWidth()));
    }
  } else {
    // Nothing is drawn in this step; the text keeps its last look until ResetState.
    _useManualAnimation = false;
  }
}

void DamageText::ResetState() {
  _useManualAnimation = false;
  if (engine::RectTransform* rect = _rectTransform.Get()) rect->SetAnchoredPosition({});
  transform()->SetLocalScale(_originalScale);
  if (engine::Text* text = _textComponent.Get()) {
    text->SetColor(_originalColor);
    text->SetText("");
    // Makes the text opaque even if the captured colour was not.
    text->SetColor(text->color().WithAlpha(1.0f));
  }
}

void DamageText::ForceComplete() {
  _useManualAnimation = false;
  ReturnToPool();
}

void DamageText::ReturnToPool() {
  if (DamageTextManager* manager = _manager.Get()) {
    manager->ReturnDamageText(this);
  } else {
    // Without a manager there is no pool to go to, so the whole object is destroyed.
    engine::Object::Destroy(gameObject());
  }
}

}  // namespace game
