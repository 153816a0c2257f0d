#pragma once
// The hit bookkeeping the heroes' weapons share. EnemyPointerMap is a table keyed by enemy
// address; EnemyPointerSet a set on it. EnemyHitSet records enemies by (address, SpawnVersion), so
// an enemy that went back to its pool and came out again counts as a new enemy; EnemyIntervalMap
// keeps, per enemy life, the game time of its last hit to space repeated hits. Keys are compared,
// never dereferenced, except by the helpers that take a living enemy to read its SpawnVersion.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/battle/enemies/BaseEnemyController.h"

namespace game {

// A table keyed by enemy address (open addressing) that allocates only when it grows and is
// cleared in place; the keys are compared, never dereferenced.
template <class V>
class EnemyPointerMap {
 public:
  V* Find(const void* key) {
    if (_count == 0 || key == nullptr) return nullptr;
    for (size_t i = Slot(key);; i = (i + 1) & Mask()) {
      if (_keys[i] == key) return &_values[i];
      if (_keys[i] == nullptr) return nullptr;
    }
  }
  bool Contains(const void* key) const { return const_cast<EnemyPointerMap*>(this)->Find(key) != nullptr; }
  // True when the key was new (its value is then set); an existing key keeps its value.
  bool Insert(const void* key, V value = {}) {
    if (key == nullptr || key == Tombstone() || Find(key) != nullptr) return false;
    if (_keys.empty() || static_cast<size_t>(_count + _tombstones + 1) * 2 > _keys.size()) Rehash();
    for (size_t i = Slot(key);; i = (i + 1) & Mask()) {
      if (_keys[i] == nullptr || _keys[i] == Tombstone()) {
        if (_keys[i] == Tombstone()) --_tombstones;
        _keys[i] = key;
        _values[i] = std::move(value);
        ++_count;
        return true;
      }
    }
  }
  void Erase(const void* key) {
    if (_count == 0 || key == nullptr) return;
    for (size_t i = Slot(key);; i = (i + 1) & Mask()) {
      if (_keys[i] == nullptr) return;
      if (_keys[i] == key) {
        _keys[i] = Tombstone();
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
      if (_keys[i] == nullptr || _keys[i] == Tombstone() || !drop(_values[i])) continue;
      _keys[i] = Tombstone();
      _values[i] = V{};
      --_count;
      ++_tombstones;
    }
  }
  void Clear() {
    if (_count == 0 && _tombstones == 0) return;
    std::fill(_keys.begin(), _keys.end(), nullptr);
    std::fill(_values.begin(), _values.end(), V{});
    _count = 0;
    _tombstones = 0;
  }
  int32_t Count() const { return _count; }

 private:
  static const void* Tombstone() { return reinterpret_cast<const void*>(uintptr_t{1}); }
  size_t Mask() const { return _keys.size() - 1; }
  size_t Slot(const void* key) const {
    auto bits = reinterpret_cast<uintptr_t>(key);
    bits ^= bits >> 17;
    bits *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(bits >> 7) & Mask();
  }
  void Rehash() {
    std::vector<const void*> keys = std::move(_keys);
    std::vector<V> values = std::move(_values);
    size_t size = 64;
    while (static_cast<size_t>(_count + 1) * 4 > size) size *= 2;
    _keys.assign(size, nullptr);
    _values.assign(size, V{});
    _count = 0;
    _tombstones = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != nullptr && keys[i] != Tombstone()) Insert(keys[i], std::move(values[i]));
    }
  }
  std::vector<const void*> _keys;
  std::vector<V> _values;
  int32_t _count = 0;
  int32_t _tombstones = 0;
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
    const int32_t* version = enemy != nullptr ? _versions.Find(enemy) : nullptr;
    return version != nullptr && *version == enemy->SpawnVersion();
  }
  // True when the enemy's life was not yet recorded (it is then).
  bool Insert(const BaseEnemyController* enemy) {
    if (enemy == nullptr) return false;
    if (int32_t* version = _versions.Find(enemy)) {
      if (*version == enemy->SpawnVersion()) return false;
      *version = enemy->SpawnVersion();
      return true;
    }
    return _versions.Insert(enemy, enemy->SpawnVersion());
  }
  void Clear() { _versions.Clear(); }
  int32_t Count() const { return _versions.Count(); }

 private:
  mutable EnemyPointerMap<int32_t> _versions;
};

// The time of each enemy life's last hit; Ready says whether `interval` seconds have passed.
class EnemyIntervalMap {
 public:
  bool Ready(const BaseEnemyController* enemy, float now, float interval) const {
    const Entry* entry = enemy != nullptr ? _entries.Find(enemy) : nullptr;
    return entry == nullptr || entry->version != enemy->SpawnVersion() || now - entry->time >= interval;
  }
  void Record(const BaseEnemyController* enemy, float now) {
    if (enemy == nullptr) return;
    if (Entry* entry = _entries.Find(enemy)) {
      *entry = {enemy->SpawnVersion(), now};
    } else {
      _entries.Insert(enemy, {enemy->SpawnVersion(), now});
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
  mutable EnemyPointerMap<Entry> _entries;
};

}  // namespace game
