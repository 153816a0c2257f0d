/*
 * Ties the event window's tab to the tree screen inside it: initialising finds the manager and the
 * screen, and showing prepares the season's quests before the screen is opened or redrawn.
 */
#include "game/events/wasteland_revival/ui/WastelandRevivalEventPanel.h"

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/wasteland_revival/WastelandRevivalManager.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalUI.h"

namespace game {

engine::Task<> WastelandRevivalEventPanel::InitializeAsync(std::shared_ptr<EventScheduleSO> schedule) {
  _schedule = std::move(schedule);
  // A lookup that found nothing is tried again on the next initialisation; one that succeeded is
  // kept.
  if (_manager == nullptr) _manager = FindManagerQuietly<WastelandRevivalManager>();
  if (!_wastelandRevivalUI) _wastelandRevivalUI = gameObject()->GetComponentInChildren<WastelandRevivalUI>(true);
  if (!_wastelandRevivalUI) RLog::LogError("[WastelandRevivalEventPanel] WastelandRevivalUI를 찾을 수 없습니다.");
  return engine::CompletedTask();
}

engine::Task<> WastelandRevivalEventPanel::ShowAsync() {
  gameObject()->SetActive(true);
  if (_schedule != nullptr && _manager != nullptr) _manager->PrepareQuestsForSeason(_schedule->seasonNumber);
  // The flag is set before the call, so the opening hook runs once for this panel however often
  // the tab is shown.
  if (!_openedOnce && _wastelandRevivalUI) {
    _openedOnce = true;
    _wastelandRevivalUI->Opened({});
  }
  // The screen was drawn when it was enabled; the season preparation may have moved the record.
  if (_wastelandRevivalUI) _wastelandRevivalUI->Refresh();
  return engine::CompletedTask();
}

void WastelandRevivalEventPanel::Hide() { gameObject()->SetActive(false); }

}  // namespace game
