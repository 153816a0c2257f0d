#include "pellum/services/MessageBrokerService.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace pellum {

MessageTypeId detail::NextMessageTypeId() {
  static std::atomic<MessageTypeId> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void IMessageBrokerService::RefuseUnbound() {
  throw std::invalid_argument("Subscribe static functions to a message is not supported!");
}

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
  table.present = false;
  std::vector<EntryPtr> entries;
  table.map.TakeAll(entries);
  for (auto& e : entries) Retire(std::move(e), withdraw);
}

void MessageBrokerService::Deliver(MessageTypeId type, const IMessage& message) {
  const SubscriberMap* map = Table(type);
  if (map == nullptr) return;
  const std::vector<Entry*>& live = map->Live();
  const size_t count = live.size();
  if (count == 0) return;
  // The snapshot: on the stack for a few handlers, else this delivery's part of the shared
  // snapshot stack, addressed by index (nested deliveries push above it and may move it).
  Entry* few[INLINE_SNAPSHOT];
  const bool inlined = count <= INLINE_SNAPSHOT;
  const size_t begin = inlined ? 0 : _snapshots.size();
  if (inlined) {
    for (size_t i = 0; i < count; ++i) few[i] = live[i];  // a plain loop: no memmove call for one or two
  } else {
    _snapshots.insert(_snapshots.end(), live.begin(), live.end());
  }
  ++_deliveryDepth;
  struct DepthGuard {
    MessageBrokerService& broker;
    size_t begin;
    bool inlined;
    ~DepthGuard() {
      if (!inlined) broker._snapshots.resize(begin);
      if (--broker._deliveryDepth == 0 && !broker._retired.empty()) broker.FreeRetired();
    }
  } guard{*this, begin, inlined};
  for (size_t i = 0; i < count; ++i) {
    Entry* entry = inlined ? few[i] : _snapshots[begin + i];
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
  Retire(table.map.Set(subscriber, std::make_unique<Entry>(Entry{std::move(handler)})), false);
}

void MessageBrokerService::RemoveHandler(MessageTypeId type, const void* subscriber) {
  SubscriberMap* map = Table(type);
  if (map == nullptr) return;
  if (subscriber == nullptr) {
    DropTable(type, false);
    return;
  }
  Retire(map->Remove(subscriber), false);
  if (map->Empty()) DropTable(type, false);
}

void MessageBrokerService::RemoveSubscriber(const void* subscriber) {
  if (subscriber == nullptr) {
    for (MessageTypeId type = 0; type < _subscriptions.size(); ++type) DropTable(type, true);
    _subscriptions.clear();
    return;
  }
  for (TypeTable& table : _subscriptions) {
    if (table.present) Retire(table.map.Remove(subscriber), true);
  }
}

}  // namespace pellum
