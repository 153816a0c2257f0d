#pragma once
// Tweens: a value driven from a start to an end over time, with delay, ease, loops and callbacks.
// A `Tweener<T>` drives one value through a getter and a setter; a `Sequence` (Sequence.h) lays
// tweens, intervals and callbacks on a timeline. Tweens are owned by a TweenManager and handed
// out as shared pointers: a handle stays valid after its tween is killed (it then reads as
// inactive and ignores further calls), so code may keep one in a field without dangling.
//
// Timing: every live tween advances by the frame's scaled or unscaled delta (SetUpdate). A tween
// created during a frame advances in that frame's tween step by the whole frame delta.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

class Sequence;
class TweenManager;

enum class LoopType { Restart, Yoyo };

// Which clock a tween measures: Scaled freezes at time scale 0, Unscaled keeps running.
enum class TweenTime { Scaled, Unscaled };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;

  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween() = default;

  // ---- settings (ignored once killed; most must be set before the tween starts) ----
  Tween& SetEase(Ease ease, float overshoot = DEFAULT_OVERSHOOT, float period = 0.0f);
  Tween& SetEase(AnimationCurve curve);  // the curve maps normalised time to eased position
  Tween& SetEase(std::function<float(float)> ease);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int32_t loops, LoopType type = LoopType::Restart);  // -1 = infinite
  Tween& SetUpdate(TweenTime time);
  Tween& SetUpdate(bool ignoreTimeScale) {
    return SetUpdate(ignoreTimeScale ? TweenTime::Unscaled : TweenTime::Scaled);
  }
  Tween& SetTimeScale(float scale);
  Tween& SetAutoKill(bool autoKill);
  // Identity used by TweenManager::Kill(target) / Complete(target). Never dereferenced.
  Tween& SetTarget(const void* target);
  Tween& SetId(std::string id);
  // Ties the tween to something's life: once `alive` answers false the tween is killed
  // without completing, before it touches its target again.
  Tween& SetLink(std::function<bool()> alive);

  Tween& OnStart(Callback cb);
  Tween& OnUpdate(Callback cb);
  Tween& OnStepComplete(Callback cb);  // end of every loop
  Tween& OnComplete(Callback cb);
  Tween& OnKill(Callback cb);

  // ---- control ----
  void Play();
  void Pause();
  void TogglePause();
  // Jumps to the end (the end of the current loop for infinite loops), fires OnComplete and,
  // with auto-kill, kills the tween.
  void Complete();
  // Kills the tween; with `complete` it first jumps to its end as Complete does.
  void Kill(bool complete = false);
  // Back to the start (values included) and plays again.
  void Restart();
  // Back to the start (values included), paused.
  void Rewind();
  // Plays toward the end / toward the start (stopping there, paused). A complete tween that
  // is not auto-killed can play backwards again.
  void PlayForward();
  void PlayBackwards();
  bool IsBackwards() const { return _backwards; }
  // Moves to `seconds` (over all loops, delay excluded) and plays or pauses.
  void Goto(float seconds, bool andPlay = false);

  // Runs once when the tween completes or is killed, whichever happens first; at once when it
  // already has. Used by the awaitable wrappers.
  void AddFinishListener(Callback cb);

  // ---- state ----
  bool IsActive() const { return !_killed; }
  bool IsPlaying() const { return !_killed && _playing && !_complete; }
  bool IsComplete() const { return _complete; }
  bool IsFinished() const { return _complete || _killed; }
  bool IsSequenced() const { return _parent != nullptr; }
  float Duration(bool includeLoops = true) const;
  float Delay() const { return _delay; }
  float Elapsed(bool includeLoops = true) const;
  float ElapsedPercentage(bool includeLoops = true) const;
  int32_t Loops() const { return _loops; }
  int32_t CompletedLoops() const { return _completedLoops; }
  TweenTime UpdateTime() const { return _updateTime; }
  const void* Target() const { return _target; }
  const std::string& Id() const { return _id; }

 protected:
  explicit Tween(float duration);

  // Captures start values; runs once, when the tween first leaves its delay.
  virtual void Startup() {}
  // Applies the tween at `position` seconds into one loop (0..duration, already mirrored for a
  // backwards yoyo loop). `forward` tells the direction the playhead moves.
  virtual void Apply(float position, float easedPosition, bool forward) = 0;
  // Apply of the final class as a plain function (no virtual call), for the manager's step of
  // a tween inside one loop; null where a frame's step needs more than Apply (sequences).
  using DirectApplyFn = void (*)(Tween& tween, float position, float easedPosition, bool forward);
  virtual DirectApplyFn DirectApply() const { return nullptr; }
  // A float tween's setter and its start and end values, so the manager can work out and set
  // the value itself (false for other tweens). A change of the start or end must then Disarm.
  virtual bool DirectFloatTarget(const std::function<void(const float&)>*& setter, float& start, float& end) const {
    (void)setter, (void)start, (void)end;
    return false;
  }
  float EasedAt(float position) const;
  // A restart loop begins again / the tween was killed (sequences rewind / kill their items).
  virtual void OnLoopRestart() {}
  virtual void OnKilled() {}
  // Whether the current move runs without callbacks (Goto, rewinds).
  bool IsSilent() const { return _silent; }
  // Tells the manager that something its step copied may have changed (see TweenManager::Entry).
  void Disarm();

  float _duration;

 private:
  friend class TweenManager;
  friend class Sequence;

  // Advances by dt seconds of this tween's clock (delay first).
  void Advance(float dt);
  // Moves to `full` seconds over all loops; fires loop and completion callbacks as crossed.
  void GotoFull(float full, bool silent);
  void GotoFullImpl(float full);
  bool TryMoveWithinLoop(float full);
  // The rest of that step once the position has moved and the link answered alive.
  void FinishMoveWithinLoop(float loopPos);
  void RememberLoop();
  void ApplyLoopPosition(int32_t loop, float loopPos, bool forward);
  void EnsureStarted(bool silent);
  void MarkComplete(bool silent, bool fireStep);
  void Finish();
  void RewindSilently();
  void KillNow();
  bool CheckLink();
  float TotalDuration() const;  // infinity for infinite loops

  // Read by every step, so kept together at the front (a frame's walk over many tweens then
  // touches few cache lines of each).
  TweenManager* _manager = nullptr;
  Sequence* _parent = nullptr;
  float _fullPosition = 0.0f;
  float _delay = 0.0f;
  float _delayElapsed = 0.0f;
  float _timeScale = 1.0f;
  int32_t _loops = 1;
  LoopType _loopType = LoopType::Restart;
  Ease _ease = DEFAULT_EASE;
  float _overshoot = DEFAULT_OVERSHOOT;
  float _period = 0.0f;
  TweenTime _updateTime = TweenTime::Scaled;
  bool _killed = false;
  bool _playing = true;
  bool _startupDone = false;
  bool _started = false;
  bool _complete = false;
  bool _silent = false;
  bool _backwards = false;
  bool _hasCustomEase = false;  // _customEase is set
  bool _hasLink = false;        // _link is set
  bool _hasOnUpdate = false;    // _onUpdate is set
  // The loop the playhead was last left in by GotoFullImpl (valid while _loopDuration equals
  // _duration): TryMoveWithinLoop steps inside it without the loop arithmetic.
  float _loopDuration = -1.0f;
  int32_t _loopIndex = 0;
  double _loopInnerStart = 0.0;
  double _loopInnerEnd = 0.0;

  size_t _slot = 0;  // index in the manager's list while _manager is set
  bool _autoKill = true;
  bool _finishedNotified = false;
  int32_t _completedLoops = 0;
  std::function<float(float)> _customEase;
  const void* _target = nullptr;
  std::string _id;
  std::function<bool()> _link;

  Callback _onStart, _onUpdate, _onStepComplete, _onComplete, _onKill;
  std::vector<Callback> _finishListeners;
};

using TweenPtr = std::shared_ptr<Tween>;

// Interpolation used by Tweener<T>. Integers round to the nearest value (counters).
template <class T>
T TweenLerp(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}
inline int32_t TweenLerp(const int32_t& a, const int32_t& b, float t) {
  return static_cast<int32_t>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}
inline int64_t TweenLerp(const int64_t& a, const int64_t& b, float t) {
  return static_cast<int64_t>(std::llround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}

// Drives one value from its value at start-up (or a given start) to an end value.
template <class T>
class Tweener final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  Tweener(Getter getter, Setter setter, T endValue, float duration)
      : Tween(duration), _getter(std::move(getter)), _setter(std::move(setter)), _end(endValue) {}

  // The end value is an offset from the start value.
  Tweener& SetRelative(bool relative = true) {
    Disarm();
    _relative = relative;
    return *this;
  }
  // Starts from this value instead of the value read at start-up.
  Tweener& ChangeStartValue(T start) {
    Disarm();
    _start = start;
    _hasStart = true;
    return *this;
  }
  // Retargets a running tween: the new end, from the value its getter reads now (when
  // snapStartValue, else from its old start), played again from the beginning with its duration.
  Tweener& ChangeEndValue(T endValue, bool snapStartValue = true) {
    Disarm();
    _end = endValue;
    if (snapStartValue && _getter) {
      _start = _getter();
      _hasStart = true;
    }
    _resolvedEnd = _relative ? _start + _end : _end;
    Restart();
    return *this;
  }
  const T& StartValue() const { return _start; }
  const T& EndValue() const { return _resolvedEnd; }

 protected:
  void Startup() override {
    if (!_hasStart && _getter) _start = _getter();
    _resolvedEnd = _relative ? _start + _end : _end;
  }
  void Apply(float, float eased, bool) override {
    if (_setter) _setter(TweenLerp(_start, _resolvedEnd, eased));
  }
  DirectApplyFn DirectApply() const override {
    return [](Tween& t, float p, float e, bool f) { static_cast<Tweener&>(t).Tweener::Apply(p, e, f); };
  }
  bool DirectFloatTarget(const std::function<void(const float&)>*& setter, float& start, float& end) const override {
    if constexpr (std::is_same_v<T, float>) {
      setter = &_setter;
      start = _start;
      end = _resolvedEnd;
      return true;
    } else {
      return Tween::DirectFloatTarget(setter, start, end);
    }
  }

 private:
  Getter _getter;
  Setter _setter;
  T _start{};
  T _end{};
  T _resolvedEnd{};
  bool _relative = false;
  bool _hasStart = false;
};

// Offset of a punch at normalised time t: starts and ends at 0, first swing reaches +1,
// `vibrato` swings in all, decaying linearly; swings below 0 are scaled by `elasticity` (0 = the
// value never passes back behind its rest value, 1 = it swings as far back as forth).
float PunchOffset(float t, int32_t vibrato, float elasticity);

// Shakes a value around its value at start-up by `punch` and returns to it at the end. The
// swings are the timeline's half-cycles, and the tween's ease shapes each swing on its own (so an
// elastic ease makes every swing snap and settle rather than crowding the whole punch into its
// first instant); the default linear ease leaves the plain decaying sine.
template <class T>
class PunchTweener final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  PunchTweener(Getter getter, Setter setter, T punch, float duration, int32_t vibrato, float elasticity)
      : Tween(duration),
        _getter(std::move(getter)),
        _setter(std::move(setter)),
        _punch(punch),
        _vibrato(vibrato),
        _elasticity(elasticity) {
    SetEase(Ease::Linear);
  }

  const T& RestValue() const { return _rest; }

 protected:
  void Startup() override {
    if (_getter) _rest = _getter();
  }
  void Apply(float position, float, bool) override {
    if (_setter) _setter(_rest + _punch * PunchOffset(SwingEased(position), _vibrato, _elasticity));
  }
  DirectApplyFn DirectApply() const override {
    return [](Tween& t, float p, float e, bool f) { static_cast<PunchTweener&>(t).PunchTweener::Apply(p, e, f); };
  }
  // The punch's own timeline fraction for a playhead position: the ease applied inside the swing
  // the position falls in.
  float SwingEased(float position) const {
    if (_duration <= 0.0f) return 1.0f;
    const float swings = 2.0f * static_cast<float>(std::max<int32_t>(1, _vibrato));
    const float t = std::clamp(position / _duration, 0.0f, 1.0f) * swings;
    const float swing = std::min(std::floor(t), swings - 1.0f);
    return (swing + EasedAt((t - swing) * _duration)) / swings;
  }

 private:
  Getter _getter;
  Setter _setter;
  T _rest{};
  T _punch{};
  int32_t _vibrato;
  float _elasticity;
};

}  // namespace engine
