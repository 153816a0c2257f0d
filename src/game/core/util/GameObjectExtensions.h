#pragma once
// Conveniences for scene objects and texts.

#include <string_view>

#include "engine/object/GameObject.h"

namespace engine {
class RectTransform;
}

namespace game {

// The object's component of kind T; a new one is added when it has none.
template <class T>
T* GetOrAddComponent(engine::GameObject& gameObject) {
  if (T* existing = gameObject.GetComponent<T>()) return existing;
  return gameObject.AddComponent<T>();
}

// Sets the bottom inset of a stretched rectangle (the vertical part of its lower-left offset from
// the anchors) and keeps the top and the horizontal placement.
void SetBottom(engine::RectTransform& rect, float bottom);

struct StringExtension2 {
  static bool IsNullOrEmpty(const std::string_view* text) { return !text || text->empty(); }
  static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
};

}  // namespace game
