/*
 * Moves a rect's edges inwards by the safe area's insets, counting from the offsets recorded in
 * Awake and not from the current ones, so repeated calls do not add up. Awake has to succeed
 * first, as the other steps return while nothing is recorded. Start applies once and Update
 * applies again when the safe area differs from the last one used. A second, independent component
 * here writes a time value to a material each frame.
 */
#include "game/ui/widgets/SafeAreaPadding.h"

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "game/core/util/RLog.h"

namespace game {

engine::Vector2 SafeAreaPadding::OffsetMin(const engine::RectTransform& rect) {
  const engine::Vector2 size = rect.sizeDelta();
  const engine::Vector2 pivot = rect.pivot();
  return {rect.anchoredPosition().x - size.x * pivot.x, rect.anchoredPosition().y - size.y * pivot.y};
}

engine::Vector2 SafeAreaPadding::OffsetMax(const engine::RectTransform& rect) {
  const engine::Vector2 size = rect.sizeDelta();
  const engine::Vector2 pivot = rect.pivot();
  return {rect.anchoredPosition().x + size.x * (1.0f - pivot.x), rect.anchoredPosition().y + size.y * (1.0f - pivot.y)};
}

void SafeAreaPadding::SetOffsets(engine::RectTransform& rect, engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
  const engine::Vector2 size{offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y};
  const engine::Vector2 pivot = rect.pivot();
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition({offsetMin.x + size.x * pivot.x, offsetMin.y + size.y * pivot.y});
}

void SafeAreaPadding::Awake() {
  _rectTransform.Reset(GetComponent<engine::RectTransform>());
  engine::RectTransform* rect = _rectTransform.Get();
  if (rect == nullptr) {
    RLog::LogError("[SafeAreaPadding] RectTransform이 필요합니다", name());
    SetEnabled(false);
    return;
  }
  const engine::Vector2 min = OffsetMin(*rect);
  const engine::Vector2 max = OffsetMax(*rect);
  // The upper-right pair is negated so that all four values grow inwards; a right offset of -20 is
  // kept as 20.
  _originalOffsets = {min.x, min.y, -max.x, -max.y};
  _isInitialized = true;
}

// Only the safe area is watched: a changed side flag or padding shows at the next ApplySafeArea
// call.
void SafeAreaPadding::Update() {
  if (!_isInitialized || _isApplying) return;
  if (engine::Screen::safeArea() != _lastSafeArea) ApplySafeArea();
}

// Leaves the last safe area recorded, so Update does not undo the reset until the safe area
// changes.
void SafeAreaPadding::ResetToOriginal() {
  engine::RectTransform* rect = _rectTransform.Get();
  if (!_isInitialized || rect == nullptr || _isApplying) return;
  SetOffsets(*rect, {_originalOffsets.x, _originalOffsets.y}, {-_originalOffsets.z, -_originalOffsets.w});
}

void SafeAreaPadding::ApplySafeArea() {
  engine::RectTransform* rect = _rectTransform.Get();
  if (!_isInitialized || rect == nullptr || _isApplying) return;
  _isApplying = true;
  const engine::Rect safe = engine::Screen::safeArea();
  const engine::Vector2 screen = engine::Screen::size();
  _lastSafeArea = safe;
  const float dw = safe.width - screen.x;
  const float dh = safe.height - screen.y;
  // Compares sizes by squared distance, with a small tolerance for float error. On a full-size
  // safe area the additional padding is left out too.
  if (dw * dw + dh * dh < 1e-10f) {
    SetOffsets(*rect, {_originalOffsets.x, _originalOffsets.y}, {-_originalOffsets.z, -_originalOffsets.w});
    _isApplying = false;
    return;
  }
  const float left = applyLeft ? safe.x : 0.0f;
  const float bottom = applyBottom ? safe.y : 0.0f;
  // The far insets are what remains beyond the safe area: on a screen 2400 high, a safe area from
  // y 60 with height 2200 leaves 140 at the top.
  const float right = applyRight ? screen.x - (safe.x + safe.width) : 0.0f;
  const float top = applyTop ? screen.y - (safe.y + safe.height) : 0.0f;
  const engine::Vector2 min{_originalOffsets.x + left + additionalPadding.x, _originalOffsets.y + bottom + additionalPadding.y};
  const engine::Vector2 max{-(_originalOffsets.z + right + additionalPadding.z), -(_originalOffsets.w + top + additionalPadding.w)};
  SetOffsets(*rect, min, max);
  _isApplying = false;
}

void UnscaledTimeSetter::Update() {
  if (targetMaterial) targetMaterial->SetFloat(UNSCALED_TIME_PROPERTY, engine::Time::realtimeSinceStartup());
}

}  // namespace game
