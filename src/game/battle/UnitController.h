#pragma once

namespace game {

// The base of every hero's battle object.
class UnitController;

}  // namespace game
