#pragma once
// One orb of the Vordan skin skill SpaceOrb: it flies straight from the Vordan's top edge as a
// kinematic trigger circle in the Marine category. Each frame it sweeps its circle along the
// frame's step and examines only the first hit; a living enemy that is not a boss stops it and is
// thrown back up the screen by a random distance (never above `screenTopY`; a teleport-immune
// enemy is not moved but still stops it). An enemy that walks into the orb is met through the
// trigger event the same way. An orb meets at most one enemy: once it has thrown one it never
// throws again, even when the sweep and a trigger event find it in the same frame. It does no
// damage and disappears after `maxLifetime`.

#include <memory>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/battle/physics/HeroShotTriggerCallback.h"
#include "game/data/skins/VordanSkinSkillConfigs.h"

namespace game {

class BaseEnemyController;
class EffectManager;

class SpaceOrbProjectileController : public engine::Component, public physics::HeroShotTriggerCallback {
 public:
  void Initialize(engine::Vector2 startPosition, engine::Vector2 direction, float speed,
                  std::shared_ptr<const SpaceOrbConfigData> config);
  bool IsActive() const { return _isActive; }
  engine::Vector2 Direction() const { return _direction; }
  float Speed() const { return _speed; }

  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  static bool CanMeet(const BaseEnemyController* enemy);
  void Meet(BaseEnemyController* enemy, engine::Vector2 hitPoint);
  void Throw(BaseEnemyController* enemy);
  void PlayEffect(EEffectType type, engine::Vector2 at) const;
  void Remove();

  std::shared_ptr<const SpaceOrbConfigData> _config;
  engine::Vector2 _direction;
  float _speed = 0.0f;
  float _currentLifetime = 0.0f;
  bool _isActive = false;
  bool _hasThrown = false;
  engine::PhysicsBody _body;
  engine::PhysicsShape _shape;
  EffectManager* _effectManager = nullptr;
};

}  // namespace game
