#pragma once

namespace game {

// The base of every enemy's battle object.
class BaseEnemyController;

}  // namespace game
