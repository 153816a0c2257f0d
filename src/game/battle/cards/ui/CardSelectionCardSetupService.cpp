/*
 * Fills card views for one offer: the views are reset and hidden first, then the ones the offer
 * needs are switched on again and given their state. Each constructor fills one of the two view
 * lists and leaves the other empty, so the lucky setup works on one list and the normal and elite
 * setups on the other. This has to run before the entrance animation's setup, which passes over
 * inactive views.
 */
#include "game/battle/cards/ui/CardSelectionCardSetupService.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/battle/cards/ui/CardChoiceLuckyUI.h"

namespace game {

void CardSelectionCardSetupService::ResetAll() {
  for (const auto& ref : _cardChoiceUIs) {
    CardChoiceUI* view = ref.Get();
    if (view == nullptr) continue;
    view->ResetToInitialState();
    view->gameObject()->SetActive(false);
  }
}

void CardSelectionCardSetupService::SetupNormalCards(const CardChoiceList& choices, int32_t normalStart,
                                                     int32_t normalEnd) {
  // Checked before the reset, so an empty offer leaves the views exactly as they were.
  if (choices.empty()) return;
  ResetAll();
  const auto viewCount = static_cast<int32_t>(_cardChoiceUIs.size());
  // Stops at the shorter of the offer and the inclusive range. With the range 3 to 5 and four
  // choices, views 3, 4 and 5 take choices 0, 1 and 2, and the fourth choice is not shown.
  for (int32_t i = 0; i < static_cast<int32_t>(choices.size()) && i <= normalEnd - normalStart; ++i) {
    const int32_t index = normalStart + i;
    if (index < 0 || index >= viewCount) continue;
    CardChoiceUI* view = _cardChoiceUIs[static_cast<size_t>(index)].Get();
    const auto& card = choices[static_cast<size_t>(i)];
    // The view of a null choice stays hidden from the reset, and later choices do not move up to
    // fill the hole.
    if (view == nullptr || card == nullptr) continue;
    view->gameObject()->SetActive(true);
    view->SetBossSelectionMode(false);
    view->SetCardData(card);
    view->UpdateOriginalPosition();
    // Remembers its index, waits for its automatic flip and shows the card back over its face.
    view->SetupFlipAnimation(index);
  }
}

void CardSelectionCardSetupService::SetupEliteCards(int32_t cardCount, bool isBossKill, int32_t eliteStart,
                                                    int32_t eliteEnd) {
  // Unlike the normal setup, the reset comes before the range check, so an empty range still hides
  // all the views.
  ResetAll();
  if (eliteEnd < eliteStart) return;
  const auto viewCount = static_cast<int32_t>(_cardChoiceUIs.size());
  for (int32_t i = 0; i <= eliteEnd - eliteStart; ++i) {
    const int32_t index = eliteStart + i;
    if (index < 0 || index >= viewCount) continue;
    CardChoiceUI* view = _cardChoiceUIs[static_cast<size_t>(index)].Get();
    if (view == nullptr) continue;
    // With the range 3 to 5 and a cardCount of 2, views 3 and 4 are switched on and view 5 stays
    // hidden. A count of 0 or less shows none.
    const bool active = i < cardCount;
    view->gameObject()->SetActive(active);
    if (!active) continue;
    view->SetBossSelectionMode(isBossKill);
    // Null because no card has been decided for this view yet; only its index is set.
    view->SetFlippedState(nullptr, index);
    view->UpdateOriginalPosition();
    // The elite entrance fades only views that already have a group, so one is added here when it
    // is missing.
    if (view->gameObject()->GetComponent<engine::CanvasGroup>() == nullptr) {
      view->gameObject()->AddComponent<engine::CanvasGroup>();
    }
  }
}

void CardSelectionCardSetupService::SetupLuckyCards(int32_t cardCount, bool) {
  constexpr int32_t LUCKY_CARD_LIMIT = 5;
  for (const auto& ref : _cardChoiceLuckyUIs) {
    CardChoiceLuckyUI* view = ref.Get();
    if (view == nullptr) continue;
    view->ResetToInitialState();
    view->gameObject()->SetActive(false);
  }
  const auto viewCount = static_cast<int32_t>(_cardChoiceLuckyUIs.size());
  // Bounded by the limit and by the list: with six views and a cardCount of 7, views 0 to 4 are
  // shown and the sixth keeps its hidden state from the reset.
  for (int32_t index = 0; index < LUCKY_CARD_LIMIT && index < viewCount; ++index) {
    CardChoiceLuckyUI* view = _cardChoiceLuckyUIs[static_cast<size_t>(index)].Get();
    if (view == nullptr) continue;
    const bool active = index < cardCount;
    view->gameObject()->SetActive(active);
    if (!active) continue;
    view->SetFlippedState(nullptr, index);
    view->UpdateOriginalPosition();
    if (view->gameObject()->GetComponent<engine::CanvasGroup>() == nullptr) {
      view->gameObject()->AddComponent<engine::CanvasGroup>();
    }
  }
}

}  // namespace game
