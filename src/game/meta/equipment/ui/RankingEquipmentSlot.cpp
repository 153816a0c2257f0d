/*
 * Turns ranking payload records into an item and chips of its own and draws them into the slot's
 * widgets. SetEquipmentData is the entry for data: it stores the level, builds and draws the item
 * or falls back to the empty look, then rebuilds the chip map and its markers. The built objects
 * stay in the slot, where a later tap picks them up for the detail popup. Widgets are looked up
 * through references at each use, and a missing one is skipped.
 */
#include "game/meta/equipment/ui/RankingEquipmentSlot.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/chips/ui/ChipSlotWidgets.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/social/rankings/RankingEquipmentDetailPopup.h"
#include "game/ui/core/UIManager.h"

namespace game {

void RankingEquipmentSlot::Initialize(EquipmentType type) {
  _equipmentType = type;
  ShowEmpty();
}

// Copies the record field by field into a new item, casting the payload's numbers to the matching
// enums.
std::shared_ptr<Equipment> RankingEquipmentSlot::BuildEquipment(const RankingEquipmentPayload& payload) {
  auto item = std::make_shared<Equipment>();
  item->equipmentId = payload.equipmentId;
  item->rarity = static_cast<EquipmentRarity>(payload.rarity);
  item->equipmentType = static_cast<EquipmentType>(payload.equipmentType);
  item->tier = static_cast<EquipmentTier>(payload.tier);
  item->attackPower = payload.attackPower;
  item->bonusType = static_cast<EquipmentBonusType>(payload.bonusType);
  item->bonusValue = payload.bonusValue;
  item->secondaryBonusType = static_cast<EquipmentBonusType>(payload.secondaryBonusType);
  item->secondaryBonusValue = payload.secondaryBonusValue;
  return item;
}

// Identity and rarity come from the payload and the slot type from the entry around it, but the
// effect is read from the local chip table by chipEffectDataId. Without a manager or a matching
// row the chip is still built, with effect None, zero values and no targets.
std::shared_ptr<Chip> RankingEquipmentSlot::BuildChip(const RankingEquippedChipPayload& entry,
                                                      const RankingChipPayload& payload) {
  auto* chips = FindManagerQuietly<ChipManager>();
  const ChipEffectData* row = chips != nullptr ? chips->GetChipEffectData(payload.chipEffectDataId) : nullptr;
  auto chip = std::make_shared<Chip>();
  chip->chipId = payload.chipId;
  chip->chipEffectDataId = payload.chipEffectDataId;
  chip->rarity = static_cast<EChipRarityType>(payload.rarity);
  chip->slotType = static_cast<EquipmentType>(entry.equipmentType);
  if (row != nullptr) {
    chip->effectType = row->effectType;
    chip->effectValue = row->effectValue;
    chip->subEffectValue = row->subEffectValue;
    chip->description = row->description;
    chip->targetUnits = row->targetUnits;
  } else {
    chip->effectType = EChipEffectType::None;
    chip->effectValue = 0.0f;
    chip->subEffectValue = 0.0f;
    chip->description.clear();
    chip->targetUnits.clear();
  }
  return chip;
}

void RankingEquipmentSlot::SetEquipmentData(const RankingEquippedEquipmentPayload* equipment, int32_t enhancementLevel,
                                            const std::vector<RankingEquippedChipPayload>* chips) {
  // Stored first because DrawEquipment reads it for the attack bonus.
  _enhancementLevel = enhancementLevel;
  if (equipment != nullptr && equipment->equipment) {
    _equipment = BuildEquipment(*equipment->equipment);
    DrawEquipment();
  } else {
    ShowEmpty();
  }
  // Chips are filled in after the item is drawn, since ShowEmpty clears the map too. Entries
  // without a chip are left out, and if two share a slotIndex the later one wins.
  _equippedChips.clear();
  if (chips != nullptr)
    for (const RankingEquippedChipPayload& entry : *chips)
      if (entry.chip) _equippedChips[entry.slotIndex] = BuildChip(entry, *entry.chip);
  DrawChipMarkers();
}

void RankingEquipmentSlot::DrawEquipment() {
  if (!_equipment) {
    ShowEmpty();
    return;
  }
  const Equipment& item = *_equipment;
  if (engine::Text* tier = _tierText.Get()) {
    tier->SetText(LocalizationManager::GetLocalizedTextFormat("equipment_tier", static_cast<int32_t>(item.tier)));
    tier->gameObject()->SetActive(true);
  }
  // The upgrade row's bonus is added to the base before printing: an attackPower of 120 with an
  // attackValue of 30 puts 150 after the plus sign. At level 0, or when no row is found, the base
  // stands alone.
  if (engine::Text* attack = _enhancementLevelText.Get()) {
    float value = item.attackPower;
    if (_enhancementLevel >= 1)
      if (auto* manager = FindManagerQuietly<EquipmentManager>())
        if (const EquipmentUpgradeData* row = manager->GetEquipmentUpgradeData(_enhancementLevel))
          value += static_cast<float>(row->attackValue);
    attack->SetText(engine::Format("{0} + {1}", LocalizationManager::GetLocalizedText("ui_attack"), value));
    attack->gameObject()->SetActive(true);
  }
  if (engine::Image* icon = _equipmentIcon.Get())
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetEquipmentIconPath(item.equipmentType))) {
      icon->SetSprite(std::move(sprite));
      // White lifts the tint that ShowEmpty puts on the icon.
      icon->SetColor(engine::Color::White());
    }
  if (engine::Image* frame = _rarityBackground.Get())
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetEquipmentRarityFramePath(item.rarity))) {
      frame->SetSprite(std::move(sprite));
      frame->gameObject()->SetActive(true);
    }
}

// Drops the item and chips as well as the visuals, so a tap does nothing afterwards. The icon
// object stays active to carry the empty look, while the texts and the frame are hidden until
// DrawEquipment shows them again.
void RankingEquipmentSlot::ShowEmpty() {
  _equipment.reset();
  _equippedChips.clear();
  if (engine::Text* tier = _tierText.Get()) {
    tier->SetText("");
    tier->gameObject()->SetActive(false);
  }
  if (engine::Text* attack = _enhancementLevelText.Get()) attack->gameObject()->SetActive(false);
  if (engine::Image* icon = _equipmentIcon.Get()) {
    if (_emptySlotSprite) icon->SetSprite(_emptySlotSprite);
    icon->SetColor(_emptySlotColor);
  }
  if (engine::Image* frame = _rarityBackground.Get()) frame->gameObject()->SetActive(false);
  DrawChipMarkers();
}

// Marker i shows the chip stored under key i, counted from 0. With two markers, a chip at
// slotIndex 2 gets no marker but stays in the map that goes to the popup.
void RankingEquipmentSlot::DrawChipMarkers() {
  for (size_t i = 0; i < _chipSlotIndicators.size(); ++i) {
    ChipSlotIndicator* marker = _chipSlotIndicators[i].Get();
    if (marker == nullptr) continue;
    auto found = _equippedChips.find(static_cast<int32_t>(i));
    if (found != _equippedChips.end() && found->second) marker->SetState(EChipSlotState::Equipped, found->second);
    else marker->SetState(EChipSlotState::Empty, nullptr);
  }
}

void RankingEquipmentSlot::OnPointerClick(engine::PointerEventData&) {
  if (!_equipment) return;  // an empty slot has nothing to show
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    ui->Show<RankingEquipmentDetailPopup>(UIParams{_equipment, _equippedChips, _enhancementLevel});
}

}  // namespace game
