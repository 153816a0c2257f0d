/*
 * Fires homing shots in two ways, quick basic shots or a paced volley, using the shot and routine
 * helpers inherited from HomingShotSkill. OnExecute picks the volley when its cooldown has run out
 * and tier data exists, freezes the numbers from ComputeSkillParams and hands them to the
 * VolleyAsync coroutine. From then on _isExecutingSkill blocks further attacks, and both ways of
 * running the volley close with FinishSkill.
 */
#include "game/battle/minions/skills/TurtleProjectileSkill.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Saturate.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/battle/minions/MinionSkillRegistry.h"

namespace game {

namespace {

// A living enemy that has gone into stealth still passes, so the volley stays on it.
bool TurtleTargetAlive(engine::Transform* target) {
  if (target == nullptr || target->gameObject() == nullptr) return false;
  auto* enemy = target->gameObject()->GetComponent<BaseEnemyController>();
  return enemy != nullptr && enemy->IsAlive();
}

}  // namespace

void TurtleProjectileSkill::Register() {
  MinionSkillRegistry::Register(EMinionSkillType::TurtleProjectile, [] { return std::make_unique<TurtleProjectileSkill>(); });
}

float TurtleProjectileSkill::GetBasicAttackCooldown(const MinionSkillContext& context) {
  const auto& base = context.BaseAttackData();
  return base ? base->arg1 : DEFAULT_BASIC_COOLDOWN;
}

// Tier values are gathered in locals and combined after the loop, so the order in which the rows
// arrive doesn't matter. Percentages are added before scaling: a base of 50 with the default 380
// and a Rare bonus of 20 gives 50 * 400 / 100 = 200.
TurtleProjectileSkill::SkillParams TurtleProjectileSkill::ComputeSkillParams(MinionSkillContext& context) {
  SkillParams params;
  const float d = CalculateDamage(context, {});
  float percent = DEFAULT_SKILL_PERCENT;
  float rareBonus = 0.0f;
  int32_t epicShots = 0;
  float legendaryCoef = 0.0f;
  context.ForEachTierRow([&](const MinionSkillDataSO& row) {
    switch (row.skillRarity) {
      case EMinionRarity::Uncommon:
        if (row.arg2 > 0.0f) params.attackCount = engine::SaturateFloatToInt32(row.arg2);
        if (row.arg3 > 0.0f) percent = row.arg3;
        if (row.arg4 > 0.0f) params.attackDelay = row.arg4;
        break;
      case EMinionRarity::Rare:
        if (row.arg1 > 0.0f) rareBonus = row.arg1;
        break;
      case EMinionRarity::Epic:
        if (row.arg1 > 0.0f) epicShots = engine::SaturateFloatToInt32(row.arg1);
        break;
      case EMinionRarity::Legendary:
        legendaryCoef = row.arg1;
        if (row.arg2 > 0.0f) params.aoeRadius = row.arg2;
        break;
      case EMinionRarity::Mythic:
        if (row.arg1 > 0.0f) params.critChance = row.arg1;
        break;
      default:
        break;
    }
  });
  params.attackCount += epicShots;
  params.damage = d * (rareBonus + percent) / 100.0f;
  // A Legendary coefficient of zero or less switches the explosion off, even if the row set a
  // radius.
  params.hasAoE = legendaryCoef > 0.0f;
  params.aoeDamage = params.hasAoE ? d * legendaryCoef / 100.0f : 0.0f;
  return params;
}

void TurtleProjectileSkill::FireTrigger(MinionSkillContext& context, const char* key) {
  engine::Animator* animator = context.GetSkillData<engine::Ref<engine::Animator>>("Animator", {}).Get();
  const int32_t trigger = context.GetSkillData<int32_t>(key, 0);
  // Zero is the value read when no trigger was stored under the key, so it means there is nothing
  // to play.
  if (animator != nullptr && trigger != 0) animator->SetTrigger(trigger);
}

// critChance is in percent: 25 makes draws below 0.25 critical, turning 200 damage into 300. At
// zero no random number is drawn.
float TurtleProjectileSkill::RollDamage(const SkillParams& params) {
  if (params.critChance > 0.0f && BaseMinionController::MinionRandom().Value() < params.critChance / 100.0f)
    return params.damage * CRIT_MULTIPLIER;
  return params.damage;
}

void TurtleProjectileSkill::OnExecute(MinionSkillContext& context, engine::Transform* target) {
  if (target == nullptr) return;
  // Without tier data the basic shots go on even when the cooldown is over.
  const bool skillDue = SkillCooldown(context) <= engine::SceneTime::time() - _lastSkillTime &&
                        context.GetSkillDataByRarity(false).has_value();
  if (!skillDue) {
    FireBasicShots(context, target, ComputeBasicShots(context, DEFAULT_BASIC_PERCENT));
    FireTrigger(context, "AttackTrigger");
    return;
  }
  context.DidExecuteSpecialSkill = true;
  _isExecutingSkill = true;
  const SkillParams params = ComputeSkillParams(context);
  engine::Ref<engine::Transform> first(target);
  if (_routines.Host() != nullptr) {
    _skillRoutine = _routines.Start([this, params, first](engine::CancellationToken token) { return VolleyAsync(params, first, token); });
  } else {
    // No host means no waiting between shots, so all of them leave within this call, each checking
    // that its target still lives.
    for (int32_t i = 0; i < params.attackCount; ++i) {
      engine::Transform* aim = TurtleTargetAlive(first.Get()) ? first.Get() : FindTarget(context);
      if (aim == nullptr) break;
      FireProjectile(context, aim, params.damage, true);
    }
    FinishSkill();
  }
  FireTrigger(context, "SkillTrigger");
}

// With the defaults of 3 shots, 5 seconds apart, and a basic cooldown of 2, shots leave at 0, 5
// and 10 and the skill finishes at 12. A replacement target is kept for the following shots until
// it dies too.
engine::Task<> TurtleProjectileSkill::VolleyAsync(SkillParams params, engine::Ref<engine::Transform> target,
                                                  engine::CancellationToken token) {
  MinionSkillContext& context = *_context;
  engine::Ref<engine::Transform> current = target;
  for (int32_t i = 0; i < params.attackCount; ++i) {
    if (!TurtleTargetAlive(current.Get())) current = engine::Ref<engine::Transform>(FindTarget(context));
    // Finding nobody ends the volley early, but the closing wait and FinishSkill still run, so the
    // minion isn't left marked as executing.
    if (!current) break;
    // Each shot rolls its own critical; the explosion damage is passed on unrolled.
    FireProjectile(context, current.Get(), RollDamage(params), true, params.hasAoE ? params.aoeDamage : 0.0f,
                   params.aoeRadius);
    // The last shot skips this pause because the basic cooldown below takes its place.
    if (i + 1 < params.attackCount) co_await engine::Delay(MinionSkillRoutines::DelayMs(params.attackDelay), engine::DelayType::Scaled, token);
  }
  co_await engine::Delay(MinionSkillRoutines::DelayMs(GetBasicAttackCooldown(context)), engine::DelayType::Scaled, token);
  FinishSkill();
}

}  // namespace game
