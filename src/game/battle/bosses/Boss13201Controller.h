#pragma once
// Boss 13201, a flyer. Its entrance only starts its approach: it flies from above the screen at
// moveSpeed straight to the hover point (0, 2.7) with its move visual, "13201MoveStart" and the
// "13201MoveLoop" loop and a continuous shake, shows its arrival visual for 1 s and only then is
// ready; the spawn sequence registers it and starts its logic meanwhile. Its own movement and
// attack components are off for good (engine switch and component flag). From one attackDelay
// after arrival it fires a pooled projectile straight down at the Vordan every attackDelay
// (FinalAttackDamage, no outgoing factor). A boss hit that leaves it at or under enemyArg1 % (then
// enemyArg2 %) health after arrival starts a charge of enemyArg4 s ("13201Charging", charge and
// laser effects, charge shake) that ends with enemyArg3 unscaled damage to the Vordan and
// "13201ChargingAttack"; hits during the approach and minion hits start nothing. Health at or
// under 10 % in any frame of the first charge cancels the second for good. Its death clears its
// effects, plays its death effect (none at the origin) and the death shake, waits 100 ms, sends
// the closing health record and does the enemy's death bookkeeping, then deactivates the object.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "game/battle/bosses/BaseBossController.h"
#include "game/core/pools/IObjectPoolService.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Boss13201ProjectileController;
class CameraShakeManager;
class EffectInstance;
class EffectManager;

class Boss13201Controller : public BaseBossController {
 public:
  static constexpr const char* PROJECTILE_TEMPLATE = "Prefabs/Enemies/Boss13201Projectile";
  static constexpr float ARRIVAL_THRESHOLD = 0.05f;
  static constexpr float PROJECTILE_SPEED = 5.0f;
  static constexpr float SKIP_SECOND_CHARGE_PERCENT = 10.0f;
  static constexpr int32_t ARRIVAL_VISUAL_MS = 1000;
  static constexpr int32_t DEATH_PAUSE_MS = 100;
  static constexpr int32_t CLEAR_EFFECTS_MS = 50;

  // Template values.
  std::shared_ptr<const engine::GameObjectTemplate> _projectilePrefab;
  engine::Ref<engine::Transform> _projectileSpawnPoint;
  engine::Ref<engine::GameObject> _moveEffect;
  engine::Ref<engine::GameObject> _moveStopEffect;
  engine::Vector2 _targetPosition{0.0f, 2.7f};

  engine::Vector2 GetDesiredSpawnPosition() const override { return {0.0f, 9.5f}; }
  engine::Task<> PlayEnterAnimationAsync(engine::Vector2 targetPosition) override;
  engine::Task<> StartBossLogicAsync() override;
  void ForceBossStop() override;
  void Die() override;
  engine::Task<> OnBossDefeatedAsync() override;

  bool HasReachedPosition() const { return _hasReachedPosition; }
  bool IsChargingAttack() const { return _isChargingAttack; }
  bool HasUsedFirstCharge() const { return _hasUsedFirstCharge; }
  bool HasUsedSecondCharge() const { return _hasUsedSecondCharge; }
  bool SkipsSecondCharge() const { return _skipSecondCharge; }
  bool IsDying() const { return _isDying; }
  bool HasProjectilePool() const { return _projectilePool != nullptr; }

 protected:
  engine::Task<> InitializeBossAsync() override;
  void HandleBossDamage(float damage) override;

 private:
  float HealthPercent() const;
  void DisableBasicMovement();
  void InitializeProjectilePool();
  engine::Task<> PlayBossEnterAnimationBackground();
  engine::Task<> MoveToTargetWithMoveSpeed(engine::Vector2 target);
  engine::Task<> StartAttackLoop();
  engine::Task<> PerformNormalAttack();
  void FireProjectile(engine::Vector2 direction, float damage);
  engine::Task<> StartChargeAttack(bool isFirstCharge);
  engine::Task<> PerformChargeAttack();
  engine::Task<> CheckForSecondChargeSkip();
  engine::Task<> ClearActiveEffectsSafely();
  engine::Task<> HandleBossDeathAsync();
  void ExecuteBaseEnemyDeathLogic();
  void StartMoveEffect();
  engine::Task<> StopMoveEffect();
  void StopMoveEffectSafely();
  engine::Task<> PlayMoveLoopSound();
  void StopMoveLoopSound();
  void StopAllLoopSounds();
  void StopAllShakes() const;
  static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);

  bool _hasReachedPosition = false;
  bool _isAttacking = false;
  float _attackCooldownTimer = 0.0f;
  bool _isDying = false;
  bool _isChargingAttack = false;
  bool _hasUsedFirstCharge = false;
  bool _hasUsedSecondCharge = false;
  bool _skipSecondCharge = false;
  float _firstChargeHealthThreshold = 0.0f;
  float _secondChargeHealthThreshold = 0.0f;
  float _chargeDamage = 0.0f;
  float _chargeTime = 0.0f;
  std::shared_ptr<pellum::IObjectPool<Boss13201ProjectileController>> _projectilePool;
  engine::Ref<EffectManager> _effectManager;
  engine::Ref<CameraShakeManager> _cameraShakeManager;
  engine::Ref<engine::AudioSource> _moveLoopAudioSource;
  engine::Ref<engine::AudioSource> _chargingAudioSource;
  std::vector<engine::Ref<EffectInstance>> _activeEffects;
};

}  // namespace game
