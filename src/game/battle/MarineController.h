#pragma once
// The Marine in the centre slot, so far as a plain shooter: at its data's attack speed it hits
// the nearest enemy within its range of the Vordan with its data's damage. Its weapons, steampack,
// skins and cards come with the Marine's own features.

#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "game/battle/UnitController.h"

namespace game {

class MarineDataSO;

class MarineController : public UnitController {
 public:
  EUnitType UnitType() const override { return EUnitType::Marine; }
  const std::shared_ptr<const MarineDataSO>& MarineData() const { return _marineData; }
  int32_t ShotCount() const { return _shotCount; }

 protected:
  engine::Task<> InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO> unitData) override;
  BaseEnemyController* GetPriorityTarget() override;
  void AttackTarget(BaseEnemyController* target) override;

 private:
  std::shared_ptr<const MarineDataSO> _marineData;
  int32_t _shotCount = 0;
  std::vector<engine::PhysicsShape> _hits;  // reused by every target search
};

}  // namespace game
