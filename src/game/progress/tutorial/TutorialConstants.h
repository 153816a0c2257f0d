#pragma once
// The tutorial's device-local flag: whether the player has made the first drag of the Marine hero
// in battle ("MarineFirstDragCompleted", 1 once done; absent or any other value counts as not).

namespace game {

class TutorialConstants {
 public:
  static constexpr const char* MARINE_FIRST_DRAG_COMPLETED_KEY = "MarineFirstDragCompleted";
  static bool IsMarineFirstDragCompleted();
  // Stores 1 or 0 and writes the store at once.
  static void SetMarineFirstDragCompleted(bool completed);
};

}  // namespace game
