#pragma once
// What the battle passes pay: one reward of one level on one track (BattlePassRewardDef) and what
// a claim, or a run of claims, granted (BattlePassRewardClaimResult), for the reward popup. The
// pass ids and the pass products' index table are here too, shared by the pass manager, its
// screens and the purchase catalogue, so the product of a track is looked up in one place.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/meta/chips/Chip.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/equipment/Equipment.h"

namespace game {

struct ArkModuleDataSO;

namespace passes {
inline constexpr const char* DAILY = "DailyBattlePass";
inline constexpr const char* LEVEL = "LevelBattlePass";
inline constexpr const char* HORDE = "HordeBattlePass";
inline constexpr const char* SKIN = "SkinBattlePass";
inline constexpr const char* ARK = "ArkPass";
inline constexpr const char* MINION = "MinionBattlePass";
// The Ark pass's id in records and schedules written before it was renamed.
inline constexpr const char* OLD_ARK = "ArkBattlePass";

// The pass id list ("JsonFiles/PassIDList") names each paid track's store product by an index.
struct ProductIndexRow {
  int32_t index;
  const char* passTypeId;
  int32_t track;  // 1 second, 2 third
};
inline constexpr ProductIndexRow PRODUCT_INDEX_ROWS[] = {
    {1, DAILY, 1}, {2, DAILY, 2}, {3, LEVEL, 1},  {4, HORDE, 2},   {5, SKIN, 1},
    {6, SKIN, 2},  {7, ARK, 2},   {12, MINION, 1}, {13, MINION, 2},
};
// The index of a pass's track in the pass id list; nothing for a track that is not sold.
std::optional<int32_t> ProductIndexOf(std::string_view passTypeId, int32_t track);
const ProductIndexRow* ProductIndexRowOf(int32_t index);
}  // namespace passes

struct BattlePassRewardClaimResult {
  std::map<ECurrencyType, int32_t> CurrencyRewards;
  std::vector<Chip> GeneratedChips;
  std::vector<Equipment> GeneratedEquipments;
  std::vector<std::shared_ptr<const ArkModuleDataSO>> GrantedModules;
  bool WasGachaKeyExchanged = false;

  // Ignores None and amounts below 1; otherwise adds to the type's entry (saturating).
  void AddCurrency(ECurrencyType currencyType, int32_t amount);
  bool HasRewards() const;
  // Adds the other's currencies, chips, equipment and modules; the exchange flag is not merged.
  void Merge(const BattlePassRewardClaimResult* other);
  int32_t TotalCurrencyAmount() const;
};

}  // namespace game
