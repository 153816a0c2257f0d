#pragma once
// The base of the guild table modules: one table's rows kept in a list sorted by Compare (rows of
// a repeated key included) and in a map by key (the last row of a key wins). Initialize reads the
// synced server copy of TableName, else the shipped text at LocalResourcePath (GuildDataLoader),
// parses it with ParseRows, skips null rows, sorts, then calls OnInitialized; missing text leaves
// the module empty. An exception while the rows are walked propagates with the rows taken so far kept,
// unsorted, and OnInitialized not called. Cleanup empties both and calls OnCleanup. All() is the
// live list: read it, do not keep it across an Initialize.
//
// GuildRaidRewardModuleBase orders damage tiers by their minimum damage and tells whether a
// reached tier is still unclaimed.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Json.h"
#include "game/data/TableSource.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/social/guild/core/GuildDataLoader.h"

namespace game {

template <class T>
class GuildCatalogModuleBase {
 public:
  using RowPtr = std::shared_ptr<T>;

  virtual ~GuildCatalogModuleBase() = default;

  const std::vector<RowPtr>& All() const { return _ordered; }
  const T* GetByKey(int32_t key) const {
    auto found = _byKey.find(key);
    return found == _byKey.end() ? nullptr : found->second.get();
  }

  void Initialize() {
    _byKey.clear();
    _ordered.clear();
    const std::optional<std::string> text = GuildDataLoader::LoadJson(TableName(), LocalResourcePath());
    std::vector<RowPtr> rows = ParseRows(text.value_or(std::string()));
    for (RowPtr& row : rows) {
      if (!row) continue;
      _byKey[GetKey(*row)] = row;
      _ordered.push_back(std::move(row));
    }
    // Rows of equal order keep their reading order, so the last row of a repeated key is the one
    // the map holds and the one a module's OnInitialized meets last.
    std::stable_sort(_ordered.begin(), _ordered.end(),
                     [this](const RowPtr& a, const RowPtr& b) { return Compare(*a, *b) < 0; });
    OnInitialized();
  }

  void Cleanup() {
    _byKey.clear();
    _ordered.clear();
    OnCleanup();
  }

 protected:
  virtual std::string TableName() const = 0;
  // The shipped copy the loader falls back to ("JsonFiles/<table>").
  virtual std::string LocalResourcePath() const { return TableSource::BuiltInTextPath(TableName()); }
  virtual int32_t GetKey(const T& row) const = 0;
  virtual int Compare(const T& a, const T& b) const {
    const int32_t ka = GetKey(a), kb = GetKey(b);
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
  }
  virtual std::vector<RowPtr> ParseRows(const std::string& text) const {
    std::vector<RowPtr> rows;
    for (T& row : JsonHelper::FromJson<T>(text)) rows.push_back(std::make_shared<T>(std::move(row)));
    return rows;
  }
  virtual void OnInitialized() {}
  virtual void OnCleanup() {}

  std::map<int32_t, RowPtr> _byKey;
  std::vector<RowPtr> _ordered;
};

struct GuildRaidRewardTier {
  int32_t Id = 0;
  int64_t MinDamage = 0;
  ECurrencyType RewardType = ECurrencyType::None;
  int32_t RewardAmount = 0;
};

template <class T>
class GuildRaidRewardModuleBase : public GuildCatalogModuleBase<T> {
 public:
  std::vector<GuildRaidRewardTier> GetTiers() const {
    std::vector<GuildRaidRewardTier> tiers;
    for (const auto& row : this->All()) {
      if (!row) continue;
      tiers.push_back({GetId(*row), GetMinDamage(*row), static_cast<ECurrencyType>(GetRewardType(*row)),
                       GetRewardAmount(*row)});
    }
    return tiers;
  }

  // Some tier `damage` reached (the minimum included) is not in claimedIds (null: none claimed).
  bool HasClaimable(int64_t damage, const std::vector<int32_t>* claimedIds) const {
    for (const auto& row : this->All()) {
      if (!row) continue;
      if (GetMinDamage(*row) > damage) return false;
      if (claimedIds == nullptr) return true;
      if (std::find(claimedIds->begin(), claimedIds->end(), GetId(*row)) == claimedIds->end()) return true;
    }
    return false;
  }

 protected:
  int Compare(const T& a, const T& b) const override {
    const int64_t da = GetMinDamage(a), db = GetMinDamage(b);
    return da < db ? -1 : (da > db ? 1 : 0);
  }
  virtual int64_t GetMinDamage(const T& row) const = 0;
  virtual int32_t GetId(const T& row) const = 0;
  virtual int32_t GetRewardType(const T& row) const = 0;
  virtual int32_t GetRewardAmount(const T& row) const = 0;
};

}  // namespace game
