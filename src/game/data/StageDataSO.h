#pragma once

namespace game {

// The table record of one stage.
struct StageDataSO;

}  // namespace game
