#pragma once
// Sprite animation driven by a controller asset.
//
// An AnimatorController holds parameters (float, int, bool, trigger, each with a default),
// states (each plays one clip at a speed), clips (sprite frames spread evenly over the clip's
// length, looping or not, with events at clip times) and transitions (from a state or from any
// state, with conditions on parameters, an optional exit time in normalised time, and a fixed
// duration in seconds). It is an asset: a ".json" file under the asset root, loaded by path
// (AssetDatabase::Load<AnimatorController>); the format is FromJson's.
//
// Animator (on the animated object) advances once per frame after every Update (scaled time,
// or unscaled with UpdateMode::UnscaledTime), times its speed: the current state's time moves
// on and its clip's events in the passed time fire; a transition in progress moves on and ends
// at its duration; then, outside a transition, the first transition whose conditions hold
// (any-state ones first, then the current state's, each in asset order) starts, consuming the
// triggers it tested (duration 0 switches at once). The object's SpriteRenderer shows the frame
// of the current state (of the next state during a transition); an object without one, a figure
// on a screen, shows it on its Image. An event calls the handler
// bound to its function name on every AnimationEventReceiver component of the object; a
// handler that plays a state, swaps the controller or destroys the object ends that frame's
// advance. Parameters are addressed by name or by StringToHash(name); an unknown one is ignored.
//
// DrawFramesOver(renderer) draws the frames on that renderer instead (a child's, say) and keeps
// its own look: the sprite the renderer shows when the controller is set is its look; a state
// whose clip has no frames shows that look again, as does an empty frame path, and a controller
// swap brings it back. A look another component puts on the renderer meanwhile (a skin, an
// enraged picture) wins: the frames stop until the next controller is set.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/util/Json.h"

namespace engine {

struct AssetSource;
class Sprite;
class SpriteRenderer;

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int32_t nameHash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int32_t defaultInt = 0;
  bool defaultBool = false;
};

struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string functionName;
  float floatParameter = 0.0f;
  int32_t intParameter = 0;
  std::string stringParameter;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = true;
  std::vector<std::string> frames;  // sprite asset paths
  std::vector<AnimationEvent> events;
};

struct AnimatorCondition {
  enum class Mode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };
  int32_t parameterHash = 0;
  Mode mode = Mode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  int32_t from = -1;  // state index; -1: any state
  int32_t to = 0;
  float duration = 0.0f;  // seconds
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalised time of the source state
  bool canTransitionToSelf = false;
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
  std::string name;
  int32_t nameHash = 0;
  int32_t clip = -1;  // index into clips, -1 for none
  float speed = 1.0f;
};

class AnimatorController final : public Asset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorTransition> transitions;
  int32_t defaultState = 0;

  // {"parameters": [{"name", "type": "Float|Int|Bool|Trigger", "default"}],
  //  "clips": [{"name", "length", "loop", "frames": [paths], "events": [{"time", "function",
  //            "float", "int", "string"}]}],
  //  "states": [{"name", "clip", "speed"}], "defaultState": name,
  //  "transitions": [{"from": name or "Any", "to", "duration", "hasExitTime", "exitTime",
  //                   "canTransitionToSelf", "conditions": [{"parameter", "mode":
  //                   "If|IfNot|Greater|Less|Equals|NotEqual", "threshold"}]}]}
  // Null (with the reason in `error`) when the document does not describe a controller.
  static std::shared_ptr<AnimatorController> FromJson(const json::Json& doc, std::string* error = nullptr);

  // An override set of `base`: the base's parameters, states and transitions, each clip that a
  // replacement names (by the base clip's name) swapped for that replacement. Null without a base.
  static std::shared_ptr<AnimatorController> Override(std::shared_ptr<const AnimatorController> base,
                                                      std::vector<AnimationClip> replacements);
  // The set this one overrides; null for a set of its own.
  const std::shared_ptr<const AnimatorController>& baseController() const { return _base; }
  // One (base clip, replacing clip) pair per clip of the base, in its order; the replacing clip is
  // null where the override keeps the base's. Empty for a set of its own.
  void GetOverrides(std::vector<std::pair<const AnimationClip*, const AnimationClip*>>& overrides) const;

  const std::vector<AnimationClip>& animationClips() const { return clips; }
  int32_t FindState(int32_t nameHash) const;
  int32_t FindParameter(int32_t nameHash) const;
  // The sprite of a clip frame (loaded by path on first use; null when missing or empty).
  std::shared_ptr<Sprite> FrameSprite(int32_t clip, size_t frame) const;

 private:
  std::shared_ptr<const AnimatorController> _base;
  std::vector<bool> _replaced;  // per clip of the base: swapped by the override
  mutable std::vector<std::vector<std::shared_ptr<Sprite>>> _sprites;
  mutable std::vector<std::vector<bool>> _looked;
};

std::shared_ptr<Asset> DecodeAnimatorControllerAsset(const AssetSource& source);

struct AnimatorStateInfo {
  int32_t shortNameHash = 0;
  int32_t fullPathHash = 0;
  float normalizedTime = 0.0f;  // whole loops plus the fraction; 0 without a state
  float length = 0.0f;          // seconds of the state's clip
  float speed = 1.0f;
  bool loop = false;
  bool IsName(std::string_view name) const;
};

// A component that handles animation events by function name.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  bool HasAnimationEvent(std::string_view functionName) const;

 protected:
  void BindAnimationEvent(std::string functionName, std::function<void(const AnimationEvent&)> handler);

 private:
  friend class Animator;
  bool DispatchAnimationEvent(const AnimationEvent& e);
  std::vector<std::pair<std::string, std::function<void(const AnimationEvent&)>>> _animationHandlers;
};

class Animator : public Component {
 public:
  enum class UpdateMode : uint8_t { Normal, UnscaledTime };

  Animator() { SetReceivesFrameCalls(false); }

  static int32_t StringToHash(std::string_view name);

  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return _controller; }
  // Swaps the controller: parameters take their defaults, the default state plays from 0.
  void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

  float speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  UpdateMode updateMode() const { return _updateMode; }
  void SetUpdateMode(UpdateMode mode) { _updateMode = mode; }

  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int32_t hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int32_t hash);
  bool GetTrigger(int32_t hash) const;
  void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
  void SetBool(int32_t hash, bool v);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int32_t hash) const;
  void SetInteger(std::string_view name, int32_t v) { SetInteger(StringToHash(name), v); }
  void SetInteger(int32_t hash, int32_t v);
  int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int32_t GetInteger(int32_t hash) const;
  void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
  void SetFloat(int32_t hash, float v);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int32_t hash) const;
  bool HasParameter(int32_t hash) const;
  // Whether the controller has a parameter of this name and type.
  bool HasParameter(int32_t hash, AnimatorParameterType type) const { return Param(hash, type) != nullptr; }

  // Plays the state now at the normalised time, ending any transition (only layer 0 exists;
  // another layer or an unknown state is ignored).
  void Play(std::string_view stateName, int32_t layer = 0, float normalizedTime = 0.0f) {
    Play(StringToHash(stateName), layer, normalizedTime);
  }
  void Play(int32_t stateHash, int32_t layer = 0, float normalizedTime = 0.0f);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int32_t layer) const;
  bool IsInTransition(int32_t layer) const;

  // Advances by deltaTime seconds (before speed); the frame loop calls it once per frame. With
  // showFrame false the renderer keeps its sprite until ShowPendingFrame (states, times,
  // transitions and events advance all the same).
  void Advance(float deltaTime, bool showFrame = true);
  // Shows the current frame when an Advance left it unshown.
  void ShowPendingFrame() {
    if (_framePending) ShowFrame();
  }

  // Frames go to `renderer`, which keeps its own look between them (see the top of this file).
  void DrawFramesOver(SpriteRenderer* renderer);

 protected:
  void Awake() override;

 private:
  struct Value {
    float f = 0.0f;
    int32_t i = 0;
    bool b = false;
  };
  Value* Param(int32_t hash, AnimatorParameterType type);
  const Value* Param(int32_t hash, AnimatorParameterType type) const;
  AnimatorStateInfo Info(int32_t state, float time) const;
  bool Holds(const AnimatorTransition& t) const;
  // Fires the events of the state's clip between two state times; false when a handler
  // changed the animator or destroyed it.
  bool FireEvents(int32_t state, float from, float to);
  void ShowFrame();
  float ClipLength(int32_t state) const;

  std::shared_ptr<const AnimatorController> _controller;
  std::vector<Value> _values;
  int32_t _state = -1;
  float _time = 0.0f;  // seconds into the current state (before its clip's looping)
  int32_t _next = -1;
  float _nextTime = 0.0f;
  float _transitionElapsed = 0.0f;
  float _transitionDuration = 0.0f;
  float _speed = 1.0f;
  UpdateMode _updateMode = UpdateMode::Normal;
  uint64_t _changes = 0;  // bumped by Play and controller swaps
  bool _framePending = false;  // an Advance did not show its frame
  // DrawFramesOver: the renderer, its own look, the frame shown last, and whether an outside
  // look has taken over.
  bool _keepsLook = false;
  Ref<SpriteRenderer> _lookRenderer;
  std::shared_ptr<Sprite> _look;
  std::shared_ptr<Sprite> _shownFrame;
  bool _lookTaken = false;
  bool _lookOverridden = false;
  void ShowOwnLook();
};

}  // namespace engine
