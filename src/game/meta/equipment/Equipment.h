#pragma once
// One equipment entry: an equipped item or an inventory entry (a stack is one entry with a
// quantity). EquipmentManager owns every live instance (shared, so screens and messages hold the
// same object); a copy is a snapshot with the same id and no lock subscribers, `Clone` a new
// entry with a new id.
//
// Enhancement and refinement belong to the slot, not to the item (EquipmentEnhancementData.h).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/util/Event.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"
#include "game/meta/equipment/EquipmentRarity.h"
#include "game/meta/equipment/EquipmentTier.h"
#include "game/meta/equipment/EquipmentType.h"

namespace game {

class Equipment {
 public:
  // A new id, Common Helmet of Tier1, no bonus, quantity 1 (the loader overwrites every field).
  Equipment();
  Equipment(EquipmentRarity rarity, EquipmentType type, EquipmentTier tier, EquipmentBonusType bonusType);

  std::string equipmentId;  // 36-character lower-case GUID
  EquipmentRarity rarity = EquipmentRarity::Common;
  EquipmentType equipmentType = EquipmentType::Helmet;
  EquipmentTier tier = EquipmentTier::Tier1;  // Tier0: the placeholder of an empty slot
  float attackPower = 0.0f;
  EquipmentBonusType bonusType = EquipmentBonusType::None;
  float bonusValue = 0.0f;
  EquipmentBonusType secondaryBonusType = EquipmentBonusType::None;
  float secondaryBonusValue = 0.0f;
  std::string iconPath;
  std::string rarityFramePath;
  int32_t quantity = 1;
  int32_t accumulatedRefineCost = 0;
  // Raised with the new value when the lock flag changes.
  engine::RecordEvent<bool> OnLockStateChanged;

  bool IsLocked() const { return _isLocked; }
  // Writing the current value does nothing; a new value is stored, then announced.
  void SetLocked(bool locked);

  bool IsPlaceholder() const { return tier == EquipmentTier::Tier0; }
  // Rebuilds the two sprite paths from type and rarity.
  void RefreshPaths();

  std::string equipmentName() const { return GetRarityDisplayName() + "-" + GetTypeDisplayName(); }
  std::string GetRarityDisplayName() const;
  std::string GetTypeDisplayName() const;
  std::string GetBonusTypeDisplayName() const;
  std::string GetSecondaryBonusTypeDisplayName() const;

  float GetTotalAttackPower() const { return attackPower; }
  float GetTotalBonusValue() const { return bonusType != EquipmentBonusType::None ? bonusValue : 0.0f; }
  float GetTotalSecondaryBonusValue() const { return secondaryBonusValue; }

  // Up to Rare, same rarity, type and tier, and the same lock state.
  bool CanStackWith(const Equipment* other) const;
  // Every data field copied under a new id (no lock subscribers).
  std::shared_ptr<Equipment> Clone() const;

  static std::string IconPathOf(EquipmentType type);
  static std::string RarityFramePathOf(EquipmentRarity rarity);

 private:
  bool _isLocked = false;
};

// The localised name of a slot type ("equipment_type_*"), "Default" outside the six (chips share it).
std::string EquipmentTypeDisplayText(EquipmentType type);

}  // namespace game
