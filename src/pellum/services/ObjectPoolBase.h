#pragma once
// The generic pool. Entities are engine objects, made from one sample by the instantiator and
// held as Ref<T>: a destroyed entity reads empty, is passed over when free and refused
// (false) at its Despawn, and is never handed out again.
//
// Spawn takes the top free entity, or makes one when none is free; Despawn pushes the entity
// back on the free stack, then notifies it, then runs PostDespawnEntity. The sample is held as
// Ref<TSample> when it is an engine object, otherwise shared (a template).

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "pellum/services/IObjectPool.h"

namespace pellum {

template <class TSample>
using PoolSampleHandle = std::conditional_t<std::is_base_of_v<engine::Object, TSample>, engine::Ref<TSample>,
                                            std::shared_ptr<const TSample>>;

template <class T, class TSample = T>
  requires std::derived_from<T, engine::Object>
class ObjectPoolBase : public IObjectPool<T> {
 public:
  using Sample = PoolSampleHandle<TSample>;
  // Makes a new entity from the sample; nothing when it cannot.
  using Instantiator = std::function<T*(const Sample&)>;

  // Makes initSize entities at once and keeps them free.
  ObjectPoolBase(uint32_t initSize, Sample sample, Instantiator instantiator)
      : _instantiator(std::move(instantiator)), _sampleEntity(std::move(sample)) {
    _stack.reserve(initSize);
    for (uint32_t i = 0; i < initSize; ++i) {
      if (T* entity = CallInstantiator()) _stack.emplace_back(entity);
    }
  }

  T* Spawn() override {
    T* entity = SpawnEntity();
    if (entity != nullptr) CallOnSpawned(entity);
    return entity;
  }

  bool Despawn(T* entity) override {
    DropDestroyed();
    if (entity == nullptr) return false;
    bool found = false;
    for (auto it = SpawnedEntities.begin(); it != SpawnedEntities.end(); ++it) {
      if (it->Get() == entity) {
        SpawnedEntities.erase(it);
        found = true;
        break;
      }
    }
    if (!found || entity->IsDestroyed()) return false;
    _stack.emplace_back(entity);
    CallOnDespawned(entity);
    PostDespawnEntity(entity);
    return true;
  }

  // Last handed out first.
  void DespawnAll() override {
    const std::vector<engine::Ref<T>> spawned = SpawnedEntities;
    for (auto it = spawned.rbegin(); it != spawned.rend(); ++it) {
      if (T* entity = it->Get()) Despawn(entity);
    }
    DropDestroyed();
  }

  const Sample& SampleEntity() const { return _sampleEntity; }

  // The handed-out entities (in handing-out order), then the free ones (top of the stack
  // first); the pool then holds none.
  virtual std::vector<engine::Ref<T>> Clear() {
    std::vector<engine::Ref<T>> all = std::move(SpawnedEntities);
    SpawnedEntities.clear();
    for (auto it = _stack.rbegin(); it != _stack.rend(); ++it) all.push_back(*it);
    _stack.clear();
    return all;
  }

  void Dispose() override { Clear(); }

  size_t SpawnedCount() const { return SpawnedEntities.size(); }
  size_t FreeCount() const { return _stack.size(); }

  // Handed-out entities, in handing-out order.
  std::vector<engine::Ref<T>> SpawnedEntities;

 protected:
  // The top free entity that still exists, else a new one; added to the spawned list.
  virtual T* SpawnEntity() {
    T* entity = nullptr;
    while (entity == nullptr && !_stack.empty()) {
      entity = _stack.back().Get();
      _stack.pop_back();
    }
    if (entity == nullptr) entity = CallInstantiator();
    if (entity == nullptr) return nullptr;
    SpawnedEntities.emplace_back(entity);
    return entity;
  }
  virtual void PostDespawnEntity(T* /*entity*/) {}
  virtual void CallOnSpawned(T* entity) {
    if (auto* listener = dynamic_cast<IPoolEntitySpawn*>(entity)) listener->OnSpawn();
  }
  virtual void CallOnDespawned(T* entity) {
    if (auto* listener = dynamic_cast<IPoolEntityDespawn*>(entity)) listener->OnDespawn();
  }

  // The instantiate step: a new entity, told its pool.
  T* CallInstantiator() {
    T* entity = _instantiator ? _instantiator(_sampleEntity) : nullptr;
    if (entity == nullptr) return nullptr;
    if (auto* pooled = dynamic_cast<IPoolEntityObject<T>*>(entity)) pooled->Init(this);
    return entity;
  }

  void RemoveSpawned(const T* entity) {
    std::erase_if(SpawnedEntities, [entity](const engine::Ref<T>& r) { return r.Key() == entity; });
  }
  // Destroyed entities leave the spawned list (they are never pooled again).
  void DropDestroyed() {
    std::erase_if(SpawnedEntities, [](const engine::Ref<T>& r) { return r.Get() == nullptr; });
  }

  // Free entities, the top at the back.
  std::vector<engine::Ref<T>> _stack;

 private:
  Instantiator _instantiator;
  Sample _sampleEntity;
};

}  // namespace pellum
