#pragma once
// The battle's pool of scene components made from a template: a returned entity is parked,
// inactive, under one container object. Prewarm makes free entities ahead of need without
// telling them anything.

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "pellum/services/SceneObjectPool.h"

namespace game {

template <class T>
class ManagedSceneObjectPool : public pellum::SceneObjectPool<T, engine::GameObjectTemplate> {
  using Base = pellum::SceneObjectPool<T, engine::GameObjectTemplate>;

 public:
  using typename Base::Instantiator;
  using typename Base::Sample;

  ManagedSceneObjectPool(uint32_t initSize, Sample sample, engine::Transform* poolContainer, Instantiator instantiator)
      : Base(initSize, std::move(sample), std::move(instantiator)), _poolContainer(poolContainer) {
    this->DespawnToSampleParent = false;
  }

  // Adds `count` new free entities, each activated and deactivated once, with no notice. The
  // free entities already there stay free (and under the new ones on the stack).
  void Prewarm(int32_t count) {
    std::vector<engine::Ref<T>> earlier = std::move(this->_stack);
    this->_stack.clear();
    _isPrewarming = true;
    try {
      std::vector<T*> made;
      for (int32_t i = 0; i < count; ++i) {
        T* entity = this->Spawn();
        if (entity == nullptr) break;
        made.push_back(entity);
      }
      for (T* entity : made) this->Despawn(entity);
    } catch (...) {
      Restore(std::move(earlier));
      throw;
    }
    Restore(std::move(earlier));
  }

  bool IsPrewarming() const { return _isPrewarming; }
  // Whether a returned entity keeps its world placement as it moves under the container (it does
  // unless its owner says otherwise). An owner whose every hand-out sets the entity's position,
  // rotation and scale anew turns it off: the move then keeps the local values as they are and
  // reads nothing up either line of parents.
  bool ParkKeepsWorldPlacement = true;
  // The container was given and has since been destroyed (its manager is gone).
  bool ContainerLost() const { return _poolContainer.IsDestroyedTarget(); }

 protected:
  void CallOnSpawned(T* entity) override {
    if (!_isPrewarming) Base::CallOnSpawned(entity);
  }
  void CallOnDespawned(T* entity) override {
    if (!_isPrewarming) Base::CallOnDespawned(entity);
  }
  void PostDespawnEntity(T* entity) override {
    entity->gameObject()->SetActive(false);
    if (engine::Transform* container = _poolContainer.Get()) {
      entity->transform()->SetParent(container, ParkKeepsWorldPlacement);
    }
  }

 private:
  void Restore(std::vector<engine::Ref<T>> earlier) {
    _isPrewarming = false;
    earlier.insert(earlier.end(), this->_stack.begin(), this->_stack.end());
    this->_stack = std::move(earlier);
  }

  engine::Ref<engine::Transform> _poolContainer;
  bool _isPrewarming = false;
};

}  // namespace game
