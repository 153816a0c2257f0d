/*
 * Drives a standing boss with two patterns: a timed release of minions through a door, and cannon
 * volleys queued as its health falls. Update is the only place that starts them and runs one at a
 * time, with waiting releases going first; the counters _pendingSpawns and _canonFireQueue hold
 * the rest. Each pattern sets its flag on entry, triggers an animation, waits on a renewable
 * completion source with a timeout, and clears the flag on its way out. The coroutines hold a Ref
 * to the boss and test it after waits, since the boss may be destroyed meanwhile. A bridge
 * component routes animation events to the controller or straight to sounds.
 */
#include "game/battle/bosses/WaterBoss17301Controller.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/battle/bosses/BossArgs.h"
#include "game/battle/damage/CameraShakeManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/core/util/RLog.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

// ------------------------------------------------------------------ set-up and entrance

engine::Task<> WaterBoss17301Controller::InitializeBossAsync() {
  co_await BaseBossController::InitializeBossAsync();
  _enemyManager = engine::Ref<EnemyManager>(FindBattleService<EnemyManager>());
  _effectManager = engine::Ref<EffectManager>(FindBattleService<EffectManager>());
  _cameraShakeManager = engine::Ref<CameraShakeManager>(FindBattleService<CameraShakeManager>());
  // A missing service is logged but does not stop the set-up; the places that use these references
  // test them again.
  if (!_enemyManager) RLog::LogError("[WaterBoss17301] EnemyManager를 찾을 수 없습니다");
  if (!_effectManager) RLog::LogError("[WaterBoss17301] EffectManager를 찾을 수 없습니다");
  if (!_cameraShakeManager) RLog::LogError("[WaterBoss17301] CameraShakeManager를 찾을 수 없습니다");
  SwitchOffEnemyComponents();
  // Without a row the six tuning fields keep the values they had.
  if (const std::shared_ptr<const EnemyDataSO>& data = EnemyData()) {
    _skillCooldown = data->enemyArg1;
    _spawnDuration = data->enemyArg2;
    _spawnInterval = data->enemyArg3;
    _healthCostPercent = data->enemyArg4;
    _canonTriggerPercent = data->enemyArg5;
    _canonFireInterval = data->enemyArg6;
  }
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>(true));
  _selfSortingGroup = engine::Ref<engine::SortingGroup>(GetComponent<engine::SortingGroup>());
  SetCannonVFX(false);
  _pendingSpawns = 0;
  _canonFireQueue = 0;
  _isEnemySpawning = false;
  _isCanonFiring = false;
  // Needs the step read from the row above. A step of 20 puts the first shot at 80 %.
  _nextCanonThreshold = 100.0f - _canonTriggerPercent;
}

engine::Task<> WaterBoss17301Controller::PlayEnterAnimationAsync(engine::Vector2 targetPosition) {
  // The parameter is where the entrance starts; the tween then ends at _bossPosition.
  transform()->SetPosition(targetPosition);
  try {
    if (CameraShakeManager* shakes = _cameraShakeManager.Get()) shakes->StartBossMoveShake();
    auto tween = engine::Tweens::Move(transform(), _bossPosition, _enterAnimationDuration);
    tween->SetEase(enterAnimCurve);
    // Unscaled time lets the entrance play while game time is slowed or stopped.
    tween->SetUpdate(engine::TweenTime::Unscaled).SetTarget(transform());
    engine::Tweens::Link(*tween, this);
    co_await engine::Tweens::WaitForCompletion(tween);
  } catch (...) {
    RLog::LogError("[WaterBoss17301] 등장 애니메이션 오류: " + RLog::MessageOf(std::current_exception()));
  }
  if (IsDestroyed()) co_return;
  StopAllShakes();
  // Reached after a failed tween too, since Update starts no pattern until the boss is ready.
  IsBossReady = true;
}

void WaterBoss17301Controller::SetCannonVFX(bool shown) const {
  if (engine::GameObject* vfx = cannonFireVFX.Get()) vfx->SetActive(shown);
}

// Without a shake manager the shakes are skipped.
void WaterBoss17301Controller::StopAllShakes() const {
  if (CameraShakeManager* shakes = _cameraShakeManager.Get()) shakes->StopAllShakes();
}

// ------------------------------------------------------------------ the pattern clock

void WaterBoss17301Controller::Update() {
  BaseBossController::Update();
  // The skill clock stands still during a release, so the cooldown runs from the end of one
  // release to the next and not from its start.
  if (!IsInitialized() || !IsAlive() || !IsBossReady || !IsBossLogicActive() || _isEnemySpawning) return;
  _skillTimer += engine::Time::deltaTime();
  if (_skillTimer >= _skillCooldown) {
    ++_pendingSpawns;
    // Subtracting instead of zeroing keeps the surplus: with a cooldown of 10, a timer at 10.02
    // goes on from 0.02. At most one release is added per frame.
    _skillTimer -= _skillCooldown;
  }
  // Checked after the clock, so time still counts during a volley and a release that falls due
  // then waits in _pendingSpawns.
  if (_isCanonFiring) return;
  if (_pendingSpawns >= 1) {
    --_pendingSpawns;
    ExecuteEnemySpawn().Forget();
  } else if (_canonFireQueue >= 1) {
    --_canonFireQueue;
    ExecuteCanonAsync().Forget();
  }
}

// ------------------------------------------------------------------ releases

engine::Task<> WaterBoss17301Controller::ExecuteEnemySpawn() {
  // Each way out on which the boss still exists must clear this flag, or Update would return early
  // from then on.
  _isEnemySpawning = true;
  const engine::CancellationToken token = BossToken();
  // Members may be touched after a wait only if this reference still holds; the coroutine can
  // outlast the boss.
  engine::Ref<WaterBoss17301Controller> self(this);
  try {
    bool stopped = false;
    // Renewed before the animator is told to move, so that an end event of this animation cannot
    // be lost on the completion source of the previous one.
    _doorAnimTCS.Renew();
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(DOOR_OPEN_PARAMETER, true);
    // Only Stopped ends the release. Any other result, such as the animation ending, carries on to
    // the spawning.
    stopped = co_await WaitForAnimationAsync(_doorAnimTCS, DOOR_OPEN_ANIM_TIMEOUT_MS, token) == EBossAnimationWait::Stopped;
    if (!self || stopped) {
      if (self) _isEnemySpawning = false;
      co_return;
    }
    // Returns normally when cancelled, so the token has to be asked again before the door closes.
    co_await SpawnEnemiesAsync(token);
    if (!self || token.IsCancellationRequested()) {
      if (self) _isEnemySpawning = false;
      co_return;
    }
    _doorAnimTCS.Renew();
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(DOOR_OPEN_PARAMETER, false);
    stopped = co_await WaitForAnimationAsync(_doorAnimTCS, DOOR_CLOSE_ANIM_TIMEOUT_MS, token) == EBossAnimationWait::Stopped;
    if (!self) co_return;
    // The price is paid only for a release that ran through to the closed door; a stopped one
    // costs nothing.
    if (!stopped) ApplySkillHealthCost();
  } catch (...) {
    RLog::LogError("[WaterBoss17301] 몬스터 소환 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
  // Also reached after an exception, so one failed release does not block the later ones.
  if (self) self->_isEnemySpawning = false;
}

engine::Task<> WaterBoss17301Controller::SpawnEnemiesAsync(engine::CancellationToken token) {
  engine::Ref<WaterBoss17301Controller> self(this);
  // Adds up intervals, not measured time, so slow spawns do not shorten the release. A duration of
  // 5 with an interval of 2 gives minions at 0, 2 and 4.
  float elapsed = 0.0f;
  const engine::Transform* door = _doorSpawnPoint.Get();
  // Read once, so the whole stream leaves from the same point; without a door point the boss
  // position serves.
  const engine::Vector2 doorPosition = door != nullptr ? door->position() : Position();
  while (self && elapsed < _spawnDuration && IsBossLogicActive() && IsAlive() && !token.IsCancellationRequested()) {
    const auto pick = static_cast<size_t>(
        EnemyBattleRandom::Source().Range(0, static_cast<int32_t>(SPAWNABLE_ENEMY_IDS.size())));
    try {
      EnemyManager* enemies = _enemyManager.Get();
      // Thrown into the handler below, so a missing manager is logged for each attempt while the
      // release keeps its timing and the door still closes.
      if (enemies == nullptr) throw std::runtime_error("EnemyManager 없음");
      engine::Ref<BaseEnemyController> minion =
          co_await enemies->SpawnSingleEnemyAtPositionAsync(SPAWNABLE_ENEMY_IDS[pick], doorPosition, false);
      // A minion that arrives after a stop still steps out of the door; the stream ends at its
      // next wait.
      if (!self) co_return;
      if (BaseEnemyController* spawned = minion.Get()) {
        const engine::SortingGroup* own = _selfSortingGroup.Get();
        // One step above the boss's own order draws the minion in front of it. If either has no
        // sorting group the order is left alone.
        if (auto* group = spawned->GetComponent<engine::SortingGroup>(); own != nullptr && group != nullptr) {
          group->SetSortingOrder(own->sortingOrder() + 1);
        }
        // Not awaited, so the walk out does not delay the next minion.
        PlayMinionExitAsync(minion, doorPosition).Forget();
      }
    } catch (const engine::OperationCanceled&) {
      co_return;
    } catch (...) {
      // One failed spawn loses that minion only; the interval below still passes before the next
      // try.
      RLog::LogError("[WaterBoss17301] 몬스터 소환 실패: " + RLog::MessageOf(std::current_exception()));
    }
    if (!self) co_return;
    // An interval of 0 s or less releases one minion a frame: the release still ends after its
    // duration of game time.
    if (_spawnInterval <= 0.0f) {
      elapsed += engine::Time::deltaTime();
      if (elapsed >= _spawnDuration) break;
      // Giving up the frame is what makes this branch advance: without it the loop would spawn the
      // whole stream within one frame.
      if (co_await engine::SuppressCancellationThrow(engine::NextFrame(token))) co_return;
      continue;
    }
    elapsed += _spawnInterval;
    // No wait follows the last minion, so the door starts to close without an idle interval.
    if (elapsed < _spawnDuration &&
        co_await engine::SuppressCancellationThrow(engine::Delay(bossargs::Milliseconds(_spawnInterval), token))) {
      co_return;
    }
  }
}

engine::Task<> WaterBoss17301Controller::PlayMinionExitAsync(engine::Ref<BaseEnemyController> enemy,
                                                             engine::Vector2 doorPosition) {
  BaseEnemyController* minion = enemy.Get();
  if (minion == nullptr) co_return;
  // Movement is off while the tween runs, otherwise both would write the minion's position.
  if (EnemyMovementComponent* movement = minion->GetEnemyComponent<EnemyMovementComponent>()) movement->SetIsEnabled(false);
  const engine::Vector2 exit =
      doorPosition + engine::Vector2{EnemyBattleRandom::Source().Range(-_minionExitXRange, _minionExitXRange), _minionExitYOffset};
  try {
    auto tween = engine::Tweens::Move(minion->transform(), exit, _minionExitDuration);
    tween->SetEase(engine::Ease::OutSine);
    tween->SetTarget(minion->transform());
    engine::Tweens::Link(*tween, minion);
    // A failed or cancelled tween is swallowed on purpose of what follows: the minion must get its
    // movement back either way.
    co_await engine::Tweens::WaitForCompletion(tween);
  } catch (...) {
  }
  // Fetched again through the reference, because the raw pointer from before the wait may no
  // longer be valid.
  if (BaseEnemyController* after = enemy.Get()) {
    if (EnemyMovementComponent* movement = after->GetEnemyComponent<EnemyMovementComponent>()) {
      // The first argument is true when the exit lies left of the door, so the minion keeps
      // heading to the side it stepped out on. The direction is set before movement is switched
      // on.
      movement->TransitionToDiagonal(exit.x < doorPosition.x, MINION_EXIT_ANGLE);
      movement->SetIsEnabled(true);
    }
  }
}

void WaterBoss17301Controller::ApplySkillHealthCost() {
  if (!IsAlive()) return;
  // Counts releases that ran to the end with the boss still alive; stopped ones are left out.
  ++_completedReleases;
  // A share of the maximum, not of what is left: 5 % of 1000 is 50 at any health. It goes through
  // TakeDamage as an ordinary hit and so can kill the boss.
  TakeDamage(FinalMaxHealth * _healthCostPercent / 100.0f, EUnitRaceType::None, true, engine::Vector2{});
}

// ------------------------------------------------------------------ the cannon

// A step of 0 % or less queues nothing (the threshold would never fall).
void WaterBoss17301Controller::HandleBossDamage(float damage) {
  BaseBossController::HandleBossDamage(damage);
  if (_canonTriggerPercent <= 0.0f || FinalMaxHealth <= 0.0f) return;
  const float percent = CurrentHealth / FinalMaxHealth * 100.0f;
  // A loop, because one hit can cross several steps. With a step of 20, a fall from 100 % to 55 %
  // passes 80 and 60, queues two volleys and leaves 40 as the next mark. The mark at 0 fires
  // nothing, and neither does a killing hit.
  while (IsAlive() && _nextCanonThreshold > 0.0f && percent <= _nextCanonThreshold) {
    ++_canonFireQueue;
    _nextCanonThreshold -= _canonTriggerPercent;
  }
}

engine::Task<> WaterBoss17301Controller::ExecuteCanonAsync() {
  _isCanonFiring = true;
  engine::Ref<WaterBoss17301Controller> self(this);
  try {
    co_await FireCanonAsync(BossToken());
  } catch (...) {
  }
  // Exceptions are swallowed above so that this line is reached, since a flag left set would block
  // both patterns.
  if (self) self->_isCanonFiring = false;
}

engine::Task<> WaterBoss17301Controller::FireCanonAsync(engine::CancellationToken token) {
  if (!_enemyManager) co_return;
  engine::Ref<WaterBoss17301Controller> self(this);
  // Both sources are renewed before the trigger. Renewing the return source only after the fire
  // wait could throw away a return event that had already come.
  _canonFireTCS.Renew();
  _canonReturnTCS.Renew();
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(CANON_FIRE_TRIGGER);
  bool stopped = co_await WaitForAnimationAsync(_canonFireTCS, CANON_ANIM_TIMEOUT_MS, token) == EBossAnimationWait::Stopped;
  if (!self) co_return;
  // A stop skips the shot but not the tidying up below, so the flash and the shake are switched
  // off on both paths.
  if (!stopped) {
    if (CameraShakeManager* shakes = _cameraShakeManager.Get()) shakes->Shake(_canonFireShakeStrength, _canonFireShakeDuration);
    SetCannonVFX(true);
    AudioUtils::RequestPlaySFXUnscaled(CANON_FIRE_SOUND, 1.0f, 1.0f);
    // Runs on its own beside the return animation. The volley can therefore count as finished, and
    // Update start the next pattern, while projectiles are still dropping.
    SpawnCanonProjectileAsync(token).Forget();
    stopped = co_await WaitForAnimationAsync(_canonReturnTCS, CANON_ANIM_TIMEOUT_MS, token) == EBossAnimationWait::Stopped;
    if (!self) co_return;
  }
  SetCannonVFX(false);
  StopAllShakes();
}

engine::Task<> WaterBoss17301Controller::SpawnCanonProjectileAsync(engine::CancellationToken token) {
  engine::Ref<WaterBoss17301Controller> self(this);
  // A copy is shuffled, so the configured list keeps its order. Each entry is used once per
  // volley; only the sequence is random.
  std::vector<int32_t> lanes = canonXPositions;
  for (size_t i = lanes.size(); i > 1; --i) {
    const auto j = static_cast<size_t>(EnemyBattleRandom::Source().Range(0, static_cast<int32_t>(i)));
    std::swap(lanes[i - 1], lanes[j]);
  }
  // Lets the shot be seen before anything lands in the lanes. A stop during this delay drops
  // nothing.
  if (co_await engine::SuppressCancellationThrow(engine::Delay(bossargs::Milliseconds(_canonSpawnDelay), token))) co_return;
  for (size_t i = 0; i < lanes.size(); ++i) {
    if (!self) co_return;
    // The gap lies between projectiles, so three lanes have two gaps and the first drop comes
    // right after the spawn delay.
    if (i > 0 &&
        co_await engine::SuppressCancellationThrow(engine::Delay(bossargs::Milliseconds(_canonFireInterval), token))) {
      co_return;
    }
    // The boss may have gone during the gap, so self is asked before the member is read.
    EnemyManager* enemies = self ? _enemyManager.Get() : nullptr;
    if (enemies == nullptr) co_return;
    const engine::Vector2 at{static_cast<float>(lanes[i]), DEFAULT_SPAWN_Y};
    // Noted before the spawn, so a lane is listed even when its projectile fails to appear.
    _droppedLanes.push_back(lanes[i]);
    // Any other failure ends the drop and reaches the unobserved-failure log.
    try {
      co_await enemies->SpawnSingleEnemyAtPositionAsync(CANON_PROJECTILE_ENEMY_ID, at, false);
    } catch (const engine::OperationCanceled&) {
      co_return;
    }
  }
}

// ------------------------------------------------------------------ stop and defeat

void WaterBoss17301Controller::ForceBossStop() {
  // Flags and queues are cleared first, so that neither a waiting release nor a waiting volley is
  // left for Update to start.
  _isEnemySpawning = false;
  _isCanonFiring = false;
  _pendingSpawns = 0;
  _canonFireQueue = 0;
  // Cancelling the three sources ends waits that are still standing on a door or cannon event,
  // instead of leaving them to their timeouts.
  _doorAnimTCS.Cancel();
  _canonFireTCS.Cancel();
  _canonReturnTCS.Cancel();
  BaseBossController::ForceBossStop();
}

engine::Task<> WaterBoss17301Controller::OnBossDefeatedAsync() {
  // Comes before the effect so that no door or cannon work goes on while the death effect plays.
  ForceBossStop();
  AudioUtils::RequestPlaySFXUnscaled(DEAD_START_SOUND, 1.0f, 1.0f);
  if (EffectManager* effects = _effectManager.Get()) {
    try {
      co_await effects->PlayEffectAsync(EEffectType::VFX_Water_Boss_Die, engine::Vector3(Position()));
    } catch (...) {
      RLog::LogError("[WaterBoss17301] 사망 이펙트 재생 실패: " + RLog::MessageOf(std::current_exception()));
    }
  }
  // The effect was a wait, and the base defeat must not run on a destroyed boss. A failed effect
  // does not hold the defeat back.
  if (IsDestroyed()) co_return;
  co_await BaseBossController::OnBossDefeatedAsync();
}

// ------------------------------------------------------------------ the bridge

void WaterBoss17301AnimationEventBridge::Awake() {
  // A controller that is already set wins; otherwise the parents are searched, inactive ones
  // included.
  if (!_controller) _controller = engine::Ref<WaterBoss17301Controller>(GetComponentInParent<WaterBoss17301Controller>(true));
  // The strings must match the event names in the animation clips exactly, since binding goes by
  // name.
  const std::pair<const char*, void (WaterBoss17301AnimationEventBridge::*)()> events[] = {
      {"OnDoorAnimationEnd", &WaterBoss17301AnimationEventBridge::OnDoorAnimationEnd},
      {"OnCanonFireAnimationEvent", &WaterBoss17301AnimationEventBridge::OnCanonFireAnimationEvent},
      {"OnCanonReturnAnimationEvent", &WaterBoss17301AnimationEventBridge::OnCanonReturnAnimationEvent},
      {"OnDoorAnimationOpen", &WaterBoss17301AnimationEventBridge::OnDoorAnimationOpen},
      {"OnDoorAnimationClose", &WaterBoss17301AnimationEventBridge::OnDoorAnimationClose},
      {"OnBossDeadShake", &WaterBoss17301AnimationEventBridge::OnBossDeadShake}};
  for (const auto& event : events) {
    // Copied into a local so that the lambda can hold it by value; the binding is used long after
    // this table is gone.
    void (WaterBoss17301AnimationEventBridge::*handler)() = event.second;
    BindAnimationEvent(event.first, [this, handler](const engine::AnimationEvent&) { (this->*handler)(); });
  }
}

// Opening and closing share this event, just as ExecuteEnemySpawn uses one completion source for
// both. Without a controller the event is ignored.
void WaterBoss17301AnimationEventBridge::OnDoorAnimationEnd() {
  if (WaterBoss17301Controller* boss = _controller.Get()) boss->OnDoorAnimationEnd();
}
void WaterBoss17301AnimationEventBridge::OnCanonFireAnimationEvent() {
  if (WaterBoss17301Controller* boss = _controller.Get()) boss->OnCanonFireAnimationEvent();
}
void WaterBoss17301AnimationEventBridge::OnCanonReturnAnimationEvent() {
  if (WaterBoss17301Controller* boss = _controller.Get()) boss->OnCanonReturnAnimationEvent();
}
// Only plays a sound, so it needs no controller and has no say in when the release goes on.
void WaterBoss17301AnimationEventBridge::OnDoorAnimationOpen() { AudioUtils::RequestPlaySFX(DOOR_OPEN_SOUND, 1.0f, 1.0f); }
void WaterBoss17301AnimationEventBridge::OnDoorAnimationClose() { AudioUtils::RequestPlaySFX(DOOR_CLOSE_SOUND, 1.0f, 1.0f); }
void WaterBoss17301AnimationEventBridge::OnBossDeadShake() {
  AudioUtils::RequestPlaySFXUnscaled(DEAD_SOUND, 1.0f, 1.0f);
  // Looks the manager up directly and so works without a controller; without a manager only the
  // sound plays.
  if (CameraShakeManager* shakes = FindBattleService<CameraShakeManager>()) shakes->Shake(0.4f, 0.5f);
}

}  // namespace game
