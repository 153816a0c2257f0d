/*
 * Runs repeated sniping cycles as timed routines owned by _routines. OnExecute freezes the tuned
 * numbers in a SkillParams and starts CycleRoutine, which picks targets around the Vordan, sends
 * each hit off as a detached DelayedShot and may start a BindTracker per bound enemy. Trackers are
 * routines of their own and can outlast the cycle that started them, while a shot depends on
 * neither. _isExecutingCycle and _lastCycleTime gate the next cycle in CanExecute. OnInitialize
 * must come first because it supplies the host the routines run on, and OnCleanup stops them and
 * drops the cached references.
 */
#include "game/battle/minions/skills/GhostSniperSkill.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/battle/damage/EDebuffType.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/marauder/MarauderController.h"
#include "game/battle/minions/MinionSkillRegistry.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/battle/vordan/BaseController.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/data/units/BattlePresentationDataSO.h"

namespace game {

void GhostSniperSkill::Register() {
  MinionSkillRegistry::Register(EMinionSkillType::GhostSniper, [] { return std::make_unique<GhostSniperSkill>(); });
}

// A missing data row or an arg1 of zero or less falls back to DEFAULT_CYCLE_COOLDOWN, so the wait
// between cycles is never zero.
float GhostSniperSkill::GetSpecialSkillCooldown(MinionSkillContext& context) {
  const auto& base = context.BaseAttackData();
  return base && base->arg1 > 0.0f ? base->arg1 : DEFAULT_CYCLE_COOLDOWN;
}

// The cooldown counts from _lastCycleTime, which CycleRoutine writes when it ends, not when it
// starts. With a 12 s cooldown, a 4 s cycle and the 0.5 s closing wait, cycles start about 16.5 s
// apart.
bool GhostSniperSkill::CanExecute(MinionSkillContext& context) {
  if (!IsInitialized() || _isExecutingCycle) return false;
  if (context.CurrentTarget.Get() == nullptr || !context.IsTargetInRange()) return false;
  return engine::SceneTime::time() - _lastCycleTime >= GetSpecialSkillCooldown(context);
}

void GhostSniperSkill::OnInitialize(MinionSkillContext& context) {
  // Routines from an earlier setup are stopped before the fields they write to are reset.
  _routines.StopAll();
  _cycleRoutine = 0;
  _bindTrackers.clear();
  _isExecutingCycle = false;
  // Starting one default cooldown in the past makes the first cycle available at scene time 0 when
  // the cooldown is 12 s or less.
  _lastCycleTime = -DEFAULT_CYCLE_COOLDOWN;
  _cycleCount = 0;
  _attackedIds.clear();
  _routines.SetHost(context.Controller());
  _cachedVordan = {};
  if (auto* bases = FindBattleService<BaseSystemManager>()) _cachedVordan = engine::Ref<BaseController>(bases->CurrentBase());
  // The loader is registered before the Load below, which asks for a DebuffDataSO under a path
  // made of the folder and the numeric value of EDebuffType::Bind. Renumbering that enum therefore
  // changes which asset is read.
  DebuffDataSO::RegisterAssetLoader();
  const std::string path = std::string(DebuffDataSO::FOLDER) + "/" + std::to_string(static_cast<int32_t>(EDebuffType::Bind));
  auto bind = engine::AssetDatabase::Default().Load<DebuffDataSO>(path);
  _bindBaseDuration = bind ? bind->duration : DEFAULT_BIND_DURATION;
}

// Starts from the base row's values and lets the tier rows adjust them. The interval reduction and
// the bind multiplier are gathered in locals and applied after the loop, so the order of the rows
// does not matter.
GhostSniperSkill::SkillParams GhostSniperSkill::ComputeParams(MinionSkillContext& context) const {
  SkillParams params;
  if (const auto& base = context.BaseAttackData()) {
    params.cycleCooldown = base->arg1;
    params.attackInterval = base->arg2;
    params.damageCoef = base->arg3;
    params.cycleDuration = base->arg4;
  }
  float intervalReduction = 0.0f;
  float bindMultiplier = 1.0f;
  const bool hasTierRows = context.ForEachTierRow([&](const MinionSkillDataSO& row) {
    switch (row.skillRarity) {
      case EMinionRarity::Uncommon:
        // The Uncommon row turns binding on by its mere presence; its two numbers only replace the
        // knockback defaults when they are positive.
        params.hasBind = true;
        if (row.arg1 > 0.0f) params.knockbackForce = row.arg1;
        if (row.arg2 > 0.0f) params.knockbackAreaCoef = row.arg2;
        break;
      case EMinionRarity::Rare:
        params.rareStackPercent = row.arg1 > 0.0f ? row.arg1 : DEFAULT_RARE_STACK_PERCENT;
        params.rareMaxStack = row.arg2 > 0.0f ? row.arg2 : DEFAULT_RARE_MAX_STACK;
        break;
      case EMinionRarity::Epic:
        intervalReduction = row.arg1 > 0.0f ? row.arg1 : DEFAULT_EPIC_INTERVAL_REDUCTION;
        break;
      case EMinionRarity::Legendary:
        params.hasLegendaryDot = true;
        params.legendaryDotCoef = row.arg1 > 0.0f ? row.arg1 : DEFAULT_LEGENDARY_DOT_COEF;
        break;
      case EMinionRarity::Mythic:
        // The row holds a percentage while the default is already a factor: 150 becomes 1.5, the
        // same as DEFAULT_MYTHIC_BIND_MULTIPLIER.
        bindMultiplier = row.arg1 > 0.0f ? row.arg1 / 100.0f : DEFAULT_MYTHIC_BIND_MULTIPLIER;
        break;
      default:
        break;
    }
  });
  if (!hasTierRows) return params;
  // For example 0.8 s less the default 0.25 s gives 0.55 s; a larger reduction stops at 0.1 s.
  params.attackInterval = std::max(params.attackInterval - intervalReduction, MIN_ATTACK_INTERVAL);
  if (params.hasBind) {
    // A multiplier below 1 counts as 1, so a bind is never shortened. A base of 3 s with a factor
    // of 1.5 gives 4.5 s.
    params.bindDuration = _bindBaseDuration * (bindMultiplier > 1.0f ? bindMultiplier : 1.0f);
    auto* slots = FindBattleService<UnitSpawnManager>();
    params.isMarauderDeployed = slots != nullptr && slots->GetUnitOfType<MarauderController>() != nullptr;
  }
  return params;
}

// The target only has to exist; CycleRoutine chooses whom to shoot by itself. The busy flag is set
// before the routine starts, so CanExecute refuses a second cycle from then on.
void GhostSniperSkill::OnExecute(MinionSkillContext& context, engine::Transform* target) {
  if (target == nullptr) return;
  context.DidExecuteSpecialSkill = true;
  _isExecutingCycle = true;
  const SkillParams params = ComputeParams(context);
  _cachedAnimator = context.GetSkillData<engine::Ref<engine::Animator>>("Animator", {});
  _attackTriggerHash = context.GetSkillData<int32_t>("AttackTrigger", 0);
  // Without a host no routine can run, so the attempt ends here but still starts the cooldown.
  if (_routines.Host() == nullptr) {
    _isExecutingCycle = false;
    _lastCycleTime = engine::SceneTime::time();
    return;
  }
  // The routine keeps a pointer to the context, which must stay valid until the routine has ended
  // or OnCleanup has stopped it. The params are copied, so later changes in the data do not reach
  // a running cycle.
  MinionSkillContext* shared = &context;
  _cycleRoutine =
      _routines.Start([this, shared, params](engine::CancellationToken token) { return CycleRoutine(shared, params, token); });
}

engine::Vector2 GhostSniperSkill::VordanPosition() {
  BaseController* vordan = _cachedVordan.Get();
  // The base is looked up again when the cached one is gone or dead. Whatever the lookup returns
  // is used without another alive test, and with no base at all a default Vector2 stands in.
  if (vordan == nullptr || !vordan->IsAlive()) {
    auto* bases = FindBattleService<BaseSystemManager>();
    _cachedVordan = engine::Ref<BaseController>(bases != nullptr ? bases->CurrentBase() : nullptr);
    vordan = _cachedVordan.Get();
  }
  return vordan != nullptr ? vordan->transform()->position() : engine::Vector2{};
}

BaseEnemyController* GhostSniperSkill::ChooseTarget(const std::vector<BaseEnemyController*>& candidates,
                                                    engine::Vector2 vordan) const {
  BaseEnemyController* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (BaseEnemyController* enemy : candidates) {
    if (enemy == nullptr || !enemy->IsAlive() || enemy->IsStealthed()) continue;
    if (_attackedIds.count(enemy->GetInstanceID()) != 0) continue;
    const float distance = engine::Vector2::Distance(enemy->Position(), vordan);
    // The strict comparison keeps the earlier candidate when two are equally far away.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = enemy;
    }
  }
  return best;
}

engine::Task<> GhostSniperSkill::CycleRoutine(MinionSkillContext* context, SkillParams params,
                                              engine::CancellationToken token) {
  // Damage is calculated once, so all shots of a cycle share one result. With three finished
  // cycles at 40 percent each and a coefficient of 1200, a shot deals hitDamage * (120 + 1200) /
  // 100, or 13.2 times hitDamage. The bonus reaches the default cap of 400 after ten cycles.
  const float hitDamage = CalculateDamageResult(*context, {}, 0.0f, DEFAULT_CRIT_MULTIPLIER).finalDamage;
  const float stack = params.rareStackPercent > 0.0f
                          ? std::min(params.rareStackPercent * static_cast<float>(_cycleCount), params.rareMaxStack)
                          : 0.0f;
  const float shotDamage = hitDamage * (stack + params.damageCoef) / 100.0f;
  float elapsed = 0.0f;
  _attackedIds.clear();
  const engine::Vector2 vordan = VordanPosition();
  auto* detection = FindBattleService<DetectionManager>();
  // Owner, race and stat key are taken out of the context here so that a shot in flight does not
  // need it.
  const engine::Ref<engine::Transform> owner(context->Transform());
  const EUnitRaceType race = context->RaceType();
  const int32_t statKey = StatKeyOf(*context);
  // elapsed adds up the planned intervals instead of measuring time. With 4 s and 0.8 s that makes
  // five shots, at 0, 0.8, 1.6, 2.4 and 3.2 s.
  while (elapsed < params.cycleDuration) {
    if (detection == nullptr) break;
    std::vector<BaseEnemyController*> candidates = detection->GetEnemiesInRangeFromPosition(vordan, CANDIDATE_RANGE, false);
    if (candidates.empty()) break;
    BaseEnemyController* chosen = ChooseTarget(candidates, vordan);
    if (chosen == nullptr) {
      for (BaseEnemyController* enemy : candidates) {
        if (enemy != nullptr && !enemy->IsAlive()) _attackedIds.erase(enemy->GetInstanceID());
      }
      chosen = ChooseTarget(candidates, vordan);
    }
    if (chosen == nullptr) break;
    // An enemy counts as shot when the shot is fired, even if it later fails to land.
    _attackedIds.insert(chosen->GetInstanceID());
    if (_cachedAnimator && _attackTriggerHash != 0) _cachedAnimator.Get()->SetTrigger(_attackTriggerHash);
    engine::Ref<BaseEnemyController> enemy(chosen);
    const engine::Vector2 at = chosen->Position();
    // The bind takes hold at firing time, before the shot itself lands.
    if (params.hasBind) {
      if (DebuffController* debuffs = chosen->GetDebuffController()) {
        debuffs->ApplyDebuff(EDebuffType::Bind, 1.0f, 1, shotDamage, nullptr, params.bindDuration, 1.0f);
        // A tracker is only needed for the damage over time or the closing blast; a plain bind
        // runs without one.
        if ((params.hasLegendaryDot || params.isMarauderDeployed) && enemy.Get() != nullptr) {
          const float duration = params.bindDuration;
          const int32_t tracker = _routines.Start([this, context, enemy, duration, hitDamage,
                                                   params](engine::CancellationToken inner) {
            return BindTracker(context, enemy, duration, hitDamage, params, inner);
          });
          if (tracker != 0) _bindTrackers.push_back(tracker);
        }
      }
      PlayEffect(EEffectType::MinionGhostSkillHit, at);
    }
    // The shot is tied to the life of the host object, not to the cycle's token, so stopping the
    // cycle does not call back shots already fired.
    DelayedShot(owner, enemy, shotDamage, race, statKey,
                engine::GetCancellationTokenOnDestroy(_routines.Host()))
        .Forget();
    co_await engine::Delay(MinionSkillRoutines::DelayMs(params.attackInterval), engine::DelayType::Scaled, token);
    elapsed += params.attackInterval;
  }
  // Leaving the loop early also gets here, so a cycle cut short for lack of targets still raises
  // the damage of the next one.
  ++_cycleCount;
  co_await engine::Delay(MinionSkillRoutines::DelayMs(CYCLE_END_WAIT), engine::DelayType::Scaled, token);
  _isExecutingCycle = false;
  _cycleRoutine = 0;
  _lastCycleTime = engine::SceneTime::time();
}

engine::Task<> GhostSniperSkill::DelayedShot(engine::Ref<engine::Transform> owner,
                                             engine::Ref<BaseEnemyController> enemy, float damage, EUnitRaceType race,
                                             int32_t statKey, engine::CancellationToken token) {
  co_await engine::Delay(MinionSkillRoutines::DelayMs(SHOT_TRAVEL_TIME), engine::DelayType::Scaled, token);
  BaseEnemyController* target = enemy.Get();
  // The owner is needed for the position handed to TakeDamage, so a shot whose owner has gone does
  // nothing.
  if (target == nullptr || !target->IsAlive() || owner.Get() == nullptr) co_return;
  PlayEffect(EEffectType::MinionGhostHit, target->Position(), target->transform());
  target->TakeDamage(damage, race, statKey, owner.Get()->position());
}

// Waits out the bind in steps of one second, with a shorter last step for the remainder. A 4.5 s
// bind has four full steps, which can deal damage, and a 0.5 s step, which does not.
engine::Task<> GhostSniperSkill::BindTracker(MinionSkillContext* context, engine::Ref<BaseEnemyController> enemy,
                                             float duration, float hitDamage, SkillParams params,
                                             engine::CancellationToken token) {
  float elapsed = 0.0f;
  bool died = false;
  engine::Vector2 lastPosition = enemy.Get() != nullptr ? enemy.Get()->Position() : engine::Vector2{};
  while (elapsed < duration) {
    const float remaining = duration - elapsed;
    const bool fullSecond = remaining >= 1.0f;
    co_await engine::Delay(MinionSkillRoutines::DelayMs(fullSecond ? 1.0f : remaining), engine::DelayType::Scaled, token);
    elapsed = fullSecond ? elapsed + 1.0f : duration;
    // If the enemy is gone, the blast goes to lastPosition, its place at the latest check before
    // that.
    if (enemy.Get() == nullptr || !enemy.Get()->IsAlive()) {
      died = true;
      break;
    }
    lastPosition = enemy.Get()->Position();
    // The tick uses hitDamage without the stacking bonus; a coefficient of 1000 makes it ten times
    // hitDamage.
    if (params.hasLegendaryDot && fullSecond)
      ApplySingleDamage(enemy.Get()->transform(), hitDamage * params.legendaryDotCoef / 100.0f, context->RaceType(),
                        *context, false);
  }
  if (!params.isMarauderDeployed) co_return;
  const float blast = hitDamage * params.knockbackAreaCoef / 100.0f;
  if (died) {
    ApplyAreaDamage(lastPosition, BLAST_RADIUS, blast, context->RaceType(), *context, false);
    PlayEffect(EEffectType::MinionGhostSkillRange, lastPosition);
    co_return;
  }
  // The position is read before the knockback, so the blast is centred where the bind ended and
  // not where the push sends the enemy.
  const engine::Vector2 at = enemy.Get()->Position();
  engine::Vector2 away = at - VordanPosition();
  // An enemy practically on top of the Vordan has no usable direction, and dividing by its
  // near-zero length would give a meaningless one.
  away = away.sqrMagnitude() > 1e-10f ? away / std::sqrt(away.sqrMagnitude()) : engine::Vector2{};
  enemy.Get()->ApplyKnockback(away, params.knockbackForce);
  ApplyAreaDamage(at, BLAST_RADIUS, blast, context->RaceType(), *context, false);
  PlayEffect(EEffectType::MinionGhostSkillRange, at);
}

void GhostSniperSkill::OnCleanup() {
  if (_routines.Host() != nullptr) {
    if (_cycleRoutine != 0) _routines.Stop(_cycleRoutine);
    for (int32_t tracker : _bindTrackers) _routines.Stop(tracker);
  }
  // Routines are stopped before the host is detached and the state they use is cleared.
  _routines.StopAll();
  _bindTrackers.clear();
  _isExecutingCycle = false;
  _cycleRoutine = 0;
  _routines.SetHost(nullptr);
  _cachedVordan = {};
  _cachedAnimator = {};
  _attackTriggerHash = 0;
  _attackedIds.clear();
  // The damage built up over finished cycles is lost here.
  _cycleCount = 0;
}

}  // namespace game
