/*
 * Sizes, scales and places one frame inside the part of its parent that the safe area covers, then
 * turns the fixed vertical positions of its rows into shares of the frame's height. Apply does the
 * whole fit and records the inputs it used. LateUpdate compares those inputs with the current ones
 * and calls Apply again on a difference, so rows added after Create are picked up through the
 * changed child count.
 */
#include "game/ui/widgets/SafeAreaContent.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::GameObject* SafeAreaContent::Create(engine::GameObject& screenRoot) {
  engine::GameObject* content = engine::CreateUIObject("Content", screenRoot.transform());
  auto* rect = content->GetComponent<engine::RectTransform>();
  rect->SetSizeDelta(DESIGN_SIZE);
  Fit(*content, true);
  return content;
}

SafeAreaContent* SafeAreaContent::Fit(engine::GameObject& frame, bool spreadRows) {
  auto* fit = frame.AddComponent<SafeAreaContent>();
  fit->_spreadRows = spreadRows;
  return fit;
}

// Does nothing without a RectTransform parent. The inputs are recorded before the empty-area exit,
// so an area with no width or height is not tried again until an input changes.
void SafeAreaContent::Apply() {
  auto* rect = GetComponent<engine::RectTransform>();
  auto* parent = rect != nullptr ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
  if (parent == nullptr) return;
  const engine::Rect own = parent->rect();
  const engine::Rect safe = engine::Screen::safeArea();
  _lastParentSize = parent->size();
  _lastSafeArea = safe;
  _lastChildCount = rect->childCount();
  // The safe area in the root's own units, within the root.
  const engine::Vector2 low = parent->InverseTransformPoint({safe.xMin(), safe.yMin()});
  const engine::Vector2 high = parent->InverseTransformPoint({safe.xMax(), safe.yMax()});
  // The inner min and max put the two corners in order, the outer ones clip them to the parent.
  const float left = std::max(own.xMin(), std::min(low.x, high.x));
  const float right = std::min(own.xMax(), std::max(low.x, high.x));
  const float bottom = std::max(own.yMin(), std::min(low.y, high.y));
  const float top = std::min(own.yMax(), std::max(low.y, high.y));
  // Past this point both extents are positive, so the scale is too and can be divided by.
  if (right <= left || top <= bottom) return;
  const float scale = std::min((right - left) / DESIGN_SIZE.x, (top - bottom) / DESIGN_SIZE.y);

  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetLocalScale({scale, scale});
  // The height is divided by the scale because the local scale multiplies it back: an area of 540
  // by 1200 gives scale 0.5 and height 2400, which shows as 1200.
  rect->SetSizeDelta({DESIGN_SIZE.x, (top - bottom) / scale});
  rect->SetAnchoredPosition({(left + right) * 0.5f - own.CenterX(), (bottom + top) * 0.5f - own.CenterY()});

  if (_spreadRows) SpreadRows(*rect);
}

// Running this again is harmless, since a moved row has either an anchor off the middle or a zero
// offset. A row at y 480 gets share 0.75; in a frame 2400 high it then stands 600 above the
// middle.
void SafeAreaContent::SpreadRows(engine::RectTransform& layer) {
  // A row laid out from the frame's middle keeps its share of the height (a row already anchored
  // that way has its anchor off the middle, or sits on it with no offset, and stays as it is); a
  // layer stretched over the frame lays out rows of the frame too.
  for (engine::Transform* child : layer.children()) {
    auto* row = dynamic_cast<engine::RectTransform*>(child);
    if (row == nullptr) continue;
    if (row->anchorMin() == engine::Vector2{0.0f, 0.0f} && row->anchorMax() == engine::Vector2{1.0f, 1.0f} &&
        row->sizeDelta() == engine::Vector2{0.0f, 0.0f}) {
      SpreadRows(*row);
      continue;
    }
    if (row->anchorMin() != engine::Vector2{0.5f, 0.5f} || row->anchorMax() != engine::Vector2{0.5f, 0.5f}) continue;
    const engine::Vector2 at = row->anchoredPosition();
    const float share = 0.5f + at.y / DESIGN_SIZE.y;
    row->SetAnchors({0.5f, share}, {0.5f, share});
    row->SetAnchoredPosition({at.x, 0.0f});
  }
}

void SafeAreaContent::LateUpdate() {
  auto* rect = GetComponent<engine::RectTransform>();
  auto* parent = rect != nullptr ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
  if (parent == nullptr) return;
  const engine::Rect safe = engine::Screen::safeArea();
  if (parent->size() != _lastParentSize || rect->childCount() != _lastChildCount || safe.x != _lastSafeArea.x || safe.y != _lastSafeArea.y ||
      safe.width != _lastSafeArea.width || safe.height != _lastSafeArea.height)
    Apply();
}

}  // namespace game
