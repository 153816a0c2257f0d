#pragma once
// The broker of the process. Per record type it keeps a table of subscriber slots: handlers are
// visited by slot, a new subscriber takes the most recently freed slot (free list, newest freed
// first) or else a new slot at the end. Each publication delivers to a snapshot of the handlers
// taken when it begins, so handlers may subscribe, unsubscribe and publish during a delivery.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "pellum/services/IMessageBrokerService.h"

namespace pellum {

class MessageBrokerService final : public IMessageBrokerService {
 public:
  // Number of handlers currently subscribed for the type (diagnostics and tests).
  template <MessageType T>
  size_t SubscriberCount() const {
    const auto it = _subscriptions.find(typeid(T));
    return it == _subscriptions.end() ? 0 : it->second.Count();
  }
  // Number of record types that have a subscriber table (an emptied table may stay).
  size_t TypeCount() const { return _subscriptions.size(); }

 protected:
  void Deliver(std::type_index type, const IMessage& message) override;
  void StoreHandler(std::type_index type, const void* subscriber, std::shared_ptr<const Handler> handler) override;
  void RemoveHandler(std::type_index type, const void* subscriber) override;
  void RemoveSubscriber(const void* subscriber) override;

 private:
  class SubscriberMap {
   public:
    void Set(const void* subscriber, std::shared_ptr<const Handler> handler);
    void Remove(const void* subscriber);
    bool Empty() const { return _index.empty(); }
    size_t Count() const { return _index.size(); }
    void CopyHandlers(std::vector<std::shared_ptr<const Handler>>& out) const;

   private:
    struct Slot {
      const void* subscriber = nullptr;
      std::shared_ptr<const Handler> handler;  // empty: a free slot
      int next = -1;                            // next free slot when this one is free
    };
    std::vector<Slot> _slots;
    std::unordered_map<const void*, int> _index;
    int _freeHead = -1;
  };

  std::unordered_map<std::type_index, SubscriberMap> _subscriptions;
};

}  // namespace pellum
