#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/tween/EaseFormulas.h"
#include "engine/ui/RuntimeLocal.h"

namespace engine {

TweenManager::TweenManager() { _tweens.reserve(_tweenCapacity + _sequenceCapacity); }

TweenManager::~TweenManager() {
  for (auto& e : _tweens) {
    Disarm(e);
    if (e.tween) e.tween->_manager = nullptr;
  }
}

TweenManager& TweenManager::Default() { return RuntimeLocal<TweenManager>::Get(); }

void TweenManager::Attach(Engine& engine) {
  engine.AddFrameHook(FramePhase::Update, [this] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void TweenManager::SetCapacity(size_t tweens, size_t sequences) {
  _tweenCapacity = tweens;
  _sequenceCapacity = sequences;
  _warnedCapacity = false;
  _tweens.reserve(tweens + sequences);
}

void TweenManager::Register(const TweenPtr& tween) {
  tween->_manager = this;
  tween->_slot = _tweens.size();
  Entry& e = _tweens.emplace_back();
  e.tween = tween;
  e.sequence = dynamic_cast<const Sequence*>(tween.get()) != nullptr;
  if (e.sequence) ++_sequenceEntries;
  // The list's counts bound the live ones: count exactly only when a bound passes a capacity.
  if (!_warnedCapacity &&
      (_tweens.size() - _sequenceEntries > _tweenCapacity || _sequenceEntries > _sequenceCapacity)) {
    const size_t sequences = ActiveSequenceCount();
    const size_t plain = ActiveCount() - sequences;
    if (plain > _tweenCapacity || sequences > _sequenceCapacity) {
      _warnedCapacity = true;
      Log::Warning("[TweenManager] more live tweens than the set capacity (" +
                   std::to_string(_tweenCapacity) + " tweens, " + std::to_string(_sequenceCapacity) +
                   " sequences); growing");
    }
  }
}

void TweenManager::Unregister(Tween* tween) {
  // Tweens that joined a sequence leave the top-level list at the next compaction.
  Disarm(*tween);
  tween->_manager = nullptr;
}

SequencePtr TweenManager::NewSequence() {
  auto s = std::make_shared<Sequence>();
  Register(s);
  return s;
}

TweenPtr TweenManager::DelayedCall(float seconds, Tween::Callback callback, bool ignoreTimeScale) {
  auto t = To<float>(nullptr, nullptr, 0.0f, 0.0f);
  t->SetDelay(seconds).SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
  return t;
}

// A frame walks the list in order. An armed tween takes the step Tween::TryMoveWithinLoop
// would take, from the copies in its entry, with the same arithmetic (so the same values) and
// the same calls in the same order: link, apply, OnUpdate. A step that leaves the loop (a loop
// end, a zero step) goes the general way. Callbacks may change any tween or add ones: a change
// disarms the tween it touched, so entries are looked up again after every call.
void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  constexpr size_t SETTER_PREFETCH_AHEAD = 16;
  if (_updating) return;
  _updating = true;
  const size_t count = _tweens.size();  // tweens made during this step start next frame
  PrepareArmedSteps(count, scaledDelta, unscaledDelta);
  bool anyGone = false;
  // The end of an armed step whose callbacks disarmed the tween: as its own step goes on.
  auto finishChanged = [&](Tween* t) {
    if (!t->_killed && !t->_silent && t->_hasOnUpdate) t->_onUpdate();
    anyGone = anyGone || t->_killed || t->_parent;
  };
  for (size_t i = 0; i < count; ++i) {
    // A float tween's setter lives in its tween, away from the list: fetched ahead.
    if (i + SETTER_PREFETCH_AHEAD < count) __builtin_prefetch(_tweens[i + SETTER_PREFETCH_AHEAD].floatSetter);
    // Raw pointers are enough: nothing leaves _tweens while _updating is set.
    Entry* e = &_tweens[i];
    Tween* t = e->tween.get();
    if (e->apply && e->ready && e->floatSetter && !(e->flags & (LINK | ON_UPDATE | CUSTOM_EASE))) {
      // The usual frame of a plain float tween: Tweener<float>::Apply with the value worked out.
      e->full = e->nextFull;
      const std::function<void(const float&)>& setter = *e->floatSetter;
      if (setter) {
        const float value = e->nextValue;  // by value: the setter may add tweens (moving the list)
        setter(value);
        if (!_tweens[i].apply) finishChanged(t);
      }
      continue;
    }
    if (!e->apply) {
      const float dt = t && t->_updateTime == TweenTime::Unscaled ? unscaledDelta : scaledDelta;
      if (!StepGeneral(i, dt)) anyGone = true;
      continue;
    }
    const float dt = e->flags & UNSCALED ? unscaledDelta : scaledDelta;
    if (e->flags & LINK) {
      if (!t->CheckLink()) {
        anyGone = true;
        continue;
      }
      e = &_tweens[i];
    }
    if (!e->apply || !e->ready) {  // the link's check changed the tween, or the step leaves the loop
      Disarm(*e);
      t->Advance(dt);
      Arm(i);
      anyGone = anyGone || t->_killed || t->_parent;
      continue;
    }
    e->full = e->nextFull;
    const float loopPos = std::clamp(e->nextFull - e->loopBase, 0.0f, e->duration);
    if (e->flags & LINK) {
      const bool alive = t->_link();
      e = &_tweens[i];
      if (!e->apply) {  // the link's check changed the tween: the rest as the tween now stands
        if (alive) t->FinishMoveWithinLoop(loopPos);
        anyGone = anyGone || t->_killed || t->_parent;
        continue;
      }
      if (!alive) continue;  // its target is gone: never touch it again
    }
    const bool mirrored = e->flags & MIRRORED;
    const bool hasOnUpdate = e->flags & ON_UPDATE;
    const Tween::DirectApplyFn apply = e->apply;
    const float pos = mirrored ? e->duration - loopPos : loopPos;
    if (e->flags & CUSTOM_EASE) {
      const float eased = t->_customEase(std::clamp(pos / e->duration, 0.0f, 1.0f));
      e = &_tweens[i];
      if (e->apply && e->floatSetter) {
        const std::function<void(const float&)>& setter = *e->floatSetter;
        if (setter) setter(TweenLerp(e->start, e->end, eased));
      } else {
        apply(*t, pos, eased, !mirrored);  // the ease changed the tween: its values as they now stand
      }
    } else if (e->floatSetter) {
      const std::function<void(const float&)>& setter = *e->floatSetter;
      const float value = e->nextValue;
      if (setter) setter(value);
    } else {
      apply(*t, pos, e->nextValue, !mirrored);
    }
    if (!_tweens[i].apply) {
      finishChanged(t);
    } else if (hasOnUpdate) {
      t->_onUpdate();  // still armed: nothing changed the tween, so its copied flags hold
      if (!_tweens[i].apply) anyGone = anyGone || t->_killed || t->_parent;
    }
  }
  _updating = false;
  if (anyGone) Compact();
}

// Tween::Advance and TryMoveWithinLoop's arithmetic for every armed entry, in one tight pass.
void TweenManager::PrepareArmedSteps(size_t count, float scaledDelta, float unscaledDelta) {
  for (size_t i = 0; i < count; ++i) {
    Entry& e = _tweens[i];
    if (!e.apply) continue;
    float step = (e.flags & UNSCALED ? unscaledDelta : scaledDelta) * e.timeScale;
    if (!(step > 0.0f)) step = 0.0f;
    const float full = e.full + step;
    e.ready = full > e.full && full <= e.innerEnd;
    e.nextFull = full;
    if (e.flags & CUSTOM_EASE) continue;  // the ease is the game's code: called in order
    const float loopPos = std::clamp(full - e.loopBase, 0.0f, e.duration);
    const float pos = e.flags & MIRRORED ? e.duration - loopPos : loopPos;
    // Evaluate clamps its argument to [0, 1] first, as the general step does. The default ease,
    // by far the most common, is tested for first (a compare the branch predictor follows instead
    // of the jump through the ease table), without the clamp: pos lies in [0, duration] and an
    // armed tween's duration is above 0, so the quotient is in [0, 1] already.
    static_assert(DEFAULT_EASE == Ease::OutQuad);
    const float eased = e.ease == DEFAULT_EASE ? detail::ease::OutQuad(pos / e.duration)
                                               : detail::ease::Evaluate(e.ease, pos / e.duration, e.overshoot, e.period);
    e.nextValue = e.floatSetter ? TweenLerp(e.start, e.end, eased) : eased;
  }
}

bool TweenManager::StepGeneral(size_t i, float dt) {
  Tween* t = _tweens[i].tween.get();
  if (!t || t->_killed || t->_parent || t->_manager != this) return false;
  if (!t->_hasLink || t->CheckLink()) {
    t->Advance(dt);
    Arm(i);
  }
  return !t->_killed && !t->_parent;
}

// Arms entry i when its tween's next step may be the one inside its loop: as
// Tween::TryMoveWithinLoop's conditions, for a top-level tween playing forward past its delay.
void TweenManager::Arm(size_t i) {
  Entry& e = _tweens[i];
  e.apply = nullptr;
  const Tween* t = e.tween.get();
  if (!t || t->_killed || t->_parent || t->_manager != this || !t->_playing || t->_complete || t->_backwards ||
      t->_silent || !t->_startupDone || !t->_started || t->_delayElapsed < t->_delay || !(t->_duration > 0.0f) ||
      t->_duration != t->_loopDuration || static_cast<double>(t->_fullPosition) < t->_loopInnerStart) {
    return;
  }
  const Tween::DirectApplyFn apply = t->DirectApply();
  if (!apply) return;
  // The last float whose double is still inside the loop's inner part.
  float innerEnd = std::numeric_limits<float>::max();
  if (t->_loopInnerEnd < innerEnd) {
    innerEnd = static_cast<float>(t->_loopInnerEnd);
    if (static_cast<double>(innerEnd) > t->_loopInnerEnd) innerEnd = std::nextafter(innerEnd, -1.0f);
  }
  e.full = t->_fullPosition;
  e.innerEnd = innerEnd;
  e.loopBase = static_cast<float>(t->_loopIndex) * t->_duration;
  e.duration = t->_duration;
  e.timeScale = t->_timeScale;
  e.overshoot = t->_overshoot;
  e.period = t->_period;
  e.ease = t->_ease;
  e.flags = 0;
  if (t->_updateTime == TweenTime::Unscaled) e.flags |= UNSCALED;
  if (t->_loopType == LoopType::Yoyo && (t->_loopIndex % 2) == 1) e.flags |= MIRRORED;
  if (t->_hasLink) e.flags |= LINK;
  if (t->_hasOnUpdate) e.flags |= ON_UPDATE;
  if (t->_hasCustomEase) e.flags |= CUSTOM_EASE;
  e.floatSetter = nullptr;
  if (!t->DirectFloatTarget(e.floatSetter, e.start, e.end)) e.floatSetter = nullptr;
  e.apply = apply;
}

void TweenManager::Compact() {
  if (_updating) return;
  size_t kept = 0;
  for (size_t i = 0; i < _tweens.size(); ++i) {
    Tween* t = _tweens[i].tween.get();
    if (!t || t->_killed || t->_parent || t->_manager != this) {
      if (t && t->_manager == this) t->_manager = nullptr;  // a killed tween: nothing to tell us any more
      if (_tweens[i].sequence) --_sequenceEntries;
      continue;
    }
    if (kept != i) _tweens[kept] = std::move(_tweens[i]);
    t->_slot = kept++;
  }
  _tweens.resize(kept);
}

namespace {
template <class List, class Pred>
int32_t ForEachLive(const List& tweens, Pred pred,
                    const std::function<void(Tween&)>& action) {
  std::vector<TweenPtr> hits;
  for (const auto& e : tweens) {
    const TweenPtr& t = e.tween;
    if (t && t->IsActive() && !t->IsSequenced() && pred(*t)) hits.push_back(t);
  }
  for (auto& t : hits) action(*t);
  return static_cast<int32_t>(hits.size());
}
}  // namespace

int32_t TweenManager::Kill(const void* target, bool complete) {
  if (!target) return 0;
  const int32_t n = ForEachLive(
      _tweens, [target](const Tween& t) { return t.Target() == target; },
      [complete](Tween& t) { t.Kill(complete); });
  Compact();
  return n;
}

int32_t TweenManager::KillById(std::string_view id, bool complete) {
  const int32_t n = ForEachLive(
      _tweens, [id](const Tween& t) { return !t.Id().empty() && t.Id() == id; },
      [complete](Tween& t) { t.Kill(complete); });
  Compact();
  return n;
}

int32_t TweenManager::Complete(const void* target) {
  if (!target) return 0;
  const int32_t n = ForEachLive(
      _tweens, [target](const Tween& t) { return t.Target() == target && !t.IsComplete(); },
      [](Tween& t) { t.Complete(); });
  Compact();
  return n;
}

int32_t TweenManager::KillAll(bool complete) {
  const int32_t n = ForEachLive(
      _tweens, [](const Tween&) { return true; }, [complete](Tween& t) { t.Kill(complete); });
  Compact();
  return n;
}

bool TweenManager::IsTweening(const void* target) const {
  return std::any_of(_tweens.begin(), _tweens.end(), [target](const Entry& e) {
    const TweenPtr& t = e.tween;
    return t && t->IsActive() && !t->IsSequenced() && t->Target() == target && !t->IsComplete();
  });
}

size_t TweenManager::ActiveCount() const {
  return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const Entry& e) {
    return e.tween && e.tween->IsActive() && !e.tween->IsSequenced();
  }));
}

size_t TweenManager::ActiveSequenceCount() const {
  return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const Entry& e) {
    return e.sequence && e.tween->IsActive() && !e.tween->IsSequenced();
  }));
}

}  // namespace engine
