#pragma once
// The built-in layouts of the event hub's popups, plain colours: "UI/EventRewardProbabilityPopup"
// with its rows "UI/EventProbabilityItem" and section titles "UI/EventProbabilityTitle", and the
// how-to-play popup "UI/EventTutorialPopup" ("CloseButton", "ProbabilityButton"), whose body the
// events' own how-to-play popups reuse (BuildTutorial). The popups are known to the screen
// registry by their class names. A template already registered is left alone.

#include "game/events/kit/EEventType.h"

namespace engine {
class GameObject;
}

namespace game {

class EventTutorialPopup;

struct EventPopupTemplates {
  static constexpr const char* PROBABILITY_ITEM_PATH = "UI/EventProbabilityItem";
  static constexpr const char* PROBABILITY_TITLE_PATH = "UI/EventProbabilityTitle";
  // The heading of every list of reward chances.
  static constexpr const char* PROBABILITY_TITLE_KEY = "event_probability_title";

  static void RegisterAll();
  // The how-to-play layout around `popup` (already on `root`): a page, a close and a probability
  // button.
  static void BuildTutorial(engine::GameObject& root, EventTutorialPopup& popup);
  // Letters a how-to-play page: its event's name over "How to Play" ("TitleText") and the event's
  // rules in its "PageText", chosen by the popup's name (the root's, set before its layout); a
  // popup not in the table gets the rules every event shares.
  static void LetterTutorialPage(const engine::GameObject& root, engine::GameObject& page);
  // The banner of `kind` ("HeaderArt") on an event panel's root (stretched over the window's panel
  // root), across the window's head over the panel, so the panel wears its own head while shown.
  static void PanelHeaderArt(engine::GameObject& panelRoot, EEventType kind);
};

}  // namespace game
