#pragma once
// Conveniences for scene objects and texts.

#include <string_view>

#include "engine/object/GameObject.h"

namespace game {

// The object's component of kind T; a new one is added when it has none.
template <class T>
T* GetOrAddComponent(engine::GameObject& gameObject) {
  if (T* existing = gameObject.GetComponent<T>()) return existing;
  return gameObject.AddComponent<T>();
}

struct StringExtension2 {
  static bool IsNullOrEmpty(const std::string_view* text) { return !text || text->empty(); }
  static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
};

}  // namespace game
