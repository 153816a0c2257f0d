#pragma once
// A minion's skill object, driven by its controller every frame. The controller's order: create
// the context and fill its tier rows, have the registry create the skill, Initialize, then its own
// ConfigureSkill (which hands over scene parts through the context's bag, so a skill reads those
// keys when it acts, never in Initialize), then GetSpecialSkillCooldown once. Each frame: read
// IsExecuting, set the context's target, OnUpdate, CanExecute and, when true, Execute. Animation
// events reach OnAnimationEvent only while UseAnimationEvent is true. Cleanup at return to pool.

#include <string>

#include "engine/object/Transform.h"

namespace game {

class MinionSkillContext;

class IMinionSkill {
 public:
  virtual ~IMinionSkill() = default;
  virtual bool IsExecuting() const = 0;
  virtual void Initialize(MinionSkillContext& context) = 0;
  virtual bool CanExecute(MinionSkillContext& context) = 0;
  virtual void Execute(MinionSkillContext& context, engine::Transform* target) = 0;
  virtual void OnUpdate(MinionSkillContext& context) = 0;
  virtual void Cleanup() = 0;
  virtual void OnAnimationEvent(const std::string& eventName) = 0;
  virtual bool UseAnimationEvent() const = 0;
  virtual float GetSpecialSkillCooldown(MinionSkillContext& context) = 0;
};

}  // namespace game
