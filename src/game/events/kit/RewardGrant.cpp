#include "game/events/kit/RewardGrant.h"

#include <exception>
#include <string>

#include "game/core/util/RLog.h"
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

bool RewardGrant::GrantAll(CurrencyManager& wallet, const std::vector<Line>& lines, GrantedRewards& into,
                           bool autoSave, std::string_view callerMember) {
  GrantedRewards granted;
  const auto takeBack = [&] {
    for (const auto& [creditedType, creditedAmount] : granted.currencies)
      wallet.ModifyCurrency(creditedType, -creditedAmount, false, autoSave, callerMember);
  };
  for (const auto& [type, amount] : lines) {
    bool accepted = false;
    try {
      accepted = Grant(wallet, type, amount, granted, autoSave, callerMember);
    } catch (...) {
      takeBack();
      throw;
    }
    if (accepted) continue;
    takeBack();
    return false;
  }
  for (const auto& [type, amount] : granted.currencies) into.currencies[type] += amount;
  into.chips.insert(into.chips.end(), granted.chips.begin(), granted.chips.end());
  into.equipments.insert(into.equipments.end(), granted.equipments.begin(), granted.equipments.end());
  return true;
}

bool RewardGrant::PayThenGrant(CurrencyManager& wallet, ECurrencyType costType, int32_t costAmount, int32_t packageId,
                               std::string_view logOwner, const std::function<bool()>& grant) {
  if (!wallet.CanAfford(costType, costAmount, true)) return false;
  if (!wallet.SpendCurrency(costType, costAmount, true)) return false;
  bool granted = false;
  try {
    granted = grant();
  } catch (...) {
    RLog::LogError(std::string(logOwner) + " 패키지 지급 실패: id=" + std::to_string(packageId) + " - " +
                   RLog::MessageOf(std::current_exception()));
  }
  if (granted) return true;
  // The grant failed after the price was taken: the price goes back.
  wallet.ModifyCurrency(costType, costAmount, false, true, "PurchasePackageWithCurrencyAsync");
  return false;
}

}  // namespace game
