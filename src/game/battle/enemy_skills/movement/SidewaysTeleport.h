#pragma once
// The sideways teleport some enemy skills share, run on scaled frame time by the skill's Update:
// Start draws a column in [-RANGE, RANGE] at the enemy's height, stops its walking for
// MOVEMENT_STOP seconds and plays "TeleportOut"; STEP seconds later the enemy stands in the column
// ("TeleportIn"), and STEP seconds after that the teleport is over. A dead enemy (or one without
// a row) is left where it is and the teleport ends.

#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleRandom.h"

namespace game {

class SidewaysTeleport {
 public:
  static constexpr float RANGE = 2.27f;
  static constexpr float STEP = 0.3f;
  static constexpr float MOVEMENT_STOP = 0.8f;
  static constexpr const char* OUT_TRIGGER = "TeleportOut";
  static constexpr const char* IN_TRIGGER = "TeleportIn";

  enum class Step { None, Out, In, Done };

  bool IsRunning() const { return _step == Step::Out || _step == Step::In; }

  void Start(BaseEnemyController& owner, engine::Animator* animator) {
    _targetX = EnemyBattleRandom::Source().Range(-RANGE, RANGE);
    owner.ApplyMovementStop(MOVEMENT_STOP);
    if (animator != nullptr) animator->SetTrigger(OUT_TRIGGER);
    _step = Step::Out;
    _timer = STEP;
  }
  // Puts the enemy in the column at once (no triggers, no waits).
  void Instant(BaseEnemyController& owner) {
    _targetX = EnemyBattleRandom::Source().Range(-RANGE, RANGE);
    owner.ApplyMovementStop(MOVEMENT_STOP);
    Place(owner);
    _step = Step::None;
  }
  // Advances a running teleport; Done on the frame it ends.
  Step Update(BaseEnemyController* owner, engine::Animator* animator, float dt) {
    if (!IsRunning()) return _step = Step::None;
    if (owner == nullptr || !owner->IsAlive() || !owner->EnemyData()) return _step = Step::None;
    _timer -= dt;
    if (_timer > 0.0f) return _step;
    if (_step == Step::Out) {
      Place(*owner);
      if (animator != nullptr) animator->SetTrigger(IN_TRIGGER);
      _timer = STEP;
      return _step = Step::In;
    }
    _step = Step::None;
    return Step::Done;
  }
  void Cancel() { _step = Step::None; }

 private:
  void Place(BaseEnemyController& owner) const {
    engine::Transform* transform = owner.transform();
    transform->SetPosition({_targetX, transform->position().y});
  }

  Step _step = Step::None;
  float _timer = 0.0f;
  float _targetX = 0.0f;
};

}  // namespace game
