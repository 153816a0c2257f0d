#pragma once
// The lucky-mode card screen, so far the least form the card queue needs (as CardSelectionUI):
// it holds its selection until hidden and on closing tells the card manager the elite selection
// is over.

#include "game/battle/cards/ui/CardSelectionUI.h"

namespace game {

class CardSelectionLuckyUI : public UIBase, public ICardPickScreen {
 public:
  bool IsSelectionActive() const override { return _isSelectionActive; }
  bool IsAnimationInProgress() const override { return false; }
  void ForceHide() override;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 private:
  bool _isSelectionActive = false;
};

}  // namespace game
