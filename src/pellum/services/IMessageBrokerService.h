#pragma once
// The typed message broker contract. A publisher hands over one record; every handler that was
// subscribed for exactly that record type (the static type named at the call) is called at once,
// inside the publisher's call, on the main thread.
//
// A handler is bound to its subscriber object; the subscriber's identity (its address) is the
// key of its subscription, so a subscriber holds at most one handler per record type.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <type_traits>

#include "pellum/services/IMessage.h"

namespace pellum {

template <class T>
concept MessageType = std::derived_from<T, IMessage>;

// The identity of a subscriber: the address of its complete object, so a subscriber is found
// again whichever of its base classes it is named through.
template <class S>
const void* SubscriberId(const S* subscriber) {
  if (subscriber == nullptr) return nullptr;
  if constexpr (std::is_polymorphic_v<S>) {
    return dynamic_cast<const void*>(subscriber);
  } else {
    return static_cast<const void*>(subscriber);
  }
}
inline const void* SubscriberId(std::nullptr_t) { return nullptr; }

// A small number per record type (0, 1, 2, ... in the order the types are first used), so a
// publication finds its handlers by index rather than by hashing a type name.
using MessageTypeId = uint32_t;
namespace detail {
MessageTypeId NextMessageTypeId();
}
template <MessageType T>
MessageTypeId MessageTypeIdOf() {
  static const MessageTypeId id = detail::NextMessageTypeId();
  return id;
}

class IMessageBrokerService {
 public:
  virtual ~IMessageBrokerService() = default;

  // Delivers the record to the current handlers of T, in subscription-slot order. Errors of a
  // handler are not caught: they leave PublishSafe at once and the later handlers miss the record.
  template <MessageType T>
  void PublishSafe(const T& message) {
    Deliver(MessageTypeIdOf<T>(), message);
  }

  // Registers or replaces this subscriber's handler for T. A handler without subscriber is
  // refused with std::invalid_argument "Subscribe static functions to a message is not supported!".
  template <MessageType T, class S>
  void Subscribe(S* subscriber, std::function<void(const T&)> handler) {
    AddHandler<T>(SubscriberId(subscriber), std::move(handler));
  }
  template <MessageType T, class S, class C>
    requires std::derived_from<S, C>
  void Subscribe(S* subscriber, void (C::*method)(const T&)) {
    if (subscriber == nullptr || method == nullptr) RefuseUnbound();
    StoreHandler(MessageTypeIdOf<T>(), SubscriberId(subscriber), Handler([subscriber, method](const IMessage& message) {
                   (subscriber->*method)(static_cast<const T&>(message));
                 }));
  }
  // A handler bound to no object (a free function, or an empty subscriber) is always refused.
  template <MessageType T>
  void Subscribe(void (*)(const T&)) {
    RefuseUnbound();
  }
  template <MessageType T>
  void Subscribe(std::nullptr_t, std::function<void(const T&)>) {
    RefuseUnbound();
  }

  // Removes this subscriber's handler for T; an empty subscriber removes every handler of T.
  template <MessageType T, class S>
  void Unsubscribe(const S* subscriber) {
    RemoveHandler(MessageTypeIdOf<T>(), SubscriberId(subscriber));
  }
  template <MessageType T>
  void Unsubscribe(std::nullptr_t = nullptr) {
    RemoveHandler(MessageTypeIdOf<T>(), nullptr);
  }

  // Removes this subscriber's handlers of every type; an empty subscriber removes everything.
  // Unlike Unsubscribe, this also holds for deliveries already running: a subscriber calls it
  // when it goes away, and a removed handler is not called again even by the current record.
  template <class S>
  void UnsubscribeAll(const S* subscriber) {
    RemoveSubscriber(SubscriberId(subscriber));
  }
  void UnsubscribeAll(std::nullptr_t = nullptr) { RemoveSubscriber(nullptr); }

 protected:
  // A handler as the broker stores it: the bound call (a subscriber and its method, or a typed
  // function) kept inline and reached through one plain function pointer.
  class Handler {
   public:
    template <class F>
      requires std::is_invocable_v<const F&, const IMessage&>
    explicit Handler(F f) : _invoke(&Invoke<F>), _manage(&Manage<F>) {
      static_assert(sizeof(F) <= STORAGE && alignof(F) <= alignof(std::max_align_t), "handler state too large");
      ::new (static_cast<void*>(_storage)) F(std::move(f));
    }
    Handler(Handler&& other) noexcept : _invoke(other._invoke), _manage(other._manage) {
      if (_manage) _manage(_storage, other._storage);
      other._invoke = nullptr;
      other._manage = nullptr;
    }
    Handler& operator=(Handler&&) = delete;
    ~Handler() {
      if (_manage) _manage(_storage, nullptr);
    }
    void operator()(const IMessage& message) const { _invoke(_storage, message); }

   private:
    static constexpr size_t STORAGE = 32;
    template <class F>
    static void Invoke(const void* self, const IMessage& message) {
      (*static_cast<const F*>(self))(message);
    }
    // Moves from `from` into `self` (destroying the source), or destroys `self` when `from` is null.
    template <class F>
    static void Manage(void* self, void* from) {
      if (from) {
        ::new (self) F(std::move(*static_cast<F*>(from)));
        static_cast<F*>(from)->~F();
      } else {
        static_cast<F*>(self)->~F();
      }
    }
    alignas(std::max_align_t) unsigned char _storage[STORAGE];
    void (*_invoke)(const void*, const IMessage&);
    void (*_manage)(void*, void*);
  };

  virtual void Deliver(MessageTypeId type, const IMessage& message) = 0;
  // `subscriber` is never empty and `handler` never empty here.
  virtual void StoreHandler(MessageTypeId type, const void* subscriber, Handler handler) = 0;
  virtual void RemoveHandler(MessageTypeId type, const void* subscriber) = 0;
  virtual void RemoveSubscriber(const void* subscriber) = 0;

  [[noreturn]] static void RefuseUnbound();

 private:
  template <MessageType T>
  void AddHandler(const void* subscriber, std::function<void(const T&)> handler) {
    if (subscriber == nullptr || !handler) RefuseUnbound();
    StoreHandler(MessageTypeIdOf<T>(), subscriber,
                 Handler([typed = std::move(handler)](const IMessage& message) { typed(static_cast<const T&>(message)); }));
  }
};

}  // namespace pellum
