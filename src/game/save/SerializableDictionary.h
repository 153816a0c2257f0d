#pragma once
// A dictionary that keeps its entries in insertion order and is stored as three lists:
// {"keys":[...],"values":[...],"nulls":[]}. Reading pairs keys[i] with values[i] up to the
// shorter list (a later equal key overwrites the earlier value); a missing or non-array "keys" or
// "values" gives an empty dictionary; "nulls" is never read. A value that is not an object fails
// the read of the record holding it.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/util/Json.h"

namespace game {

template <class K, class V>
class SerializableDictionary {
 public:
  using Entry = std::pair<K, V>;

  void Set(const K& key, V value) {
    if (V* existing = Find(key)) {
      *existing = std::move(value);
      return;
    }
    _entries.emplace_back(key, std::move(value));
  }
  V* Find(const K& key) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
    return it == _entries.end() ? nullptr : &it->second;
  }
  const V* Find(const K& key) const { return const_cast<SerializableDictionary*>(this)->Find(key); }
  bool Remove(const K& key) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
  }
  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  void clear() { _entries.clear(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }
  bool operator==(const SerializableDictionary&) const = default;

 private:
  std::vector<Entry> _entries;
};

}  // namespace game

template <class K, class V>
struct engine::json::JsonValue<game::SerializableDictionary<K, V>> {
  static bool Read(const Json& value, game::SerializableDictionary<K, V>& out, ReadContext& ctx) {
    if (!value.is_object()) return ctx.Fail(std::string("expected an object, got ") + KindName(value));
    game::SerializableDictionary<K, V> fresh;
    const auto keys = value.find("keys");
    const auto values = value.find("values");
    if (keys != value.end() && keys->is_array() && values != value.end() && values->is_array()) {
      const std::size_t n = std::min(keys->size(), values->size());
      for (std::size_t i = 0; i < n; ++i) {
        if ((*keys)[i].is_null()) continue;
        K key{};
        V item{};
        {
          PathScope scope(ctx, "keys");
          PathScope at(ctx, i);
          if (!JsonValue<K>::Read((*keys)[i], key, ctx)) return false;
        }
        {
          PathScope scope(ctx, "values");
          PathScope at(ctx, i);
          if (!JsonValue<V>::Read((*values)[i], item, ctx)) return false;
        }
        fresh.Set(key, std::move(item));
      }
    }
    out = std::move(fresh);
    return true;
  }
  static Json Write(const game::SerializableDictionary<K, V>& value) {
    Json object = Json::object();
    Json keys = Json::array();
    Json values = Json::array();
    for (const auto& [k, v] : value) {
      keys.push_back(JsonValue<K>::Write(k));
      values.push_back(JsonValue<V>::Write(v));
    }
    object["keys"] = std::move(keys);
    object["values"] = std::move(values);
    object["nulls"] = Json::array();
    return object;
  }
};
