#pragma once
// What a card view asks of the pick screen it lies inside before it accepts a tap on its card:
// whether the screen blocks touches now, and whether a normal (face-up) card of the current pick
// was already taken. The card pick screen implements it; a view that lies inside no host accepts
// taps by its own flags alone. Main thread only.

namespace game {

class ICardChoiceHost {
 public:
  virtual ~ICardChoiceHost() = default;
  virtual bool IsTouchBlocked() const = 0;
  virtual bool IsNormalCardSelected() const = 0;
};

}  // namespace game
