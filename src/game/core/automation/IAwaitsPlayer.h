#pragma once
// A screen that waits for the player (a card pick, a claim, the result screen's continue) and can
// name what the player may tap now. The command line's autoplay (AutoPlayer) taps one of these
// choices once the screen has waited for a second. Every such screen is listed while it exists,
// so the autoplayer looks at these few and never scans the whole object world.

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class UIBase;

class IAwaitsPlayer {
 public:
  IAwaitsPlayer();
  IAwaitsPlayer(const IAwaitsPlayer&);
  IAwaitsPlayer& operator=(const IAwaitsPlayer&) { return *this; }
  virtual ~IAwaitsPlayer();
  // Every screen of this kind that exists now, in no particular order (main thread only).
  static const std::vector<IAwaitsPlayer*>& Existing();
  // True while the screen is open, takes taps and waits for one.
  virtual bool IsAwaitingPlayer() const = 0;
  // The UI elements a player may tap now; none while nothing can be tapped.
  virtual std::vector<engine::GameObject*> PlayerChoices() const = 0;
  // The screen this is (null for one that is no screen), found by a cast on the first ask and
  // kept: the autoplayer looks at every listed screen on every frame.
  UIBase* AwaitingScreen() const;

 private:
  mutable bool _awaitingScreenKnown = false;
  mutable UIBase* _awaitingScreen = nullptr;
};

}  // namespace game
