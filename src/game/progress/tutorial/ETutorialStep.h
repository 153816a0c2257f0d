#pragma once
// The tutorial's steps. A block's start value (100, 200, 300) means the block is due, its
// in-progress value (101, 201, 301) that it was running; the end values 199, 299 and 399 stand
// only in the saved list of completed steps, never as the current step.

#include <cstdint>

namespace game {

enum class ETutorialStep : int32_t {
  None = 0,
  Block1_Start = 100,
  Block1_InProgress = 101,
  Block1_Completed = 199,
  Block2_Start = 200,
  Block2_InProgress = 201,
  Block2_Completed = 299,
  Block3_Start = 300,
  Block3_InProgress = 301,
  Block3_Completed = 399,
  PatrolGuide = 400,
  DungeonGuide = 500,
  Completed = 999,
  // Older names of the same values.
  FirstGameStart = 100,
  GameBasics = 101,
  CardSelection = 101,
  LobbyGuide = 201,
  UnitUpgrade = 301,
};

}  // namespace game
