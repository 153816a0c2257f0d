#pragma once
// The lucky-mode card pick screen (popup layer, destroyed on hide, so every pick after a close
// works on a fresh screen). It deals one to five face-down lucky cards, stops the battle while
// open (time scale 0) and lets the player take every revealed card at once with the claim button:
// a spawn card flies to a free hero slot (in the order 2, 0, 4, 1, 3) and spawns its hero, any
// other card flies to its hero's slot; each is applied through CardManager.ApplyLuckyCardEffect.
// The card under a face-down card is drawn only when it is revealed.
//
// Two modes, chosen by the opening record (CardChoicesEventData*):
//  - automatic (no elite settings, not a boss kill; the lucky target's death): the cards turn
//    over by themselves 300 ms apart, then the claim and, while allowed, the refresh are shown;
//  - tap mode (elite settings or a boss kill): the player turns over any number of the dealt
//    cards; the claim shows with the first revealed card.
// A dealt count n shows the toast "LUCKY_TOAST_{n}_TITLE"/"_CONTENT" (all-cards look above 2) and
// the count effect of 3, 4 or 5 cards. The slot strip stands at y 975.
//
// Closing restores the battle speed (GameSpeedConstants.RestoreTimeScale) and resets the views
// through the base card view; the claim and the forced end tell the card manager that the pick is
// over. A refresh deals the pick's own count again in both modes (so no revealed card lies beyond
// what the claim takes); a show that reaches the open screen after a forced end starts the new
// pick; a claim without a card manager ends the pick (speed restored, screen hidden). The card
// queue polls it (ICardPickScreen); the autoplay asks what the player may tap (IAwaitsPlayer: the
// face-down cards of a tap-mode pick, then the claim). Main thread only.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/cards/ICardPickScreen.h"
#include "game/battle/cards/ui/CardPickScreenParts.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/messages/CardMessages.h"
#include "game/data/units/CardDataSO.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class CardChoiceLuckyUI;
class CardChoiceUI;
class CardManager;
class CardSelectionLuckyService;

class CardSelectionLuckyUI : public CardPickScreenBase {
 public:
  static constexpr float ELITE_CARD_UNIT_SLOT_Y = 975.0f;
  static constexpr int32_t DEALT_CARD_LIMIT = 5;
  static constexpr int32_t AUTO_REVEAL_GAP_MS = 300;
  static constexpr std::array<int32_t, 5> SPAWN_SLOT_ORDER = {2, 0, 4, 1, 3};
  // Where the card at `index` of a deal of `count` lies in the cards' area: three in the upper
  // row, the rest in the row under them, each row centred, so a deal of one or two stands in the
  // middle rather than on the left.
  static engine::Vector2 DealtCardPlace(int32_t index, int32_t count);
  // How far the guide, the claim and the refresh stand higher than built while a deal fills the
  // upper row only: just under it, not under the lower row's empty place.
  static constexpr float ONE_ROW_FOOT_LIFT = 400.0f;

  // ---- layout ----
  std::vector<engine::Ref<CardChoiceLuckyUI>> _cardChoiceUIs;
  engine::Ref<engine::GameObject> _effect3Cards;
  engine::Ref<engine::GameObject> _effect4Cards;
  engine::Ref<engine::GameObject> _effect5Cards;

  CardSelectionLuckyUI();
  ~CardSelectionLuckyUI() override;

  // ---- the autoplay's questions (IAwaitsPlayer) ----
  bool IsAwaitingPlayer() const override;
  std::vector<engine::GameObject*> PlayerChoices() const override;

  // ---- screen hooks ----
  void Closed(const UIParams& param) override;

  // ---- operations ----
  void ShowEliteCardSelection(const CardChoicesEventData& offer);
  void HideCardSelection();
  bool IsNormalCardSelected() const { return false; }
  const std::vector<engine::Ref<CardChoiceLuckyUI>>& SelectedCards() const { return _selectedCards; }
  engine::Task<> OnCardChoiceSelected(int32_t index);
  void OnClaimButtonClicked();
  void OnMembershipButtonClicked();
  void OnUnitSlotClicked(int32_t slotIndex);
  void OnSelectedCardsInfoClicked(int32_t slotIndex);
  void UpdateRefreshCountText();
  // Spawn slots: the first free hero slot in the order 2, 0, 4, 1, 3 (0 when none); the next free
  // one after s (s itself when none).
  int32_t GetNextAvailableSlotIndex() const;
  int32_t GetNextSlotAfter(int32_t slot) const;

  // ---- state, for tests ----
  bool IsNewLuckyMode() const { return _isNewLuckyMode; }
  int32_t DeterminedCardCount() const { return _determinedCardCount; }
  bool IsRefreshUsedThisSelection() const { return _isRefreshUsedThisSelection; }
  bool IsClaimProcessing() const { return _isClaimProcessing; }
  CardSelectionLuckyService* LuckyService() const { return _luckyService.get(); }
  // The number of cards the last claim applied.
  int32_t LastClaimedCount() const { return _lastClaimedCount; }

 protected:
  void OnCreate() override;
  void Start() override;

 private:
  CardManager* GetCardManager() const;
  CardChoiceLuckyUI* View(int32_t index) const;
  bool IsGameActiveForUI();
  void StartPick(const UIParams& param) override;
  engine::Task<> ShowEliteAnimationAsync();
  engine::Task<> AutoRevealCardsSequentially(int32_t count);
  void UpdateButtonStatesForNewLucky();
  void AddSelectedCard(CardChoiceLuckyUI* view);
  void UpdateLuckySelectionUI();
  void ShowToastByCardCount(int32_t count);
  void ActivateCardCountEffect(int32_t count);
  engine::Task<> ProcessNewLuckyCardAcquisition();
  void OnRefreshedChoices();
  engine::Task<> RunAutomaticRefresh();
  engine::Task<> PlayShowAnimationAsync();
  engine::Task<> ForceCompleteCurrentSelectionAsync() override;
  void ShowClaimPanel(bool shown);
  void SetRefreshPanelAndMembershipHidden();
  // Deals count face-down cards (the setup service) and lays them out by DealtCardPlace.
  void DealLuckyCards(int32_t count);
  // Lays the guide, the claim and the refresh under the rows a deal of `count` fills.
  void PlaceFootUnderDeal(int32_t count);
  void ShowMembershipUnlessRemoved();
  void UpdateMembershipButtonVisibility() override;
  void MoveUnitSlotsTo(float y);
  void HideCountEffects();
  void Subscribe() override;
  void Unsubscribe() override;
  void OnLuckyCardSelectionEvent(const LuckyCardSelectionEventData& message);
  std::vector<engine::Ref<CardChoiceUI>> BaseViews() const;

  bool _isNewLuckyMode = false;
  // The built heights of the guide, the claim and the refresh (NaN until first laid out).
  std::array<float, 3> _footBuiltY{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
                                   std::numeric_limits<float>::quiet_NaN()};
  int32_t _determinedCardCount = 0;
  bool _isRefreshUsedThisSelection = false;
  bool _isClaimProcessing = false;
  int32_t _lastClaimedCount = 0;
  std::vector<engine::Ref<CardChoiceLuckyUI>> _selectedCards;
  // The record a LuckyCardSelectionEventData opens this screen with.
  CardChoicesEventData _eventOffer;
  std::shared_ptr<CardSelectionLuckyService> _luckyService;
};

}  // namespace game
