#pragma once
// Conveniences for scene objects and texts.

#include <functional>
#include <string_view>

#include "engine/object/GameObject.h"

namespace engine {
class GameObjectTemplate;
class RectTransform;
}

namespace game {

// The object's component of kind T; a new one is added when it has none.
template <class T>
T* GetOrAddComponent(engine::GameObject& gameObject) {
  if (T* existing = gameObject.GetComponent<T>()) return existing;
  return gameObject.AddComponent<T>();
}

// Builds one throwaway copy of the template under a switched-off holder, so none of the copy's
// hooks runs, hands its root to `inspect` (none when the template builds nothing) and destroys it,
// also when building or inspecting throws.
void InspectTemplateCopy(const engine::GameObjectTemplate& prefab, const std::function<void(engine::GameObject*)>& inspect);

// Whether the template's copies carry a T on their root object.
template <class T>
bool TemplateCarries(const engine::GameObjectTemplate& prefab) {
  bool has = false;
  InspectTemplateCopy(prefab, [&has](engine::GameObject* copy) { has = copy != nullptr && copy->GetComponent<T>() != nullptr; });
  return has;
}

// Sets the bottom inset of a stretched rectangle (the vertical part of its lower-left offset from
// the anchors) and keeps the top and the horizontal placement.
void SetBottom(engine::RectTransform& rect, float bottom);

struct StringExtension2 {
  static bool IsNullOrEmpty(const std::string_view* text) { return !text || text->empty(); }
  static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
};

}  // namespace game
