/*
 * Fires a burst of shots from one coroutine, using numbers merged from the base attack row and the
 * tier rows. OnInitialize caches the tier values, OnExecute starts FireBurstAsync, and that passes
 * each shot to FireProjectile. Shots call back into OnProjectileHit, which adds damage for
 * repeated hits and may spawn split shots; these carry no callback, so a split doesn't split
 * again. OnCleanup stops the burst and clears the context, which turns later hits into no-ops.
 */
#include "game/battle/minions/skills/PongPongProjectileSkill.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Saturate.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/battle/minions/MinionProjectile.h"
#include "game/battle/minions/MinionSkillRegistry.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/pools/ObjectPoolManager.h"

namespace game {

namespace {

using PongTemplate = std::shared_ptr<const engine::GameObjectTemplate>;

}  // namespace

void PongPongProjectileSkill::Register() {
  MinionSkillRegistry::Register(EMinionSkillType::PongPongProjectile,
                                [] { return std::make_unique<PongPongProjectileSkill>(); });
}

void PongPongProjectileSkill::OnInitialize(MinionSkillContext& context) {
  // Comes before the context is replaced, because a burst in progress holds a reference to the old
  // one.
  _routines.StopAll();
  _isBurstExecuting = false;
  _burstRoutine = 0;
  _epicHitCounts.clear();
  _context = &context;
  _routines.SetHost(context.Controller());
  _objectPoolService = engine::Ref<ObjectPoolManager>(FindBattleService<ObjectPoolManager>());
  CacheSkillParams(context);
}

void PongPongProjectileSkill::CacheSkillParams(MinionSkillContext& context) {
  // Clears the previous values so that missing tiers contribute nothing. The split coefficient
  // goes back to its default instead of zero.
  _hasUncommon = _hasEpic = false;
  _splitChance = _uncommonPierceBonus = _epicStackPerHit = _epicMaxStack = _mythicDmgBonus = _mythicKnockback = 0.0f;
  _splitCount = _rareBonusShots = _legendaryPierce = 0;
  _splitDamageCoef = DEFAULT_SPLIT_COEF;
  context.ForEachTierRow([&](const MinionSkillDataSO& row) {
    switch (row.skillRarity) {
      case EMinionRarity::Uncommon:
        _hasUncommon = true;
        _splitChance = row.arg1;
        // Bounded as well as saturated, since the value is used directly as the loop limit in
        // SpawnSplitProjectiles.
        _splitCount = engine::BoundLoopCount(engine::SaturateFloatToInt32(row.arg2));
        // Zero or a negative coefficient counts as unset and becomes 50.
        _splitDamageCoef = row.arg3 > 0.0f ? row.arg3 : DEFAULT_SPLIT_COEF;
        _uncommonPierceBonus = row.arg4;
        break;
      case EMinionRarity::Rare:
        _rareBonusShots = engine::BoundLoopCount(engine::SaturateFloatToInt32(row.arg1));
        break;
      case EMinionRarity::Epic:
        _hasEpic = true;
        _epicStackPerHit = row.arg1;
        _epicMaxStack = row.arg2;
        break;
      case EMinionRarity::Legendary:
        _legendaryPierce = engine::SaturateFloatToInt32(row.arg1);
        break;
      case EMinionRarity::Mythic:
        _mythicDmgBonus = row.arg1;
        _mythicKnockback = row.arg2;
        break;
      default:
        break;
    }
  });
}

// Worked out again for every burst, so the Carrier's presence is judged when the burst starts and
// holds for all its shots.
PongPongProjectileSkill::BurstParams PongPongProjectileSkill::ComputeBurstParams(MinionSkillContext& context) const {
  BurstParams params;
  if (const auto& base = context.BaseAttackData()) {
    // The sum is formed in 64 bits because two saturated int32 values could overflow: 2147483647 +
    // 1 still fits here and is then bounded. With 3 base shots and 2 from the Rare tier the burst
    // has 5.
    params.shotCount = engine::BoundLoopCount(int64_t{_rareBonusShots} + engine::SaturateFloatToInt32(base->arg2));
    params.damageCoef = base->arg3 + _mythicDmgBonus;
    params.minAngle = base->arg4;
    params.maxAngle = base->arg5;
  } else {
    // Without a base row the angles keep their defaults, -20 to 20 degrees, and the tier bonuses
    // are added to the default shot count and coefficient.
    params.shotCount = _rareBonusShots + DEFAULT_SHOTS;
    params.damageCoef = _mythicDmgBonus + DEFAULT_COEF;
  }
  params.pierce = _legendaryPierce;
  // The Uncommon bonus is added to the Legendary pierce only with the Carrier on the field: 2 and
  // 1 give 3 with it and 2 without.
  if (_hasUncommon) {
    auto* slots = FindBattleService<UnitSpawnManager>();
    if (slots != nullptr && slots->GetSpawnedUnit(EUnitType::Carrier) != nullptr)
      params.pierce += static_cast<int32_t>(_uncommonPierceBonus);
  }
  return params;
}

// Positive degrees turn from +x towards +y and the length is kept: (1,0) turned by 90 gives about
// (0,1).
engine::Vector2 PongPongProjectileSkill::RotateVector2D(engine::Vector2 direction, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {direction.x * c - direction.y * s, direction.x * s + direction.y * c};
}

void PongPongProjectileSkill::OnExecute(MinionSkillContext& /*context*/, engine::Transform* target) {
  if (target == nullptr || _isBurstExecuting || _routines.Host() == nullptr) return;
  // Set before the coroutine is started, so OnCanExecute refuses a second burst from this moment
  // on.
  _isBurstExecuting = true;
  engine::Ref<engine::Transform> aim(target);
  _burstRoutine = _routines.Start([this, aim](engine::CancellationToken token) { return FireBurstAsync(aim, token); });
}

engine::Task<> PongPongProjectileSkill::FireBurstAsync(engine::Ref<engine::Transform> target, engine::CancellationToken token) {
  MinionSkillContext& context = *_context;
  const BurstParams params = ComputeBurstParams(context);
  engine::Transform* firePoint = context.GetSkillData<engine::Ref<engine::Transform>>("FirePoint", {}).Get();
  // The muzzle position and the line to the target are fixed before the wind-up. Neither is
  // updated later, so a target that moves during the burst isn't followed.
  const engine::Vector2 from = firePoint != nullptr ? firePoint->position() : PositionOf(context);
  // Stays zero when the target sits on the muzzle; rotating it leaves zero, so those shots get no
  // direction.
  engine::Vector2 base{};
  if (engine::Transform* aim = target.Get()) {
    const engine::Vector2 delta = aim->position() - from;
    const float length = std::hypot(delta.x, delta.y);
    if (length > 0.00001f) base = delta * (1.0f / length);
  }
  co_await engine::Delay(MinionSkillRoutines::DelayMs(WIND_UP), engine::DelayType::Scaled, token);
  // The target must have survived the wind-up for the burst to begin. Later shots need just the
  // minion, and may be passed a null target.
  if (context.Transform() != nullptr && target) {
    const float damage = CalculateDamageResultWithCoefficient(context, params.damageCoef, {}, 0.0f, DEFAULT_CRIT_MULTIPLIER).finalDamage;
    engine::Random& random = BaseMinionController::MinionRandom();
    for (int32_t i = 0; i < params.shotCount; ++i) {
      // Spreads a draw evenly between the limits: with -20 to 20, a draw of 0.75 gives 10 degrees.
      const float angle = params.minAngle + (params.maxAngle - params.minAngle) * random.Value();
      engine::Vector2 direction = RotateVector2D(base, angle);
      const float length = std::hypot(direction.x, direction.y);
      // Normalising again removes the small length error left by the rotation and keeps a zero
      // direction from being divided.
      direction = length > 0.00001f ? direction * (1.0f / length) : engine::Vector2{};
      FireProjectile(context, from, direction, target.Get(), damage, params.pierce);
      if (i + 1 < params.shotCount) {
        co_await engine::Delay(MinionSkillRoutines::DelayMs(SHOT_INTERVAL), engine::DelayType::Scaled, token);
        if (context.Transform() == nullptr) break;
      } else {
        // Stamped after the last shot alone, so a burst cut short by the minion's disappearance
        // leaves the time unchanged.
        context.LastAttackTime = engine::SceneTime::time();
      }
    }
  }
  _isBurstExecuting = false;
  _burstRoutine = 0;
}

void PongPongProjectileSkill::FireProjectile(MinionSkillContext& context, engine::Vector2 from, engine::Vector2 direction,
                                             engine::Transform* target, float damage, int32_t pierce) {
  const PongTemplate prefab = context.GetSkillData<PongTemplate>("ProjectilePrefab", nullptr);
  // Without a prefab each shot becomes a direct hit on the target, if that still exists, and the
  // hit effects below don't take part.
  if (!prefab) {
    if (target != nullptr) ApplySingleDamage(target, damage, context.RaceType(), context, true);
    return;
  }
  MinionProjectile* shot = MinionProjectile::FireStraight(_objectPoolService.Get(), _projectilePool, prefab, from, direction,
                                                          damage, context.RaceType(), StatKeyOf(context));
  if (shot == nullptr) return;
  // Zero leaves the pierce setting of the projectile untouched.
  if (pierce != 0) shot->SetPierce(pierce);
  if (_mythicKnockback > 0.0f) shot->SetKnockback(_mythicKnockback);
  if (_hasEpic || _hasUncommon) {
    // Guards the raw this in the callback. The damage is captured by value, so the stacking bonus
    // is based on what this shot carried.
    std::weak_ptr<int> life = _life;
    shot->OnHitWithEnemy = [this, life, damage](engine::Vector2, BaseEnemyController* enemy) {
      if (!life.expired()) OnProjectileHit(enemy, damage);
    };
  }
}

void PongPongProjectileSkill::OnProjectileHit(BaseEnemyController* enemy, float baseDamage) {
  if (_context == nullptr || enemy == nullptr || !enemy->IsAlive()) return;
  // The bonus damage below can remove the enemy, so a Ref is taken first and the split reads its
  // position through that.
  engine::Ref<BaseEnemyController> alive(enemy);
  if (_hasEpic) {
    // The spawn version is part of the key so that hits on one spawn aren't credited to a later
    // one with the same instance id.
    const auto key = std::make_pair(enemy->GetInstanceID(), enemy->SpawnVersion());
    int32_t& count = _epicHitCounts[key];
    // Counts the hits before this one and is a percentage. With 5 per hit and a maximum of 12,
    // successive hits give 0, 5, 10, 12 and 12; the third adds 20 to a shot of 200.
    const float bonus = std::min(_epicStackPerHit * static_cast<float>(count), _epicMaxStack);
    // Raised before the bonus is dealt, so the map entry isn't touched after code that may have
    // wider effects.
    ++count;
    if (bonus > 0.0f) ApplySingleDamage(enemy->transform(), bonus * baseDamage / 100.0f, _context->RaceType(), *_context, false);
  }
  BaseEnemyController* after = alive.Get();
  // The chance is in percent: at 25, a draw of 0.2 splits and one of 0.3 doesn't. The draw is last
  // in the test and is skipped when no split is possible.
  if (_hasUncommon && _splitCount > 0 && _splitChance > 0.0f && after != nullptr &&
      BaseMinionController::MinionRandom().Value() * 100.0f < _splitChance)
    SpawnSplitProjectiles(after->transform()->position());
}

// Uses its own prefab if there is one, else the main one, and a pool separate from the main shots.
// All splits of one hit share a single damage result.
void PongPongProjectileSkill::SpawnSplitProjectiles(engine::Vector2 origin) {
  MinionSkillContext& context = *_context;
  PongTemplate prefab = context.GetSkillData<PongTemplate>("SplitProjectilePrefab", nullptr);
  if (!prefab) prefab = context.GetSkillData<PongTemplate>("ProjectilePrefab", nullptr);
  if (!prefab) return;
  const float damage = CalculateDamageResultWithCoefficient(context, _splitDamageCoef, {}, 0.0f, DEFAULT_CRIT_MULTIPLIER).finalDamage;
  engine::Random& random = BaseMinionController::MinionRandom();
  for (int32_t i = 0; i < _splitCount; ++i) {
    // Any direction on the full circle, in radians, independent of how the original shot flew.
    const float alpha = random.Value() * 2.0f * std::numbers::pi_v<float>;
    MinionProjectile* shot = MinionProjectile::FireStraight(_objectPoolService.Get(), _splitProjectilePool, prefab, origin,
                                                            {std::cos(alpha), std::sin(alpha)}, damage, context.RaceType(),
                                                            StatKeyOf(context));
    // The first failure ends the loop instead of asking the pool again for the remaining shots.
    if (shot == nullptr) break;
    shot->SetPierce(-1);
  }
}

void PongPongProjectileSkill::OnCleanup() {
  // Must precede clearing the pools and the context, which a running burst still uses.
  _routines.StopAll();
  _routines.SetHost(nullptr);
  _epicHitCounts.clear();
  _objectPoolService = {};
  _projectilePool = {};
  _splitProjectilePool = {};
  _isBurstExecuting = false;
  _burstRoutine = 0;
  _context = nullptr;
}

}  // namespace game
