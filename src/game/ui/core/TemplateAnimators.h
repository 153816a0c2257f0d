#pragma once
// The pieces of the animator controllers that screen templates build in code: a trigger
// parameter, and one state per clip named after it (state i plays clip i).

#include <cstdint>
#include <string>
#include <utility>

#include "engine/render/Animator.h"

namespace game {

struct TemplateAnimators {
  // Adds the trigger `name`; its hash, for transition conditions.
  static int32_t AddTrigger(engine::AnimatorController& controller, std::string name) {
    engine::AnimatorParameter trigger;
    trigger.nameHash = engine::Animator::StringToHash(name);
    trigger.name = std::move(name);
    trigger.type = engine::AnimatorParameterType::Trigger;
    controller.parameters.push_back(trigger);
    return trigger.nameHash;
  }
  static void AddClipStates(engine::AnimatorController& controller) {
    for (size_t i = controller.states.size(); i < controller.clips.size(); ++i) {
      engine::AnimatorState state;
      state.name = controller.clips[i].name;
      state.nameHash = engine::Animator::StringToHash(state.name);
      state.clip = static_cast<int32_t>(i);
      controller.states.push_back(state);
    }
  }
};

}  // namespace game
