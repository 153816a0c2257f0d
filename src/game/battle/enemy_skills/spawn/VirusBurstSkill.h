#pragma once
// Code VirusBurst (28): a virus that pops up (grows in over 0.7 s) at a random height in
// [Arg2, Arg1] and never walks. Its first death is held back: it plays "Dead", shoots the spines
// of its two spine templates (4 along PREFAB1_ANGLES, 6 along PREFAB2_ANGLES, each from 0.5
// units out along its direction) that heal the first other enemy they touch by Arg3 % of that
// enemy's maximum health, blocks all damage for 15 frames and then dies for real. A second death
// during the burst is ignored.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Vector2.h"
#include "engine/tasks/Task.h"
#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace engine {
class GameObjectTemplate;
class Tween;
}  // namespace engine

namespace game {

class IObjectPoolService;

class VirusBurstSkill : public BaseEnemySkill {
 public:
  static constexpr const char* DEAD_TRIGGER = "Dead";
  static constexpr int32_t BURST_FRAMES = 15;
  static constexpr int32_t PREWARM_COUNT = 10;
  static constexpr float GROW_SECONDS = 0.7f;
  static constexpr float SPINE_START_OFFSET = 0.5f;
  static constexpr std::array<float, 4> PREFAB1_ANGLES{-60.0f, -120.0f, -230.0f, -300.0f};
  static constexpr std::array<float, 6> PREFAB2_ANGLES{-30.0f, -90.0f, -130.0f, -206.0f, -270.0f, -320.0f};

  EEnemySkillType SkillType() const override { return EEnemySkillType::VirusBurst; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Reset() override;
  bool OnDeath() override;
  bool ShouldBlockDamage() override { return _isBursting; }

  bool IsBursting() const { return _isBursting; }
  bool IsBurstDone() const { return _burstDone; }
  // The unit vector of a direction given in degrees.
  static engine::Vector2 AngleToDirection(float degrees);

 private:
  // Runs detached: it holds the owner weakly and gives up once the owner is destroyed, sent back
  // to its pool or holds another skill.
  static engine::Task<> ExecuteBurstAsync(engine::Ref<BaseEnemyController> owner, int32_t spawnVersion,
                                          const VirusBurstSkill* skill);
  void FinishBurst();
  void LaunchSpineProjectiles();
  void PrewarmSpineProjectilePools();
  void LaunchFromPool(const std::shared_ptr<const engine::GameObjectTemplate>& prefab, const float* angles,
                      size_t count, IObjectPoolService& pools, engine::Vector2 from, float healPercent);
  void KillSpawnTween();

  bool _isBursting = false;
  bool _burstDone = false;
  std::shared_ptr<engine::Tween> _spawnTween;
};

}  // namespace game
