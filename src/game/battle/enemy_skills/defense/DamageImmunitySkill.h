#pragma once
// Code DamageImmunity (4): four charges. A hit that arrives while charges remain and no window is
// open uses one, opens a window of 0.38 s of game time, hides the immunity visual whose index is
// the charges now left, shows the defence word and is refused; hits inside the window are refused
// while charges remain. Once the last charge is used every hit lands (the last window refuses
// nothing more).

#include <cstdint>

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class DamageImmunitySkill : public BaseEnemySkill {
 public:
  static constexpr int32_t IMMUNITY_CHARGES = 4;
  static constexpr float IMMUNITY_WINDOW = 0.38f;

  EEnemySkillType SkillType() const override { return EEnemySkillType::DamageImmunity; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  bool ShouldBlockDamage() override;

  int32_t RemainingImmunityCount() const { return _remainingImmunityCount; }
  bool IsImmunityActive() const { return _isImmunityActive; }

 private:
  int32_t _remainingImmunityCount = IMMUNITY_CHARGES;
  bool _isImmunityActive = false;
  float _immunityDuration = 0.0f;
};

}  // namespace game
