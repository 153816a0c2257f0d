#pragma once
// Owns and advances every live tween. The frame loop calls Update once per frame after the
// components' Update with the frame's scaled and unscaled deltas; tests may call it directly.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager {
 public:
  static constexpr size_t DEFAULT_TWEEN_CAPACITY = 200;
  static constexpr size_t DEFAULT_SEQUENCE_CAPACITY = 50;

  TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager();

  // The manager of the current engine runtime, advanced after every Update with the clock's
  // scaled and unscaled deltas (made on first use, gone with the runtime). Without a
  // runtime a process-wide manager answers, which only advances when its Update is called.
  static TweenManager& Default();
  // Adds the per-frame hook (used by Default).
  void Attach(class Engine& engine);

  // Room for this many tweens and sequences without growing. More still work; the first time
  // either count is passed the manager logs a warning once and grows.
  void SetCapacity(size_t tweens, size_t sequences);
  size_t TweenCapacity() const { return _tweenCapacity; }
  size_t SequenceCapacity() const { return _sequenceCapacity; }

  // Generic value tween.
  template <class T>
  std::shared_ptr<Tweener<T>> To(std::function<T()> getter, std::function<void(const T&)> setter,
                                 T endValue, float duration) {
    auto t = std::shared_ptr<Tweener<T>>(
        new Tweener<T>(std::move(getter), std::move(setter), endValue, duration));
    Register(t);
    return t;
  }
  template <class T>
  std::shared_ptr<PunchTweener<T>> Punch(std::function<T()> getter, std::function<void(const T&)> setter,
                                         T punch, float duration, int32_t vibrato = 10,
                                         float elasticity = 1.0f) {
    auto t = std::shared_ptr<PunchTweener<T>>(
        new PunchTweener<T>(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity));
    Register(t);
    return t;
  }
  SequencePtr NewSequence();
  // A tween that only waits and then runs `callback` (no target).
  TweenPtr DelayedCall(float seconds, Tween::Callback callback, bool ignoreTimeScale = false);

  void Update(float scaledDelta, float unscaledDelta);

  // Kill / complete every top-level tween with the target (or id). Return how many.
  int32_t Kill(const void* target, bool complete = false);
  int32_t KillById(std::string_view id, bool complete = false);
  int32_t Complete(const void* target);
  int32_t KillAll(bool complete = false);
  bool IsTweening(const void* target) const;

  size_t ActiveCount() const;          // live top-level tweens and sequences
  size_t ActiveSequenceCount() const;  // of which sequences

 private:
  friend class Tween;
  friend class Sequence;

  // One tween of the list. While `apply` is set the tween is "armed": it sits inside one loop,
  // playing forward past its delay, and a frame moves it by the fields copied here, with the
  // arithmetic and the calls of its own step, without walking that step. Any change made
  // through the tween's own calls disarms it (Tween::Disarm); its next general step arms it
  // again. While armed the entry holds the tween's position (Disarm hands it back).
  enum EntryFlag : uint8_t {
    UNSCALED = 1,
    MIRRORED = 2,  // a backwards yoyo loop
    LINK = 4,
    ON_UPDATE = 8,
    CUSTOM_EASE = 16,
  };
  struct Entry {
    // What a frame's first pass reads and writes, first.
    Tween::DirectApplyFn apply = nullptr;
    const std::function<void(const float&)>* floatSetter = nullptr;  // a float tween's setter
    float full = 0.0f;
    float innerEnd = 0.0f;  // the last position the armed step may reach
    float loopBase = 0.0f;  // start of the playhead's loop
    float duration = 0.0f;
    float timeScale = 1.0f;
    float overshoot = 0.0f;
    float period = 0.0f;
    float start = 0.0f;  // a float tween's start and end values
    float end = 0.0f;
    // This frame's step, worked out for every armed entry before any tween is applied (pure
    // arithmetic: a frame's callbacks cannot change it without disarming the entry).
    float nextFull = 0.0f;
    float nextValue = 0.0f;  // a float tween's value, else the eased position (not with CUSTOM_EASE)
    Ease ease = DEFAULT_EASE;
    uint8_t flags = 0;
    bool ready = false;  // the step stays inside the loop
    bool sequence = false;
    TweenPtr tween;
  };

  void Register(const TweenPtr& tween);
  void Unregister(Tween* tween);  // removes a tween that joined a sequence
  void Compact();
  // Advances the tween of entry i by its general step, then arms it when it can be.
  bool StepGeneral(size_t i, float dt);
  void PrepareArmedSteps(size_t count, float scaledDelta, float unscaledDelta);
  void Arm(size_t i);
  // The armed entry of a tween of this list, or null.
  const Entry* ArmedEntry(const Tween& tween) const {
    if (tween._slot >= _tweens.size()) return nullptr;
    const Entry& e = _tweens[tween._slot];
    return e.apply && e.tween.get() == &tween ? &e : nullptr;
  }
  // While armed, the entry holds the tween's position: disarming hands it back.
  static void Disarm(Entry& e) {
    if (!e.apply) return;
    e.tween->_fullPosition = e.full;
    e.apply = nullptr;
  }
  void Disarm(const Tween& tween) {
    if (ArmedEntry(tween)) Disarm(_tweens[tween._slot]);
  }
  float PositionOf(const Tween& tween) const {
    const Entry* e = ArmedEntry(tween);
    return e ? e->full : tween._fullPosition;
  }

  std::vector<Entry> _tweens;
  size_t _sequenceEntries = 0;  // entries of _tweens holding a sequence
  size_t _tweenCapacity = DEFAULT_TWEEN_CAPACITY;
  size_t _sequenceCapacity = DEFAULT_SEQUENCE_CAPACITY;
  bool _warnedCapacity = false;
  bool _updating = false;
};

}  // namespace engine
