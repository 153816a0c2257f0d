#pragma once
// The hit bookkeeping the heroes' weapons share. EnemyPointerMap is a table keyed by enemy
// address; EnemyPointerSet a set on it (for what one attack or one frame gathers, or a list that
// drops its dead enemies itself: a freed enemy's address may come back as another enemy's).
// EnemyHitSet and EnemyIntervalMap keep one entry per enemy object by its instance id, which no
// other object ever takes, with the SpawnVersion it had: an enemy that went back to its pool and
// came out again counts as a new enemy, and a new enemy made where a freed one lay is never taken
// for it. Address keys are compared, never dereferenced; the id-keyed helpers take living enemies.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/battle/enemies/BaseEnemyController.h"

namespace game {

namespace detail {

// An open-addressing table on 64-bit keys (0 marks an empty place, 1 a removed one) that
// allocates only when it grows and is cleared in place.
template <class V>
class EnemyKeyTable {
 public:
  static constexpr uint64_t EMPTY = 0;
  static constexpr uint64_t TOMBSTONE = 1;

  V* Find(uint64_t key) {
    if (_count == 0 || key <= TOMBSTONE) return nullptr;
    for (size_t i = Slot(key);; i = (i + 1) & Mask()) {
      if (_keys[i] == key) return &_values[i];
      if (_keys[i] == EMPTY) return nullptr;
    }
  }
  // True when the key was new (its value is then set); an existing key keeps its value.
  bool Insert(uint64_t key, V value = {}) {
    if (key <= TOMBSTONE || Find(key) != nullptr) return false;
    if (_keys.empty() || static_cast<size_t>(_count + _tombstones + 1) * 2 > _keys.size()) Rehash();
    for (size_t i = Slot(key);; i = (i + 1) & Mask()) {
      if (_keys[i] == EMPTY || _keys[i] == TOMBSTONE) {
        if (_keys[i] == TOMBSTONE) --_tombstones;
        _keys[i] = key;
        _values[i] = std::move(value);
        ++_count;
        return true;
      }
    }
  }
  void Erase(uint64_t key) {
    if (_count == 0 || key <= TOMBSTONE) return;
    for (size_t i = Slot(key);; i = (i + 1) & Mask()) {
      if (_keys[i] == EMPTY) return;
      if (_keys[i] == key) {
        _keys[i] = TOMBSTONE;
        _values[i] = V{};
        --_count;
        ++_tombstones;
        return;
      }
    }
  }
  // Erases every entry whose value satisfies `drop`.
  template <class Pred>
  void EraseIf(Pred drop) {
    for (size_t i = 0; i < _keys.size(); ++i) {
      if (_keys[i] <= TOMBSTONE || !drop(_values[i])) continue;
      _keys[i] = TOMBSTONE;
      _values[i] = V{};
      --_count;
      ++_tombstones;
    }
  }
  void Clear() {
    if (_count == 0 && _tombstones == 0) return;
    std::fill(_keys.begin(), _keys.end(), EMPTY);
    std::fill(_values.begin(), _values.end(), V{});
    _count = 0;
    _tombstones = 0;
  }
  int32_t Count() const { return _count; }

 private:
  size_t Mask() const { return _keys.size() - 1; }
  size_t Slot(uint64_t bits) const {
    bits ^= bits >> 17;
    bits *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(bits >> 7) & Mask();
  }
  void Rehash() {
    std::vector<uint64_t> keys = std::move(_keys);
    std::vector<V> values = std::move(_values);
    size_t size = 64;
    while (static_cast<size_t>(_count + 1) * 4 > size) size *= 2;
    _keys.assign(size, EMPTY);
    _values.assign(size, V{});
    _count = 0;
    _tombstones = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] > TOMBSTONE) Insert(keys[i], std::move(values[i]));
    }
  }
  std::vector<uint64_t> _keys;
  std::vector<V> _values;
  int32_t _count = 0;
  int32_t _tombstones = 0;
};

// An enemy object's key in the table: its instance id, past the two marks.
inline uint64_t EnemyObjectKey(const BaseEnemyController* enemy) {
  return static_cast<uint64_t>(static_cast<uint32_t>(enemy->GetInstanceID())) + 2;
}

}  // namespace detail

// A table keyed by enemy address; the keys are compared, never dereferenced.
template <class V>
class EnemyPointerMap {
 public:
  V* Find(const void* key) { return _table.Find(Bits(key)); }
  bool Contains(const void* key) const { return const_cast<EnemyPointerMap*>(this)->Find(key) != nullptr; }
  // True when the key was new (its value is then set); an existing key keeps its value.
  bool Insert(const void* key, V value = {}) { return _table.Insert(Bits(key), std::move(value)); }
  void Erase(const void* key) { _table.Erase(Bits(key)); }
  // Erases every entry whose value satisfies `drop`.
  template <class Pred>
  void EraseIf(Pred drop) {
    _table.EraseIf(std::move(drop));
  }
  void Clear() { _table.Clear(); }
  int32_t Count() const { return _table.Count(); }

 private:
  // nullptr is the empty mark; no object lies at address 1.
  static uint64_t Bits(const void* key) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)); }
  detail::EnemyKeyTable<V> _table;
};

// A set of enemy addresses on the same table.
class EnemyPointerSet {
 public:
  bool Contains(const void* enemy) const { return _table.Contains(enemy); }
  bool Insert(const void* enemy) { return _table.Insert(enemy, 1); }
  void Erase(const void* enemy) { _table.Erase(enemy); }
  void Clear() { _table.Clear(); }
  int32_t Count() const { return _table.Count(); }

 private:
  EnemyPointerMap<uint8_t> _table;
};

// Enemies hit once per enemy life (a pooled enemy's next life is not in the set).
class EnemyHitSet {
 public:
  bool Contains(const BaseEnemyController* enemy) const {
    const int32_t* version = enemy != nullptr ? _versions.Find(detail::EnemyObjectKey(enemy)) : nullptr;
    return version != nullptr && *version == enemy->SpawnVersion();
  }
  // True when the enemy's life was not yet recorded (it is then).
  bool Insert(const BaseEnemyController* enemy) {
    if (enemy == nullptr) return false;
    const uint64_t key = detail::EnemyObjectKey(enemy);
    if (int32_t* version = _versions.Find(key)) {
      if (*version == enemy->SpawnVersion()) return false;
      *version = enemy->SpawnVersion();
      return true;
    }
    return _versions.Insert(key, enemy->SpawnVersion());
  }
  void Clear() { _versions.Clear(); }
  int32_t Count() const { return _versions.Count(); }

 private:
  mutable detail::EnemyKeyTable<int32_t> _versions;
};

// The time of each enemy life's last hit; Ready says whether `interval` seconds have passed.
class EnemyIntervalMap {
 public:
  bool Ready(const BaseEnemyController* enemy, float now, float interval) const {
    const Entry* entry = enemy != nullptr ? _entries.Find(detail::EnemyObjectKey(enemy)) : nullptr;
    return entry == nullptr || entry->version != enemy->SpawnVersion() || now - entry->time >= interval;
  }
  void Record(const BaseEnemyController* enemy, float now) {
    if (enemy == nullptr) return;
    const uint64_t key = detail::EnemyObjectKey(enemy);
    if (Entry* entry = _entries.Find(key)) {
      *entry = {enemy->SpawnVersion(), now};
    } else {
      _entries.Insert(key, {enemy->SpawnVersion(), now});
    }
  }
  // Ready then Record in one step: true when the hit may land now.
  bool TryHit(const BaseEnemyController* enemy, float now, float interval) {
    if (!Ready(enemy, now, interval)) return false;
    Record(enemy, now);
    return true;
  }
  // Forgets the lives last hit more than `maxAge` seconds ago (gone and dead enemies age out so).
  void ForgetOlderThan(float now, float maxAge) {
    _entries.EraseIf([now, maxAge](const Entry& entry) { return now - entry.time > maxAge; });
  }
  int32_t Count() const { return _entries.Count(); }
  void Clear() { _entries.Clear(); }

 private:
  struct Entry {
    int32_t version = 0;
    float time = 0.0f;
  };
  mutable detail::EnemyKeyTable<Entry> _entries;
};

}  // namespace game
