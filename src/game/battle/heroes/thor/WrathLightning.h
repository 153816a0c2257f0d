#pragma once
// One pooled wrath-lightning bolt of Thor. Launched from a point at its primary target's position
// of the moment, it flies straight (5 units/s), hits every live enemy its 0.3 circle overlaps
// once (a quarter of Thor's hit each, stealthed enemies too), stops where it reaches its primary
// target and lingers 0.3 s, and ends after 1.125 units with the range limit, 3.375 without, or
// after 10 s. A target already dead at launch sends the bolt straight back. All of it runs on
// scaled time, so a paused game freezes it. Its trails (the trail renderers among its children)
// are cleared and emit only in flight, so a reused bolt never draws a streak from where it last
// ended.

#include <cstdint>
#include <memory>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/AreaDamage.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
#include "game/battle/heroes/kit/HeroTrails.h"
#include "game/battle/heroes/kit/HeroWeapon.h"

namespace game {

class BaseEnemyController;
class ThorController;

class WrathLightning : public HeroWeapon<WrathLightning> {
 public:
  static constexpr float TARGET_REACH_DELAY = 0.3f;
  static constexpr int32_t LIFETIME_MS = 10000;

  void LaunchWrathLightning(engine::Vector2 startPosition, ThorController* owner, float damage, BaseEnemyController* target,
                            bool hasRangeLimit);

  bool IsActive() const { return _isActive && IsInUse(); }
  bool HasReachedTarget() const { return _hasReachedTarget; }
  float TraveledDistance() const { return _traveledDistance; }
  int32_t HitCount() const { return _hitEnemies.Count(); }
  float Damage() const { return _damage; }
  bool IsTrailEmitting() const;

  float _moveSpeed = 5.0f;
  float _maxDistance = 1.125f;
  float _hitRadius = 0.3f;

 protected:
  void Awake() override;
  void ResetWeapon() override;
  void TickWeapon() override;
  void OnEndUse() override;
  void OnDestroy() override;

 private:
  engine::Task<> LifetimeAsync(int32_t useNumber, engine::CancellationToken token);
  void HitEnemy(BaseEnemyController* enemy);
  void DestroyProjectile();
  void StopLifetime();

  engine::Ref<ThorController> _ownerThor;
  engine::Vector2 _direction{};
  float _damage = 0.0f;
  bool _isActive = false;
  engine::Ref<BaseEnemyController> _primaryTarget;
  bool _hasRangeLimit = true;
  engine::Vector2 _startPosition{};
  float _traveledDistance = 0.0f;
  EnemyHitSet _hitEnemies;
  bool _hasReachedTarget = false;
  float _reachTargetTime = 0.0f;
  std::unique_ptr<engine::CancellationTokenSource> _lifetimeCts;
  AreaDamage _area;
  HeroTrails::TrailList _trailEffects;
};

}  // namespace game
