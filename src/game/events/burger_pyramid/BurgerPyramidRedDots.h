#pragma once
// The burger-pyramid event's badges under "Lobby.Event.BurgerPyramid", recomputed together from
// the manager and its services (the manager's RefreshRedDot runs it after every change, and the
// event checker with the other events' checks): Missions (a quest can be claimed), Play and
// MultiPlay (1 and 10 tickets while the prize is neither settled nor waiting), Shop (a free
// package can be taken today), Pass (a pass reward can be claimed) and Progress (a reached
// progress reward is unclaimed). All off without a running season or a playable record.

namespace game {

class RedDotManager;

class BurgerPyramidRedDots {
 public:
  static void Check(RedDotManager& redDots);
};

}  // namespace game
