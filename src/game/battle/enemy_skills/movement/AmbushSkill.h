#pragma once
// Code Ambush (17): while it walks towards the Vordan the holder hides for Arg1 seconds every Arg2
// seconds (the first time Arg2 after the spawn). Hidden it keeps walking, but no hero can target it
// (it leaves the DetectionManager), it has no collider, it does not attack, and hits that still
// reach it are blocked with the defence text; animator bool "IsAmbushing". Once it reaches attack
// range it comes out and never hides again.

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class AmbushSkill : public BaseEnemySkill {
 public:
  static constexpr const char* AMBUSH_BOOL = "IsAmbushing";

  EEnemySkillType SkillType() const override { return EEnemySkillType::Ambush; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;
  bool IsSkillActive() const override { return _isAmbushing; }
  bool ShouldBlockDamage() override { return _isAmbushing; }
  bool ShouldBlockMovement() const override { return false; }

  bool IsAmbushing() const { return _isAmbushing; }
  float AmbushDuration() const { return Arg1(); }
  float CooldownDuration() const { return Arg2(); }
  void StartAmbush();
  void EndAmbush();

 private:
  float _cooldownTimer = 0.0f;
  float _ambushTimer = 0.0f;
  bool _isAmbushing = false;
  bool _hasEnteredAttackRange = false;
};

}  // namespace game
