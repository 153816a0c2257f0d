#pragma once
// The templates of the burger pyramid's screens: the event tab ("UI/Event/BurgerPyramidEventPanel")
// with its pyramid of four floor rows under the target prize, the floor slot and progress stop
// templates, the quest popup and its rows, and the event's kinds of the shared popups (package
// shop and its slots, pass with its rows and cells, winners list, how-to-play with "CloseButton"
// and "ProbabilityButton"). Registered once, with the
// lobby's templates.

#include <string>

namespace game {

struct BurgerPyramidTemplates {
  static constexpr const char* SLOT_PATH = "UI/Event/BurgerPyramidSlotItemUI";
  static constexpr const char* PROGRESS_ITEM_PATH = "UI/Event/BurgerPyramidProgressRewardItemUI";
  static constexpr const char* PACKAGE_SLOT_PATH = "UI/Event/BurgerPyramidPackageSlot";
  static constexpr const char* QUEST_ROW_PATH = "UI/Event/BurgerPyramidQuestItemUI";
  static constexpr const char* PASS_ROW_PATH = "UI/Event/BurgerPyramidPassItemUI";
  static constexpr const char* PASS_CELL_PATH = "UI/Event/BurgerPyramidPassRewardItemUI";
  static constexpr int Floors = 4;
  // The layer of the burger a floor row shows, floor 1 (the bottom bun) to 4 (the top bun).
  static std::string FloorSpritePath(int floor) { return "Sprites/UI/BurgerPyramid/floor_" + std::to_string(floor); }

  static void RegisterAll();
};

}  // namespace game
