#pragma once
// The operations one hero borrows from another, each behind one narrow interface that the serving
// hero implements. HeroPartner<I>() asks the hero slots for a living hero that serves I and
// answers null when none is deployed (or the battle has no unit spawner): the caller then skips
// the step. A partner pointer is used within one call only; it is never kept across a wait.
//
// A hero that does not yet serve an interface is simply not found, so callers are safe to build
// before their partner exists.

#include <cstdint>

#include "engine/core/Vector2.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/stage/UnitSpawnManager.h"

namespace game {

class BaseEnemyController;
class LightningField;

// The Templer's small storm at a point.
class IMiniStormPartner {
 public:
  virtual ~IMiniStormPartner() = default;
  virtual void CreateMiniStormAtPosition(engine::Vector2 position) = 0;
};

// Thor's wrath lightning (from a point at a given target, or at the enemy nearest to the point
// within 1.125; with the range limit the bolt ends after 1.125 units) and his following expanding
// lightning field, which the caller then moves, follows and refreshes (null without one).
class IWrathLightningPartner {
 public:
  virtual ~IWrathLightningPartner() = default;
  virtual void CreateWrathLightning(engine::Vector2 position, BaseEnemyController* target, bool hasRangeLimit) = 0;
  virtual void CreateWrathLightningAtPosition(engine::Vector2 position) = 0;
  virtual LightningField* CreateFollowingExpandingLightningField(engine::Vector2 position, float duration,
                                                                 float expansionRatePerSecond, const void* ownerToken) = 0;
};

// What Thor's charge asks of a Dragoon standing in the battle: refraction lasers that start at a
// point, known and removed by that point, and the Dragoon's chain interval (seconds).
class IChargingRefractionPartner {
 public:
  virtual ~IChargingRefractionPartner() = default;
  virtual void CreateSingleRefractionLaserFromPosition(engine::Vector2 start, BaseEnemyController* toTarget,
                                                       BaseEnemyController* fromTarget) = 0;
  virtual void RemoveRefractionLasersByStartPos(engine::Vector2 start) = 0;
  virtual int32_t GetRefractionLaserCountByStartPos(engine::Vector2 start) const = 0;
  virtual float ChainDelay() const = 0;
};

// The AirMan's whirlpool at a point.
class IWhirlpoolPartner {
 public:
  virtual ~IWhirlpoolPartner() = default;
  virtual void CreateWhirlpoolAtPosition(engine::Vector2 position) = 0;
};

// The AirMan's pull force (the Archon's pull and the Vessel read it), and the reach and range
// multiplier of its winds (the Vessel's pull radius and the size of its pull swirl).
class IArchonTractionSource {
 public:
  virtual ~IArchonTractionSource() = default;
  virtual float TractionForce() const = 0;
  virtual float EffectiveAttackRadius() const = 0;
  virtual float RangeMultiplier() const = 0;
};

// The Marauder's floating lightning (at random points of a fan around a position, its direction
// zero for a fan toward +x, or all at one position) and its penetrating buckshot (pellets from a
// point spread round the circle from straight up, or one pellet along a direction).
class IFloatingLightningPartner {
 public:
  virtual ~IFloatingLightningPartner() = default;
  virtual void CreateFloatingLightning(engine::Vector2 position, int32_t count, engine::Vector2 direction) = 0;
  virtual void CreateFloatingLightningAtExactPosition(engine::Vector2 position, int32_t count) = 0;
};
class IBuckshotPartner {
 public:
  virtual ~IBuckshotPartner() = default;
  virtual void FirePenetratingBuckshotsFromPosition(engine::Vector2 firePosition, int32_t shotCount) = 0;
  virtual void FireSinglePenetratingBuckshotFromPosition(engine::Vector2 firePosition, engine::Vector2 direction) = 0;
};

// The Archon's rupture laser through a point (the guaranteed target, when alive, is hit too).
class IRuptureLaserPartner {
 public:
  virtual ~IRuptureLaserPartner() = default;
  virtual void ApplyRuptureEffect(engine::Vector2 centerPosition, BaseEnemyController* guaranteedTarget) = 0;
};

// The Vessel's small vessel at a point.
class ISmallVesselPartner {
 public:
  virtual ~ISmallVesselPartner() = default;
  virtual void SpawnSmallVesselAt(engine::Vector2 position) = 0;
};

// The Carrier's pulse (from a point along a direction) and its echo interceptors (appearing at a
// point, flying back to another, with a first target or none; true when one was spawned).
class ICarrierPulsePartner {
 public:
  virtual ~ICarrierPulsePartner() = default;
  virtual void FirePulseFromPosition(engine::Vector2 position, engine::Vector2 direction) = 0;
  virtual bool SpawnEchoInterceptorAt(engine::Vector2 spawnPosition, engine::Vector2 returnPosition,
                                      BaseEnemyController* firstTarget) = 0;
};

// The DrFrost's small blizzard and its blizzard areas.
class IBlizzardPartner {
 public:
  virtual ~IBlizzardPartner() = default;
  virtual void CreateMiniBlizzardAtPosition(engine::Vector2 position) = 0;
  virtual bool IsEnemyInBlizzardArea(const BaseEnemyController* enemy) = 0;
};

// What the Archon's refraction asks of a Dragoon standing in the battle.
class IArchonRefractionPartner {
 public:
  virtual ~IArchonRefractionPartner() = default;
  virtual float RefractionChainRange() const = 0;
  virtual void CreateOneShotRefractionLaser(engine::Vector2 startPosition, BaseEnemyController* target) = 0;
  virtual void FinishAllOneShotRefractionLasers() = 0;
};

// The Turret's explosion where a burning enemy died (called by the enemy from its death, when
// the option is on).
class IIgniteDeathPartner {
 public:
  virtual ~IIgniteDeathPartner() = default;
  virtual bool HasExplosionOnIgniteDeath() const = 0;
  virtual void TriggerExplosionOnIgniteDeath(engine::Vector2 position) = 0;
};

// The living deployed hero that serves I, or null.
template <class I>
I* HeroPartner() {
  UnitSpawnManager* slots = FindBattleService<UnitSpawnManager>();
  if (slots == nullptr) return nullptr;
  for (UnitController* hero : slots->UnitSlots()) {
    if (hero == nullptr || !hero->IsAlive()) continue;
    if (I* partner = dynamic_cast<I*>(hero)) return partner;
  }
  return nullptr;
}

}  // namespace game

