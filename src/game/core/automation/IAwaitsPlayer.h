#pragma once
// A screen that waits for the player (a card pick, a claim, the result screen's continue) and can
// name what the player may tap now. The command line's autoplay (AutoPlayer) taps one of these
// choices once the screen has waited for a second.

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class IAwaitsPlayer {
 public:
  virtual ~IAwaitsPlayer() = default;
  // True while the screen is open, takes taps and waits for one.
  virtual bool IsAwaitingPlayer() const = 0;
  // The UI elements a player may tap now; none while nothing can be tapped.
  virtual std::vector<engine::GameObject*> PlayerChoices() const = 0;
};

}  // namespace game
