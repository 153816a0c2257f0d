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
// Both find the enemies inside by a circle query on the enemy filter each frame they act.
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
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

class WhirlpoolEffect : public HeroWeapon<WhirlpoolEffect> {
 public:
  void Initialize(const WhirlpoolSettings& settings);
  bool IsInitialized() const { return _isInitialized; }
  float Radius() const { return _baseRadius * _settings.rangeMultiplier; }
  const WhirlpoolSettings& Settings() const { return _settings; }
  int32_t TickCount() const { return _tickCount; }

  float _baseRadius = 0.5f;

 protected:
  void Awake() override;
  void ResetWeapon() override;
  void TickWeapon() override;
  void OnEndUse() override;

 private:
  void CollectEnemies();

  WhirlpoolSettings _settings;
  float _startTime = 0.0f;
  float _lastDamageTime = 0.0f;
  bool _isInitialized = false;
  int32_t _tickCount = 0;
  engine::Vector2 _originalScale{1.0f, 1.0f};
  std::vector<BaseEnemyController*> _enemiesSnapshot;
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

class BlackHoleEffect : public HeroWeapon<BlackHoleEffect> {
 public:
  static constexpr int32_t RETURN_DELAY_MS = 100;

  void Initialize(const BlackHoleSettings& settings);
  bool IsInitialized() const { return _isInitialized; }
  bool HasExploded() const { return _hasExploded; }
  int32_t PullCount() const { return _currentPullCount; }
  const BlackHoleSettings& Settings() const { return _settings; }

 protected:
  void Awake() override;
  void ResetWeapon() override;
  void TickWeapon() override;
  void OnEndUse() override;

 private:
  void CollectEnemies();
  void Explode();
  engine::Task<> ReturnLaterAsync(int32_t useNumber);

  BlackHoleSettings _settings;
  float _startTime = 0.0f;
  float _lastPullTime = 0.0f;
  int32_t _currentPullCount = 0;
  bool _isInitialized = false;
  bool _hasExploded = false;
  engine::Vector2 _originalScale{1.0f, 1.0f};
  std::vector<BaseEnemyController*> _enemiesSnapshot;
};

}  // namespace game
