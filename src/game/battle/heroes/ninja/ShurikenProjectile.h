#pragma once
// The Ninja's pooled shurikens.
//
// ShurikenProjectile: a small blade. The Ninja throws normal ones straight in a random upward
// direction after strikes and a ring of twelve small penetrating ones in ultra energy. Each frame
// a straight shuriken moves and tests the detected enemies (stealthed ones too) without a physics
// body: an enemy within _hitDistance of its position or of this frame's path is hit for balance
// value 6 (normal) or 7 (small) times the Ninja's damage. A normal shuriken that hits splits into
// two small ones (four with its split chance); a non-penetrating shuriken ends at its first hit, a
// penetrating one hits each enemy once and ends by its lifetime. A zero direction flies up. The
// homing form (LaunchShuriken) follows its target and deals a quarter (normal) or an eighth.
//
// ReflectiveShurikenProjectile: the skin skill's blade, a kinematic trigger circle that pierces
// enemies (each once between bounces) and bounces off walls within its budget: reflecting arena
// walls always (after the first two frames), non-reflecting walls and the Vordan only after a
// first bounce off a reflecting wall (walls not while it is still inside the Vordan's area).
// Both end when their lifetime of scaled game time has passed: a wait of the lifetime in whole
// milliseconds, started at launch on a source of its own that the end, the pool and destruction
// cancel, so a reused shuriken never ends by an earlier launch's wait. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/tasks/Cancellation.h"
#include "game/battle/physics/HeroShotTriggerCallback.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
#include "game/battle/heroes/kit/HeroTrails.h"
#include "game/battle/heroes/kit/HeroWeapon.h"

namespace game {

class BaseEnemyController;
class NinjaController;
class UnitController;

enum class EShurikenType : int32_t { Normal = 0, Small = 1 };

// A launch direction: normalised, zero when it is 0.00001 long or shorter, straight up when it is
// exactly zero.
engine::Vector2 ShurikenLaunchDirection(engine::Vector2 direction);

// A shuriken's lifetime wait and its cancellation source.
class ShurikenLifetime {
 public:
  // Cancels and drops an earlier wait, then waits (seconds x 1000) ms, truncated, of scaled game
  // time; `end` runs when the wait completes and `alive` still holds. A cancelled wait ends
  // silently; another error is logged with `errorText` before its message.
  void Start(float seconds, engine::Ref<engine::Object> owner, std::function<bool()> alive, std::function<void()> end,
             const char* errorText);
  void Cancel();  // the source stays until the next Start or Stop
  void Stop();    // cancelled, disposed and dropped
  bool IsRunning() const { return _source != nullptr && !_source->IsCancellationRequested(); }

 private:
  std::unique_ptr<engine::CancellationTokenSource> _source;
};

class ShurikenProjectile : public HeroWeapon<ShurikenProjectile> {
 public:
  static constexpr int32_t NORMAL_DAMAGE_BALANCE_ID = 6;
  static constexpr int32_t SMALL_DAMAGE_BALANCE_ID = 7;

  void LaunchShurikenDirectional(engine::Vector2 start, engine::Vector2 direction, EShurikenType type, float splitChance,
                                 UnitController* source, bool shouldPenetrate);
  void LaunchShuriken(engine::Vector2 start, BaseEnemyController* target, EShurikenType type, float splitChance,
                      UnitController* source);
  // A random unit direction with y >= 0 (an angle drawn in [-90, 90] degrees from straight up).
  static engine::Vector2 GetRandomUpperHemisphereDirection();
  void DestroyShuriken();

  bool IsActive() const { return _isActive; }
  EShurikenType Type() const { return _shurikenType; }
  float SplitChance() const { return _splitChance; }
  engine::Vector2 Direction() const { return _direction; }
  bool ShouldPenetrate() const { return _shouldPenetrateOnDirectional; }
  int32_t HitCount() const { return _hitCount; }

  float _moveSpeed = 10.0f;
  float _lifeTime = 3.0f;
  float _hitDistance = 0.3f;

 protected:
  void ResetWeapon() override;
  void TickWeapon() override;
  void OnEndUse() override;
  void OnDespawn() override;
  void OnDestroy() override;

 private:
  void StartLifetime();
  void UpdateDirectional(float dt);
  void UpdateHoming(float dt);
  void CreateSplitShurikens(engine::Vector2 position);

  EShurikenType _shurikenType = EShurikenType::Normal;
  float _splitChance = 0.0f;
  engine::Ref<BaseEnemyController> _target;
  engine::Ref<UnitController> _sourceUnit;
  bool _isActive = false;
  bool _isDirectional = false;
  engine::Vector2 _direction{};
  EnemyHitSet _hitEnemies;
  bool _shouldPenetrateOnDirectional = false;
  ShurikenLifetime _lifetimeCts;
  engine::Vector2 _previousPosition{};
  int32_t _hitCount = 0;
  HeroTrails::TrailList _trailEffects;
};

class ReflectiveShurikenProjectile : public HeroWeapon<ReflectiveShurikenProjectile>, public physics::HeroShotTriggerCallback {
 public:
  static constexpr int32_t WallCollisionGraceFrames = 2;
  static constexpr float ReflectionSkin = 0.05f;

  void Launch(engine::Vector2 start, engine::Vector2 direction, float speed, float lifetime, float damageMultiplier,
              int32_t reflectionCount, NinjaController* source);
  void DestroyProjectile();
  // Reflects the direction on the wall normal (counting the bounce).
  void ApplyReflection(engine::Vector2 normal);

  bool IsActive() const { return _isActive; }
  engine::Vector2 Direction() const { return _direction; }
  int32_t CurrentReflections() const { return _currentReflections; }
  int32_t MaxReflections() const { return _maxReflections; }
  bool HasHitWall() const { return _hasHitWall; }
  bool IsInsideBase() const { return _isInsideBase; }
  int32_t HitCount() const { return _hitCount; }

  // The decision of a bounce off an obstacle: what it is and the shuriken's state.
  enum class EObstacle : int32_t { ReflectingWall, Wall, Vordan, Other };
  static bool MayBounce(EObstacle obstacle, bool hasHitWall, bool isInsideBase);

  float _colliderRadius = 0.3f;

 protected:
  void ResetWeapon() override;
  void TickWeapon() override;
  void OnEndUse() override;
  void OnDespawn() override;
  void OnDestroy() override;
  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;
  void OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) override;

 private:
  bool TryBounceByCast(float distance);
  bool InGrace() const;
  void OnHitEnemy(BaseEnemyController& enemy);
  static EObstacle ObstacleOf(const engine::PhysicsShape& shape);

  engine::Vector2 _direction{};
  float _speed = 0.0f;
  float _lifetime = 0.0f;
  float _damageMultiplier = 0.0f;
  int32_t _maxReflections = 0;
  int32_t _currentReflections = 0;
  bool _isActive = false;
  engine::Ref<NinjaController> _sourceNinja;
  EUnitRaceType _unitRace = EUnitRaceType::Human;
  EUnitType _unitType = EUnitType::Ninja;
  std::unordered_set<int32_t> _hitEnemiesBeforeReflection;
  ShurikenLifetime _lifetimeCts;
  bool _isInsideBase = false;
  engine::PhysicsBody _body;
  engine::PhysicsShape _shape;
  int32_t _spawnFrame = 0;
  int32_t _lastReflectionFrame = -1;
  bool _hasHitWall = false;
  int32_t _hitCount = 0;
  HeroTrails::TrailList _trailEffects;
};

}  // namespace game
