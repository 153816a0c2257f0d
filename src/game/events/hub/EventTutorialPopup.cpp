/*
 * Wires the two buttons of a how-to-play popup at each opening: one hides the popup, the other
 * shows the reward chances for its source.
 */
#include "game/events/hub/EventTutorialPopup.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/hub/EventRewardProbabilityPopup.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

void EventTutorialPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void EventTutorialPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  Init();
}

// Runs at every opening. Clear drops all handlers on a button, other owners' included, so one
// click never fires twice.
void EventTutorialPopup::Init() {
  if (!_uiManager) _uiManager = FindManagerQuietly<UIManager>();
  if (_closeButton) {
    _closeButton->onClick.Clear();
    _closeButton->onClick.Add(this, [this] { OnClickCloseButton(); });
  }
  if (_probabilityButton) {
    _probabilityButton->onClick.Clear();
    _probabilityButton->onClick.Add(this, [this] { OnClickProbabilityButton(); });
  }
}

void EventTutorialPopup::OnDestroy() {
  for (const auto* button : {&_closeButton, &_probabilityButton})
    if (*button) (*button)->onClick.RemoveAll(this);
}

UIManager* EventTutorialPopup::UI() const { return _uiManager.Get(); }

void EventTutorialPopup::OnClickCloseButton() {
  AudioUtils::PlayButtonClick(1.0f);
  if (_uiManager) _uiManager->Hide(this);
}

void EventTutorialPopup::OnClickProbabilityButton() {
  AudioUtils::PlayButtonClick(1.0f);
  // The source is passed as its own enum type, which is what
  // EventRewardProbabilityPopup::ResolveSource tests for first.
  if (_uiManager) _uiManager->Show<EventRewardProbabilityPopup>(UIParams{_probabilitySource});
}

}  // namespace game
