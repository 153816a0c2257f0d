#pragma once
// One pooled pulse ring of Thor's SpecialAttackOnHit skin skill: it grows from nothing to the
// config's largest radius and shrinks back (each phase at least 0.0001 s), hitting each enemy its
// edge passes over once per phase (a sign change of radius - distance between two frames counts,
// so a long frame does not skip one, and an enemy within half the band of the edge counts too)
// for the config's share of Thor's hit. It goes back to its pool at the end, or at once when Thor
// dies or is gone.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "game/battle/heroes/kit/AreaDamage.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
#include "game/core/pools/PooledObject.h"

namespace game {

class ThorController;
class ThorPulseCircleConfigSO;

class ThorSkinSkillRing : public PooledObject<ThorSkinSkillRing> {
 public:
  enum class Phase : int32_t { Idle = 0, Expanding = 1, Shrinking = 2 };

  void Activate(engine::Vector2 position, ThorController* ownerThor, std::shared_ptr<const ThorPulseCircleConfigSO> config);

  Phase CurrentPhase() const { return _phase; }
  float CurrentRadius() const { return _currentRadius; }

 protected:
  void Awake() override;
  void Update() override;
  void OnSpawn() override;
  void OnDespawn() override;

 private:
  void ProcessRingDamage(float prevR, float curR);
  void Return();

  engine::Ref<ThorController> _ownerThor;
  std::shared_ptr<const ThorPulseCircleConfigSO> _config;
  Phase _phase = Phase::Idle;
  float _elapsed = 0.0f;
  float _currentRadius = 0.0f;
  engine::Vector2 _baseScale{1.0f, 1.0f};
  EnemyHitSet _hitThisPhase;
  std::vector<BaseEnemyController*> _reusableHits;
  AreaDamage _area;
};

}  // namespace game
