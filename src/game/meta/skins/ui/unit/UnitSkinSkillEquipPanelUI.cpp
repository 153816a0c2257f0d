/*
 * Decides which slot a skill goes into and which items of the list are visible. Each time the list
 * is shown, the unit filter is rebuilt from the unlocked skins and then applied to the items.
 * Filtering only switches item objects on and off, so hidden items stay in the list and can come
 * back.
 */
#include "game/meta/skins/ui/unit/UnitSkinSkillEquipPanelUI.h"

#include <optional>

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/equipment/EquipmentFilterButtons.h"

namespace game {

void UnitSkinSkillEquipPanelUI::OnDestroy() {
  SkinSkillEquipPanelUI::OnDestroy();
  if (engine::Button* all = _unitFilterAllButton.Get()) all->onClick.RemoveAll(this);
}

std::vector<engine::Ref<UnitSkinSkillItemUI>> UnitSkinSkillEquipPanelUI::SkillItems() const {
  std::vector<engine::Ref<UnitSkinSkillItemUI>> out;
  // Items of another type are left out by the cast.
  for (const auto& ref : Items())
    if (auto* item = dynamic_cast<UnitSkinSkillItemUI*>(ref.Get())) out.emplace_back(item);
  return out;
}

// The slot already serving the skin's unit while it has room, else the first empty slot.
int32_t UnitSkinSkillEquipPanelUI::ChooseSlot(const SkinSourceRow& row) {
  const UnitSkinManager* skins = _skins.manager();
  const UnitSkinRow data = UnitSkinSource::RowOf(row);
  if (skins == nullptr || !data) return -1;
  for (int32_t slot = 0; slot < UnitSkinManager::SKILL_SLOT_COUNT; ++slot) {
    // With two skills of this unit in slot 0 and one in slot 1, slot 0 fails the count test and 1
    // is returned.
    const std::optional<EUnitType> unit = skins->GetSlotTargetUnit(slot);
    if (unit && *unit == data->targetUnit && skins->GetEquippedCountInSlot(slot) < 2) return slot;
  }
  return FirstEmptySlot();
}

void UnitSkinSkillEquipPanelUI::OnListShown() {
  // Cleared before the buttons are set up and the filter runs, so neither starts from choices made
  // earlier.
  _selectedUnitTypes.clear();
  SetupUnitFilterButtons();
  ApplyFilter();
}

void UnitSkinSkillEquipPanelUI::SetupUnitFilterButtons() {
  // A set, so two skins of one unit give a single entry.
  std::set<EUnitType> inUse;
  for (const SkinSourceRow& row : UnlockedSkins())
    if (const UnitSkinRow data = UnitSkinSource::RowOf(row); data && data->targetUnit != EUnitType::None) inUse.insert(data->targetUnit);
  UnitFilterRow::SetupUnitFilterButtons(inUse);
}

void UnitSkinSkillEquipPanelUI::ApplyFilter() {
  for (const auto& ref : SkillItems())
    if (UnitSkinSkillItemUI* item = ref.Get()) item->gameObject()->SetActive(IsUnitShown(item->GetTargetUnitType()));
}

}  // namespace game
