#pragma once
// One electric orb of the Templer's SpecialAttackOnHit skin skill (pooled). Placed above the hero,
// it charges (0.15 s), recoils 0.3 back along its direction over 0.08 s, then turns toward the
// nearest living detected enemy when its own target has died or gone back to its pool meanwhile
// (keeping its direction when none is left, or when the target's object is gone) and flies
// straight, hitting each enemy its path passes within 0.5 of once (several in one frame). A hit
// deals the Templer's plain hit (no card damage factor; criticals kept) times the skin's factor.
// It ends at its distance, after 5 s, or on a zero direction.

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
#include "game/battle/heroes/kit/HeroWeapon.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseEnemyController;
class TemplerController;

class ElectricOrbController : public HeroWeapon<ElectricOrbController> {
 public:
  void Initialize(EUnitRaceType unitRace, TemplerController* owner, BaseEnemyController* target, engine::Vector2 spawnPosition,
                  engine::Vector2 direction, float moveSpeed, float maxDistance, float skinDamageMultiplier);

  bool IsActive() const { return _isActive && IsInUse(); }
  bool IsLaunched() const { return _isLaunched; }
  engine::Vector2 Direction() const { return _direction; }
  float TraveledDistance() const { return _traveledDistance; }

  engine::Ref<engine::GameObject> _orbVisual;
  float _maxLifetime = 5.0f;
  float _collisionRadius = 0.5f;
  float _chargeDelay = 0.15f;
  float _recoilDistance = 0.3f;
  float _recoilDuration = 0.08f;

 protected:
  void ResetWeapon() override;
  void TickWeapon() override;
  void OnEndUse() override;
  void OnDestroy() override;

 private:
  engine::Task<> LaunchSequenceAsync(int32_t useNumber, engine::CancellationToken token);
  void RetargetIfNeeded();
  void HitEnemy(BaseEnemyController* enemy);
  void DeactivateAndReturn();
  void CancelLaunch();

  engine::Vector2 _direction{};
  float _moveSpeed = 0.0f;
  float _maxDistance = 0.0f;
  engine::Vector2 _startPosition{};
  float _traveledDistance = 0.0f;
  bool _isActive = false;
  bool _isLaunched = false;
  float _skinDamageMultiplier = 1.0f;
  EUnitRaceType _unitRace = EUnitRaceType::Human;
  engine::Ref<TemplerController> _owner;
  engine::Ref<BaseEnemyController> _target;
  EnemyHitSet _hitEnemies;
  engine::CancellationTokenSource _launchCts;
  bool _hasLaunchCts = false;
  float _spawnTime = 0.0f;
};

}  // namespace game
