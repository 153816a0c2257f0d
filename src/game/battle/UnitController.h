#pragma once

namespace game {

// The base of every hero's battle object: an engine component; records refer to it through engine::Ref.
class UnitController;

}  // namespace game
