#pragma once
// The broker of the process. Per record type it keeps a table of subscriber slots: handlers are
// visited by slot, a new subscriber takes the most recently freed slot (free list, newest freed
// first) or else a new slot at the end. Each publication delivers to a snapshot of the handlers
// taken when it begins, so handlers may subscribe, unsubscribe and publish during a delivery.
// UnsubscribeAll is the exception: it is what a subscriber calls when it goes away, so the
// handlers it removes are skipped by the deliveries still running as well (the snapshot never
// calls into a subscriber that was destroyed by an earlier handler).
//
// A publication costs no allocation: tables are found by the record type's index, the snapshot
// of a few handlers lives on the call stack (of more, on one snapshot stack reused by every
// delivery), and a handler replaced or removed during a delivery is kept until the outermost
// delivery ends.

#include <memory>
#include <unordered_map>
#include <vector>

#include "pellum/services/IMessageBrokerService.h"

namespace pellum {

class MessageBrokerService final : public IMessageBrokerService {
 public:
  // Number of handlers currently subscribed for the type (diagnostics and tests).
  template <MessageType T>
  size_t SubscriberCount() const {
    const SubscriberMap* map = Table(MessageTypeIdOf<T>());
    return map ? map->Count() : 0;
  }
  // Number of record types that have a subscriber table (an emptied table may stay).
  size_t TypeCount() const;

 protected:
  void Deliver(MessageTypeId type, const IMessage& message) override;
  void StoreHandler(MessageTypeId type, const void* subscriber, Handler handler) override;
  void RemoveHandler(MessageTypeId type, const void* subscriber) override;
  void RemoveSubscriber(const void* subscriber) override;

 private:
  struct Entry {
    Handler handler;
    bool withdrawn = false;  // removed by UnsubscribeAll: running deliveries skip it
  };
  using EntryPtr = std::unique_ptr<Entry>;
  struct DeliveryScope;
  static constexpr size_t INLINE_SNAPSHOT = 8;  // handlers a delivery snapshots on the stack

  class SubscriberMap {
   public:
    // The entry replaced, if any.
    EntryPtr Set(const void* subscriber, EntryPtr entry);
    // The entry removed, or nothing when the subscriber had none.
    EntryPtr Remove(const void* subscriber);
    bool Empty() const { return _index.empty(); }
    size_t Count() const { return _index.size(); }
    // The handlers in slot order (what a delivery snapshots).
    const std::vector<Entry*>& Live() const { return _live; }
    // Moves every entry out (the map is then dropped).
    void TakeAll(std::vector<EntryPtr>& out);

   private:
    struct Slot {
      const void* subscriber = nullptr;
      EntryPtr entry;  // empty: a free slot
      int next = -1;   // next free slot when this one is free
    };
    void RebuildLive();
    std::vector<Slot> _slots;
    std::vector<Entry*> _live;
    std::unordered_map<const void*, int> _index;
    int _freeHead = -1;
  };

  // A table by value: a publication reads its handlers without one more indirection.
  struct TypeTable {
    bool present = false;  // a table exists for the type (it may be empty)
    SubscriberMap map;
  };
  const SubscriberMap* Table(MessageTypeId type) const {
    return type < _subscriptions.size() && _subscriptions[type].present ? &_subscriptions[type].map : nullptr;
  }
  SubscriberMap* Table(MessageTypeId type) {
    return type < _subscriptions.size() && _subscriptions[type].present ? &_subscriptions[type].map : nullptr;
  }
  // An entry that leaves its table: freed at once, or kept while a delivery may still call it.
  void Retire(EntryPtr entry, bool withdraw);
  void DropTable(MessageTypeId type, bool withdraw);
  void FreeRetired();

  // What a publication reads first, by MessageTypeId: the number of handlers and the first one
  // (kept in step with the tables), so one handler is reached without walking its table.
  struct DeliveryRow {
    size_t count = 0;
    Entry* first = nullptr;
  };
  void SyncRow(MessageTypeId type);
  // Out of line, so that a publication to one handler keeps a small frame.
  [[gnu::noinline]] void DeliverToSeveral(const std::vector<Entry*>& live, const IMessage& message);

  std::vector<DeliveryRow> _rows;
  std::vector<TypeTable> _subscriptions;  // by MessageTypeId
  int _deliveryDepth = 0;                                       // deliveries running (nested count each)
  std::vector<Entry*> _snapshots;  // the running deliveries' snapshots, outermost first
  std::vector<EntryPtr> _retired;  // emptied when the outermost delivery ends
};

}  // namespace pellum
