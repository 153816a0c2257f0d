#pragma once
// Code SpeedChange (25): every Arg2 seconds (3 when not positive) the holder draws a new speed in
// [Arg3, Arg4] (0.5 and 1.5 when not positive) and moves at that speed relative to its table speed
// (before the other speed factors); in attack range it keeps its speed and the clock stands. The
// first change comes one interval after the spawn.

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class SpeedChangeSkill : public BaseEnemySkill {
 public:
  static constexpr float DEFAULT_INTERVAL = 3.0f;
  static constexpr float DEFAULT_MIN_SPEED = 0.5f;
  static constexpr float DEFAULT_MAX_SPEED = 1.5f;

  EEnemySkillType SkillType() const override { return EEnemySkillType::SpeedChange; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  float GetMoveSpeedMultiplier() const override { return _currentSpeedMultiplier; }

  void ChangeSpeed();
  float ChangeInterval() const { return _changeInterval; }
  float MinSpeed() const { return _minSpeed; }
  float MaxSpeed() const { return _maxSpeed; }

 protected:
  // The interval, the speed range and the base speed from the row, or their fallbacks (and a base
  // speed of 1) without one.
  void SetInitialArgs();

 private:
  float _changeInterval = DEFAULT_INTERVAL;
  float _minSpeed = DEFAULT_MIN_SPEED;
  float _maxSpeed = DEFAULT_MAX_SPEED;
  float _baseSpeed = 1.0f;
  float _currentSpeedMultiplier = 1.0f;
  float _timeSinceLastChange = 0.0f;
};

}  // namespace game
