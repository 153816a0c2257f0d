#pragma once
// Code DemonFlamethrower (38): in attack range the holder stops and breathes fire ("IsFlaming" on,
// its flame visuals shown): a tick of its attack × its outgoing factor on the Vordan at once and
// then every TickInterval (Arg5, 0.5 s when not above 0), with the Vordan's crack, while it rises at
// RiseSpeed (Arg2) and its flames stretch to keep reaching (stored height × (1 + risen)). After
// FlameDuration (Arg4; not above 0: for ever) it pauses for IntervalDuration (Arg3), then walks back
// down and flames again once in range. The range entry also makes the attack component's one skill
// attack. A reset hides the flames and starts from Idle.

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class DemonFlamethrowerSkill : public BaseEnemySkill {
 public:
  enum class EFlameState : int32_t { Idle = 0, Flaming = 1, Interval = 2, Descending = 3 };
  static constexpr const char* IS_FLAMING_PARAMETER = "IsFlaming";
  static constexpr float DEFAULT_TICK_INTERVAL = 0.5f;

  EEnemySkillType SkillType() const override { return EEnemySkillType::DemonFlamethrower; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;
  bool OnEnterAttackRange() override;
  bool IsSkillActive() const override { return _state == EFlameState::Flaming || _state == EFlameState::Interval; }
  bool ShouldBlockMovement() const override { return _state == EFlameState::Flaming; }

  float RiseSpeed() const { return Arg2(); }
  float IntervalDuration() const { return Arg3(); }
  float FlameDuration() const { return Arg4(); }
  float TickInterval() const { return Arg5() > 0.0f ? Arg5() : DEFAULT_TICK_INTERVAL; }
  EFlameState State() const { return _state; }
  float RisenDistance() const { return _risenDistance; }

 private:
  void CacheFlameVfx();
  void StartFlaming();
  void UpdateFlaming(float dt);
  void StopFlaming();
  void SetFlameVfxActive(bool active) const;
  void ResetFlameVfxScale() const;
  void UpdateFlameEffectScale() const;
  void DealFlameDamage() const;

  EFlameState _state = EFlameState::Idle;
  float _flameTimer = 0.0f;
  float _risenDistance = 0.0f;
  float _tickTimer = 0.0f;
  std::vector<engine::Ref<engine::Transform>> _flameVfxTransforms;
  std::vector<float> _flameVfxInitialYScales;
};

}  // namespace game
