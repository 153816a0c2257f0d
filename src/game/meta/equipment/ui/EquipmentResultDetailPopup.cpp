/*
 * Fills a popup with the details of one equipment item and keeps shared ownership of that item
 * while it is open. ShowFor asks the UI manager to show the popup, Opened unpacks the item from
 * the parameters, and ShowEquipmentDetail writes it into the widgets. The close button's handler
 * is bound in OnCreate and unbound in OnDestroy. Closed lets go of the item.
 */
#include "game/meta/equipment/ui/EquipmentResultDetailPopup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/equipment/ui/EquipmentLiteFilterPopups.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/RarityLabelComponent.h"
#include "game/ui/widgets/WidgetSetters.h"

namespace game {

void EquipmentResultDetailPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* close = _closeButton.Get()) close->onClick.Add(this, &EquipmentResultDetailPopup::ClosePopup);
}

void EquipmentResultDetailPopup::OnDestroy() {
  // Drops the handlers bound to this object, so the button cannot call a popup that is gone.
  if (engine::Button* close = _closeButton.Get()) close->onClick.RemoveAll(this);
}

void EquipmentResultDetailPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (param.empty()) return;
  std::shared_ptr<Equipment> item;
  // Callers may pass a shared pointer, which is shared as is, or a plain Equipment, which is
  // copied.
  if (const auto* shared = std::any_cast<std::shared_ptr<Equipment>>(&param[0])) item = *shared;
  else if (const auto* value = std::any_cast<Equipment>(&param[0])) item = std::make_shared<Equipment>(*value);
  else return;
  // The pointer form of any_cast gives null on a type mismatch, so a second parameter that is
  // missing or not a bool counts as false.
  const bool* isRandom = param.size() > 1 ? std::any_cast<bool>(&param[1]) : nullptr;
  ShowEquipmentDetail(std::move(item), isRandom != nullptr && *isRandom);
}

void EquipmentResultDetailPopup::Closed(const UIParams& param) {
  _currentEquipment.reset();
  UIBase::Closed(param);
}

void EquipmentResultDetailPopup::ShowEquipmentDetail(std::shared_ptr<Equipment> equipment, bool isRandom) {
  _currentEquipment = std::move(equipment);
  // An empty shared pointer still passes the type check in Opened, so it is caught here.
  if (!_currentEquipment) {
    ClosePopup();
    return;
  }
  const Equipment& item = *_currentEquipment;
  widgets::SetText(_equipmentNameText, EquipmentTypeFilterPopupLiteUI::GetEquipmentTypeDisplayName(item.equipmentType));
  // Tier0 shows a blank line; a tier whose enum value is 3 passes 3 to the localized suffix.
  widgets::SetText(_equipmentTierText,
          item.tier == EquipmentTier::Tier0
              ? ""
              : LocalizationManager::GetLocalizedTextFormat("equipment_tier_suffix", static_cast<int32_t>(item.tier)));
  if (engine::Image* icon = _equipmentIcon.Get())
    if (auto sprite = ResourceUtility::LoadSprite(item.iconPath)) icon->SetSprite(std::move(sprite));
  if (engine::Image* frame = _equipmentBackground.Get())
    if (auto sprite = ResourceUtility::LoadSprite(item.rarityFramePath)) frame->SetSprite(std::move(sprite));
  if (RarityLabelComponent* label = _rarityLabel.Get()) label->Initialize(item.rarity);
  widgets::SetText(_baseStatsValueText, engine::Format("{0:F0}", item.attackPower));
  // Relies on the enum's order: Rare and anything below it show no bonus rows, whatever bonus
  // types the item carries.
  const bool aboveRare = item.rarity > EquipmentRarity::Rare;
  const bool first = aboveRare && item.bonusType != EquipmentBonusType::None;
  widgets::Show(_bonusFirstStatSlot, first);
  widgets::Show(_bonusStatsPanel, first);
  if (first) {
    widgets::SetText(_firstBonusStatsNameText, item.GetBonusTypeDisplayName());
    widgets::SetText(_firstBonusStatsValueText, engine::Format("{0:F0}", item.GetTotalBonusValue()));
  }
  const bool second = aboveRare && item.secondaryBonusType != EquipmentBonusType::None;
  widgets::Show(_bonusSecondStatSlot, second);
  if (second) {
    widgets::SetText(_secondaryBonusStatsNameText, item.GetSecondaryBonusTypeDisplayName());
    widgets::SetText(_secondaryBonusStatsValueText, engine::Format("{0:F0}", item.secondaryBonusValue));
  }
  widgets::Show(_forPackageOverlay, isRandom);
  // Runs last, so the layout is computed from the new texts and visible rows.
  if (auto* rect = gameObject()->GetComponent<engine::RectTransform>())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Passes the item alone, so the package overlay stays hidden.
void EquipmentResultDetailPopup::ShowFor(std::shared_ptr<Equipment> equipment) {
  if (!equipment) return;
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Show<EquipmentResultDetailPopup>({std::move(equipment)});
}

void EquipmentResultDetailPopup::ClosePopup() {
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
