#include "pellum/services/MessageBrokerService.h"

#include <stdexcept>

namespace pellum {

void IMessageBrokerService::RefuseUnbound() {
  throw std::invalid_argument("Subscribe static functions to a message is not supported!");
}

void MessageBrokerService::SubscriberMap::Set(const void* subscriber, std::shared_ptr<const Handler> handler) {
  if (const auto it = _index.find(subscriber); it != _index.end()) {
    _slots[it->second].handler = std::move(handler);
    return;
  }
  int slot;
  if (_freeHead >= 0) {
    slot = _freeHead;
    _freeHead = _slots[slot].next;
  } else {
    slot = static_cast<int>(_slots.size());
    _slots.emplace_back();
  }
  _slots[slot] = Slot{subscriber, std::move(handler), -1};
  _index.emplace(subscriber, slot);
}

std::shared_ptr<const MessageBrokerService::Handler> MessageBrokerService::SubscriberMap::Remove(
    const void* subscriber) {
  const auto it = _index.find(subscriber);
  if (it == _index.end()) return nullptr;
  const int slot = it->second;
  _index.erase(it);
  std::shared_ptr<const Handler> removed = std::move(_slots[slot].handler);
  _slots[slot] = Slot{nullptr, nullptr, _freeHead};
  _freeHead = slot;
  return removed;
}

void MessageBrokerService::SubscriberMap::ForEachHandler(
    const std::function<void(const std::shared_ptr<const Handler>&)>& visit) const {
  for (const auto& slot : _slots) {
    if (slot.handler) visit(slot.handler);
  }
}

void MessageBrokerService::SubscriberMap::CopyHandlers(std::vector<std::shared_ptr<const Handler>>& out) const {
  out.reserve(_index.size());
  for (const auto& slot : _slots) {
    if (slot.handler) out.push_back(slot.handler);
  }
}

void MessageBrokerService::Deliver(std::type_index type, const IMessage& message) {
  const auto it = _subscriptions.find(type);
  if (it == _subscriptions.end() || it->second.Empty()) return;
  std::vector<std::shared_ptr<const Handler>> snapshot;
  it->second.CopyHandlers(snapshot);
  ++_deliveryDepth;
  struct DepthGuard {
    MessageBrokerService& broker;
    ~DepthGuard() {
      if (--broker._deliveryDepth == 0) broker._withdrawn.clear();
    }
  } guard{*this};
  for (const auto& handler : snapshot) {
    if (!_withdrawn.empty() && _withdrawn.contains(handler)) continue;
    (*handler)(message);
  }
}

void MessageBrokerService::StoreHandler(std::type_index type, const void* subscriber,
                                        std::shared_ptr<const Handler> handler) {
  _subscriptions[type].Set(subscriber, std::move(handler));
}

void MessageBrokerService::RemoveHandler(std::type_index type, const void* subscriber) {
  if (subscriber == nullptr) {
    _subscriptions.erase(type);
    return;
  }
  const auto it = _subscriptions.find(type);
  if (it == _subscriptions.end()) return;
  it->second.Remove(subscriber);
  if (it->second.Empty()) _subscriptions.erase(it);
}

void MessageBrokerService::RemoveSubscriber(const void* subscriber) {
  if (subscriber == nullptr) {
    if (_deliveryDepth > 0) {
      for (const auto& [type, map] : _subscriptions) {
        map.ForEachHandler([this](const std::shared_ptr<const Handler>& handler) { _withdrawn.insert(handler); });
      }
    }
    _subscriptions.clear();
    return;
  }
  for (auto& [type, map] : _subscriptions) {
    std::shared_ptr<const Handler> removed = map.Remove(subscriber);
    if (removed && _deliveryDepth > 0) _withdrawn.insert(std::move(removed));
  }
}

}  // namespace pellum
