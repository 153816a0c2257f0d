#pragma once
// A hero that only stands: a Turret that never attacks, for tests that need a hero object in its
// slot or named by a message.

#include <memory>

#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/UnitController.h"

namespace game {

class StandingHero : public UnitController {
 public:
  EUnitType UnitType() const override { return EUnitType::Turret; }
  EAttackType AttackType() const override { return EAttackType::Projectile; }
  bool CanDetectStealth() const override { return false; }

 protected:
  engine::Task<> InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO>) override { return engine::CompletedTask(); }
  void UpdateUnitSpecific() override {}
  void AttackTarget(BaseEnemyController*) override {}
};

}  // namespace game
