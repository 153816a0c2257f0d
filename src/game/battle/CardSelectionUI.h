#pragma once
// The normal card screen, so far the least form the card queue needs: opened with the card
// manager's offer record, it holds the selection until it is picked, force-hidden or closed, and on
// closing tells the card manager that an elite or horde selection is over. The offer views, the
// selection services and the time stop come with the card screens.

#include "game/battle/ICardPickScreen.h"
#include "game/ui/UIBase.h"

namespace game {

struct CardChoicesEventData;

class CardSelectionUI : public UIBase, public ICardPickScreen {
 public:
  bool IsSelectionActive() const override { return _isSelectionActive; }
  bool IsAnimationInProgress() const override { return _isAnimationInProgress; }
  void ForceHide() override;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  // The offer record of the current opening (none outside an opening).
  const CardChoicesEventData* CurrentOffer() const { return _offer; }
  void SetAnimationInProgress(bool value) { _isAnimationInProgress = value; }
  void SetSelectionActive(bool value) { _isSelectionActive = value; }

 protected:
  const CardChoicesEventData* _offer = nullptr;
  bool _isSelectionActive = false;
  bool _isAnimationInProgress = false;
};

}  // namespace game
