/*
 * Turns elapsed time into a position over all loops, applies the matching value and fires the
 * callbacks crossed on the way. Advance spends the delay first, then hands a target position to
 * GotoFull, which tries the short step in TryMoveWithinLoop and otherwise runs GotoFullImpl and
 * records the loop it landed in with RememberLoop. Both routes end in the subclass's Apply.
 * Callbacks and setters may kill the tween, so most steps check _killed again after calling out.
 * Changes that the manager's step may have copied are preceded by Disarm, and a tween with a
 * parent sequence ignores its own playback controls.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Tween::Tween(float duration) : _duration(std::max(0.0f, duration)) {}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
  Disarm();
  _ease = ease;
  _overshoot = overshoot;
  _period = period;
  // A custom ease takes precedence in EasedAt, so it has to be cleared for the chosen Ease to take
  // effect.
  _customEase = nullptr;
  _hasCustomEase = false;
  return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
  Disarm();
  _customEase = [c = std::move(curve)](float t) { return c.Evaluate(t); };
  _hasCustomEase = true;
  return *this;
}

Tween& Tween::SetEase(std::function<float(float)> ease) {
  Disarm();
  _customEase = std::move(ease);
  // An empty function clears the flag, which falls back to the Ease set before.
  _hasCustomEase = static_cast<bool>(_customEase);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  Disarm();
  if (!_started) _delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int32_t loops, LoopType type) {
  Disarm();
  if (_started) return *this;
  // Any negative count becomes -1, the one value for infinite loops, and 0 becomes 1, so
  // TotalDuration is 0 only when the duration is.
  _loops = loops < 0 ? -1 : std::max<int32_t>(1, loops);
  _loopType = type;
  return *this;
}

Tween& Tween::SetUpdate(TweenTime time) {
  Disarm();
  _updateTime = time;
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  Disarm();
  _timeScale = std::max(0.0f, scale);
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  _autoKill = autoKill;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  _target = target;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  _id = std::move(id);
  return *this;
}

Tween& Tween::SetLink(std::function<bool()> alive) {
  Disarm();
  _link = std::move(alive);
  _hasLink = static_cast<bool>(_link);
  return *this;
}

Tween& Tween::OnStart(Callback cb) {
  _onStart = std::move(cb);
  return *this;
}
Tween& Tween::OnUpdate(Callback cb) {
  Disarm();
  _onUpdate = std::move(cb);
  _hasOnUpdate = static_cast<bool>(_onUpdate);
  return *this;
}
Tween& Tween::OnStepComplete(Callback cb) {
  _onStepComplete = std::move(cb);
  return *this;
}
Tween& Tween::OnComplete(Callback cb) {
  _onComplete = std::move(cb);
  return *this;
}
Tween& Tween::OnKill(Callback cb) {
  _onKill = std::move(cb);
  return *this;
}

void Tween::Play() {
  Disarm();
  if (!_killed && !_parent) _playing = true;
}
void Tween::Pause() {
  Disarm();
  if (!_killed && !_parent) _playing = false;
}
void Tween::TogglePause() { _playing ? Pause() : Play(); }

float Tween::TotalDuration() const {
  return _loops < 0 ? std::numeric_limits<float>::infinity() : _duration * static_cast<float>(_loops);
}

float Tween::Duration(bool includeLoops) const { return includeLoops ? TotalDuration() : _duration; }

float Tween::Elapsed(bool includeLoops) const {
  const float full = _manager ? _manager->PositionOf(*this) : _fullPosition;
  if (includeLoops || _duration <= 0.0f) return full;
  // On completion every loop is counted, so the subtraction below would give 0: three loops of 2 s
  // end at 6, and 6 - 3 * 2 = 0. The full loop length is returned instead.
  if (_complete) return _duration;
  return full - static_cast<float>(_completedLoops) * _duration;
}

float Tween::ElapsedPercentage(bool includeLoops) const {
  const float d = Duration(includeLoops);
  if (!std::isfinite(d)) return 0.0f;
  if (d <= 0.0f) return _complete ? 1.0f : 0.0f;
  return std::clamp(Elapsed(includeLoops) / d, 0.0f, 1.0f);
}

float Tween::EasedAt(float position) const {
  if (_duration <= 0.0f) return 1.0f;
  const float t = std::clamp(position / _duration, 0.0f, 1.0f);
  if (_hasCustomEase) return _customEase(t);
  return Evaluate(_ease, t, _overshoot, _period);
}

void Tween::EnsureStarted(bool silent) {
  if (!_startupDone) {
    _startupDone = true;
    Startup();
  }
  // A silent first move captures the start values but leaves _started false, so OnStart still
  // fires on the first move that is not silent. Until then SetDelay and SetLoops are still
  // accepted.
  if (!_started && !silent) {
    _started = true;
    if (_onStart) _onStart();
  }
}

void Tween::ApplyLoopPosition(int32_t loop, float loopPos, bool forward) {
  if (_hasLink && !_link()) return;  // its target is gone: never touch it again
  // Odd loops of a yoyo run from end to start. With a duration of 2, position 0.5 in loop 1 is
  // applied at 1.5, and the direction flips because the applied position falls while the playhead
  // moves forward.
  const bool mirrored = _loopType == LoopType::Yoyo && (loop % 2) == 1;
  const float pos = mirrored ? _duration - loopPos : loopPos;
  Apply(pos, EasedAt(pos), mirrored ? !forward : forward);
}

void Tween::Advance(float dt) {
  if (_killed || !_playing || (_complete && !_backwards)) return;
  dt *= _timeScale;
  // Written as a negated comparison so that NaN ends up as 0 too.
  if (!(dt > 0.0f)) dt = 0.0f;
  if (_backwards) {
    // Playing toward the start: it stops (paused) once there.
    const float target = _fullPosition - dt;
    GotoFull(std::max(0.0f, target), false);
    if (!_killed && target <= 0.0f) _playing = false;
    return;
  }
  if (_delayElapsed < _delay) {
    _delayElapsed += dt;
    if (_delayElapsed < _delay) return;
    // Time left over from the delay goes into the tween: with a delay of 0.5, 0.4 already waited
    // and a step of 0.3, the tween moves by 0.2.
    dt = _delayElapsed - _delay;
    _delayElapsed = _delay;
  }
  GotoFull(_fullPosition + dt, false);
}

void Tween::GotoFull(float full, bool silent) {
  // Callbacks can start another move on this tween, and GotoFullImpl may switch _silent on
  // partway, so the old value is put back at the end.
  const bool saved = _silent;
  _silent = silent;
  if (!TryMoveWithinLoop(full)) {
    GotoFullImpl(full);
    RememberLoop();
  }
  _silent = saved;
}

// The usual step: forward, inside the loop the playhead is in, away from both of its ends. It
// crosses no loop end and reaches no end of the tween, so only the value and OnUpdate are due;
// the result is the one GotoFullImpl gives, without its loop arithmetic.
bool Tween::TryMoveWithinLoop(float full) {
  const float prev = _fullPosition;
  // The first step must go through GotoFullImpl, which runs Startup and OnStart. So must a step
  // that begins exactly on a loop end, because GotoFullImpl then owes the OnLoopRestart that opens
  // the next loop. A changed _duration makes the remembered window stale.
  if (!(full > prev) || _killed || !_startupDone || (!_started && !_silent) || _duration != _loopDuration ||
      static_cast<double>(prev) < _loopInnerStart || static_cast<double>(full) > _loopInnerEnd) {
    return false;
  }
  _complete = false;
  _fullPosition = full;
  const float loopPos =
      std::clamp(full - static_cast<float>(_loopIndex) * _duration, 0.0f, _duration);
  if (_hasLink && !_link()) return true;  // its target is gone: never touch it again
  FinishMoveWithinLoop(loopPos);
  return true;
}

// ApplyLoopPosition and EasedAt, written out for a step inside the playhead's loop.
void Tween::FinishMoveWithinLoop(float loopPos) {
  const bool mirrored = _loopType == LoopType::Yoyo && (_loopIndex % 2) == 1;
  const float pos = mirrored ? _duration - loopPos : loopPos;
  const float t = std::clamp(pos / _duration, 0.0f, 1.0f);
  Apply(pos, _hasCustomEase ? _customEase(t) : Evaluate(_ease, t, _overshoot, _period), !mirrored);
  if (_killed) return;
  if (!_silent && _hasOnUpdate) _onUpdate();
}

// Where the fast step holds: the playhead's loop with a margin at both ends far wider than the
// rounding of GotoFullImpl's double arithmetic, so positions inside it give the same loop.
void Tween::RememberLoop() {
  _loopDuration = -1.0f;
  if (_killed || _duration <= 0.0f) return;
  const double d = _duration;
  const double p = _fullPosition;
  // A position on a boundary belongs to the loop it ends: with a duration of 2, both 3 and 4 give
  // loop 1, whose window runs from 2 to 4 less the margins.
  const double loop = p <= 0.0 ? 0.0 : std::ceil(p / d) - 1.0;
  const double lastLoop = _loops >= 0 ? _loops - 1 : static_cast<double>(INT32_MAX);
  if (loop < 0.0 || loop > lastLoop) return;
  const double margin = (loop + 1.0) * d * 1e-9;
  _loopIndex = static_cast<int32_t>(loop);
  // The margin also keeps position 0 outside the window of loop 0, so the first step after a
  // rewind takes the full path.
  _loopInnerStart = loop * d + margin;
  _loopInnerEnd = (loop + 1.0) * d - margin;
  _loopDuration = _duration;
}

void Tween::GotoFullImpl(float full) {
  bool& silent = _silent;
  if (_killed) return;
  // Startup has to come before the first Apply, which needs the captured start values; OnStart may
  // kill the tween, hence the second check.
  EnsureStarted(silent);
  if (_killed) return;

  const float total = TotalDuration();
  full = std::clamp(full, 0.0f, total);
  const float prev = _fullPosition;
  const bool finite = _loops >= 0;
  const int32_t lastLoop = finite ? _loops - 1 : INT32_MAX;
  if (full < total) _complete = false;

  if (_duration <= 0.0f) {
    // A zero-length tween sits at its end as soon as it runs.
    _fullPosition = full;
    ApplyLoopPosition(std::max(0, finite ? lastLoop : 0), 0.0f, true);
    if (_killed) return;
    if (!silent && _hasOnUpdate) _onUpdate();
    if (finite && !_complete) MarkComplete(silent, true);
    return;
  }

  // A position on a loop boundary counts as the end of the loop before it.
  auto loopOf = [&](float p) {
    if (p <= 0.0f) return 0;
    const double l = std::ceil(static_cast<double>(p) / _duration) - 1.0;
    return static_cast<int32_t>(std::clamp<double>(l, 0.0, lastLoop));
  };
  auto endsBefore = [&](float p) {  // loop ends at or before p
    return static_cast<int64_t>(std::min<double>(std::floor(static_cast<double>(p) / _duration),
                                                 finite ? _loops : 1e12));
  };

  if (full < prev && loopOf(full) < loopOf(prev)) {
    // Moving back across loops (Goto, Restart): rewind silently, then go forward silently.
    RewindSilently();
    _fullPosition = 0.0f;
    // This reference is _silent itself, so the nested call runs silently as well; GotoFull
    // restores the flag afterwards.
    silent = true;
    GotoFullImpl(full);
    return;
  }
  _fullPosition = full;

  // With a duration of 2, a step from 1 to 5 crosses ends 1 and 2. Each is applied at the full
  // duration, then the remainder is applied at 1 s into loop 2.
  int64_t firstEnd = full > prev ? endsBefore(prev) + 1 : 1;  // loop ends crossed, 1-based
  const int64_t lastEnd = full > prev ? endsBefore(full) : 0;
  bool appliedFinal = false;
  // The loop below breaks at its target before calling OnLoopRestart, so the end value stays in
  // place until the playhead moves on. That postponed restart happens here, before the new loop is
  // applied.
  if (full > prev && prev > 0.0f && _loopType == LoopType::Restart &&
      static_cast<double>(endsBefore(prev)) * _duration >= prev) {
    OnLoopRestart();  // the last step ended exactly on a loop boundary: begin the next loop
  }
  // Very long jumps over many short loops replay only the last few (parity kept for yoyo).
  if (lastEnd - firstEnd > 4) firstEnd += ((lastEnd - firstEnd - 2) / 2) * 2;
  // After a long jump three or four ends are replayed: if ends 1 to 100 are due, firstEnd becomes
  // 97. Skipped ends fire no OnStepComplete, but _completedLoops stays right because it is taken
  // from e.
  for (int64_t e = firstEnd; e <= lastEnd; ++e) {
    const int32_t loop = static_cast<int32_t>(e - 1);
    ApplyLoopPosition(loop, _duration, true);
    if (_killed) return;
    _completedLoops = loop + 1;
    if (!silent && _onStepComplete) _onStepComplete();
    if (_killed) return;
    const bool atTarget = static_cast<double>(e) * _duration >= full;
    if (atTarget) {
      // The end value is already in place, so the partial step after the loop is skipped.
      appliedFinal = true;
      break;
    }
    if (_loopType == LoopType::Restart) OnLoopRestart();
  }

  if (!appliedFinal) {
    const int32_t nl = loopOf(full);
    const float loopPos = std::clamp(full - static_cast<float>(nl) * _duration, 0.0f, _duration);
    ApplyLoopPosition(nl, loopPos, full >= prev);
    if (_killed) return;
  }
  if (!silent && _hasOnUpdate) _onUpdate();
  if (_killed) return;
  if (finite && full >= total && !_complete) MarkComplete(silent, false);
}

void Tween::MarkComplete(bool silent, bool fireStep) {
  _complete = true;
  // An infinite tween gets here through Complete, which stores the index of the current loop, so
  // adding 1 counts that loop as done.
  _completedLoops = _loops > 0 ? _loops : _completedLoops + 1;
  if (fireStep && !silent && _onStepComplete) _onStepComplete();
  if (_killed) return;
  if (_onComplete) _onComplete();
  if (_killed) return;
  // Listeners run before the automatic kill, and the kill's own call to Finish then does nothing.
  Finish();
  if (_autoKill && !_parent) Kill(false);
}

void Tween::RewindSilently() {
  // Before Startup there are no captured start values to put back.
  if (!_startupDone) return;
  const bool saved = _silent;
  _silent = true;
  _fullPosition = 0.0f;
  _completedLoops = 0;
  _complete = false;
  ApplyLoopPosition(0, 0.0f, false);
  OnLoopRestart();
  _silent = saved;
}

void Tween::Finish() {
  if (_finishedNotified) return;
  // Set before the listeners run, so one added from inside a listener is called at once instead of
  // joining a list already moved away.
  _finishedNotified = true;
  auto listeners = std::move(_finishListeners);
  _finishListeners.clear();
  for (auto& cb : listeners) {
    if (cb) cb();
  }
}

void Tween::AddFinishListener(Callback cb) {
  if (!cb) return;
  if (_finishedNotified) {
    cb();
    return;
  }
  _finishListeners.push_back(std::move(cb));
}

void Tween::Complete() {
  Disarm();
  if (_killed || _complete) return;
  if (_parent) {
    Log::Warning("[Tween] Complete on a tween inside a sequence is ignored; complete the sequence");
    return;
  }
  if (!CheckLink()) return;  // a tween whose target is gone dies without completing
  _delayElapsed = _delay;
  if (_loops < 0) {
    // Infinite loops complete at the end of the loop they are in.
    EnsureStarted(false);
    if (_killed) return;
    // With a duration of 2 and the playhead at 5, the loop is 2, the tween jumps to 6 and
    // MarkComplete counts three loops.
    const int32_t loop =
        _duration > 0.0f ? static_cast<int32_t>(std::floor(_fullPosition / _duration)) : 0;
    _fullPosition = static_cast<float>(loop + 1) * _duration;
    ApplyLoopPosition(loop, _duration, true);
    if (_killed) return;
    _completedLoops = loop;
    MarkComplete(false, true);
    return;
  }
  GotoFull(TotalDuration(), false);
}

void Tween::Kill(bool complete) {
  Disarm();
  if (_killed) return;
  if (_parent) {
    Log::Warning("[Tween] Kill on a tween inside a sequence is ignored; kill the sequence");
    return;
  }
  if (complete && !_complete && CheckLink()) {
    const bool autoKill = _autoKill;
    // Auto-kill is held off so that MarkComplete leaves the kill to KillNow below. A callback may
    // still kill the tween itself, in which case there is nothing left to do.
    _autoKill = false;
    Complete();
    _autoKill = autoKill;
    if (_killed) return;
  }
  KillNow();
}

void Tween::KillNow() {
  Disarm();
  if (_killed) return;
  // Marked dead before the callbacks, so a Kill from inside OnKill returns early instead of
  // recursing.
  _killed = true;
  _playing = false;
  OnKilled();
  if (_onKill) _onKill();
  Finish();
}

void Tween::Restart() {
  Disarm();
  if (_killed || _parent) return;
  if (!CheckLink()) return;
  _delayElapsed = 0.0f;
  RewindSilently();
  _complete = false;
  _backwards = false;
  _playing = true;
}

void Tween::Rewind() {
  Disarm();
  if (_killed || _parent) return;
  if (!CheckLink()) return;
  _delayElapsed = 0.0f;
  RewindSilently();
  _backwards = false;
  _playing = false;
}

void Tween::PlayForward() {
  Disarm();
  if (_killed || _parent) return;
  _backwards = false;
  _playing = true;
}

void Tween::PlayBackwards() {
  Disarm();
  if (_killed || _parent) return;
  _backwards = true;
  _playing = true;
}

void Tween::Goto(float seconds, bool andPlay) {
  Disarm();
  if (_killed || _parent) return;
  if (!CheckLink()) return;
  _delayElapsed = _delay;
  // GotoFullImpl rewinds for itself only when the move crosses loops; going back inside one loop
  // is rewound here, so the target is always reached by moving forward from 0.
  if (seconds < _fullPosition) {
    RewindSilently();
  }
  GotoFull(seconds, true);
  if (_killed) return;
  _playing = andPlay;
}

void Tween::Disarm() {
  if (_manager) _manager->Disarm(*this);
}

bool Tween::CheckLink() {
  if (_killed) return false;
  // Unlike ApplyLoopPosition, which just skips the write, this kills the tween, so callers must
  // stop when it returns false.
  if (_hasLink && !_link()) {
    KillNow();
    return false;
  }
  return true;
}

float PunchOffset(float t, int32_t vibrato, float elasticity) {
  if (t <= 0.0f || t >= 1.0f) return 0.0f;
  // At least one swing, which also keeps the division for firstPeak away from zero.
  const int32_t n = std::max<int32_t>(1, vibrato);
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  const float phase = t * static_cast<float>(n) * 2.0f * std::numbers::pi_v<float>;
  const float firstPeak = 1.0f / (4.0f * static_cast<float>(n));
  // Full strength is held up to the first peak so that it reaches exactly 1, then falls linearly
  // to 0. With n = 2 the peak is at t = 0.125; at t = 0.375 the sine is -1 and the decay about
  // 0.71, so an elasticity of 0.5 gives about -0.36.
  const float decay = t <= firstPeak ? 1.0f : (1.0f - t) / (1.0f - firstPeak);
  float s = std::sin(phase);
  if (s < 0.0f) s *= elasticity;
  return s * decay;
}

}  // namespace engine
