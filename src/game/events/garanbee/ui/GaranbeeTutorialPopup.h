#pragma once
// The garanbee how-to-play popup: the events' tutorial popup whose probability button lists the
// garanbee board's chances.

#include "game/events/hub/EventTutorialPopup.h"

namespace game {

class GaranbeeTutorialPopup : public EventTutorialPopup {
 public:
  GaranbeeTutorialPopup() { _probabilitySource = EventRewardProbabilitySource::GaranbeeRoulette; }
};

}  // namespace game
