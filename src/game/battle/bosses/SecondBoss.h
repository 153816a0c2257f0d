#pragma once
// The second boss, a summoner. It appears high on the left or right side (x ±1.55, y 5), fades in
// (1 s of unscaled time) and, once its logic runs, drifts diagonally down at the data angle (Arg4
// degrees below the horizontal, 20 when not above 0) and moveSpeed, bouncing off the side walls
// (x ±1.55) and the top of the screen, until it is at or below its minimum height, where it stays.
// Its default movement and attack are switched off for good (engine switch and component flag),
// so it only drifts. It calls in minions of id 12003 (no experience; each fades in below it over
// 1.5 s of unscaled time):
// - every Arg2 seconds of game time, the first at once, a summon of Arg1 minions with a 0.66 s
//   wind-up each and random pauses of up to Arg3 seconds between them;
// - at each newly lost quarter of its maximum health (seen after a hit of the four boss forms),
//   one burst of Arg6 minions spread evenly over Arg5 seconds while it plays its attack loop;
//   one burst answers every quarter crossed since the last, and while it runs the periodic summon
//   pauses before its next minion and new ones refuse to start.
// Its own cancellation source ends every summon when it is stopped, defeated or destroyed;
// minions already spawned stay.

#include <cstdint>
#include <optional>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "game/battle/bosses/BaseBossController.h"

namespace engine {
class Animator;
}

namespace game {

class EffectManager;
class EnemyManager;

class SecondBoss : public BaseBossController {
 public:
  static constexpr float HEALTH_THRESHOLD = 0.25f;
  static constexpr const char* ANIM_IDLE = "Zerg_Boss_Idle";
  static constexpr const char* ANIM_ATTACK = "Zerg_Boss_Attack";
  static constexpr const char* ANIM_ATTACK_LOOP = "Zerg_Boss_Attack_Loop";
  static constexpr float SPAWN_DELAY = 0.66f;
  static constexpr int32_t MINION_ID = 12003;
  static constexpr float SIDE_X = 1.55f;
  static constexpr float SPAWN_Y = 5.0f;
  static constexpr float DEFAULT_ANGLE = 20.0f;
  static constexpr float TOP_MARGIN = 0.5f;

  // Per template.
  float _minYPosition = 1.4f;

  using BaseBossController::TakeDamage;
  // The other three boss forms come through this one.
  void TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical, EUnitType attackerUnitType,
                  engine::Vector2 damageSource) override;

  engine::Vector2 GetDesiredSpawnPosition() const override;
  engine::Task<> PlayEnterAnimationAsync(engine::Vector2 targetPosition) override;
  engine::Task<> StartBossLogicAsync() override;
  engine::Task<> OnBossDefeatedAsync() override;
  void ForceBossStop() override;

  engine::Vector2 MovementDirection() const { return _movementDirection; }
  bool IsMovementActive() const { return _isMovementActive; }
  bool IsSpecialSkillActive() const { return _isSpecialSkillActive; }
  int32_t HealthThresholdsTriggered() const { return _healthThresholdsTriggered; }

  // The fade-in of a summoned minion from where it spawned to 0.6 below (uses no state of the boss).
  static engine::Task<> PlayMinionFadeInAnimation(engine::Ref<BaseEnemyController> minion,
                                                  engine::Vector2 startPosition);

 protected:
  engine::Task<> InitializeBossAsync() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void DisableDefaultMovement();
  void DisableDefaultAttack();
  void PlayAnimation(const char* state);
  engine::Task<> PlayBossFadeInAnimation();
  void InitializeDiagonalMovement(engine::Vector2 start);
  void UpdateDiagonalMovement();
  void CheckWallCollisionAndBounce();
  void StartSpecialLogic();
  void UpdateSpecialLogic();
  engine::Task<> ExecuteSpecialLogicAsync();
  void CheckHealthThresholds();
  engine::Task<> ExecuteHealthBasedSpecialSkillAsync();
  engine::Task<> SpawnMinionWithFadeInAsync(engine::Ref<EnemyManager> enemyManager, int32_t enemyID,
                                            engine::Vector2 spawnPosition, engine::CancellationToken token);
  engine::CancellationToken OwnToken() const;
  void CancelOwnSource(bool dispose);

  engine::Vector2 _movementDirection;
  float _movementAngle = 0.0f;
  bool _isMovementActive = false;
  bool _isSpecialLogicActive = false;
  float _lastSpecialLogicTime = 0.0f;
  float _specialLogicCooldown = 10.0f;
  int32_t _healthThresholdsTriggered = 0;
  bool _isSpecialSkillActive = false;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<EffectManager> _effectManager;
  std::optional<engine::CancellationTokenSource> _cancellationTokenSource;
};

}  // namespace game
