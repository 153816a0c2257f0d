/*
 * Finds the store index of a paid pass track in a small table, and adds up what claims granted,
 * with Merge passing currency through AddCurrency so that its filter and its upper limit hold for
 * merged results too.
 */
#include "game/meta/passes/BattlePassRewards.h"

#include <algorithm>
#include <climits>

namespace game {

namespace passes {

std::optional<int32_t> ProductIndexOf(std::string_view passTypeId, int32_t track) {
  for (const ProductIndexRow& row : PRODUCT_INDEX_ROWS) {
    if (passTypeId == row.passTypeId && row.track == track) return row.index;
  }
  return std::nullopt;
}

const ProductIndexRow* ProductIndexRowOf(int32_t index) {
  for (const ProductIndexRow& row : PRODUCT_INDEX_ROWS) {
    if (row.index == index) return &row;
  }
  return nullptr;
}

}  // namespace passes

void BattlePassRewardClaimResult::AddCurrency(ECurrencyType currencyType, int32_t amount) {
  if (currencyType == ECurrencyType::None || amount <= 0) return;
  int32_t& entry = CurrencyRewards[currencyType];
  // Summed in 64 bits and then capped: 2147483000 plus 1000 would overflow an int32_t, so the
  // entry stops at 2147483647.
  entry = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, static_cast<int64_t>(entry) + amount));
}

bool BattlePassRewardClaimResult::HasRewards() const {
  return !CurrencyRewards.empty() || !GeneratedChips.empty() || !GeneratedEquipments.empty() || !GrantedModules.empty();
}

void BattlePassRewardClaimResult::Merge(const BattlePassRewardClaimResult* other) {
  // Merging with itself is refused because vector insert must not take a range from the same
  // vector.
  if (other == nullptr || other == this || !other->HasRewards()) return;
  for (const auto& [type, amount] : other->CurrencyRewards) AddCurrency(type, amount);
  GeneratedChips.insert(GeneratedChips.end(), other->GeneratedChips.begin(), other->GeneratedChips.end());
  GeneratedEquipments.insert(GeneratedEquipments.end(), other->GeneratedEquipments.begin(),
                             other->GeneratedEquipments.end());
  GrantedModules.insert(GrantedModules.end(), other->GrantedModules.begin(), other->GrantedModules.end());
}

int32_t BattlePassRewardClaimResult::TotalCurrencyAmount() const {
  int64_t sum = 0;
  for (const auto& [type, amount] : CurrencyRewards) sum += amount;
  // The cap covers a total of several types, each within range by itself.
  return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

}  // namespace game
