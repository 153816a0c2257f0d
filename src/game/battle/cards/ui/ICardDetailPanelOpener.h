#pragma once
// Opens the information panel of one card for the card views' info buttons, by the kind of
// button: Chain (the chain panel of the card's chain pattern, with the chain's display cards),
// Combo (the combination panel) and Promotion (the chain panel for a promotion card that has a
// parent, else the normal panel with the Promotion type). The card information panels bind it in
// the installer; while nothing is bound an info button opens nothing. Main thread only.

#include <memory>

#include "game/battle/cards/ECardType.h"

namespace game {

struct CardDataSO;

class ICardDetailPanelOpener {
 public:
  virtual ~ICardDetailPanelOpener() = default;
  virtual void OpenCardDetailPanel(const std::shared_ptr<CardDataSO>& card, ECardType button) = 0;
};

}  // namespace game
