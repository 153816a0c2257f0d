/*
 * Shows one equipment piece and its chips from data handed over at opening. Opened checks the
 * parameters, stores them, selects the chip tab and then fills both tabs in one pass, so switching
 * tabs afterwards mainly changes which content is visible. Closed drops the stored equipment and
 * chips. The methods that write equipment data start from UpdateEquipmentInfo and
 * UpdateEquipmentStats, which return early while no equipment is held.
 */
#include "game/social/rankings/RankingEquipmentDetailPopup.h"

#include <any>

#include "engine/object/GameObject.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/social/SocialUi.h"
#include "game/ui/core/UIManager.h"

namespace game {

using social_ui::SetShown;

void RankingEquipmentDetailPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* b = _closeButton.Get()) b->onClick.Add(this, [this] { OnCloseClicked(); });
  if (engine::Button* b = _backgroundCloseButton.Get()) b->onClick.Add(this, [this] { OnCloseClicked(); });
  if (engine::Button* b = _chipStatTabButton.Get()) b->onClick.Add(this, [this] { OnChipTabClicked(); });
  if (engine::Button* b = _equipmentStatTabButton.Get()) b->onClick.Add(this, [this] { OnEquipmentTabClicked(); });
}

void RankingEquipmentDetailPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, and it needs
  // the exact stored type. A caller that passes a raw Equipment pointer, or another map type for
  // the chips, therefore ends in the error branch below.
  const auto* equipment = param.size() >= 2 ? std::any_cast<std::shared_ptr<Equipment>>(&param[0]) : nullptr;
  const ChipsBySlot* chips = param.size() >= 2 ? std::any_cast<ChipsBySlot>(&param[1]) : nullptr;
  // Both the equipment and the chip map are required, though the map may be empty. On failure
  // nothing is stored and the popup asks to be hidden again.
  if (equipment == nullptr || !*equipment || chips == nullptr) {
    RLog::LogError("[RankingEquipmentDetailPopup] 잘못된 파라미터입니다.");
    OnCloseClicked();
    return;
  }
  _equipment = *equipment;
  _chips = *chips;
  // The level is optional: a missing third parameter, or one that is not an int32_t, counts as 0,
  // which shows no enhancement text.
  const int32_t* level = param.size() >= 3 ? std::any_cast<int32_t>(&param[2]) : nullptr;
  _enhancementLevel = level != nullptr ? *level : 0;
  _currentTab = TabType::Equipment;  // so that the Chip tab is a change
  SelectTab(TabType::Chip);
  RefreshDisplay();
}

// Releases this popup's share of the equipment and its chips before the base class finishes
// closing.
void RankingEquipmentDetailPopup::Closed(const UIParams& param) {
  _equipment.reset();
  _chips.clear();
  UIBase::Closed(param);
}

void RankingEquipmentDetailPopup::OnCloseClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void RankingEquipmentDetailPopup::SelectTab(TabType tab) {
  // Tapping the tab that is already selected does nothing, which is why Opened has to set the
  // other tab first.
  if (tab == _currentTab) return;
  _currentTab = tab;
  UpdateTabVisuals();
  if (tab == TabType::Chip) UpdateChipSlots();
}

void RankingEquipmentDetailPopup::RefreshDisplay() {
  UpdateTabVisuals();
  UpdateChipSlots();
  UpdateEquipmentInfo();
  UpdateEquipmentStats();
}

void RankingEquipmentDetailPopup::UpdateTabVisuals() {
  const bool chip = _currentTab == TabType::Chip;
  // The two alphas are swapped between the tabs, so one tab is drawn as selected and the other as
  // faded.
  if (engine::CanvasGroup* g = _chipTabCanvasGroup.Get()) g->SetAlpha(chip ? _selectedAlpha : _fadedAlpha);
  if (engine::CanvasGroup* g = _equipmentTabCanvasGroup.Get()) g->SetAlpha(chip ? _fadedAlpha : _selectedAlpha);
  SetShown(_chipStatContent.Get(), chip);
  SetShown(_equipmentStatContent.Get(), !chip);
}

// The position in the display list is the slot index looked up in the chip map. With three
// displays and chips at keys 0 and 2, displays 0 and 2 show a chip and display 1 is set to Empty.
// A key at or beyond the list size is not shown, and a null chip counts as an empty slot.
void RankingEquipmentDetailPopup::UpdateChipSlots() {
  for (size_t k = 0; k < _chipSlotDisplays.size(); ++k) {
    ChipSlotDisplay* display = _chipSlotDisplays[k].Get();
    if (display == nullptr) continue;
    auto chip = _chips.find(static_cast<int32_t>(k));
    // CantUnequip is the state used for every filled slot here, in keeping with a view that
    // changes nothing.
    if (chip != _chips.end() && chip->second) display->SetState(EChipSlotState::CantUnequip, chip->second);
    else display->SetState(EChipSlotState::Empty, nullptr);
  }
}

std::string RankingEquipmentDetailPopup::GetRarityLocalizedName(EquipmentRarity rarity) {
  switch (rarity) {
    case EquipmentRarity::Common: return LocalizationManager::GetLocalizedText("equipment_rarity_common");
    case EquipmentRarity::Uncommon: return LocalizationManager::GetLocalizedText("equipment_rarity_uncommon");
    case EquipmentRarity::Rare: return LocalizationManager::GetLocalizedText("equipment_rarity_rare");
    case EquipmentRarity::Epic: return LocalizationManager::GetLocalizedText("equipment_rarity_epic");
    case EquipmentRarity::Legendary: return LocalizationManager::GetLocalizedText("equipment_rarity_legendary");
  }
  // Reached when the rarity holds a number outside the listed values, which a cast from stored or
  // received data can produce.
  return LocalizationManager::GetLocalizedText("common_unknown");
}

std::string RankingEquipmentDetailPopup::GetEquipmentTypeLocalizedName(EquipmentType type) {
  // The value is checked first, so a number that is no declared type gets the unknown text instead
  // of going to EquipmentTypeDisplayText.
  return engine::EnumIsDefined(type) ? EquipmentTypeDisplayText(type)
                                     : LocalizationManager::GetLocalizedText("common_unknown");
}

std::string RankingEquipmentDetailPopup::AttackPowerText(float attackPower) {
  // The conversion saturates because a plain cast of a float outside the int64_t range is
  // undefined behaviour in C++. For example, 1234567 is written as "1,234,567".
  return engine::Format("{0:N0}", engine::SaturateFloatToInt64(attackPower));
}

std::string RankingEquipmentDetailPopup::FormatBonusValue(EquipmentBonusType, float value) {
  // One format serves all bonus types, so the type is not read: 12.5 becomes "+12.5" and 3 becomes
  // "+3.0".
  return engine::Format("+{0:F1}", value);
}

void RankingEquipmentDetailPopup::UpdateEquipmentInfo() {
  if (!_equipment) return;
  if (engine::Text* t = _equipmentNameText.Get())
    t->SetText(GetRarityLocalizedName(_equipment->rarity) + "-" + GetEquipmentTypeLocalizedName(_equipment->equipmentType));
  if (engine::Text* t = _equipmentTierText.Get())
    t->SetText(LocalizationManager::GetLocalizedTextFormat(
        "equipment_tier", std::vector<engine::FormatArg>{static_cast<int32_t>(_equipment->tier)}));
  // Level 3 gives "+3"; level 0 gives an empty text, which also clears what an earlier piece left
  // there.
  if (engine::Text* t = _enhancementLevelText.Get())
    t->SetText(_enhancementLevel >= 1 ? "+" + std::to_string(_enhancementLevel) : std::string());
  if (RarityLabelComponent* label = _rarityLabel.Get()) label->Initialize(_equipment->rarity);
  if (engine::Image* icon = _equipmentIcon.Get()) {
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetEquipmentIconPath(_equipment->equipmentType)))
      icon->SetSprite(sprite);
  }
  if (engine::Image* frame = _equipmentBackground.Get()) {
    if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetEquipmentRarityFramePath(_equipment->rarity)))
      frame->SetSprite(sprite);
  }
}

void RankingEquipmentDetailPopup::UpdateEquipmentStats() {
  if (!_equipment) return;
  if (engine::Text* t = _baseAttackPowerText.Get())
    t->SetText(AttackPowerText(_equipment->attackPower));
  if (engine::Text* t = _enhancementAttackPowerText.Get()) {
    // Below level 1 the text is hidden. From level 1 the bonus comes from the upgrade table row
    // for that level, and the text is shown again because an earlier piece may have hidden it.
    if (_enhancementLevel < 1) {
      SetShown(t, false);
    } else if (EquipmentManager* equipment = FindManagerQuietly<EquipmentManager>()) {
      if (const EquipmentUpgradeData* row = equipment->GetEquipmentUpgradeData(_enhancementLevel)) {
        t->SetText(engine::Format("+{0:N0}", row->attackValue));
        SetShown(t, true);
      }
    }
  }
  UpdateBonusStats();
}

// Reads _equipment without a check, so call it only after one, as UpdateEquipmentStats does. The
// two bonuses are independent: with only the secondary one set, the panel is shown with the first
// pair hidden and the second pair filled.
void RankingEquipmentDetailPopup::UpdateBonusStats() {
  const bool first = _equipment->bonusType != EquipmentBonusType::None;
  const bool second = _equipment->secondaryBonusType != EquipmentBonusType::None;
  SetShown(_additionalStatsPanel.Get(), first || second);
  auto bonus = [](engine::Text* name, engine::Text* value, bool shown, const std::string& label, EquipmentBonusType type,
                  float amount) {
    // A label and its value are handled as a pair: if either text is missing from the layout, the
    // other is left untouched.
    if (name == nullptr || value == nullptr) return;
    if (shown) {
      name->SetText(label);
      value->SetText(FormatBonusValue(type, amount));
    }
    SetShown(name, shown);
    SetShown(value, shown);
  };
  bonus(_firstBonusStatText.Get(), _firstBonusValueText.Get(), first, _equipment->GetBonusTypeDisplayName(),
        _equipment->bonusType, _equipment->bonusValue);
  bonus(_secondBonusStatText.Get(), _secondBonusValueText.Get(), second, _equipment->GetSecondaryBonusTypeDisplayName(),
        _equipment->secondaryBonusType, _equipment->secondaryBonusValue);
}

}  // namespace game
