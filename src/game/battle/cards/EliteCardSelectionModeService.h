#pragma once
// The elite and boss reward offer on face-down views 3-7; everything goes to its own elite
// selection service, which serves the screen's automatic pick and the claim button (the player's
// taps go to the screen's own elite service).

#include <memory>

#include "game/battle/cards/CardSelectionModeContext.h"
#include "game/data/stage/EliteRewardDataSO.h"

namespace game {

class CardSelectionEliteService;

class EliteCardSelectionModeService : public ICardSelectionModeService,
                                      public std::enable_shared_from_this<EliteCardSelectionModeService> {
 public:
  static constexpr int32_t CARD_UI_START_INDEX = 3;
  static constexpr int32_t CARD_UI_END_INDEX = 7;
  static constexpr int32_t CARD_COUNT = 5;
  static constexpr int32_t REQUIRED_SELECTIONS = 1;

  int32_t GetCardUIStartIndex() const override { return CARD_UI_START_INDEX; }
  int32_t GetCardUIEndIndex() const override { return CARD_UI_END_INDEX; }
  void SetupCards(const CardChoiceList& choices) override;
  engine::Task<> OnCardSelected(int32_t choiceIndex, bool isAd) override;
  void OnCardSelectionChanged(CardChoiceUI*) override {}
  void OnClaimButtonClicked() override;
  bool IsEliteMode() const override { return true; }
  void Initialize(std::shared_ptr<CardSelectionModeContext> context) override;

  engine::Task<> InitializeEliteAsync(std::shared_ptr<EliteRewardDataSO> settings, bool isBossKill);
  engine::Task<> OnAdButtonClicked(int32_t cardIndex);
  bool IsBonusSelectionPending() const;
  int32_t GetRandomActiveAdButtonCardIndex();

  const std::shared_ptr<CardSelectionEliteService>& EliteService() const { return _eliteService; }

 private:
  std::shared_ptr<CardSelectionModeContext> _context;
  std::shared_ptr<CardSelectionEliteService> _eliteService;
  std::shared_ptr<EliteRewardDataSO> _eliteSettings;
  bool _isBossKill = false;
};

}  // namespace game
