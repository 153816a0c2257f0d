#pragma once
// Owns and advances every live tween. The frame loop calls Update once per frame after the
// components' Update with the frame's scaled and unscaled deltas; tests may call it directly.

#include <cstddef>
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
  void Register(const TweenPtr& tween);
  void Unregister(Tween* tween);  // removes a tween that joined a sequence
  void Compact();

  std::vector<TweenPtr> _tweens;
  size_t _tweenCapacity = DEFAULT_TWEEN_CAPACITY;
  size_t _sequenceCapacity = DEFAULT_SEQUENCE_CAPACITY;
  bool _warnedCapacity = false;
  bool _updating = false;
};

}  // namespace engine
