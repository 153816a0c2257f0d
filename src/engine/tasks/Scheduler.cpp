#include "engine/tasks/Scheduler.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/time/Clock.h"

namespace engine::detail {

void WaitNode::Unlink() {
  if (_list) _list->Remove(*this);
}

void WaitList::PushBack(WaitNode& node, uint64_t stamp) {
  if (node._list) node._list->Remove(node);
  node._list = this;
  node._stamp = stamp;
  Links::PushBack(_head, _tail, node);
}

void WaitList::Remove(WaitNode& node) {
  if (node._list != this) return;
  if (_cursor == &node) _cursor = node._next;
  Links::Unlink(_head, _tail, node);
  node._list = nullptr;
}

void WaitList::RunPass(uint64_t pass, double now, int32_t frame) {
  _cursor = _head;
  while (_cursor && _cursor->_stamp < pass) {
    WaitNode* n = _cursor;
    _cursor = n->_next;
    if (n->IsDue(now, frame) && n->_list == this) {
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

void MainThreadQueue::Post(std::function<void()> fn) {
  std::lock_guard lock(_mutex);
  if (!_closed) _items.push_back(std::move(fn));
}

size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> items;
  {
    std::lock_guard lock(_mutex);
    items.swap(_items);
  }
  for (auto& fn : items) fn();
  return items.size();
}

void MainThreadQueue::Close() {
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
  for (int i = 0; i < 3; ++i) _delays[i].RunPass(++_pass, Now(static_cast<DelayType>(i)), frame);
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
