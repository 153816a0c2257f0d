#pragma once
// The pool contracts of the service library. A pool hands out entities (`Spawn`) and takes them
// back (`Despawn`); an entity may hear both through IPoolEntitySpawn / IPoolEntityDespawn, and
// learns its pool once, when the pool makes it (IPoolEntityObject<T>::Init). Pools are not
// locked: main thread only.
//
// An entity keeps its pool as a PoolRef<T>, a weak handle that reads empty once the pool is
// gone, so an entity that outlives its pool never reaches freed memory.

#include <memory>

namespace pellum {

class IPoolEntitySpawn {
 public:
  virtual ~IPoolEntitySpawn() = default;
  // The entity has just been handed out.
  virtual void OnSpawn() = 0;
};

class IPoolEntityDespawn {
 public:
  virtual ~IPoolEntityDespawn() = default;
  // The entity has just come back.
  virtual void OnDespawn() = 0;
};

template <class T = void>
class IObjectPool;

// Every pool, whatever it holds. `IObjectPool<>` names it.
template <>
class IObjectPool<void> {
 public:
  IObjectPool() = default;
  IObjectPool(const IObjectPool&) = delete;
  IObjectPool& operator=(const IObjectPool&) = delete;
  virtual ~IObjectPool() = default;

  // Takes back every handed-out entity.
  virtual void DespawnAll() = 0;
  // Forgets every entity (a pool of scene objects also destroys them).
  virtual void Dispose() = 0;

  // Expires when the pool is freed (PoolRef reads it).
  std::weak_ptr<const void> Life() const { return _life; }

 private:
  std::shared_ptr<const int> _life = std::make_shared<const int>(0);
};

template <class T>
class IObjectPool : public IObjectPool<void> {
 public:
  // A free or new entity, notified; nothing when none can be made.
  virtual T* Spawn() = 0;
  // True when the entity was handed out by this pool and is now back (and notified).
  virtual bool Despawn(T* entity) = 0;
};

// A weak handle to a pool: empty once the pool has been freed.
template <class T>
class PoolRef {
 public:
  PoolRef() = default;
  explicit PoolRef(IObjectPool<T>* pool) : _raw(pool), _life(pool != nullptr ? pool->Life() : std::weak_ptr<const void>{}) {}
  IObjectPool<T>* Get() const { return _raw != nullptr && !_life.expired() ? _raw : nullptr; }
  IObjectPool<T>* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  IObjectPool<T>* _raw = nullptr;
  std::weak_ptr<const void> _life;
};

template <class T>
class IPoolEntityObject {
 public:
  virtual ~IPoolEntityObject() = default;
  // Called once, when `pool` has made this entity.
  virtual void Init(IObjectPool<T>* pool) = 0;
};

}  // namespace pellum
