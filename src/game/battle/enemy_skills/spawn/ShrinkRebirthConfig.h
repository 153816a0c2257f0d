#pragma once
// On a shrink-rebirth enemy's template: the two parts of the enemy that disappear at its first and
// its second rebirth (either may be empty).

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class ShrinkRebirthConfig : public engine::Component {
 public:
  engine::GameObject* RebirthTarget1() const { return _rebirthTarget1.Get(); }
  engine::GameObject* RebirthTarget2() const { return _rebirthTarget2.Get(); }

  engine::Ref<engine::GameObject> _rebirthTarget1;
  engine::Ref<engine::GameObject> _rebirthTarget2;
};

}  // namespace game
