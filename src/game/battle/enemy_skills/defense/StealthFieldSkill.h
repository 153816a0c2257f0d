#pragma once
// Code StealthField (3): every Arg1 seconds (the first too) the holder stands still for Arg2
// seconds and hides the ordinary enemies within Arg3 of it (never elites, bosses or itself) under
// "VFX_Protoss_Common4_Stealth". The hidden set is rebuilt every frame through two swapped sets,
// so an enemy that walks out is visible the next frame and one that walks in is hidden. When the
// cooldown ends while the holder stands in attack range the field is tried again after another
// Arg1 seconds.

#include <unordered_set>

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class StealthFieldSkill : public BaseEnemySkill {
 public:
  EEnemySkillType SkillType() const override { return EEnemySkillType::StealthField; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;
  bool IsSkillActive() const override { return _isActive; }

  bool IsFieldOpen() const { return _isActive; }
  float Cooldown() const { return _cooldown; }
  bool Hides(const BaseEnemyController* enemy) const;

 private:
  void Activate();
  void Deactivate();
  void ApplyStealthToNearbyNormalEnemies();
  void RevealAll();

  bool _isActive = false;
  float _timer = 0.0f;
  float _cooldown = 0.0f;
  bool _initialized = false;
  std::unordered_set<BaseEnemyController*> _affectedEnemies;
  std::unordered_set<BaseEnemyController*> _affectedEnemiesSwap;
};

}  // namespace game
