/*
 * Holds back an enemy's death for a short burst that shoots spines in fixed directions. Initialize
 * places the enemy at a random height, grows it in and stops its movement. OnDeath then starts a
 * detached coroutine that launches the spines, waits some frames and calls FinishBurst, which
 * calls Die again. The two flags tell the first death, a death during the burst and the final
 * death apart, so their order of change matters.
 */
#include "game/battle/enemy_skills/spawn/VirusBurstSkill.h"

#include <cmath>
#include <limits>
#include <set>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RuntimeLocal.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/battle/enemies/VirusSpineProjectile.h"
#include "game/core/pools/IObjectPoolService.h"

namespace game {

REGISTER_ENEMY_SKILL(VirusBurst);

namespace {

// The spine templates whose pools were already filled in this runtime.
struct PrewarmedSpines {
  void Attach(engine::Engine&) {}
  std::set<const engine::GameObjectTemplate*> prefabs;
};

}  // namespace

engine::Vector2 VirusBurstSkill::AngleToDirection(float degrees) {
  const float radians = degrees * static_cast<float>(M_PI) / 180.0f;
  return {std::cos(radians), std::sin(radians)};
}

void VirusBurstSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  _isBursting = false;
  _burstDone = false;
  BaseEnemyController* self = Owner();
  if (self == nullptr) return;
  PrewarmSpineProjectilePools();
  engine::Transform* body = self->transform();
  // Set to zero first, so that the tween grows the body from nothing.
  body->SetLocalScale(engine::Vector2{});
  const engine::Vector2 at = body->position();
  body->SetPosition({at.x, EnemyBattleRandom::Source().Range(Arg2(), Arg1())});
  // A tween left from an earlier start would go on writing the same scale beside the new one.
  KillSpawnTween();
  _spawnTween = engine::Tweens::Scale(body, engine::Vector2::one(), GROW_SECONDS);
  if (_spawnTween) _spawnTween->SetEase(engine::Ease::OutBack);
  ApplyMovementStop(std::numeric_limits<float>::max());
}

// With both flags cleared, the next death starts a burst again.
void VirusBurstSkill::Reset() {
  _isBursting = false;
  _burstDone = false;
}

void VirusBurstSkill::KillSpawnTween() {
  if (_spawnTween && _spawnTween->IsActive()) _spawnTween->Kill();
  _spawnTween.reset();
}

void VirusBurstSkill::PrewarmSpineProjectilePools() {
  BaseEnemyController* self = Owner();
  IObjectPoolService* pools = FindBattleService<IObjectPoolService>();
  if (self == nullptr || pools == nullptr) return;
  auto& prewarmed = engine::RuntimeLocal<PrewarmedSpines>::Get().prefabs;
  for (const auto* prefab : {&self->_spineProjectilePrefab1, &self->_spineProjectilePrefab2}) {
    // insert reports false for a template already in the set, so its pool is filled once, even if
    // both fields hold the same template. The entry is made before the fill has finished, so other
    // viruses starting meanwhile do not ask again.
    if (!*prefab || !prewarmed.insert(prefab->get()).second) continue;
    pools->PrewarmPoolAsync<VirusSpineProjectile>(*prefab, PREWARM_COUNT).Forget();
  }
}

// True holds the death back, false lets it through. During the burst the first line gives true,
// after FinishBurst it gives false.
bool VirusBurstSkill::OnDeath() {
  if (_burstDone || _isBursting) return !_burstDone;
  BaseEnemyController* self = Owner();
  if (self == nullptr) return false;
  self->CurrentHealth = 0.0f;
  KillSpawnTween();
  // Set before the coroutine starts, so a further death or hit during the burst already meets the
  // flag.
  _isBursting = true;
  ExecuteBurstAsync(engine::Ref<BaseEnemyController>(self), self->SpawnVersion(), this).Forget();
  return true;
}

engine::Task<> VirusBurstSkill::ExecuteBurstAsync(engine::Ref<BaseEnemyController> owner, int32_t spawnVersion,
                                                  const VirusBurstSkill* skill) {
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(owner.Get());
  // The skill pointer is compared with the owner's current skill before it is used, so a replaced
  // skill is not touched. The spawn version catches an owner that went back to the pool and came
  // out again with the same skill object.
  auto ours = [&owner, spawnVersion, skill]() -> VirusBurstSkill* {
    if (!owner || owner->IsInPool() || owner->SpawnVersion() != spawnVersion || owner->CurrentSkill() != skill) return nullptr;
    return const_cast<VirusBurstSkill*>(skill);
  };
  VirusBurstSkill* burst = ours();
  if (burst == nullptr) co_return;
  if (engine::Animator* animator = burst->GetAnimator()) animator->SetTrigger(DEAD_TRIGGER);
  if (!owner->gameObject()->activeInHierarchy()) co_return;
  burst->LaunchSpineProjectiles();
  for (int32_t frame = 0; frame < BURST_FRAMES; ++frame) co_await engine::NextFrame(token);
  // Asked again, because the owner may have been destroyed, pooled or reused during the wait.
  if ((burst = ours()) != nullptr) burst->FinishBurst();
}

void VirusBurstSkill::FinishBurst() {
  _isBursting = false;
  // Must be set before Die: OnDeath then returns false and the death goes through instead of being
  // held back again.
  _burstDone = true;
  BaseEnemyController* self = Owner();
  if (self != nullptr && !self->IsBeingDestroyed()) self->Die();
}

void VirusBurstSkill::LaunchSpineProjectiles() {
  BaseEnemyController* self = Owner();
  IObjectPoolService* pools = FindBattleService<IObjectPoolService>();
  if (self == nullptr || pools == nullptr) return;
  if (!self->_spineProjectilePrefab1 && !self->_spineProjectilePrefab2) return;
  const engine::Vector2 from = self->Position();
  LaunchFromPool(self->_spineProjectilePrefab1, PREFAB1_ANGLES.data(), PREFAB1_ANGLES.size(), *pools, from, Arg3());
  LaunchFromPool(self->_spineProjectilePrefab2, PREFAB2_ANGLES.data(), PREFAB2_ANGLES.size(), *pools, from, Arg3());
}

void VirusBurstSkill::LaunchFromPool(const std::shared_ptr<const engine::GameObjectTemplate>& prefab, const float* angles,
                                     size_t count, IObjectPoolService& pools, engine::Vector2 from, float healPercent) {
  if (!prefab) return;
  auto pool = pools.GetPool<VirusSpineProjectile>(prefab);
  if (!pool) return;
  for (size_t i = 0; i < count; ++i) {
    // An angle of -60 gives about (0.5, -0.866), so that spine starts at (0.25, -0.433) from the
    // virus.
    const engine::Vector2 direction = AngleToDirection(angles[i]);
    VirusSpineProjectile* spine = pool->Spawn();
    // A failed spawn costs this one spine; the remaining angles are still tried.
    if (spine == nullptr) continue;
    spine->transform()->SetPosition(from + direction * SPINE_START_OFFSET);
    spine->Initialize(Owner(), direction, healPercent);
  }
}

}  // namespace game
