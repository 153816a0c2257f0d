#pragma once
// The typed message broker contract. A publisher hands over one record; every handler that was
// subscribed for exactly that record type (the static type named at the call) is called at once,
// inside the publisher's call, on the main thread.
//
// A handler is bound to its subscriber object; the subscriber's identity (its address) is the
// key of its subscription, so a subscriber holds at most one handler per record type.

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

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

class IMessageBrokerService {
 public:
  virtual ~IMessageBrokerService() = default;

  // Delivers the record to the current handlers of T, in subscription-slot order. Errors of a
  // handler are not caught: they leave PublishSafe at once and the later handlers miss the record.
  template <MessageType T>
  void PublishSafe(const T& message) {
    Deliver(typeid(T), message);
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
    AddHandler<T>(SubscriberId(subscriber), [subscriber, method](const T& message) { (subscriber->*method)(message); });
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
    RemoveHandler(typeid(T), SubscriberId(subscriber));
  }
  template <MessageType T>
  void Unsubscribe(std::nullptr_t = nullptr) {
    RemoveHandler(typeid(T), nullptr);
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
  using Handler = std::function<void(const IMessage&)>;

  virtual void Deliver(std::type_index type, const IMessage& message) = 0;
  // `subscriber` is never empty here.
  virtual void StoreHandler(std::type_index type, const void* subscriber, std::shared_ptr<const Handler> handler) = 0;
  virtual void RemoveHandler(std::type_index type, const void* subscriber) = 0;
  virtual void RemoveSubscriber(const void* subscriber) = 0;

  [[noreturn]] static void RefuseUnbound();

 private:
  template <MessageType T>
  void AddHandler(const void* subscriber, std::function<void(const T&)> handler) {
    if (subscriber == nullptr || !handler) RefuseUnbound();
    auto erased = std::make_shared<const Handler>(
        [typed = std::move(handler)](const IMessage& message) { typed(static_cast<const T&>(message)); });
    StoreHandler(typeid(T), subscriber, std::move(erased));
  }
};

}  // namespace pellum
