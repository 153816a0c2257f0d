#pragma once
// The Archon's scissor laser (a pooled scene component): two blade-shaped capsules placed at one
// point that, once initialised, damage every living enemy inside them for a duration of game
// time. Each blade keeps its own timer and hits each enemy in it once per damage interval, with
// the Archon's damage roll (its damage multiplier, no additional damage, the enemy's position)
// times this laser's multiplier, as Archon damage of the Archon's race from a zero source, and
// the laser hit effect on the enemy. The frame time is the game's (TimeManager::GetDeltaTime),
// so a paused game freezes the laser. When the duration is over the visual goes off and, 200 ms
// of unscaled time later, the laser returns itself to its pool.
//
// The blades (capsule geometry in the local frame of a blade object) and the visual come from the
// template (TEMPLATE_PATH); a template without both blade frames deals no damage but still runs
// its duration. A gone Archon deals no damage either. The damage loop and the return stop with
// the object's destruction, and a loop or a return of an earlier use never touches a later one.
// Main thread only.

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/tasks/Task.h"
#include "game/core/pools/PooledObject.h"

namespace engine {
class GameObject;
class PhysicsWorld;
class Transform;
}  // namespace engine

namespace game {

class ArchonController;
class BaseEnemyController;
class EffectManager;

class ScissorLaserController : public PooledObject<ScissorLaserController> {
 public:
  static constexpr const char* TEMPLATE_PATH = "Prefabs/Units/ArchonScissorLaser";
  static constexpr int32_t RETURN_DELAY_MS = 200;
  // The template's blades: capsules from -HALF_LENGTH to +HALF_LENGTH along the local x axis of
  // two frames crossed at +-BLADE_ANGLE degrees.
  static constexpr float BLADE_HALF_LENGTH = 1.5f;
  static constexpr float BLADE_RADIUS = 0.3f;
  static constexpr float BLADE_ANGLE = 45.0f;

  // Registers the template at TEMPLATE_PATH unless the path is registered already.
  static void RegisterTemplate();

  // Places the laser at the position and starts it: the damage loop runs (unawaited) until the
  // duration of game time is over. damageInterval is each blade's tick period.
  void Initialize(engine::Vector2 position, float duration, float damageInterval, float damageMultiplier,
                  ArchonController* archonController);

  bool IsActive() const { return _isActive; }
  float RemainingDuration() const;
  float ElapsedTime() const { return _elapsedTime; }
  bool GeometryCached() const { return _geometryCached; }

  void OnSpawn() override;
  void OnDespawn() override;

  // Set by the template: the blades in their frames' local coordinates and the visible effect.
  engine::CapsuleGeometry _serializedCapsuleA;
  engine::CapsuleGeometry _serializedCapsuleB;
  engine::Ref<engine::Transform> _capsuleTransformRefA;
  engine::Ref<engine::Transform> _capsuleTransformRefB;
  engine::Ref<engine::GameObject> _visualEffect;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  using HitSet = std::unordered_set<const BaseEnemyController*>;

  void CacheCapsuleGeometries();
  engine::Task<> StartDamageLoopAsync(int32_t use);
  // Ages one blade's timer; at the interval the blade deals its damage, its timer goes back to 0
  // and its hit set is cleared.
  void TickBlade(engine::PhysicsWorld& world, float deltaTime, float& timer, const engine::CapsuleGeometry& geometry,
                 engine::Transform* frame, HitSet& hitEnemies);
  // One blade's tick: every living enemy in the capsule not yet in hitEnemies joins it and is hit.
  void ApplyDamageForCapsule(engine::PhysicsWorld& world, const engine::CapsuleGeometry& geometry,
                             engine::Transform* frame, HitSet& hitEnemies);
  void EndScissorLaser();
  engine::Task<> ReturnToPoolAfterDelayAsync(int32_t use);
  void ResetState();
  void SetVisualActive(bool active);

  bool _isActive = false;
  float _duration = 0.0f;
  float _damageInterval = 0.0f;
  float _damageMultiplier = 0.0f;
  engine::Ref<ArchonController> _archonController;
  float _elapsedTime = 0.0f;
  float _damageTimerA = 0.0f;
  float _damageTimerB = 0.0f;
  // Filled and cleared within one blade tick.
  HitSet _hitEnemiesThisTickA;
  HitSet _hitEnemiesThisTickB;
  engine::Ref<EffectManager> _effectManager;
  engine::CapsuleGeometry _capsuleGeometryA;
  engine::CapsuleGeometry _capsuleGeometryB;
  engine::Ref<engine::Transform> _capsuleTransformA;
  engine::Ref<engine::Transform> _capsuleTransformB;
  bool _geometryCached = false;
  // Grows at every spawn, start and return: a loop or a delayed return of an earlier use stops.
  int32_t _use = 0;
  std::vector<engine::PhysicsShape> _queryHits;
};

}  // namespace game
