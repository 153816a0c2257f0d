#pragma once
// Small builders for UI tests: a canvas and elements placed by centre and size.

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::testui {

inline Canvas* MakeCanvas(const std::string& name, int32_t order) {
  GameObject* go = CreateUIObject(name);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->SetSortingOrder(order);
  return canvas;
}

// An element anchored at its parent's centre, `centre` away from it, of the given size.
inline GameObject* MakeElement(const std::string& name, Transform* parent, Vector2 centre, Vector2 size) {
  GameObject* go = CreateUIObject(name, parent);
  auto* rt = RequireRectTransform(go);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(centre);
  return go;
}

template <class T = Image>
T* MakeGraphic(const std::string& name, Transform* parent, Vector2 centre, Vector2 size) {
  return MakeElement(name, parent, centre, size)->AddComponent<T>();
}

}  // namespace engine::testui
