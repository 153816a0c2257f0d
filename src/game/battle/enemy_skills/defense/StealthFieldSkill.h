#pragma once
// Code StealthField (3): every Arg1 seconds (the first too) the holder stands still for Arg2
// seconds and hides the ordinary enemies within Arg3 of it (never elites, bosses or itself) under
// "VFX_Protoss_Common4_Stealth". The hidden list is rebuilt every frame through two swapped lists
// (weak handles, in the enemy registry's order, so every run of a seed reveals them in one order),
// so an enemy that walks out is visible the next frame and one that walks in is hidden. When the
// cooldown ends while the holder stands in attack range the field stays shut for good.

#include <vector>

#include "engine/object/Ref.h"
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
  std::vector<engine::Ref<BaseEnemyController>> _affectedEnemies;
  std::vector<engine::Ref<BaseEnemyController>> _affectedEnemiesSwap;
};

}  // namespace game
