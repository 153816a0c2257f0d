/*
 * Finds the enemies inside a cone and applies damage, ignite and the matching visual to them. An
 * attack derives origin and direction from the minion or the given attack point, starts the
 * visual, asks the cone query for enemies and then hits them one by one. The query first narrows
 * by radius through the detection service and then by angle. The visual runs as a detached
 * coroutine, so damage does not wait for the effect to load, and a missing effect manager leaves
 * the hits unchanged.
 */
#include "game/battle/minions/ConeAttackHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "game/battle/damage/EDebuffType.h"
#include "game/battle/damage/EffectInstance.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/minions/BaseMinionSkill.h"
#include "game/battle/minions/MinionSkillContext.h"

namespace game {

// Built on the first call with room for 16 and then kept, so clearing it between queries keeps its
// memory. It grows by itself when more enemies are found.
std::vector<BaseEnemyController*>& ConeAttackHelper::EnemiesInCone() {
  static std::vector<BaseEnemyController*> enemies = [] {
    std::vector<BaseEnemyController*> list;
    list.reserve(16);
    return list;
  }();
  return enemies;
}

int32_t ConeAttackHelper::ApplyConeAttack(MinionSkillContext& context, engine::Vector2 targetPosition, float coneAngle,
                                          float radius, float damage, EEffectType effectType, bool applyIgnite,
                                          float igniteDuration, std::optional<engine::Vector2> attackPoint) {
  engine::Transform* self = context.Transform();
  if (self == nullptr) return 0;
  const engine::Vector2 origin = attackPoint ? *attackPoint : self->position();
  const engine::Vector2 offset = targetPosition - origin;
  // A target practically on the origin gives a zero direction. The cone query then measures an
  // angle of 0 for each enemy, so the attack covers the full circle of the radius.
  const engine::Vector2 forward = offset.magnitude() > 1e-5f ? offset.normalized() : engine::Vector2{};
  if (effectType != EEffectType::None) PlayConeVfxWithScale(origin, forward, radius, coneAngle, effectType);
  // Copied out of the shared list, because a hit may set off another cone query that clears it.
  // The refs below let an enemy destroyed by an earlier hit read as null instead of dangling.
  const std::vector<BaseEnemyController*> enemies = GetEnemiesInCone(origin, forward, coneAngle, radius, false);
  std::vector<engine::Ref<BaseEnemyController>> refs(enemies.begin(), enemies.end());
  const int32_t key = BaseMinionSkill::StatKeyOf(context);
  int32_t hits = 0;
  for (const auto& ref : refs) {
    BaseEnemyController* enemy = ref.Get();
    if (enemy == nullptr || !enemy->IsAlive() || enemy->IsStealthed()) continue;
    enemy->TakeDamage(damage, context.RaceType(), key, origin);
    ++hits;
    // The ref is read again because the hit above may have removed the enemy; ApplyIgniteDebuff
    // ignores null and dead ones.
    if (applyIgnite && igniteDuration > 0.0f) ApplyIgniteDebuff(ref.Get(), damage, igniteDuration);
  }
  return hits;
}

const std::vector<BaseEnemyController*>& ConeAttackHelper::GetEnemiesInCone(engine::Vector2 origin,
                                                                           engine::Vector2 forward, float coneAngle,
                                                                           float radius, bool canDetectStealth) {
  std::vector<BaseEnemyController*>& list = EnemiesInCone();
  list.clear();
  auto* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return list;
  const float forwardLength = forward.magnitude();
  for (BaseEnemyController* enemy : detection->GetEnemiesInRangeFromPosition(origin, radius, canDetectStealth)) {
    if (enemy == nullptr || !enemy->IsAlive()) continue;
    const engine::Vector2 toEnemy = enemy->Position() - origin;
    const float d = toEnemy.magnitude();
    if (d > radius) continue;
    // An enemy within 0.01 of the origin has no usable direction and counts as inside, whatever
    // the angle.
    if (d > 0.01f) {
      const float denominator = forwardLength * d;
      float angle = 0.0f;
      if (denominator >= 1e-15f) {
        // Rounding can push the cosine slightly past 1, where acos would return NaN; the clamp
        // prevents that.
        const float cosine = std::clamp(engine::Vector2::Dot(forward, toEnemy) / denominator, -1.0f, 1.0f);
        angle = std::acos(cosine) * 57.29578f;
      }
      // The angle is measured from the centre line, so half the cone applies to each side: with a
      // cone of 90, an enemy 40 degrees off is kept and one 50 degrees off is dropped.
      if (angle > coneAngle * 0.5f) continue;
    }
    list.push_back(enemy);
  }
  return list;
}

namespace {

// Vectors are taken by value because the caller does not wait, and its own locals are gone by the
// time the effect arrives.
engine::Task<> PlayConeVfxWithShapeAdjustmentAsync(EffectManager* effects, EEffectType effectType,
                                                   engine::Vector3 position, engine::Vector3 rotation,
                                                   engine::Vector3 scale, float coneAngle) {
  EffectInstance* instance =
      co_await effects->PlayEffectWithRotationAndScaleAsync(effectType, position, rotation, scale, nullptr);
  if (instance == nullptr) co_return;
  for (const auto& ref : instance->ParticleSystems())
    if (engine::ParticleSystem* system = ref.Get()) ConeAttackHelper::FitEmitterShapeToCone(*system, coneAngle);
}

}  // namespace

void ConeAttackHelper::FitEmitterShapeToCone(engine::ParticleSystem& system, float coneAngle) {
  using Shape = engine::ParticleSystem::ShapeType;
  auto& shape = system.shape;
  if (!shape.enabled) return;
  switch (shape.type) {
    case Shape::Sphere:
    case Shape::SphereShell:
    case Shape::Hemisphere:
    case Shape::HemisphereShell:
    case Shape::Cone:
    case Shape::ConeVolume:
      // A cone of 60 gives a spread of 30; a cone of 200 would give 100 and is held at 90.
      shape.angle = std::clamp(coneAngle * 0.5f, 0.0f, 90.0f);
      break;
    case Shape::Circle:
      shape.arc = std::clamp(coneAngle, 0.0f, 360.0f);
      break;
    default:
      break;
  }
}

void ConeAttackHelper::PlayConeVfxWithScale(engine::Vector2 origin, engine::Vector2 direction, float radius,
                                            float coneAngle, EEffectType effectType) {
  if (effectType == EEffectType::None) return;
  auto* effects = FindBattleService<EffectManager>();
  if (effects == nullptr) return;
  // The art points along +y, so 90 is taken off the usual angle from +x: direction (1, 0) gives
  // -90 and (0, 1) gives 0. A zero direction leaves the art unrotated.
  const float angle =
      direction.sqrMagnitude() < 1e-10f ? 0.0f : std::atan2(direction.y, direction.x) * 57.29578f - 90.0f;
  // Radius 6 gives a scale of 2, since the art is drawn for 3.
  const float s = radius / VFX_BASE_RADIUS;
  PlayConeVfxWithShapeAdjustmentAsync(effects, effectType, engine::Vector3(origin.x, origin.y, -1.0f),
                                      engine::Vector3(0.0f, 0.0f, angle), engine::Vector3(s, s, 1.0f), coneAngle)
      .Forget();
}

void ConeAttackHelper::ApplyIgniteDebuff(BaseEnemyController* enemy, float sourceDamage, float duration) {
  if (enemy == nullptr || !enemy->IsAlive()) return;
  enemy->ApplyDebuff(EDebuffType::Ignite, 1.0f, 1, sourceDamage, nullptr, duration, 1.0f);
}

}  // namespace game
