#pragma once
// The generic pool. Entities are engine objects, made from one sample by the instantiator and
// held as Ref<T>: a destroyed entity reads empty, is passed over when free and refused
// (false) at its Despawn, and is never handed out again.
//
// Spawn takes the top free entity, or makes one when none is free; Despawn pushes the entity
// back on the free stack, then notifies it, then runs PostDespawnEntity. The sample is held as
// Ref<TSample> when it is an engine object, otherwise shared (a template).

#include <algorithm>
#include <bit>
#include <cstddef>
#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "pellum/services/IObjectPool.h"

namespace pellum {

template <class TSample>
using PoolSampleHandle = std::conditional_t<std::is_base_of_v<engine::Object, TSample>, engine::Ref<TSample>,
                                            std::shared_ptr<const TSample>>;

// A handed-out entity's address to its slot in the handed-out list. Open addressing on the
// address with linear probing, at most half full, and removal by shifting the following entries
// back (no tombstones): a look-up is a multiply and a probe or two, and an entity handed out
// and returned all the time allocates nothing.
class PoolSlotTable {
 public:
  // The slot of key, or nothing; valid until the next Insert.
  size_t* Find(const void* key) {
    if (_count == 0) return nullptr;
    for (size_t i = Home(key);; i = (i + 1) & _mask) {
      Entry& entry = _entries[i];
      if (entry.key == key) return &entry.at;
      if (entry.key == nullptr) return nullptr;
    }
  }
  // key must not be there yet.
  void Insert(const void* key, size_t at) {
    if ((_count + 1) * 2 > _entries.size()) Grow();
    size_t i = Home(key);
    while (_entries[i].key != nullptr) i = (i + 1) & _mask;
    _entries[i] = Entry{key, at};
    ++_count;
  }
  // Removes the entry whose slot Find gave.
  void Erase(size_t* slot) {
    size_t hole = static_cast<size_t>(reinterpret_cast<Entry*>(reinterpret_cast<char*>(slot) - offsetof(Entry, at)) -
                                      _entries.data());
    for (size_t i = (hole + 1) & _mask; _entries[i].key != nullptr; i = (i + 1) & _mask) {
      // An entry moves back into the hole when the hole lies on its probe path (between its
      // home and where it sits now, around the end).
      const size_t home = Home(_entries[i].key);
      const bool onPath = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
      if (onPath) {
        _entries[hole] = _entries[i];
        hole = i;
      }
    }
    _entries[hole] = Entry{};
    --_count;
  }
  void Clear() {
    std::fill(_entries.begin(), _entries.end(), Entry{});
    _count = 0;
  }
  size_t Size() const { return _count; }

 private:
  struct Entry {
    const void* key = nullptr;
    size_t at = 0;
  };
  size_t Home(const void* key) const {
    return static_cast<size_t>((static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull) >>
                               _shift);
  }
  void Grow() {
    std::vector<Entry> old = std::move(_entries);
    const size_t size = old.empty() ? 16 : old.size() * 2;
    _entries.assign(size, Entry{});
    _mask = size - 1;
    _shift = 64 - static_cast<unsigned>(std::countr_zero(size));
    _count = 0;
    for (const Entry& entry : old) {
      if (entry.key != nullptr) Insert(entry.key, entry.at);
    }
  }

  std::vector<Entry> _entries;
  size_t _count = 0;
  size_t _mask = 0;
  unsigned _shift = 64;
};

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
    if (entity == nullptr) return false;
    engine::Ref<T> handle = TakeSpawned(entity);
    if (!handle || entity->IsDestroyed()) return false;
    _stack.push_back(std::move(handle));
    CallOnDespawned(entity);
    PostDespawnEntity(entity);
    return true;
  }

  // Last handed out first.
  void DespawnAll() override {
    const std::vector<engine::Ref<T>> spawned = LiveSpawned();
    for (auto it = spawned.rbegin(); it != spawned.rend(); ++it) {
      if (T* entity = it->Get()) Despawn(entity);
    }
    Compact();
  }

  const Sample& SampleEntity() const { return _sampleEntity; }

  // The handed-out entities (in handing-out order), then the free ones (top of the stack
  // first); the pool then holds none.
  virtual std::vector<engine::Ref<T>> Clear() {
    std::vector<engine::Ref<T>> all = LiveSpawned();
    _spawned.clear();
    _spawnedAt.Clear();
    _holes = 0;
    for (auto it = _stack.rbegin(); it != _stack.rend(); ++it) all.push_back(*it);
    _stack.clear();
    return all;
  }

  void Dispose() override { Clear(); }

  // Handed out and not destroyed since.
  size_t SpawnedCount() const { return static_cast<size_t>(std::count_if(_spawned.begin(), _spawned.end(), IsLive)); }
  size_t FreeCount() const { return _stack.size(); }

  // Handed-out entities that still exist, in handing-out order.
  std::vector<engine::Ref<T>> LiveSpawned() const {
    std::vector<engine::Ref<T>> live;
    live.reserve(_spawned.size() - _holes);
    std::copy_if(_spawned.begin(), _spawned.end(), std::back_inserter(live), IsLive);
    return live;
  }

 protected:
  // The top free entity that still exists, else a new one; added to the spawned list. A free
  // entity's handle moves between the free stack and the spawned list as it is, so a hand-out
  // and a return touch no reference count.
  virtual T* SpawnEntity() {
    engine::Ref<T> handle;
    T* entity = nullptr;
    while (entity == nullptr && !_stack.empty()) {
      handle = std::move(_stack.back());
      _stack.pop_back();
      entity = handle.Get();
    }
    if (entity == nullptr) {
      entity = CallInstantiator();
      if (entity == nullptr) return nullptr;
      handle.Reset(entity);
    }
    AddSpawned(entity, std::move(handle));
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

  void RemoveSpawned(const T* entity) { TakeSpawned(entity); }

  // Free entities, the top at the back.
  std::vector<engine::Ref<T>> _stack;

 private:
  // A slot of the handed-out list that holds an entity still there (not a hole, not destroyed).
  static bool IsLive(const engine::Ref<T>& slot) { return slot.Get() != nullptr; }

  // The handed-out list keeps its order with holes: a returned entity's slot is emptied (found
  // through the slot table, not by walking the list), and the list closes its holes once they
  // are half of it and at least kMinHoles (a pool of a few live entities, handed out and
  // returned at every play, compacts every few dozen returns rather than every few). A destroyed entity reads empty in its slot and is passed over like a hole.
  void AddSpawned(T* entity, engine::Ref<T>&& handle) {
    if (_spawned.size() >= _compactAt) Compact();
    if (size_t* at = _spawnedAt.Find(entity)) {
      // The address of a destroyed entity, reused by a new one: its old slot is a hole now.
      _spawned[*at].Reset();
      ++_holes;
      *at = _spawned.size();
    } else {
      _spawnedAt.Insert(entity, _spawned.size());
    }
    _spawned.push_back(std::move(handle));
  }
  // Takes a handed-out entity off the list; its handle, empty when it is not there or has been
  // destroyed.
  engine::Ref<T> TakeSpawned(const T* entity) {
    size_t* at = _spawnedAt.Find(entity);
    if (at == nullptr) return {};
    engine::Ref<T> handle = std::exchange(_spawned[*at], engine::Ref<T>{});
    ++_holes;
    _spawnedAt.Erase(at);
    if (_holes >= kMinHoles && _holes * 2 > _spawned.size()) Compact();
    if (handle.Get() != entity) return {};
    return handle;
  }

  // Drops the holes and the destroyed entities, keeping the order. The slot table keeps its
  // entries: the live ones learn their new slots, the destroyed ones leave it.
  void Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < _spawned.size(); ++i) {
      engine::Ref<T>& slot = _spawned[i];
      const void* key = slot.Key();
      if (!IsLive(slot)) {
        if (key == nullptr) continue;
        if (size_t* at = _spawnedAt.Find(key); at != nullptr && *at == i) _spawnedAt.Erase(at);
        continue;
      }
      if (kept != i) {
        if (size_t* at = _spawnedAt.Find(key)) {
          *at = kept;
        } else {
          _spawnedAt.Insert(key, kept);
        }
        _spawned[kept] = std::move(slot);
      }
      ++kept;
    }
    _spawned.resize(kept);
    _holes = 0;
    _compactAt = std::max<size_t>(kMinCompactAt, _spawned.size() * 2);
  }

  static constexpr size_t kMinCompactAt = 64;
  static constexpr size_t kMinHoles = 32;
  std::vector<engine::Ref<T>> _spawned;
  PoolSlotTable _spawnedAt;
  size_t _holes = 0;
  size_t _compactAt = kMinCompactAt;
  Instantiator _instantiator;
  Sample _sampleEntity;
};

}  // namespace pellum
