/*
 * Makes deep copies of preset payloads, so that changing a copy's entries leaves the source alone.
 * Equipment and chip entries hold their item behind a shared pointer, so these lists are rebuilt
 * entry by entry with a new item; the skill and minion lists are copied by plain assignment.
 */
#include "game/meta/presets/IPresetCapable.h"

namespace game {

std::shared_ptr<EquipmentPresetData> EquipmentPresetData::DeepCopy() const {
  auto copy = std::make_shared<EquipmentPresetData>();
  for (const auto& entry : equippedEquipments) {
    EquippedEquipmentSaveData item;
    item.equipmentType = entry.equipmentType;
    // Copying the pointer alone would leave both payloads sharing one item. An entry without an
    // item is kept, with its pointer still null.
    if (entry.equipment) item.equipment = std::make_shared<EquipmentItemSaveData>(*entry.equipment);
    copy->equippedEquipments.push_back(std::move(item));
  }
  return copy;
}

std::shared_ptr<ChipPresetData> ChipPresetData::DeepCopy() const {
  auto copy = std::make_shared<ChipPresetData>();
  for (const auto& entry : equippedChips) {
    EquippedChipSaveData item;
    item.equipmentType = entry.equipmentType;
    item.slotIndex = entry.slotIndex;
    if (entry.chip) item.chip = std::make_shared<ChipItemSaveData>(*entry.chip);
    copy->equippedChips.push_back(std::move(item));
  }
  return copy;
}

namespace {

// Works for a payload type that can be default-constructed and has an equippedSkills member, which
// is all the three skill payloads need.
template <class Payload>
std::shared_ptr<Payload> CopyOf(const Payload& source) {
  auto copy = std::make_shared<Payload>();
  copy->equippedSkills = source.equippedSkills;  // plain entries: copied member by member
  return copy;
}

}  // namespace

std::shared_ptr<HeroSkillPresetData> HeroSkillPresetData::DeepCopy() const { return CopyOf(*this); }
std::shared_ptr<UnitSkillPresetData> UnitSkillPresetData::DeepCopy() const { return CopyOf(*this); }
std::shared_ptr<VordanSkillPresetData> VordanSkillPresetData::DeepCopy() const { return CopyOf(*this); }

std::shared_ptr<MinionPresetData> MinionPresetData::DeepCopy() const {
  auto copy = std::make_shared<MinionPresetData>();
  copy->equippedMinionIds = equippedMinionIds;
  return copy;
}

}  // namespace game
