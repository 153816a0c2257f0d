#include "game/events/kit/RewardGrant.h"

#include "game/meta/currency/CurrencyManager.h"

namespace game {

bool RewardGrant::Grant(CurrencyManager& wallet, ECurrencyType type, int32_t amount, GrantedRewards& into,
                        bool autoSave, std::string_view callerMember) {
  if (amount < 1) return true;
  CurrencyManager::CurrencyMap obtained;
  std::vector<Chip> chips;
  std::vector<Equipment> equipments;
  if (!wallet.ModifyCurrency(type, amount, obtained, chips, equipments, false, autoSave, callerMember)) return false;
  for (const auto& [obtainedType, obtainedAmount] : obtained) into.currencies[obtainedType] += obtainedAmount;
  into.chips.insert(into.chips.end(), chips.begin(), chips.end());
  into.equipments.insert(into.equipments.end(), equipments.begin(), equipments.end());
  return true;
}

}  // namespace game
