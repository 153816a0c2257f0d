/*
 * Fires a salvo of homing missiles whose number, damage and side effects come from the base skill
 * row and the tier rows. OnCanExecute checks the cooldown and that no salvo is running; OnExecute
 * then fixes the numbers in AttackParams and starts SalvoRoutine, which picks new targets as
 * needed and calls FireMissile. A hit comes back through a callback with its own HitInfo copy and
 * leads to ApplyWounded and Explode. OnInitialize must run first, because it gives the routines
 * the host without which no missile is fired.
 */
#include "game/battle/minions/skills/BattlecruiserMissileSkill.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/EDebuffType.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyStealthComponent.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/battle/minions/MinionProjectile.h"
#include "game/battle/minions/MinionSkillRegistry.h"

namespace game {

namespace {

BaseEnemyController* BattlecruiserEnemyOn(engine::Transform* target) {
  if (target == nullptr || target->gameObject() == nullptr) return nullptr;
  return target->gameObject()->GetComponent<BaseEnemyController>();
}

// A target that turns stealthed in mid-salvo counts as lost, just like a dead one.
bool BattlecruiserUsable(BaseEnemyController* enemy) {
  return enemy != nullptr && enemy->IsAlive() && !enemy->IsStealthed();
}

}  // namespace

void BattlecruiserMissileSkill::Register() {
  // The factory makes a new object on each call, so cooldown and salvo state are not shared
  // between minions.
  MinionSkillRegistry::Register(EMinionSkillType::BattlecruiserMissile,
                                [] { return std::make_unique<BattlecruiserMissileSkill>(); });
}

// Uses the same key and value type as MinionKindController::ConfigureSkill writes and FireMissile
// reads; a change must be made in all three.
void BattlecruiserMissileSkill::SetProjectilePrefab(MinionSkillContext& context,
                                                    std::shared_ptr<const engine::GameObjectTemplate> prefab) {
  context.SetSkillData("ProjectilePrefab", std::move(prefab));
}

void BattlecruiserMissileSkill::SetFirePoint(MinionSkillContext& context, engine::Transform* firePoint) {
  context.SetSkillData("FirePoint", engine::Ref<engine::Transform>(firePoint));
}

// A triggerId of 0 means no animation, since OnExecute skips that value.
void BattlecruiserMissileSkill::SetAnimator(MinionSkillContext& context, engine::Animator* animator,
                                            int32_t triggerId) {
  context.SetSkillData("Animator", engine::Ref<engine::Animator>(animator));
  context.SetSkillData("AttackTrigger", triggerId);
}

float BattlecruiserMissileSkill::GetCooldown(MinionSkillContext& context) {
  const auto& base = context.BaseSpecialSkillData();
  return base && base->arg1 > 0.0f ? base->arg1 : DEFAULT_COOLDOWN;
}

void BattlecruiserMissileSkill::OnInitialize(MinionSkillContext& context) {
  // Routines are stopped before the host changes, so nothing from an earlier use runs on under the
  // new controller.
  _routines.StopAll();
  _salvoRoutine = 0;
  // Counting from 0 means the first salvo also waits: with a cooldown of 5, it is not ready at
  // scene time 3.
  _lastAttackTime = 0.0f;
  _isExecutingAttack = false;
  _routines.SetHost(context.Controller());
}

bool BattlecruiserMissileSkill::OnCanExecute(MinionSkillContext& context) {
  if (_isExecutingAttack) return false;
  // The time counts from the end of the last salvo: one that ended at 12 with a cooldown of 5
  // allows the next from 17.
  return engine::SceneTime::time() - _lastAttackTime >= GetCooldown(context);
}

// Starts from the base row and lets each tier row change its own part. The percentages all apply
// to hitDamage: with 200, a coefficient of 150 gives 300 per missile, and an Epic arg1 of 50 gives
// 100 area damage, unaffected by the coefficient.
BattlecruiserMissileSkill::AttackParams BattlecruiserMissileSkill::ComputeAttackParams(MinionSkillContext& context,
                                                                                      float hitDamage) {
  AttackParams params;
  if (const auto& base = context.BaseSpecialSkillData()) {
    if (base->arg2 > 0.0f) params.missileCount = engine::BoundLoopCount(engine::SaturateFloatToInt32(base->arg2));
    params.damageCoefficient = base->arg3;
  }
  context.ForEachTierRow([&](const MinionSkillDataSO& row) {
    switch (row.skillRarity) {
      case EMinionRarity::Uncommon:
        if (row.arg1 > 0.0f) params.woundedDuration = row.arg1;
        break;
      case EMinionRarity::Rare:
      case EMinionRarity::Legendary:
        // Rare and Legendary both add to the count, so a base of 3 with rows of 1 and 2 fires 6.
        // The sum is made in 64 bits so it cannot overflow before it is bounded.
        if (row.arg1 > 0.0f)
          params.missileCount = engine::BoundLoopCount(int64_t{params.missileCount} + engine::SaturateFloatToInt32(row.arg1));
        break;
      case EMinionRarity::Epic:
        if (row.arg1 > 0.0f) {
          params.hasAoE = true;
          params.aoeDamage = row.arg1 / 100.0f * hitDamage;
        }
        // The radius is separate from the damage: a value of 0 or below keeps the default radius.
        if (row.arg2 > 0.0f) params.aoeRadius = row.arg2;
        break;
      case EMinionRarity::Mythic:
        if (row.arg1 > 0.0f) {
          params.hasPathDamage = true;
          params.pathDamage = row.arg1 / 100.0f * hitDamage;
        }
        if (row.arg2 > 0.0f) params.knockbackForce = row.arg2;
        break;
      default:
        break;
    }
  });
  params.damage = params.damageCoefficient / 100.0f * hitDamage;
  params.missileDelay = MISSILE_DELAY;
  return params;
}

void BattlecruiserMissileSkill::OnExecute(MinionSkillContext& context, engine::Transform* target) {
  if (target == nullptr) return;
  // Set before Start so that a salvo that ends inside Start can clear it; set afterwards, the flag
  // would stay true and block the skill.
  _isExecutingAttack = true;
  // Damage is worked out once per salvo, so every missile carries the same result.
  const float hitDamage = CalculateDamageResult(context, {}, 0.0f, DEFAULT_CRIT_MULTIPLIER).finalDamage;
  const AttackParams params = ComputeAttackParams(context, hitDamage);
  if (_routines.Host() != nullptr) {
    MinionSkillContext* shared = &context;
    // The target can disappear during the waits between missiles, so the routine gets a reference
    // it can check instead of a raw pointer.
    engine::Ref<engine::Transform> aim(target);
    _salvoRoutine = _routines.Start(
        [this, shared, aim, params](engine::CancellationToken token) { return SalvoRoutine(shared, aim, params, token); });
  } else {
    // Without a host nothing is fired, but the cooldown still starts.
    _isExecutingAttack = false;
    _lastAttackTime = engine::SceneTime::time();
  }
  auto animator = context.GetSkillData<engine::Ref<engine::Animator>>("Animator", {});
  const int32_t trigger = context.GetSkillData<int32_t>("AttackTrigger", 0);
  if (animator && trigger != 0) animator.Get()->SetTrigger(trigger);
}

engine::Task<> BattlecruiserMissileSkill::SalvoRoutine(MinionSkillContext* context,
                                                       engine::Ref<engine::Transform> target, AttackParams params,
                                                       engine::CancellationToken token) {
  engine::Ref<BaseEnemyController> enemy(BattlecruiserEnemyOn(target.Get()));
  for (int32_t i = 0; i < params.missileCount; ++i) {
    // Checked before each missile, so the remaining ones move to a new enemy once the current one
    // is dead, gone or stealthed.
    if (!BattlecruiserUsable(enemy.Get())) {
      engine::Transform* next = FindTarget(*context);
      target = engine::Ref<engine::Transform>(next);
      enemy = engine::Ref<BaseEnemyController>(BattlecruiserEnemyOn(next));
    }
    // With no target left the rest of the salvo is dropped, and the cooldown starts below as
    // usual.
    if (!target) break;
    FireMissile(*context, target.Get(), params, i);
    // There is no wait after the last missile: three missiles take two delays.
    if (i < params.missileCount - 1) {
      // The delay is converted to whole milliseconds, so 0.15 becomes 150, and it follows the
      // game's time scale.
      co_await engine::Delay(static_cast<int32_t>(std::lround(params.missileDelay * 1000.0f)),
                             engine::DelayType::Scaled, token);
    }
  }
  _salvoRoutine = 0;
  _isExecutingAttack = false;
  _lastAttackTime = engine::SceneTime::time();
}

// Copies all a hit needs, because a missile may land after the skill has been cleaned up. The
// owner is held as a reference that can turn empty.
BattlecruiserMissileSkill::HitInfo BattlecruiserMissileSkill::HitInfoOf(MinionSkillContext& context,
                                                                        const AttackParams& params) {
  HitInfo info;
  info.owner = engine::Ref<engine::Transform>(context.Transform());
  info.race = context.RaceType();
  info.statKey = StatKeyOf(context);
  info.woundedDuration = params.woundedDuration;
  info.hasAoE = params.hasAoE;
  info.aoeDamage = params.aoeDamage;
  info.aoeRadius = params.aoeRadius;
  return info;
}

void BattlecruiserMissileSkill::FireMissile(MinionSkillContext& context, engine::Transform* target,
                                            const AttackParams& params, int32_t index) {
  auto prefab = context.GetSkillData<std::shared_ptr<const engine::GameObjectTemplate>>("ProjectilePrefab", nullptr);
  // The skill fire point comes first, then the ordinary one, then the minion itself.
  engine::Transform* firePoint = context.GetSkillData<engine::Ref<engine::Transform>>("SkillFirePoint", {}).Get();
  if (firePoint == nullptr) firePoint = context.GetSkillData<engine::Ref<engine::Transform>>("FirePoint", {}).Get();
  if (firePoint == nullptr) firePoint = context.Transform();
  const HitInfo info = HitInfoOf(context, params);
  // Without a template the hit lands at once, with the wound and the explosion but without path
  // damage.
  if (!prefab || firePoint == nullptr) {
    engine::Ref<BaseEnemyController> enemy(BattlecruiserEnemyOn(target));
    if (enemy.Get() == nullptr || !enemy.Get()->IsAlive()) return;
    // Read before the damage, which may destroy the enemy and its transform.
    const engine::Vector2 at = target->position();
    enemy.Get()->TakeDamage(params.damage, info.race, info.statKey, PositionOf(context));
    if (enemy.Get() != nullptr) ApplyWounded(enemy.Get(), params.woundedDuration);
    if (params.hasAoE) Explode(info, at, params.aoeRadius, params.aoeDamage, params.woundedDuration);
    return;
  }
  MinionProjectile* missile =
      MinionProjectile::Fire(prefab, firePoint->position(), target, params.damage, info.race, info.statKey);
  if (missile == nullptr) return;
  const float angle = BaseMinionController::MinionRandom().Range(LAUNCH_ANGLE_MIN, LAUNCH_ANGLE_MAX);
  // Even missiles swing to one side and odd ones to the other, so the salvo fans out before homing
  // in.
  missile->SetLaunchOffset(index % 2 == 0 ? angle : -angle, LAUNCH_DURATION, HOMING_STRENGTH);
  if (params.hasPathDamage && params.pathDamage > 0.0f)
    missile->SetPathDamage(params.pathDamage, params.knockbackForce, PATH_DAMAGE_INTERVAL);
  // Captures only the copied info, neither the skill nor the context. The explosion happens at the
  // hit position even when no enemy was struck or the struck one has died.
  missile->OnHitWithEnemy = [info](engine::Vector2 hitPosition, BaseEnemyController* struck) {
    if (struck != nullptr && struck->IsAlive()) ApplyWounded(struck, info.woundedDuration);
    if (info.hasAoE) Explode(info, hitPosition, info.aoeRadius, info.aoeDamage, info.woundedDuration);
  };
}

// A duration of 0 or below applies nothing, so callers can pass it on without checking for the
// tier.
void BattlecruiserMissileSkill::ApplyWounded(BaseEnemyController* enemy, float duration) {
  if (enemy == nullptr || !enemy->IsAlive() || duration <= 0.0f) return;
  DebuffController* debuffs = enemy->GetDebuffController();
  if (debuffs == nullptr) return;
  debuffs->ApplyDebuff(EDebuffType::Wounded, 1.0f, 1, 0.0f, nullptr, duration, 1.0f);
}

int32_t BattlecruiserMissileSkill::ApplyAreaDamageWithStealthReveal(MinionSkillContext& context,
                                                                   engine::Vector2 center, float radius, float damage,
                                                                   float woundedDuration) {
  AttackParams params;
  // Only the wound duration is needed here; Explode takes radius and damage as arguments and does
  // not read them from the info.
  params.woundedDuration = woundedDuration;
  return Explode(HitInfoOf(context, params), center, radius, damage, woundedDuration);
}

// Returns the number of enemies hit. If the owner is gone there is neither effect nor damage;
// otherwise the effect plays even when nobody is in range.
int32_t BattlecruiserMissileSkill::Explode(const HitInfo& info, engine::Vector2 center, float radius, float damage,
                                           float woundedDuration) {
  engine::Transform* owner = info.owner.Get();
  if (owner == nullptr) return 0;
  PlayEffect(EEffectType::MinionBattleCruiserAoe, center);
  auto* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return 0;
  // The enemies are copied into references first, because damage can destroy some of them while
  // the loop is running.
  std::vector<engine::Ref<BaseEnemyController>> enemies;
  for (BaseEnemyController* enemy : detection->GetEnemiesInRangeFromPosition(center, radius, true))
    enemies.emplace_back(enemy);
  const engine::Vector2 source = owner->position();
  int32_t hits = 0;
  for (const auto& ref : enemies) {
    BaseEnemyController* enemy = ref.Get();
    if (enemy == nullptr || !enemy->IsAlive()) continue;
    // Measures again from the enemy's own position; one exactly on the radius is still hit.
    if (engine::Vector2::Distance(enemy->Position(), center) > radius) continue;
    enemy->TakeDamage(damage, info.race, info.statKey, source);
    // An enemy destroyed by the damage is not counted, while one that died but still exists is.
    if (ref.Get() == nullptr) continue;
    if (ref.Get()->IsStealthed()) {
      if (auto* stealth = ref.Get()->gameObject()->GetComponent<EnemyStealthComponent>()) stealth->DeactivateStealth();
    }
    ++hits;
    if (woundedDuration > 0.0f) ApplyWounded(ref.Get(), woundedDuration);
  }
  return hits;
}

// Resets the state itself, since a stopped salvo may not reach its own last lines. Missiles
// already in flight keep their callbacks and still take effect while the owner exists.
void BattlecruiserMissileSkill::OnCleanup() {
  if (_routines.Host() != nullptr && _salvoRoutine != 0) _routines.Stop(_salvoRoutine);
  _routines.StopAll();
  _isExecutingAttack = false;
  _salvoRoutine = 0;
  _routines.SetHost(nullptr);
}

}  // namespace game
