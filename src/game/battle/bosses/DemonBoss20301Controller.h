#pragma once
// Demon boss 20301: it stands where its entrance leaves it (the origin; "Demon_Boss_Walk" then
// "WalkEnd"), never walks and has no ordinary attack. For its life it runs one cycle: a cooldown
// of enemyArg4 s counted down in whole seconds (2.5 waits 3 s, 0 none), a charge of enemyArg2 s
// and a laser that hits the Vordan once for the attack damage × (1 + (enemyArg3 / 100 − 1) ×
// progress), with the small, medium or large effect by the seconds charged (3.3 / 6.6). Knockback
// the heroes deal during a charge adds up; at _knockbackInterruptThreshold the laser fires early.
// Its texts and debuff icons sit _displayOffsetY higher. A lethal hit before the entrance has
// ended leaves it at 1 health; its defeat plays "Demon_Boss_Escape" before it is removed (not a
// second time). Every pass of the cycle waits at least one frame.

#include <array>
#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/battle/bosses/BaseBossController.h"
#include "game/battle/damage/EDebuffType.h"
#include "game/battle/damage/EEffectType.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class DebuffContainer;
class EffectManager;

enum class EBoss20301State : int32_t { Idle = 0, Charging = 1, Firing = 2, Cooldown = 3, Defeated = 4 };

class DemonBoss20301Controller : public BaseBossController {
 public:
  static constexpr const char* LOG_TAG = "[DemonBoss20301]";
  static constexpr float SPAWN_Y = 0.0f;
  static constexpr float CHARGE_STAGE_INTERVAL = 3.3f;
  static constexpr int32_t ANIMATION_TIMEOUT_MS = 7000;
  static constexpr const char* TRIGGER_WALK_END = "WalkEnd";
  static constexpr const char* TRIGGER_IDLE = "Idle";
  static constexpr const char* TRIGGER_CHARGING = "Charging";
  static constexpr const char* TRIGGER_LASER = "Laser";
  static constexpr const char* STATE_WALK = "Demon_Boss_Walk";
  static constexpr const char* STATE_ESCAPE = "Demon_Boss_Escape";

  // Template values.
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Transform> _firePoint;
  float _knockbackInterruptThreshold = 0.9f;
  float _displayOffsetY = 1.5f;
  engine::Ref<DebuffContainer> _debuffContainer;

  engine::Vector2 GetDesiredSpawnPosition() const override { return {0.0f, SPAWN_Y}; }
  engine::Task<> PlayEnterAnimationAsync(engine::Vector2 targetPosition) override;
  engine::Task<> StartBossLogicAsync() override;
  engine::Task<> OnBossDefeatedAsync() override;
  void Die() override;
  void ApplyKnockback(engine::Vector2 knockbackDirection, float knockbackForce) override;
  void ShowDamageText(float damage, bool isCritical) override;
  void ShowDebuffText(const std::string& debuffName) override;

  static EEffectType SelectLaserVFXByChargeTime(float chargedSeconds);

  EBoss20301State State() const { return _state; }
  float ChargeProgress() const { return _chargeProgress; }
  float AccumulatedKnockback() const { return _accumulatedKnockback; }
  // The lasers fired so far, the last one's damage and effect.
  int32_t LaserCount() const { return _laserCount; }
  float LastLaserDamage() const { return _lastLaserDamage; }
  EEffectType LastLaserEffect() const { return _lastLaserEffect; }

 protected:
  engine::Task<> InitializeBossAsync() override;

 private:
  engine::Task<> RunStateMachineAsync(engine::CancellationToken token);
  engine::Task<> DoCooldownAsync(engine::CancellationToken token);
  engine::Task<> DoChargingAsync(engine::CancellationToken token);
  engine::Task<> DoFiringAsync();
  void ApplyLaserDamage();
  void ActivateLaserVFX();
  engine::Task<> PlayLaserVFXAsync(EEffectType effectType, engine::Vector2 spawnPos);
  void SetAnimatorTrigger(const char* trigger) const;
  engine::Task<> WaitForCurrentStateEndAsync(int32_t timeoutMs);
  void UpdateChargeProgress(float elapsed);

  // The debuffs that hold a unit in place. A charge ends on knockback alone: the cycle does not
  // ask this, so a paralysed or frozen demon still fires its laser when the charge is full.
  static constexpr std::array<EDebuffType, 4> INTERRUPT_DEBUFFS = {EDebuffType::Paralysis, EDebuffType::Freeze,
                                                                   EDebuffType::Bind, EDebuffType::Confuse};
  bool HasAnyInterruptDebuff() const;

  EBoss20301State _state = EBoss20301State::Idle;
  float _chargeDuration = 0.0f;
  float _maxDamageMultiplierPercent = 0.0f;
  float _attackCooldown = 0.0f;
  float _chargeProgress = 0.0f;
  bool _isKnockbackInterruptRequested = false;
  float _accumulatedKnockback = 0.0f;
  engine::Ref<EffectManager> _effectManager;
  engine::Vector2 _debuffContainerOriginalLocalPos{};
  bool _debuffContainerOriginalPosCaptured = false;
  int32_t _laserCount = 0;
  float _lastLaserDamage = 0.0f;
  EEffectType _lastLaserEffect = EEffectType::VFX_Demon_Boss_Laser_Small;
};

}  // namespace game
