#pragma once

namespace game {

// The Marine hero's battle object.
class MarineController;

}  // namespace game
