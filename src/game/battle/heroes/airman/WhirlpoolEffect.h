#pragma once
// The AirMan's pooled area effects.
//
// WhirlpoolEffect: a fixed circle (_baseRadius x range multiplier) that, for its duration, pulls
// every enemy inside toward its centre each frame and damages them at its interval, each hit
// with its own critical roll. The duration is checked before the tick, so the first tick comes
// one interval after the spawn and 5 s at 0.5 s give nine ticks. Spawned where a wind ends with
// the whirlpool option and, for the Turret's combo card, by the AirMan's
// CreateWhirlpoolAtPosition.
//
// BlackHoleEffect: pulls the enemies inside (radius _radius) on its first frame and then every
// pull interval; right after the last pull it explodes once, the same damage for every enemy
// inside (only the critical roll differs), plays VFX_AirMan_BlackHole_Explosion and goes back to
// its pool 100 ms of game time later.
//
// Both keep the enemies inside from the trigger events of their own circle (category Default):
// a valid enemy that enters joins the set, one that leaves is dropped, and each step works on a
// snapshot of the set. The circle is made by Initialize and destroyed when the effect goes back
// to its pool. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/heroes/kit/HeroWeapon.h"

namespace game {

class BaseEnemyController;

struct WhirlpoolSettings {
  float damage = 0.0f;
  float tractionForce = 0.0f;
  float rangeMultiplier = 1.0f;
  float duration = 0.0f;
  float damageInterval = 0.5f;
  EUnitRaceType unitRace = EUnitRaceType::Nature;
  EUnitType unitType = EUnitType::AirMan;
};

// The enemies inside an area effect's trigger circle, each once, in order of entry.
class EnemiesInTrigger {
 public:
  void Add(BaseEnemyController* enemy);
  void Remove(const BaseEnemyController* enemy);
  // A valid enemy whose shape enters joins; one whose shape leaves is dropped.
  void OnEnter(const engine::PhysicsTriggerEvent& e);
  void OnLeave(const engine::PhysicsTriggerEvent& e);
  void Clear() { _enemies.clear(); }
  size_t Size() const { return _enemies.size(); }
  // The members in order into `out` (cleared first); a destroyed member reads as null.
  void Snapshot(std::vector<BaseEnemyController*>& out) const;

 private:
  std::vector<engine::Ref<BaseEnemyController>> _enemies;
};

class WhirlpoolEffect : public HeroWeapon<WhirlpoolEffect>, public engine::PhysicsTriggerCallback {
 public:
  void Initialize(const WhirlpoolSettings& settings);
  bool IsInitialized() const { return _isInitialized; }
  float Radius() const { return _baseRadius * _settings.rangeMultiplier; }
  const WhirlpoolSettings& Settings() const { return _settings; }
  int32_t TickCount() const { return _tickCount; }
  size_t EnemiesInRange() const { return _enemiesInRange.Size(); }
  bool HasTriggerCircle() const { return _body.IsValid(); }

  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;
  void OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) override;

  float _baseRadius = 0.5f;

 protected:
  void Awake() override;
  void ResetWeapon() override;
  void TickWeapon() override;
  void OnEndUse() override;
  void ReleaseBodies() override;

 private:
  // Drops the enemies of the snapshot that are gone, dead or being destroyed from the set and
  // the snapshot.
  void DropInvalidEnemies();

  WhirlpoolSettings _settings;
  float _startTime = 0.0f;
  float _lastDamageTime = 0.0f;
  bool _isInitialized = false;
  int32_t _tickCount = 0;
  engine::Vector2 _originalScale{1.0f, 1.0f};
  EnemiesInTrigger _enemiesInRange;
  std::vector<BaseEnemyController*> _enemiesSnapshot;
  std::vector<BaseEnemyController*> _enemiesToRemove;
  engine::PhysicsBody _body;
  engine::PhysicsShape _shape;
};

struct BlackHoleSettings {
  float damage = 0.0f;
  float pullDuration = 1.0f;
  float pullInterval = 0.25f;
  float pullForce = 0.1f;
  int32_t pullCount = 4;
  float radius = 2.0f;
  EUnitRaceType unitRace = EUnitRaceType::Nature;
  EUnitType unitType = EUnitType::AirMan;
};

class BlackHoleEffect : public HeroWeapon<BlackHoleEffect>, public engine::PhysicsTriggerCallback {
 public:
  static constexpr int32_t RETURN_DELAY_MS = 100;

  void Initialize(const BlackHoleSettings& settings);
  bool IsInitialized() const { return _isInitialized; }
  bool HasExploded() const { return _hasExploded; }
  int32_t PullCount() const { return _currentPullCount; }
  const BlackHoleSettings& Settings() const { return _settings; }
  size_t EnemiesInRange() const { return _enemiesInRange.Size(); }
  bool HasTriggerCircle() const { return _body.IsValid(); }

  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;
  void OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) override;

 protected:
  void Awake() override;
  void ResetWeapon() override;
  void TickWeapon() override;
  void OnEndUse() override;
  void ReleaseBodies() override;

 private:
  void Pull();
  void Explode();
  engine::Task<> ReturnLaterAsync(int32_t useNumber);

  BlackHoleSettings _settings;
  float _startTime = 0.0f;
  float _lastPullTime = 0.0f;
  int32_t _currentPullCount = 0;
  bool _isInitialized = false;
  bool _hasExploded = false;
  engine::Vector2 _originalScale{1.0f, 1.0f};
  EnemiesInTrigger _enemiesInRange;
  std::vector<BaseEnemyController*> _enemiesSnapshot;
  std::vector<BaseEnemyController*> _enemiesToRemove;
  engine::PhysicsBody _body;
  engine::PhysicsShape _shape;
};

}  // namespace game
