#pragma once
// Grants event rewards through the wallet and answers exactly what the player got: a box or a
// kit as what it opened into, generated chips and equipment listed, a line the wallet refused
// left out (and reported as false). Amounts below 1 grant nothing and are not listed.

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "game/meta/chips/Chip.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/equipment/Equipment.h"

namespace game {

class CurrencyManager;

struct GrantedRewards {
  std::map<ECurrencyType, int32_t> currencies;
  std::vector<Chip> chips;
  std::vector<Equipment> equipments;

  bool Empty() const { return currencies.empty() && chips.empty() && equipments.empty(); }
};

class RewardGrant {
 public:
  using Line = std::pair<ECurrencyType, int32_t>;

  // False when the wallet refused the line (nothing is added to `into`). `callerMember` tags the
  // wallet's change with the granting operation.
  static bool Grant(CurrencyManager& wallet, ECurrencyType type, int32_t amount, GrantedRewards& into,
                    bool autoSave = true, std::string_view callerMember = "RewardGrant");
  // Every line in order, or none: a line the wallet cannot take now (CanReceive) refuses the whole
  // reward before anything changes; a line refused half-way undoes the earlier ones (the wallet's
  // amounts put back without a change message, so nothing counts them as spent, and the chips and
  // equipment they generated taken out again). False comes back with `into` untouched.
  static bool GrantAll(CurrencyManager& wallet, const std::vector<Line>& lines, GrantedRewards& into,
                       bool autoSave = true, std::string_view callerMember = "RewardGrant");
  // A package bought with a currency: the price is tested (the wallet's shortage popups shown) and
  // taken with a save, then `grant` runs; a grant that answers false or fails by an error (logged
  // as "<logOwner> 패키지 지급 실패: id=<packageId> - <message>") gives the price back. True only
  // when both the price and the grant went through.
  static bool PayThenGrant(CurrencyManager& wallet, ECurrencyType costType, int32_t costAmount, int32_t packageId,
                           std::string_view logOwner, const std::function<bool()>& grant);
};

}  // namespace game
