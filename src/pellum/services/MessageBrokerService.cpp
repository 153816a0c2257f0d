/*
 * Routes a published record to its type's handlers while letting those handlers change the tables.
 * Subscribing and removing edit a SubscriberMap, refresh the type's row through SyncRow, then pass
 * the entry that left to Retire. Deliver starts from the row and calls a lone handler directly or
 * leaves several to DeliverToSeveral. Both paths raise _deliveryDepth, which tells Retire whether
 * to free an entry or park it in _retired.
 */
#include "pellum/services/MessageBrokerService.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace pellum {

// fetch_add returns the value before the increment, so the first type gets 0; relaxed order is
// enough for distinct ids.
MessageTypeId detail::NextMessageTypeId() {
  static std::atomic<MessageTypeId> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void IMessageBrokerService::RefuseUnbound() {
  throw std::invalid_argument("Subscribe static functions to a message is not supported!");
}

// A subscriber already in the map keeps its slot, and so its place in the delivery order; the swap
// leaves the old entry to be returned.
MessageBrokerService::EntryPtr MessageBrokerService::SubscriberMap::Set(const void* subscriber, EntryPtr entry) {
  if (const auto it = _index.find(subscriber); it != _index.end()) {
    std::swap(_slots[it->second].entry, entry);
    RebuildLive();
    return entry;
  }
  int slot;
  if (_freeHead >= 0) {
    slot = _freeHead;
    _freeHead = _slots[slot].next;
  } else {
    slot = static_cast<int>(_slots.size());
    _slots.emplace_back();
  }
  _slots[slot] = Slot{subscriber, std::move(entry), -1};
  _index.emplace(subscriber, slot);
  RebuildLive();
  return nullptr;
}

// Walks the slots at each change so a publication need not. The pointers stay good when _slots
// grows, since each Entry is its own heap object.
void MessageBrokerService::SubscriberMap::RebuildLive() {
  _live.clear();
  for (const auto& slot : _slots)
    if (slot.entry) _live.push_back(slot.entry.get());
}

MessageBrokerService::EntryPtr MessageBrokerService::SubscriberMap::Remove(const void* subscriber) {
  const auto it = _index.find(subscriber);
  if (it == _index.end()) return nullptr;
  const int slot = it->second;
  _index.erase(it);
  EntryPtr removed = std::move(_slots[slot].entry);
  // Freeing slot 0 and then slot 2 makes _freeHead 2 with next 0, so the next new subscriber takes
  // slot 2 and the one after it slot 0.
  _slots[slot] = Slot{nullptr, nullptr, _freeHead};
  _freeHead = slot;
  RebuildLive();
  return removed;
}

void MessageBrokerService::SubscriberMap::TakeAll(std::vector<EntryPtr>& out) {
  for (auto& slot : _slots) {
    if (slot.entry) out.push_back(std::move(slot.entry));
  }
  _slots.clear();
  _live.clear();
  _index.clear();
  _freeHead = -1;
}

size_t MessageBrokerService::TypeCount() const {
  return static_cast<size_t>(std::count_if(_subscriptions.begin(), _subscriptions.end(),
                                           [](const TypeTable& t) { return t.present; }));
}

void MessageBrokerService::Retire(EntryPtr entry, bool withdraw) {
  if (!entry || _deliveryDepth == 0) return;  // nothing runs: freed here
  entry->withdrawn = entry->withdrawn || withdraw;
  _retired.push_back(std::move(entry));
}

void MessageBrokerService::DropTable(MessageTypeId type, bool withdraw) {
  TypeTable& table = _subscriptions[type];
  if (!table.present) return;
  // Cleared before SyncRow, which then finds no table and zeroes the row; the entries are retired
  // last, when the row no longer points at them.
  table.present = false;
  std::vector<EntryPtr> entries;
  table.map.TakeAll(entries);
  SyncRow(type);
  for (auto& e : entries) Retire(std::move(e), withdraw);
}

// Counts a running delivery; when the outermost one ends, the handlers retired meanwhile go.
struct MessageBrokerService::DeliveryScope {
  MessageBrokerService& broker;
  explicit DeliveryScope(MessageBrokerService& b) : broker(b) { ++broker._deliveryDepth; }
  DeliveryScope(const DeliveryScope&) = delete;
  DeliveryScope& operator=(const DeliveryScope&) = delete;
  // Runs also when a handler throws, so the depth still falls back and retired handlers are freed.
  ~DeliveryScope() {
    if (--broker._deliveryDepth == 0 && !broker._retired.empty()) broker.FreeRetired();
  }
};

void MessageBrokerService::SyncRow(MessageTypeId type) {
  if (type >= _rows.size()) _rows.resize(type + 1);
  const SubscriberMap* map = Table(type);
  const size_t count = map ? map->Live().size() : 0;
  _rows[type] = DeliveryRow{count, count > 0 ? map->Live().front() : nullptr};
}

void MessageBrokerService::Deliver(MessageTypeId type, const IMessage& message) {
  if (type >= _rows.size()) return;
  const DeliveryRow row = _rows[type];
  if (row.count == 1) {
    // One handler (the usual case) is its own snapshot, and nothing ran before it that could
    // have withdrawn it.
    DeliveryScope scope(*this);
    row.first->handler(message);
    return;
  }
  if (row.count > 1) DeliverToSeveral(Table(type)->Live(), message);
}

void MessageBrokerService::DeliverToSeveral(const std::vector<Entry*>& live, const IMessage& message) {
  // live belongs to the table, which a handler may change or drop, so the count and pointers are
  // copied before the first call.
  const size_t count = live.size();
  if (count <= INLINE_SNAPSHOT) {
    Entry* few[INLINE_SNAPSHOT];
    std::copy_n(live.begin(), count, few);
    DeliveryScope scope(*this);
    for (size_t i = 0; i < count; ++i)
      if (!few[i]->withdrawn) few[i]->handler(message);
    return;
  }
  // This delivery's part of the shared snapshot stack, addressed by index (nested deliveries
  // push above it and may move it).
  DeliveryScope scope(*this);
  // With 9 handlers an outer delivery holds entries 0 to 8; a nested one of that size begins at 9
  // and cuts the stack back to 9.
  const size_t begin = _snapshots.size();
  _snapshots.insert(_snapshots.end(), live.begin(), live.end());
  struct SnapshotGuard {
    std::vector<Entry*>& snapshots;
    size_t begin;
    ~SnapshotGuard() { snapshots.resize(begin); }
  } snapshot{_snapshots, begin};
  for (size_t i = 0; i < count; ++i) {
    Entry* entry = _snapshots[begin + i];
    if (!entry->withdrawn) entry->handler(message);
  }
}

void MessageBrokerService::FreeRetired() {
  // Freed outside the member: a handler's captures may call back into the broker.
  std::vector<EntryPtr> retired = std::move(_retired);
  _retired.clear();
}

void MessageBrokerService::StoreHandler(MessageTypeId type, const void* subscriber, Handler handler) {
  if (type >= _subscriptions.size()) _subscriptions.resize(type + 1);
  TypeTable& table = _subscriptions[type];
  table.present = true;
  EntryPtr replaced = table.map.Set(subscriber, std::make_unique<Entry>(Entry{std::move(handler)}));
  SyncRow(type);
  // A running delivery whose snapshot holds the old handler still calls it; the new one is first
  // called by a later publication.
  Retire(std::move(replaced), false);
}

void MessageBrokerService::RemoveHandler(MessageTypeId type, const void* subscriber) {
  SubscriberMap* map = Table(type);
  if (map == nullptr) return;
  if (subscriber == nullptr) {
    DropTable(type, false);
    return;
  }
  EntryPtr removed = map->Remove(subscriber);
  SyncRow(type);
  Retire(std::move(removed), false);
  // The last handler takes its table with it here, whereas RemoveSubscriber leaves a table it
  // emptied for one subscriber present.
  if (map->Empty()) DropTable(type, false);
}

void MessageBrokerService::RemoveSubscriber(const void* subscriber) {
  if (subscriber == nullptr) {
    for (MessageTypeId type = 0; type < _subscriptions.size(); ++type) DropTable(type, true);
    // The tables can go even during a delivery, because DropTable has already moved their entries
    // to _retired.
    _subscriptions.clear();
    _rows.clear();
    return;
  }
  for (MessageTypeId type = 0; type < _subscriptions.size(); ++type) {
    TypeTable& table = _subscriptions[type];
    if (!table.present) continue;
    EntryPtr removed = table.map.Remove(subscriber);
    if (!removed) continue;
    SyncRow(type);
    Retire(std::move(removed), true);
  }
}

}  // namespace pellum
