#pragma once
// The stealth behaviour of an enemy whose row can stealth. Its behaviour is not in this build:
// the enemy never becomes stealthed, so heroes always see it and projectiles never pass.

#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/enemies/EnemyComponentBase.h"

namespace game {

class EnemyStealthComponent : public EnemyComponentBase {
 public:
  void UpdateComponent() override {}
  bool IsStealthed() const { return _isStealthed; }
  void DeactivateStealth() { _isStealthed = false; }
  bool ShouldIgnoreProjectile(EUnitType attackerUnitType) const {
    (void)attackerUnitType;
    return _isStealthed;
  }
  void ResetState() { _isStealthed = false; }

 private:
  bool _isStealthed = false;
};

}  // namespace game
