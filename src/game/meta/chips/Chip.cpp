/*
 * Gives each constructed or cloned chip an id of its own, reports lock changes, compares chips and
 * produces their display texts. IsBetterThan and IsEqualTo both start from HasSameEffect, then add
 * a rarity check or a value check.
 */
#include "game/meta/chips/Chip.h"

#include <algorithm>

#include "engine/util/Approximately.h"
#include "engine/util/Guid.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/equipment/Equipment.h"

namespace game {

Chip::Chip() : chipId(engine::NewGuid()) {}

Chip::Chip(int32_t chipEffectDataId_, EChipRarityType rarity_, EquipmentType slotType_,
           std::vector<EUnitType> targetUnits_, EChipEffectType effectType_, float effectValue_,
           float subEffectValue_, std::string description_)
    : chipId(engine::NewGuid()),
      chipEffectDataId(chipEffectDataId_),
      rarity(rarity_),
      slotType(slotType_),
      targetUnits(std::move(targetUnits_)),
      effectType(effectType_),
      effectValue(effectValue_),
      subEffectValue(subEffectValue_),
      description(std::move(description_)) {}

void Chip::SetLocked(bool locked) {
  // Setting the same state again returns here, so listeners hear only real changes.
  if (_isLocked == locked) return;
  _isLocked = locked;
  OnLockStateChanged.Invoke(locked);
}

std::shared_ptr<Chip> Chip::Clone() const {
  auto copy = std::make_shared<Chip>(*this);
  copy->chipId = engine::NewGuid();
  // A clone is never marked new, whatever the original's flag says.
  copy->IsNew = false;
  return copy;
}

bool Chip::HasSameEffect(const Chip* other) const {
  if (other == nullptr || other->effectType != effectType || other->targetUnits.size() != targetUnits.size())
    return false;
  // Order does not matter: with equal sizes, units listed as A, B match B, A.
  return std::all_of(targetUnits.begin(), targetUnits.end(), [&](EUnitType unit) {
    return std::find(other->targetUnits.begin(), other->targetUnits.end(), unit) != other->targetUnits.end();
  });
}

bool Chip::CanStackWith(const Chip* other) const {
  // The kind check must stay first, as the values of other are read only after it succeeds.
  return IsSameKind(other) && engine::Approximately(effectValue, other->effectValue) &&
         engine::Approximately(subEffectValue, other->subEffectValue);
}

bool Chip::IsBetterThan(const Chip* other) const {
  // The comparison is strict, so of two chips with equal rarity neither is better.
  return other != nullptr && HasSameEffect(other) && static_cast<int32_t>(other->rarity) < static_cast<int32_t>(rarity);
}

bool Chip::IsEqualTo(const Chip* other) const {
  return other != nullptr && HasSameEffect(other) && engine::Approximately(effectValue, other->effectValue) &&
         engine::Approximately(subEffectValue, other->subEffectValue);
}

std::string Chip::GetSlotTypeDisplayName() const { return EquipmentTypeDisplayText(slotType); }

std::string Chip::GetRarityDisplayName() const {
  if (!engine::EnumIsDefined(rarity)) return "Default";
  // Text keys count from 1 while rarity codes can start at 0, so code 0 reads "grade_1".
  const std::string key = "grade_" + std::to_string(static_cast<int32_t>(rarity) + 1);
  return LocalizationManager::GetLocalizedText("LocalizationTables", key);
}

std::string Chip::GetFormattedEffectText() const { return TextUtility::GetFormattedEffectText(this); }

}  // namespace game
