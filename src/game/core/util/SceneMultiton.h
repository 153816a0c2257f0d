#pragma once
// Scene components kept one per text key: GetInstance(key) gives the component stored under the
// key (empty once its object is destroyed: the key keeps it) or makes a new object named after
// the key and marked DontSave (a scene load does not take it), with a T, and stores it.

#include <map>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/HideFlags.h"
#include "engine/object/Ref.h"

namespace game {

template <class T>
class SceneMultiton : public engine::Component {
 public:
  static T* GetInstance(const std::string& key) {
    auto found = Stored().find(key);
    if (found != Stored().end()) return found->second.Get();
    return CreateInstance(key);
  }

  // The stored components (empty handles for destroyed ones), in key order.
  static std::vector<engine::Ref<T>> Instances() {
    std::vector<engine::Ref<T>> values;
    for (const auto& [key, instance] : Stored()) values.push_back(instance);
    return values;
  }

 private:
  static T* CreateInstance(const std::string& key) {
    engine::GameObject* object = engine::GameObject::Create(key);
    engine::SetHideFlags(*object, engine::HideFlags::DontSave);
    T* instance = object->AddComponent<T>();
    Stored()[key] = instance;
    return instance;
  }
  static std::map<std::string, engine::Ref<T>>& Stored() {
    static std::map<std::string, engine::Ref<T>> _instances;
    return _instances;
  }
};

}  // namespace game
