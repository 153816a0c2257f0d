/*
 * Fires balls on the events of the attack animation, and adds extra attack cycles when the enemy
 * is low on health. OnAttackHit and Update only set the fire trigger; a ball is spawned when
 * FireFromAnimEvent is called. A hit at or below the health threshold queues the cycles, which
 * Update then plays one per interval.
 */
#include "game/battle/enemy_skills/attack/DemonCannonSkill.h"

#include <cmath>

#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "engine/util/Saturate.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyProjectile.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/core/pools/IObjectPoolService.h"

namespace game {

REGISTER_ENEMY_SKILL(DemonCannon);

void DemonCannonSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  _attackComponent = engine::Ref<EnemyAttackComponent>(owner != nullptr ? owner->GetEnemyComponent<EnemyAttackComponent>() : nullptr);
  Reset();
}

void DemonCannonSkill::Reset() {
  _isFiringExtra = false;
  _pendingExtraShots = 0;
  _extraShotTimer = 0.0f;
}

void DemonCannonSkill::Cleanup() {
  _attackComponent = {};
  Reset();
  BaseEnemySkill::Cleanup();
}

// Arg4 is cut to a whole number and halved, with at least one cycle: 5.9 gives 5 and then 2, while
// 0, 1 and 3 each give 1.
int32_t DemonCannonSkill::ExtraShotCycles() const {
  const auto whole = engine::SaturateFloatToInt32(std::trunc(Arg4()));
  return whole / 2 >= 1 ? whole / 2 : 1;
}

void DemonCannonSkill::SetFireTrigger() const {
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(FIRE_TRIGGER);
}

bool DemonCannonSkill::OnAttackHit() {
  if (Owner() == nullptr) return false;
  SetFireTrigger();
  // A hit during a running series does not refill the queue; otherwise hits at low health would
  // keep extending it.
  if (_isFiringExtra) return false;
  const float maxHealth = FinalMaxHealth();
  // 30 of 120 health is 25 percent, which still meets a threshold of 25. A maximum of 0 counts as
  // 0 percent instead of dividing by zero.
  const float percent = maxHealth > 0.0f ? CurrentHealth() / maxHealth * 100.0f : 0.0f;
  if (percent <= ExtraShotHpThreshold()) {
    _pendingExtraShots = ExtraShotCycles();
    _extraShotTimer = ExtraShotInterval();
    _isFiringExtra = true;
  }
  return false;
}

void DemonCannonSkill::Update() {
  if (!IsOwnerAlive() || !_isFiringExtra || _pendingExtraShots < 1) return;
  _extraShotTimer -= engine::Time::deltaTime();
  if (_extraShotTimer > 0.0f) return;
  SetFireTrigger();
  --_pendingExtraShots;
  // Restarting from the full interval drops any overshoot, so a long frame triggers one cycle and
  // not several.
  _extraShotTimer = ExtraShotInterval();
  if (_pendingExtraShots <= 0) _isFiringExtra = false;
}

void DemonCannonSkill::FireFromAnimEvent(bool isLeft) { SpawnProjectile(isLeft); }

void DemonCannonSkill::SpawnProjectile(bool isLeft) {
  BaseEnemyController* owner = Owner();
  EnemyAttackComponent* attack = _attackComponent.Get();
  IObjectPoolService* pools = FindBattleService<IObjectPoolService>();
  // Checked before Spawn, so no projectile is taken from the pool and then left unused.
  if (owner == nullptr || attack == nullptr || pools == nullptr || !attack->_projectilePrefab) return;
  auto pool = pools->GetPool<EnemyProjectile>(attack->_projectilePrefab);
  EnemyProjectile* projectile = pool ? pool->Spawn() : nullptr;
  if (projectile == nullptr) return;
  const engine::Transform* muzzle = (isLeft ? owner->_demonCannonFirePointLeft : owner->_demonCannonFirePointRight).Get();
  projectile->transform()->SetPosition(muzzle != nullptr ? muzzle->position() : owner->Position());
  // With an attack damage of 200, Arg1 at 80 and a multiplier of 1.5, the damage is 1.5 × (200 ×
  // 80 / 100) = 240.
  projectile->Initialize(owner, {0.0f, -1.0f},
                         owner->GetOutgoingDamageMultiplier() * (owner->FinalAttackDamage * Arg1() / 100.0f), true);
}

}  // namespace game
