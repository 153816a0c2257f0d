/*
 * Fills a popup with attack figures: the base attack power, then the equipment bonuses above zero
 * per unit and per race, then the elite and boss damage bonus. The lines are built once on
 * creation from managers that may be absent, in which case their part is left out or shown as 0.
 * The panel is sized afterwards from the finished lines, so that order matters. The bonus lines
 * are remembered and destroyed on closing or destruction.
 */
#include "game/meta/equipment/ui/AtkOverviewPopup.h"

#include <algorithm>
#include <array>

#include "engine/object/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/SimpleStatItem.h"

namespace game {

void AtkOverviewPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isDestroyOnHide = true;
  _heroUpgradeManager = FindManagerQuietly<HeroUpgradeManager>();
  _damageCalculationManager = FindManagerQuietly<DamageCalculationManager>();
  _equipmentManager = FindManagerQuietly<EquipmentManager>();
  SetupButtons();
  InitializeATKStat();
  FitPanelToLines();
}

// Needs the list to have a vertical layout and a RectTransform parent, and otherwise leaves the
// size alone.
void AtkOverviewPopup::FitPanelToLines() {
  engine::Transform* list = _statContentParent.Get();
  auto* area = dynamic_cast<engine::RectTransform*>(list);
  auto* panel = list != nullptr ? dynamic_cast<engine::RectTransform*>(list->parent()) : nullptr;
  auto* layout = list != nullptr ? list->GetComponent<engine::VerticalLayoutGroup>() : nullptr;
  if (area == nullptr || panel == nullptr || layout == nullptr) return;
  // Each line keeps its own height (the list does not size them): the list is their stack.
  float height = 0.0f;
  int32_t lines = 0;
  for (engine::Transform* child : list->children()) {
    auto* rect = dynamic_cast<engine::RectTransform*>(child);
    // Inactive lines and lines already marked destroyed may still be children, but must not add
    // height.
    if (rect == nullptr || !rect->gameObject()->activeSelf() || rect->gameObject()->IsDestroyed()) continue;
    height += rect->sizeDelta().y;
    ++lines;
  }
  // Gaps lie only between lines: three lines of 40 with spacing 10 give 120 + 20 = 140, before
  // padding and the minimum height.
  if (lines > 1) height += layout->spacing * static_cast<float>(lines - 1);
  FitPanelAroundArea(*panel, *area, std::max(height + layout->padding.top + layout->padding.bottom, LINES_MIN_HEIGHT));
}

void AtkOverviewPopup::SetupButtons() {
  for (engine::Button* button : {_backgroundButton.Get(), _closeButton.Get()}) {
    if (button == nullptr) continue;
    // Clearing this popup's handlers first keeps a repeated setup from closing twice per click.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, &AtkOverviewPopup::ClosePanel);
  }
}

// Returns null if the parent, the prefab or its SimpleStatItem is missing, so callers must check
// before keeping the line.
SimpleStatItem* AtkOverviewPopup::AddLine(const std::string& name, const std::string& value) {
  engine::Transform* parent = _statContentParent.Get();
  if (parent == nullptr || !_statItemPrefab) return nullptr;
  engine::GameObject* go = engine::Object::Instantiate(*_statItemPrefab, parent);
  auto* line = go != nullptr ? go->GetComponent<SimpleStatItem>() : nullptr;
  if (line != nullptr) line->Initialize(name, value);
  return line;
}

void AtkOverviewPopup::InitializeATKStat() {
  DamageCalculationManager* damage = _damageCalculationManager;
  EquipmentManager* equipment = _equipmentManager;
  const float base = damage != nullptr ? damage->BaseAttackPower() : 0.0f;
  AddLine(LocalizationManager::GetLocalizedText("ui_attack"), engine::Format("+{0}", base));
  auto keep = [this](SimpleStatItem* line) {
    if (line != nullptr) _statItems.emplace_back(line);
  };
  if (equipment != nullptr) {
    for (EUnitType unit : engine::EnumValues<EUnitType>()) {
      if (unit == EUnitType::None) continue;
      // This sum includes race and all-units bonuses, so the lines overlap and must not be added
      // up: a HumanAttack bonus of 5 shows in the Marine line and again in the Human line.
      const float bonus = equipment->GetUnitSpecificAttackBonus(unit);
      if (bonus > 0.0f) keep(AddLine(TextUtility::GetSpecificATKTypeName(unit), engine::Format("+{0}", bonus)));
    }
    for (EUnitRaceType race : engine::EnumValues<EUnitRaceType>()) {
      const float bonus = equipment->GetUnitSpecificAttackBonus(race);
      if (bonus > 0.0f) keep(AddLine(TextUtility::GetSpecificATKTypeName(race), engine::Format("+{0}", bonus)));
    }
  }
  if (damage != nullptr && damage->MinionEliteBossDamageBonusPercent() > 0.0f)
    keep(AddLine(LocalizationManager::GetLocalizedText("elite_boss_damage_bonus"),
                 engine::Format("+{0:F0}%", damage->MinionEliteBossDamageBonusPercent())));
}

void AtkOverviewPopup::ClosePanel() {
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

// Entries whose object is already gone yield null and are skipped. The list is emptied, so the
// second call from OnDestroy after Closed does nothing.
void AtkOverviewPopup::ClearStatItems() {
  for (const auto& line : _statItems)
    if (SimpleStatItem* item = line.Get()) engine::Object::Destroy(item->gameObject());
  _statItems.clear();
}

void AtkOverviewPopup::Closed(const UIParams& param) {
  ClearStatItems();
  UIBase::Closed(param);
}

void AtkOverviewPopup::OnDestroy() {
  for (engine::Button* button : {_backgroundButton.Get(), _closeButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
  ClearStatItems();
}

}  // namespace game
