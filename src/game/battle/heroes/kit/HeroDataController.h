#pragma once
// The shared start of the heroes that keep their statistics in a data asset of their own type
// (DataSO): the hero keeps its record, takes its base cooldown, range and (where the record has
// one) damage from it, reads its race from it (Human without a record) and lets the hero read
// the rest in ReadHeroData. A record of another type is ignored and the hero keeps its defaults.
//
// A hero built on this alone has no attack of its own: the base loop's target reaches an empty
// AttackTarget. Its card state and setters live in the hero's class.

#include <memory>

#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/data/units/HeroUnitDataSO.h"

namespace game {

template <class DataSO>
class HeroDataController : public UnitController {
 public:
  EUnitRaceType UnitRace() const override {
    return _heroData != nullptr ? _heroData->unitRaceType : EUnitRaceType::Human;
  }
  const std::shared_ptr<const DataSO>& HeroData() const { return _heroData; }

 protected:
  engine::Task<> InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO> unitData) override {
    _heroData = std::dynamic_pointer_cast<const DataSO>(unitData);
    if (_heroData != nullptr) {
      BaseCooldown = _heroData->cooldown;
      BaseRange = _heroData->range;
      if constexpr (requires(const DataSO& data) { data.damage; }) BaseDamage = _heroData->damage;
      ReadHeroData(*_heroData);
    } else {
      OnHeroDataMissing();
    }
    return engine::CompletedTask();
  }
  // The hero's own values of its record (called once the base values are taken).
  virtual void ReadHeroData(const DataSO& data) { (void)data; }
  // The set-up a hero still does when the spawner hands it a record of another type.
  virtual void OnHeroDataMissing() {}
  void UpdateUnitSpecific() override {}
  void AttackTarget(BaseEnemyController* target) override { (void)target; }

 private:
  std::shared_ptr<const DataSO> _heroData;
};

}  // namespace game
