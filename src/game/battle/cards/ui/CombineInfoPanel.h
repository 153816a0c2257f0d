#pragma once
// The combination information popup of one hero, opened from a hero slot of the pick screens with
// [boxed EUnitType]: the hero's combination cards (CardManager.GetCombineCardsForUnit), one button
// per condition hero in first-met order (a button selects the first card of its hero), and for
// the selected card the current and required rank of both heroes, its text and rank, whether it
// was taken in this battle ("card_select_claim" in green, "nothave" in grey) and, while the hero's
// out-of-battle level does not unlock it, the "unlock_level_format" overlay. The title is
// "combine_info_title" with the hero's name. Shows 0.3 + 0.3 s, hides 0.2 + 0.2 s on unscaled
// time; never touches the time scale. Shared conventions: CardDetailPanels.h.

#include <optional>
#include <vector>

#include "game/battle/cards/ui/CardDetailPanels.h"
#include "game/ui/widgets/units/UnitCardDisplayData.h"

namespace game {

class CardManager;
class ConditionUnitButton;
class DamageCalculationManager;

class CombineInfoPanel : public CardDetailScreen {
 public:
  static constexpr engine::Color ACQUIRED_COLOR{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr engine::Color NOT_ACQUIRED_COLOR{0.5f, 0.5f, 0.5f, 1.0f};

  engine::Ref<engine::GameObject> _mainUnitContainer;
  engine::Ref<engine::Image> _mainUnitIcon;
  engine::Ref<engine::Image> _mainUnitCurrentRankIcon;
  engine::Ref<engine::Image> _mainUnitRequiredRankIcon;
  engine::Ref<engine::Image> _mainUnitBackground;
  engine::Ref<engine::Transform> _conditionUnitsContainer;
  // The template each condition-unit button is made from; none: no buttons.
  std::string _conditionUnitButtonTemplate = "UI/ConditionUnitButton";
  engine::Ref<engine::GameObject> _conditionUnitInfoContainer;
  engine::Ref<engine::Image> _conditionUnitIcon;
  engine::Ref<engine::Image> _conditionUnitCurrentRankIcon;
  engine::Ref<engine::Image> _conditionUnitRequiredRankIcon;
  engine::Ref<engine::Image> _conditionUnitBackground;
  engine::Ref<engine::GameObject> _combineCardContainer;
  engine::Ref<engine::Image> _combineCardIcon;
  engine::Ref<engine::Text> _combineCardName;
  engine::Ref<engine::Text> _combineCardDescription;
  engine::Ref<engine::Image> _combineCardRankIcon;
  engine::Ref<engine::Text> _combineCardAcquisitionStatus;
  engine::Ref<engine::Image> _combineCardBackground;
  engine::Ref<engine::GameObject> _levelLimitOverlay;
  engine::Ref<engine::Text> _levelLimitText;

  engine::Task<> OpenedAsync(UIParams param) override;
  engine::Task<> ClosedAsync(UIParams param) override;

  void OnConditionUnitSelected(EUnitType unitType);
  const std::vector<engine::Ref<ConditionUnitButton>>& ConditionUnitButtons() const { return _conditionUnitButtons; }
  const std::optional<CombineCardInfo>& CurrentSelectedCard() const { return _currentSelectedCard; }

 protected:
  void InitializePanel() override;
  void OnDestroy() override;

 private:
  using CardDetailScreen::SetPanelTitle;

  void InitializeManagers();
  engine::Task<> LoadCombineInfoAsync();
  void SetPanelTitle();
  std::string GetUnitDisplayName(EUnitType unitType);
  void SetupMainUnitInfo();
  void CreateConditionUnitButtons();
  void CreateConditionUnitButton(EUnitType unitType);
  void ClearConditionUnitButtons();
  void SelectCombineCard(const CombineCardInfo& record);
  void UpdateConditionUnitButtonsSelection();
  void UpdateMainUnitRankInfo();
  void UpdateConditionUnitInfo();
  void UpdateCombineCardInfo();
  void UpdateLevelLimitOverlay();
  int32_t CurrentRank(EUnitType unitType);

  EUnitType _mainUnitType = EUnitType::Marine;
  std::vector<CombineCardInfo> _combineCards;
  std::optional<CombineCardInfo> _currentSelectedCard;
  std::vector<engine::Ref<ConditionUnitButton>> _conditionUnitButtons;
  CardManager* _cardManager = nullptr;  // looked up at each opening, used within its calls
  DamageCalculationManager* _damageCalculationManager = nullptr;
};

}  // namespace game
