#pragma once

namespace game {

// An owned chip.
struct Chip;

}  // namespace game
