/*
 * Turns a minion skill's request to fire into damage on enemies and hit effects. Initialize has to
 * run first, since until then CanExecute refuses and OnUpdate does nothing. Execute passes the
 * gate again, stamps the attack time and hands over to the subclass's OnExecute, which typically
 * computes a damage result and passes it to one of the apply methods. Services are looked up on
 * each call, and a missing one leads to a fallback value, a null target, no hits or no effect. The
 * hit-effect mapping is the one piece of state that all skills share.
 */
#include "game/battle/minions/BaseMinionSkill.h"

#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/battle/minions/MinionManager.h"
#include "game/data/meta/MinionAssetRecords.h"

namespace game {

namespace {

// Keeping loaded apart from mapping tells "not tried yet" from "tried and got nothing".
struct EffectMappingState {
  std::shared_ptr<MinionSkillEffectMappingSO> mapping;
  bool loaded = false;
};

EffectMappingState& Mapping() {
  static EffectMappingState state;
  return state;
}

// Gives null for a missing target, an object without an enemy component and an enemy no longer
// alive, so callers need a single check.
BaseEnemyController* LivingEnemyOf(engine::Transform* target) {
  if (target == nullptr || target->gameObject() == nullptr) return nullptr;
  auto* enemy = target->gameObject()->GetComponent<BaseEnemyController>();
  return enemy != nullptr && enemy->IsAlive() ? enemy : nullptr;
}

// The given position, or the current target's when the given one is zero and there is a target.
engine::Vector2 AimedAt(MinionSkillContext& context, engine::Vector2 targetPosition) {
  // The test is on the squared length, so anything within 0.00001 of the origin counts as not
  // given. A real aim point exactly at the origin is therefore replaced by the current target's
  // position whenever there is one.
  if (targetPosition.sqrMagnitude() < 1e-10f) {
    if (engine::Transform* target = context.CurrentTarget.Get()) return target->position();
  }
  return targetPosition;
}

// A rental minion strikes with its rental attack; an owned one with none given.
std::optional<float> OverrideAttack(MinionSkillContext& context) {
  // An empty result leaves the attack value to the damage service.
  if (context.IsRental()) return context.RentalAttack();
  return std::nullopt;
}

}  // namespace

void BaseMinionSkill::ResetEffectMapping() { Mapping() = EffectMappingState{}; }

int32_t BaseMinionSkill::StatKeyOf(const MinionSkillContext& context) {
  BaseMinionController* controller = context.Controller();
  return controller != nullptr ? controller->MinionStatKey() : 0;
}

engine::Vector2 BaseMinionSkill::PositionOf(const MinionSkillContext& context) {
  engine::Transform* self = context.Transform();
  return self != nullptr ? self->position() : engine::Vector2{};
}

// Missing special-skill data and a zero or negative arg1 both come out as 0.
float BaseMinionSkill::GetSpecialSkillCooldown(MinionSkillContext& context) {
  const auto& special = context.SpecialSkillData();
  return special && special->arg1 > 0.0f ? special->arg1 : 0.0f;
}

// The flag is set before the hook, so OnInitialize already sees an initialized skill.
void BaseMinionSkill::Initialize(MinionSkillContext& context) {
  _isInitialized = true;
  OnInitialize(context);
}

bool BaseMinionSkill::CanExecute(MinionSkillContext& context) {
  if (!_isInitialized) return false;
  // With a target in range the base cooldown decides. With no target, or one out of range, a skill
  // that needs no enemy gets past without the cooldown being asked, so OnCanExecute is then its
  // only brake.
  if (context.CurrentTarget.Get() != nullptr && context.IsTargetInRange()) {
    if (!context.IsCooldownReady()) return false;
  } else if (RequiresEnemyForSpecialSkill()) {
    return false;
  }
  return OnCanExecute(context);
}

void BaseMinionSkill::Execute(MinionSkillContext& context, engine::Transform* target) {
  if (!CanExecute(context)) return;
  // Stamped before the hook runs, so the attack time moves on even when OnExecute returns without
  // hitting anything.
  context.LastAttackTime = engine::SceneTime::time();
  OnExecute(context, target);
}

void BaseMinionSkill::OnUpdate(MinionSkillContext& context) {
  if (_isInitialized) OnSkillUpdate(context);
}

void BaseMinionSkill::Cleanup() {
  _isInitialized = false;
  OnCleanup();
}

MinionDamageResult BaseMinionSkill::CalculateDamageResult(MinionSkillContext& context, engine::Vector2 targetPosition,
                                                          float criticalChance, float criticalMultiplier) {
  targetPosition = AimedAt(context, targetPosition);
  const int32_t minionId = context.Data() ? context.Data()->id : 0;
  DamageCalculationManager* damage = FindBattleService<DamageCalculationManager>();
  // Without the damage service nothing is rolled: criticalChance is ignored, the result is marked
  // as not critical, and base and final damage are equal. A rental with attack 120 yields 120 for
  // both; an owned minion with no minion manager yields 50.
  if (damage == nullptr) {
    float base = FALLBACK_DAMAGE;
    if (context.IsRental()) {
      base = context.RentalAttack();
    } else if (auto* minions = FindBattleService<MinionManager>()) {
      base = minions->GetMinionAtkCoefficient(minionId);
    }
    return MinionDamageResult(base, base, false, minionId, 1.0f, 0.0f, criticalMultiplier);
  }
  return damage->CalculateMinionDamage(minionId, targetPosition, criticalChance, criticalMultiplier,
                                       OverrideAttack(context));
}

MinionDamageResult BaseMinionSkill::CalculateDamageResultWithCoefficient(MinionSkillContext& context,
                                                                         float damageCoefficient,
                                                                         engine::Vector2 targetPosition,
                                                                         float criticalChance,
                                                                         float criticalMultiplier) {
  DamageCalculationManager* damage = FindBattleService<DamageCalculationManager>();
  if (damage == nullptr) {
    MinionDamageResult result = CalculateDamageResult(context, targetPosition, criticalChance, criticalMultiplier);
    // The coefficient is a percentage. Starting from the fallback 50, a coefficient of 150 gives
    // 50 * 1.5 = 75 for both base and final damage. This branch passes the target position on
    // unresolved because CalculateDamageResult resolves it itself.
    result.baseDamage *= damageCoefficient / 100.0f;
    result.finalDamage *= damageCoefficient / 100.0f;
    return result;
  }
  return damage->CalculateMinionDamageWithCoefficient(context.Data() ? context.Data()->id : 0, damageCoefficient,
                                                      AimedAt(context, targetPosition), criticalChance,
                                                      criticalMultiplier, OverrideAttack(context));
}

// A critical chance of 0 is passed, so the multiplier is only there to fill the parameter.
float BaseMinionSkill::CalculateDamage(MinionSkillContext& context, engine::Vector2 targetPosition) {
  return CalculateDamageResult(context, targetPosition, 0.0f, DEFAULT_CRIT_MULTIPLIER).finalDamage;
}

engine::Transform* BaseMinionSkill::FindTarget(MinionSkillContext& context) {
  engine::Transform* self = context.Transform();
  auto* detection = FindBattleService<DetectionManager>();
  if (self == nullptr || detection == nullptr) return nullptr;
  // Without minion data the search uses the context's default range.
  const float range = context.Data() ? context.Data()->range : MinionSkillContext::DefaultRange;
  BaseEnemyController* enemy = detection->GetNearestEnemyFromPosition(self->position(), range, false);
  return enemy != nullptr ? enemy->transform() : nullptr;
}

int32_t BaseMinionSkill::ApplyAreaDamage(engine::Vector2 center, float radius, float damage, EUnitRaceType race,
                                         MinionSkillContext& context, bool playHitEffect, bool includeStealthed) {
  auto* detection = FindBattleService<DetectionManager>();
  if (context.Transform() == nullptr || detection == nullptr) return 0;
  const int32_t key = StatKeyOf(context);
  const engine::Vector2 source = PositionOf(context);
  int32_t hits = 0;
  // The enemies are held through Refs because a hit may have side effects on others in the list.
  // Each one is looked up again just before its turn, and those that are gone, dead or now outside
  // the radius are skipped and not counted.
  std::vector<engine::Ref<BaseEnemyController>> enemies;
  for (BaseEnemyController* enemy : detection->GetEnemiesInRangeFromPosition(center, radius, includeStealthed))
    enemies.emplace_back(enemy);
  for (const auto& ref : enemies) {
    BaseEnemyController* enemy = ref.Get();
    if (enemy == nullptr || !enemy->IsAlive()) continue;
    if (engine::Vector2::Distance(enemy->Position(), center) > radius) continue;
    // The position is copied before the damage, so the effect appears where the enemy stood when
    // it was hit.
    const engine::Vector2 at = enemy->Position();
    enemy->TakeDamage(damage, race, key, source);
    ++hits;
    if (playHitEffect) PlayHitEffect(at);
  }
  return hits;
}

// Returns true only when damage was dealt; a null, dead or non-enemy target gives false and plays
// no effect.
bool BaseMinionSkill::ApplySingleDamage(engine::Transform* target, float damage, EUnitRaceType race,
                                        MinionSkillContext& context, bool playHitEffect) {
  if (target == nullptr || context.Transform() == nullptr) return false;
  BaseEnemyController* enemy = LivingEnemyOf(target);
  if (enemy == nullptr) return false;
  const engine::Vector2 at = target->position();
  enemy->TakeDamage(damage, race, StatKeyOf(context), PositionOf(context));
  if (playHitEffect) PlayHitEffect(at);
  return true;
}

bool BaseMinionSkill::ApplySingleDamageWithLogging(engine::Transform* target, const MinionDamageResult& outcome,
                                                   EUnitRaceType race, MinionSkillContext& context, float, bool,
                                                   bool playHitEffect) {
  // Passes on only finalDamage, so the outcome's other fields do not affect the hit.
  return ApplySingleDamage(target, outcome.finalDamage, race, context, playHitEffect);
}

int32_t BaseMinionSkill::ApplyAreaDamageWithLogging(engine::Vector2 center, float radius,
                                                    const MinionDamageResult& outcome, EUnitRaceType race,
                                                    MinionSkillContext& context, float, bool, bool playHitEffect) {
  // includeStealthed keeps its default of false, so this route does not ask for stealthed enemies.
  return ApplyAreaDamage(center, radius, outcome.finalDamage, race, context, playHitEffect);
}

void BaseMinionSkill::PlayHitEffect(engine::Vector2 position, EEffectType effectTypeOverride) {
  // An explicit override wins; None means "use the skill's own effect", and if that is None too,
  // nothing plays.
  const EEffectType type = effectTypeOverride != EEffectType::None ? effectTypeOverride : GetHitEffectType();
  if (type == EEffectType::None) return;
  PlayEffect(type, position);
}

void BaseMinionSkill::PlayEffect(EEffectType effectType, engine::Vector2 position, engine::Transform* followTarget) {
  if (effectType == EEffectType::None) return;
  auto* effects = FindBattleService<EffectManager>();
  if (effects == nullptr) return;
  // The effect is started and not waited for, so the hit logic carries on at once.
  effects->PlayEffectAsync(effectType, engine::Vector3(position.x, position.y, 0.0f), followTarget).Forget();
}

void BaseMinionSkill::PlayEffectWithScale(EEffectType effectType, engine::Vector2 position, engine::Vector3 scale) {
  if (effectType == EEffectType::None) return;
  auto* effects = FindBattleService<EffectManager>();
  if (effects == nullptr) return;
  effects->PlayEffectWithScaleAsync(effectType, engine::Vector3(position.x, position.y, 0.0f), scale).Forget();
}

EEffectType BaseMinionSkill::GetHitEffectType() {
  EffectMappingState& state = Mapping();
  if (!state.loaded) {
    // Marked before loading, so a failed load is not retried on every hit; hit effects from the
    // mapping then stay None until ResetEffectMapping.
    state.loaded = true;
    MinionSkillEffectMappingSO::RegisterAssetLoader();
    state.mapping = std::const_pointer_cast<MinionSkillEffectMappingSO>(
        engine::AssetDatabase::Default().Load<MinionSkillEffectMappingSO>(MinionSkillEffectMappingSO::PATH));
  }
  if (!state.mapping) return EEffectType::None;
  return state.mapping->GetHitEffectType(SkillType());
}

}  // namespace game
