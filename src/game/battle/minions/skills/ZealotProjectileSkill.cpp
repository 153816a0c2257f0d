/*
 * Fires homing shots either on an animation event or as a timed rapid-fire coroutine. A basic
 * attack is merely noted by OnExecute; OnAnimationEvent releases its shots, and OnSkillUpdate
 * drops it if the event doesn't come in time. The skill goes through ComputeSkillParams into
 * RapidFireAsync, which ends in FinishSkill. The tier data is read in OnInitialize, which
 * therefore has to run before the skill can be chosen.
 */
#include "game/battle/minions/skills/ZealotProjectileSkill.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/battle/minions/MinionSkillRegistry.h"

namespace game {

namespace {

BaseEnemyController* ZealotEnemyOf(engine::Transform* target) {
  if (target == nullptr || target->gameObject() == nullptr) return nullptr;
  return target->gameObject()->GetComponent<BaseEnemyController>();
}

}  // namespace

void ZealotProjectileSkill::Register() {
  MinionSkillRegistry::Register(EMinionSkillType::ZealotProjectile, [] { return std::make_unique<ZealotProjectileSkill>(); });
}

// This setter and the four after it store their values in the context under string keys, so a
// reader has to use the same spelling.
void ZealotProjectileSkill::SetProjectilePrefab(MinionSkillContext& context,
                                                std::shared_ptr<const engine::GameObjectTemplate> prefab) {
  context.SetSkillData("ProjectilePrefab", std::move(prefab));
}
void ZealotProjectileSkill::SetSkillProjectilePrefab(MinionSkillContext& context,
                                                     std::shared_ptr<const engine::GameObjectTemplate> prefab) {
  context.SetSkillData("SkillProjectilePrefab", std::move(prefab));
}
void ZealotProjectileSkill::SetFirePoint(MinionSkillContext& context, engine::Transform* point) {
  context.SetSkillData("FirePoint", engine::Ref<engine::Transform>(point));
}
void ZealotProjectileSkill::SetSkillFirePoint(MinionSkillContext& context, engine::Transform* point) {
  context.SetSkillData("SkillFirePoint", engine::Ref<engine::Transform>(point));
}
void ZealotProjectileSkill::SetAnimator(MinionSkillContext& context, engine::Animator* animator, int32_t attackTrigger) {
  context.SetSkillData("Animator", engine::Ref<engine::Animator>(animator));
  context.SetSkillData("AttackTrigger", attackTrigger);
}

void ZealotProjectileSkill::OnInitialize(MinionSkillContext& context) {
  StartShots(context);
  // Both values are read once and reused by OnExecute, so later changes to the tier rows don't
  // affect when the skill is due until the next initialization.
  _hasSkillData = context.GetSkillDataByRarity(false).has_value();
  _cachedSkillCooldown = context.TierCooldown(DEFAULT_SKILL_COOLDOWN);
  ClearPendingAttack();
}

// Bonuses are collected first and applied after the loop, which makes the order of the rows
// irrelevant. An Uncommon duration of 4 and an Epic bonus of 2 give 6 whichever comes first.
ZealotProjectileSkill::SkillParams ZealotProjectileSkill::ComputeSkillParams(MinionSkillContext& context) {
  SkillParams params;
  const float d = CalculateDamage(context, {});
  float percent = DEFAULT_SKILL_PERCENT;
  float rareBonus = 0.0f;
  float epicDuration = 0.0f;
  float intervalCut = 0.0f;
  float mythicCoef = 0.0f;
  context.ForEachTierRow([&](const MinionSkillDataSO& row) {
    switch (row.skillRarity) {
      case EMinionRarity::Uncommon:
        if (row.arg2 > 0.0f) params.attackInterval = row.arg2;
        if (row.arg4 > 0.0f) percent = row.arg4;
        if (row.arg5 > 0.0f) params.duration = row.arg5;
        break;
      case EMinionRarity::Rare:
        if (row.arg1 > 0.0f) rareBonus = row.arg1;
        break;
      case EMinionRarity::Epic:
        if (row.arg1 > 0.0f) epicDuration = row.arg1;
        break;
      case EMinionRarity::Legendary:
        if (row.arg1 > 0.0f) intervalCut = row.arg1;
        break;
      case EMinionRarity::Mythic:
        mythicCoef = row.arg1;
        if (row.arg2 > 0.0f) params.aoeRadius = row.arg2;
        break;
      default:
        break;
    }
  });
  params.duration += epicDuration;
  // The floor matters to RapidFireAsync: with an interval of zero, shot * interval would stay at 0
  // and its loop would not reach the duration.
  params.attackInterval = std::max(params.attackInterval - intervalCut, MIN_INTERVAL);
  params.damage = d * (percent + rareBonus) / 100.0f;
  params.hasAoE = mythicCoef > 0.0f;
  params.aoeDamage = params.hasAoE ? d * mythicCoef / 100.0f : 0.0f;
  return params;
}

void ZealotProjectileSkill::OnExecute(MinionSkillContext& context, engine::Transform* target) {
  if (target == nullptr) return;
  // The cooldown and the presence of tier data must both hold for the skill; otherwise a basic
  // attack is noted, replacing one still pending.
  if (!(_cachedSkillCooldown <= engine::SceneTime::time() - _lastSkillTime && _hasSkillData)) {
    // The shots leave on the attack clip's hit event; the attack lapses at the clip's end.
    _hasPendingAttack = true;
    _pendingContext = &context;
    _pendingTarget = engine::Ref<engine::Transform>(target);
    BaseMinionController* controller = context.Controller();
    const float clip = controller != nullptr ? controller->AttackAnimLength() : 0.0f;
    // A clip of 0.8 seconds begun at time 10 lets the attack lapse at 10.8. Without a controller
    // or a clip length the fallback sets the limit, so a pending attack can't wait forever.
    _pendingExpiresAt = engine::SceneTime::time() + (clip > 0.0f ? clip : PENDING_ATTACK_FALLBACK);
    return;
  }
  context.DidExecuteSpecialSkill = true;
  _isExecutingSkill = true;
  const SkillParams params = ComputeSkillParams(context);
  // Rapid fire can't run without a host, so the skill is finished at once without a shot.
  if (_routines.Host() == nullptr) {
    FinishSkill();
    return;
  }
  engine::Ref<engine::Transform> first(target);
  _skillRoutine = _routines.Start([this, params, first](engine::CancellationToken token) { return RapidFireAsync(params, first, token); });
}

void ZealotProjectileSkill::OnSkillUpdate(MinionSkillContext&) {
  if (_hasPendingAttack && engine::SceneTime::time() >= _pendingExpiresAt) ClearPendingAttack();
}

// Context and target are copied out before ClearPendingAttack wipes them. Clearing ahead of the
// shots means a second hit event from the same clip finds nothing pending and fires nothing.
void ZealotProjectileSkill::OnAnimationEvent(const std::string& eventName) {
  if (eventName != "OnAttackHit" || !_hasPendingAttack) return;
  MinionSkillContext* context = _pendingContext;
  engine::Transform* target = _pendingTarget.Get();
  ClearPendingAttack();
  // The target may have vanished between the start of the swing and the hit; the attack is then
  // dropped, not redirected.
  if (context == nullptr || target == nullptr || context->Transform() == nullptr) return;
  // The shots are computed at the moment of the hit, not when the attack was noted.
  FireBasicShots(*context, target, ComputeBasicShots(*context, DEFAULT_BASIC_PERCENT));
}

// Fires at the current enemy until the duration is used up, changing target when that enemy is
// dead or gone. Leaving the loop by any of its breaks still reaches FinishSkill.
engine::Task<> ZealotProjectileSkill::RapidFireAsync(SkillParams params, engine::Ref<engine::Transform> target,
                                                     engine::CancellationToken token) {
  MinionSkillContext& context = *_context;
  engine::Ref<engine::Transform> current = target;
  engine::Ref<BaseEnemyController> enemy(ZealotEnemyOf(target.Get()));
  const float reach = context.Data() ? context.Data()->range : MinionSkillContext::DefaultRange;
  // Elapsed time counts whole intervals (a running float sum would add a shot past the end).
  for (int32_t shot = 0; static_cast<float>(shot) * params.attackInterval < params.duration - 1e-4f; ++shot) {
    if (enemy.Get() == nullptr || !enemy.Get()->IsAlive()) {
      current = engine::Ref<engine::Transform>(FindTarget(context));
      enemy = engine::Ref<BaseEnemyController>(ZealotEnemyOf(current.Get()));
      if (!current) break;
    }
    engine::Transform* aim = current.Get();
    // An enemy that is alive but beyond reach ends the burst; no other target is sought.
    if (aim == nullptr || engine::Vector2::Distance(aim->position(), PositionOf(context)) > reach) break;
    if (params.hasAoE && params.aoeDamage > 0.0f) {
      // Without a template the exploding shot lands at once and explodes where the target stands.
      if (FireProjectile(context, aim, params.damage, true, params.aoeDamage, params.aoeRadius) == nullptr && current)
        ApplyAreaDamage(current.Get()->position(), params.aoeRadius, params.aoeDamage, context.RaceType(), context, false, true);
    } else {
      FireProjectile(context, aim, params.damage, true);
    }
    co_await engine::Delay(MinionSkillRoutines::DelayMs(params.attackInterval), engine::DelayType::Scaled, token);
  }
  FinishSkill();
}

// Dropping the plain context pointer together with the flag keeps a late animation event from
// using a stale one.
void ZealotProjectileSkill::ClearPendingAttack() {
  _hasPendingAttack = false;
  _pendingContext = nullptr;
  _pendingTarget = {};
  _pendingExpiresAt = 0.0f;
}

// With _hasSkillData false, OnExecute can't choose the skill until OnInitialize has read the tier
// data again.
void ZealotProjectileSkill::OnCleanup() {
  StopShots();
  ClearPendingAttack();
  _hasSkillData = false;
  _cachedSkillCooldown = DEFAULT_SKILL_COOLDOWN;
}

}  // namespace game
