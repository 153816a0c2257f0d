/*
 * Holds the non-template helpers: one probes a template through a temporary copy, the other moves
 * a rectangle's lower edge.
 */
#include "game/core/util/GameObjectExtensions.h"

#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/RectTransform.h"

namespace game {

void InspectTemplateCopy(const engine::GameObjectTemplate& prefab, const std::function<void(engine::GameObject*)>& inspect) {
  engine::GameObject* holder = engine::GameObject::Create("TemplateProbe");
  // Must come before Instantiate, or the copy's hooks would run.
  holder->SetActive(false);
  try {
    inspect(engine::Object::Instantiate(prefab, holder->transform()));
  } catch (...) {
    engine::Object::DestroyImmediate(holder);
    throw;
  }
  engine::Object::DestroyImmediate(holder);
}

void SetBottom(engine::RectTransform& rect, float bottom) {
  const engine::Vector2 position = rect.anchoredPosition();
  const engine::Vector2 size = rect.sizeDelta();
  const float pivotY = rect.pivot().y;
  const float top = position.y + size.y * (1.0f - pivotY);  // the upper offset, kept
  // With position 0, height 100 and pivot 0.5, top is 50; a bottom of -20 gives height 70 and
  // position 15.
  const float height = top - bottom;
  rect.SetSizeDelta({size.x, height});
  rect.SetAnchoredPosition({position.x, bottom + height * pivotY});
}

}  // namespace game
