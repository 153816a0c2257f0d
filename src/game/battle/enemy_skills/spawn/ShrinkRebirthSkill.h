#pragma once
// Code ShrinkRebirth (26): the holder's first two deaths are rebirths. The n-th leaves it with
// (1 - Arg1 / 100)^n of its first maximum health (at least 1) as its new maximum and health, its
// hit circle (1 - 0.2 n) and its size (1 - 0.15 n) of the first, its attack range
// (1 - Arg2 / 100)^n of the row's (at least 0.1), hides the n-th part of ShrinkRebirthConfig,
// sets the animator integer "Phase" to n and the trigger "Rebirth", and keeps it standing,
// untouchable and not attacking for Arg3 seconds (0.5 when not positive). The third death is for
// good.

#include <array>
#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace engine {
class GameObject;
}

namespace game {

class ShrinkRebirthSkill : public BaseEnemySkill {
 public:
  static constexpr int32_t MAX_REBIRTHS = 2;
  static constexpr float DEFAULT_STANDSTILL = 0.5f;
  static constexpr const char* REBIRTH_TRIGGER = "Rebirth";
  static constexpr const char* PHASE_PARAM = "Phase";

  EEnemySkillType SkillType() const override { return EEnemySkillType::ShrinkRebirth; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override {}
  void Reset() override;
  void Cleanup() override;
  bool OnDeath() override;
  bool ShouldBlockDamage() override { return _isRebirthing; }
  bool IsSkillActive() const override { return _isRebirthing; }

  int32_t RebirthCount() const { return _rebirthCount; }
  bool IsRebirthing() const { return _isRebirthing; }
  float GetCurrentAttackRange() const;
  float AttackRangeNow() const override { return GetCurrentAttackRange(); }

 private:
  int32_t _rebirthCount = 0;
  float _originalMaxHealth = 0.0f;
  float _originalAttackRange = 0.0f;
  float _originalColliderRadius = 0.0f;
  engine::Vector2 _originalScale = engine::Vector2::one();
  bool _isRebirthing = false;
  int32_t _rebirthGeneration = 0;
  std::array<engine::Ref<engine::GameObject>, 2> _rebirthDisableTargets;
  bool _hasRebirthTrigger = false;
  bool _hasPhaseParam = false;
};

}  // namespace game
