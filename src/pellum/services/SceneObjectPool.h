#pragma once
// A pool of scene components: a handed-out entity's object is active, a returned one inactive.
// Notifications go to the first component of the entity's object that listens. A returned
// entity moves under its sample's parent (keeping its world placement) while
// DespawnToSampleParent is set; a sample that is a template has no parent, so the entity then
// becomes a root. Dispose destroys every entity's object.

#include <concepts>
#include <type_traits>

#include "engine/object/GameObject.h"
#include "pellum/services/ObjectPoolBase.h"

namespace pellum {

template <class T, class TSample = T>
  requires std::derived_from<T, engine::Component>
class SceneObjectPool : public ObjectPoolBase<T, TSample> {
  using Base = ObjectPoolBase<T, TSample>;

 public:
  using typename Base::Instantiator;
  using typename Base::Sample;

  SceneObjectPool(uint32_t initSize, Sample sample, Instantiator instantiator)
      : Base(initSize, std::move(sample), std::move(instantiator)) {}

  bool DespawnToSampleParent = true;

  void Dispose() override {
    for (const engine::Ref<T>& entity : this->Clear()) {
      if (T* alive = entity.Get()) {
        if (engine::IsAlive(alive->gameObject())) engine::Object::Destroy(alive->gameObject());
      }
    }
  }

 protected:
  T* SpawnEntity() override {
    for (;;) {
      T* entity = Base::SpawnEntity();
      if (entity == nullptr) return nullptr;
      if (!engine::IsAlive(entity->gameObject())) {
        this->RemoveSpawned(entity);
        continue;
      }
      entity->gameObject()->SetActive(true);
      return entity;
    }
  }

  void CallOnSpawned(T* entity) override {
    if (auto* listener = entity->gameObject()->template GetComponent<IPoolEntitySpawn>()) listener->OnSpawn();
  }
  void CallOnDespawned(T* entity) override {
    if (auto* listener = entity->gameObject()->template GetComponent<IPoolEntityDespawn>()) listener->OnDespawn();
  }

  void PostDespawnEntity(T* entity) override {
    entity->gameObject()->SetActive(false);
    if (!DespawnToSampleParent) return;
    if constexpr (std::is_base_of_v<engine::Component, TSample>) {
      if (TSample* sample = this->SampleEntity().Get()) entity->transform()->SetParent(sample->transform()->parent(), true);
    } else {
      if (this->SampleEntity()) entity->transform()->SetParent(nullptr, true);
    }
  }
};

}  // namespace pellum
