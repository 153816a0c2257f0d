#pragma once
// How the arrival tests read what a lobby arrival puts in front of the player: the named popups in
// the order they come up, each closed in turn so that the queue goes on. Between looks the test
// runs the game a little (`pump`). A look that finds none of the named popups open ends the drain
// once the queue is idle and no popup is open; a popup not named (a start-up offer) is closed so it
// does not hold the queue.

#include <cstdint>
#include <string>
#include <vector>

#include "game/ui/core/UIManager.h"

namespace test_arrival {

struct NamedPopup {
  game::UIType type;
  std::string name;
};

// The drain itself: `takeOne` looks for a popup of the test's and, when one is open, reads and
// closes it and returns true.
template <class Pump, class TakeOne>
void DrainArrivalPopupQueue(game::UIManager& ui, int32_t looks, Pump&& pump, TakeOne&& takeOne) {
  for (int32_t look = 0; look < looks; ++look) {
    pump();
    if (takeOne()) continue;
    if (!ui.IsProcessingPopupQueue() && ui.QueuedPopupCount() == 0 && !ui.HasPopupOpen()) break;
    if (ui.HasPopupOpen()) ui.HideAllPopups().Forget();
  }
}

// The names of the named popups as they came up.
template <class Pump>
std::vector<std::string> DrainArrivalPopups(game::UIManager& ui, const std::vector<NamedPopup>& popups, int32_t looks,
                                            Pump&& pump) {
  std::vector<std::string> shown;
  DrainArrivalPopupQueue(ui, looks, pump, [&] {
    for (const NamedPopup& popup : popups) {
      if (ui.IsOpened(popup.type) == nullptr) continue;
      shown.push_back(popup.name);
      ui.Hide(popup.type);
      return true;
    }
    return false;
  });
  return shown;
}

}  // namespace test_arrival
