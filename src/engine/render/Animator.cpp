/*
 * Builds state machines of sprite clips from JSON and runs them on a component. A controller holds
 * parameters, clips, states and transitions that refer to one another by index or name hash, while
 * the animator holds the current values, state and times. Advance() moves time forward, fires the
 * clip events passed on the way, then looks for a transition and shows or defers the frame. Event
 * handlers may change the animator in the middle of a step, so a change counter tells the running
 * step to stop. Frames go to a sprite renderer or a picture, and in one mode the renderer's own
 * sprite is remembered and put back.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

// ---- controller ----

namespace {

// Names match exactly, case included; an unknown one gives no value, and FromJson() then refuses
// the whole document.
std::optional<AnimatorParameterType> ParseParameterType(std::string_view s) {
  if (s == "Float") return AnimatorParameterType::Float;
  if (s == "Int") return AnimatorParameterType::Int;
  if (s == "Bool") return AnimatorParameterType::Bool;
  if (s == "Trigger") return AnimatorParameterType::Trigger;
  return std::nullopt;
}

std::optional<AnimatorCondition::Mode> ParseMode(std::string_view s) {
  using M = AnimatorCondition::Mode;
  if (s == "If") return M::If;
  if (s == "IfNot") return M::IfNot;
  if (s == "Greater") return M::Greater;
  if (s == "Less") return M::Less;
  if (s == "Equals") return M::Equals;
  if (s == "NotEqual") return M::NotEqual;
  return std::nullopt;
}

// A missing key or a value that is not an array reads as an empty list, so optional sections loop
// zero times. The empty array is static because the caller receives a reference.
const json::Json& ArrayAt(const json::Json& doc, const char* key) {
  static const json::Json empty = json::Json::array();
  auto it = doc.find(key);
  return it != doc.end() && it->is_array() ? *it : empty;
}

// A missing key, a null and a value that cannot be converted all end in the fallback, so a wrongly
// typed optional field does not fail the load.
template <class T>
T Get(const json::Json& obj, const char* key, T fallback) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return fallback;
  try {
    return it->get<T>();
  } catch (const std::exception&) {
    return fallback;
  }
}

}  // namespace

// Sections are read in dependency order: conditions look up parameters, states look up clips, and
// transitions look up states. A failure returns null and gives the reason through error if the
// caller passed one, so a half-built controller never gets out.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json::Json& doc, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (!doc.is_object()) return fail("not an object");
  auto c = std::make_shared<AnimatorController>();
  for (const auto& p : ArrayAt(doc, "parameters")) {
    if (!p.is_object()) return fail("a parameter is not an object");
    AnimatorParameter param;
    param.name = Get<std::string>(p, "name", "");
    auto type = ParseParameterType(Get<std::string>(p, "type", "Float"));
    if (param.name.empty() || !type) return fail("parameter without a name or with an unknown type");
    param.type = *type;
    param.nameHash = Animator::StringToHash(param.name);
    auto def = p.find("default");
    if (def != p.end()) {
      // A boolean sets just the bool default, while a number sets both numeric ones, whatever the
      // declared type. 2.7 gives a float default of 2.7 and an int default of 2, because the cast
      // drops the fraction.
      if (def->is_boolean()) param.defaultBool = def->get<bool>();
      else if (def->is_number()) {
        param.defaultFloat = def->get<float>();
        param.defaultInt = static_cast<int32_t>(def->get<double>());
      }
    }
    c->parameters.push_back(std::move(param));
  }
  for (const auto& j : ArrayAt(doc, "clips")) {
    if (!j.is_object()) return fail("a clip is not an object");
    AnimationClip clip;
    clip.name = Get<std::string>(j, "name", "");
    clip.length = std::max(0.0f, Get<float>(j, "length", 1.0f));
    clip.loop = Get<bool>(j, "loop", true);
    for (const auto& f : ArrayAt(j, "frames"))
      if (f.is_string()) clip.frames.push_back(f.get<std::string>());
    for (const auto& e : ArrayAt(j, "events")) {
      if (!e.is_object()) continue;
      AnimationEvent ev;
      ev.time = Get<float>(e, "time", 0.0f);
      ev.functionName = Get<std::string>(e, "function", "");
      ev.floatParameter = Get<float>(e, "float", 0.0f);
      ev.intParameter = Get<int32_t>(e, "int", 0);
      ev.stringParameter = Get<std::string>(e, "string", "");
      clip.events.push_back(std::move(ev));
    }
    // FireEvents() collects events in list order, so they have to be in time order; the stable
    // sort keeps events with equal times in document order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    c->clips.push_back(std::move(clip));
  }
  for (const auto& j : ArrayAt(doc, "states")) {
    if (!j.is_object()) return fail("a state is not an object");
    AnimatorState s;
    s.name = Get<std::string>(j, "name", "");
    if (s.name.empty()) return fail("state without a name");
    s.nameHash = Animator::StringToHash(s.name);
    s.speed = Get<float>(j, "speed", 1.0f);
    std::string clip = Get<std::string>(j, "clip", "");
    // The loop has no break, so the last of several clips with the same name wins. States keep the
    // index, which means clips must not be reordered afterwards.
    for (size_t i = 0; i < c->clips.size(); ++i)
      if (c->clips[i].name == clip) s.clip = static_cast<int32_t>(i);
    if (!clip.empty() && s.clip < 0) return fail("state " + s.name + " names an unknown clip " + clip);
    c->states.push_back(std::move(s));
  }
  if (c->states.empty()) return fail("no states");
  auto stateIndex = [&](const std::string& name) { return c->FindState(Animator::StringToHash(name)); };
  // Without a "defaultState" key the first state is the default, which is why the check for an
  // empty state list comes first.
  std::string def = Get<std::string>(doc, "defaultState", c->states[0].name);
  c->defaultState = stateIndex(def);
  if (c->defaultState < 0) return fail("unknown default state " + def);
  for (const auto& j : ArrayAt(doc, "transitions")) {
    if (!j.is_object()) return fail("a transition is not an object");
    AnimatorTransition t;
    std::string from = Get<std::string>(j, "from", "Any");
    // -1 as the source means any state. A missing "from" reads as "Any" too, and a state that
    // really bears that name cannot be picked as a source.
    t.from = from == "Any" ? -1 : stateIndex(from);
    t.to = stateIndex(Get<std::string>(j, "to", ""));
    if ((from != "Any" && t.from < 0) || t.to < 0) return fail("transition between unknown states");
    t.duration = std::max(0.0f, Get<float>(j, "duration", 0.0f));
    t.hasExitTime = Get<bool>(j, "hasExitTime", false);
    t.exitTime = Get<float>(j, "exitTime", 1.0f);
    t.canTransitionToSelf = Get<bool>(j, "canTransitionToSelf", false);
    for (const auto& k : ArrayAt(j, "conditions")) {
      AnimatorCondition cond;
      std::string param = Get<std::string>(k, "parameter", "");
      cond.parameterHash = Animator::StringToHash(param);
      auto mode = ParseMode(Get<std::string>(k, "mode", "If"));
      // Holds() uses the index of a condition's parameter without checking it, so an unknown name
      // has to be refused here.
      if (!mode || c->FindParameter(cond.parameterHash) < 0) return fail("condition on unknown parameter " + param);
      cond.mode = *mode;
      cond.threshold = Get<float>(k, "threshold", 0.0f);
      t.conditions.push_back(cond);
    }
    c->transitions.push_back(std::move(t));
  }
  return c;
}

std::shared_ptr<Asset> DecodeAnimatorControllerAsset(const AssetSource& source) {
  json::JsonError jsonError;
  auto doc = json::Parse(source.bytes, &jsonError);
  // The reason comes from the parser if the text is not JSON, otherwise from FromJson(), which
  // fills it in on failure.
  std::string why = doc ? "" : jsonError.ToString();
  auto controller = doc ? AnimatorController::FromJson(*doc, &why) : nullptr;
  if (!controller) Log::Error("[AnimatorController] not a controller: " + source.path + " (" + why + ")");
  return controller;
}

// Makes a full copy of the base with some clips exchanged. A replacement takes the slot of the
// clip it replaces, so the clip indices in the copied states stay right.
std::shared_ptr<AnimatorController> AnimatorController::Override(std::shared_ptr<const AnimatorController> base,
                                                                 std::vector<AnimationClip> replacements) {
  if (!base) return nullptr;
  auto set = std::make_shared<AnimatorController>();
  set->parameters = base->parameters;
  set->states = base->states;
  set->clips = base->clips;
  set->transitions = base->transitions;
  set->defaultState = base->defaultState;
  set->_replaced.assign(set->clips.size(), false);
  for (AnimationClip& replacement : replacements) {
    for (size_t i = 0; i < set->clips.size(); ++i) {
      // Each replacement fills the first slot of its name that is still free. With two base clips
      // "run", two replacements "run" fill them in order and a third is dropped.
      if (base->clips[i].name != replacement.name || set->_replaced[i]) continue;
      set->clips[i] = std::move(replacement);
      set->_replaced[i] = true;
      break;
    }
  }
  set->_base = std::move(base);
  return set;
}

// Pairs the base clips with their replacements, null where the base clip is still in use. The
// pointers lead into the clip vectors of both controllers and last no longer than those do.
// Without a base the list comes back empty.
void AnimatorController::GetOverrides(std::vector<std::pair<const AnimationClip*, const AnimationClip*>>& overrides) const {
  overrides.clear();
  if (!_base) return;
  for (size_t i = 0; i < _base->clips.size() && i < clips.size(); ++i)
    overrides.emplace_back(&_base->clips[i], i < _replaced.size() && _replaced[i] ? &clips[i] : nullptr);
}

// The first match wins if two states share a hash; -1 means not found.
int32_t AnimatorController::FindState(int32_t nameHash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == nameHash) return static_cast<int32_t>(i);
  return -1;
}

int32_t AnimatorController::FindParameter(int32_t nameHash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].nameHash == nameHash) return static_cast<int32_t>(i);
  return -1;
}

// Loads frame sprites on first use and keeps them with the controller, so animators that share it
// share the sprites. An index out of range gives null.
std::shared_ptr<Sprite> AnimatorController::FrameSprite(int32_t clip, size_t frame) const {
  if (clip < 0 || static_cast<size_t>(clip) >= clips.size() || frame >= clips[clip].frames.size()) return nullptr;
  // The cache is laid out again when the number of clips, or below the number of frames in this
  // clip, no longer matches.
  if (_sprites.size() != clips.size()) {
    _sprites.assign(clips.size(), {});
    _looked.assign(clips.size(), {});
  }
  auto& row = _sprites[clip];
  auto& looked = _looked[clip];
  if (row.size() != clips[clip].frames.size()) {
    row.assign(clips[clip].frames.size(), nullptr);
    looked.assign(clips[clip].frames.size(), false);
  }
  // The flag is set before loading and also covers failures, so a missing sprite is not looked up
  // again each time the frame is shown.
  if (!looked[frame]) {
    looked[frame] = true;
    if (!clips[clip].frames[frame].empty()) row[frame] = AssetDatabase::Default().Load<Sprite>(clips[clip].frames[frame]);
  }
  return row[frame];
}

// Compares hashes, not text, and expects the bare state name.
bool AnimatorStateInfo::IsName(std::string_view name) const { return Animator::StringToHash(name) == shortNameHash; }

// ---- event receivers ----

bool AnimationEventReceiver::HasAnimationEvent(std::string_view functionName) const {
  // A name bound to an empty function counts here, although DispatchAnimationEvent() passes over
  // it and reports false.
  for (auto& [name, fn] : _animationHandlers)
    if (name == functionName) return true;
  return false;
}

// Keeps one handler per name: binding a name again replaces its function in place.
void AnimationEventReceiver::BindAnimationEvent(std::string functionName,
                                                std::function<void(const AnimationEvent&)> handler) {
  for (auto& [name, fn] : _animationHandlers)
    if (name == functionName) {
      fn = std::move(handler);
      return;
    }
  _animationHandlers.emplace_back(std::move(functionName), std::move(handler));
}

bool AnimationEventReceiver::DispatchAnimationEvent(const AnimationEvent& e) {
  for (auto& [name, fn] : _animationHandlers)
    if (name == e.functionName && fn) {
      auto copy = fn;  // the handler may rebind itself
      copy(e);
      return true;
    }
  return false;
}

// ---- animator ----

int32_t Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  // Bytes are taken as unsigned so that those above 127 are not sign-extended before the xor,
  // which would change the hash of non-ASCII names.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  // The upper half of the range becomes negative, so a hash below zero is valid and must not be
  // read as "none".
  return static_cast<int32_t>(h);
}

void Animator::Awake() { RenderSystem::Default().Register(this); }

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  // The old frame has to leave the renderer before the look is forgotten. Otherwise the next
  // ShowFrame() would record that frame as the renderer's own look.
  ShowOwnLook();
  _lookTaken = _lookOverridden = false;
  _controller = std::move(controller);
  ++_changes;
  _values.clear();
  _state = -1;
  _next = -1;
  _time = _nextTime = _transitionElapsed = 0.0f;
  if (!_controller) return;
  // _values runs parallel to the controller's parameters: Param() and Holds() use one index for
  // both.
  for (const auto& p : _controller->parameters) _values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  // A default state the controller does not hold (a controller without states) leaves the animator
  // without a state: it then advances, fires and shows nothing.
  const auto stateCount = static_cast<int32_t>(_controller->states.size());
  const int32_t defaultState = _controller->defaultState;
  _state = defaultState >= 0 && defaultState < stateCount ? defaultState : -1;
  ShowFrame();
}

// Gives null without a controller, for an unknown hash and for a parameter of another type.
// Setters then do nothing and getters return zero or false; SetFloat() on an Int parameter, for
// instance, has no effect.
Animator::Value* Animator::Param(int32_t hash, AnimatorParameterType type) {
  if (!_controller) return nullptr;
  int32_t i = _controller->FindParameter(hash);
  if (i < 0 || _controller->parameters[i].type != type) return nullptr;
  return &_values[i];
}
const Animator::Value* Animator::Param(int32_t hash, AnimatorParameterType type) const {
  return const_cast<Animator*>(this)->Param(hash, type);
}

// A trigger is a stored bool that stays set until a transition with a condition on it is taken or
// ResetTrigger() is called.
void Animator::SetTrigger(int32_t hash) {
  if (auto* v = Param(hash, AnimatorParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(int32_t hash) {
  if (auto* v = Param(hash, AnimatorParameterType::Trigger)) v->b = false;
}
bool Animator::GetTrigger(int32_t hash) const {
  auto* v = Param(hash, AnimatorParameterType::Trigger);
  return v && v->b;
}
void Animator::SetBool(int32_t hash, bool b) {
  if (auto* v = Param(hash, AnimatorParameterType::Bool)) v->b = b;
}
bool Animator::GetBool(int32_t hash) const {
  auto* v = Param(hash, AnimatorParameterType::Bool);
  return v && v->b;
}
void Animator::SetInteger(int32_t hash, int32_t i) {
  if (auto* v = Param(hash, AnimatorParameterType::Int)) v->i = i;
}
int32_t Animator::GetInteger(int32_t hash) const {
  auto* v = Param(hash, AnimatorParameterType::Int);
  return v ? v->i : 0;
}
void Animator::SetFloat(int32_t hash, float f) {
  if (auto* v = Param(hash, AnimatorParameterType::Float)) v->f = f;
}
float Animator::GetFloat(int32_t hash) const {
  auto* v = Param(hash, AnimatorParameterType::Float);
  return v ? v->f : 0.0f;
}
bool Animator::HasParameter(int32_t hash) const { return _controller && _controller->FindParameter(hash) >= 0; }

float Animator::ClipLength(int32_t state) const {
  if (!_controller || state < 0) return 0.0f;
  int32_t clip = _controller->states[state].clip;
  return clip < 0 ? 0.0f : _controller->clips[clip].length;
}

// Jumps to a state at once and drops a running transition. Layers other than 0 and unknown states
// are ignored. The time is a fraction of the clip: 0.5 on a clip of 2 seconds starts at 1 second,
// and negative values start at 0. Events before that point do not fire.
void Animator::Play(int32_t stateHash, int32_t layer, float normalizedTime) {
  if (!_controller || layer != 0) return;
  int32_t s = _controller->FindState(stateHash);
  if (s < 0) return;
  ++_changes;
  _state = s;
  _time = std::max(0.0f, normalizedTime) * ClipLength(s);
  _next = -1;
  _transitionElapsed = 0.0f;
  ShowFrame();
}

AnimatorStateInfo Animator::Info(int32_t state, float time) const {
  AnimatorStateInfo info;
  if (!_controller || state < 0) return info;
  const auto& s = _controller->states[state];
  info.shortNameHash = info.fullPathHash = s.nameHash;
  info.length = ClipLength(state);
  info.speed = s.speed;
  info.loop = s.clip >= 0 && _controller->clips[s.clip].loop;
  // The value is not wrapped for loops: 3 seconds into a clip of 2 seconds gives 1.5. A state
  // without a clip or with a zero-length one counts as finished at 1.
  info.normalizedTime = info.length > 0.0f ? time / info.length : 1.0f;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer) const {
  return layer == 0 ? Info(_state, _time) : AnimatorStateInfo{};
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int32_t layer) const {
  return layer == 0 && _next >= 0 ? Info(_next, _nextTime) : AnimatorStateInfo{};
}
bool Animator::IsInTransition(int32_t layer) const { return layer == 0 && _next >= 0; }

// Tells whether a transition may start now; all its conditions must hold. Advance() calls it while
// no other transition is running.
bool Animator::Holds(const AnimatorTransition& t) const {
  if (t.from >= 0 && t.from != _state) return false;
  // Without this an any-state transition would restart its own target on each step for as long as
  // its conditions hold.
  if (t.from < 0 && t.to == _state && !t.canTransitionToSelf) return false;
  // As the normalized time keeps growing over loops, an exit time of 0.75 is also met at 1.2, not
  // just near the end of a pass.
  if (t.hasExitTime && Info(_state, _time).normalizedTime < t.exitTime) return false;
  // With neither an exit time nor a condition a transition would start at once, so it is never
  // taken.
  if (!t.hasExitTime && t.conditions.empty()) return false;
  for (const auto& c : t.conditions) {
    int32_t i = _controller->FindParameter(c.parameterHash);
    const auto& p = _controller->parameters[i];
    const Value& v = _values[i];
    float number = p.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::If: ok = v.b; break;
      case AnimatorCondition::Mode::IfNot: ok = !v.b; break;
      case AnimatorCondition::Mode::Greater: ok = number > c.threshold; break;
      case AnimatorCondition::Mode::Less: ok = number < c.threshold; break;
      case AnimatorCondition::Mode::Equals: ok = number == c.threshold; break;
      case AnimatorCondition::Mode::NotEqual: ok = number != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Fires the events in the half-open span from..to, so consecutive steps do not fire one twice: an
// event at 0.5 is left out of 0.4..0.5 and fires in 0.5..0.6. False means that a handler changed
// or destroyed the animator, and the caller must stop without touching its state.
bool Animator::FireEvents(int32_t state, float from, float to) {
  int32_t clipIndex = _controller->states[state].clip;
  if (clipIndex < 0) return true;
  const AnimationClip& clip = _controller->clips[clipIndex];
  if (clip.events.empty() || clip.length <= 0.0f || to <= from) return true;
  std::vector<const AnimationEvent*> due;
  if (!clip.loop) {
    // Time past the end of a clip that does not loop passes no event; one at the very end
    // fires when the end is reached.
    const float lo = std::min(from, clip.length), hi = std::min(to, clip.length);
    for (const auto& e : clip.events)
      if ((e.time >= lo && e.time < hi) || (e.time >= clip.length && hi >= clip.length && lo < clip.length))
        due.push_back(&e);
  } else {
    // The span is cut at loop borders. With a length of 1, going from 0.9 to 1.2 checks 0.9..1 in
    // loop 0 and then 0..0.2 in loop 1, so an event at 0.95 comes before one at 0.1. At most 64
    // loops are walked, which bounds the work of a huge step.
    double first = std::floor(from / clip.length), last = std::floor(to / clip.length);
    for (double k = first; k <= last && k < first + 64; ++k) {
      float lo = std::max(from, static_cast<float>(k * clip.length)) - static_cast<float>(k * clip.length);
      float hi = std::min(to, static_cast<float>((k + 1) * clip.length)) - static_cast<float>(k * clip.length);
      for (const auto& e : clip.events)
        if (e.time >= lo && e.time < hi) due.push_back(&e);
    }
  }
  if (due.empty()) return true;
  // The entries in due point into this controller's clips, so it has to stay alive until the last
  // event is delivered.
  auto keep = _controller;  // a handler may swap the controller
  const uint64_t changes = _changes;
  Ref<Animator> self(this);
  for (const AnimationEvent* e : due) {
    GameObject* go = gameObject();
    if (!go) return false;
    // Walks a copy of the component list, because a handler may add or remove components and so
    // disturb a walk over the real one.
    for (Component* c : [&] {
           std::vector<Component*> list;
           for (auto& comp : go->components()) list.push_back(comp.get());
           return list;
         }()) {
      auto* receiver = dynamic_cast<AnimationEventReceiver*>(c);
      if (!receiver || c->IsDestroyed()) continue;
      // An exception is logged and goes no further, so the remaining receivers and events still
      // get their turn.
      try {
        receiver->DispatchAnimationEvent(*e);
      } catch (...) {
        LogException("animation event " + e->functionName, std::current_exception());
      }
      // The reference is tested first, since the handler may have destroyed this animator and
      // _changes could then not be read.
      if (!self || _changes != changes) return false;
    }
  }
  return true;
}

// Switches to drawing over the given renderer while remembering its own sprite. The previous
// renderer gets its look back first, while _lookRenderer still refers to it.
void Animator::DrawFramesOver(SpriteRenderer* renderer) {
  ShowOwnLook();
  _keepsLook = true;
  _lookRenderer = Ref<SpriteRenderer>(renderer);
  _lookTaken = _lookOverridden = false;
  ShowFrame();
}

void Animator::ShowOwnLook() {
  SpriteRenderer* sr = _keepsLook ? _lookRenderer.Get() : nullptr;
  // Restores the look only if the renderer still shows the frame set here; a sprite that other
  // code has put there since is left alone.
  if (sr != nullptr && _shownFrame && sr->sprite() == _shownFrame) sr->SetSprite(_look);
  _shownFrame.reset();
}

// Shows the frame that fits the current time. If a look is kept, the renderer's own sprite is
// recorded before the first frame and returns wherever the clip has nothing to show.
void Animator::ShowFrame() {
  _framePending = false;
  if (!_controller || _state < 0) return;
  SpriteRenderer* sr = _keepsLook ? _lookRenderer.Get() : GetComponent<SpriteRenderer>();
  // A figure on a screen has no renderer: its frames go to the element's picture.
  Image* picture = sr == nullptr && !_keepsLook ? GetComponent<Image>() : nullptr;
  if (sr == nullptr && picture == nullptr) return;
  if (_keepsLook) {
    if (!_lookTaken) {
      _lookTaken = true;
      _look = sr->sprite();
    }
    // A sprite that is neither the recorded look nor the last frame shown came from elsewhere.
    // From then on the renderer is left alone until DrawFramesOver() or a new controller resets
    // the flag.
    if (!_lookOverridden && sr->sprite() != _look && sr->sprite() != _shownFrame) {
      _lookOverridden = true;  // someone else dressed the renderer: their look stays
      _shownFrame.reset();
    }
    if (_lookOverridden) return;
  }
  // There is no blending: the target state's frames appear as soon as a transition starts.
  int32_t state = _next >= 0 ? _next : _state;
  float time = _next >= 0 ? _nextTime : _time;
  int32_t clipIndex = _controller->states[state].clip;
  const AnimationClip* clip = clipIndex >= 0 ? &_controller->clips[clipIndex] : nullptr;
  if (clip == nullptr || clip->frames.empty()) {
    if (_keepsLook) ShowOwnLook();
    return;
  }
  float t = clip->length > 0.0f ? time / clip->length : 1.0f;
  float within = clip->loop ? t - std::floor(t) : std::min(t, 1.0f);
  // With 4 frames and a length of 2, a looping clip at 2.5 has t 1.25, keeps 0.25 and shows frame
  // 1. A clip that does not loop ends at 1.0, which would give index 4, so the minimum holds it on
  // frame 3.
  size_t frame = std::min(clip->frames.size() - 1, static_cast<size_t>(within * static_cast<float>(clip->frames.size())));
  auto sprite = _controller->FrameSprite(clipIndex, frame);
  // Without a kept look, a frame that has no sprite leaves the previous picture standing.
  if (!_keepsLook) {
    if (sprite && sr != nullptr) sr->SetSprite(std::move(sprite));
    else if (sprite) picture->SetSprite(std::move(sprite));
    return;
  }
  if (!sprite) {
    ShowOwnLook();  // an empty (or missing) frame: the renderer's own look
    return;
  }
  // Must come before the move below, which empties sprite. ShowOwnLook() later recognises the
  // frame by this pointer.
  _shownFrame = sprite;
  sr->SetSprite(std::move(sprite));
}

// Runs one step: time and events first, then the end of a running transition, then the search for
// a new one, and last the frame.
void Animator::Advance(float deltaTime, bool showFrame) {
  if (!_controller || _state < 0) return;
  const float step = deltaTime * _speed;
  // A negative step is ignored, but a step of zero goes on, so transitions are still checked while
  // time stands still.
  if (step < 0.0f) return;
  float from = _time;
  _time += step * _controller->states[_state].speed;
  // After false nothing here may be used any more: the state may be a new one or the animator may
  // be gone.
  if (!FireEvents(_state, from, _time)) return;
  if (_next >= 0) {
    float nextFrom = _nextTime;
    _nextTime += step * _controller->states[_next].speed;
    if (!FireEvents(_next, nextFrom, _nextTime)) return;
    // Transition time leaves out the state's own speed. With a step of 0.1 and a state speed of 2,
    // the clip moves by 0.2 and the transition by 0.1.
    _transitionElapsed += step;
    if (_transitionElapsed >= _transitionDuration) {
      _state = _next;
      // The target has been playing during the transition, so its time carries over and the clip
      // does not start again.
      _time = _nextTime;
      _next = -1;
    }
  }
  if (_next < 0) {
    // Any-state transitions are tried first, then those leaving the current state. Within a pass
    // the first one in list order that holds wins, and at most one is taken per step.
    for (int pass = 0; pass < 2; ++pass) {
      const AnimatorTransition* taken = nullptr;
      for (const auto& t : _controller->transitions)
        if ((pass == 0) == (t.from < 0) && Holds(t)) {
          taken = &t;
          break;
        }
      if (!taken) continue;
      // Param() checks the type, so this clears the triggers among the conditions and leaves bools
      // and numbers as they are.
      for (const auto& c : taken->conditions) ResetTrigger(c.parameterHash);
      if (taken->duration <= 0.0f) {
        _state = taken->to;
        _time = 0.0f;
      } else {
        _next = taken->to;
        _nextTime = 0.0f;
        _transitionElapsed = 0.0f;
        _transitionDuration = taken->duration;
      }
      break;
    }
  }
  // If the caller wants no frame now, the flag records that one is due; ShowFrame() clears it.
  if (showFrame) ShowFrame();
  else _framePending = true;
}

}  // namespace engine
