#pragma once
// The horde offer: up to four cards on views 8-11; the player toggles exactly two (a third is
// turned back), then claims them. The claim button shows from the first selection on and acts
// only with two; the refresh button shows again when nothing is selected. The claim flies both
// cards (spawn cards to two different free slots in the spawn order 2, 0, 4, 1, 3), applies them
// through the card manager, sparkles the changed slots and closes the screen.

#include <array>
#include <memory>
#include <vector>

#include "game/battle/cards/CardSelectionModeContext.h"

namespace game {

class HordeCardSelectionModeService : public ICardSelectionModeService,
                                      public std::enable_shared_from_this<HordeCardSelectionModeService> {
 public:
  static constexpr int32_t CARD_UI_START_INDEX = 8;
  static constexpr int32_t CARD_UI_END_INDEX = 11;
  static constexpr int32_t CARD_COUNT = 4;
  static constexpr int32_t REQUIRED_SELECTIONS = 2;
  static constexpr std::array<int32_t, 5> SPAWN_ORDER = {2, 0, 4, 1, 3};

  int32_t GetCardUIStartIndex() const override { return CARD_UI_START_INDEX; }
  int32_t GetCardUIEndIndex() const override { return CARD_UI_END_INDEX; }
  void SetupCards(const CardChoiceList& choices) override;
  engine::Task<> OnCardSelected(int32_t, bool) override { return engine::CompletedTask(); }
  void OnCardSelectionChanged(CardChoiceUI* cardUI) override;
  void OnClaimButtonClicked() override;
  bool IsEliteMode() const override { return false; }
  void Initialize(std::shared_ptr<CardSelectionModeContext> context) override;

  void UpdateSelectionUI();
  engine::Task<> ProcessSelectedCardsAsync();
  int32_t GetNextAvailableSlotIndex();
  int32_t GetNextSlotAfter(int32_t currentSlotIndex);
  void ClearSelections();

  const std::vector<int32_t>& SelectedCardIndices() const { return _selectedCardIndices; }

 private:
  std::shared_ptr<CardSelectionModeContext> _context;
  std::vector<int32_t> _selectedCardIndices;
};

}  // namespace game
