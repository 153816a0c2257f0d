#pragma once
// A reward list as the reward screens show it: currency type to amount, in the order the caller
// inserted the types (setting a type again changes its amount in place). Built from a sorted
// currency map it takes that map's order.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "game/meta/currency/ECurrencyType.h"

namespace game {

class RewardMap {
 public:
  using Entry = std::pair<ECurrencyType, int32_t>;

  RewardMap() = default;
  RewardMap(std::initializer_list<Entry> entries) {
    for (const auto& [type, amount] : entries) Set(type, amount);
  }
  RewardMap(const std::map<ECurrencyType, int32_t>& sorted) {  // NOLINT(google-explicit-constructor)
    for (const auto& [type, amount] : sorted) Set(type, amount);
  }

  void Set(ECurrencyType type, int32_t amount) { (*this)[type] = amount; }
  // The amount of type, inserted at the end as 0 when absent.
  int32_t& operator[](ECurrencyType type) {
    if (int32_t* amount = Find(type)) return *amount;
    return _entries.emplace_back(type, 0).second;
  }
  int32_t* Find(ECurrencyType type) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [type](const Entry& e) { return e.first == type; });
    return it == _entries.end() ? nullptr : &it->second;
  }
  const int32_t* Find(ECurrencyType type) const { return const_cast<RewardMap*>(this)->Find(type); }
  bool Contains(ECurrencyType type) const { return Find(type) != nullptr; }

  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  void clear() { _entries.clear(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }
  bool operator==(const RewardMap&) const = default;

 private:
  std::vector<Entry> _entries;
};

}  // namespace game
