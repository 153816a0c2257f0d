#pragma once
// A pooled one-shot frost blast with a knockback, drawn as a fading circle: on the first frame
// after each spawn it hits every living enemy whose shapes overlap its radius (once per shape),
// with the stored damage result when it carries an attack power and the plain damage otherwise,
// pushes each away from the centre (force 3), plays its particles, grows its circle to 1.5 x while
// it fades, and goes back to its pool after its duration of real time. Nothing in the battle
// spawns it yet (the blizzard's own disrupt explosions deal their damage directly); it is kept
// ready for a feature that wants a visible blast. Main thread only.

#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/damage/DamageCalculation.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/core/pools/PooledObject.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class DisruptExplosionController : public PooledObject<DisruptExplosionController> {
 public:
  static constexpr float KnockbackForce = 3.0f;

  void Initialize(float damage, float radius, EUnitRaceType unitRace, const DamageResult& damageResult);
  bool HasExploded() const { return _hasExploded; }
  float ExplosionRadius() const { return _explosionRadius; }
  float Damage() const { return _damage; }
  int32_t ExplosionCount() const { return _explosionCount; }

  void OnSpawn() override;
  void OnDespawn() override;

  float _explosionRadius = 3.0f;
  float _explosionDuration = 0.5f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ApplyDamage();
  engine::Task<> PlayAndReturnAsync(int32_t spawnNumber);

  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Ref<engine::ParticleSystem> _explosionParticles;
  float _damage = 0.0f;
  float _radius = 0.0f;
  bool _hasExploded = false;
  EUnitRaceType _unitRace = EUnitRaceType::Human;
  DamageResult _storedDamageResult;
  int32_t _spawnNumber = 0;
  int32_t _explosionCount = 0;
};

}  // namespace game
