#pragma once
// The main loop's wait lists. Every pending wait (next frame, end of frame, delay, wait-until,
// timed cancellation) is an intrusive node that lives inside the waiting coroutine frame or the
// object that owns it, so a pending wait costs no allocation per frame. Nodes unlink themselves
// when destroyed, which keeps the lists consistent when a suspended coroutine frame is torn down.
// Timed waits (delays, timed cancellations) sit in one timer heap per clock, ordered by due time:
// a frame looks only at the waits that are due, so waits far from due cost nothing per frame.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/tasks/DelayType.h"
#include "engine/tasks/IntrusiveLinks.h"

namespace engine {
class Clock;
}

namespace engine::detail {

class WaitList;
class TimerQueue;

class WaitNode {
 public:
  WaitNode() = default;
  WaitNode(const WaitNode&) = delete;
  WaitNode& operator=(const WaitNode&) = delete;
  virtual ~WaitNode() { Unlink(); }

  bool IsLinked() const { return _list != nullptr || _timers != nullptr; }
  void Unlink();

  // Asked once per pass of its list (only for nodes added before the pass began).
  virtual bool IsDue(double now, int32_t frame) = 0;
  // Called after the node left its list.
  virtual void Fire() = 0;

 private:
  friend class WaitList;
  friend class TimerQueue;
  WaitNode* _prev = nullptr;
  WaitNode* _next = nullptr;
  WaitList* _list = nullptr;
  uint64_t _stamp = 0;
  // In a timer queue: its heap slot (or its slot in the pass being fired), due time and order.
  TimerQueue* _timers = nullptr;
  size_t _slot = 0;
  bool _firing = false;
  double _due = 0.0;
  uint64_t _seq = 0;
};

class WaitList {
 public:
  WaitList() = default;
  WaitList(const WaitList&) = delete;
  WaitList& operator=(const WaitList&) = delete;
  ~WaitList() { DetachAll(); }

  void PushBack(WaitNode& node, uint64_t stamp);
  void Remove(WaitNode& node);
  // Fires every node that was added before this pass and is due; nodes added meanwhile wait
  // for the next pass. Nodes may be added or removed by the fired code.
  void RunPass(uint64_t pass, double now, int32_t frame);
  void DetachAll();
  bool Empty() const { return _head == nullptr; }
  size_t Count() const;

 private:
  using Links = IntrusiveLinks<WaitNode, &WaitNode::_prev, &WaitNode::_next>;
  WaitNode* _head = nullptr;
  WaitNode* _tail = nullptr;
  WaitNode* _cursor = nullptr;
};

// Timed waits of one clock: a binary min-heap by due time (then by order of adding). Removal
// from anywhere is O(log n); a pass costs O(1) while nothing is due.
class TimerQueue {
 public:
  TimerQueue() = default;
  TimerQueue(const TimerQueue&) = delete;
  TimerQueue& operator=(const TimerQueue&) = delete;
  ~TimerQueue() { DetachAll(); }

  void Push(WaitNode& node, uint64_t stamp, double due);
  void Remove(WaitNode& node);
  // Fires, in the order they were added, the nodes added before this pass that are due by
  // `now` and answer IsDue; the others stay. Fired code may add or remove nodes (those added
  // wait for the next pass).
  void RunPass(uint64_t pass, double now, int32_t frame);
  void DetachAll();
  bool Empty() const { return _heap.empty(); }
  size_t Count() const { return _heap.size() + _firingCount; }

 private:
  static bool Before(const WaitNode* a, const WaitNode* b) {
    return a->_due < b->_due || (a->_due == b->_due && a->_seq < b->_seq);
  }
  void Place(WaitNode* node, size_t slot) {
    _heap[slot] = node;
    node->_slot = slot;
  }
  void SiftUp(size_t slot);
  void SiftDown(size_t slot);
  void RemoveAt(size_t slot);

  std::vector<WaitNode*> _heap;
  std::vector<WaitNode*> _firing;  // the due nodes of the running pass (null once removed)
  size_t _firingCount = 0;
  uint64_t _nextSeq = 0;
};

// Work posted from any thread, run on the main loop in step 3. Shared so a worker can keep
// posting safely after the runtime that owned it is gone (the posts are then dropped).
class MainThreadQueue {
 public:
  void Post(std::function<void()> fn);
  // Runs everything posted so far; returns the number of items run.
  size_t Drain();
  void Close();

 private:
  std::mutex _mutex;
  std::vector<std::function<void()>> _items;
  bool _closed = false;
};

class Scheduler {
 public:
  explicit Scheduler(Clock& clock);
  ~Scheduler();

  WaitList& NextFrameList() { return _nextFrame; }
  WaitList& EndOfFrameList() { return _endOfFrame; }
  WaitList& WaitUntilList() { return _waitUntil; }
  WaitList& WaitUntilEndOfFrameList() { return _waitUntilEndOfFrame; }
  TimerQueue& DelayQueue(DelayType type) { return _delays[static_cast<int>(type)]; }

  // The stamp a node added now carries.
  uint64_t Stamp() const { return _pass; }
  double Now(DelayType type) const;
  int32_t Frame() const;

  // Step 3: next-frame yields, due delays (scaled, unscaled, realtime), wait-until polls,
  // then work posted from other threads.
  void RunContinuations();
  // Step 7: end-of-frame yields (and next-frame yields timed for step 7), then step-7 polls.
  void RunEndOfFrame();

  const std::shared_ptr<MainThreadQueue>& Queue() const { return _queue; }
  // Number of waits pending in all lists (diagnostics and tests).
  size_t PendingWaits() const;

 private:
  Clock& _clock;
  uint64_t _pass = 0;
  WaitList _nextFrame;
  WaitList _endOfFrame;
  WaitList _waitUntil;
  WaitList _waitUntilEndOfFrame;
  TimerQueue _delays[3];
  std::shared_ptr<MainThreadQueue> _queue = std::make_shared<MainThreadQueue>();
};

// The scheduler of the current runtime; throws std::logic_error when there is none.
Scheduler& CurrentScheduler();
bool IsMainThread();
// Posts to the current runtime's main loop (dropped when there is no runtime).
void PostToMainThread(std::function<void()> fn);
// Resumes a coroutine unless the runtime is tearing down its suspended frames.
void Resume(std::coroutine_handle<> h);

}  // namespace engine::detail
