/*
 * Shows the item in one equipment slot as a popup with a chip page and a stats page. Opened looks
 * up the managers, resolves the slot's item from the EquipmentType parameter, and then SelectTab
 * and RefreshDisplay push everything to the widgets. Chip slots are keyed by slot type, so they
 * are drawn even when the slot holds no item, while the item's texts need _currentEquipment. Chip
 * actions go through ChipManager and redraw the slots on success. The workshop buttons hand over
 * to another popup and then hide this one.
 */
#include "game/meta/equipment/ui/EquipmentDetailPopup.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/chips/ui/ChipSlotWidgets.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/equipment/ui/workshop/EquipmentWorkShopPopup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/RarityLabelComponent.h"
#include "game/ui/widgets/WidgetSetters.h"

namespace game {

namespace {

// The numeric value of the rarity indexes the table, so the key order must follow the enum's
// values: 3 gives equipment_rarity_epic. A value outside 0 to 4 gets common_unknown rather than
// reading past the array.
const char* RarityKey(EquipmentRarity rarity) {
  static constexpr const char* keys[] = {"equipment_rarity_common", "equipment_rarity_uncommon", "equipment_rarity_rare",
                                         "equipment_rarity_epic", "equipment_rarity_legendary"};
  const auto i = static_cast<int32_t>(rarity);
  return i >= 0 && i < 5 ? keys[i] : "common_unknown";
}

// Works like RarityKey, with six entries: value 3 gives equipment_type_weapon, while -1 or 6 gives
// common_unknown. A new slot type needs both a key here and a higher bound in the check.
const char* TypeKey(EquipmentType type) {
  static constexpr const char* keys[] = {"equipment_type_shield", "equipment_type_helmet", "equipment_type_armor",
                                         "equipment_type_weapon", "equipment_type_core",   "equipment_type_boots"};
  const auto i = static_cast<int32_t>(type);
  return i >= 0 && i < 6 ? keys[i] : "common_unknown";
}


}  // namespace

void EquipmentDetailPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // Hiding destroys the popup, so _currentEquipment and the tab start from their defaults at the
  // next opening.
  uiOptions.isDestroyOnHide = true;
  // A button reference that isn't set is skipped, so a layout may leave out some of the five
  // buttons. Listeners are registered under this, the key that OnDestroy uses to remove them.
  auto bind = [this](const engine::Ref<engine::Button>& button, void (EquipmentDetailPopup::*action)()) {
    if (engine::Button* b = button.Get()) b->onClick.Add(this, action);
  };
  bind(_chipStatTabButton, &EquipmentDetailPopup::OnChipTabClicked);
  bind(_equipmentStatTabButton, &EquipmentDetailPopup::OnEquipmentTabClicked);
  bind(_enhanceButton, &EquipmentDetailPopup::OnEnhanceButtonClicked);
  bind(_refineButton, &EquipmentDetailPopup::OnRefineButtonClicked);
  bind(_closeButton, &EquipmentDetailPopup::OnCloseButtonClicked);
}

// Takes this popup's listeners off the same five buttons that OnCreate bound. A button added there
// must be added here too, or it would keep a listener pointing to a destroyed popup.
void EquipmentDetailPopup::OnDestroy() {
  for (engine::Button* b : {_chipStatTabButton.Get(), _equipmentStatTabButton.Get(), _enhanceButton.Get(),
                            _refineButton.Get(), _closeButton.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
}

void EquipmentDetailPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The managers must be fetched before SelectTab, because the chip page it draws reads
  // _chipManager. Each pointer may be null, and its users check for that.
  _equipmentManager = FindManagerQuietly<EquipmentManager>();
  _chipManager = FindManagerQuietly<ChipManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  if (!param.empty())
    if (const auto* type = std::any_cast<EquipmentType>(&param[0])) {
      _currentEquipmentType = *type;
      if (EquipmentManager* manager = _equipmentManager) {
        auto found = manager->EquippedItems().find(*type);
        // A slot with nothing equipped still sets the type but leaves _currentEquipment null,
        // which RefreshDisplay takes as its signal to stop.
        if (found != manager->EquippedItems().end()) _currentEquipment = found->second;
      }
    }
  // SelectTab draws the chip slots by itself, which matters for an empty slot: RefreshDisplay then
  // returns before it reaches them.
  SelectTab(PopupTabType::Chip);
  RefreshDisplay();
}

void EquipmentDetailPopup::SelectTab(PopupTabType tab) {
  _currentTab = tab;
  UpdateTabVisuals();
  if (tab == PopupTabType::Chip) UpdateChipSlots();
}

// Guards the Update methods for info and stats, which dereference _currentEquipment without a
// check of their own. Call those only through here or after the same test.
void EquipmentDetailPopup::RefreshDisplay() {
  if (!_currentEquipment) return;
  UpdateEquipmentInfo();
  UpdateEquipmentStats();
  if (_currentTab == PopupTabType::Chip) UpdateChipSlots();
}

// Needs a non-null _currentEquipment. An icon or frame whose sprite can't be loaded keeps the
// sprite it already had.
void EquipmentDetailPopup::UpdateEquipmentInfo() {
  const Equipment& item = *_currentEquipment;
  if (engine::Image* icon = _equipmentIcon.Get())
    if (auto sprite = ResourceUtility::LoadSprite(item.iconPath)) icon->SetSprite(std::move(sprite));
  if (engine::Image* frame = _equipmentBackground.Get())
    if (auto sprite = ResourceUtility::LoadSprite(item.rarityFramePath)) frame->SetSprite(std::move(sprite));
  if (RarityLabelComponent* label = _rarityLabel.Get()) label->Initialize(item.rarity);
  widgets::SetText(_equipmentNameText, LocalizationManager::GetLocalizedText(RarityKey(item.rarity)) + "-" +
                                  LocalizationManager::GetLocalizedText(TypeKey(item.equipmentType)));
  widgets::SetText(_equipmentTierText,
          LocalizationManager::GetLocalizedTextFormat("equipment_tier_suffix", static_cast<int32_t>(item.tier)));
  if (engine::Text* level = _enhancementLevelText.Get()) {
    auto* manager = _equipmentManager;
    // The enhancement level is asked for by slot type, not by item, and shows as 0 when there is
    // no manager.
    const int32_t enhancement = manager != nullptr ? manager->GetEnhancementLevel(_currentEquipmentType) : 0;
    level->SetText(LocalizationManager::GetLocalizedTextFormat("equipment_level_suffix", enhancement));
    level->gameObject()->SetActive(true);
  }
}

// The item's own attack and the slot's enhancement bonus are shown as two separate numbers, not as
// a sum. F0 drops the decimals, so an attack power of 125.0 reads +125.
void EquipmentDetailPopup::UpdateEquipmentStats() {
  const Equipment& item = *_currentEquipment;
  widgets::SetText(_baseAttackPowerText, engine::Format("+{0:F0}", item.attackPower));
  auto* manager = _equipmentManager;
  const float enhancement = manager != nullptr ? manager->GetEnhancementAttackBonus(_currentEquipmentType) : 0.0f;
  widgets::SetText(_enhancementAttackPowerText, engine::Format("+{0:F0}", enhancement));
  UpdateAdditionalStats();
}

void EquipmentDetailPopup::UpdateAdditionalStats() {
  const Equipment& item = *_currentEquipment;
  engine::GameObject* panel = _additionalStatsPanel.Get();
  // The panel needs a rarity above Rare and at least one bonus. An Epic item with only a secondary
  // bonus shows the panel with the first pair of texts blank and the second filled; a Rare item
  // hides it whatever its bonuses are.
  const bool show = item.rarity > EquipmentRarity::Rare &&
                    (item.bonusType != EquipmentBonusType::None || item.secondaryBonusType != EquipmentBonusType::None);
  if (panel != nullptr) panel->SetActive(show);
  if (!show) return;
  auto* manager = _equipmentManager;
  auto name = [manager](EquipmentBonusType type) { return manager != nullptr ? manager->GetEquipmentBonusTypeName(type) : ""; };
  const bool first = item.bonusType != EquipmentBonusType::None;
  widgets::SetText(_firstBonusStatText, first ? name(item.bonusType) : "");
  widgets::SetText(_firstBonusValueText, first ? engine::Format("+{0:F0}", item.GetTotalBonusValue()) : "");
  const bool second = item.secondaryBonusType != EquipmentBonusType::None;
  widgets::SetText(_secondBonusStatText, second ? name(item.secondaryBonusType) : "");
  widgets::SetText(_secondBonusValueText, second ? engine::Format("+{0:F0}", item.secondaryBonusValue) : "");
}

void EquipmentDetailPopup::UpdateTabVisuals() {
  const bool chip = _currentTab == PopupTabType::Chip;
  if (engine::GameObject* page = _chipStatContent.Get()) page->SetActive(chip);
  if (engine::GameObject* page = _equipmentStatContent.Get()) page->SetActive(!chip);
  // Alpha values set outside 0 to 1 are clamped, so 1.5 is applied as 1.0.
  const float selected = std::clamp(_selectedAlpha, 0.0f, 1.0f);
  const float faded = std::clamp(_fadedAlpha, 0.0f, 1.0f);
  // A tab with a CanvasGroup is faded through it; without one, the alpha goes to the button's
  // target graphic only.
  auto apply = [](const engine::Ref<engine::CanvasGroup>& group, const engine::Ref<engine::Button>& button, float alpha) {
    if (engine::CanvasGroup* g = group.Get()) {
      g->SetAlpha(alpha);
    } else if (engine::Button* b = button.Get()) {
      if (engine::Graphic* graphic = b->targetGraphic()) graphic->SetAlpha(alpha);
    }
  };
  apply(_chipTabCanvasGroup, _chipStatTabButton, chip ? selected : faded);
  apply(_equipmentTabCanvasGroup, _equipmentStatTabButton, chip ? faded : selected);
}

// Tapping the tab that is already open only reapplies the visuals and doesn't query the chip slots
// again.
void EquipmentDetailPopup::OnChipTabClicked() {
  if (_currentTab != PopupTabType::Chip) SelectTab(PopupTabType::Chip);
  else UpdateTabVisuals();
}

void EquipmentDetailPopup::OnEquipmentTabClicked() {
  if (_currentTab != PopupTabType::Equipment) SelectTab(PopupTabType::Equipment);
  else UpdateTabVisuals();
}

// Hiding goes through the UIManager, so nothing happens without one. As the popup is destroyed on
// hide, callers make this their last step and touch no members afterwards.
void EquipmentDetailPopup::Hide() {
  if (auto* ui = _uiManager) ui->Hide(this);
}

// Enhancement passes the item itself, so an empty slot opens no workshop, yet this popup still
// closes.
void EquipmentDetailPopup::OnEnhanceButtonClicked() {
  if (_currentEquipment)
    if (auto* ui = _uiManager)
      ui->Show<EquipmentWorkShopPopup>({EWorkShopMode::Enhancement, _currentEquipment});
  Hide();
}

// Refinement passes the slot type instead of the item, so it opens the workshop for an empty slot
// as well.
void EquipmentDetailPopup::OnRefineButtonClicked() {
  if (auto* ui = _uiManager)
    ui->Show<EquipmentWorkShopPopup>({EWorkShopMode::Refinement, _currentEquipmentType});
  Hide();
}

void EquipmentDetailPopup::OnCloseButtonClicked() { Hide(); }

// Redraws the slots from ChipManager's current state and renews their callbacks. With no displays
// or no manager it leaves everything as it is.
void EquipmentDetailPopup::UpdateChipSlots() {
  auto* chips = _chipManager;
  if (_chipSlotDisplays.empty() || chips == nullptr) return;
  // The smaller number wins: four displays give four slots, and a seventh display would never be
  // touched.
  const size_t count = std::min(_chipSlotDisplays.size(), static_cast<size_t>(CHIP_SLOT_COUNT));
  for (size_t i = 0; i < count; ++i) {
    ChipSlotDisplay* display = _chipSlotDisplays[i].Get();
    if (display == nullptr) continue;
    const auto index = static_cast<int32_t>(i);
    const bool open = chips->IsSlotUnlocked(_currentEquipmentType, index);
    // A chip is only looked up in an unlocked slot. A locked one therefore gets Unlockable with a
    // null chip, an unlocked one without a chip gets Empty, and one with a chip gets Equipped.
    auto chip = open ? chips->GetEquippedChip(_currentEquipmentType, index) : nullptr;
    display->SetState(!open ? EChipSlotState::Unlockable : (chip ? EChipSlotState::Equipped : EChipSlotState::Empty), chip);
    // The callbacks are stored in the display and may run later, so they hold a Ref and resolve it
    // at each click instead of trusting a raw this. The index is captured by value, as the loop
    // moves on.
    engine::Ref<EquipmentDetailPopup> self(this);
    display->OnUnlockClicked = [self, index] {
      if (EquipmentDetailPopup* popup = self.Get()) popup->OnUnlockSlotClicked(index);
    };
    display->OnUnequipClicked = [self, index] {
      if (EquipmentDetailPopup* popup = self.Get()) popup->OnUnequipChipClicked(index);
    };
    display->OnEmptySlotClicked = [self, index] {
      if (EquipmentDetailPopup* popup = self.Get()) popup->OnEmptySlotClicked(index);
    };
  }
}

// The slots are redrawn only if the manager reports that the chip came off. An exception is logged
// here and doesn't reach the click handler.
void EquipmentDetailPopup::UnequipChip(int32_t slotIndex) {
  try {
    auto* chips = _chipManager;
    if (chips != nullptr && chips->UnequipChip(_currentEquipmentType, slotIndex, true)) UpdateChipSlots();
  } catch (const std::exception& e) {
    RLog::LogError(std::string("칩 해제 중 오류 발생: ") + e.what());
  }
}

// Buys the slot through ChipManager, then plays the effect on its display and redraws all slots.
// OnUnlockSlotClicked keeps the returned task in _unlockRun.
engine::Task<> EquipmentDetailPopup::TryUnlockSlot(int32_t slotIndex) {
  engine::Ref<EquipmentDetailPopup> self(this);
  try {
    auto* chips = _chipManager;
    if (chips == nullptr) co_return;
    const bool bought = co_await chips->UnlockSlotAsync(_currentEquipmentType, slotIndex);
    // The popup may have been closed while the purchase was awaited, so self is tested before any
    // member is read. A purchase that didn't go through changes nothing on screen.
    if (!self || !bought) co_return;
    // The index is checked against the list because fewer displays than slots may be set up; the
    // redraw below happens either way.
    if (slotIndex >= 0 && static_cast<size_t>(slotIndex) < _chipSlotDisplays.size())
      if (ChipSlotDisplay* display = _chipSlotDisplays[static_cast<size_t>(slotIndex)].Get()) display->PlayEffect();
    UpdateChipSlots();
  } catch (const std::exception& e) {
    RLog::LogError(std::string("슬롯 해금 중 오류 발생: ") + e.what());
  }
}

}  // namespace game
