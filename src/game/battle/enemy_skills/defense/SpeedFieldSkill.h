#pragma once
// Code SpeedField (10): every Arg2 seconds (the first time Arg2 after the spawn) the holder stands
// still for Arg1 seconds in a field of radius Arg3 (effect 2504) that speeds up every ordinary
// (Normal) enemy inside by Arg4 % — once, however many fields hold it (the enemy base asks the
// registry of open fields). A field due while its holder is in attack range is not raised, and
// with its cooldown spent it is never tried again.

#include <unordered_set>
#include <vector>

#include "engine/object/Ref.h"
#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class SpeedFieldSkill : public BaseEnemySkill {
 public:
  EEnemySkillType SkillType() const override { return EEnemySkillType::SpeedField; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;

  float SpeedBoostPercent() const { return Arg4(); }
  bool IsInSpeedField(const BaseEnemyController* enemy) const;
  void Activate();
  void Deactivate();
  void ApplySpeedBoostToNearbyEnemies();
  float Cooldown() const { return _cooldown; }
  bool IsFieldUp() const { return _isActive; }

 private:
  void Unregister();

  bool _isActive = false;
  float _timer = 0.0f;
  float _cooldown = 0.0f;
  bool _initialized = false;
  std::unordered_set<const BaseEnemyController*> _affectedEnemies;
  std::unordered_set<const BaseEnemyController*> _currentEnemiesInRangeCache;
};

}  // namespace game
