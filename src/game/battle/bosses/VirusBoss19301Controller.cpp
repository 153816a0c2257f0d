/*
 * Runs a walking boss as a four-state machine: hits taken while Moving lead through
 * HandleBossDamage to a split, the split ends in Detached, and Update counts that down into the
 * reassembly that returns to Moving. The two long coroutines share _state, _fragmentList and
 * CurrentHealth, and they ask after their waits whether the boss still exists and lives before
 * touching members. Other methods read _state as a gate, so the point where a coroutine changes it
 * decides when the boss can be hit, move, attack or die. InitializeBossAsync must run first,
 * because percentages and fragment shares rest on the health it records.
 */
#include "game/battle/bosses/VirusBoss19301Controller.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/battle/bosses/BossArgs.h"
#include "game/battle/damage/EffectInstance.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/core/util/RLog.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

// Takes a pointer to member so that one null check serves each numeric column read through it; the
// fallback is returned only when there is no row, not when the column holds 0.
float VirusBoss19301Controller::Arg(float EnemyDataSO::*field, float fallback) const {
  const auto& row = EnemyData();
  return row ? (*row).*field : fallback;
}

// ------------------------------------------------------------------ set-up and entrance

engine::Task<> VirusBoss19301Controller::InitializeBossAsync() {
  co_await BaseBossController::InitializeBossAsync();
  _enemyManager = engine::Ref<EnemyManager>(FindBattleService<EnemyManager>());
  _effectManager = engine::Ref<EffectManager>(FindBattleService<EffectManager>());
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  // Drops the old subscription even if no attack component is found below, so a repeated
  // initialization does not keep listening through an earlier one.
  _attackSubscription = engine::EventSubscription{};
  if (auto* attack = GetEnemyComponent<EnemyAttackComponent>()) {
    _attackSubscription = attack->OnAttackAnimationTriggered.Subscribe([this](int32_t hash) { OnAttackAnimationEvent(hash); });
  }
  _state = EBoss19301State::Moving;
  _swordlessDamageApplied = false;
  _pendingDeath = false;
  // Fixed here and not refreshed later: thresholds, body states and fragment shares are all
  // measured against this value, even if FinalMaxHealth changes during the fight.
  _bossMaxHealth = FinalMaxHealth;
  _currentBodyState = 0;
  _thresholdTriggered.fill(false);
  StopCombineEffect();
  CacheStatsByBodyState();
}

// Indexed by body state: entries 0 to 2 hold the table range, 3 and 4 the swordless one. Without a
// row all five are 0.
void VirusBoss19301Controller::CacheStatsByBodyState() {
  const float tableRange = Arg(&EnemyDataSO::attackRange, 0.0f);
  const float swordless = EnemyData() ? EnemyData()->enemyArg2 : tableRange;
  _cachedAttackRanges = {tableRange, tableRange, tableRange, swordless, swordless};
  _rangesCached = true;
}

engine::Task<> VirusBoss19301Controller::PlayEnterAnimationAsync(engine::Vector2 targetPosition) {
  const float duration = _enterAnimationDuration;
  // C++ does not allow co_await inside a catch handler, so the failure is only noted there and the
  // fallback wait runs after it.
  bool failed = false;
  try {
    engine::Transform* t = transform();
    t->SetLocalScale(engine::Vector2{});
    auto move = engine::Tweens::Move(t, targetPosition, duration);
    move->SetEase(engine::Ease::OutQuad).SetUpdate(engine::TweenTime::Unscaled);
    engine::Tweens::Link(*move, this);
    auto grow = engine::Tweens::Scale(t, 1.0f, duration);
    grow->SetEase(engine::Ease::OutBack).SetUpdate(engine::TweenTime::Unscaled);
    engine::Tweens::Link(*grow, this);
    // Move and grow run side by side with the same duration, so waiting for the second is enough.
    // Both use unscaled time and so play on while game time is slowed or paused.
    co_await engine::Tweens::WaitForCompletion(grow);
  } catch (...) {
    RLog::LogError("PlayEnterAnimationAsync 중 오류: " + RLog::MessageOf(std::current_exception()));
    failed = true;
  }
  // A failed tween may leave the scale at 0, so full size is restored by hand, and the entrance
  // still takes its normal time before the boss reports ready.
  if (failed) {
    if (!IsDestroyed()) transform()->SetLocalScale(engine::Vector2::one());
    co_await engine::Delay(bossargs::Milliseconds(duration), engine::DelayType::Unscaled);
  }
  IsBossReady = true;
}

// ------------------------------------------------------------------ gates

float VirusBoss19301Controller::GetBossCustomAttackRange() const {
  // Before the ranges are cached, or with a state outside the array, the answer is 0 instead of a
  // read out of bounds.
  if (!_rangesCached || _currentBodyState < 0 || _currentBodyState >= 5) return 0.0f;
  return _cachedAttackRanges[static_cast<size_t>(_currentBodyState)];
}

// This gate and the two after it can only narrow the base answer: outside Moving they refuse at
// once, and within it the base still decides.
bool VirusBoss19301Controller::IsTargetable() const {
  return _state == EBoss19301State::Moving && BaseBossController::IsTargetable();
}
bool VirusBoss19301Controller::CanMove() const {
  return _state == EBoss19301State::Moving && BaseBossController::CanMove();
}
bool VirusBoss19301Controller::CanAttack() const {
  return _state == EBoss19301State::Moving && BaseBossController::CanAttack();
}

void VirusBoss19301Controller::TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical,
                                          EUnitType attackerUnitType, engine::Vector2 damageSource) {
  // Hits that land outside Moving are dropped whole, before the base sees them, so they are not
  // saved up for the return.
  if (IsInvulnerableState()) return;
  BaseBossController::TakeDamage(damage, attackerRace, isCritical, attackerUnitType, damageSource);
}

// ------------------------------------------------------------------ health, body and sword

void VirusBoss19301Controller::HandleBossDamage(float damage) {
  (void)damage;
  if (_state != EBoss19301State::Moving || _bossMaxHealth <= 0.0f) return;
  // A killing blow has already started the defeat: that hit splits nothing and lifts no health.
  if (CurrentHealth <= 0.0f || IsBeingDestroyed() || IsInPool()) return;
  // The body follows the hit before a split is considered, so the boss shrinks away already
  // showing its new state.
  ApplyBossVisualByHealth();
  const float percent = CurrentHealth / _bossMaxHealth * 100.0f;
  // Thresholds run from high to low and the first unused one wins. A hit from 90 % to 50 % uses up
  // 85 only; 70 and 55 stay open, and the next hits taken while Moving trigger them one by one,
  // each with its own fragment counts.
  for (size_t i = 0; i < HP_THRESHOLDS.size(); ++i) {
    if (_thresholdTriggered[i] || percent > HP_THRESHOLDS[i]) continue;
    _thresholdTriggered[i] = true;
    TriggerSplitAsync(static_cast<int32_t>(i), BossToken()).Forget();
    return;
  }
}

// Called after a hit and again after the reassembly loss, because the loss changes health without
// passing through HandleBossDamage.
void VirusBoss19301Controller::ApplyBossVisualByHealth() {
  if (_bossMaxHealth <= 0.0f) return;
  const float percent = CurrentHealth / _bossMaxHealth * 100.0f;
  // Lower bounds are inclusive here while the split test uses "at or below": at exactly 70 % the
  // 70 split fires but the body is still state 0, and 69 % gives state 1.
  const int32_t state = percent >= 70.0f ? 0 : percent >= 55.0f ? 1 : percent >= 35.0f ? 2 : percent >= 15.0f ? 3 : 4;
  if (state == _currentBodyState) return;
  const int32_t previous = _currentBodyState;
  _currentBodyState = state;
  if (engine::Animator* animator = _animator.Get()) animator->SetInteger(BODY_STATE_PARAMETER, state);
  ApplyStatChanges(previous, state);
}

void VirusBoss19301Controller::ApplyStatChanges(int32_t previousState, int32_t newState) {
  // Acts only on a step from 0..2 to 3..4, which may skip states, such as 1 to 4. The flag keeps
  // the cut from being multiplied in again if health rises and falls across the border.
  if (previousState > 2 || newState < 3 || _swordlessDamageApplied) return;
  _swordlessDamageApplied = true;
  // A value of 20 leaves a factor of 0.8, so 50 damage becomes 40; without a row the factor is 1.
  FinalAttackDamage *= 1.0f - Arg(&EnemyDataSO::enemyArg3, 0.0f) / 100.0f;
}

void VirusBoss19301Controller::OnAttackAnimationEvent(int32_t triggerHash) {
  (void)triggerHash;
  AudioUtils::RequestPlaySFX(_currentBodyState > 2 ? "11201Attack" : "3_RouletteStart", 1.0f, 1.0f);
}

// ------------------------------------------------------------------ split

std::vector<engine::Vector2> VirusBoss19301Controller::CalculateFragmentPositions(int32_t count) const {
  std::vector<engine::Vector2> points;
  if (count <= 0) return points;
  const float width = _fragmentSpawnMaxX - _fragmentSpawnMinX;
  const float height = _fragmentSpawnMaxY - _fragmentSpawnMinY;
  // Picks columns so that cells come out roughly square. For 34 points on the default 5.6 by 7
  // area, the root of 0.8 * 34 is about 5.2, giving 6 columns and, rounded up, 6 rows, the last
  // with 4 points. The floor of 0.001 avoids dividing by a zero height.
  const int32_t columns = std::max(
      1, static_cast<int32_t>(std::ceil(std::sqrt(width / std::max(height, 0.001f) * static_cast<float>(count)))));
  const int32_t rows = (count + columns - 1) / columns;
  const float cellWidth = width / static_cast<float>(columns);
  const float cellHeight = height / static_cast<float>(rows);
  engine::Random& random = EnemyBattleRandom::Source();
  for (int32_t r = 0; r < rows && static_cast<int32_t>(points.size()) < count; ++r) {
    for (int32_t c = 0; c < columns && static_cast<int32_t>(points.size()) < count; ++c) {
      // A jitter of 0.3 cell around the centre keeps a point between 0.2 and 0.8 of its own cell,
      // so neighbours in a row stay at least 0.4 cell apart.
      const float jitterX = random.Range(-0.3f * cellWidth, 0.3f * cellWidth);
      const float jitterY = random.Range(-0.3f * cellHeight, 0.3f * cellHeight);
      const float x = _fragmentSpawnMinX + cellWidth * (static_cast<float>(c) + 0.5f) + jitterX;
      const float y = _fragmentSpawnMinY + cellHeight * (static_cast<float>(r) + 0.5f) + jitterY;
      points.push_back({std::clamp(x, _fragmentSpawnMinX, _fragmentSpawnMaxX),
                        std::clamp(y, _fragmentSpawnMinY, _fragmentSpawnMaxY)});
    }
  }
  // A Fisher-Yates shuffle. The caller hands out points kind by kind, so in grid order each kind
  // would fill one band of the area.
  for (size_t i = points.size(); i > 1; --i) {
    const auto j = static_cast<size_t>(random.Range(0, static_cast<int32_t>(i)));
    std::swap(points[i - 1], points[j]);
  }
  return points;
}

// Asked after waits. IsDestroyed comes first, so the short circuit keeps IsAlive from being called
// on a destroyed boss.
bool VirusBoss19301Controller::SplitGoesOn(const engine::CancellationToken& token) const {
  return !IsDestroyed() && !token.IsCancellationRequested() && IsAlive();
}

engine::Task<> VirusBoss19301Controller::TriggerSplitAsync(int32_t thresholdIndex, engine::CancellationToken token) {
  // Leaving Moving first closes the gates for damage, movement, attack and death before anything
  // else of the split happens.
  _state = EBoss19301State::Splitting;
  StopCombineEffect();
  // The matching RegisterEnemy is at the end of TriggerReassembleAsync, once the boss is back in
  // Moving.
  if (auto* detection = FindBattleService<DetectionManager>()) detection->UnregisterEnemy(this);
  AudioUtils::RequestPlaySFX("19301_detach", 1.0f, 1.0f);
  if (EffectManager* effects = _effectManager.Get()) {
    effects->PlayEffectAsync(EEffectType::VFX_Virus_Boss_Split, engine::Vector3(Position())).Forget();
  }
  try {
    auto shrink = engine::Tweens::Scale(transform(), 0.0f, _shrinkDuration);
    shrink->SetEase(engine::Ease::InBack);
    engine::Tweens::Link(*shrink, this);
    co_await engine::Tweens::WaitForCompletion(shrink);
  } catch (...) {
    RLog::LogError("[VirusBoss19301] 축소 실패: " + RLog::MessageOf(std::current_exception()));
  }
  // Nothing has been spawned by this split yet, so there are no fragments to clean up. A failed
  // shrink alone does not stop the split.
  if (!SplitGoesOn(token)) co_return;
  AudioUtils::RequestPlaySFX("12301SpawnSkill", 1.0f, 1.0f);
  // The counts match the thresholds: 34, 28, 22, 14 and 6 fragments at 2.5 % make 85, 70, 55, 35
  // and 15 %. Losing a whole swarm therefore costs about all the health the boss had at that
  // threshold.
  const auto& counts = FRAGMENT_COUNTS[static_cast<size_t>(thresholdIndex)];
  const std::vector<engine::Vector2> targets = CalculateFragmentPositions(counts[0] + counts[1] + counts[2]);
  const engine::Vector2 from = Position();
  const float health = _bossMaxHealth * FRAGMENT_HP_RATIO;
  const int32_t ids[] = {FRAGMENT_ID_A, FRAGMENT_ID_B, FRAGMENT_ID_C};
  size_t next = 0;
  for (size_t kind = 0; kind < 3; ++kind) {
    for (int32_t n = 0; n < counts[kind]; ++n) {
      // Each spawn is a wait, so the boss may have been stopped since the last one. The fragments
      // already out are then killed, unless the boss itself is destroyed and its list must not be
      // touched.
      if (!SplitGoesOn(token)) {
        if (!IsDestroyed()) CleanupFragments();
        co_return;
      }
      // Waits for the spawn but not for the flight, so earlier fragments are still moving while
      // later ones appear. The targets were sized to the sum of the counts, so next stays in
      // range.
      co_await SpawnAndMoveFragmentAsync(ids[kind], from, targets[next++], health);
    }
  }
  if (!SplitGoesOn(token)) {
    if (!IsDestroyed()) CleanupFragments();
    co_return;
  }
  // The shrink has used part of the effect time: with the defaults 1.25 - 0.5 leaves 0.75 s,
  // counted from the last spawn.
  const float wait = _splitVfxDuration - _shrinkDuration;
  if (wait > 0.0f) {
    const bool cancelled = co_await engine::SuppressCancellationThrow(engine::Delay(bossargs::Milliseconds(wait), token));
    if (IsDestroyed()) co_return;
    if (cancelled) {
      CleanupFragments();
      co_return;
    }
  }
  if (!SplitGoesOn(token)) {
    if (!IsDestroyed()) CleanupFragments();
    co_return;
  }
  // The timer is set before the state, because Update starts counting as soon as it sees Detached.
  _reassembleTimer = Arg(&EnemyDataSO::enemyArg1, DEFAULT_DETACHED_SECONDS);
  _state = EBoss19301State::Detached;
}

engine::Task<> VirusBoss19301Controller::SpawnAndMoveFragmentAsync(int32_t fragmentID, engine::Vector2 from,
                                                                  engine::Vector2 to, float health) {
  EnemyManager* enemies = _enemyManager.Get();
  if (enemies == nullptr) co_return;
  engine::Ref<BaseEnemyController> fragment = co_await enemies->SpawnSingleEnemyAtPositionAsync(fragmentID, from, false);
  // Both the boss and the new fragment may be gone after the wait; a fragment that failed to spawn
  // is left out of the list and so counts as no loss later.
  if (IsDestroyed() || !fragment) co_return;
  // Replaces the health the fragment was spawned with, so that its damage can be measured against
  // the same share in CalculateLostHealthFromFragments.
  fragment->FinalMaxHealth = health;
  fragment->CurrentHealth = health;
  fragment->NotifyHealthChanged();
  _fragmentList.push_back(fragment);
  auto fly = engine::Tweens::Move(fragment->transform(), to, FRAGMENT_MOVE_DURATION);
  fly->SetEase(engine::Ease::OutQuad);
  // The flight is tied to the fragment, not to the boss, since a fragment can go away in
  // mid-flight.
  engine::Tweens::Link(*fly, fragment.Get());
}

// ------------------------------------------------------------------ detached and reassembly

void VirusBoss19301Controller::Update() {
  BaseBossController::Update();
  if (!IsInitialized() || !IsAlive() || !IsBossLogicActive() || _state != EBoss19301State::Detached) return;
  _reassembleTimer -= engine::Time::deltaTime();
  // A timer that stays at or below 0 cannot start a second reassembly, since the coroutine returns
  // unless the state is still Detached.
  if (_reassembleTimer <= 0.0f) TriggerReassembleAsync(BossToken()).Forget();
}

float VirusBoss19301Controller::CalculateLostHealthFromFragments() const {
  const float share = _bossMaxHealth * FRAGMENT_HP_RATIO;
  float lost = 0.0f;
  for (const auto& fragment : _fragmentList) {
    if (!fragment) continue;
    // With 1000 health a share is 25: a living fragment at 10 costs 15 and a dead one 25, together
    // 40. The floor of 0 stops a fragment above its share from giving health back. Empty
    // references are skipped and cost nothing.
    lost += fragment->IsAlive() ? std::max(0.0f, share - fragment->CurrentHealth) : share;
  }
  return lost;
}

engine::Task<> VirusBoss19301Controller::TriggerReassembleAsync(engine::CancellationToken token) {
  if (_state != EBoss19301State::Detached) co_return;
  _state = EBoss19301State::Reassembling;
  AudioUtils::PlaySFXLoop("13201Charging", REASSEMBLE_MOVE_DURATION, 1.0f, 1.0f).Forget();
  if (EffectManager* effects = _effectManager.Get()) {
    EffectInstance* combine = nullptr;
    // The effect is decoration: if it fails, combine stays null, the stored reference is empty and
    // the reassembly goes on.
    try {
      combine = co_await effects->PlayEffectAsync(EEffectType::VFX_Virus_Boss_Combine, engine::Vector3(ASSEMBLE_CENTER));
    } catch (...) {
      RLog::LogError("[VirusBoss19301] 합체 이펙트 재생 실패: " + RLog::MessageOf(std::current_exception()));
    }
    if (IsDestroyed()) co_return;
    _combineEffectInstance = engine::Ref<EffectInstance>(combine);
  }
  transform()->SetPosition(ASSEMBLE_CENTER);
  for (const auto& fragment : _fragmentList) {
    if (!fragment || !fragment->IsAlive()) continue;
    auto pull = engine::Tweens::Move(fragment->transform(), ASSEMBLE_CENTER, REASSEMBLE_MOVE_DURATION);
    pull->SetEase(engine::Ease::InQuint);
    engine::Tweens::Link(*pull, fragment.Get());
  }
  // Counted before the pull, so hits on fragments during those 2 seconds no longer cost the boss
  // anything. It must also come before CleanupFragments, which would turn survivors into full
  // losses.
  CurrentHealth = std::max(1.0f, CurrentHealth - CalculateLostHealthFromFragments());
  NotifyHealthChanged();
  ApplyBossVisualByHealth();
  const bool cancelled = co_await engine::SuppressCancellationThrow(
      engine::Delay(bossargs::Milliseconds(REASSEMBLE_MOVE_DURATION), token));
  if (IsDestroyed()) co_return;
  if (cancelled || !SplitGoesOn(token)) {
    CleanupFragments();
    co_return;
  }
  // The survivors have arrived at the centre by now, and are removed before the boss grows there.
  CleanupFragments();
  try {
    auto grow = engine::Tweens::Scale(transform(), 1.0f, REGROW_DURATION);
    grow->SetEase(engine::Ease::OutBack);
    engine::Tweens::Link(*grow, this);
    co_await engine::Tweens::WaitForCompletion(grow);
  } catch (...) {
    RLog::LogError("[VirusBoss19301] 재성장 실패: " + RLog::MessageOf(std::current_exception()));
  }
  if (!SplitGoesOn(token)) co_return;
  // Must come before Die, which would otherwise only note the death as pending again.
  _state = EBoss19301State::Moving;
  // A boss about to die is not registered for detection again.
  if (_pendingDeath) {
    _pendingDeath = false;
    Die();
  } else if (auto* detection = FindBattleService<DetectionManager>()) {
    detection->RegisterEnemy(this);
  }
}

void VirusBoss19301Controller::CleanupFragments() {
  // The list is emptied before the first Die, so code that a dying fragment sets off finds no
  // fragments and cannot disturb this loop.
  const std::vector<engine::Ref<BaseEnemyController>> fragments = std::move(_fragmentList);
  _fragmentList.clear();
  for (const auto& fragment : fragments) {
    if (fragment && fragment->IsAlive()) fragment->Die();
  }
}

// Runs at the next split and at initialization; dropping the reference keeps a later call from
// stopping an effect this boss no longer owns.
void VirusBoss19301Controller::StopCombineEffect() {
  if (EffectInstance* effect = _combineEffectInstance.Get()) effect->StopEffect();
  _combineEffectInstance = engine::Ref<EffectInstance>();
}

// ------------------------------------------------------------------ death and stop

void VirusBoss19301Controller::Die() {
  if (_state == EBoss19301State::Moving) {
    _pendingDeath = false;
    BaseBossController::Die();
    return;
  }
  // TriggerReassembleAsync collects this request after the regrowth. Health is lifted to 1, the
  // same floor as the reassembly loss, so the boss does not wait with none.
  _pendingDeath = true;
  if (CurrentHealth <= 0.0f) CurrentHealth = 1.0f;
}

engine::Task<> VirusBoss19301Controller::OnBossDefeatedAsync() {
  // Stops the patterns and kills the fragments before the effect, so nothing of the swarm outlives
  // the boss while the effect plays.
  ForceBossStop();
  AudioUtils::RequestPlaySFX("11201Die", 1.0f, 1.0f);
  if (EffectManager* effects = _effectManager.Get()) {
    try {
      co_await effects->PlayEffectAsync(EEffectType::VFX_Virus_Boss_Die, engine::Vector3(Position()));
    } catch (...) {
      RLog::LogError("[VirusBoss19301] 사망 이펙트 재생 실패: " + RLog::MessageOf(std::current_exception()));
    }
  }
  if (IsDestroyed()) co_return;
  DieAsEnemy();
}

void VirusBoss19301Controller::ForceBossStop() {
  _attackSubscription = engine::EventSubscription{};
  _pendingDeath = false;
  BaseBossController::ForceBossStop();
  CleanupFragments();
  // Back to Moving, so that a Die after the stop goes straight to the base and is not put off for
  // a regrowth.
  _state = EBoss19301State::Moving;
}

}  // namespace game
