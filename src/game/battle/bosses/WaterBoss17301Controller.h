#pragma once
// Water boss 17301: a fixed emplacement. Its entrance glides it along enterAnimCurve from
// _bossSpawnPoint to _bossPosition (unscaled time, the boss-move shake on the way); then it
// never moves, never attacks as an enemy and is never a hero's target. Two patterns, driven
// from its frame update:
// - every enemyArg1 s of game time (the clock pauses during a release) it opens its door
//   ("DoorOpen"), releases minions drawn from 17001-17003 every enemyArg3 s for enemyArg2 s (each
//   steps out within ±2 and 1 down over 0.4 s, drawn in front of the boss, then walks down
//   diagonally), closes the door and pays enemyArg4 % of its maximum health;
// - each fall through another enemyArg5 % step queues a cannon shot ("CanonFire", a 0.4 / 0.5 s
//   shake) that drops three 173011 projectiles on the lanes −2, 0 and 2 in shuffled order,
//   enemyArg6 s apart, the first 0.3 s after the firing frame (or its 3 s time-out).
// A release and a shot never overlap; earned releases go before queued shots. The animation
// marks come from WaterBoss17301AnimationEventBridge; every wait on them has its time-out.
// Rows that would never end are held in: a cannon step of 0 % or less queues no shot, and a
// release interval of 0 s or less releases one minion a frame until the release ends.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "engine/tween/Ease.h"
#include "game/battle/bosses/BaseBossController.h"
#include "game/battle/bosses/BossAnimationSignal.h"

namespace engine {
class GameObject;
class SortingGroup;
class Transform;
}  // namespace engine

namespace game {

class CameraShakeManager;
class EffectManager;
class EnemyManager;

class WaterBoss17301Controller : public BaseBossController {
 public:
  static constexpr const char* DOOR_OPEN_PARAMETER = "DoorOpen";
  static constexpr const char* CANON_FIRE_TRIGGER = "CanonFire";
  static constexpr int32_t CANON_PROJECTILE_ENEMY_ID = 173011;
  static constexpr int32_t DOOR_OPEN_ANIM_TIMEOUT_MS = 4000;
  static constexpr int32_t CANON_ANIM_TIMEOUT_MS = 3000;
  static constexpr int32_t DOOR_CLOSE_ANIM_TIMEOUT_MS = 2000;
  static constexpr float DEFAULT_SPAWN_Y = 7.5f;
  static constexpr const char* CANON_FIRE_SOUND = "17301_canonFire";
  static constexpr const char* DEAD_START_SOUND = "17301_onDeadStart";
  static constexpr float MINION_EXIT_ANGLE = 30.0f;
  static constexpr std::array<int32_t, 3> SPAWNABLE_ENEMY_IDS{17001, 17002, 17003};

  // Template values.
  engine::Ref<engine::Animator> _animator;
  engine::Vector2 _bossSpawnPoint{0.0f, 7.0f};
  engine::Vector2 _bossPosition{0.0f, 3.5f};
  engine::AnimationCurve enterAnimCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Ref<engine::Transform> _doorSpawnPoint;
  float _minionExitXRange = 2.0f;
  float _minionExitYOffset = -1.0f;
  float _minionExitDuration = 0.4f;
  float _canonFireShakeStrength = 0.4f;
  float _canonFireShakeDuration = 0.5f;
  float _canonSpawnDelay = 0.3f;
  engine::Ref<engine::GameObject> cannonFireVFX;
  std::vector<int32_t> canonXPositions{-2, 0, 2};

  bool IsTargetable() const override { return false; }
  engine::Vector2 GetDesiredSpawnPosition() const override { return _bossSpawnPoint; }
  engine::Task<> PlayEnterAnimationAsync(engine::Vector2 targetPosition) override;
  engine::Task<> OnBossDefeatedAsync() override;
  void ForceBossStop() override;

  // Animation marks (also reached through the bridge).
  void OnDoorAnimationEnd() { _doorAnimTCS.Complete(); }
  void OnCanonFireAnimationEvent() { _canonFireTCS.Complete(); }
  void OnCanonReturnAnimationEvent() { _canonReturnTCS.Complete(); }

  bool IsEnemySpawning() const { return _isEnemySpawning; }
  bool IsCanonFiring() const { return _isCanonFiring; }
  int32_t PendingSpawns() const { return _pendingSpawns; }
  int32_t CanonFireQueue() const { return _canonFireQueue; }
  float NextCanonThreshold() const { return _nextCanonThreshold; }
  // Releases that paid their cost, and the projectile lanes dropped so far (in order).
  int32_t CompletedReleases() const { return _completedReleases; }
  const std::vector<int32_t>& DroppedLanes() const { return _droppedLanes; }

 protected:
  engine::Task<> InitializeBossAsync() override;
  void Update() override;
  void HandleBossDamage(float damage) override;

 private:
  engine::Task<> ExecuteEnemySpawn();
  engine::Task<> SpawnEnemiesAsync(engine::CancellationToken token);
  engine::Task<> PlayMinionExitAsync(engine::Ref<BaseEnemyController> enemy, engine::Vector2 doorPosition);
  void ApplySkillHealthCost();
  engine::Task<> ExecuteCanonAsync();
  engine::Task<> FireCanonAsync(engine::CancellationToken token);
  engine::Task<> SpawnCanonProjectileAsync(engine::CancellationToken token);
  void SetCannonVFX(bool shown) const;
  void StopAllShakes() const;

  float _skillCooldown = 0.0f;
  float _spawnDuration = 0.0f;
  float _spawnInterval = 0.0f;
  float _healthCostPercent = 0.0f;
  float _canonTriggerPercent = 0.0f;
  float _canonFireInterval = 0.0f;
  float _nextCanonThreshold = 100.0f;
  bool _isEnemySpawning = false;
  bool _isCanonFiring = false;
  float _skillTimer = 0.0f;
  int32_t _pendingSpawns = 0;
  int32_t _canonFireQueue = 0;
  BossAnimationSignal _doorAnimTCS;
  BossAnimationSignal _canonFireTCS;
  BossAnimationSignal _canonReturnTCS;
  engine::Ref<EnemyManager> _enemyManager;
  engine::Ref<EffectManager> _effectManager;
  engine::Ref<CameraShakeManager> _cameraShakeManager;
  engine::Ref<engine::SortingGroup> _selfSortingGroup;
  int32_t _completedReleases = 0;
  std::vector<int32_t> _droppedLanes;
};

// On the boss's animated object: the animator's events reach the controller through it; it also
// plays the door and death sounds and the death shake.
class WaterBoss17301AnimationEventBridge : public engine::Component, public engine::AnimationEventReceiver {
 public:
  static constexpr const char* DOOR_OPEN_SOUND = "17301_doorOpen";
  static constexpr const char* DOOR_CLOSE_SOUND = "17301_doorClose";
  static constexpr const char* DEAD_SOUND = "17301_onDead";

  engine::Ref<WaterBoss17301Controller> _controller;

  void OnDoorAnimationEnd();
  void OnCanonFireAnimationEvent();
  void OnCanonReturnAnimationEvent();
  void OnDoorAnimationOpen();
  void OnDoorAnimationClose();
  void OnBossDeadShake();

 protected:
  void Awake() override;
};

}  // namespace game
