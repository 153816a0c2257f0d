/*
 * Runs a shooter whose attacks are timestamps compared with scene time, in Update and in the
 * damage handler. Basic shots need the spawn point to be reached, while counter shots, the phase
 * change and minion calls need the boss logic to have started, which Update does once the attack
 * component is in range. Each hit is tested first for a counter shot and then for the phase
 * change, which starts the minion schedule. Shots come from pools, and a failed shot or minion
 * call is logged without stopping the rest.
 */
#include "game/battle/bosses/FourthBoss.h"

#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/EnemyProjectile.h"
#include "game/core/pools/IObjectPoolService.h"
#include "game/core/util/RLog.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

float ShotPitch() { return EnemyBattleRandom::Source().Range(0.9f, 1.1f); }

}  // namespace

engine::Task<> FourthBoss::InitializeBossAsync() {
  co_await BaseBossController::InitializeBossAsync();
  _enemyManager = engine::Ref<EnemyManager>(FindBattleService<EnemyManager>());
  if (!_enemyManager) RLog::LogError("FourthBoss: EnemyManager를 찾을 수 없습니다");
  // Only checks that the service exists; SpawnFrom looks it up again for every shot. A missing
  // service is logged here and its users skip their work.
  if (FindBattleService<IObjectPoolService>() == nullptr) RLog::LogError("FourthBoss: IObjectPoolService를 찾을 수 없습니다");
  _effectManager = engine::Ref<EffectManager>(FindBattleService<EffectManager>());
  if (!_effectManager) RLog::LogError("FourthBoss: EffectManager를 찾을 수 없습니다");
  if (const std::shared_ptr<const EnemyDataSO>& data = EnemyData()) {
    _counterAttackCooldown = data->enemyArg2;
    _phaseHealthThreshold = data->enemyArg3 / 100.0f;
    _minionSpawnInterval = data->enemyArg4;
  }
}

engine::Task<> FourthBoss::StartBossLogicAsync() {
  co_await BaseBossController::StartBossLogicAsync();
  _isBossLogicStarted = true;
  // Starting the clock here makes the first counter shot wait a full cooldown.
  _lastCounterAttackTime = engine::SceneTime::time();
}

void FourthBoss::Update() {
  BaseBossController::Update();
  if (!IsInitialized() || !IsAlive()) return;
  if (!_hasReachedPosition) CheckPositionReached();
  if (!_isBossLogicStarted) {
    const EnemyAttackComponent* attack = GetEnemyComponent<EnemyAttackComponent>();
    if (attack != nullptr && attack->IsInAttackRange()) StartBossLogicAsync().Forget();
  }
  if (_hasReachedPosition) UpdateBasicAttack();
  if (_isBossLogicStarted) UpdateMinionSpawn();
}

void FourthBoss::CheckPositionReached() {
  if ((Position() - GetDesiredSpawnPosition()).magnitude() > POSITION_TOLERANCE) return;
  _hasReachedPosition = true;
  // Dated back by one attackDelay so that the first shot is already due: arriving at 20 s with a
  // delay of 3 gives 17, and 20 - 17 meets the delay.
  _lastBasicAttackTime = engine::SceneTime::time() - (EnemyData() ? EnemyData()->attackDelay : 0.0f);
}

void FourthBoss::UpdateBasicAttack() {
  const float delay = EnemyData() ? EnemyData()->attackDelay : 0.0f;
  const float now = engine::SceneTime::time();
  if (!_hasReachedPosition || !IsAlive() || !IsBossLogicActive() || now - _lastBasicAttackTime < delay) return;
  FireBasicProjectile();
  // Set even when the shot failed, so a failure is tried again after the delay and not on every
  // frame.
  _lastBasicAttackTime = now;
}

engine::Vector2 FourthBoss::MuzzleOf(const engine::Ref<engine::Transform>& point) const {
  const engine::Transform* t = point.Get();
  return t != nullptr ? t->position() : Position();
}

// Returns null when there is no shot to use. A missing prefab or service gives no message; a
// failed pool or instance logs the caller's text.
EnemyProjectile* FourthBoss::SpawnFrom(const std::shared_ptr<const engine::GameObjectTemplate>& prefab,
                                       const char* poolFailure, const char* instanceFailure) const {
  IObjectPoolService* pools = FindBattleService<IObjectPoolService>();
  if (!prefab || pools == nullptr) return nullptr;
  auto pool = pools->GetPool<EnemyProjectile>(prefab);
  if (!pool) {
    RLog::LogError(poolFailure);
    return nullptr;
  }
  EnemyProjectile* projectile = pool->Spawn();
  if (projectile == nullptr) RLog::LogError(instanceFailure);
  return projectile;
}

void FourthBoss::FireBasicProjectile() {
  try {
    EnemyProjectile* projectile = SpawnFrom(_basicProjectilePrefab, "FourthBoss: 기본 투사체 풀 생성 실패",
                                            "FourthBoss: 기본 투사체 인스턴스 가져오기 실패");
    if (projectile == nullptr) return;
    projectile->transform()->SetPosition(MuzzleOf(_basicProjectileSpawnPoint));
    projectile->Initialize(this, {0.0f, -1.0f}, FinalAttackDamage * GetOutgoingDamageMultiplier(), true);
    TryActivateFrostAttack();
    AudioUtils::RequestPlaySFX("boss5Attack", 1.0f, ShotPitch());
  } catch (...) {
    RLog::LogError("FourthBoss 기본 투사체 발사 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void FourthBoss::HandleBossDamage(float damage) {
  BaseBossController::HandleBossDamage(damage);
  // Hits before the logic start neither draw a counter shot nor change the phase.
  if (!_isBossLogicStarted) return;
  const float now = engine::SceneTime::time();
  // With a cooldown of 5 and a counter shot at 10 s, hits at 12 and 14 s draw none and a hit at 15
  // s draws the next.
  if (now - _lastCounterAttackTime >= _counterAttackCooldown) {
    FireCounterProjectileAsync().Forget();
    _lastCounterAttackTime = now;
  }
  CheckPhaseChange();
}

engine::Task<> FourthBoss::FireCounterProjectileAsync() {
  try {
    EnemyProjectile* projectile = SpawnFrom(_counterProjectilePrefab, "FourthBoss: 투사체 풀 생성 실패",
                                            "FourthBoss: 투사체 인스턴스 가져오기 실패");
    if (projectile == nullptr) co_return;
    // The shot can be destroyed during the hold, so it is kept by Ref and fetched again
    // afterwards.
    engine::Ref<EnemyProjectile> held(projectile);
    projectile->transform()->SetPosition(MuzzleOf(_projectileSpawnPoint));
    AudioUtils::RequestPlaySFX("Boss5Counter", 1.0f, ShotPitch());
    // This wait takes no token: a cancelled one would throw past the choice below, and the shot
    // would be neither launched nor released.
    co_await engine::Delay(COUNTER_HOLD_MS);
    EnemyProjectile* shot = held.Get();
    if (shot == nullptr) co_return;
    if (!IsDestroyed() && IsAlive() && IsBossLogicActive()) {
      shot->Initialize(this, {0.0f, -1.0f}, EnemyData() ? EnemyData()->enemyArg1 : DEFAULT_COUNTER_DAMAGE, false);
    } else {
      shot->ReleasePool();
    }
  } catch (...) {
    RLog::LogError("FourthBoss 반격 투사체 발사 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void FourthBoss::CheckPhaseChange() {
  if (_hasPhaseChanged || !IsAlive() || !IsBossLogicActive() || FinalMaxHealth <= 0.0f) return;
  const float ratio = CurrentHealth / FinalMaxHealth;
  // A ratio exactly at the threshold counts: 600 of 2000 health with a threshold of 0.3 changes
  // the phase.
  if (ratio > _phaseHealthThreshold) return;
  // Set before the calls below, so a further check made from inside them can't change the phase
  // twice.
  _hasPhaseChanged = true;
  OnPhaseChangeInternal(ratio);
  if (engine::GameObject* indicator = _phaseChangeIndicator.Get()) indicator->SetActive(true);
}

void FourthBoss::OnPhaseChangeInternal(float ratio) {
  AudioUtils::RequestPlaySFX("boss5OnPhase", 1.0f, 1.0f);
  _isMinionSpawnActive = true;
  // Dated back by one interval, so the next UpdateMinionSpawn calls the first minion: at 50 s with
  // an interval of 8 this gives 42.
  _lastMinionSpawnTime = engine::SceneTime::time() - _minionSpawnInterval;
  OnPhaseChange(ratio);
}

void FourthBoss::UpdateMinionSpawn() {
  const float now = engine::SceneTime::time();
  if (!_isMinionSpawnActive || !IsBossLogicActive() || !IsAlive() || now - _lastMinionSpawnTime < _minionSpawnInterval) {
    return;
  }
  _lastMinionSpawnTime = now;
  SpawnMinionAsync().Forget();
}

engine::Task<> FourthBoss::SpawnMinionAsync() {
  EnemyManager* enemies = _enemyManager.Get();
  if (enemies == nullptr || !IsBossLogicActive() || !IsAlive()) co_return;
  try {
    co_await enemies->SpawnSingleEnemyAsync(MINION_ID, false);
  } catch (...) {
    RLog::LogError("FourthBoss 미니언 스폰 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> FourthBoss::OnBossDefeatedAsync() {
  // Off before the effect is awaited, so no scheduled minion joins while it plays.
  _isMinionSpawnActive = false;
  if (engine::SpriteRenderer* sprite = SpriteRenderer()) sprite->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
  if (EffectManager* effects = _effectManager.Get()) {
    try {
      co_await effects->PlayEffectAsync(EEffectType::VFX_Ice_Boss_Die, engine::Vector3(Position()));
    } catch (...) {
      RLog::LogError("[FourthBoss] 사망 이펙트 재생 실패: " + RLog::MessageOf(std::current_exception()));
    }
  }
  if (IsDestroyed()) co_return;
  co_await BaseBossController::OnBossDefeatedAsync();
}

void FourthBoss::ForceBossStop() {
  _isMinionSpawnActive = false;
  // Update has to find the boss at its point again before another basic shot. _hasPhaseChanged
  // stays set, so the phase change isn't repeated.
  _hasReachedPosition = false;
  BaseBossController::ForceBossStop();
}

void FourthBoss::OnDestroy() {
  _isMinionSpawnActive = false;
  BaseBossController::OnDestroy();
}

}  // namespace game
