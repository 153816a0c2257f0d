#pragma once
// A scene component of which the first one created wins: a later one destroys its own object.
// SceneSingletonPersistent<T> also keeps the winner's object across scene loads. A subclass
// that overrides Awake calls the base's Awake first.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

namespace detail {
// The first live claimant stays; true when `self` became it (a later one destroys its object).
template <class T, class Self>
bool ClaimSingleton(Self& self, engine::Ref<T>& slot) {
  T* current = slot.Get();
  if (current != nullptr && current != &self && engine::IsAlive(current->gameObject())) {
    engine::Object::Destroy(self.gameObject());
    return false;
  }
  slot = static_cast<T*>(&self);
  return true;
}
}  // namespace detail

template <class T>
class SceneSingletonCanDestroy : public engine::Component {
 public:
  static T* Instance() { return _instance.Get(); }

 protected:
  // The creation step.
  void Awake() override { detail::ClaimSingleton(*this, _instance); }

 private:
  static inline engine::Ref<T> _instance;
};

template <class T>
class SceneSingletonPersistent : public engine::Component {
 public:
  static T* Instance() { return _instance.Get(); }

 protected:
  void Awake() override {
    if (detail::ClaimSingleton(*this, _instance)) engine::Object::DontDestroyOnLoad(gameObject());
  }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace game
