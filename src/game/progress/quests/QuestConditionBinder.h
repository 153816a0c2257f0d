#pragma once
// The binding of broker messages to quest-condition increments, for a quest owner that counts
// several conditions. The owner constructs one binder with its "am I counting" predicate and its
// increment callback, declares per message type which condition it advances (a fixed amount, or
// an amount read from the message), then switches every binding on (SubscribeAll) and off
// (UnsubscribeAll) together, and disposes the binder when it is cleaned up.
//
// Each binding is a broker subscriber of its own, so several bindings may share a message type,
// the owner may subscribe to the same type itself, and dropping one binding never removes
// another's handler. A message reaches the owner only while the predicate holds (an inactive
// owner's extractors are not even called); a read amount below 1 is dropped, a fixed amount is
// passed as it is. A binding added while subscribed stays silent until the next
// UnsubscribeAll/SubscribeAll. Nothing is caught: an extractor's or callback's error reaches the
// publisher. Main thread only; delivery happens inside the publisher's call.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/progress/quests/EDailyQuestCondition.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

class QuestConditionBinder {
 public:
  using IsActive = std::function<bool()>;
  using OnIncrement = std::function<void(EDailyQuestCondition, int32_t)>;

  class IBinding {
   public:
    virtual ~IBinding() = default;
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
  };

  // Both are required: a missing predicate fails first (std::invalid_argument "isActive"), then
  // a missing callback ("onIncrement").
  QuestConditionBinder(IsActive isActive, OnIncrement onIncrement)
      : _messageBroker(pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()),
        _isActive(std::move(isActive)),
        _onIncrement(std::move(onIncrement)) {
    if (!_isActive) throw std::invalid_argument("isActive");
    if (!_onIncrement) throw std::invalid_argument("onIncrement");
  }
  ~QuestConditionBinder() { Dispose(); }
  QuestConditionBinder(const QuestConditionBinder&) = delete;
  QuestConditionBinder& operator=(const QuestConditionBinder&) = delete;

  // The amount read from each message of type T.
  template <pellum::MessageType T>
  void Bind(EDailyQuestCondition condition, std::function<int32_t(const T&)> extractor) {
    _bindings.push_back(std::make_unique<TypedBinding<T>>(condition, std::move(extractor), _isActive, _onIncrement,
                                                          _messageBroker));
  }
  // A fixed amount per message of type T.
  template <pellum::MessageType T>
  void Bind(EDailyQuestCondition condition, int32_t amount) {
    _bindings.push_back(
        std::make_unique<SimpleBinding<T>>(condition, amount, _isActive, _onIncrement, _messageBroker));
  }

  void SubscribeAll() {
    if (_subscribed) return;
    for (auto& binding : _bindings) binding->Subscribe();
    _subscribed = true;
  }
  void UnsubscribeAll() {
    if (!_subscribed) return;
    for (auto& binding : _bindings) binding->Unsubscribe();
    _subscribed = false;
  }
  void Dispose() {
    UnsubscribeAll();
    _bindings.clear();
  }

  bool IsSubscribed() const { return _subscribed; }
  size_t BindingCount() const { return _bindings.size(); }

 private:
  // What both bindings share: the owner's predicate and callback, the broker, and the handler
  // registered with this binding object as its subscriber.
  template <class T>
  class BindingBase : public IBinding {
   public:
    BindingBase(EDailyQuestCondition condition, IsActive isActive, OnIncrement onIncrement,
                pellum::IMessageBrokerService* broker)
        : _condition(condition), _isActive(std::move(isActive)), _onIncrement(std::move(onIncrement)), _broker(broker) {
      _handler = [this](const T& message) { Deliver(message); };
    }
    void Subscribe() override { _broker->Subscribe<T>(this, _handler); }
    void Unsubscribe() override { _broker->Unsubscribe<T>(this); }

   protected:
    virtual void Deliver(const T& message) = 0;

    EDailyQuestCondition _condition;
    IsActive _isActive;
    OnIncrement _onIncrement;
    pellum::IMessageBrokerService* _broker;
    std::function<void(const T&)> _handler;
  };

  template <class T>
  class SimpleBinding final : public BindingBase<T> {
   public:
    SimpleBinding(EDailyQuestCondition condition, int32_t amount, IsActive isActive, OnIncrement onIncrement,
                  pellum::IMessageBrokerService* broker)
        : BindingBase<T>(condition, std::move(isActive), std::move(onIncrement), broker), _amount(amount) {}

   private:
    void Deliver(const T&) override {
      if (!this->_isActive()) return;
      this->_onIncrement(this->_condition, _amount);
    }
    int32_t _amount;
  };

  template <class T>
  class TypedBinding final : public BindingBase<T> {
   public:
    TypedBinding(EDailyQuestCondition condition, std::function<int32_t(const T&)> extractor, IsActive isActive,
                 OnIncrement onIncrement, pellum::IMessageBrokerService* broker)
        : BindingBase<T>(condition, std::move(isActive), std::move(onIncrement), broker),
          _extractor(std::move(extractor)) {}

   private:
    void Deliver(const T& message) override {
      if (!this->_isActive()) return;
      const int32_t amount = _extractor(message);
      if (amount >= 1) this->_onIncrement(this->_condition, amount);
    }
    std::function<int32_t(const T&)> _extractor;
  };

  pellum::IMessageBrokerService* _messageBroker;
  IsActive _isActive;
  OnIncrement _onIncrement;
  std::vector<std::unique_ptr<IBinding>> _bindings;
  bool _subscribed = false;
};

}  // namespace game
