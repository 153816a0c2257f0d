#pragma once

namespace game {

// An owned piece of equipment.
struct Equipment;

}  // namespace game
