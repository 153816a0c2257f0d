/*
 * Shows the combine cards of one unit and lets the player switch between them by condition unit.
 * Opening looks up the managers, loads the unit's cards, builds the condition buttons and selects
 * the first card; a button press later goes through the same SelectCombineCard. That method stores
 * the choice in _currentSelectedCard, which the update methods dereference, so they may run only
 * once a card has been selected.
 */
#include "game/battle/cards/ui/CombineInfoPanel.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/Managers.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/widgets/buttons/ConditionUnitButton.h"
#include "game/ui/widgets/units/CardVisualConfig.h"

namespace game {

void CombineInfoPanel::InitializePanel() {
  CardDetailScreen::InitializePanel();
  PrepareAnimatedStart();
}

// The condition buttons are copies this panel instantiated, so it destroys them itself.
void CombineInfoPanel::OnDestroy() {
  CardDetailScreen::OnDestroy();
  ClearConditionUnitButtons();
}

// Either pointer may end up null. Without the card manager nothing is loaded and ranks read as 0;
// without the damage manager the unit's name becomes the "unknown_unit" text.
void CombineInfoPanel::InitializeManagers() {
  _cardManager = Managers::Instance() != nullptr ? FindRootManager<CardManager>() : nullptr;
  _damageCalculationManager = Managers::Instance() != nullptr ? FindRootManager<DamageCalculationManager>() : nullptr;
}

// The first parameter must hold exactly an EUnitType, otherwise loading is skipped and the panel
// is still shown. self is checked after the await because the panel may be gone by then.
engine::Task<> CombineInfoPanel::OpenedAsync(UIParams param) {
  engine::Ref<CombineInfoPanel> self(this);
  InitializeManagers();
  if (!param.empty()) {
    if (const auto* unit = std::any_cast<EUnitType>(&param[0])) {
      _mainUnitType = *unit;
      co_await LoadCombineInfoAsync();
    }
  }
  if (self) co_await PlayAnimatedShow();
}

// The hide animation waits for the base close, and plays only if the panel outlived it.
engine::Task<> CombineInfoPanel::ClosedAsync(UIParams param) {
  engine::Ref<CombineInfoPanel> self(this);
  co_await UIBase::ClosedAsync(std::move(param));
  if (self) co_await PlayAnimatedHide();
}

// Returns before touching the display when the unit has no combine cards, which also keeps front()
// valid. The buttons must exist before the first selection, because selecting marks the matching
// one.
engine::Task<> CombineInfoPanel::LoadCombineInfoAsync() {
  if (_cardManager == nullptr) co_return;
  _combineCards = _cardManager->GetCombineCardsForUnit(_mainUnitType);
  if (_combineCards.empty()) co_return;
  SetPanelTitle();
  SetupMainUnitInfo();
  CreateConditionUnitButtons();
  SelectCombineCard(_combineCards.front());
}

void CombineInfoPanel::SetPanelTitle() {
  SetPanelTitle(LocalizationManager::GetLocalizedTextFormat("combine_info_title",
                                                            std::vector<engine::FormatArg>{GetUnitDisplayName(_mainUnitType)}),
                ECardType::Combo);
}

void CombineInfoPanel::SetupMainUnitInfo() {
  SetActive(_mainUnitContainer.Get(), true);
  SetUnitIcon(_mainUnitIcon.Get(), _mainUnitType);
  SetColor(_mainUnitBackground.Get(), CardVisualConfig::GetCardColor(ECardType::Common, false));
}

// The manager's unit name is used as a localisation key, so it is translated here before it goes
// into the title.
std::string CombineInfoPanel::GetUnitDisplayName(EUnitType unitType) {
  if (_damageCalculationManager != nullptr) {
    return LocalizationManager::GetLocalizedText(_damageCalculationManager->GetUnitName(unitType));
  }
  return LocalizationManager::GetLocalizedText("unknown_unit");
}

// A button may already have been destroyed elsewhere, so each reference is resolved first.
// Immediate destruction takes the old buttons out of the container before new ones are added in
// the same call.
void CombineInfoPanel::ClearConditionUnitButtons() {
  for (const auto& ref : _conditionUnitButtons) {
    if (ConditionUnitButton* button = ref.Get()) engine::Object::DestroyImmediate(button->gameObject());
  }
  _conditionUnitButtons.clear();
}

// Makes one button per distinct condition unit, in order of first appearance: cards needing A, B,
// A give the buttons A, B. Cards without a condition unit add none.
void CombineInfoPanel::CreateConditionUnitButtons() {
  ClearConditionUnitButtons();
  std::vector<EUnitType> units;
  for (const auto& record : _combineCards) {
    if (record.HasConditionUnit() && std::find(units.begin(), units.end(), *record.ConditionUnitType) == units.end()) {
      units.push_back(*record.ConditionUnitType);
    }
  }
  for (EUnitType unit : units) CreateConditionUnitButton(unit);
}

// Without a registered template or a container no button is made, and the selected card is still
// displayed.
void CombineInfoPanel::CreateConditionUnitButton(EUnitType unitType) {
  engine::Transform* container = _conditionUnitsContainer.Get();
  if (_conditionUnitButtonTemplate.empty() || !engine::Templates::Exists(_conditionUnitButtonTemplate) ||
      container == nullptr) {
    return;
  }
  engine::GameObject* copy = engine::Object::Instantiate(_conditionUnitButtonTemplate, container);
  if (copy == nullptr) return;
  copy->SetActive(true);
  ConditionUnitButton* button = copy->GetComponent<ConditionUnitButton>();
  if (button == nullptr) return;
  _conditionUnitButtons.emplace_back(button);
  // The callback holds a reference instead of a bare this, so a press arriving after the panel is
  // destroyed does nothing.
  engine::Ref<CombineInfoPanel> self(this);
  button->Initialize(unitType, [self](EUnitType unit) {
    if (CombineInfoPanel* panel = self.Get()) panel->OnConditionUnitSelected(unit);
  });
}

// The first card in list order with this condition unit wins; a unit that matches no card leaves
// the selection as it is.
void CombineInfoPanel::OnConditionUnitSelected(EUnitType unitType) {
  for (const auto& record : _combineCards) {
    if (record.ConditionUnitType == unitType) {
      const CombineCardInfo chosen = record;
      SelectCombineCard(chosen);
      return;
    }
  }
}

int32_t CombineInfoPanel::CurrentRank(EUnitType unitType) {
  return _cardManager != nullptr ? _cardManager->GetInGameUnitRank(unitType) : 0;
}

// The record is stored before the updates because they read it from _currentSelectedCard and take
// no argument. A new update step belongs after that assignment.
void CombineInfoPanel::SelectCombineCard(const CombineCardInfo& record) {
  _currentSelectedCard = record;
  UpdateConditionUnitButtonsSelection();
  UpdateMainUnitRankInfo();
  UpdateConditionUnitInfo();
  UpdateCombineCardInfo();
  UpdateLevelLimitOverlay();
}

// At most one button ends up selected, since the buttons' units are distinct. A card without a
// condition unit deselects them all.
void CombineInfoPanel::UpdateConditionUnitButtonsSelection() {
  const CombineCardInfo& record = *_currentSelectedCard;
  for (const auto& ref : _conditionUnitButtons) {
    if (ConditionUnitButton* button = ref.Get()) {
      button->SetSelected(record.HasConditionUnit() && *record.ConditionUnitType == button->UnitType());
    }
  }
}

void CombineInfoPanel::UpdateMainUnitRankInfo() {
  CardVisualConfig::SetRankIcon(_mainUnitCurrentRankIcon.Get(), CurrentRank(_mainUnitType));
  CardVisualConfig::SetRankIcon(_mainUnitRequiredRankIcon.Get(), _currentSelectedCard->MainRequiredRank);
}

// The early return also guards the dereferences of ConditionUnitType below, which need a unit to
// be present.
void CombineInfoPanel::UpdateConditionUnitInfo() {
  const CombineCardInfo& record = *_currentSelectedCard;
  if (!record.HasConditionUnit()) {
    SetActive(_conditionUnitInfoContainer.Get(), false);
    return;
  }
  SetActive(_conditionUnitInfoContainer.Get(), true);
  SetUnitIcon(_conditionUnitIcon.Get(), *record.ConditionUnitType);
  CardVisualConfig::SetRankIcon(_conditionUnitCurrentRankIcon.Get(), CurrentRank(*record.ConditionUnitType));
  CardVisualConfig::SetRankIcon(_conditionUnitRequiredRankIcon.Get(), record.ConditionRequiredRank);
  SetColor(_conditionUnitBackground.Get(), CardVisualConfig::GetCardColor(ECardType::Common, false));
}

void CombineInfoPanel::UpdateCombineCardInfo() {
  const CombineCardInfo& record = *_currentSelectedCard;
  // Borrowed from the record held in _currentSelectedCard, so the pointer must not be kept beyond
  // the current selection.
  const CardDataSO* card = record.CombineCard.get();
  if (card == nullptr) return;
  SetActive(_combineCardContainer.Get(), true);
  SetText(_combineCardName.Get(), LocalizationManager::GetLocalizedText(card->cardName));
  SetText(_combineCardDescription.Get(), LocalizationManager::GetLocalizedText(card->cardDescription));
  CardVisualConfig::SetRankIcon(_combineCardRankIcon.Get(), card->cardRank);
  if (engine::Text* status = _combineCardAcquisitionStatus.Get()) {
    status->SetText(record.GetAcquisitionStatusText());
    status->SetColor(record.IsAcquired ? ACQUIRED_COLOR : NOT_ACQUIRED_COLOR);
  }
  SetUnitIcon(_combineCardIcon.Get(), card->targetUnit);
  SetColor(_combineCardBackground.Get(), CardVisualConfig::GetCardColor(ECardType::Combo, false));
}

// The overlay covers a card that is not unlocked. Its text is written only in that case, as it is
// hidden otherwise.
void CombineInfoPanel::UpdateLevelLimitOverlay() {
  const CombineCardInfo& record = *_currentSelectedCard;
  SetActive(_levelLimitOverlay.Get(), !record.IsUnlocked);
  if (!record.IsUnlocked) SetText(_levelLimitText.Get(), record.GetUnlockStatusText());
}

}  // namespace game
