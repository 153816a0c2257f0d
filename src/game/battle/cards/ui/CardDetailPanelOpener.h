#pragma once
// The one rule by which a card's detail popup is chosen, for every opener (the card views' info
// buttons, the selected-cards panel, the hero upgrade screens):
//  - a Chain card, or a Promotion card with a parent (CardManager.IsPromotionChainCard): the chain
//    panel of the card's pattern with [card, display cards]; without a card manager a Chain card
//    opens nothing and a Promotion card falls through to the normal panel;
//  - a Combo card: CombineCardDetailPanel with [card];
//  - any other type (Common, Promotion, and Spawn for the openers that show one): the normal
//    panel with [card, the type].
// Openers that never show a Spawn card drop it before they ask. Install binds the opener to the
// card views' ICardDetailPanelOpener seam. Main thread only.

#include <memory>
#include "game/ui/core/UIType.h"

#include "game/battle/cards/EChainCardPattern.h"
#include "game/battle/cards/ui/ICardDetailPanelOpener.h"

namespace game {

class CardDetailPanelOpener final : public ICardDetailPanelOpener {
 public:
  void OpenCardDetailPanel(const std::shared_ptr<CardDataSO>& card, ECardType button) override;

  // The chain panel type of a pattern (the single-chain panel for any other value).
  static UIType ChainPanelType(EChainCardPattern pattern);
  // Binds the shared opener in the service installer (once; later calls do nothing).
  static void Install();
};

}  // namespace game
