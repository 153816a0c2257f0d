#pragma once
// A list's items kept for reuse: a rebuild hides them all, then switches them on again in
// creation order and makes new ones from the template only when none is left.

#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"

namespace game {

// The first kept item whose object is off, switched on; else a new one from the template under
// `parent`, kept at the end. None without a template.
template <class T>
T* GetOrCreateReused(std::vector<engine::Ref<T>>& items, const std::shared_ptr<const engine::GameObjectTemplate>& prefab,
                     engine::Transform* parent) {
  for (const auto& ref : items)
    if (T* item = ref.Get(); item != nullptr && !item->gameObject()->activeSelf()) {
      item->gameObject()->SetActive(true);
      return item;
    }
  if (!prefab) return nullptr;
  T* item = engine::Object::Instantiate<T>(*prefab, parent);
  if (item != nullptr) items.emplace_back(item);
  return item;
}

// Every kept item's object switched off.
template <class T>
void HideReused(const std::vector<engine::Ref<T>>& items) {
  for (const auto& ref : items)
    if (T* item = ref.Get()) item->gameObject()->SetActive(false);
}

}  // namespace game
