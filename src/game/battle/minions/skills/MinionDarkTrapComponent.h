#pragma once
// A dark trap of the dark-priest minion (a pooled scene object). After its activation delay it
// is armed and polls its detection radius; the first living enemy found is chased (on to the last
// point it was seen when it dies) and the trap explodes on arrival or on touching any living
// enemy, reporting every living enemy within its explosion radius. Its lifetime counts only while
// armed or chasing; at its end the trap expires. Either way it goes back to its pool. It advances
// in the tick service's per-frame update (not at all without the service).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "game/core/pools/PooledObject.h"

namespace pellum {
class ITickService;
}

namespace game {

class BaseEnemyController;

class MinionDarkTrapComponent : public PooledObject<MinionDarkTrapComponent> {
 public:
  enum class EState : int32_t { Idle = 0, Activated = 1, Moving = 2, Exploded = 3 };

  void Initialize(float activationDelay, float lifetime, float detectionRadius, float explosionRadius, float visualScale,
                  float pollInterval, float moveSpeed, float collisionThreshold, bool drawGizmos,
                  engine::Color detectionColor, engine::Color explosionColor);

  EState State() const { return _state; }
  bool IsActivated() const { return _state == EState::Activated || _state == EState::Moving; }
  bool IsExploded() const { return _state == EState::Exploded; }
  float ExplosionRadius() const { return _explosionRadius; }
  float DetectionRadius() const { return _detectionRadius; }
  float VisualScale() const { return _visualScale; }
  float CollisionThreshold() const { return _collisionThreshold; }

  std::function<void(MinionDarkTrapComponent*)> OnActivated;
  // Position, the enemies caught (valid only during the call), the trap.
  std::function<void(engine::Vector2, const std::vector<BaseEnemyController*>&, MinionDarkTrapComponent*)> OnExploded;
  std::function<void(MinionDarkTrapComponent*)> OnExpired;

  // Template layout: the detection circle's visuals, drawn `_detectionVisualBaseSize` wide at scale 1.
  std::vector<engine::Ref<engine::GameObject>> _detectionVisuals;
  float _detectionVisualBaseSize = 2.0f;

  // The two shared enemy lists of the traps and their skill (room for 16 each, valid only within
  // the call that fills them): the explosion's catch and the skill's random pick.
  enum class EBuffer : int32_t { Explosion = 0, Pick = 1 };
  static std::vector<BaseEnemyController*>& SharedEnemies(EBuffer which);

  // One frame of `dt` seconds (the tick service calls it).
  void Tick(float dt);
  void Explode();

 protected:
  void OnSpawn() override;
  void OnDespawn() override;
  void OnDestroy() override;

 private:
  void Activate();
  void StartChase(BaseEnemyController* enemy);
  void Move(float dt, engine::Vector2 destination);
  void PollCollision(float dt);
  void Expire();
  BaseEnemyController* FirstLivingEnemy(float radius) const;
  void CollectEnemies(float radius, std::vector<BaseEnemyController*>& out) const;
  void ApplyVisualScale();
  void ShowDetectionVisuals(bool visible);
  void Subscribe();
  void Unsubscribe();

  float _activationDelay = 0.0f;
  float _lifetime = 0.0f;
  float _detectionRadius = 0.0f;
  float _explosionRadius = 0.0f;
  float _visualScale = 1.0f;
  float _pollInterval = 0.05f;
  float _moveSpeed = 0.0f;
  float _collisionThreshold = 0.0f;
  bool _drawGizmos = false;
  engine::Color _detectionGizmoColor;
  engine::Color _explosionGizmoColor;

  EState _state = EState::Idle;
  float _idleElapsed = 0.0f;
  float _activeElapsed = 0.0f;
  float _pollAccumulator = 0.0f;
  float _collisionPollAccumulator = 0.0f;
  engine::Vector2 _moveDestination{};
  engine::Ref<BaseEnemyController> _moveTargetEnemy;

  pellum::ITickService* _tickService = nullptr;
  bool _isTickSubscribed = false;
};

}  // namespace game
