#pragma once
// The curtain-call event's how-to-play popup: its pages are layout; its probability button opens
// the reward probabilities of the curtain-call roulettes.

#include "game/events/hub/EventTutorialPopup.h"

namespace game {

class EventCurtainCallTutorialPopup : public EventTutorialPopup {
 public:
  EventCurtainCallTutorialPopup();
};

}  // namespace game
