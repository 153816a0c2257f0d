/*
 * Gives a minion two actions: a repair that heals the current base in ticks, and a basic attack on
 * an enemy. CanExecute and OnExecute both ask IsRepairDue, which puts the repair ahead of the
 * attack. ExecuteRepairSkill runs the ticks in a coroutine when a host exists and otherwise heals
 * the whole sum at once. _isExecutingRepair blocks both actions during a repair, and
 * _lastRepairTime, written when one ends, drives the cooldown.
 */
#include "game/battle/minions/skills/SCVRepairSkill.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/battle/minions/MinionProjectile.h"
#include "game/battle/minions/MinionSkillRegistry.h"
#include "game/battle/vordan/BaseController.h"
#include "game/battle/vordan/BaseSystemManager.h"

namespace game {

namespace {

// Null when there is no base manager or it has no current base; the callers test for that.
BaseController* ScvVordan() {
  auto* bases = FindBattleService<BaseSystemManager>();
  return bases != nullptr ? bases->CurrentBase() : nullptr;
}

}  // namespace

void SCVRepairSkill::Register() {
  MinionSkillRegistry::Register(EMinionSkillType::SCVRepair, [] { return std::make_unique<SCVRepairSkill>(); });
}

// The reduction is subtracted after the loop, so the order of the rows doesn't matter. A cooldown
// of 20 with a reduction of 5 gives 15, and the result doesn't drop below 0. Values of zero or
// less in the rows are ignored.
float SCVRepairSkill::GetSkillCooldown(MinionSkillContext& context) {
  float cooldown = DEFAULT_REPAIR_COOLDOWN;
  float reduction = 0.0f;
  context.ForEachTierRow([&](const MinionSkillDataSO& row) {
    if (row.skillRarity == EMinionRarity::Uncommon && row.arg1 > 0.0f) cooldown = row.arg1;
    if (row.skillRarity == EMinionRarity::Epic && row.arg1 > 0.0f) reduction = row.arg1;
  });
  return std::max(0.0f, cooldown - reduction);
}

SCVRepairSkill::RepairParams SCVRepairSkill::ComputeRepairParams(MinionSkillContext& context) {
  RepairParams params;
  // Kept apart until all rows are read, because the Uncommon row assigns healPerTick outright and
  // would wipe out a bonus added earlier. A heal of 10 with a bonus of 5 ends as 15 in either
  // order.
  float bonus = 0.0f;
  context.ForEachTierRow([&](const MinionSkillDataSO& row) {
    switch (row.skillRarity) {
      case EMinionRarity::Uncommon:
        if (row.arg2 > 0.0f) params.duration = row.arg2;
        if (row.arg3 > 0.0f) params.tickInterval = row.arg3;
        params.healPerTick = row.arg4 > 0.0f ? row.arg4 : DEFAULT_HEAL_PER_TICK;
        break;
      case EMinionRarity::Rare:
        if (row.arg1 > 0.0f) bonus = row.arg1;
        break;
      case EMinionRarity::Legendary:
        if (row.arg1 > 0.0f) params.doubleHealChance = row.arg1;
        break;
      case EMinionRarity::Mythic:
        if (row.arg1 > 0.0f) params.buffDuration = row.arg1;
        if (row.arg2 > 0.0f) params.damageReductionPercent = row.arg2;
        break;
      default:
        break;
    }
  });
  params.healPerTick += bonus;
  params.hasDamageReductionBuff = params.damageReductionPercent > 0.0f;
  return params;
}

bool SCVRepairSkill::IsVordanDamaged() {
  BaseController* vordan = ScvVordan();
  return vordan != nullptr && vordan->IsAlive() && vordan->CurrentHealth < vordan->MaxHealth();
}

// Needs the cooldown to have passed, a living base below full health, and skill data in the
// context. As _lastRepairTime starts at 0, a cooldown of 15 makes the first repair due at scene
// time 15.
bool SCVRepairSkill::IsRepairDue(MinionSkillContext& context) const {
  return GetSkillCooldown(context) <= engine::SceneTime::time() - _lastRepairTime && IsVordanDamaged() &&
         context.GetSkillDataByRarity(false).has_value();
}

bool SCVRepairSkill::CanExecute(MinionSkillContext& context) {
  if (!IsInitialized() || !context.IsCooldownReady() || _isExecutingRepair) return false;
  // A due repair needs neither a target nor range, so it is tested before both.
  if (IsRepairDue(context)) return true;
  engine::Transform* target = context.CurrentTarget.Get();
  engine::Transform* self = context.Transform();
  if (target == nullptr || self == nullptr) return false;
  // A missing or non-positive range falls back to the default, as otherwise the minion could
  // hardly attack at all.
  const float range = context.Data() && context.Data()->range > 0.0f ? context.Data()->range : MinionSkillContext::DefaultRange;
  return engine::Vector2::Distance(target->position(), self->position()) <= range;
}

void SCVRepairSkill::OnInitialize(MinionSkillContext& context) {
  _routines.StopAll();
  _isExecutingRepair = false;
  _repairRoutine = 0;
  _lastRepairTime = 0.0f;
  _routines.SetHost(context.Controller());
  _cachedContext = &context;
  // The effect and animator are looked up again at the next repair, not here.
  _isCacheInitialized = false;
}

void SCVRepairSkill::OnExecute(MinionSkillContext& context, engine::Transform* target) {
  // Asked again rather than remembered from CanExecute, since the base may have been healed in
  // between. The target may be null when a repair runs.
  if (IsRepairDue(context)) {
    context.DidExecuteSpecialSkill = true;
    ExecuteRepairSkill(context);
  } else if (target != nullptr) {
    ExecuteBasicAttack(context, target);
  }
}

void SCVRepairSkill::EnsureCacheInitialized(MinionSkillContext& context) {
  if (_isCacheInitialized) return;
  // Set before the lookups, so they run once per initialisation even if they find nothing.
  _isCacheInitialized = true;
  _cachedRepairEffect = context.GetSkillData<engine::Ref<engine::GameObject>>("RepairEffect", {});
  engine::Transform* self = context.Transform();
  engine::Animator* animator =
      self != nullptr && self->gameObject() != nullptr ? self->gameObject()->GetComponentInChildren<engine::Animator>(true) : nullptr;
  _cachedAnimator = engine::Ref<engine::Animator>(animator);
  // The parameter is confirmed once here, so SetRepairVisible doesn't set a bool that the animator
  // controller lacks.
  _hasIsUsingSkillParam = animator != nullptr && animator->runtimeAnimatorController() != nullptr &&
                          animator->HasParameter(BaseMinionController::AnimParamIsUsingSkill());
  if (_cachedRepairEffect) _cachedRepairEffect.Get()->SetActive(false);
}

// Skips whichever part is absent, so it also works when nothing has been cached.
void SCVRepairSkill::SetRepairVisible(bool visible) {
  if (_cachedRepairEffect) _cachedRepairEffect.Get()->SetActive(visible);
  if (_hasIsUsingSkillParam && _cachedAnimator)
    _cachedAnimator.Get()->SetBool(BaseMinionController::AnimParamIsUsingSkill(), visible);
}

void SCVRepairSkill::ExecuteRepairSkill(MinionSkillContext& context) {
  // The flag and the visuals are switched on before the coroutine starts because RepairRoutine
  // switches both off when it ends.
  _isExecutingRepair = true;
  EnsureCacheInitialized(context);
  const RepairParams params = ComputeRepairParams(context);
  SetRepairVisible(true);
  if (_routines.Host() != nullptr) {
    _repairRoutine = _routines.Start([this, params](engine::CancellationToken token) { return RepairRoutine(params, token); });
    return;
  }
  BaseController* vordan = ScvVordan();
  if (vordan != nullptr && vordan->IsAlive()) {
    // Without a host the ticks are paid out as one heal: a duration of 5 with an interval of 2
    // rounds up to 3 ticks, so 10 per tick heals 30. An interval of zero or less counts as one
    // tick. The double-heal roll and the damage reduction have no part in this path.
    const float ticks = params.tickInterval > 0.0f ? std::ceil(params.duration / params.tickInterval) : 1.0f;
    vordan->Heal(ticks * params.healPerTick);
    _lastRepairTime = engine::SceneTime::time();
  }
  _isExecutingRepair = false;
  SetRepairVisible(false);
}

engine::Task<> SCVRepairSkill::RepairRoutine(RepairParams params, engine::CancellationToken token) {
  engine::Ref<BaseController> vordan(ScvVordan());
  // Without a living base the repair ends at once and _lastRepairTime stays as it was, so no
  // cooldown is spent.
  if (!vordan || !vordan.Get()->IsAlive()) {
    _isExecutingRepair = false;
    _repairRoutine = 0;
    SetRepairVisible(false);
    co_return;
  }
  const float endTime = engine::SceneTime::time() + params.duration;
  engine::Random& random = BaseMinionController::MinionRandom();
  // The first tick comes immediately: with a duration of 5 and an interval of 2, ticks fall at
  // about 0, 2 and 4, and the repair ends at 6. The base found at the start is kept throughout and
  // tested before each tick, since it can die or be destroyed during a delay.
  while (engine::SceneTime::time() < endTime && vordan && vordan.Get()->IsAlive()) {
    float amount = params.healPerTick;
    // Rolled separately for each tick, with the chance in percent: at 25, a draw of 0.2 turns a
    // heal of 10 into 20.
    if (params.doubleHealChance > 0.0f && random.Value() < params.doubleHealChance / 100.0f) amount *= 2.0f;
    vordan.Get()->Heal(amount);
    // Applied again at every tick with its full duration, whether or not that tick was doubled.
    if (params.hasDamageReductionBuff)
      vordan.Get()->ApplyMinionDamageReductionBuff(params.damageReductionPercent, params.buffDuration);
    co_await engine::Delay(MinionSkillRoutines::DelayMs(params.tickInterval), engine::DelayType::Scaled, token);
  }
  _isExecutingRepair = false;
  _repairRoutine = 0;
  // The cooldown runs from the end of the repair, and also starts when the base died partway
  // through.
  _lastRepairTime = engine::SceneTime::time();
  SetRepairVisible(false);
}

void SCVRepairSkill::ExecuteBasicAttack(MinionSkillContext& context, engine::Transform* target) {
  BaseEnemyController* enemy = target->gameObject() != nullptr ? target->gameObject()->GetComponent<BaseEnemyController>() : nullptr;
  // A stealthed enemy ends the attack before any damage or animation. A target without an enemy
  // component is still attacked.
  if (enemy != nullptr && enemy->IsStealthed()) return;
  const auto& base = context.BaseAttackData();
  const float coef = base ? base->arg2 : DEFAULT_ATTACK_COEF;
  // The coefficient is a percentage: damage of 40 at 150 gives 60.
  const float damage = CalculateDamage(context, {}) * coef / 100.0f;
  auto prefab = context.GetSkillData<std::shared_ptr<const engine::GameObjectTemplate>>("ProjectilePrefab", nullptr);
  engine::Transform* firePoint = context.GetSkillData<engine::Ref<engine::Transform>>("FirePoint", {}).Get();
  const engine::Vector2 from = firePoint != nullptr ? firePoint->position() : PositionOf(context);
  // With no prefab the damage lands at once; otherwise the projectile carries it to the target.
  if (!prefab) {
    ApplySingleDamage(target, damage, context.RaceType(), context, true);
  } else {
    MinionProjectile::Fire(prefab, from, target, damage, context.RaceType(), StatKeyOf(context), false);
  }
  auto animator = context.GetSkillData<engine::Ref<engine::Animator>>("Animator", {});
  const int32_t trigger = context.GetSkillData<int32_t>("AttackTrigger", 0);
  // Zero is the value read when no trigger was stored, so it means there is nothing to play.
  if (animator && trigger != 0) animator.Get()->SetTrigger(trigger);
}

void SCVRepairSkill::OnCleanup() {
  _routines.StopAll();
  // Has to come before the references are cleared below, or the repair effect and the animator
  // flag would stay on after an interrupted repair.
  SetRepairVisible(false);
  _isExecutingRepair = false;
  _repairRoutine = 0;
  _routines.SetHost(nullptr);
  _cachedContext = nullptr;
  _cachedRepairEffect = {};
  _cachedAnimator = {};
  _hasIsUsingSkillParam = false;
  _isCacheInitialized = false;
}

}  // namespace game
