/*
 * Plays child tweens and callbacks on one timeline, held as items sorted by start time. The
 * building calls ask CanAdd first, so they must come before the sequence starts; Adopt then takes
 * a child from its manager, and Place sorts it in and extends _duration. During play, Apply turns
 * the eased position into a timeline time, compares it with _lastTime to find the items crossed
 * and the direction, and moves children with GotoFull. OnLoopRestart resets that marker, and
 * OnKilled ends the children with the sequence.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// With a linear ease, eased * _duration in Apply is plain timeline time; another ease would warp
// the pace of all the items.
Sequence::Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

// A child's delay is not added here, because Place has already moved it into start.
float Sequence::Item::End() const { return tween ? start + tween->TotalDuration() : start; }

bool Sequence::CanAdd(const TweenPtr& tween, const char* op) const {
  if (IsActive() && !_startupDone && !_started && _fullPosition == 0.0f) {
    if (!tween) return true;  // callbacks and intervals
    if (!tween->IsActive()) {
      Log::Warning(std::string("[Sequence] ") + op + ": the tween was already killed");
      return false;
    }
    if (tween->_parent) {
      Log::Warning(std::string("[Sequence] ") + op + ": the tween is already in a sequence");
      return false;
    }
    if (tween.get() == this) {
      Log::Warning(std::string("[Sequence] ") + op + ": a sequence cannot hold itself");
      return false;
    }
    if (tween->_started || tween->_startupDone) {
      Log::Warning(std::string("[Sequence] ") + op + ": the tween has already started");
      return false;
    }
    if (tween->_loops < 0) {
      Log::Warning(std::string("[Sequence] ") + op + ": infinite loops inside a sequence run once");
      // This changes the child itself, and the add still goes ahead.
      tween->_loops = 1;
    }
    return true;
  }
  Log::Warning(std::string("[Sequence] ") + op + ": the sequence has already started or was killed");
  return false;
}

void Sequence::Adopt(const TweenPtr& tween) {
  // Unregister comes before the pointer is cleared; from here on the child is moved by the
  // sequence.
  if (tween->_manager) tween->_manager->Unregister(tween.get());
  tween->_manager = nullptr;
  tween->_parent = this;
  tween->_playing = true;
}

void Sequence::Place(float position, const TweenPtr& tween) {
  Item item;
  // The delay becomes part of the start and is then zeroed so that it does not count twice: placed
  // at 2 with a delay of 0.5, the child starts at 2.5.
  item.start = std::max(0.0f, position) + (tween ? tween->_delay : 0.0f);
  if (tween) {
    tween->_delayElapsed = tween->_delay = 0.0f;
    item.tween = tween;
  }
  // Goes after items with the same start, so equal starts run in the order they were added.
  auto it = std::upper_bound(_items.begin(), _items.end(), item.start,
                             [](float s, const Item& i) { return s < i.start; });
  // Read before item is moved from.
  const float end = item.End();
  _items.insert(it, std::move(item));
  _duration = std::max(_duration, end);
}

Sequence& Sequence::Append(const TweenPtr& tween) {
  if (!tween || !CanAdd(tween, "Append")) return *this;
  Adopt(tween);
  // Taken before Place extends _duration, so a following Join starts beside this child: appending
  // 3 s to a 2 s sequence leaves _lastInsert at 2 and _duration at 5.
  _lastInsert = _duration;
  Place(_duration, tween);
  return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
  if (!tween || !CanAdd(tween, "Join")) return *this;
  Adopt(tween);
  Place(_lastInsert, tween);
  return *this;
}

Sequence& Sequence::Insert(float position, const TweenPtr& tween) {
  if (!tween || !CanAdd(tween, "Insert")) return *this;
  Adopt(tween);
  _lastInsert = std::max(0.0f, position);
  Place(_lastInsert, tween);
  return *this;
}

Sequence& Sequence::Prepend(const TweenPtr& tween) {
  if (!tween || !CanAdd(tween, "Prepend")) return *this;
  Adopt(tween);
  // Measured before Place clears the delay: a 1 s child with a 0.5 s delay shifts the rest by 1.5
  // s.
  const float length = tween->_delay + tween->TotalDuration();
  ShiftAll(length);
  _lastInsert = 0.0f;
  Place(0.0f, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!CanAdd(nullptr, "AppendInterval")) return *this;
  // An interval needs no item; the longer _duration alone pushes the next Append back.
  _duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (!CanAdd(nullptr, "PrependInterval")) return *this;
  ShiftAll(std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(Callback cb) {
  if (!CanAdd(nullptr, "AppendCallback")) return *this;
  Item item;
  item.start = _duration;
  item.callback = std::move(cb);
  _items.push_back(std::move(item));
  return *this;
}

Sequence& Sequence::JoinCallback(Callback cb) { return InsertCallback(_lastInsert, std::move(cb)); }

Sequence& Sequence::InsertCallback(float position, Callback cb) {
  if (!CanAdd(nullptr, "InsertCallback")) return *this;
  Item item;
  item.start = std::max(0.0f, position);
  item.callback = std::move(cb);
  const float start = item.start;
  auto it = std::upper_bound(_items.begin(), _items.end(), start,
                             [](float s, const Item& i) { return s < i.start; });
  _items.insert(it, std::move(item));
  _duration = std::max(_duration, start);
  return *this;
}

void Sequence::ShiftAll(float by) {
  // An equal shift keeps the items sorted, and moving _lastInsert too keeps a later Join beside
  // its partner.
  for (auto& item : _items) item.start += by;
  _lastInsert += by;
  _duration += by;
}

void Sequence::Apply(float, float eased, bool) {
  const float t = eased * _duration;
  const float prev = _lastTime;
  _lastTime = t;
  const bool silent = IsSilent();
  // Keep the items alive while callbacks run (a callback may kill this sequence).
  auto self = shared_from_this();

  auto moveItem = [&](Item& item) {
    if (!item.tween) return;
    auto& child = item.tween;
    if (child->_hasLink && !child->_link()) return;  // its target is gone: never touch it again
    // The clamp lands a child the playhead has jumped past exactly on its end: start 2, length 1
    // and t = 3.4 give 1, not 1.4.
    const float local = std::clamp(t - item.start, 0.0f, child->TotalDuration());
    child->GotoFull(local, silent);
  };

  if (prev < 0.0f || t >= prev) {
    for (size_t i = 0; i < _items.size(); ++i) {
      Item& item = _items[i];
      if (item.start > t) break;
      if (prev >= 0.0f && item.End() <= prev) continue;  // behind the playhead, at its end
      if (!item.tween) {
        // Forward play fires callbacks after prev and up to t, backward play those from t to just
        // before prev. One at 2 thus fires on 1 to 2, not again on 2 to 3, and once more on 3 to
        // 2.
        if (!silent && item.start > prev && item.callback) item.callback();
      } else {
        moveItem(item);
      }
      if (!IsActive()) return;  // killed from a callback
    }
  } else {
    // Going back, later items are moved before earlier ones, the reverse of forward play.
    for (size_t i = _items.size(); i-- > 0;) {
      Item& item = _items[i];
      if (item.start > prev) continue;  // never reached
      if (item.End() < t) continue;     // stays at its end
      if (!item.tween) {
        if (!silent && item.start >= t && item.start < prev && item.callback) item.callback();
      } else if (item.tween->_startupDone) {
        moveItem(item);
      }
      if (!IsActive()) return;
    }
  }
}

void Sequence::OnLoopRestart() {
  // Last to first, so the earliest child's rewind is applied last.
  for (size_t i = _items.size(); i-- > 0;) {
    if (_items[i].tween) _items[i].tween->RewindSilently();
  }
  // -1 and not 0, so that a callback at start 0 passes Apply's item.start > prev test in the next
  // loop.
  _lastTime = -1.0f;
}

void Sequence::OnKilled() {
  for (auto& item : _items) {
    if (item.tween && !item.tween->_killed) {
      auto& child = item.tween;
      // Detached first, so the child does not keep pointing to a killed sequence.
      child->_parent = nullptr;
      child->_autoKill = true;
      child->KillNow();
    }
  }
}

}  // namespace engine
