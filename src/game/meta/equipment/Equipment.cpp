/*
 * Implements one equipment entry: its identity, lock flag, sprite paths, display names and
 * stacking test. Sprite paths are built from enum member names, while rarity and type names come
 * from localisation keys. Bonus names are asked of the equipment manager when one is found. The
 * stored paths do not follow later changes of type or rarity until RefreshPaths runs.
 */
#include "game/meta/equipment/Equipment.h"

#include "engine/util/Guid.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/equipment/EquipmentManager.h"

namespace game {

namespace {

// Falls back to the enum member name when there is no manager or it has no name for the type, so a
// label can still be shown.
std::string BonusDisplayNameOf(EquipmentBonusType type) {
  if (auto* manager = FindManagerQuietly<EquipmentManager>()) {
    std::string name = manager->GetEquipmentBonusTypeName(type);
    if (!name.empty()) return name;
  }
  return engine::EnumToString(type);
}

}  // namespace

Equipment::Equipment() : equipmentId(engine::NewGuid()) {}

// Bonus values and attack power stay 0 and both sprite paths stay empty; the caller fills them in
// afterwards.
Equipment::Equipment(EquipmentRarity rarity_, EquipmentType type, EquipmentTier tier_, EquipmentBonusType bonusType_)
    : equipmentId(engine::NewGuid()), rarity(rarity_), equipmentType(type), tier(tier_), bonusType(bonusType_) {}

void Equipment::SetLocked(bool locked) {
  if (_isLocked == locked) return;
  // Stored before the event is raised, so a subscriber that calls IsLocked already reads the new
  // value.
  _isLocked = locked;
  OnLockStateChanged.Invoke(locked);
}

void Equipment::RefreshPaths() {
  iconPath = IconPathOf(equipmentType);
  rarityFramePath = RarityFramePathOf(rarity);
}

// The member name is part of the path: Helmet gives "Sprites/UI/Equipment/item_Gear_Helmet".
// Renaming a member therefore means renaming its sprite.
std::string Equipment::IconPathOf(EquipmentType type) {
  return "Sprites/UI/Equipment/item_Gear_" + engine::EnumToString(type);
}

std::string Equipment::RarityFramePathOf(EquipmentRarity rarity) {
  return "Sprites/UI/ItemFrame/UI_frame_item_" + engine::EnumToString(rarity);
}

std::string Equipment::GetRarityDisplayName() const {
  switch (rarity) {
    case EquipmentRarity::Common: return LocalizationManager::GetLocalizedText("equipment_rarity_common");
    case EquipmentRarity::Uncommon: return LocalizationManager::GetLocalizedText("equipment_rarity_uncommon");
    case EquipmentRarity::Rare: return LocalizationManager::GetLocalizedText("equipment_rarity_rare");
    case EquipmentRarity::Epic: return LocalizationManager::GetLocalizedText("equipment_rarity_epic");
    case EquipmentRarity::Legendary: return LocalizationManager::GetLocalizedText("equipment_rarity_legendary");
  }
  // Reached only by a value outside the five rarities, for instance one cast from a raw number.
  return "Default";
}

std::string Equipment::GetTypeDisplayName() const { return EquipmentTypeDisplayText(equipmentType); }

std::string Equipment::GetBonusTypeDisplayName() const { return BonusDisplayNameOf(bonusType); }
std::string Equipment::GetSecondaryBonusTypeDisplayName() const { return BonusDisplayNameOf(secondaryBonusType); }

bool Equipment::CanStackWith(const Equipment* other) const {
  if (other == nullptr) return false;
  // Compares the numeric enum values, so it relies on rarities being numbered in ascending order.
  // Testing this side is enough, because the next check requires both rarities to be equal.
  if (static_cast<int32_t>(rarity) > static_cast<int32_t>(EquipmentRarity::Rare)) return false;
  // The lock state has to match as well, so a locked entry does not merge with an unlocked one.
  return rarity == other->rarity && equipmentType == other->equipmentType && tier == other->tier &&
         _isLocked == other->_isLocked;
}

std::shared_ptr<Equipment> Equipment::Clone() const {
  // The member-wise copy also carries over quantity, accumulated refine cost and the lock flag.
  auto copy = std::make_shared<Equipment>(*this);
  // Without a new id the copy and its source could not be told apart by equipmentId.
  copy->equipmentId = engine::NewGuid();
  return copy;
}

// A free function, so code that has only a slot type can get its name without an Equipment.
std::string EquipmentTypeDisplayText(EquipmentType type) {
  switch (type) {
    case EquipmentType::Shield: return LocalizationManager::GetLocalizedText("equipment_type_shield");
    case EquipmentType::Helmet: return LocalizationManager::GetLocalizedText("equipment_type_helmet");
    case EquipmentType::Armor: return LocalizationManager::GetLocalizedText("equipment_type_armor");
    case EquipmentType::Weapon: return LocalizationManager::GetLocalizedText("equipment_type_weapon");
    case EquipmentType::EnergyCore: return LocalizationManager::GetLocalizedText("equipment_type_core");
    case EquipmentType::Boots: return LocalizationManager::GetLocalizedText("equipment_type_boots");
  }
  return "Default";
}

}  // namespace game
