#pragma once
// What the card queue asks of an open card screen (CardSelectionUI, CardSelectionLuckyUI): whether
// it still holds a selection that is not finished, whether its cards are animating, and to end
// the selection at once without a pick and hide (not awaited). The screens are opened by type
// with one parameter, a `CardChoicesEventData*` to the card manager's single record (read it
// inside the opening; the manager refills it for the next offer).

namespace game {

class ICardPickScreen {
 public:
  virtual ~ICardPickScreen() = default;
  virtual bool IsSelectionActive() const = 0;
  virtual bool IsAnimationInProgress() const = 0;
  virtual void ForceHide() = 0;
};

}  // namespace game
