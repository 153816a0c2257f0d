#pragma once
// The templates of the wasteland revival's screens: the event tab ("UI/Event/WastelandRevivalEventPanel")
// holding the tree screen (four tree stages, each with an animator whose "End" trigger plays its
// 1.6 s end animation, the grow-up effect, the skip button, the cycle's bar with four boxes, the
// water, season and countdown texts and the buttons), the quest popup and its rows, and the
// event's kinds of the shared popups (water shop and its slots, pass with its rows and cells,
// how-to-play with "CloseButton"). Registered once, with the lobby's templates.

#include <memory>

namespace engine {
class AnimatorController;
}

namespace game {

struct WastelandRevivalTemplates {
  static constexpr const char* WATER_SLOT_PATH = "UI/Event/WastelandRevivalWaterPackageSlot";
  static constexpr const char* QUEST_ROW_PATH = "UI/Event/WastelandRevivalQuestItemUI";
  static constexpr const char* PASS_ROW_PATH = "UI/Event/WastelandRevivalPassItemUI";
  static constexpr const char* PASS_CELL_PATH = "UI/Event/WastelandRevivalPassRewardItemUI";
  static constexpr int TreeStages = 4;

  static void RegisterAll();
  // A tree stage's animator: "Idle", and "End" (1.6 s) on the "End" trigger, back to "Idle" after.
  static std::shared_ptr<engine::AnimatorController> TreeController();
};

}  // namespace game
