/*
 * Assembles an AnimatorController inside one shared instance until Build hands it over. AddState
 * stores a clip and its state together and returns the state's index, which AddTransition,
 * SetDefaultState and ClipOf take; AddParameter returns the hash that conditions compare by.
 * Indices belong to the controller being built and do not carry over to the one started after
 * Build.
 */
#include "engine/render/AnimatorControllerBuilder.h"

#include <utility>

namespace engine {

AnimatorControllerBuilder::AnimatorControllerBuilder() : _controller(std::make_shared<AnimatorController>()) {}

int32_t AnimatorControllerBuilder::AddState(AnimationClip clip) {
  AnimatorState state;
  // Copied, not moved: the clip still needs its name when it goes into the list below.
  state.name = clip.name;
  state.nameHash = Animator::StringToHash(state.name);
  _controller->clips.push_back(std::move(clip));
  state.clip = static_cast<int32_t>(_controller->clips.size()) - 1;
  _controller->states.push_back(std::move(state));
  return static_cast<int32_t>(_controller->states.size()) - 1;
}

int32_t AnimatorControllerBuilder::AddState(std::string name, float length, bool loop) {
  AnimationClip clip;
  clip.name = std::move(name);
  clip.length = length;
  clip.loop = loop;
  return AddState(std::move(clip));
}

int32_t AnimatorControllerBuilder::AddParameter(std::string name, AnimatorParameterType type, bool defaultBool) {
  AnimatorParameter parameter;
  // Hashed first, because the next line empties `name`.
  parameter.nameHash = Animator::StringToHash(name);
  parameter.name = std::move(name);
  parameter.type = type;
  parameter.defaultBool = defaultBool;
  _controller->parameters.push_back(std::move(parameter));
  return _controller->parameters.back().nameHash;
}

AnimatorTransition& AnimatorControllerBuilder::AddTransition(int32_t from, int32_t to) {
  AnimatorTransition transition;
  transition.from = from;
  transition.to = to;
  _controller->transitions.push_back(std::move(transition));
  return _controller->transitions.back();
}

int32_t AnimatorControllerBuilder::StateIndex(std::string_view name) const {
  return _controller->FindState(Animator::StringToHash(name));
}

void AnimatorControllerBuilder::SetDefaultState(int32_t state) { _controller->defaultState = state; }

// `state` must be an index from AddState, which gives it a clip. The reference lasts until the
// next AddState, whose push may move the clips.
AnimationClip& AnimatorControllerBuilder::ClipOf(int32_t state) {
  return _controller->clips[static_cast<size_t>(_controller->states[static_cast<size_t>(state)].clip)];
}

// The exchange leaves an empty controller behind, so later calls cannot alter the one handed out.
std::shared_ptr<AnimatorController> AnimatorControllerBuilder::Build() {
  return std::exchange(_controller, std::make_shared<AnimatorController>());
}

}  // namespace engine
