#pragma once
// The golden-zergling rules popup: opens on the first visit of each season and from the screen's
// tutorial button; its probability button opens the reward probability popup with no argument,
// which lists the board's normal and rare chances.

#include "game/events/hub/EventTutorialPopup.h"

namespace game {

class EventZerglingTutorialPopup : public EventTutorialPopup {
 public:
  EventZerglingTutorialPopup() { _probabilitySource = EventRewardProbabilitySource::Zergling; }
  void OnClickProbabilityButton() override { OnClickGachaProbabilityButton(); }
  void OnClickGachaProbabilityButton();
};

}  // namespace game
