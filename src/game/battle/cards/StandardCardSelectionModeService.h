#pragma once
// The standard offer: one pick out of three cards on views 0-2, handed to its own normal
// selection service (the screen's automatic pick comes through here). A second pick of the same
// offer is refused until the next SetupCards.

#include <memory>

#include "game/battle/cards/CardSelectionModeContext.h"

namespace game {

class CardSelectionNormalService;

class StandardCardSelectionModeService : public ICardSelectionModeService,
                                         public std::enable_shared_from_this<StandardCardSelectionModeService> {
 public:
  static constexpr int32_t CARD_UI_START_INDEX = 0;
  static constexpr int32_t CARD_UI_END_INDEX = 2;
  static constexpr int32_t CARD_COUNT = 3;
  static constexpr int32_t REQUIRED_SELECTIONS = 1;

  int32_t GetCardUIStartIndex() const override { return CARD_UI_START_INDEX; }
  int32_t GetCardUIEndIndex() const override { return CARD_UI_END_INDEX; }
  void SetupCards(const CardChoiceList& choices) override;
  engine::Task<> OnCardSelected(int32_t choiceIndex, bool isAd) override;
  void OnCardSelectionChanged(CardChoiceUI*) override {}
  void OnClaimButtonClicked() override {}
  bool IsEliteMode() const override { return false; }
  void Initialize(std::shared_ptr<CardSelectionModeContext> context) override;

  bool IsCardSelected() const { return _isCardSelected; }

 private:
  std::shared_ptr<CardSelectionModeContext> _context;
  std::shared_ptr<CardSelectionNormalService> _normalService;
  bool _isCardSelected = false;
};

}  // namespace game
