#pragma once
// The first boss: it enters with the base entrance to (0, 6), then calls in its escorts — Arg1
// enemies of id 11001, then Arg2 of id 11002 (counts rounded half to even), each group with
// random pauses of up to Arg3 seconds of game time between its members and giving no experience
// — and only then is registered and fights through its ordinary movement and attack components.
// Its defeat turns it transparent, plays VFX_Void_Boss_Die and ends in the enemy's death.

#include <cstdint>

#include "engine/object/Ref.h"
#include "game/battle/bosses/BaseBossController.h"

namespace game {

class EnemyManager;

class FirstBoss : public BaseBossController {
 public:
  static constexpr int32_t FIRST_ESCORT_ID = 11001;
  static constexpr int32_t SECOND_ESCORT_ID = 11002;
  static constexpr float SPAWN_Y = 6.0f;

  engine::Vector2 GetDesiredSpawnPosition() const override { return {0.0f, SPAWN_Y}; }
  engine::Task<> PlayEnterAnimationAsync(engine::Vector2 targetPosition) override;
  engine::Task<> OnBossDefeatedAsync() override;

 private:
  engine::Task<> ExecuteSpawnSpecialLogicAsync();
  engine::Task<> SpawnMinionGroup(engine::Ref<EnemyManager> enemyManager, int32_t enemyID, int32_t count,
                                  float maxInterval, engine::CancellationToken token);
};

}  // namespace game
