#pragma once
// Code FormChange (22): at its next skill update after its health falls to Arg2 % of its maximum
// the holder changes its form once ("FormChange") and takes the template's form-change hit circle
// (none kept when the template's radius is 0 or less). Health, speed and attack stay as they are.

#include "engine/core/Vector2.h"
#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class FormChangeSkill : public BaseEnemySkill {
 public:
  static constexpr const char* FORM_CHANGE_TRIGGER = "FormChange";

  EEnemySkillType SkillType() const override { return EEnemySkillType::FormChange; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;

  bool HasTransformed() const { return _hasTransformed; }

 private:
  void ChangeForm();

  bool _hasTransformed = false;
  float _originalRadius = 0.0f;
  engine::Vector2 _originalCenter;
};

}  // namespace game
