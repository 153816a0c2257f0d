#pragma once
// Code Rewind (15): after every Arg1 % of its FinalMaxHealth taken as damage the holder flies back
// up the field by Arg2 in two wing beats (animator trigger "RewindFly" on each; Arg2 / 2 up over
// 0.25 s with an out-quad ease, a 0.5 s pause, the second half likewise, then "Idle") inside a
// 1.6 s movement stop. While it flies it has speed factor 0, does not attack and the damage it
// takes does not count towards the next rewind. The flight runs on scaled frame time in a loop of its
// own (also while the holder is confused) and ends without its rest when the owner dies or loses its
// row.

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class RewindSkill : public BaseEnemySkill {
 public:
  static constexpr float MOVEMENT_STOP = 1.6f;
  static constexpr float FLAP_DURATION = 0.25f;
  static constexpr float FLAP_PAUSE = 0.5f;
  static constexpr const char* FLY_TRIGGER = "RewindFly";
  static constexpr const char* IDLE_TRIGGER = "Idle";

  EEnemySkillType SkillType() const override { return EEnemySkillType::Rewind; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override {}
  void Reset() override;
  void OnDamageTaken(float damage) override;
  float GetMoveSpeedMultiplier() const override { return _isActivating ? 0.0f : 1.0f; }
  bool IsSkillActive() const override { return _isActivating; }

  void ActivateRewind();
  float AccumulatedDamage() const { return _accumulatedDamage; }

 private:
  enum class Phase { None, FirstFlap, Pause, SecondFlap };
  bool CanContinue() const;
  void StartFlap(Phase phase);
  // Moves the owner up along the flap's ease; true when the flap is done.
  bool AdvanceFlap(float dt);
  void Finish();
  // One frame of the flight, from its own frame loop (it flies on while the enemy is confused).
  void Fly(float dt);

  float _accumulatedDamage = 0.0f;
  bool _isActivating = false;
  Phase _phase = Phase::None;
  float _phaseTime = 0.0f;
  float _flapHeight = 0.0f;
  float _flapEased = 0.0f;  // share of the flap already moved
};

}  // namespace game
