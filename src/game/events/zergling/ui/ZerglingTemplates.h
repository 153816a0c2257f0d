#pragma once
// The templates of the golden-zergling screens: the event tab ("UI/Event/ZerglingEventPanel")
// holding the event screen (a board of twelve cells, a strip of five rare slots, the pick
// buttons, countdowns, the winners ticker and the marine figure), the rules popup and the
// winners list. Registered once, with the lobby's templates.

namespace game {

struct ZerglingTemplates {
  static constexpr int BOARD_CELLS = 12;
  static constexpr int RARE_SLOTS = 5;
  static constexpr int WINNER_LINES = 10;

  static void RegisterAll();
};

}  // namespace game
