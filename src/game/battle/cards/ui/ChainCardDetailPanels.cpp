/*
 * Fills the chain card popups from the parameters they are opened with. OpenedAsync takes the
 * asked-about card from the first parameter, lets the concrete panel's TakeList keep what it needs
 * of the second, then has it set its title and choose a card for each slot. The choices all end in
 * SetupCardDisplay, which hides a slot given a null card. TakeList has to run after _mainCardData
 * is set, and the display step after TakeList, since each reads what the one before stored.
 */
#include "game/battle/cards/ui/ChainCardDetailPanels.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/battle/cards/ui/CardFrameView.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {

using ChainCardPtr = ChainCardDetailPanel::CardPtr;
using ChainCardArray = ChainCardDetailPanel::CardArray;

// Turns an index past the end into a null card, which SetupCardDisplay then shows as a hidden
// slot.
ChainCardPtr ChainEntry(const ChainCardArray& list, size_t index) { return index < list.size() ? list[index] : nullptr; }

bool ChainMainHasParents(const ChainCardPtr& card) { return card != nullptr && !card->parentCardIDs.empty(); }

}  // namespace

// The pointer form of any_cast yields null instead of throwing when the second parameter is not
// exactly a CardArray. The result points into param, so callers copy what they keep.
const ChainCardDetailPanel::CardArray* ChainCardDetailPanel::ListParam(const UIParams& param) {
  if (param.size() < 2) return nullptr;
  return std::any_cast<CardArray>(&param[1]);
}

// Two cards give no list, three or more give a copy. Panels holding a result may therefore index
// 0, 1 and 2 without a size check.
std::optional<ChainCardDetailPanel::CardArray> ChainCardDetailPanel::LongListParam(const UIParams& param) {
  const CardArray* list = ListParam(param);
  if (list != nullptr && list->size() > 2) return *list;
  return std::nullopt;
}

void ChainCardDetailPanel::InitializePanel() {
  CardDetailScreen::InitializePanel();
  if (IsAnimated()) PrepareAnimatedStart();
}

// The first parameter must hold exactly a CardPtr and not be null; otherwise title and slots are
// left untouched, though an animated panel still plays its entrance.
engine::Task<> ChainCardDetailPanel::OpenedAsync(UIParams param) {
  engine::Ref<ChainCardDetailPanel> self(this);
  if (!param.empty()) {
    if (const auto* card = std::any_cast<CardPtr>(&param[0]); card != nullptr && *card != nullptr) {
      _mainCardData = *card;
      TakeList(param);
      UpdateChainDisplay();
    }
  }
  if (IsAnimated()) co_await PlayAnimatedShow();
  (void)self;
}

void ChainCardDetailPanel::UpdateChainDisplay() {
  UpdateTitle();
  DisplayChainCards();
}

// The panel can be destroyed while the base close is awaited, so self is tested again before the
// hide animation touches any member.
engine::Task<> ChainCardDetailPanel::ClosedAsync(UIParams param) {
  engine::Ref<ChainCardDetailPanel> self(this);
  co_await UIBase::ClosedAsync(std::move(param));
  if (self && IsAnimated()) co_await PlayAnimatedHide();
}

void ChainCardDetailPanel::SetupCardDisplay(ChainCardSlot& slot, const CardPtr& card, bool isMain) {
  if (card == nullptr) {
    SetActive(slot.CardContainer.Get(), false);
    return;
  }
  SetActive(slot.CardContainer.Get(), true);
  SetActive(slot.CardBackground.Get(), isMain);
  SetText(slot.CardName.Get(), LocalizationManager::GetLocalizedText(card->cardName));
  SetText(slot.CardDescription.Get(), LocalizationManager::GetLocalizedText(card->cardDescription));
  if (engine::Text* rank = slot.CardRankText.Get()) {
    // Rank 0 hides the number's object, rank 3 writes "3".
    if (card->cardRank < 1) rank->gameObject()->SetActive(false);
    else rank->SetText(std::to_string(card->cardRank));
  }
  SetUnitIcon(slot.CardIcon.Get(), card->targetUnit);
  CardFrameView::ApplyTo(slot.CardIcon.Get(), card->cardType);
}

// ------------------------------------------------------------------ single

void SingleChainCardDetailPanel::TakeList(const UIParams& param) {
  // Cleared first, so a panel reopened without a list does not keep the card of its previous
  // opening.
  _relatedCard = nullptr;
  const CardArray* list = ListParam(param);
  if (list == nullptr || list->empty()) return;
  for (const auto& entry : *list) {
    if (entry != nullptr && entry->cardID != _mainCardData->cardID) {
      _relatedCard = entry;
      return;
    }
  }
  // Reached when each entry is null or has the main card's ID. With main card 7, the list [7, 9]
  // gives 9 above, while [7] falls through to 7 here.
  _relatedCard = list->front();
}

void SingleChainCardDetailPanel::UpdateTitle() {
  if (MainIsPromotion()) SetPanelTitle(LocalizationManager::GetLocalizedText("label_promotion"), ECardType::Promotion);
}

// A main card with parents goes second and the related card takes the parent's place; without
// parents the order is reversed. A null related card just hides its slot.
void SingleChainCardDetailPanel::DisplayChainCards() {
  const bool parentFirst = ChainMainHasParents(_mainCardData);
  const CardPtr first = parentFirst ? _relatedCard : _mainCardData;
  const CardPtr second = parentFirst ? _mainCardData : _relatedCard;
  SetupCardDisplay(_firstCard, first, ShowsMain(first));
  SetupCardDisplay(_secondCard, second, ShowsMain(second));
}

// ------------------------------------------------------------------ double

void DoubleChainCardDetailPanel::TakeList(const UIParams& param) {
  // The reset drops the list of an earlier opening when this one brings none.
  if (const CardArray* list = ListParam(param)) _relatedCards = *list;
  else _relatedCards.reset();
}

void DoubleChainCardDetailPanel::UpdateTitle() {
  if (MainIsPromotion()) SetPanelTitle(LocalizationManager::GetLocalizedText("label_promotion"), ECardType::Promotion);
  else SetPanelTitle("분기 연쇄 카드", ECardType::Chain);
}

// Picks the cards by their parents and IDs, not by list position. The highlight is decided by
// ShowsMain, which compares pointers, so a list entry lights up only if it is the very object
// passed as the main card.
void DoubleChainCardDetailPanel::DisplayChainCards() {
  CardPtr first;
  CardPtr left;
  CardPtr right;
  const bool hasList = _relatedCards.has_value() && !_relatedCards->empty();
  if (ChainMainHasParents(_mainCardData)) {
    if (hasList) {
      const CardArray& list = *_relatedCards;
      CardPtr root;
      // The root is the first entry without parents; if there is none, the front entry stands in,
      // and that may be null.
      for (const auto& entry : list) {
        if (entry != nullptr && entry->parentCardIDs.empty()) {
          root = entry;
          break;
        }
      }
      if (root == nullptr) root = list.front();
      first = root;
      left = _mainCardData;
      // The right slot takes the first card that is neither the main card nor the root. With root
      // 1, main card 3 and the list [1, 2, 3], the slots become first 1, left 3, right 2.
      for (const auto& entry : list) {
        if (entry != nullptr && entry->cardID != _mainCardData->cardID && (root == nullptr || entry->cardID != root->cardID)) {
          right = entry;
          break;
        }
      }
    }
  } else {
    first = _mainCardData;
    if (hasList) {
      const CardArray& list = *_relatedCards;
      // The main card is the root here, so its own entry is filtered out and the first two others
      // become the branches: main card 1 with [1, 2, 3] gives left 2, right 3. Further cards are
      // not shown.
      CardArray others;
      for (const auto& entry : list) {
        if (entry != nullptr && entry->cardID != _mainCardData->cardID) others.push_back(entry);
      }
      if (!others.empty()) {
        left = others[0];
        right = others.size() > 1 ? others[1] : nullptr;
      } else {
        left = ChainEntry(list, 0);
        right = list.size() >= 2 ? list[1] : nullptr;
      }
    }
  }
  SetupCardDisplay(_firstCard, first, ShowsMain(first));
  SetupCardDisplay(_leftCard, left, ShowsMain(left));
  SetupCardDisplay(_rightCard, right, ShowsMain(right));
}

// ------------------------------------------------------------------ linear three

void LinearThreeChainCardDetailPanel::TakeList(const UIParams& param) { _allChainCards = LongListParam(param); }

// Writes the title text directly, without the card type that the double and branch panels pass to
// SetPanelTitle.
void LinearThreeChainCardDetailPanel::UpdateTitle() {
  SetText(_panelTitleText.Get(),
          MainIsPromotion() ? LocalizationManager::GetLocalizedText("label_promotion") : std::string("3단계 연쇄 카드"));
}

void LinearThreeChainCardDetailPanel::DisplayChainCards() {
  if (!_allChainCards.has_value()) {
    RLog::LogError("LinearThree 패턴에는 최소 3개의 카드가 필요합니다.");
    return;
  }
  // Indexing is within bounds because LongListParam keeps only lists of three or more. Slots
  // follow list order, and a fourth card would not be shown.
  const CardArray& list = *_allChainCards;
  SetupCardDisplay(_firstCard, list[0], ShowsMain(list[0]));
  SetupCardDisplay(_secondCard, list[1], ShowsMain(list[1]));
  SetupCardDisplay(_thirdCard, list[2], ShowsMain(list[2]));
}

// ------------------------------------------------------------------ branch and merge

void BranchMergeChainCardDetailPanel::TakeList(const UIParams& param) { _allChainCards = LongListParam(param); }

void BranchMergeChainCardDetailPanel::UpdateTitle() {
  if (MainIsPromotion()) SetPanelTitle(LocalizationManager::GetLocalizedText("label_promotion"), ECardType::Promotion);
  else SetPanelTitle("분기 합류 연쇄 카드", ECardType::Chain);
}

void BranchMergeChainCardDetailPanel::DisplayChainCards() {
  if (!_allChainCards.has_value()) {
    RLog::LogError("BranchMerge 패턴에는 최소 3개의 카드가 필요합니다.");
    return;
  }
  const CardArray& list = *_allChainCards;
  // The fourth entry is optional: three cards give null and hide the final slot, four put list[3]
  // there.
  const CardPtr final = ChainEntry(list, 3);
  SetupCardDisplay(_firstCard, list[0], ShowsMain(list[0]));
  SetupCardDisplay(_leftCard, list[1], ShowsMain(list[1]));
  SetupCardDisplay(_rightCard, list[2], ShowsMain(list[2]));
  SetupCardDisplay(_finalCard, final, ShowsMain(final));
}

}  // namespace game
