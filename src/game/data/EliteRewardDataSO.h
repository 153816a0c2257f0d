#pragma once

namespace game {

// The elite reward settings of a card selection.
struct EliteRewardDataSO;

}  // namespace game
