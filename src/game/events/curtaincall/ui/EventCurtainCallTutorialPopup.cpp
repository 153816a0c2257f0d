/*
 * Sets the probability source at construction, before the popup can be opened.
 */
#include "game/events/curtaincall/ui/EventCurtainCallTutorialPopup.h"

namespace game {

EventCurtainCallTutorialPopup::EventCurtainCallTutorialPopup() {
  _probabilitySource = EventRewardProbabilitySource::CurtainCallRoulette;
}

}  // namespace game
