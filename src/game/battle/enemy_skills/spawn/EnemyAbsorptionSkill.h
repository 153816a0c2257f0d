#pragma once
// Code EnemyAbsorption (11): 10 s after the holder's skill starts it tries once to swallow the
// nearest ordinary (Normal) enemy whose edge lies within Arg1 of it inside its lower 90-degree cone
// ("EnemyAbsorption", effect 2505 on the swallowed one): it gains that enemy's health (times its
// own heal factor, above its maximum if so) and attack, shows the template's enhancement object,
// and the swallowed enemy dies. With no such enemy nothing happens in that life.

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class EnemyAbsorptionSkill : public BaseEnemySkill {
 public:
  static constexpr float ABSORB_DELAY = 10.0f;
  static constexpr float CONE_HALF_ANGLE = 45.0f;
  static constexpr const char* ABSORPTION_TRIGGER = "EnemyAbsorption";

  EEnemySkillType SkillType() const override { return EEnemySkillType::EnemyAbsorption; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;

  bool HasTriggered() const { return _triggered; }
  // The enemy that would be swallowed now, or none.
  BaseEnemyController* FindTarget() const;

 private:
  void Absorb(BaseEnemyController* target);

  float _timer = 0.0f;
  bool _triggered = false;
};

}  // namespace game
