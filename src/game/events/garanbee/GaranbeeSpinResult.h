#pragma once
// One garanbee spin as the manager ran it, for the board and the tab: refused (Success false,
// with the refusal text where there is one) or the won slot and what its grant produced.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/meta/chips/Chip.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/equipment/Equipment.h"

namespace game {

struct GaranbeeSpinResult {
  bool Success = false;
  std::string ErrorMessage;
  int32_t WinningIndex = 0;
  ECurrencyType RewardType = ECurrencyType::None;
  int32_t RewardAmount = 0;
  bool IsTargetItem = false;
  std::map<ECurrencyType, int32_t> ObtainedRewards;
  std::vector<Chip> GeneratedChips;
  std::vector<Equipment> GeneratedEquipments;
};

}  // namespace game
