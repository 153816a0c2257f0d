/*
 * Runs a timed hero buff and a ticking damage area from one skill, each with its own readiness
 * test. CanExecute passes when either is ready, and OnExecute tests them again to decide which to
 * start. Both use routines on the minion's controller: one clears the buff after its duration, the
 * other deals the area's ticks. `_isExecutingArea` blocks new executions until the area routine
 * ends or OnCleanup stops it.
 */
#include "game/battle/minions/skills/MedicHeroBuffSkill.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/minions/MinionSkillRegistry.h"

namespace game {

void MedicHeroBuffSkill::Register() {
  MinionSkillRegistry::Register(EMinionSkillType::MedicHeroBuff, [] { return std::make_unique<MedicHeroBuffSkill>(); });
}

float MedicHeroBuffSkill::GetSkillCooldown(MinionSkillContext& context) {
  return context.TierCooldown(DEFAULT_BUFF_COOLDOWN);
}

// Starts from the defaults and folds in the tier rows; an argument of 0 or less changes nothing.
// Uncommon replaces values while Rare, Epic and Mythic add to them, so the Uncommon row has to be
// visited first or it would wipe out their bonuses. Uncommon arg2 = 30 with Rare arg1 = 10 gives
// 40% damage; Rare alone gives 20 + 10 = 30%.
MedicHeroBuffSkill::BuffParams MedicHeroBuffSkill::ComputeBuffParams(MinionSkillContext& context) {
  BuffParams params;
  context.ForEachTierRow([&](const MinionSkillDataSO& row) {
    switch (row.skillRarity) {
      case EMinionRarity::Uncommon:
        if (row.arg2 > 0.0f) params.damagePercent = row.arg2;
        if (row.arg3 > 0.0f) params.cooldownAccelPercent = row.arg3;
        if (row.arg4 > 0.0f) params.duration = row.arg4;
        break;
      case EMinionRarity::Rare:
        if (row.arg1 > 0.0f) params.damagePercent += row.arg1;
        break;
      case EMinionRarity::Epic:
        if (row.arg1 > 0.0f) params.cooldownAccelPercent += row.arg1;
        break;
      case EMinionRarity::Legendary:
        if (row.arg1 > 0.0f) params.critChanceBonus = row.arg1;
        break;
      case EMinionRarity::Mythic:
        if (row.arg1 > 0.0f) params.duration += row.arg1;
        break;
      default:
        break;
    }
  });
  return params;
}

// Computed once per area, so its ticks all deal the same damage even if the minion's stats change
// meanwhile. Base damage 200 with the default coefficient 39 gives 0.39 x 200 = 78 per tick.
MedicHeroBuffSkill::AreaParams MedicHeroBuffSkill::ComputeAreaParams(MinionSkillContext& context) {
  AreaParams params;
  float tickCoef = DEFAULT_TICK_COEF;
  if (const auto& base = context.BaseAttackData()) {
    params.tickInterval = base->arg2;
    tickCoef = base->arg3;
    params.duration = base->arg4;
    if (base->arg5 > 0.0f) params.radius = base->arg5;
  }
  const float baseDamage = CalculateDamageResult(context, {}, 0.0f, DEFAULT_CRIT_MULTIPLIER).finalDamage;
  params.tickDamage = tickCoef / 100.0f * baseDamage;
  engine::Log::Info(engine::Format(
      "[MedicHeroBuffSkill] CalculateAreaParams - baseDamage: {0}, tickCoef: {1}, tickDamage: {2}, radius: {3}, "
      "minionId: {4}",
      baseDamage, tickCoef, params.tickDamage, params.radius, context.Data() ? context.Data()->id : 0));
  return params;
}

// Needs a tier row as well as an elapsed cooldown. Until the first buff the time counts from scene
// time 0, so a 12 second cooldown is first ready at scene time 12.
bool MedicHeroBuffSkill::CanUseHeroBuffSkill(MinionSkillContext& context) const {
  if (!context.GetSkillDataByRarity(false)) return false;
  return GetSkillCooldown(context) <= engine::SceneTime::time() - _lastSkillTime;
}

// True when either action is ready, without telling which. The buff needs no target, so callers
// may pass a null one to Execute.
bool MedicHeroBuffSkill::CanExecute(MinionSkillContext& context) {
  if (!IsInitialized() || _isExecutingArea) return false;
  if (context.CurrentTarget.Get() != nullptr && context.IsCooldownReady()) return true;
  return CanUseHeroBuffSkill(context);
}

void MedicHeroBuffSkill::Execute(MinionSkillContext& context, engine::Transform* target) {
  if (CanExecute(context)) OnExecute(context, target);
}

void MedicHeroBuffSkill::OnInitialize(MinionSkillContext& context) {
  // Routines of an earlier initialization stop before their ids are reset; 0 means that no routine
  // is held.
  _routines.StopAll();
  _lastSkillTime = 0.0f;
  _isExecutingArea = false;
  _areaRoutine = 0;
  _buffTimer = 0;
  _routines.SetHost(context.Controller());
}

// Both actions can start in one call, the buff first. The attack cooldown is stamped when the area
// begins, so it already runs while the area is ticking.
void MedicHeroBuffSkill::OnExecute(MinionSkillContext& context, engine::Transform* target) {
  if (CanUseHeroBuffSkill(context)) ExecuteHeroBuffSkill(context);
  if (target != nullptr && !_isExecutingArea && context.IsCooldownReady()) {
    context.LastAttackTime = engine::SceneTime::time();
    ExecuteAreaAttack(context, target->position());
  }
}

void MedicHeroBuffSkill::ExecuteHeroBuffSkill(MinionSkillContext& context) {
  context.DidExecuteSpecialSkill = true;
  const BuffParams params = ComputeBuffParams(context);
  if (auto* damage = FindBattleService<DamageCalculationManager>())
    damage->ApplyMinionHeroBuff(params.damagePercent, params.cooldownAccelPercent, params.critChanceBonus,
                                params.duration);
  if (_routines.Host() != nullptr) {
    // A recast replaces the pending timer. With a 15 second buff and a 12 second cooldown, the old
    // timer would otherwise clear the second buff 3 seconds after it began.
    if (_buffTimer != 0) _routines.Stop(_buffTimer);
    const float duration = params.duration;
    _buffTimer = _routines.Start([this, duration](engine::CancellationToken token) { return BuffTimer(duration, token); });
  }
  _lastSkillTime = engine::SceneTime::time();
}

// Clears the buff after the scaled delay and gives up its id, so the next cast does not try to
// stop a finished routine.
engine::Task<> MedicHeroBuffSkill::BuffTimer(float duration, engine::CancellationToken token) {
  co_await engine::Delay(MinionSkillRoutines::DelayMs(duration), engine::DelayType::Scaled, token);
  if (auto* damage = FindBattleService<DamageCalculationManager>()) damage->ClearMinionHeroBuff();
  _buffTimer = 0;
}

void MedicHeroBuffSkill::ExecuteAreaAttack(MinionSkillContext& context, engine::Vector2 position) {
  const AreaParams params = ComputeAreaParams(context);
  if (_routines.Host() == nullptr) {
    engine::Log::Warning("[MedicHeroBuffSkill] 코루틴 호스트가 없어 영역 공격을 시작할 수 없습니다.");
    return;
  }
  _isExecutingArea = true;
  // The routine keeps this pointer across frames, so the context must outlive it; OnCleanup stops
  // the routine. The position is a copy, so the area stays put when the target moves or dies.
  MinionSkillContext* shared = &context;
  _areaRoutine = _routines.Start([this, shared, position, params](engine::CancellationToken token) {
    return AreaRoutine(shared, position, params, token);
  });
}

// The first tick lands at once and the end time is tested only between delays. A duration of 2
// with an interval of 0.5 ticks at about 0, 0.5, 1 and 1.5. A duration of 2.2 adds a tick at 2 and
// keeps the skill busy until about 2.5.
engine::Task<> MedicHeroBuffSkill::AreaRoutine(MinionSkillContext* context, engine::Vector2 position,
                                               AreaParams params, engine::CancellationToken token) {
  const float endTime = engine::SceneTime::time() + params.duration;
  auto prefab = context->GetSkillData<std::shared_ptr<const engine::GameObjectTemplate>>("AreaEffectPrefab", nullptr);
  engine::Log::Info(engine::Format("[MedicHeroBuffSkill] AreaEffectPrefab: {0}, 위치: ({1}, {2})",
                                   prefab ? prefab->name() : std::string("null"), position.x, position.y));
  engine::Ref<engine::GameObject> effect;
  if (prefab) {
    engine::GameObject* instance = engine::Object::Instantiate(*prefab);
    if (instance != nullptr) {
      instance->transform()->SetPosition(position);
      instance->transform()->SetDepth(AREA_EFFECT_DEPTH);
      engine::Log::Info(engine::Format("[MedicHeroBuffSkill] 이펙트 생성됨: {0}, 위치: ({1}, {2}, {3})", instance->name(),
                                       position.x, position.y, instance->transform()->depth()));
      instance->transform()->SetLocalScale({AREA_EFFECT_SCALE, AREA_EFFECT_SCALE});
      std::vector<engine::ParticleSystem*> particles = instance->GetComponentsInChildren<engine::ParticleSystem>(true);
      engine::Log::Info(engine::Format("[MedicHeroBuffSkill] 파티클 수: {0}", static_cast<int32_t>(particles.size())));
      for (engine::ParticleSystem* particle : particles) particle->Play();
      effect = engine::Ref<engine::GameObject>(instance);
    }
  } else {
    engine::Log::Warning("[MedicHeroBuffSkill] AreaEffectPrefab이 없습니다. 이펙트 없이 진행합니다.");
  }
  // The effect goes with the routine, also when the routine is stopped.
  struct EffectOwner {
    // A local of the coroutine, so its destructor runs on a normal end and when the coroutine is
    // torn down early. The reference test covers an effect that was already destroyed elsewhere.
    engine::Ref<engine::GameObject> effect;
    ~EffectOwner() {
      if (effect) engine::Object::Destroy(effect.Get());
    }
  } owner{effect};
  while (engine::SceneTime::time() < endTime) {
    ApplyAreaDamageExcludingStealth(*context, position, params.radius, params.tickDamage);
    co_await engine::Delay(MinionSkillRoutines::DelayMs(params.tickInterval), engine::DelayType::Scaled, token);
  }
  // Reached only when the area runs to its end; after a stop, OnCleanup resets these two instead.
  _areaRoutine = 0;
  _isExecutingArea = false;
}

void MedicHeroBuffSkill::ApplyAreaDamageExcludingStealth(MinionSkillContext& context, engine::Vector2 center,
                                                         float radius, float damage) {
  auto* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return;
  // The hits work on a copy made of references, because damage may kill or remove enemies while
  // the loop runs. Each one is looked up and tested again just before its own hit.
  std::vector<engine::Ref<BaseEnemyController>> enemies;
  for (BaseEnemyController* enemy : detection->GetEnemiesInRangeFromPosition(center, radius, false))
    enemies.emplace_back(enemy);
  const int32_t key = StatKeyOf(context);
  for (const auto& ref : enemies) {
    BaseEnemyController* enemy = ref.Get();
    if (enemy == nullptr || !enemy->IsAlive() || enemy->IsStealthed()) continue;
    enemy->TakeDamage(damage, context.RaceType(), key, center);
  }
}

void MedicHeroBuffSkill::OnCleanup() {
  // The buff timer dies here with the other routines, so the buff has to be cleared directly on
  // the next line or it would lose the timer that ends it.
  _routines.StopAll();
  if (auto* damage = FindBattleService<DamageCalculationManager>()) damage->ClearMinionHeroBuff();
  _isExecutingArea = false;
  _areaRoutine = 0;
  _buffTimer = 0;
  _routines.SetHost(nullptr);
}

}  // namespace game
