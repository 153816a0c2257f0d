#pragma once
// Mirrors whether the enemy walks into its sprite animator's bool "IsMoving" (addressed by its
// hash) every frame; nothing without an animator or a movement component.

#include <cstdint>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class EnemyMovementComponent;

class EnemyMoveAnimatorSync : public engine::Component {
 public:
  static constexpr const char* DEFAULT_PARAMETER_NAME = "IsMoving";

  engine::Ref<engine::Animator> _animator;                  // else the one on the same object
  engine::Ref<EnemyMovementComponent> _movementComponent;  // else the one on the same object
  std::string _parameterName = DEFAULT_PARAMETER_NAME;

 protected:
  void Awake() override;
  void Update() override;

 private:
  int32_t _parameterHash = 0;
};

}  // namespace game
