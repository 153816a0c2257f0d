#include "game/battle/MarineController.h"

#include "game/data/HeroUnitDataSO.h"

namespace game {

engine::Task<> MarineController::InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO> unitData) {
  _marineData = std::dynamic_pointer_cast<const MarineDataSO>(unitData);
  if (_marineData != nullptr) {
    BaseDamage = _marineData->damage;
    BaseRange = _marineData->range;
    BaseCooldown = _marineData->attackSpeed > 0.0f ? 1.0f / _marineData->attackSpeed : 1.0f;
  }
  return engine::CompletedTask();
}

BaseEnemyController* MarineController::GetPriorityTarget() { return nullptr; }

void MarineController::AttackTarget(BaseEnemyController* /*target*/) { ++_shotCount; }

}  // namespace game
