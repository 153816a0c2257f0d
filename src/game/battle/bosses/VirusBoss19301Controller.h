#pragma once
// The virus boss 19301. It walks like any boss, but at 85, 70, 55, 35 and 15 % of the health it
// had at the start (one split per hit taken while it walks) it shrinks away, sends out a swarm of
// fragments (193011..193013, 2.5 % of that health each) over a jittered grid of the fragment area
// and stays hidden and untouchable. After Arg1 seconds (10 without a row) it pulls the fragments to
// (0, 3), loses what the heroes took from them (a dead fragment its whole share; never below 1
// health), the rest die and it grows back. Its body state ("BodyState", 0..4) follows its health;
// from state 3 on it has lost its sword: attack range Arg2 and Arg3 % less damage, once. A death
// asked for while it is away waits until it has grown back; a killing blow while it walks ends it
// at once (that hit starts no split).

#include <array>
#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/util/Event.h"
#include "game/battle/bosses/BaseBossController.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class EffectInstance;
class EffectManager;
class EnemyManager;

class VirusBoss19301Controller : public BaseBossController {
 public:
  enum class EBoss19301State { Moving = 0, Splitting = 1, Detached = 2, Reassembling = 3 };

  static constexpr int32_t BOSS_ID = 19301;
  static constexpr std::array<float, 5> HP_THRESHOLDS{85.0f, 70.0f, 55.0f, 35.0f, 15.0f};
  static constexpr std::array<std::array<int32_t, 3>, 5> FRAGMENT_COUNTS{
      {{18, 8, 8}, {12, 8, 8}, {6, 8, 8}, {6, 0, 8}, {6, 0, 0}}};
  static constexpr int32_t FRAGMENT_ID_A = 193011;
  static constexpr int32_t FRAGMENT_ID_B = 193012;
  static constexpr int32_t FRAGMENT_ID_C = 193013;
  static constexpr float FRAGMENT_HP_RATIO = 0.025f;
  static constexpr float FRAGMENT_MOVE_DURATION = 0.5f;
  static constexpr float REASSEMBLE_MOVE_DURATION = 2.0f;
  static constexpr float REGROW_DURATION = 0.5f;
  static constexpr float DEFAULT_DETACHED_SECONDS = 10.0f;
  static constexpr engine::Vector2 ASSEMBLE_CENTER{0.0f, 3.0f};
  static constexpr engine::Vector2 SPAWN_POSITION{0.0f, 6.5f};
  static constexpr const char* BODY_STATE_PARAMETER = "BodyState";

  // The template's values.
  float _fragmentSpawnMinX = -2.8f;
  float _fragmentSpawnMaxX = 2.8f;
  float _fragmentSpawnMinY = -1.0f;
  float _fragmentSpawnMaxY = 6.0f;
  float _splitVfxDuration = 1.25f;
  float _shrinkDuration = 0.5f;
  engine::Ref<engine::Animator> _animator;

  EBoss19301State State() const { return _state; }
  int32_t BodyState() const { return _currentBodyState; }
  float BossMaxHealth() const { return _bossMaxHealth; }
  bool IsPendingDeath() const { return _pendingDeath; }
  size_t FragmentCount() const { return _fragmentList.size(); }
  const std::vector<engine::Ref<BaseEnemyController>>& Fragments() const { return _fragmentList; }
  bool IsInvulnerableState() const { return _state != EBoss19301State::Moving; }
  // `count` points of the jittered grid over the fragment area, in random order.
  std::vector<engine::Vector2> CalculateFragmentPositions(int32_t count) const;

  float GetBossCustomAttackRange() const override;
  bool IsTargetable() const override;
  using BaseBossController::TakeDamage;
  void TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical, EUnitType attackerUnitType,
                  engine::Vector2 damageSource) override;  // the shorter forms of the base end here
  void Die() override;
  bool CanMove() const override;
  bool CanAttack() const override;

  engine::Vector2 GetDesiredSpawnPosition() const override { return SPAWN_POSITION; }
  engine::Task<> PlayEnterAnimationAsync(engine::Vector2 targetPosition) override;
  engine::Task<> OnBossDefeatedAsync() override;
  void ForceBossStop() override;

 protected:
  engine::Task<> InitializeBossAsync() override;
  void HandleBossDamage(float damage) override;
  void Update() override;

 private:
  engine::Task<> TriggerSplitAsync(int32_t thresholdIndex, engine::CancellationToken token);
  engine::Task<> TriggerReassembleAsync(engine::CancellationToken token);
  engine::Task<> SpawnAndMoveFragmentAsync(int32_t fragmentID, engine::Vector2 from, engine::Vector2 to, float health);
  bool SplitGoesOn(const engine::CancellationToken& token) const;
  float CalculateLostHealthFromFragments() const;
  void CleanupFragments();
  void ApplyBossVisualByHealth();
  void ApplyStatChanges(int32_t previousState, int32_t newState);
  void CacheStatsByBodyState();
  void OnAttackAnimationEvent(int32_t triggerHash);
  void StopCombineEffect();
  float Arg(float EnemyDataSO::*field, float fallback) const;

  EBoss19301State _state = EBoss19301State::Moving;
  std::array<bool, 5> _thresholdTriggered{};
  std::vector<engine::Ref<BaseEnemyController>> _fragmentList;
  float _reassembleTimer = 0.0f;
  float _bossMaxHealth = 0.0f;
  int32_t _currentBodyState = 0;
  std::array<float, 5> _cachedAttackRanges{};
  bool _rangesCached = false;
  bool _swordlessDamageApplied = false;
  bool _pendingDeath = false;
  engine::Ref<EnemyManager> _enemyManager;
  engine::Ref<EffectManager> _effectManager;
  engine::EventSubscription _attackSubscription;
  engine::Ref<EffectInstance> _combineEffectInstance;
};

}  // namespace game
