#pragma once
// The broker of the process. Per record type it keeps a table of subscriber slots: handlers are
// visited by slot, a new subscriber takes the most recently freed slot (free list, newest freed
// first) or else a new slot at the end. Each publication delivers to a snapshot of the handlers
// taken when it begins, so handlers may subscribe, unsubscribe and publish during a delivery.
// UnsubscribeAll is the exception: it is what a subscriber calls when it goes away, so the
// handlers it removes are skipped by the deliveries still running as well (the snapshot never
// calls into a subscriber that was destroyed by an earlier handler).

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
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
    // The handler removed, or nothing when the subscriber had none.
    std::shared_ptr<const Handler> Remove(const void* subscriber);
    bool Empty() const { return _index.empty(); }
    size_t Count() const { return _index.size(); }
    void CopyHandlers(std::vector<std::shared_ptr<const Handler>>& out) const;
    void ForEachHandler(const std::function<void(const std::shared_ptr<const Handler>&)>& visit) const;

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
  int _deliveryDepth = 0;  // deliveries running (nested publications count each)
  // Handlers removed by UnsubscribeAll while a delivery runs; the running snapshots skip them.
  // Kept alive here, so no new handler takes one of their addresses; emptied when the outermost
  // delivery ends.
  std::unordered_set<std::shared_ptr<const Handler>> _withdrawn;
};

}  // namespace pellum
