#pragma once
// A timeline of tweens, intervals and callbacks. Built before it starts (a sequence refuses
// changes once it has started); then it is a tween of its own with delay, loops (restart or
// yoyo), ease (linear by default), clock and callbacks. Nested tweens capture their start
// values when the playhead first reaches them; their own clocks are ignored (they follow the
// sequence). Callbacks fire when the playhead crosses their position, in either direction.

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
 public:
  Sequence();

  Sequence& Append(const TweenPtr& tween);
  // At the position of the last appended, joined or inserted item.
  Sequence& Join(const TweenPtr& tween);
  Sequence& Insert(float position, const TweenPtr& tween);
  Sequence& Prepend(const TweenPtr& tween);
  // The same for a tween reached through its settings chain: Append(t->SetEase(...)).
  Sequence& Append(Tween& tween) { return Append(tween.shared_from_this()); }
  Sequence& Join(Tween& tween) { return Join(tween.shared_from_this()); }
  Sequence& Insert(float position, Tween& tween) { return Insert(position, tween.shared_from_this()); }
  Sequence& Prepend(Tween& tween) { return Prepend(tween.shared_from_this()); }
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(Callback cb);
  Sequence& JoinCallback(Callback cb);
  Sequence& InsertCallback(float position, Callback cb);

  size_t ItemCount() const { return _items.size(); }

 protected:
  void Apply(float position, float eased, bool forward) override;
  void OnLoopRestart() override;
  void OnKilled() override;

 private:
  friend class Tween;
  struct Item {
    float start = 0.0f;
    TweenPtr tween;     // empty for a callback
    Callback callback;  // set for a callback
    float End() const;
  };

  bool CanAdd(const TweenPtr& tween, const char* op) const;
  void Adopt(const TweenPtr& tween);
  void Place(float position, const TweenPtr& tween);
  void ShiftAll(float by);

  std::vector<Item> _items;  // sorted by start (stable: equal starts keep insertion order)
  float _lastInsert = 0.0f;
  float _lastTime = -1.0f;  // sequence time applied last; -1 before the first application
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
