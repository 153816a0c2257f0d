/*
 * Fires homing shots for the skills built on this class and deals their damage directly when there
 * is no projectile template. FireBasicShots and skill shots both go through FireProjectile, which
 * may hang an explosion on the shot's hit callback. That callback runs later and needs the context
 * bound by StartShots, so once StopShots has cleared it a late hit does nothing.
 */
#include "game/battle/minions/skills/HomingShotSkill.h"

#include "engine/object/Template.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Saturate.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/battle/minions/MinionProjectile.h"

namespace game {

namespace {
using ShotTemplate = std::shared_ptr<const engine::GameObjectTemplate>;
}  // namespace

HomingShotSkill::BasicShots HomingShotSkill::ComputeBasicShots(MinionSkillContext& context, float defaultPercent) {
  BasicShots shots;
  const float d = CalculateDamage(context, {});
  // With D = 200, arg2 = 2.9 and arg3 = 50 this gives 2 shots of 100 each; arg2 = 0.5 gives no
  // shot.
  if (const auto& base = context.BaseAttackData()) {
    shots.count = base->arg2 < 1.0f ? 0 : engine::SaturateFloatToInt32(base->arg2);
    shots.damage = d * base->arg3 / 100.0f;
  } else {
    shots.damage = d * defaultPercent / 100.0f;
  }
  return shots;
}

void HomingShotSkill::StartShots(MinionSkillContext& context) {
  // Old routines stop before the host and context change, so none carries on under the new
  // binding.
  _routines.StopAll();
  _routines.SetHost(context.Controller());
  _context = &context;
  _lastSkillTime = 0.0f;
  _isExecutingSkill = false;
  _skillRoutine = 0;
}

void HomingShotSkill::StopShots() {
  _routines.StopAll();
  _routines.SetHost(nullptr);
  _context = nullptr;
  _isExecutingSkill = false;
  _skillRoutine = 0;
}

void HomingShotSkill::FinishSkill() {
  _skillRoutine = 0;
  _isExecutingSkill = false;
  _lastSkillTime = engine::SceneTime::time();
}

void HomingShotSkill::FireBasicShots(MinionSkillContext& context, engine::Transform* target, const BasicShots& shots) {
  // The reference is tested before each shot because a shot without a template hurts the target at
  // once and may remove it; the remaining shots are then dropped.
  engine::Ref<engine::Transform> aim(target);
  for (int32_t i = 0; i < shots.count && aim; ++i) FireProjectile(context, aim.Get(), shots.damage, false);
}

MinionProjectile* HomingShotSkill::FireProjectile(MinionSkillContext& context, engine::Transform* target, float damage,
                                                  bool skillShot, float aoeDamage, float aoeRadius) {
  if (target == nullptr) return nullptr;
  ShotTemplate prefab = skillShot ? context.GetSkillData<ShotTemplate>("SkillProjectilePrefab", nullptr) : nullptr;
  if (!prefab) prefab = context.GetSkillData<ShotTemplate>("ProjectilePrefab", nullptr);
  engine::Transform* from = skillShot ? context.GetSkillData<engine::Ref<engine::Transform>>("SkillFirePoint", {}).Get() : nullptr;
  if (from == nullptr) from = context.GetSkillData<engine::Ref<engine::Transform>>("FirePoint", {}).Get();
  const engine::Vector2 start = from != nullptr ? from->position() : PositionOf(context);
  if (!prefab) {
    ApplySingleDamage(target, damage, context.RaceType(), context, true);
    return nullptr;
  }
  MinionProjectile* shot = MinionProjectile::Fire(prefab, start, target, damage, context.RaceType(), StatKeyOf(context), false);
  if (shot != nullptr && aoeDamage > 0.0f) {
    // The callback can outlive the skill. `_life` expires with it, so it must be tested before
    // `_context`, which is a member. The projectile is held by reference too: if it is gone, only
    // the visual is skipped and the area damage still lands.
    std::weak_ptr<int> life = _life;
    engine::Ref<MinionProjectile> projectile(shot);
    shot->OnHit = [this, life, projectile, aoeDamage, aoeRadius](engine::Vector2 at) {
      if (life.expired() || _context == nullptr) return;
      if (MinionProjectile* self = projectile.Get()) self->SpawnAoeVfx(at, aoeRadius);
      ApplyAreaDamageWithStealth(*_context, at, aoeRadius, aoeDamage);
    };
  }
  return shot;
}

int32_t HomingShotSkill::ApplyAreaDamageWithStealth(MinionSkillContext& context, engine::Vector2 center, float radius,
                                                    float damage) {
  return ApplyAreaDamage(center, radius, damage, context.RaceType(), context, false, true);
}

}  // namespace game
