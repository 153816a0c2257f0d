#pragma once
// The golden-zergling rules popup: opens on the first visit of each season and from the screen's
// tutorial button; its probability button lists the board's normal and rare chances.

#include "game/events/hub/EventTutorialPopup.h"

namespace game {

class EventZerglingTutorialPopup : public EventTutorialPopup {
 public:
  EventZerglingTutorialPopup() { _probabilitySource = EventRewardProbabilitySource::Zergling; }
};

}  // namespace game
