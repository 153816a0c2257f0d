#pragma once
// The wasteland revival's how-to-play popup (Popup layer): its pages are its layout; the close
// button plays the click and hides it through the UI manager.

#include "game/events/hub/EventTutorialPopup.h"

namespace game {

class EventWastelanRevivalTutorialPopup : public EventTutorialPopup {};

}  // namespace game
