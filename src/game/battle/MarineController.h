#pragma once

namespace game {

// The Marine hero's battle object: an engine component; records refer to it through engine::Ref.
class MarineController;

}  // namespace game
