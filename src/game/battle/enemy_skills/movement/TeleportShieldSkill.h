#pragma once
// Code TeleportShield (8): after Arg1 % of its FinalMaxHealth taken as damage the holder teleports
// sideways (SidewaysTeleport: "TeleportOut", 0.3 s, a random x in [-2.27, 2.27] at the same height,
// "TeleportIn", 0.3 s, inside a 0.8 s movement stop) and raises a shield of Arg2 charges (the whole part; effect
// 2800 and the first immunity visual). The first second of the shield blocks every hit; after it
// each charge blocks the hit that spends it and every hit of the second that follows. When the
// last charge is spent the shield drops at once and damage counts towards the next teleport again.
// Hits during the teleport are neither blocked nor counted. The teleport runs on scaled frame time.

#include "game/battle/enemy_skills/BaseEnemySkill.h"
#include "game/battle/enemy_skills/movement/SidewaysTeleport.h"

namespace game {

class TeleportShieldSkill : public BaseEnemySkill {
 public:
  static constexpr float SHIELD_WINDOW = 1.0f;

  EEnemySkillType SkillType() const override { return EEnemySkillType::TeleportShield; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void OnDamageTaken(float damage) override;
  bool ShouldBlockDamage() override;

  void ActivateTeleportShield();
  void DeactivateShield();
  bool IsShieldActive() const { return _isShieldActive; }
  bool IsTeleporting() const { return _teleport.IsRunning(); }
  int32_t RemainingShieldCount() const { return _remainingShieldCount; }

 private:
  bool CanContinue() const;
  void RaiseShield();
  void PlayShieldEffect() const;
  void SetImmunityVisual(bool shown) const;

  float _accumulatedDamage = 0.0f;
  int32_t _remainingShieldCount = 0;
  bool _isShieldActive = false;
  bool _isActivated = false;
  bool _isShieldImmunityActive = false;
  float _shieldImmunityDuration = 0.0f;
  SidewaysTeleport _teleport;
};

}  // namespace game
