#pragma once
// The base of the stage bosses: an enemy that answers the boss contract (IBossController). On top
// of the enemy it keeps
// - IsBossReady, set once the entrance has ended and cleared by ForceBossStop;
// - one phase threshold: with _hasMultiplePhases, a hit of one of the four boss damage forms that
//   takes the health ratio from strictly above _phaseChangeHealthThreshold to at or below it (the
//   killing hit excepted) calls OnPhaseChange once; the ratio remembered is that of the last such
//   hit, so minion hits and heals are seen only at the next boss-form hit;
// - IsBossLogicActive, on from StartBossLogicAsync until Die or ForceBossStop, which every
//   pattern loop of a subclass tests;
// - one cancellation source (made afresh by InitializeBossAsync, cancelled by ForceBossStop) whose
//   token every pattern, delay and wait of the boss takes.
// Its default entrance moves it to the target with a scale pulse on unscaled time (D × 1.5 s, 3 s
// by default); a death routes through OnBossDefeatedAsync, which ends in the enemy's own death;
// knockback never moves it. Bosses are made afresh, never pooled.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/tasks/Cancellation.h"
#include "game/battle/bosses/BossAnimationSignal.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/IBossController.h"

namespace game {

// How a boss's wait for one of its animations ended.
enum class EBossAnimationWait {
  Done,      // the animation reached the awaited point
  TimedOut,  // the time limit ran out first
  Stopped,   // the token, or the awaited mark, was cancelled
};

class BaseBossController : public BaseEnemyController, public IBossController {
 public:
  static constexpr float SPAWN_SCREEN_X = 0.5f;
  static constexpr float SPAWN_SCREEN_Y = 0.7f;
  static constexpr float SPAWN_DEPTH = 10.0f;
  static constexpr float ENTRANCE_SCALE = 1.2f;

  bool IsBossReady = false;
  int32_t CurrentPhase() const { return _currentPhase; }
  bool IsBossLogicActive() const { return _isBossLogicActive; }

  // Per boss (the template's values).
  float _enterAnimationDuration = 2.0f;
  float _phaseChangeHealthThreshold = 0.5f;
  bool _hasMultiplePhases = false;

  engine::Task<> InitializeAsync(int32_t enemyID, std::shared_ptr<const EnemyDataSO> enemyData) override;

  using BaseEnemyController::TakeDamage;
  void TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical, EUnitType attackerUnitType,
                  engine::Vector2 damageSource) override;
  void TakeDamage(float damage, EUnitRaceType attackerRace, EUnitType attackerUnitType,
                  engine::Vector2 damageSource) override;
  void TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical, engine::Vector2 damageSource) override;
  void TakeDamage(float damage, EUnitRaceType attackerRace, engine::Vector2 damageSource) override;

  void Die() override;
  void ForceStop() override;
  void ApplyKnockback(engine::Vector2 knockbackDirection, float knockbackForce) override;
  void MaintainKnockback(engine::Vector2 knockbackDirection, float knockbackForce) override;
  bool IsKnockbackActive() const override { return false; }

  // IBossController.
  engine::Vector2 GetDesiredSpawnPosition() const override;
  engine::Task<> PlayEnterAnimationAsync(engine::Vector2 targetPosition) override;
  engine::Task<> StartBossLogicAsync() override;
  void ForceBossStop() override;

  // Once per downward crossing, with the new ratio; the base raises the phase by one.
  virtual void OnPhaseChange(float healthPercentage);
  // The defeat presentation; it must end in the enemy's death (BaseEnemyController::Die).
  virtual engine::Task<> OnBossDefeatedAsync();

 protected:
  // After every hit of the four boss forms, with the raw damage argument.
  virtual void HandleBossDamage(float damage);
  // Boss set-up; subclasses call the base first.
  virtual engine::Task<> InitializeBossAsync();
  // Five blinks to 0.3 alpha and back (0.1 s each way), then a fade to 0 over 0.5 s, on unscaled
  // time; a second of unscaled time without a sprite.
  engine::Task<> PlayBossDeathAnimation();

  // The one wait of the bosses for their animations: done() is tested at once and then once a
  // frame until it holds, timeoutMs of game time have passed (BossAnimationSignal::NO_TIMEOUT:
  // no limit) or the token is cancelled. done() must not reach a boss that may be gone (hold it
  // through a Ref); an exception from it ends the wait and goes on to the caller. Callers name
  // the predicate before the co_await (see the compiler pitfall in the architecture notes).
  static engine::Task<EBossAnimationWait> WaitForAnimationAsync(std::function<bool()> done, int32_t timeoutMs,
                                                               engine::CancellationToken token);
  // The same wait for a one-shot mark: Done when the mark came (a signal never renewed has
  // already come), Stopped when the signal or the token was cancelled.
  static engine::Task<EBossAnimationWait> WaitForAnimationAsync(const BossAnimationSignal& signal, int32_t timeoutMs,
                                                               engine::CancellationToken token);

  // The token of the boss's source (an empty one before InitializeBossAsync).
  engine::CancellationToken BossToken() const;
  // The enemy's own death (the end of every defeat).
  void DieAsEnemy() { BaseEnemyController::Die(); }
  // The boss can take a hit at all (object present and active, health above 0, not leaving).
  bool CanTakeBossHit() const;
  // Switches the enemy's movement and attack components off for good: the engine switch and their
  // own flag (the enemy's frame update runs a component while its flag is on).
  void SwitchOffEnemyComponents();

  std::optional<engine::CancellationTokenSource> _bossCancellationTokenSource;
  float _previousHealthPercentage = 1.0f;

 private:
  int32_t _currentPhase = 1;
  bool _isBossLogicActive = false;
};

}  // namespace game
