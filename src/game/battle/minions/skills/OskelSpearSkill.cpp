/*
 * Runs each attack as one coroutine: OnExecute starts FireBurstAsync, which triggers an animation,
 * waits for OnAnimationEvent to raise a flag, then strikes or throws. OnInitialize has to run
 * first, since it stores the context, the coroutine host and the tier values that the later steps
 * read. Thrown spears report back through a callback into OnSpearHit, which rolls the explosion
 * and spends one cross strike per spear. OnCleanup stops the coroutine and clears the context, and
 * hits that arrive later check for that.
 */
#include "game/battle/minions/skills/OskelSpearSkill.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Saturate.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/battle/minions/ConeAttackHelper.h"
#include "game/battle/minions/MinionProjectile.h"
#include "game/battle/minions/MinionSkillRegistry.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/pools/ObjectPoolManager.h"

namespace game {

namespace {

using SpearPrefab = std::shared_ptr<const engine::GameObjectTemplate>;

// Gives a unit vector: from (0,0) to (3,4) the length is 5 and the result (0.6,0.8). Points closer
// than 0.00001 yield the zero vector instead of a division by almost nothing.
engine::Vector2 SpearToward(engine::Vector2 from, engine::Vector2 to) {
  const engine::Vector2 d = to - from;
  const float length = d.magnitude();
  return length > 0.00001f ? d * (1.0f / length) : engine::Vector2{};
}

// Reads the stored transform at each call, so a point that moves with the minion is followed. The
// fallback covers both an unset key and a reference that no longer resolves.
engine::Vector2 SpearPointOr(const MinionSkillContext& context, const char* key, engine::Vector2 fallback) {
  engine::Transform* point = context.GetSkillData<engine::Ref<engine::Transform>>(key, {}).Get();
  return point != nullptr ? point->position() : fallback;
}

}  // namespace

void OskelSpearSkill::Register() {
  MinionSkillRegistry::Register(EMinionSkillType::OskelSpear, [] { return std::make_unique<OskelSpearSkill>(); });
}

void OskelSpearSkill::SetProjectilePrefab(MinionSkillContext& context, SpearPrefab prefab) {
  context.SetSkillData("ProjectilePrefab", std::move(prefab));
}
void OskelSpearSkill::SetFirePoint(MinionSkillContext& context, engine::Transform* point) {
  context.SetSkillData("FirePoint", engine::Ref<engine::Transform>(point));
}
void OskelSpearSkill::SetShieldAttackPoint(MinionSkillContext& context, engine::Transform* point) {
  context.SetSkillData("ShieldAttackPoint", engine::Ref<engine::Transform>(point));
}

// Looks the unit up afresh each time, so the answer can change between two attacks.
bool OskelSpearSkill::IsThorActive() {
  auto* slots = FindBattleService<UnitSpawnManager>();
  return slots != nullptr && slots->GetSpawnedUnit(EUnitType::Thor) != nullptr;
}

void OskelSpearSkill::OnInitialize(MinionSkillContext& context) {
  // Running bursts are stopped before the host and context change, because a burst keeps a
  // reference to the context it started with.
  _routines.StopAll();
  _routines.SetHost(context.Controller());
  _context = &context;
  _isBurstExecuting = _isUsingSkillPhase = _isWaitingForEvent = _eventArrived = false;
  _burstRoutine = 0;
  _objectPoolService = engine::Ref<ObjectPoolManager>(FindBattleService<ObjectPoolManager>());
  CacheSkillParams(context);
}

void OskelSpearSkill::CacheSkillParams(MinionSkillContext& context) {
  // Everything is zeroed first, so a tier without a row in the new data keeps nothing from an
  // earlier initialisation.
  _hasUncommon = _hasRare = _hasEpic = _hasMythic = false;
  _knockbackForce = _coneDamageCoef = _coneKnockback = _coneAngle = _coneRadius = _widthBonus = 0.0f;
  _epicChance = _epicDamageCoef = _epicRadius = _crossDamageCoef = 0.0f;
  _extraSpearCount = 0;
  const auto& base = context.BaseAttackData();
  // When a base row exists its arg2 is taken as it is, even if zero; the default serves solely a
  // missing row.
  _damageCoefficient = base ? base->arg2 : DEFAULT_DAMAGE_COEF;
  context.ForEachTierRow([&](const MinionSkillDataSO& row) {
    switch (row.skillRarity) {
      case EMinionRarity::Uncommon:
        _hasUncommon = true;
        _knockbackForce = row.arg1;
        _coneDamageCoef = row.arg2;
        _coneKnockback = row.arg3;
        _coneAngle = row.arg4;
        _coneRadius = row.arg5;
        break;
      case EMinionRarity::Rare:
        _hasRare = true;
        _widthBonus = row.arg1;
        break;
      case EMinionRarity::Epic:
        _hasEpic = true;
        _epicChance = row.arg1;
        _epicDamageCoef = row.arg2;
        _epicRadius = row.arg3;
        break;
      case EMinionRarity::Legendary:
        // Casting a float outside the int32 range directly would be undefined, hence the
        // saturating conversion. A value of 2 gives three spears, as SpearCount() adds the basic
        // one.
        _extraSpearCount = engine::SaturateFloatToInt32(row.arg1);
        break;
      case EMinionRarity::Mythic:
        _hasMythic = true;
        _crossDamageCoef = row.arg1;
        break;
      default:
        break;
    }
  });
}

void OskelSpearSkill::OnExecute(MinionSkillContext& context, engine::Transform* target) {
  if (target == nullptr || _isBurstExecuting || _routines.Host() == nullptr) return;
  // Decided once and passed by value, so Thor arriving or leaving in mid-burst doesn't change this
  // attack.
  const bool withBash = _hasUncommon && IsThorActive();
  if (withBash) {
    context.DidExecuteSpecialSkill = true;
    // This makes IsExecuting() true until the whole burst ends, spears included. A burst without a
    // bash leaves it false and shows through IsBurstExecuting() alone.
    _isUsingSkillPhase = true;
  }
  // The burst spans many frames and the target may be destroyed meanwhile, so it travels as a Ref
  // that can be tested after each wait.
  engine::Ref<engine::Transform> aim(target);
  _burstRoutine = _routines.Start(
      [this, aim, withBash](engine::CancellationToken token) { return FireBurstAsync(aim, withBash, token); });
}

// Just raises a flag that the waiting coroutine polls. Events outside a wait are dropped, so a
// leftover one can't release the next spear early.
void OskelSpearSkill::OnAnimationEvent(const std::string& eventName) {
  if ((eventName == "OnSpearFire" || eventName == "OnShield") && _isWaitingForEvent) _eventArrived = true;
}

// Ends on the event or at the deadline, and the caller isn't told which: a wait begun at scene
// time 10 returns by about 13 and the strike still happens. An animation that sends no event
// therefore delays the burst but can't hang it.
engine::Task<> OskelSpearSkill::WaitForAnimationEvent(engine::CancellationToken token) {
  _isWaitingForEvent = true;
  _eventArrived = false;
  const float deadline = engine::SceneTime::time() + EVENT_TIMEOUT;
  co_await engine::WaitUntil([this, deadline] { return _eventArrived || engine::SceneTime::time() >= deadline; }, token);
  _isWaitingForEvent = false;
  _eventArrived = false;
}

// The minion and the target can both vanish during any co_await, so owner and target are tested
// again after the waits. The flags are reset at the end for a burst that runs through; for one
// that is stopped, OnInitialize and OnCleanup reset them.
engine::Task<> OskelSpearSkill::FireBurstAsync(engine::Ref<engine::Transform> target, bool withBash,
                                               engine::CancellationToken token) {
  MinionSkillContext& context = *_context;
  _isBurstExecuting = true;
  const int32_t spears = SpearCount();
  BaseMinionController* controller = context.Controller();
  if (controller != nullptr) {
    engine::Ref<BaseMinionController> owner(controller);
    if (withBash) {
      controller->TriggerSkillAnimation();
      // Listening starts a frame after the trigger, so an event raised in the same frame as the
      // trigger isn't counted.
      co_await engine::NextFrame(token);
      co_await WaitForAnimationEvent(token);
      // If the target is gone by now the bash has been animated but strikes nobody, and the spears
      // still follow.
      if (owner && target) ExecuteConeAttack(context, target.Get()->position());
    }
    if (owner) {
      // Worked out once, after the bash, so all spears of the burst carry the same damage.
      const float damage =
          CalculateDamageResultWithCoefficient(context, _damageCoefficient, {}, 0.0f, DEFAULT_CRIT_MULTIPLIER).finalDamage;
      // Starting aim for a burst whose target has disappeared: a point 5 units from the minion
      // towards negative x. It stays in use until a spear finds something better to aim at.
      engine::Vector2 aim = target ? target.Get()->position() : PositionOf(context) + engine::Vector2{-5.0f, 0.0f};
      for (int32_t i = 0; i < spears && owner; ++i) {
        // Without a bash, the first spear just waits for its event and triggers nothing here.
        // Three spears thus trigger two attack animations, or three after a bash.
        if (i > 0 || withBash) owner.Get()->TriggerAttackAnimation();
        co_await engine::NextFrame(token);
        co_await WaitForAnimationEvent(token);
        if (!owner) break;
        if (engine::Transform* nearest = FindTarget(context)) aim = nearest->position();
        else if (target) aim = target.Get()->position();
        FireSpear(context, aim, damage);
      }
      // Stamped after the last spear, so the time since the last attack counts from the end of the
      // burst, not its start.
      context.LastAttackTime = engine::SceneTime::time();
    }
  }
  _isBurstExecuting = false;
  _isUsingSkillPhase = false;
  _burstRoutine = 0;
}

// Throws nothing when no prefab is set or the pool yields no projectile; the burst carries on with
// its next spear in both cases.
void OskelSpearSkill::FireSpear(MinionSkillContext& context, engine::Vector2 aim, float damage) {
  const SpearPrefab prefab = context.GetSkillData<SpearPrefab>("ProjectilePrefab", nullptr);
  if (!prefab) return;
  const engine::Vector2 from = SpearPointOr(context, "FirePoint", PositionOf(context));
  MinionProjectile* spear = MinionProjectile::FireStraight(_objectPoolService.Get(), _projectilePool, prefab, from,
                                                           SpearToward(from, aim), damage, context.RaceType(), StatKeyOf(context));
  if (spear == nullptr) return;
  // With -1 the spear passes through every enemy, so the callback below may run many times for one
  // spear.
  spear->SetPierce(-1);
  if (_hasUncommon) spear->SetKnockback(_knockbackForce);
  if (!_hasEpic && !_hasMythic) return;
  // A spear can outlive the skill that threw it. The callback captures a raw this, so it tests
  // _life, which is destroyed together with the skill, before touching any member.
  std::weak_ptr<int> life = _life;
  // One flag per spear, shared by the calls of its callback: a burst of three spears can produce
  // up to three cross strikes.
  auto firstHitDone = std::make_shared<bool>(false);
  spear->OnHitWithEnemy = [this, life, firstHitDone](engine::Vector2 at, BaseEnemyController*) {
    if (!life.expired()) OnSpearHit(at, firstHitDone);
  };
}

void OskelSpearSkill::OnSpearHit(engine::Vector2 at, const std::shared_ptr<bool>& firstHitDone) {
  // The skill object may still exist after OnCleanup, so the _life test in the callback isn't
  // enough; the cleared context stops late hits here.
  if (_context == nullptr || _context->Transform() == nullptr) return;
  MinionSkillContext& context = *_context;
  // Rolled anew at each hit, with the chance in percent: at 30, a draw of 0.25 becomes 25 and
  // explodes, while 0.4 becomes 40 and doesn't.
  if (_hasEpic && BaseMinionController::MinionRandom().Value() * 100.0f < _epicChance) {
    const float damage = CalculateDamageResultWithCoefficient(context, _epicDamageCoef, {}, 0.0f, DEFAULT_CRIT_MULTIPLIER).finalDamage;
    ApplyAreaDamage(at, _epicRadius, damage, context.RaceType(), context, true);
    PlayEffect(EEffectType::VFX_Minion_Oskel_Hit_Range, at);
  }
  if (_hasMythic && !*firstHitDone) {
    *firstHitDone = true;
    const float damage = CalculateDamageResultWithCoefficient(context, _crossDamageCoef, {}, 0.0f, DEFAULT_CRIT_MULTIPLIER).finalDamage;
    ExecuteCrossAttack(context, at, damage);
  }
}

// Collects the enemies as Refs before dealing any damage, because a hit can remove an enemy that
// is still waiting in the list. Dead and stealthed enemies are skipped when their turn comes, not
// when the list is made.
void OskelSpearSkill::ExecuteConeAttack(MinionSkillContext& context, engine::Vector2 targetPosition) {
  const engine::Vector2 origin = SpearPointOr(context, "ShieldAttackPoint", PositionOf(context));
  const engine::Vector2 direction = SpearToward(origin, targetPosition);
  const float damage = CalculateDamageResultWithCoefficient(context, _coneDamageCoef, {}, 0.0f, DEFAULT_CRIT_MULTIPLIER).finalDamage;
  ConeAttackHelper::PlayConeVfxWithScale(origin, direction, _coneRadius, _coneAngle, EEffectType::VFX_Minion_Oskel_Skill_KnockBack);
  std::vector<engine::Ref<BaseEnemyController>> enemies;
  for (BaseEnemyController* enemy : ConeAttackHelper::GetEnemiesInCone(origin, direction, _coneAngle, _coneRadius, false))
    enemies.emplace_back(enemy);
  const int32_t key = StatKeyOf(context);
  for (const auto& ref : enemies) {
    BaseEnemyController* enemy = ref.Get();
    if (enemy == nullptr || !enemy->IsAlive() || enemy->IsStealthed()) continue;
    enemy->TakeDamage(damage, context.RaceType(), key, origin);
    // The Ref is read again because the damage just dealt may have removed the enemy. The push
    // points away from the bash origin, and is a zero direction for an enemy standing exactly on
    // it.
    if (BaseEnemyController* still = ref.Get()) still->ApplyKnockback(SpearToward(origin, still->Position()), _coneKnockback);
  }
}

// Sweeps one capsule along x and one along y. Around (2,1) their axes run from (0.5,1) to (3.5,1)
// and from (2,-0.5) to (2,2.5), and the round ends reach 0.3 further.
int32_t OskelSpearSkill::ExecuteCrossAttack(MinionSkillContext& context, engine::Vector2 center, float damage) {
  PlayEffect(EEffectType::VFX_Minion_Oskel_Skill_Cross, center);
  // Shared by both sweeps, since an enemy near the centre lies under both capsules, and one with
  // several shapes can show up twice in a single sweep.
  std::set<int32_t> hitIds;
  const int32_t key = StatKeyOf(context);
  for (const engine::Vector2 axis : {engine::Vector2{1.0f, 0.0f}, engine::Vector2{0.0f, 1.0f}}) {
    std::vector<engine::Ref<BaseEnemyController>> enemies;
    for (const engine::PhysicsShape& shape : physics::LowLevelPhysicsHelper::OverlapCapsule(
             engine::PhysicsWorld::Default(), center - axis * CROSS_HALF_LENGTH, center + axis * CROSS_HALF_LENGTH,
             CROSS_RADIUS, physics::PhysicsLayerMapping::HitEnemyFilter))
      enemies.emplace_back(physics::LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape));
    for (const auto& ref : enemies) {
      BaseEnemyController* enemy = ref.Get();
      // The insert comes last in the test, so missing or dead enemies don't enter the set and
      // aren't part of the returned count.
      if (enemy == nullptr || !enemy->IsAlive() || !hitIds.insert(enemy->GetInstanceID()).second) continue;
      enemy->TakeDamage(damage, context.RaceType(), key, center);
    }
  }
  return static_cast<int32_t>(hitIds.size());
}

void OskelSpearSkill::OnCleanup() {
  // The coroutine has to stop before _context is cleared below, as it works on a reference to that
  // context.
  _routines.StopAll();
  _routines.SetHost(nullptr);
  _isBurstExecuting = _isUsingSkillPhase = _isWaitingForEvent = _eventArrived = false;
  _burstRoutine = 0;
  _objectPoolService = {};
  _projectilePool = {};
  _context = nullptr;
}

}  // namespace game
