#pragma once
// The Vessel's small vessel: a pooled object that flies straight in its direction at the hero's
// vessel speed, bounces off every wall and the Vordan from its first frame (a circle cast of
// radius 0.2, at most one reflection a frame), hits each enemy within its radius at most once per
// damage interval for a quarter of the damage it was given (never reported as critical: a
// critical roll is already inside that damage), reports its kills to the hero with its own
// position, and goes back to its pool after its lifetime (the given duration times its lifetime
// multiplier). One that starts inside the Vordan flies straight up until it leaves it. More than
// 2 units off screen turns it toward the origin (checked every 0.5 s). Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>


#include "engine/core/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
#include "game/battle/heroes/kit/HeroWeapon.h"
#include "game/battle/heroes/vessel/VesselSkinHelper.h"

namespace game {

class BaseEnemyController;
class VesselController;

class SmallVesselController : public HeroWeapon<SmallVesselController> {
 public:
  static constexpr float VesselCollisionRadius = 0.2f;
  static constexpr float ReflectionSkin = 0.05f;
  static constexpr float DamageRatio = 0.25f;
  static constexpr float ExpandGasScale = 0.4f;
  static constexpr float WallPenetrationCheckTime = 0.5f;
  static constexpr float OffScreenMargin = 2.0f;

  void ApplySmallVesselLifetimeMultiplier(float value) { _smallVesselLifetimeMultiplier = value; }
  void Initialize(float damage, float damageRadius, float moveSpeed, float duration, float damageInterval,
                  engine::Vector2 direction, VesselController* vesselController, EUnitRaceType unitRace);

  bool IsActive() const { return IsInUse() && _isActive; }
  float CurrentDamage() const { return _currentDamage; }
  float CurrentDuration() const { return _currentDuration; }
  float CurrentDamageRadius() const { return _currentDamageRadius; }
  float CurrentMoveSpeed() const { return _currentMoveSpeed; }
  engine::Vector2 MoveDirection() const { return _moveDirection; }
  int32_t ReflectionCount() const { return _reflectionCount; }
  int32_t Hits() const { return _hits; }
  // Enemies with a hit time still counting toward the damage interval.
  int32_t HitTimeCount() const { return _enemyLastDamageTime.Count(); }
  // Shows the skin's visual (the default for no id) and remembers the id.
  void ApplySkin(const std::optional<std::string>& skinId);
  const std::optional<std::string>& GetCurrentSkinId() const { return _currentSkinId; }

  // The template's looks (the template builder sets them).
  engine::Ref<engine::GameObject> _defaultVisual;
  std::vector<VesselSkinVisual> _skinVisuals;

 protected:
  // Collects the object's sound sources once.
  void Awake() override;
  void ResetWeapon() override;
  void TickWeapon() override;
  // The effects off (the gas hidden, every playing sound stopped) and the body destroyed.
  void OnEndUse() override;

 private:
  // Shows or hides the expanding gas around the vessel (shown at 0.4 of its size while it flies).
  void SetExpandGasActive(bool active);
  bool TryHandleReflectionByCast(float moveDistance);
  void CheckWallPenetration();
  void ApplyDamageToNearbyEnemies();
  void DestroyBody();
  void StopEffects();

  bool _isActive = false;
  std::vector<engine::Ref<engine::AudioSource>> _cachedAudioSources;
  engine::Vector2 _moveDirection{};
  float _currentDamage = 0.0f;
  float _currentDamageRadius = 0.0f;
  float _currentMoveSpeed = 0.0f;
  float _currentDuration = 0.0f;
  float _currentDamageInterval = 0.5f;
  engine::Ref<VesselController> _vesselController;
  EUnitRaceType _unitRace = EUnitRaceType::Machine;
  float _smallVesselLifetimeMultiplier = 1.0f;
  float _spawnTime = 0.0f;
  bool _startedInsideBase = false;
  bool _hasExitedBase = false;
  float _lastWallCheckTime = 0.0f;
  int32_t _reflectionCount = 0;
  int64_t _lastReflectionFrame = -1;
  int32_t _hits = 0;
  EnemyIntervalMap _enemyLastDamageTime;
  std::vector<BaseEnemyController*> _enemiesInRadiusCache;
  engine::PhysicsBody _physicsBody;
  engine::PhysicsShape _physicsShape;
  engine::GameObject* _expandGasEffect = nullptr;  // the template's gas child, found on first use
  std::optional<std::string> _currentSkinId;
};

}  // namespace game
