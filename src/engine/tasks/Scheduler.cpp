/*
 * Runs pending waits in numbered passes. Scheduler raises _pass before it runs a list or timer
 * queue, and a node is stamped with the number current when it is added, so comparing the two
 * keeps nodes added by fired code out of the running pass. Lists are walked with a cursor, while
 * timer queues move due nodes from a heap into a batch and fire that in order of adding. Nodes are
 * linked, not owned, so their back pointers are cleared before they fire and on teardown. Lists
 * and heaps take no lock; other threads hand work over through MainThreadQueue.
 */
#include "engine/tasks/Scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/time/Clock.h"

namespace engine::detail {

void WaitNode::Unlink() {
  if (_list) _list->Remove(*this);
  else if (_timers) _timers->Remove(*this);
}

void WaitList::PushBack(WaitNode& node, uint64_t stamp) {
  if (node._list) node._list->Remove(node);
  node._list = this;
  node._stamp = stamp;
  Links::PushBack(_head, _tail, node);
}

void WaitList::Remove(WaitNode& node) {
  if (node._list != this) return;
  // A running pass keeps its next node here. If fired code removes that very node, the cursor must
  // step on, or the pass would follow a node that has left the list.
  if (_cursor == &node) _cursor = node._next;
  Links::Unlink(_head, _tail, node);
  node._list = nullptr;
}

void WaitList::RunPass(uint64_t pass, double now, int32_t frame) {
  _cursor = _head;
  // Nodes are appended with rising stamps, so the first one not below pass ends the walk: pass 8
  // asks a node stamped 7 but stops at one that Fire adds with stamp 8.
  while (_cursor && _cursor->_stamp < pass) {
    WaitNode* n = _cursor;
    _cursor = n->_next;
    if (n->IsDue(now, frame) && n->_list == this) {
      // Unlinked first because Fire may link the node again or destroy it; n is not touched
      // afterwards.
      Remove(*n);
      n->Fire();
    }
  }
  _cursor = nullptr;
}

void WaitList::DetachAll() {
  while (_head) Remove(*_head);
}

size_t WaitList::Count() const {
  size_t n = 0;
  for (WaitNode* p = _head; p; p = p->_next) ++n;
  return n;
}

void TimerQueue::Push(WaitNode& node, uint64_t stamp, double due) {
  node.Unlink();
  node._timers = this;
  node._stamp = stamp;
  node._due = due;
  node._seq = _nextSeq++;
  node._firing = false;
  _heap.push_back(&node);
  node._slot = _heap.size() - 1;
  SiftUp(node._slot);
}

void TimerQueue::SiftUp(size_t slot) {
  WaitNode* node = _heap[slot];
  while (slot > 0) {
    size_t parent = (slot - 1) / 2;
    if (!Before(node, _heap[parent])) break;
    Place(_heap[parent], slot);
    slot = parent;
  }
  Place(node, slot);
}

void TimerQueue::SiftDown(size_t slot) {
  WaitNode* node = _heap[slot];
  const size_t n = _heap.size();
  for (;;) {
    size_t child = 2 * slot + 1;
    if (child >= n) break;
    if (child + 1 < n && Before(_heap[child + 1], _heap[child])) ++child;
    if (!Before(_heap[child], node)) break;
    Place(_heap[child], slot);
    slot = child;
  }
  Place(node, slot);
}

void TimerQueue::RemoveAt(size_t slot) {
  WaitNode* last = _heap.back();
  _heap.pop_back();
  if (slot < _heap.size()) {
    // The last node may come from another subtree, so it can need to move either way. With due
    // times 1, 10, 2, 11, 12, 3, 4, removing slot 3 puts 4 below 10, and it must rise to slot 1.
    Place(last, slot);
    SiftDown(slot);
    SiftUp(last->_slot);
  }
}

void TimerQueue::Remove(WaitNode& node) {
  if (node._timers != this) return;
  if (node._firing) {
    // Blanked rather than erased, so the batch indexes held by the other nodes stay valid while
    // RunPass iterates.
    _firing[node._slot] = nullptr;
    --_firingCount;
  } else {
    RemoveAt(node._slot);
  }
  node._timers = nullptr;
  node._firing = false;
}

void TimerQueue::RunPass(uint64_t pass, double now, int32_t frame) {
  // Take every node that is due by time; the heap keeps the rest untouched.
  while (!_heap.empty() && _heap.front()->_due <= now) {
    WaitNode* n = _heap.front();
    RemoveAt(0);
    n->_firing = true;
    _firing.push_back(n);
  }
  if (_firing.empty()) return;
  std::sort(_firing.begin(), _firing.end(), [](const WaitNode* a, const WaitNode* b) { return a->_seq < b->_seq; });
  // From here _slot is an index into the batch, no longer the heap; Remove relies on that once
  // fired code runs.
  for (size_t i = 0; i < _firing.size(); ++i) _firing[i]->_slot = i;
  _firingCount = _firing.size();
  for (size_t i = 0; i < _firing.size(); ++i) {
    WaitNode* n = _firing[i];
    if (!n) continue;  // removed by code fired before it
    _firing[i] = nullptr;
    --_firingCount;
    n->_firing = false;
    if (n->_stamp < pass && n->IsDue(now, frame)) {
      n->_timers = nullptr;
      n->Fire();
    } else {
      // Not yet (added this frame, so it waits for the next): back into the heap, its order kept.
      _heap.push_back(n);
      n->_slot = _heap.size() - 1;
      SiftUp(n->_slot);
    }
  }
  _firing.clear();
  _firingCount = 0;
}

void TimerQueue::DetachAll() {
  for (WaitNode* n : _firing) {
    if (n) {
      n->_timers = nullptr;
      n->_firing = false;
    }
  }
  _firing.clear();
  _firingCount = 0;
  for (WaitNode* n : _heap) n->_timers = nullptr;
  _heap.clear();
}

void MainThreadQueue::Post(std::function<void()> fn) {
  std::lock_guard lock(_mutex);
  if (!_closed) _items.push_back(std::move(fn));
}

size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> items;
  {
    // The lock covers just the swap, so an item may call Post without deadlocking; what it posts
    // waits for the next Drain.
    std::lock_guard lock(_mutex);
    items.swap(_items);
  }
  for (auto& fn : items) fn();
  return items.size();
}

void MainThreadQueue::Close() {
  // Declared before the lock so that it is destroyed after the unlock: destructors of dropped
  // captures then run without the mutex held.
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(_mutex);
  _closed = true;
  dropped.swap(_items);
}

Scheduler::Scheduler(Clock& clock) : _clock(clock) {}

Scheduler::~Scheduler() { _queue->Close(); }

double Scheduler::Now(DelayType type) const {
  switch (type) {
    case DelayType::Scaled: return _clock.timeAsDouble();
    case DelayType::Unscaled: return _clock.unscaledTimeAsDouble();
    case DelayType::Realtime: return _clock.realtimeSinceStartup();
  }
  return 0.0;
}

int32_t Scheduler::Frame() const { return _clock.frameCount(); }

void Scheduler::RunContinuations() {
  int32_t frame = Frame();
  _nextFrame.RunPass(++_pass, 0.0, frame);
  // A delay that ends on a frame (300 ms at 60 frames a second) is due on that frame whatever the
  // rounding of the clock's running sum, so a run replays frame for frame whenever it started.
  constexpr double DUE_TOLERANCE_SECONDS = 1e-6;
  // The index doubles as the DelayType value, so the enum's order sets both the queue and the
  // firing order of the clocks.
  for (int i = 0; i < 3; ++i) {
    _delays[i].RunPass(++_pass, Now(static_cast<DelayType>(i)) + DUE_TOLERANCE_SECONDS, frame);
  }
  _waitUntil.RunPass(++_pass, 0.0, frame);
  ++_pass;
  _queue->Drain();
}

void Scheduler::RunEndOfFrame() {
  _endOfFrame.RunPass(++_pass, 0.0, Frame());
  _waitUntilEndOfFrame.RunPass(++_pass, 0.0, Frame());
}

size_t Scheduler::PendingWaits() const {
  size_t n = _nextFrame.Count() + _endOfFrame.Count() + _waitUntil.Count() + _waitUntilEndOfFrame.Count();
  for (const auto& d : _delays) n += d.Count();
  return n;
}

Scheduler& CurrentScheduler() {
  Engine* e = Engine::Current();
  if (!e) throw std::logic_error("no engine runtime: frame waits need a running Engine");
  return e->GetScheduler();
}

bool IsMainThread() {
  Engine* e = Engine::Current();
  // Without an engine, any calling thread counts as the main thread.
  return !e || e->IsMainThread();
}

void PostToMainThread(std::function<void()> fn) {
  if (Engine* e = Engine::Current()) e->GetScheduler().Queue()->Post(std::move(fn));
}

void Resume(std::coroutine_handle<> h) {
  Engine* e = Engine::Current();
  if (e && e->IsTearingDown()) return;
  h.resume();
}

}  // namespace engine::detail
