#pragma once
// The drone that carries one blizzard of the DrFrost. The hero creates it at its drone spawn point
// and hands it the blizzard's values and card switches; the drone flies to x -3.1 at the target's
// height (whatever the target's x), plays its attack start, raises the blizzard at x 0 at that
// height, waits until the blizzard is gone or inactive, reports to the hero exactly once and
// removes itself. A drone that raised no blizzard (the template missing, or a template without a
// BlizzardController) reports right after its attack start, so the hero never waits for a report
// that cannot come. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/battle/heroes/drfrost/DrFrostController.h"

namespace engine {
class Animator;
class AnimatorController;
class AudioSource;
}  // namespace engine

namespace game {

class BlizzardController;

class BlizzardDroneController : public engine::Component {
 public:
  static constexpr float TARGET_X = -3.1f;
  static constexpr int32_t DEFAULT_ATTACK_WAIT_MS = 200;

  void LaunchToTarget(DrFrostController* sourceUnit, std::shared_ptr<const engine::GameObjectTemplate> blizzardTemplate,
                      engine::Vector2 targetPosition, float damage, float duration, float width, float damageInterval,
                      float slowEffect, float slowEffectIncrement);
  void SetCardEffects(const DrFrostCardState& card);
  void ApplySkinAnimator(std::shared_ptr<const engine::AnimatorController> controller);
  void SetAnimationState(const std::string& name);
  float GetAnimationLength(const std::string& name) const;

  engine::Vector2 TargetPosition() const { return _targetPosition; }
  bool IsMoving() const { return _isMoving; }
  bool HasArrived() const { return _hasArrived; }
  bool IsWaitingForBlizzardEnd() const { return _isWaitingForBlizzardEnd; }
  bool HasCooldownApplied() const { return _hasCooldownApplied; }
  BlizzardController* CurrentBlizzard() const { return _currentBlizzard.Get(); }

  float _moveSpeed = 0.2f;
  float _arrivalThreshold = 0.2f;
  engine::Ref<engine::Animator> _animator;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Task<> ArriveAsync();
  engine::Task<> RaiseBlizzardAsync();
  void ReportAndDestroy();
  void DestroyDrone();

  engine::Vector2 _targetPosition{};
  bool _isMoving = false;
  bool _hasArrived = false;
  bool _isWaitingForBlizzardEnd = false;
  bool _hasCooldownApplied = false;
  bool _blizzardWasRaised = false;
  float _blizzardDamage = 0.0f;
  float _blizzardDuration = 0.0f;
  float _blizzardWidth = 0.0f;
  float _blizzardDamageInterval = 0.0f;
  float _blizzardSlowEffect = 0.0f;
  float _blizzardSlowEffectIncrement = 0.0f;
  engine::Ref<DrFrostController> _sourceUnit;
  std::shared_ptr<const engine::GameObjectTemplate> _blizzardTemplate;
  DrFrostCardState _card;
  engine::Ref<BlizzardController> _currentBlizzard;
  engine::Ref<engine::AudioSource> _attackStartSound;
};

}  // namespace game
