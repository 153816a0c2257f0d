#pragma once
// The opening records of the card selection screen besides the card manager's offer: the numbered
// opening picks of the punch-king, guild-raid and race-tower battles and the race tower's wave
// pick. The screen takes the first open value as one of these (by value, or as a pointer or
// shared pointer to one) and reads it inside its opening.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/units/CardDataSO.h"

namespace game {

using CardChoiceList = std::vector<std::shared_ptr<CardDataSO>>;

// One numbered opening pick; rounds count from 1.
struct PunchKingInitialSelectionData {
  int32_t CurrentRound = 0;
  int32_t TotalRounds = 0;
  CardChoiceList Choices;
};

struct GuildRaidInitialSelectionData {
  int32_t CurrentRound = 0;
  int32_t TotalRounds = 0;
  CardChoiceList Choices;
};

struct RaceTowerInitialSelectionData {
  int32_t CurrentRound = 0;
  int32_t TotalRounds = 0;
  CardChoiceList Choices;
};

struct RaceTowerWaveSelectionData {
  CardChoiceList Choices;
};

}  // namespace game
