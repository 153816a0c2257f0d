#pragma once
// Scene components wanted once. SceneSingleton<T>::Instance() finds the T of the loaded scenes
// (the first found, with an error logged when there are several) or makes a new object, named
// after T's full name and marked DontSave (a scene load does not take it), with a T; the found
// or made one is kept until its object is destroyed.
//
//   class Radar : public SceneSingleton<Radar> { ... };   Radar::Instance()->...

#include <vector>

#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"
#include "engine/object/HideFlags.h"
#include "engine/object/Ref.h"
#include "game/core/util/RLog.h"

namespace game {

template <class T>
class SceneSingleton : public engine::Component {
 public:
  static T* Instance() {
    if (T* kept = _instance.Get(); kept != nullptr && engine::IsAlive(kept->gameObject())) return kept;
    std::vector<T*> found = engine::Object::FindObjectsOfType<T>();
    if (!found.empty()) {
      _instance = found.front();
      if (found.size() > 1) RLog::LogError("There is more than one " + engine::TypeNameOf<T>() + " in the scene.");
    } else {
      engine::GameObject* object = engine::GameObject::Create(engine::FullTypeName(typeid(T)));
      engine::SetHideFlags(*object, engine::HideFlags::DontSave);
      _instance = object->AddComponent<T>();
    }
    return _instance.Get();
  }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace game
