#pragma once
// Code AreaEvasionField (21): every Arg4 seconds (the first too) the holder stands still for Arg1
// seconds inside a dodge area of Arg3 radius that moves with it; an enemy inside dodges hits with
// the Arg2 % chance (the first registered area that contains an enemy decides alone). The holder's
// animator shows the area through the bool "DoSkill".

#include <cstdint>

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class AreaEvasionFieldSkill : public BaseEnemySkill {
 public:
  static constexpr const char* DO_SKILL_BOOL = "DoSkill";

  AreaEvasionFieldSkill();
  EEnemySkillType SkillType() const override { return EEnemySkillType::AreaEvasionField; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;
  bool IsSkillActive() const override { return _isActive; }

  float Cooldown() const { return _cooldown; }

 private:
  void Activate();
  void Deactivate();
  void SetDoSkill(bool value) const;

  int32_t isSkillHash = 0;
  bool _isActive = false;
  float _timer = 0.0f;
  float _cooldown = 0.0f;
  bool _initialized = false;
};

}  // namespace game
