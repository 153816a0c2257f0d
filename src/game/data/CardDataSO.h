#pragma once

namespace game {

// The table record of one in-battle card.
struct CardDataSO;

}  // namespace game
