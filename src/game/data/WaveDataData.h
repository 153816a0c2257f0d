#pragma once

namespace game {

// The table record of one wave.
struct WaveDataData;

}  // namespace game
