#pragma once
// The templates of the lucky events' screens: the four event tabs ("UI/Event/<PanelClass>"), each
// with its spin area (an eight-slot wheel with its pins, a twelve-slot board, the capsule
// dispenser with a resting and four dispense states), the ticket shops with their slots and the
// how-to-play popups. Registered once, with the lobby's templates.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/render/Animator.h"

namespace engine {
class GameObject;
}

namespace game {

class LuckyRewardInfoListPopup;
class LuckyRollRewardInfo;

struct LuckyTemplates {
  static constexpr const char* ROLL_SLOT_PATH = "UI/Event/LuckyRollPackageSlot";
  static constexpr const char* MINION_SLOT_PATH = "UI/Event/LuckyMinionPackageSlot";
  static constexpr const char* CAPSULE_SLOT_PATH = "UI/Event/LuckyCapsulePackageSlot";
  static constexpr const char* QUEST_ROW_PATH = "UI/Event/LuckyRollQuestItemUI";
  static constexpr const char* PASS_ROW_PATH = "UI/Event/LuckyRollPassItemUI";
  static constexpr const char* PASS_CELL_PATH = "UI/Event/LuckyRollPassRewardItemUI";
  static constexpr const char* PROGRESS_ITEM_PATH = "UI/Event/LuckyRollProgressRewardItemUI";
  static constexpr int WheelSlots = 8;
  static constexpr int BoardSlots = 12;
  static constexpr int CapsuleSlots = 8;

  static void RegisterAll();
  // A winners list on `root` (its rectangle and the popup already on it): the dimmed background and the close
  // buttons, the empty-state image and `lines` entry lines, each made by `addEntry` on its row.
  static void BuildWinnersList(engine::GameObject& root, LuckyRewardInfoListPopup& popup, int32_t lines,
                               const std::function<LuckyRollRewardInfo*(engine::GameObject&)>& addEntry);
  // The dispenser's animator: "Rest", then "Dispense1" … "Dispense4" on "Random_Int" 1 … 4, back
  // to "Rest" once it is 0.
  static std::shared_ptr<engine::AnimatorController> DispenserController();
};

}  // namespace game
