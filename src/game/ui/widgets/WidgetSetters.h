#pragma once
// Small setters of laid-out widget references that may be absent: each does nothing when the
// reference reads empty.

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

namespace game::widgets {

inline void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

inline void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* object = go.Get()) object->SetActive(on);
}

// Shows or hides the object a component sits on.
template <class C>
void ShowOwner(const engine::Ref<C>& component, bool on) {
  if (C* c = component.Get()) c->gameObject()->SetActive(on);
}

}  // namespace game::widgets
