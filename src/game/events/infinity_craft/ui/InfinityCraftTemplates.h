#pragma once
// The templates of the infinity-craft screen ("UI/InfinityCraftEventUI"): the masked belt with
// its seven boxes (each with its box animator: "InfinityCraftConveyorSlot_Idle", the opening on
// the trigger "Open", then "InfinityCraftConveyorSlot_End"), the claim and purchase buttons, the
// final reward, the sirens, the countdown and the skip switch, and the progress-step widget
// ("UI/Event/InfinityProgressRewardItemUI"). Registered once, with the lobby's templates.

#include <memory>

#include "engine/render/Animator.h"

namespace game {

struct InfinityCraftTemplates {
  static constexpr const char* PROGRESS_ITEM_PATH = "UI/Event/InfinityProgressRewardItemUI";
  static constexpr int SIRENS = 3;
  static constexpr int REWARDS_PER_BOX = 3;

  static void RegisterAll();
  static std::shared_ptr<engine::AnimatorController> BoxController();
};

}  // namespace game
