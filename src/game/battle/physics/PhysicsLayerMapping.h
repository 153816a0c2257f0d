#pragma once
// The battle's physics categories and the query filters built from them. A query reports a shape
// whose categories meet the filter's hit categories and whose contact mask meets the filter's
// categories; every shape the battle makes accepts contacts from all categories, so for those the
// hit categories alone decide.

#include "engine/physics/PhysicsTypes.h"

namespace game::physics {

struct PhysicsLayerMapping {
  using Mask = engine::PhysicsMask;
  using Filter = engine::PhysicsQueryFilter;

  static constexpr Mask Default = engine::PhysicsBit(0);
  static constexpr Mask Wall = engine::PhysicsBit(3);
  static constexpr Mask UI = engine::PhysicsBit(5);
  static constexpr Mask Enemy = engine::PhysicsBit(6);
  static constexpr Mask Base = engine::PhysicsBit(7);  // the Vordan
  static constexpr Mask EnemyProjectile = engine::PhysicsBit(8);
  static constexpr Mask EnemyAttackRange = engine::PhysicsBit(9);
  static constexpr Mask Marine = engine::PhysicsBit(10);
  static constexpr Mask BG = engine::PhysicsBit(11);
  static constexpr Mask MinionPreview = engine::PhysicsBit(12);
  static constexpr Mask WallAndBase = Wall | Base;
  static constexpr Mask EnemyAll = Enemy | EnemyProjectile;
  static constexpr Mask WallBaseEnemy = Wall | Enemy | Base;
  static constexpr Mask All = engine::kPhysicsMaskAll;

  static constexpr Filter EnemyFilter{Enemy, All};
  static constexpr Filter WallFilter{Wall, All};
  static constexpr Filter WallBaseFilter{WallAndBase, All};
  static constexpr Filter BaseFilter{Base, All};
  static constexpr Filter HitEnemyFilter{All, Enemy};
  static constexpr Filter HitWallBaseFilter{All, WallAndBase};
  static constexpr Filter HitWallFilter{All, Wall};
  static constexpr Filter HitMarineFilter{All, Marine};
  static constexpr Filter HitBaseFilter{All, Base};
};

}  // namespace game::physics
