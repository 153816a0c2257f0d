/*
 * Runs a minion that either strikes with one cone or starts a coroutine that repeats cones for a
 * while. CanExecute lets a target in range through once either cooldown has run out, OnExecute
 * then prefers the skill over the basic attack, and both pass their numbers to ConeAttackHelper.
 * While the coroutine runs, _isExecutingSkill keeps OnCanExecute closed, so the two attacks don't
 * overlap. OnInitialize has to come first because it gives _routines the host that the coroutine
 * needs; OnCleanup stops the coroutine and lets go of host and animator.
 */
#include "game/battle/minions/skills/SandstormConeSkill.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Saturate.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/battle/minions/ConeAttackHelper.h"
#include "game/battle/minions/MinionSkillRegistry.h"

namespace game {

namespace {

// Null covers a missing target, one without a game object and one without an enemy controller;
// SandstormRoutine answers all three by searching for a new target.
BaseEnemyController* SandstormEnemyOn(engine::Transform* target) {
  if (target == nullptr || target->gameObject() == nullptr) return nullptr;
  return target->gameObject()->GetComponent<BaseEnemyController>();
}

}  // namespace

void SandstormConeSkill::Register() {
  MinionSkillRegistry::Register(EMinionSkillType::SandstormCone, [] { return std::make_unique<SandstormConeSkill>(); });
}

float SandstormConeSkill::GetSkillCooldown(MinionSkillContext& context) {
  return context.TierCooldown(DEFAULT_SKILL_COOLDOWN);
}

// An arg1 of zero or less counts as unset and gives the default, so a blank value can't remove the
// pause between basic attacks.
float SandstormConeSkill::BasicCooldown(MinionSkillContext& context) {
  const auto& base = context.BaseAttackData();
  return base && base->arg1 > 0.0f ? base->arg1 : DEFAULT_BASIC_COOLDOWN;
}

// Rows change the defaults in the order they arrive, so the result depends on Uncommon coming
// before Rare and Legendary. An Uncommon duration of 6 followed by a Rare bonus of 2 gives 8; the
// reverse order would leave 6, because Uncommon overwrites.
SandstormConeSkill::SkillParams SandstormConeSkill::ComputeSkillParams(MinionSkillContext& context) {
  SkillParams params;
  const bool hasTierRows = context.ForEachTierRow([&](const MinionSkillDataSO& row) {
    switch (row.skillRarity) {
      case EMinionRarity::Uncommon:
        if (row.arg2 > 0.0f) params.interval = row.arg2;
        if (row.arg4 > 0.0f) params.damageCoef = row.arg4;
        if (row.arg5 > 0.0f) params.coneAngle = row.arg5;
        if (row.arg6 > 0.0f) params.radius = row.arg6;
        if (row.arg7 > 0.0f) params.duration = row.arg7;
        break;
      case EMinionRarity::Rare:
        if (row.arg1 > 0.0f) params.duration += row.arg1;
        break;
      case EMinionRarity::Epic:
        if (row.arg1 > 0.0f) params.extraAttacks = engine::SaturateFloatToInt32(row.arg1);
        break;
      case EMinionRarity::Legendary:
        if (row.arg1 > 0.0f) params.interval -= row.arg1;
        break;
      case EMinionRarity::Mythic:
        params.igniteDuration = MYTHIC_IGNITE_DURATION;
        break;
      default:
        break;
    }
  });
  if (!hasTierRows) return params;
  // The Legendary cut can exceed the interval: 1.5 - 1.45 leaves 0.05, which is raised to 0.1. At
  // zero or below, elapsed in SandstormRoutine would not reach the duration and its loop would not
  // end.
  params.interval = std::max(params.interval, MIN_INTERVAL);
  return params;
}

void SandstormConeSkill::OnInitialize(MinionSkillContext& context) {
  _routines.StopAll();
  // Backdating both stamps by the default cooldowns makes the attacks ready at scene time 0. A
  // longer tier cooldown still has to be waited for: with 25 seconds the skill is first due at
  // time 7.
  _lastBasicAttackTime = -DEFAULT_BASIC_COOLDOWN;
  _lastSkillTime = -DEFAULT_SKILL_COOLDOWN;
  _isExecutingSkill = false;
  _sandstormRoutine = 0;
  _routines.SetHost(context.Controller());
  engine::Transform* self = context.Transform();
  engine::Animator* animator = self != nullptr && self->gameObject() != nullptr
                                   ? self->gameObject()->GetComponentInChildren<engine::Animator>(true)
                                   : nullptr;
  _animator = engine::Ref<engine::Animator>(animator);
  // Remembered once so that SetSkillAnimationState doesn't set a parameter the animator lacks.
  _hasIsUsingSkillParam = animator != nullptr && animator->runtimeAnimatorController() != nullptr &&
                          animator->HasParameter(BaseMinionController::AnimParamIsUsingSkill());
}

// The range test comes before the cooldown tests in OnCanExecute, so a target out of reach blocks
// skill and basic attack alike. A range of zero or less in the data is read as unset.
bool SandstormConeSkill::CanExecute(MinionSkillContext& context) {
  if (!IsInitialized()) return false;
  engine::Transform* target = context.CurrentTarget.Get();
  engine::Transform* self = context.Transform();
  if (target == nullptr || self == nullptr) return false;
  const float range =
      context.Data() && context.Data()->range > 0.0f ? context.Data()->range : MinionSkillContext::DefaultRange;
  if (engine::Vector2::Distance(target->position(), self->position()) > range) return false;
  return OnCanExecute(context);
}

bool SandstormConeSkill::CanExecuteSkill(MinionSkillContext& context) const {
  return GetSkillCooldown(context) <= engine::SceneTime::time() - _lastSkillTime;
}

bool SandstormConeSkill::OnCanExecute(MinionSkillContext& context) {
  if (_isExecutingSkill) return false;
  return CanExecuteSkill(context) || BasicCooldown(context) <= engine::SceneTime::time() - _lastBasicAttackTime;
}

// The skill cooldown is tested again here because CanExecute doesn't report which of the two
// attacks was ready. When both are, the skill wins and the basic stamp stays as it was, so a basic
// attack may follow soon after the sandstorm.
void SandstormConeSkill::OnExecute(MinionSkillContext& context, engine::Transform* target) {
  if (target == nullptr) return;
  if (CanExecuteSkill(context)) {
    context.DidExecuteSpecialSkill = true;
    ExecuteSkillInternal(context, target);
  } else {
    ExecuteBasicAttackInternal(context, target);
  }
}

// A missing point gives an empty optional and not a zero position, so the helper can tell "no
// point" from the world origin.
std::optional<engine::Vector2> SandstormConeSkill::AttackPoint(MinionSkillContext& context) const {
  engine::Transform* point = context.GetSkillData<engine::Ref<engine::Transform>>("AttackPoint", {}).Get();
  if (point == nullptr) return std::nullopt;
  return point->position();
}

void SandstormConeSkill::ExecuteBasicAttackInternal(MinionSkillContext& context, engine::Transform* target) {
  const auto& base = context.BaseAttackData();
  const float coef = base ? base->arg2 : DEFAULT_BASIC_COEF;
  const float angle = base ? base->arg3 : DEFAULT_BASIC_CONE_ANGLE;
  const float radius = base ? base->arg4 : DEFAULT_BASIC_RADIUS;
  // The coefficient is a percentage: a base damage of 50 with the default 128 deals 64.
  const float damage = CalculateDamage(context, {}) * coef / 100.0f;
  ConeAttackHelper::ApplyConeAttack(context, target->position(), angle, radius, damage, EEffectType::MinionConeAttack,
                                    false, 0.0f, AttackPoint(context));
  _lastBasicAttackTime = engine::SceneTime::time();
}

void SandstormConeSkill::SetSkillAnimationState(bool on) {
  if (_hasIsUsingSkillParam && _animator) _animator.Get()->SetBool(BaseMinionController::AnimParamIsUsingSkill(), on);
}

void SandstormConeSkill::ExecuteSkillInternal(MinionSkillContext& context, engine::Transform* target) {
  _isExecutingSkill = true;
  SetSkillAnimationState(true);
  const SkillParams params = ComputeSkillParams(context);
  // With no host there is nothing to run the coroutine, so the state set above is undone and the
  // cooldown is stamped at once. Without that the minion would stay marked as executing and
  // OnCanExecute would refuse from then on.
  if (_routines.Host() == nullptr) {
    _isExecutingSkill = false;
    SetSkillAnimationState(false);
    _lastSkillTime = engine::SceneTime::time();
    return;
  }
  MinionSkillContext* shared = &context;
  // The target is held through a Ref because the coroutine outlives this call and the enemy may be
  // gone by a later blast. The context is held as a plain pointer, so it must outlive the routine.
  engine::Ref<engine::Transform> aim(target);
  _sandstormRoutine = _routines.Start([this, shared, aim, params](engine::CancellationToken token) {
    return SandstormRoutine(shared, aim, params, token);
  });
}

engine::Task<> SandstormConeSkill::SandstormRoutine(MinionSkillContext* context, engine::Ref<engine::Transform> target,
                                                    SkillParams params, engine::CancellationToken token) {
  // Damage is worked out once, so changes to the minion's stats during the sandstorm don't alter
  // its blasts.
  const float damage = CalculateDamage(*context, {}) * params.damageCoef / 100.0f;
  float elapsed = 0.0f;
  engine::Ref<BaseEnemyController> followed(SandstormEnemyOn(target.Get()));
  auto blast = [&](engine::Transform* at) {
    ConeAttackHelper::ApplyConeAttack(*context, at->position(), params.coneAngle, params.radius, damage,
                                      EEffectType::MinionConeAttackSkill, true, params.igniteDuration,
                                      AttackPoint(*context));
  };
  // The test precedes the blast and the wait follows it, so the defaults of 5 seconds and 1.5 give
  // blasts at 0, 1.5, 3 and 4.5, and the loop ends at 6.
  while (elapsed < params.duration) {
    BaseEnemyController* enemy = followed.Get();
    engine::Transform* aim = nullptr;
    if (enemy != nullptr && enemy->IsAlive() && !enemy->IsStealthed()) {
      aim = enemy->transform();
    } else {
      aim = FindTarget(*context);
      followed = engine::Ref<BaseEnemyController>(SandstormEnemyOn(aim));
    }
    // With no target the blast is skipped but the interval still counts, so the sandstorm doesn't
    // last longer for it.
    if (aim != nullptr) blast(aim);
    co_await engine::Delay(MinionSkillRoutines::DelayMs(params.interval), engine::DelayType::Scaled, token);
    elapsed += params.interval;
  }
  // Extra blasts search afresh each time instead of keeping to the followed enemy, and each adds
  // one interval before the cooldown starts.
  for (int32_t i = 0; i < params.extraAttacks; ++i) {
    if (engine::Transform* aim = FindTarget(*context)) blast(aim);
    co_await engine::Delay(MinionSkillRoutines::DelayMs(params.interval), engine::DelayType::Scaled, token);
  }
  _isExecutingSkill = false;
  _sandstormRoutine = 0;
  _lastSkillTime = engine::SceneTime::time();
  SetSkillAnimationState(false);
}

// Stopping the routine first keeps it from blasting during teardown. The animation flag has to be
// cleared before _animator is emptied, since SetSkillAnimationState works through that reference.
void SandstormConeSkill::OnCleanup() {
  _routines.StopAll();
  SetSkillAnimationState(false);
  _isExecutingSkill = false;
  _sandstormRoutine = 0;
  _routines.SetHost(nullptr);
  _animator = {};
  _hasIsUsingSkillParam = false;
}

}  // namespace game
