#pragma once

namespace game {

// The base of every enemy's battle object: an engine component; records refer to it through engine::Ref.
class BaseEnemyController;

}  // namespace game
