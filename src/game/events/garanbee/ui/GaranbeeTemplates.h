#pragma once
// The templates of the garanbee screens: the event tab ("UI/Event/GaranbeeEventPanel") with its
// board of BoardSlots slot widgets around the target display, the spin, skip, probability and
// daily gem buttons, the remaining time and the hidden spin purchase panel; the probability
// popup and the how-to-play popup ("CloseButton", "ProbabilityButton"). Registered once, with
// the lobby's templates.

namespace game {

struct GaranbeeTemplates {
  static constexpr int BoardSlots = 6;

  static void RegisterAll();
};

}  // namespace game
