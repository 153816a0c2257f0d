#pragma once
// A short extra push along a freshly spawned enemy's path: 1.5 units a second on top of its own
// walk, falling linearly to 0 over its first 0.6 s of actual movement. Frames in which the enemy
// stands (in attack range, knocked back, stopped, held) do not count, so the burst waits for it.
// It restarts each time the enemy's object is enabled (spawned or reused from its pool).

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game {

class EnemyMovementComponent;

class EnemySpawnSpeedBurst : public engine::Component {
 public:
  static constexpr float DEFAULT_INITIAL_EXTRA_SPEED = 1.5f;
  static constexpr float DEFAULT_DURATION = 0.6f;

  bool IsActive() const { return _isActive; }
  float Elapsed() const { return _elapsed; }

  engine::Ref<EnemyMovementComponent> _movementComponent;  // else the one on the same object
  float _initialExtraSpeed = DEFAULT_INITIAL_EXTRA_SPEED;
  float _duration = DEFAULT_DURATION;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float _elapsed = 0.0f;
  bool _isActive = false;
};

}  // namespace game
