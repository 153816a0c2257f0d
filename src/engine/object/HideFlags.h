#pragma once
// What an object keeps from the scene it lives in. DontSave marks an object that is no part of its
// scene: unloading the scene does not destroy it, and it lives until it is destroyed itself (from
// then on in the scene that survives loads, as with Object::DontDestroyOnLoad). The flag belongs
// to a root object; a child goes with its root. Main thread only.

#include <cstdint>

namespace engine {

class GameObject;

enum class HideFlags : uint8_t { None = 0, DontSave = 1 };

void SetHideFlags(GameObject& object, HideFlags flags);
// None for an object never marked (or destroyed).
HideFlags GetHideFlags(const GameObject& object);

}  // namespace engine
