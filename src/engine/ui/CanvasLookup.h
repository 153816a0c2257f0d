#pragma once
// Layout asks, for every element it places, whether the element is a canvas and whether its
// children are rect transforms. Canvas and RectTransform are leaf types (nothing derives from
// them), so their exact dynamic type answers both without a dynamic_cast, which walks the
// class hierarchy of every component it is asked about. Both have a key function (a virtual
// member defined out of line), so each has one type_info object in the process, shared
// libraries included, and comparing its address is exact (type_info's == would compare the
// names of every other type it meets).

#include <typeinfo>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {

inline Canvas* CanvasOn(const GameObject* go) {
  if (!go) return nullptr;
  for (const auto& owned : go->components()) {
    Component* c = owned.get();
    if (c && &typeid(*c) == &typeid(Canvas)) return static_cast<Canvas*>(c);
  }
  return nullptr;
}

inline RectTransform* AsRectTransform(Transform* t) {
  return t && &typeid(*t) == &typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
}

}  // namespace engine::detail
