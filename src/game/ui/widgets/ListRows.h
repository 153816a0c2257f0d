#pragma once
// Emptying a list built from a row template: the rows its owner keeps are destroyed at once, then
// whatever else is left under the content root (last child first), so nothing of an earlier build
// survives a rebuild. The root may be missing.

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace game {

template <class Row>
void ClearListRows(std::vector<engine::Ref<Row>>& rows, engine::Transform* root) {
  for (const auto& row : rows)
    if (row) engine::Object::DestroyImmediate(row->gameObject());
  rows.clear();
  if (root == nullptr) return;
  const std::vector<engine::Transform*> children = root->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Object::DestroyImmediate((*it)->gameObject());
}

}  // namespace game
