#pragma once
// Event<Args...>: a multicast event.
//
//   engine::Event<int, const std::string&> OnChanged;
//   auto id = OnChanged.Add([](int v, const std::string& s) { ... });   // by handle
//   OnChanged.Add(this, &Panel::HandleChanged);                        // bound member function
//   OnChanged.Invoke(3, "x");
//   OnChanged.Remove(id);
//   OnChanged.Remove(this, &Panel::HandleChanged);                     // the most recent such binding
//   OnChanged.RemoveAll(this);                                          // every binding of an owner
//   engine::EventSubscription sub = OnChanged.Subscribe(handler);       // removed when `sub` dies
//
// Handlers run in the order they were added. Invoke works on the list as it was when the call
// started: a handler added during an invoke runs from the next invoke on; a handler removed
// during an invoke (by itself or by another handler) is not called any more, even in the
// invoke that is running, so it is safe to remove a handler whose object is going away. Invoke
// may be re-entered and the event may even be destroyed by one of its own handlers. An exception
// from a handler stops that invoke and propagates to the caller, leaving the event consistent.
// InvokeIsolated instead hands each handler's exception to a callback and goes on with the next
// handler, for events whose listeners must not silence one another.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

namespace engine {

using EventHandle = uint64_t;  // 0 is never a valid handle

namespace detail {

struct EventStateBase {
  virtual ~EventStateBase() = default;
  virtual bool Remove(EventHandle handle) = 0;
};

// Identity of a bound member function: owner object, member-function type and its bytes.
struct MemberKey {
  const void* owner = nullptr;
  const std::type_info* type = nullptr;
  std::array<unsigned char, 32> bytes{};

  template <class C, class F>
  static MemberKey Of(const C* owner, F fn) {
    static_assert(sizeof(F) <= sizeof(bytes), "member function pointer too large");
    MemberKey key;
    key.owner = owner;
    key.type = &typeid(F);
    std::memcpy(key.bytes.data(), &fn, sizeof(F));
    return key;
  }

  bool Matches(const MemberKey& other) const {
    return owner == other.owner && type && other.type && *type == *other.type && bytes == other.bytes;
  }
};

}  // namespace detail

// Removes its handler when destroyed (or on Reset). Safe to outlive the event.
class EventSubscription {
 public:
  EventSubscription() = default;
  EventSubscription(std::weak_ptr<detail::EventStateBase> state, EventHandle handle)
      : _state(std::move(state)), _handle(handle) {}
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;
  EventSubscription(EventSubscription&& other) noexcept
      : _state(std::move(other._state)), _handle(std::exchange(other._handle, 0)) {}
  EventSubscription& operator=(EventSubscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _state = std::move(other._state);
      _handle = std::exchange(other._handle, 0);
    }
    return *this;
  }
  ~EventSubscription() { Reset(); }

  void Reset() {
    if (auto state = _state.lock()) state->Remove(_handle);
    _state.reset();
    _handle = 0;
  }
  // Keeps the handler subscribed for the event's life.
  EventHandle Release() {
    _state.reset();
    return std::exchange(_handle, 0);
  }
  EventHandle Handle() const { return _handle; }

 private:
  std::weak_ptr<detail::EventStateBase> _state;
  EventHandle _handle = 0;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : _state(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&&) = delete;
  Event& operator=(Event&&) = delete;

  EventHandle Add(Handler handler) { return _state->Add(std::move(handler), {}); }

  // Binds a member function of `owner`; the owner must outlive the binding (remove it in the
  // owner's teardown, or use RemoveAll(owner)).
  template <class C, class R, class... P>
  EventHandle Add(C* owner, R (C::*fn)(P...)) {
    return _state->Add([owner, fn](Args... args) { (owner->*fn)(std::forward<Args>(args)...); },
                       detail::MemberKey::Of(owner, fn));
  }
  template <class C, class R, class... P>
  EventHandle Add(const C* owner, R (C::*fn)(P...) const) {
    return _state->Add([owner, fn](Args... args) { (owner->*fn)(std::forward<Args>(args)...); },
                       detail::MemberKey::Of(owner, fn));
  }
  // A plain handler that RemoveAll(owner) removes too.
  EventHandle Add(const void* owner, Handler handler) {
    detail::MemberKey key;
    key.owner = owner;
    return _state->Add(std::move(handler), key);
  }

  [[nodiscard]] EventSubscription Subscribe(Handler handler) {
    return EventSubscription(_state, Add(std::move(handler)));
  }

  bool Remove(EventHandle handle) { return _state->Remove(handle); }

  // Removes the most recently added binding of this member function on this owner.
  template <class C, class R, class... P>
  bool Remove(C* owner, R (C::*fn)(P...)) {
    return _state->RemoveMember(detail::MemberKey::Of(owner, fn));
  }
  template <class C, class R, class... P>
  bool Remove(const C* owner, R (C::*fn)(P...) const) {
    return _state->RemoveMember(detail::MemberKey::Of(owner, fn));
  }

  // Removes every handler bound to `owner`; returns how many.
  std::size_t RemoveAll(const void* owner) { return _state->RemoveOwner(owner); }
  void Clear() { _state->Clear(); }

  std::size_t Count() const { return _state->live; }
  bool Empty() const { return _state->live == 0; }

  void Invoke(Args... args) const {
    std::shared_ptr<State> state = _state;  // keeps the list alive if a handler destroys the event
    state->Invoke(nullptr, std::forward<Args>(args)...);
  }
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

  // Like Invoke, but a handler that throws does not stop the others: its exception goes to
  // onError (which must not throw) and the next handler runs.
  void InvokeIsolated(const std::function<void(std::exception_ptr)>& onError, Args... args) const {
    std::shared_ptr<State> state = _state;
    state->Invoke(&onError, std::forward<Args>(args)...);
  }

 private:
  struct Entry {
    EventHandle handle;
    Handler handler;
    detail::MemberKey key;
    bool alive;
  };

  struct State final : detail::EventStateBase {
    std::deque<Entry> entries;  // a deque keeps running handlers in place while others are added
    EventHandle nextHandle = 1;
    int invoking = 0;
    bool dirty = false;
    std::size_t live = 0;

    EventHandle Add(Handler handler, detail::MemberKey key) {
      if (!handler) return 0;
      const EventHandle handle = nextHandle++;
      entries.push_back(Entry{handle, std::move(handler), key, true});
      ++live;
      return handle;
    }

    void Kill(Entry& entry) {
      entry.alive = false;
      --live;
      dirty = true;
    }

    bool Remove(EventHandle handle) override {
      for (auto& entry : entries) {
        if (entry.alive && entry.handle == handle) {
          Kill(entry);
          Compact();
          return true;
        }
      }
      return false;
    }

    bool RemoveMember(const detail::MemberKey& key) {
      for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->alive && it->key.Matches(key)) {
          Kill(*it);
          Compact();
          return true;
        }
      }
      return false;
    }

    std::size_t RemoveOwner(const void* owner) {
      std::size_t count = 0;
      if (!owner) return 0;
      for (auto& entry : entries) {
        if (entry.alive && entry.key.owner == owner) {
          Kill(entry);
          ++count;
        }
      }
      Compact();
      return count;
    }

    void Clear() {
      for (auto& entry : entries) {
        if (entry.alive) Kill(entry);
      }
      Compact();
    }

    void Compact() {
      if (invoking > 0 || !dirty) return;
      std::erase_if(entries, [](const Entry& e) { return !e.alive; });
      dirty = false;
    }

    void Invoke(const std::function<void(std::exception_ptr)>* onError, Args... args) {
      struct Guard {
        State& state;
        explicit Guard(State& s) : state(s) { ++state.invoking; }
        ~Guard() {
          --state.invoking;
          state.Compact();
        }
      } guard(*this);
      const std::size_t count = entries.size();
      for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries[i];
        if (!entry.alive) continue;
        if (onError == nullptr) {
          entry.handler(args...);
          continue;
        }
        try {
          entry.handler(args...);
        } catch (...) {
          (*onError)(std::current_exception());
        }
      }
    }
  };

  std::shared_ptr<State> _state;
};

// An event member of a record that is copied as data: a copy starts with no subscribers, and
// assigning a record keeps the subscribers of the one assigned to.
template <class... Args>
class RecordEvent : public Event<Args...> {
 public:
  RecordEvent() = default;
  RecordEvent(const RecordEvent&) : Event<Args...>() {}
  RecordEvent& operator=(const RecordEvent&) { return *this; }
};

}  // namespace engine
