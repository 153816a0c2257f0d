#include "game/core/util/GameObjectExtensions.h"

#include "engine/ui/RectTransform.h"

namespace game {

void SetBottom(engine::RectTransform& rect, float bottom) {
  const engine::Vector2 position = rect.anchoredPosition();
  const engine::Vector2 size = rect.sizeDelta();
  const float pivotY = rect.pivot().y;
  const float top = position.y + size.y * (1.0f - pivotY);  // the upper offset, kept
  const float height = top - bottom;
  rect.SetSizeDelta({size.x, height});
  rect.SetAnchoredPosition({position.x, bottom + height * pivotY});
}

}  // namespace game
