#pragma once
// The gear records of a ranking profile snapshot (the server's copy of another player's equipped
// items, socketed chips and slot enhancement levels), read from its JSON entries. A record that
// is not an object, or a member of the wrong kind, leaves the defaults.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Json.h"

namespace game {

struct RankingEquipmentPayload {
  std::string equipmentId;
  int32_t rarity = 0;
  int32_t equipmentType = 0;
  int32_t tier = 0;
  float attackPower = 0.0f;
  int32_t bonusType = 0;
  float bonusValue = 0.0f;
  int32_t secondaryBonusType = 0;
  float secondaryBonusValue = 0.0f;
  VORDAN_JSON_FIELDS(RankingEquipmentPayload, equipmentId, rarity, equipmentType, tier, attackPower, bonusType, bonusValue,
                     secondaryBonusType, secondaryBonusValue)
};

struct RankingEquippedEquipmentPayload {
  int32_t equipmentType = 0;
  std::optional<RankingEquipmentPayload> equipment;
  VORDAN_JSON_FIELDS(RankingEquippedEquipmentPayload, equipmentType, equipment)
};

struct RankingChipPayload {
  std::string chipId;
  int32_t chipEffectDataId = 0;
  int32_t rarity = 0;
  VORDAN_JSON_FIELDS(RankingChipPayload, chipId, chipEffectDataId, rarity)
};

struct RankingEquippedChipPayload {
  int32_t equipmentType = 0;
  int32_t slotIndex = 0;
  std::optional<RankingChipPayload> chip;
  VORDAN_JSON_FIELDS(RankingEquippedChipPayload, equipmentType, slotIndex, chip)
};

struct RankingEquipmentEnhancementPayload {
  int32_t equipmentType = 0;
  int32_t enhancementLevel = 0;
  VORDAN_JSON_FIELDS(RankingEquipmentEnhancementPayload, equipmentType, enhancementLevel)
};

}  // namespace game
