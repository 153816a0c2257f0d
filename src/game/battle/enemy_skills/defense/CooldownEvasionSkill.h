#pragma once
// Code CooldownEvasion (19): one hit in every Arg1 seconds misses. The evasion is not ready when
// the enemy enters (the first is possible Arg1 seconds after its set-up); a ready evasion takes
// the next hit, plays "Weaving" and starts the cooldown again. With Arg1 0 or less it never
// becomes ready.

#include <cstdint>

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class CooldownEvasionSkill : public BaseEnemySkill {
 public:
  static const int32_t Weaving;

  EEnemySkillType SkillType() const override { return EEnemySkillType::CooldownEvasion; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;
  bool ShouldEvade() override;

  float Cooldown() const { return Arg1(); }
  bool CanEvade() const { return _canEvade; }

 private:
  void ResetWeavingTrigger();

  float _cooldownTimer = 0.0f;
  bool _canEvade = false;
};

}  // namespace game
