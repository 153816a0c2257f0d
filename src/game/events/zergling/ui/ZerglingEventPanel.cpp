/*
 * Connects the event window's tab calls to the event screen placed under the tab. InitializeAsync
 * has to come first, since it finds the manager and the screen and keeps the schedule that
 * ShowAsync reads. The _isOpened flag pairs each Opened with one Closed, so repeated shows or
 * hides do not reach the screen twice.
 */
#include "game/events/zergling/ui/ZerglingEventPanel.h"

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/zergling/EventZerglingManager.h"
#include "game/events/zergling/ui/EventZerglingUI.h"

namespace game {

engine::Task<> ZerglingEventPanel::InitializeAsync(std::shared_ptr<EventScheduleSO> schedule) {
  // The tab's root carries the class name (a template's copy is named "…(Clone)").
  gameObject()->SetName(PANEL_CLASS);
  if (_eventZerglingManager == nullptr) _eventZerglingManager = FindManagerQuietly<EventZerglingManager>();
  _schedule = std::move(schedule);
  // A screen that is already set is kept; otherwise the first one among the children is taken,
  // inactive ones included.
  if (!_eventZerglingUI) {
    const auto screens = gameObject()->GetComponentsInChildren<EventZerglingUI>(true);
    if (!screens.empty()) _eventZerglingUI = screens.front();
  }
  if (!_eventZerglingUI) RLog::LogError("[ZerglingEventPanel] EventZerglingUI를 찾을 수 없습니다.");
  if (_hideCloseButtonInPanel) HideCloseButton();
  return engine::CompletedTask();
}

void ZerglingEventPanel::HideCloseButton() {
  if (_closeButton) _closeButton->gameObject()->SetActive(false);
}

engine::Task<> ZerglingEventPanel::ShowAsync() {
  gameObject()->SetActive(true);
  if (_schedule != nullptr && _eventZerglingManager != nullptr)
    _eventZerglingManager->SetZerglingEventEndTime(_schedule->endTimestamp);
  if (EventZerglingUI* screen = _eventZerglingUI.Get(); screen != nullptr && !_isOpened) {
    // Creation has to come before Opened, as the tab drives the screen itself.
    screen->EnsureCreated();
    screen->Opened({});
    _isOpened = true;
  }
  return engine::CompletedTask();
}

void ZerglingEventPanel::Hide() {
  if (EventZerglingUI* screen = _eventZerglingUI.Get(); screen != nullptr && _isOpened) {
    // The screen closes while its object is still active; deactivation follows.
    screen->Closed({});
    _isOpened = false;
  }
  gameObject()->SetActive(false);
}

}  // namespace game
