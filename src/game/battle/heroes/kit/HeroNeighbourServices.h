#pragma once
// What the heroes read of their neighbouring features: the hero and unit upgrades, the relic
// skills and the horde dungeon's buffs and counters. Each is a small interface looked up in the
// installer, where a source bound there (a test's double) answers. The two upgrade sources
// otherwise answer through the hero and unit upgrade managers while they exist. The relic manager
// binds its skill source once it has initialised and takes it back at clean-up; the horde dungeon
// manager binds itself at initialisation unless a source is already bound. Without a bound source
// a hero takes the neutral path: no relic skill, no horde buff, no horde counters. Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/battle/heroes/kit/EUnitType.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"
#include "game/meta/upgrades/EHeroUpgradeParameter.h"
#include "pellum/services/Installer.h"

namespace game {

// The Marine's hero upgrades.
class IHeroUpgradeSource {
 public:
  virtual ~IHeroUpgradeSource() = default;
  // The current hero-upgrade rank id (0 in Ark mode).
  virtual int32_t CurrentRankID() const = 0;
  // The summed percentage of the bought options of the parameter (0 in Ark mode).
  virtual float GetParameterTotalBonus(EHeroUpgradeParameter parameter) const = 0;
  // The side bullets' damage percentage of the completed ranks (0 in Ark mode).
  virtual float GetAuxiliaryProjectileDamageBonus() const = 0;
};

// The other heroes' unit upgrades.
class IUnitLevelSource {
 public:
  virtual ~IUnitLevelSource() = default;
  // 0 while the hero is locked, else its upgrade level.
  virtual int32_t GetUnitLevel(EUnitType unitType) const = 0;
};

// The equipped relics' skills.
class IRelicSkillSource {
 public:
  virtual ~IRelicSkillSource() = default;
  virtual bool IsInitialized() const = 0;
  // The rank of the equipped Mythic relic carrying the skill, or none.
  virtual std::optional<int32_t> CanUseRelicSkill(ERelicSkillType skillType) const = 0;
  // The skill's rows in table order up to the first row ranked above `rank`.
  virtual std::vector<RelicSkillDataData> GetRelicSkillDataList(ERelicSkillType skillType, int32_t rank) const = 0;
};

// The horde dungeon's daily buffs and its attack and critical counters.
class IHordeDungeonService {
 public:
  virtual ~IHordeDungeonService() = default;
  virtual bool IsBuffSystemInitialized() const = 0;
  virtual bool IsBuffActive(int32_t buffId) const = 0;
  virtual int32_t GetBuffValueByEffectType(int32_t effectType) const = 0;
  // Whether a buff of this effect type is active, whatever its value.
  virtual bool IsBuffEffectActive(int32_t effectType) const { (void)effectType; return false; }
  virtual void OnUnitAttack(EUnitType unitType) = 0;
  virtual void OnCriticalHit(EUnitType unitType) = 0;
};

// The bound source of T, or nothing.
template <class T>
T* HeroNeighbour() {
  return pellum::MainInstaller::TryResolve<T>();
}

// The bound source, else the hero upgrade manager's reads; nothing without either.
template <>
IHeroUpgradeSource* HeroNeighbour<IHeroUpgradeSource>();
// The bound source, else the unit upgrade manager's reads; nothing without either.
template <>
IUnitLevelSource* HeroNeighbour<IUnitLevelSource>();

}  // namespace game
