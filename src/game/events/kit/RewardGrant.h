#pragma once
// Grants event rewards through the wallet and answers exactly what the player got: a box or a
// kit as what it opened into, generated chips and equipment listed, a line the wallet refused
// left out (and reported as false). Amounts below 1 grant nothing and are not listed.

#include <cstdint>
#include <map>
#include <string_view>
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
  // False when the wallet refused the line (nothing is added to `into`). `callerMember` tags the
  // wallet's change with the granting operation.
  static bool Grant(CurrencyManager& wallet, ECurrencyType type, int32_t amount, GrantedRewards& into,
                    bool autoSave = true, std::string_view callerMember = "RewardGrant");
};

}  // namespace game
