#pragma once
// Code Glide (16): once in its life the holder turns to a diagonal glide at 25 degrees from
// straight down (to the left or the right by a coin flip, animator trigger "Glide") when its
// health falls to Arg1 % of its maximum or when it reaches attack range, and moves ×(1 + Arg2 / 100)
// from then on. It never walks straight again.

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class GlideSkill : public BaseEnemySkill {
 public:
  static constexpr float GLIDE_ANGLE = 25.0f;
  static constexpr const char* GLIDE_TRIGGER = "Glide";

  EEnemySkillType SkillType() const override { return EEnemySkillType::Glide; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;
  float GetMoveSpeedMultiplier() const override { return _isGliding ? _speedBoostMultiplier : 1.0f; }
  bool OnEnterAttackRange() override;

  bool IsGliding() const { return _isGliding; }
  void ActivateGlide();

 private:
  bool _hasTransitioned = false;
  bool _isGliding = false;
  float _speedBoostMultiplier = 1.0f;
};

}  // namespace game
