/*
 * Carries an enemy down the field in hidden jumps driven by its health. OnDamageTaken compares the
 * health left with a falling threshold and starts a coroutine, which hides the renderers, takes
 * the enemy out of detection, waits, moves it and then restores both. The flag _isTeleporting ties
 * the parts together: the header's overrides read it to block movement and contact, and Reset
 * reads it to undo a teleport cut short. The coroutine can outlast the skill, so it looks the
 * skill up again after each wait.
 */
#include "game/battle/enemy_skills/movement/DemonTeleportSkill.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Awaitables.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(DemonTeleport);

namespace {

void PlayGlitch(BaseEnemyController& owner) {
  const engine::Vector3 at(owner.Position());
  engine::Transform* follow = owner.transform();
  enemyeffects::Play(
      [at, follow](EffectManager& effects) {
        return effects.PlayEffectAsync(EEffectType::VFX_Demon_Common2_Glitch, at, follow);
      },
      "[DemonTeleport] 글리치 이펙트 재생 실패: ");
}

}  // namespace

void DemonTeleportSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  _cachedRenderers.clear();
  if (owner != nullptr) {
    for (engine::Renderer* renderer : owner->gameObject()->GetComponentsInChildren<engine::Renderer>(false)) {
      _cachedRenderers.emplace_back(renderer);
    }
  }
  // Comes last because it reads Arg1 and, if a teleport was under way, needs the renderers just
  // cached to show the owner.
  Reset();
}

void DemonTeleportSkill::Reset() {
  // The coroutine leaves without restoring anything once the owner's life or skill has changed, so
  // the undoing has to happen here.
  if (_isTeleporting) {
    SetOwnerVisible(true);
    BaseEnemyController* owner = Owner();
    DetectionManager* detection = FindBattleService<DetectionManager>();
    if (owner != nullptr && detection != nullptr) detection->RegisterEnemy(owner);
  }
  _isTeleporting = false;
  _nextThreshold = 100.0f - HealthStepPercent();
}

void DemonTeleportSkill::Cleanup() {
  // Must run before the list is cleared, or an owner hidden at this moment would have no renderers
  // left to switch on.
  Reset();
  _cachedRenderers.clear();
  BaseEnemySkill::Cleanup();
}

void DemonTeleportSkill::SetOwnerVisible(bool visible) const {
  for (const engine::Ref<engine::Renderer>& renderer : _cachedRenderers) {
    if (engine::Renderer* r = renderer.Get()) r->SetEnabled(visible);
  }
}

void DemonTeleportSkill::OnDamageTaken(float damage) {
  (void)damage;
  BaseEnemyController* owner = Owner();
  if (owner == nullptr || _isTeleporting || !owner->IsAlive() || owner->CurrentHealth <= 0.0f) return;
  const float maxHealth = owner->FinalMaxHealth;
  // Health without a maximum is above every threshold.
  const float percent = maxHealth > 0.0f ? owner->CurrentHealth / maxHealth * 100.0f : std::numeric_limits<float>::infinity();
  if (_nextThreshold < percent) return;
  // Drops one step even when a hit crosses several. With a step of 25, a hit from 80 to 40 %
  // lowers the threshold from 75 to 50 only, so the next hit taken after this teleport starts
  // another.
  _nextThreshold -= HealthStepPercent();
  ExecuteTeleportAsync(engine::Ref<BaseEnemyController>(owner), owner->SpawnVersion(), this).Forget();
}

// Treats the reach as the upper half of an ellipse, raised by the scaled attack range. At x 0 with
// range 0.5 the bound is 0.97 - 3.22 + 0.6 = -1.65, so a target of -2.5 becomes -1.65 and one of
// -1 stays. Beyond the half width the target passes unchanged, which also keeps the root's
// argument positive.
float DemonTeleportSkill::GetSafeTeleportY(float ownerX, float targetY) const {
  const float n = ownerX / VORDAN_HALF_WIDTH;
  if (std::fabs(n) >= 1.0f) return targetY;
  const float attackRange = _enemyData ? _enemyData->attackRange : 0.0f;
  const float safe = std::sqrt(1.0f - n * n) * VORDAN_REACH + VORDAN_CENTRE_Y + attackRange * ATTACK_RANGE_FACTOR;
  return std::max(safe, targetY);
}

// Static, so a skill replaced meanwhile is never touched: each resumption finds it again through
// the owner (same life, same skill object) or leaves it alone; the reset of a reused or cleaned-up
// owner has then already shown it and made it targetable again.
engine::Task<> DemonTeleportSkill::ExecuteTeleportAsync(engine::Ref<BaseEnemyController> owner, int32_t spawnVersion,
                                                        const DemonTeleportSkill* skill) {
  auto ours = [&owner, spawnVersion, skill]() -> DemonTeleportSkill* {
    if (!owner || owner->IsInPool() || owner->SpawnVersion() != spawnVersion || owner->CurrentSkill() != skill) {
      return nullptr;
    }
    return const_cast<DemonTeleportSkill*>(skill);
  };
  DemonTeleportSkill* teleport = ours();
  if (teleport == nullptr) co_return;
  // Set before the removal below, so IsImmuneToDebuff already refuses a new Confuse when the
  // present one goes.
  teleport->_isTeleporting = true;
  owner->RemoveDebuff(EDebuffType::Confuse);
  const bool hadDetection = FindBattleService<DetectionManager>() != nullptr;
  if (DetectionManager* d = FindBattleService<DetectionManager>()) d->UnregisterEnemy(owner.Get());
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(owner.Get());
  PlayGlitch(*owner);
  teleport->SetOwnerVisible(false);

  const bool cancelled = co_await engine::SuppressCancellationThrow(engine::Delay(HIDDEN_MS, token));
  // The skill may have been replaced during the wait; its address is only compared with the
  // owner's current skill before it is used again.
  teleport = ours();
  if (!cancelled && teleport != nullptr && owner->IsAlive()) {
    if (!teleport->IsInAttackRange()) {
      const engine::Vector2 p = owner->Position();
      const float y = teleport->GetSafeTeleportY(p.x, p.y - teleport->TeleportDistance());
      // The bound can lie above the owner. From -2 with a bound of -1.65 the min keeps it at -2
      // instead of lifting it.
      owner->transform()->SetPosition({p.x, std::min(y, p.y)});
    }
    teleport->SetOwnerVisible(true);
    PlayGlitch(*owner);
    // The owner is visible again here, but _isTeleporting stays set, so it still can't move or be
    // touched.
    co_await engine::SuppressCancellationThrow(engine::Delay(REAPPEAR_MS, token));
  }
  teleport = ours();
  if (teleport == nullptr) co_return;
  // Also reached when the owner died while hidden and the block above was skipped, hence the
  // second call.
  teleport->SetOwnerVisible(true);
  teleport->_isTeleporting = false;
  if (DetectionManager* d = hadDetection ? FindBattleService<DetectionManager>() : nullptr) d->RegisterEnemy(owner.Get());
}

}  // namespace game
