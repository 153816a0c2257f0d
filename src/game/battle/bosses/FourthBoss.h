#pragma once
// The fourth boss (15301), a shooter that keeps its ordinary movement and attack components. It
// takes the default entrance to (0, 2) and, once within 0.5 of that point, fires a pooled basic
// shot straight down every attackDelay (the first at once; its attack × its outgoing factor). Each
// boss hit after its logic started fires a counter shot at most every enemyArg2 s: the shot hangs
// 1 s at its muzzle and is then launched straight down with the flat enemyArg1 damage, or goes back
// to its pool when the boss died or stopped meanwhile. Once, when a hit after the logic start
// leaves it at or under enemyArg3 % health, it changes phase: the indicator shows and minion
// 15202 (no experience) is called in at once and then every enemyArg4 s.

#include <cstdint>
#include <memory>

#include "engine/object/Ref.h"
#include "game/battle/bosses/BaseBossController.h"

namespace engine {
class GameObject;
class GameObjectTemplate;
class Transform;
}  // namespace engine

namespace game {

class EffectManager;
class EnemyManager;
class EnemyProjectile;

class FourthBoss : public BaseBossController {
 public:
  static constexpr int32_t MINION_ID = 15202;
  static constexpr float POSITION_TOLERANCE = 0.5f;
  static constexpr int32_t COUNTER_HOLD_MS = 1000;
  static constexpr float DEFAULT_COUNTER_DAMAGE = 10.0f;

  // Template values.
  std::shared_ptr<const engine::GameObjectTemplate> _basicProjectilePrefab;
  engine::Ref<engine::Transform> _basicProjectileSpawnPoint;
  std::shared_ptr<const engine::GameObjectTemplate> _counterProjectilePrefab;
  engine::Ref<engine::Transform> _projectileSpawnPoint;
  engine::Ref<engine::GameObject> _phaseChangeIndicator;

  engine::Vector2 GetDesiredSpawnPosition() const override { return {0.0f, 2.0f}; }
  engine::Task<> StartBossLogicAsync() override;
  engine::Task<> OnBossDefeatedAsync() override;
  void ForceBossStop() override;

  bool IsBossLogicStarted() const { return _isBossLogicStarted; }
  bool HasReachedPosition() const { return _hasReachedPosition; }
  bool HasPhaseChanged() const { return _hasPhaseChanged; }
  bool IsMinionSpawnActive() const { return _isMinionSpawnActive; }

 protected:
  engine::Task<> InitializeBossAsync() override;
  void HandleBossDamage(float damage) override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CheckPositionReached();
  void UpdateBasicAttack();
  void FireBasicProjectile();
  EnemyProjectile* SpawnFrom(const std::shared_ptr<const engine::GameObjectTemplate>& prefab, const char* poolFailure,
                             const char* instanceFailure) const;
  engine::Task<> FireCounterProjectileAsync();
  void CheckPhaseChange();
  // The phase sound, the minion schedule due at once, then the base phase step.
  void OnPhaseChangeInternal(float ratio);
  void UpdateMinionSpawn();
  engine::Task<> SpawnMinionAsync();
  engine::Vector2 MuzzleOf(const engine::Ref<engine::Transform>& point) const;

  bool _isBossLogicStarted = false;
  bool _hasReachedPosition = false;
  float _lastBasicAttackTime = 0.0f;
  float _lastCounterAttackTime = 0.0f;
  float _counterAttackCooldown = 0.0f;
  bool _hasPhaseChanged = false;
  float _phaseHealthThreshold = 0.0f;
  bool _isMinionSpawnActive = false;
  float _lastMinionSpawnTime = 0.0f;
  float _minionSpawnInterval = 0.0f;
  engine::Ref<EnemyManager> _enemyManager;
  engine::Ref<EffectManager> _effectManager;
};

}  // namespace game
