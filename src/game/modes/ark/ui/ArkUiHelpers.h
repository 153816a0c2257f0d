#pragma once
// Small object helpers the Ark screens share: show or hide an object that may be missing, and
// empty a container at once (its children destroyed immediately, last first).

#include <cstdint>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace game::arkui {

inline void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}

inline void ClearChildren(engine::Transform* container) {
  if (container == nullptr) return;
  for (int32_t i = container->childCount() - 1; i >= 0; --i) engine::Object::DestroyImmediate(container->GetChild(i)->gameObject());
}

}  // namespace game::arkui
