#pragma once
// One card of the lucky pick screen, built on the normal card view (same fields, drawing and rest
// pose). It lies face down ("???", "카드를 선택하면 공개됩니다") without shaking; the player's tap
// raises OnCardSelected and the lucky screen reveals it: RevealCardAsync has the card manager draw
// the card behind it now (SelectLuckyCardAtSelection), starts the flip (0.2 s in-quad to 90
// degrees, the midpoint, 0.2 s out-quad back with a 0.4 s punch of the scale) and shows the face
// at once, before the flip ends. The rewarded-ad button raises OnAdButtonClickedCallback with the
// view's index and spends nothing itself. PlaySuccessAnimation lasts 1 s; PlayFailAnimation 2 s,
// hiding the main frame after 1 s.
//
// The lucky operations hide the base view's operations of the same name without virtual dispatch:
// a holder of a CardChoiceLuckyUI runs these, one that must run the base behaviour calls the base
// class's operation explicitly (the lucky screen's reset on close and its forced completion, the
// entrance's RestoreTransformForAnimation). The lucky reset keeps the last card (`_cardData`) and
// shows the main frame again, so a view that failed in one pick is whole in the next. Every tween
// and wait runs on unscaled time. Main thread only.

#include "engine/tasks/Cancellation.h"
#include "game/battle/cards/ui/CardChoiceUI.h"

namespace game {

class CardChoiceLuckyUI : public CardChoiceUI {
 public:
  // ---- layout ----
  engine::Ref<engine::GameObject> _uiSuccess;
  engine::Ref<engine::GameObject> _uiFail;
  engine::Ref<engine::GameObject> _mainFrame;
  engine::Ref<engine::GameObject> _chainCardPanel;
  engine::Ref<engine::GameObject> _comboCardPanel;
  engine::Ref<engine::GameObject> _promotionCardPanel;

  static constexpr const char* HIDDEN_NAME = "???";
  static constexpr const char* HIDDEN_DESCRIPTION = "카드를 선택하면 공개됩니다";

  // Raised when the player taps the face-down card.
  engine::Event<> OnCardSelected;
  engine::Event<int32_t> OnAdButtonClickedCallback;
  engine::Event<CardChoiceLuckyUI*> OnCardSelectionChanged;

  void SetFlippedState(CardPtr hiddenCard, int32_t cardIndex);
  engine::Task<CardPtr> RevealCardAsync();
  void ResetToInitialState();
  void ForceCompleteAnimations();
  void SetupAsFlippedCard(int32_t cardIndex, CardPtr card, bool autoFlip);
  void ForceShowImmediate();
  engine::Task<> PlaySuccessAnimation(engine::CancellationToken cancel = {});
  engine::Task<> PlayFailAnimation(engine::CancellationToken cancel = {});
  // The chosen card (none while face down and undecided).
  const CardPtr& GetCardData() const { return _hiddenCardData; }
  // Face up with a card shown (the one drawn on the face, which a reset keeps).
  bool CanBeSelected() const { return !_isFlipped && _cardData != nullptr; }

  void OnCardButtonClicked();
  void OnAdButtonClicked();
  void OnUpgradeCardButtonClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task<> PlayLuckyFlipAnimationAsync();
  void GrantAd();
};

}  // namespace game
