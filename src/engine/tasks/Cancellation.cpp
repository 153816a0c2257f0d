/*
 * Passes a cancel request on to everything registered on a token. A source and its tokens share
 * one CancellationState, whose list holds callbacks, waits and links to child sources; Cancel sets
 * the flag and then empties that list from the front, and a link or a timer calls Cancel on the
 * state it points to. Nodes unregister through their _state pointer, which is null while they are
 * in no list.
 */
#include "engine/tasks/Cancellation.h"

#include "engine/tasks/IntrusiveLinks.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Task.h"

namespace engine {
namespace detail {

namespace {
class FunctionNode final : public CancellationCallbackNode {
 public:
  explicit FunctionNode(std::function<void()> fn) : _fn(std::move(fn)) {}
  void OnCanceled() override {
    auto fn = std::move(_fn);
    if (fn) fn();
  }

 private:
  std::function<void()> _fn;
};

// Cancels the child source when a parent token cancels.
class LinkNode final : public CancellationCallbackNode {
 public:
  LinkNode(std::shared_ptr<CancellationState> parent, CancellationState* child)
      : _parent(std::move(parent)), _child(child) {}
  void OnCanceled() override;

 private:
  std::shared_ptr<CancellationState> _parent;  // keeps the parent's list alive while linked
  CancellationState* _child;
};

class TimerNode final : public WaitNode {
 public:
  TimerNode(CancellationState* owner, double due, int32_t frame) : _owner(owner), _due(due), _frame(frame) {}
  // Needs a later frame as well as the due time, so even CancelAfter(0) cannot cancel within the
  // frame that set it.
  bool IsDue(double now, int32_t frame) override { return frame > _frame && now >= _due; }
  void Fire() override;

 private:
  CancellationState* _owner;
  double _due;
  int32_t _frame;
};
}  // namespace

struct CancellationState : std::enable_shared_from_this<CancellationState> {
  using Links = IntrusiveLinks<CancellationCallbackNode, &CancellationCallbackNode::_prev,
                               &CancellationCallbackNode::_next>;

  bool canceled = false;
  CancellationCallbackNode* head = nullptr;
  CancellationCallbackNode* tail = nullptr;
  std::vector<std::unique_ptr<LinkNode>> links;
  std::unique_ptr<TimerNode> timer;

  // Nodes still listed are detached, since their _state would otherwise point at freed memory and
  // a later Unregister would follow it.
  ~CancellationState() {
    links.clear();
    timer.reset();
    while (head) Remove(*head);
  }

  void Add(CancellationCallbackNode& n) {
    n._state = this;
    Links::PushBack(head, tail, n);
  }
  void Remove(CancellationCallbackNode& n) {
    if (n._state != this) return;
    Links::Unlink(head, tail, n);
    n._state = nullptr;
  }
  void Cancel() {
    if (canceled) return;
    // Set before the walk, so a nested Cancel returns at once and a node registered by a callback
    // is refused instead of joining the list.
    canceled = true;
    // A callback may drop the last handle to this source; keep it alive during the walk.
    auto keep = shared_from_this();
    auto oldLinks = std::move(links);
    auto oldTimer = std::move(timer);
    // The head is read afresh each time and unlinked before its callback, because that callback
    // may destroy its own node or unregister others. If A of A, B, C unregisters B, C is next.
    while (head) {
      CancellationCallbackNode* n = head;
      Remove(*n);
      // One failing callback must not keep the others (and the waits they end) from running.
      try {
        n->OnCanceled();
      } catch (...) {
        LogException("a cancellation callback", std::current_exception());
      }
    }
  }
};

namespace {
// Cancel may free this very node before it returns, through the links it moved out, so nothing
// here may touch a member afterwards.
void LinkNode::OnCanceled() { _child->Cancel(); }
void TimerNode::Fire() { _owner->Cancel(); }
}  // namespace

void CancellationCallbackNode::Unregister() {
  if (_state) _state->Remove(*this);
}

}  // namespace detail

OperationCanceled::OperationCanceled() : std::runtime_error("The operation was canceled.") {}

OperationCanceled::OperationCanceled(const CancellationToken& token)
    : std::runtime_error("The operation was canceled."), _token(std::make_shared<const CancellationToken>(token)) {}

const CancellationToken& OperationCanceled::Token() const {
  static const CancellationToken none;
  return _token ? *_token : none;
}

bool CancellationToken::IsCancellationRequested() const { return _state && _state->canceled; }

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceled(*this);
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!_state) return {};
  // Too late to register: the callback runs inside this call, and what it throws goes to the
  // caller instead of the log.
  if (_state->canceled) {
    if (callback) callback();
    return {};
  }
  auto node = std::make_unique<detail::FunctionNode>(std::move(callback));
  _state->Add(*node);
  return CancellationRegistration(std::move(node));
}

bool CancellationToken::Register(detail::CancellationCallbackNode& node) const {
  if (!_state || _state->canceled) return false;
  // A node has links for one list only, so it leaves its present one before joining this one.
  node.Unregister();
  _state->Add(node);
  return true;
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}

bool CancellationTokenSource::IsCancellationRequested() const { return _state->canceled; }

void CancellationTokenSource::Cancel() { _state->Cancel(); }

void CancellationTokenSource::CancelAfter(int32_t milliseconds, DelayType type) {
  if (_state->canceled) return;
  auto& scheduler = detail::CurrentScheduler();
  double due = scheduler.Now(type) + (milliseconds > 0 ? milliseconds / 1000.0 : 0.0);
  // Replaces an earlier timer, so the last call sets the deadline: at time 10.0, 1500 ms gives
  // 11.5.
  _state->timer = std::make_unique<detail::TimerNode>(_state.get(), due, scheduler.Frame());
  scheduler.DelayQueue(type).Push(*_state->timer, scheduler.Stamp(), due);
}

// Parents and the timer no longer cancel this source; its own callbacks stay registered and Cancel
// still works.
void CancellationTokenSource::Dispose() {
  _state->links.clear();
  _state->timer.reset();
}

CancellationTokenSource CancellationTokenSource::CreateLinked(std::initializer_list<CancellationToken> tokens) {
  return CreateLinked(std::vector<CancellationToken>(tokens));
}

CancellationTokenSource CancellationTokenSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
  CancellationTokenSource source;
  for (const auto& t : tokens) {
    if (!t._state) continue;
    // One cancelled parent decides the result: Cancel also drops the links made so far, and the
    // remaining tokens are not looked at.
    if (t._state->canceled) {
      source.Cancel();
      break;
    }
    auto link = std::make_unique<detail::LinkNode>(t._state, source._state.get());
    t._state->Add(*link);
    source._state->links.push_back(std::move(link));
  }
  return source;
}

}  // namespace engine
