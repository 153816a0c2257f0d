/*
 * Keeps a yes/no flag as an integer in the default Prefs store, where the getter accepts exactly
 * the 1 that the setter writes for true.
 */
#include "game/progress/tutorial/TutorialConstants.h"

#include "engine/platform/Prefs.h"

namespace game {

bool TutorialConstants::IsMarineFirstDragCompleted() {
  return engine::Prefs::Default().GetInt(MARINE_FIRST_DRAG_COMPLETED_KEY, 0) == 1;
}

void TutorialConstants::SetMarineFirstDragCompleted(bool completed) {
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetInt(MARINE_FIRST_DRAG_COMPLETED_KEY, completed ? 1 : 0);
  prefs.Save();
}

}  // namespace game
