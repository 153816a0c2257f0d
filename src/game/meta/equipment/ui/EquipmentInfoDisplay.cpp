/*
 * Fills an item panel with name, type, sprites, stats, a lock toggle and the host's action
 * buttons. SetEquipment is the entry point and may be called repeatedly on the same display; a
 * null item leads to SetEmpty instead. The lock toggle works on _currentEquipment and can replace
 * it, because locking and unlocking move an item out of and into its stack.
 */
#include "game/meta/equipment/ui/EquipmentInfoDisplay.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/ui/widgets/WidgetSetters.h"
#include "game/ui/widgets/filters/FilterService.h"

namespace game {

// The toggle would otherwise keep a listener to a destroyed display.
void EquipmentInfoDisplay::OnDestroy() {
  if (engine::Toggle* toggle = _lockToggle.Get()) toggle->onValueChanged.RemoveAll(this);
}

void EquipmentInfoDisplay::SetEquipment(std::shared_ptr<Equipment> equipment, const std::vector<HostAction>& actions) {
  _currentEquipment = std::move(equipment);
  if (!_currentEquipment) {
    SetEmpty();
    return;
  }
  const Equipment& item = *_currentEquipment;
  widgets::SetText(_equipmentNameText, item.equipmentName());
  widgets::SetText(_equipmentTypeText, EquipmentTypeExtensions::GetEquipmentTypeName(item.equipmentType));
  if (engine::Image* icon = _equipmentIcon.Get()) {
    if (auto sprite = ResourceUtility::LoadSprite(item.iconPath)) icon->SetSprite(std::move(sprite));
    // Undoes the grey tint that SetEmpty leaves on the icon when the display is reused.
    icon->SetColor(engine::Color::White());
  }
  if (engine::Image* frame = _equipmentBackground.Get())
    if (auto sprite = ResourceUtility::LoadSprite(item.rarityFramePath)) frame->SetSprite(std::move(sprite));
  widgets::SetText(_equipmentTierText,
          LocalizationManager::GetLocalizedTextFormat("equipment_tier_suffix", static_cast<int32_t>(item.tier)));
  // On a reused display the listener from the previous call is still attached. A notifying change
  // would run OnLockToggleChanged and split or merge the new item just for being shown.
  if (engine::Toggle* toggle = _lockToggle.Get()) toggle->SetIsOnWithoutNotify(item.IsLocked());
  widgets::SetText(_baseStatsText, LocalizationManager::GetLocalizedTextFormat("attack_power_format", item.attackPower));

  // Bonuses count only above Rare. The panel follows the first bonus: an Epic item with one shows
  // it, while a Rare item or one without a first bonus hides it.
  const bool aboveRare = item.rarity > EquipmentRarity::Rare;
  const bool showFirst = aboveRare && item.bonusType != EquipmentBonusType::None;
  if (engine::GameObject* panel = _bonusStatsPanel.Get()) panel->SetActive(showFirst);
  if (showFirst) {
    widgets::SetText(_firstBonusStatsNameText, item.GetBonusTypeDisplayName());
    widgets::SetText(_firstBonusStatsValueText, engine::Format("+{0:F0}", item.GetTotalBonusValue()));
  }
  if (aboveRare && item.secondaryBonusType != EquipmentBonusType::None) {
    widgets::SetText(_secondaryBonusStatsNameText, item.GetSecondaryBonusTypeDisplayName());
    widgets::SetText(_secondaryBonusStatsValueText, engine::Format("+{0:F0}", item.secondaryBonusValue));
  }

  if (engine::Toggle* toggle = _lockToggle.Get()) {
    // Removing the old listener first keeps one tap from being handled twice after several
    // SetEquipment calls.
    toggle->onValueChanged.RemoveAll(this);
    toggle->onValueChanged.Add(this, &EquipmentInfoDisplay::OnLockToggleChanged);
  }
  // Each host action is paired with a payload holding the current item, so its callback learns
  // which item it was pressed for.
  std::vector<ButtonAction> built;
  for (const auto& [label, callback] : actions)
    built.push_back({label, callback, std::make_shared<EquipmentPayload>(_currentEquipment)});
  UpdateActionButtons(built);
  // The texts and buttons may have changed size, so the layout is rebuilt at once instead of
  // waiting for a later pass.
  if (auto* rect = gameObject()->GetComponent<engine::RectTransform>())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Clears the action buttons as well, so no button of the previous item stays usable, and tints the
// icon grey.
void EquipmentInfoDisplay::SetEmpty() {
  widgets::SetText(_equipmentNameText, "장비 없음");
  widgets::SetText(_equipmentTypeText, "");
  widgets::SetText(_baseStatsText, "");
  if (engine::GameObject* panel = _bonusStatsPanel.Get()) panel->SetActive(false);
  for (ActionButton& button : _actionButtons) button.Clear();
  if (engine::Image* icon = _equipmentIcon.Get()) icon->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
  if (engine::Image* frame = _equipmentBackground.Get()) frame->SetColor(engine::Color::White());
}

// Buttons are filled by position. With three buttons and two actions the third is cleared; actions
// beyond the last button are not shown.
void EquipmentInfoDisplay::UpdateActionButtons(const std::vector<ButtonAction>& actions) {
  for (size_t i = 0; i < _actionButtons.size(); ++i) {
    if (i < actions.size())
      _actionButtons[i].Initialize(actions[i].Label, actions[i].Callback, actions[i].Payload);
    else
      _actionButtons[i].Clear();
  }
}

// Returns null if there are no action buttons or the first has no button object, so callers must
// check.
engine::RectTransform* EquipmentInfoDisplay::GetFirstActionButtonTransform() const {
  if (_actionButtons.empty()) return nullptr;
  engine::Button* button = _actionButtons.front().button.Get();
  return button != nullptr ? button->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// Without an item or a manager the tap changes no data and nothing is saved.
void EquipmentInfoDisplay::OnLockToggleChanged(bool isOn) {
  auto* manager = FindManagerQuietly<EquipmentManager>();
  if (!_currentEquipment || manager == nullptr) return;
  if (isOn) {
    // Splitting comes before locking so that the lock lands on the separated item and not on the
    // whole stack. The result may be null and is tested before use.
    _currentEquipment = manager->SplitFromStack(_currentEquipment);
    if (_currentEquipment) _currentEquipment->SetLocked(true);
  } else {
    // The lock is cleared before the merge, and the merge result becomes the current item, since
    // it may be a different object.
    _currentEquipment->SetLocked(false);
    _currentEquipment = manager->TryMergeIntoStack(_currentEquipment);
  }
  // The save is started but not awaited, so this handler returns before it has finished.
  manager->SaveEquipmentDataImmediateAsync().Forget();
}

}  // namespace game
