#pragma once
// One giga floating mine of the Marauder's skin skill (made and destroyed per mine, not pooled).
// Placed, it waits with its idle look until a living enemy enters its circle; it then shows its
// armed look, beeps for the config's beep time, detonates once against every living enemy within
// its radius at that moment (the drop's one damage roll, no knockback), shows the detonation for
// _explosionVisualDuration and is destroyed. Later entries change nothing. Main thread only.

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/battle/physics/HeroShotTriggerCallback.h"
#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/AreaDamage.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"

namespace engine {
class GameObject;
}

namespace game {

class MarauderGigaMineConfigSO;

class GigaFloatingMineController : public engine::Component, public physics::HeroShotTriggerCallback {
 public:
  void Initialize(float damage, bool isCritical, EUnitRaceType unitRace, std::shared_ptr<const MarauderGigaMineConfigSO> config);
  engine::Task<> BeepAndDetonateAsync();
  void Detonate();

  bool IsTriggered() const { return _isTriggered; }
  bool IsDetonating() const { return _isDetonating; }
  float StoredDamage() const { return _storedDamage; }
  bool StoredIsCritical() const { return _storedIsCritical; }

  engine::Ref<engine::GameObject> _idleVisual;
  engine::Ref<engine::GameObject> _armedVisual;
  float _explosionVisualDuration = 2.0f;

 protected:
  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;
  void OnDestroy() override;

 private:
  std::shared_ptr<const MarauderGigaMineConfigSO> _config;
  float _storedDamage = 0.0f;
  bool _storedIsCritical = false;
  EUnitRaceType _unitRace = EUnitRaceType::Human;
  bool _isTriggered = false;
  bool _isDetonating = false;
  engine::PhysicsBody _body;
  engine::PhysicsShape _shape;
  AreaDamage _area;
};

}  // namespace game
