#pragma once
// The heroes' pushes and pulls on enemies. A push or a one-time pull restarts the enemy's
// knockback (ApplyKnockback); a continuous pull re-asserts its velocity each frame
// (MaintainKnockback). Directions shorter than 0.00001 count as zero; enemies immune to knockback
// ignore all of it (the enemy decides).

#include "engine/core/Vector2.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/heroes/kit/HeroFacing.h"

namespace game::HeroKnockback {

// Away from `from`.
inline void PushAwayFrom(BaseEnemyController& enemy, engine::Vector2 from, float force) {
  enemy.ApplyKnockback(HeroFacing::SafeNormalized(enemy.Position() - from), force);
}

// Toward `point`, once.
inline void PullToward(BaseEnemyController& enemy, engine::Vector2 point, float force) {
  enemy.ApplyKnockback(HeroFacing::SafeNormalized(point - enemy.Position()), force);
}

// Toward `point`, re-asserted (call each frame of the pull).
inline void MaintainPullToward(BaseEnemyController& enemy, engine::Vector2 point, float force) {
  enemy.MaintainKnockback(HeroFacing::SafeNormalized(point - enemy.Position()), force);
}

}  // namespace game::HeroKnockback
