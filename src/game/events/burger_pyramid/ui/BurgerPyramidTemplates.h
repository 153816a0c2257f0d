#pragma once
// The templates of the burger pyramid's screens: the event tab ("UI/Event/BurgerPyramidEventPanel")
// with its pyramid of four floor rows under the target prize, the floor slot and progress stop
// templates, and the event's kinds of the shared popups (package shop and its slots, winners
// list, how-to-play with "CloseButton" and "ProbabilityButton"). Registered once, with the
// lobby's templates.

namespace game {

struct BurgerPyramidTemplates {
  static constexpr const char* SLOT_PATH = "UI/Event/BurgerPyramidSlotItemUI";
  static constexpr const char* PROGRESS_ITEM_PATH = "UI/Event/BurgerPyramidProgressRewardItemUI";
  static constexpr const char* PACKAGE_SLOT_PATH = "UI/Event/BurgerPyramidPackageSlot";
  static constexpr int Floors = 4;

  static void RegisterAll();
};

}  // namespace game
