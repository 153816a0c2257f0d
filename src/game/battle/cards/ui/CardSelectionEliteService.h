#pragma once
// One elite or boss reward offer on face-down cards (views 3-7). A tap turns a card over, the card
// is recorded and applied at once; then, for a free pick, the all-cards jackpot (every remaining
// card is chosen, applied 60 ms apart, turned together and flown together, then the screen closes)
// or a bonus pick (one more card; both fly together) may follow — the jackpot is rolled first, on
// every free pick until won. Otherwise the picked card flies to its slot, and the remaining cards
// offer ad picks while the stage's allowance lasts (the claim button ends the offer), or else the
// offer closes. Stages 2001 and 2003 grant the bonus, 2005 the jackpot, without a roll on the
// account's first free pick there (kept in the progress record's
// `eliteCardFirstTryBonusAppliedStages`). The race tower never wins the jackpot.
//
// The screen holds one instance for the player's taps and the elite strategy another for the
// automatic pick and the claim button; each is initialised at the start of every elite offer.
// Rolls draw from the given random source (the shared one unless set). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/util/Random.h"
#include "game/data/units/CardDataSO.h"
#include "game/data/stage/EliteRewardDataSO.h"

namespace game {

class CardChoiceUI;
class CardManager;
class CardSelectionToastService;
class CardSelectionUnitSlotService;
struct ProgressSaveDataType;

class CardSelectionEliteService : public std::enable_shared_from_this<CardSelectionEliteService> {
 public:
  using CardPtr = std::shared_ptr<CardDataSO>;
  static constexpr int32_t STAGE_ID_FIRST_TRY_BONUS_STAGE1 = 2001;
  static constexpr int32_t STAGE_ID_FIRST_TRY_BONUS_STAGE3 = 2003;
  static constexpr int32_t STAGE_ID_FIRST_TRY_ALL_CARDS_STAGE5 = 2005;
  static constexpr int32_t ELITE_START = 3;
  static constexpr int32_t ELITE_END = 7;

  struct SelectedEliteCard {
    int32_t choiceIndex = 0;
    CardPtr card;
    int32_t targetSlot = -1;
  };

  CardSelectionEliteService(std::vector<engine::Ref<CardChoiceUI>> cardChoiceUIs,
                            std::shared_ptr<CardSelectionUnitSlotService> unitSlotService,
                            std::shared_ptr<CardSelectionToastService> toastService,
                            std::function<CardManager*()> getCardManager, std::function<void()> updateGuideText,
                            std::function<void()> hideEliteCardSelection, std::function<void()> showClaimButton,
                            std::function<void()> hideClaimButton);

  engine::Task<> InitializeAsync(std::shared_ptr<EliteRewardDataSO> settings, bool isBossKill);
  engine::Task<> HandleEliteCardSelection(int32_t choiceIndex, bool isAdSelection);
  engine::Task<CardPtr> RevealEliteCard(int32_t choiceIndex);
  bool CheckAllCardsChance();
  bool CheckBonusSelectionChance();
  void MarkFirstTryBonusApplied(int32_t stageID);
  bool CheckIfFirstTryBonusApplied(int32_t stageID) const;
  engine::Task<> HandleAllCardsAcquired();
  engine::Task<> ProcessEliteCardSelection();
  engine::Task<> CheckEliteSelectionComplete();
  bool IsAllBonusSelectionsDone() const { return !_bonusSelectionTriggered || _selectedCardCount >= 2; }
  bool IsBonusSelectionPending() const { return _bonusSelectionTriggered && _selectedCardCount < 2; }
  int32_t GetRandomActiveAdButtonCardIndex();
  engine::Task<> PlayAllSelectedCardsFlying();
  void CheckAndShowAdButtons();
  void HideAllAdButtons();
  void UpdateInactiveCardsVisualState();
  void ShowAdButtonsOnRemainingCards();
  bool HasActiveAdButtons() const;
  engine::Task<> OnAdButtonClicked(int32_t cardIndex);
  void OnClaimButtonClicked();
  engine::Task<> OnClaimButtonClickedAsync();
  // Tells the store-review prompt that a jackpot happened.
  void CheckJackpot();

  void SetRandom(engine::Random* random) { _random = random; }
  int32_t SelectedCardCount() const { return _selectedCardCount; }
  bool BonusSelectionTriggered() const { return _bonusSelectionTriggered; }
  bool AllCardsTriggered() const { return _allCardsTriggered; }
  bool IsProcessingEliteCard() const { return _isProcessingEliteCard; }
  const std::vector<SelectedEliteCard>& SelectedEliteCards() const { return _selectedEliteCards; }
  int32_t CurrentStageID() const { return _currentStageID; }

 private:
  CardChoiceUI* View(int32_t index) const;
  CardManager* Cards() const { return _getCardManager ? _getCardManager() : nullptr; }
  bool IsFaceDown(const CardChoiceUI& view) const;
  float Roll();
  void Close() {
    if (_hideEliteCardSelection) _hideEliteCardSelection();
  }

  std::vector<engine::Ref<CardChoiceUI>> _cardChoiceUIs;
  std::shared_ptr<CardSelectionUnitSlotService> _unitSlotService;
  std::shared_ptr<CardSelectionToastService> _toastService;
  std::function<CardManager*()> _getCardManager;
  std::function<void()> _updateGuideText;
  std::function<void()> _hideEliteCardSelection;
  std::function<void()> _showClaimButton;
  std::function<void()> _hideClaimButton;

  std::shared_ptr<EliteRewardDataSO> _settings;
  int32_t _selectedCardCount = 0;
  bool _bonusSelectionTriggered = false;
  bool _allCardsTriggered = false;
  bool _isProcessingEliteCard = false;
  std::vector<SelectedEliteCard> _selectedEliteCards;
  int32_t _currentStageID = 0;
  bool _isFirstTryBonusApplied = false;
  std::shared_ptr<ProgressSaveDataType> _cachedProgressData;
  bool _isRaceTowerMode = false;
  engine::Random* _random = nullptr;
};

}  // namespace game
