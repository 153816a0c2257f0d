#pragma once
// Builds an AnimatorController in code, for templates that describe their animator as a few named
// states rather than as a data asset:
//
//   engine::AnimatorControllerBuilder builder;
//   const int32_t idle = builder.AddState("Idle", 1.0f, true);
//   const int32_t attack = builder.AddState("Attack", 0.4f, false);
//   const int32_t trigger = builder.AddParameter("Attack", engine::AnimatorParameterType::Trigger);
//   builder.AddTransition(-1, attack).conditions.push_back({trigger, engine::AnimatorCondition::Mode::If, 0.0f});
//   builder.AddTransition(attack, idle).hasExitTime = true;
//   animator->SetRuntimeAnimatorController(builder.Build());
//
// Every state plays a clip of its own, named as the state. The first state added is the default
// one unless SetDefaultState says otherwise.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Animator.h"

namespace engine {

class AnimatorControllerBuilder {
 public:
  AnimatorControllerBuilder();

  // A state playing `clip` (the state takes the clip's name); its index.
  int32_t AddState(AnimationClip clip);
  int32_t AddState(std::string name, float length, bool loop);
  // A parameter; its name hash, as conditions name it.
  int32_t AddParameter(std::string name, AnimatorParameterType type, bool defaultBool = false);
  // A transition from the state `from` (-1: any state) to `to`, to be given its conditions or exit
  // time (the reference holds until the next AddTransition).
  AnimatorTransition& AddTransition(int32_t from, int32_t to);
  // The index of the state of that name, -1 when there is none.
  int32_t StateIndex(std::string_view name) const;
  void SetDefaultState(int32_t state);
  // The clip a state plays, for adding events or frames after the state exists.
  AnimationClip& ClipOf(int32_t state);

  // The controller built so far; the builder starts a new one after.
  std::shared_ptr<AnimatorController> Build();

 private:
  std::shared_ptr<AnimatorController> _controller;
};

}  // namespace engine
