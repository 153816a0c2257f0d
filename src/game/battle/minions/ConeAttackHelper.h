#pragma once
// The shared cone-shaped minion attack: which enemies stand in a cone (one list reused by every
// query, valid until the next), the hits with the optional ignite, and the cone visual (drawn for
// a radius of 3 along +y at rotation 0). Stealthed enemies are never hit or ignited. Main thread.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/battle/damage/EEffectType.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class BaseEnemyController;
class EffectManager;
class MinionSkillContext;

class ConeAttackHelper {
 public:
  static constexpr float VFX_BASE_RADIUS = 3.0f;

  static int32_t ApplyConeAttack(MinionSkillContext& context, engine::Vector2 targetPosition, float coneAngle,
                                 float radius, float damage, EEffectType effectType, bool applyIgnite,
                                 float igniteDuration, std::optional<engine::Vector2> attackPoint = std::nullopt);
  static const std::vector<BaseEnemyController*>& GetEnemiesInCone(engine::Vector2 origin, engine::Vector2 forward,
                                                                  float coneAngle, float radius,
                                                                  bool canDetectStealth);
  // Opens an emitter's shape to the cone: the spread angle of the sphere, hemisphere (shell forms
  // too), cone and cone-volume shapes to half the cone angle (0-90), a circle's arc to the whole
  // angle (0-360); other shapes, and a disabled shape, stay as they are.
  static void FitEmitterShapeToCone(engine::ParticleSystem& system, float coneAngle);
  static void PlayConeVfxWithScale(engine::Vector2 origin, engine::Vector2 direction, float radius, float coneAngle,
                                   EEffectType effectType);
  static void ApplyIgniteDebuff(BaseEnemyController* enemy, float sourceDamage, float duration);

 private:
  static std::vector<BaseEnemyController*>& EnemiesInCone();
};

}  // namespace game
