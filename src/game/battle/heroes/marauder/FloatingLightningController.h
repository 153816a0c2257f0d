#pragma once
// One pooled floating lightning of the Marauder (the Ninja and the Templer ask a Marauder on the
// field for them too). Placed, it arms after 3 s of game time (its trigger circle exists only
// from then on); the first living enemy that then touches it is struck once (damage, the chip's
// ignite, a push away) and the lightning goes back 1 ms later. An untouched lightning goes back
// when its lifetime (600 s) ends. It never sinks below y = -3 when taken from its pool.
// Main thread only.

#include <cstdint>

#include "engine/physics/PhysicsTypes.h"
#include "game/battle/physics/HeroShotTriggerCallback.h"
#include "engine/tasks/Task.h"
#include "game/battle/damage/DamageCalculation.h"
#include "game/battle/heroes/kit/HeroWeapon.h"

namespace game {

class FloatingLightningController : public HeroWeapon<FloatingLightningController>, public physics::HeroShotTriggerCallback {
 public:
  static constexpr float ARMING_DELAY = 3.0f;
  static constexpr float LOWEST_HEIGHT = -3.0f;

  // The strike's values and a precomputed hit (used when its base attack power is above 0).
  void Initialize(float damage, float knockbackForce, const DamageResult& damageResult);
  // The values the Marauder's spawners write (no precomputed hit).
  void Place(float damage, float knockbackForce);

  float DetectionRadius() const { return _detectionRadius; }
  void SetDetectionRadius(float radius);
  bool IsTriggered() const { return _isTriggered; }
  bool IsArmed() const { return _body.IsValid(); }
  float Damage() const { return _damage; }
  float KnockbackForce() const { return _knockbackForce; }

  float _detectionRadius = 0.35f;
  float _lifeTime = 600.0f;

 protected:
  void ResetWeapon() override;
  void TickWeapon() override;
  void OnEndUse() override;
  void OnDestroy() override;
  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;

 private:
  void BuildBody();
  engine::Task<> ReturnAfterStrikeAsync(int32_t useNumber);

  float _startTime = 0.0f;
  float _currentLifetime = 0.0f;
  bool _isTriggered = false;
  float _damage = 0.0f;
  float _knockbackForce = 0.0f;
  DamageResult _storedDamageResult;
  engine::PhysicsBody _body;
  engine::PhysicsShape _shape;
};

}  // namespace game
