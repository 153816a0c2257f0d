#pragma once
// The four chain detail popups, one per chain shape (EChainCardPattern), each opened with
// [the card asked about, the chain's display cards from CardManager.GetChainDisplayCards]. Each has
// fixed card slots; the panel fills them and highlights the asked-about card:
//  - Single: first, second — the parent side always first;
//  - Double: first (the root), left, right — the asked-about card left when it has parents;
//  - LinearThree: first, second, third (needs three cards, else "LinearThree 패턴에는 최소 3개의
//    카드가 필요합니다." and the slots keep the layout's content);
//  - BranchMerge: first (root), left, right, final (merge card; hidden with three cards; needs
//    three, else "BranchMerge 패턴에는 최소 3개의 카드가 필요합니다.").
// Titles: "label_promotion" for a Promotion card, else "분기 연쇄 카드", "3단계 연쇄 카드" and
// "분기 합류 연쇄 카드" (the single panel keeps its layout's title). The last two kinds show in
// 0.3 + 0.3 s and hide in 0.2 + 0.2 s on unscaled time. Shared conventions: CardDetailPanels.h.

#include <optional>
#include <vector>

#include "game/battle/cards/ui/CardDetailPanels.h"

namespace game {

// The six elements of one card slot.
struct ChainCardSlot {
  engine::Ref<engine::GameObject> CardContainer;
  engine::Ref<engine::Image> CardIcon;
  engine::Ref<engine::Text> CardName;
  engine::Ref<engine::Text> CardDescription;
  engine::Ref<engine::Text> CardRankText;
  engine::Ref<engine::GameObject> CardBackground;  // the highlight of the asked-about card
};

class ChainCardDetailPanel : public CardDetailScreen {
 public:
  using CardPtr = std::shared_ptr<CardDataSO>;
  using CardArray = std::vector<CardPtr>;

  engine::Task<> OpenedAsync(UIParams param) override;
  engine::Task<> ClosedAsync(UIParams param) override;
  const CardPtr& MainCard() const { return _mainCardData; }

  // One slot: hidden without a card; else its texts, rank (hidden below 1), hero icon, frame and
  // the highlight exactly for the main card.
  void SetupCardDisplay(ChainCardSlot& slot, const CardPtr& card, bool isMain);
  // The slot shows the main card.
  bool ShowsMain(const CardPtr& card) const { return card != nullptr && card == _mainCardData; }

 protected:
  void InitializePanel() override;
  virtual bool IsAnimated() const { return false; }
  virtual void TakeList(const UIParams& param) = 0;
  virtual void UpdateTitle() = 0;
  virtual void DisplayChainCards() = 0;
  // The title, then the slots.
  void UpdateChainDisplay();
  bool MainIsPromotion() const { return _mainCardData != nullptr && _mainCardData->cardType == ECardType::Promotion; }
  static const CardArray* ListParam(const UIParams& param);
  // The display list when it holds more than two cards (the three- and four-slot kinds), else none.
  static std::optional<CardArray> LongListParam(const UIParams& param);

  CardPtr _mainCardData;
};

class SingleChainCardDetailPanel : public ChainCardDetailPanel {
 public:
  ChainCardSlot _firstCard;
  ChainCardSlot _secondCard;
  const CardPtr& RelatedCard() const { return _relatedCard; }

 protected:
  void TakeList(const UIParams& param) override;
  void UpdateTitle() override;
  void DisplayChainCards() override;

 private:
  CardPtr _relatedCard;
};

class DoubleChainCardDetailPanel : public ChainCardDetailPanel {
 public:
  ChainCardSlot _firstCard;
  ChainCardSlot _leftCard;
  ChainCardSlot _rightCard;

 protected:
  void TakeList(const UIParams& param) override;
  void UpdateTitle() override;
  void DisplayChainCards() override;

 private:
  std::optional<CardArray> _relatedCards;
};

class LinearThreeChainCardDetailPanel : public ChainCardDetailPanel {
 public:
  ChainCardSlot _firstCard;
  ChainCardSlot _secondCard;
  ChainCardSlot _thirdCard;

 protected:
  bool IsAnimated() const override { return true; }
  void TakeList(const UIParams& param) override;
  void UpdateTitle() override;
  void DisplayChainCards() override;

 private:
  std::optional<CardArray> _allChainCards;
};

class BranchMergeChainCardDetailPanel : public ChainCardDetailPanel {
 public:
  ChainCardSlot _firstCard;
  ChainCardSlot _leftCard;
  ChainCardSlot _rightCard;
  ChainCardSlot _finalCard;

 protected:
  bool IsAnimated() const override { return true; }
  void TakeList(const UIParams& param) override;
  void UpdateTitle() override;
  void DisplayChainCards() override;

 private:
  std::optional<CardArray> _allChainCards;
};

}  // namespace game
