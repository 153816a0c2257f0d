/*
 * Gives event panels their default behaviour: keep the schedule, and show or hide by switching the
 * object active, with tasks that are already complete.
 */
#include "game/events/hub/EventPanelBase.h"

#include "engine/object/GameObject.h"

namespace game {

engine::Task<> EventPanelBase::InitializeAsync(std::shared_ptr<EventScheduleSO> schedule) {
  _schedule = std::move(schedule);
  return engine::CompletedTask();
}

engine::Task<> EventPanelBase::ShowAsync() {
  gameObject()->SetActive(true);
  return engine::CompletedTask();
}

void EventPanelBase::Hide() { gameObject()->SetActive(false); }

}  // namespace game
