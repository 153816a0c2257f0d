#pragma once
// Code DemonTeleport (34): each time a hit leaves the holder at or below the next step of Arg1 %
// (75, 50, 25 % for 25; one step per teleport, never on a lethal hit) it glitches away (effect
// 4001) for a second of game time, hidden, untargetable and untouchable, with Confuse removed and
// refused, then reappears TeleportDistance (Arg2) lower, but never inside the Vordan's reach band
// and never higher than it was (in attack range it stays put), and stays untouchable for 0.8 s
// more. A reset (the enemy reused) shows it and makes it targetable again.

#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace engine {
class Renderer;
}

namespace game {

class DemonTeleportSkill : public BaseEnemySkill {
 public:
  static constexpr int32_t HIDDEN_MS = 1000;
  static constexpr int32_t REAPPEAR_MS = 800;
  // The attack component's range bound, written for a Vordan centre at this height.
  static constexpr float VORDAN_CENTRE_Y = -3.22f;
  static constexpr float VORDAN_HALF_WIDTH = 3.28f;
  static constexpr float VORDAN_REACH = 0.97f;
  static constexpr float ATTACK_RANGE_FACTOR = 1.2f;

  EEnemySkillType SkillType() const override { return EEnemySkillType::DemonTeleport; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Reset() override;
  void Cleanup() override;
  void OnDamageTaken(float damage) override;
  bool IsSkillActive() const override { return _isTeleporting; }
  bool ShouldBlockMovement() const override { return _isTeleporting; }
  bool ShouldBeIntangible() const override { return _isTeleporting; }
  bool IsImmuneToDebuff(EDebuffType debuffType) const override {
    return _isTeleporting && debuffType == EDebuffType::Confuse;
  }

  float HealthStepPercent() const { return Arg1(); }
  float TeleportDistance() const { return Arg2(); }
  float NextThreshold() const { return _nextThreshold; }
  bool IsTeleporting() const { return _isTeleporting; }
  // The lowest height the teleport may carry the holder to at this x.
  float GetSafeTeleportY(float ownerX, float targetY) const;

 private:
  void SetOwnerVisible(bool visible) const;
  static engine::Task<> ExecuteTeleportAsync(engine::Ref<BaseEnemyController> owner, int32_t spawnVersion,
                                             const DemonTeleportSkill* skill);

  float _nextThreshold = 100.0f;
  bool _isTeleporting = false;
  std::vector<engine::Ref<engine::Renderer>> _cachedRenderers;
};

}  // namespace game
