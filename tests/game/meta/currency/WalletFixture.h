#pragma once
// The wallet on the manual clock with a broker and a service locator of its own: a test puts the
// neighbours it needs (the real least forms or doubles, under the class the wallet asks for) and
// reads the change messages the wallet published.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/managers/IServiceLocator.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/meta/currency/CurrencyChangeRingBuffer.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/services/audio/AudioUtils.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"

namespace test_meta {

using game::ECurrencyType;

// Finds each manager under the class it was put as (a double can stand for its base class).
class TestLocator final : public game::IServiceLocator {
 public:
  template <class As>
  void Put(game::IBaseManager* manager) {
    _managers[typeid(As)] = manager;
  }
  template <class As>
  void Remove() {
    _managers.erase(typeid(As));
  }

 protected:
  game::IBaseManager* FindManager(std::type_index type) const override {
    const auto it = _managers.find(type);
    return it == _managers.end() ? nullptr : it->second;
  }

 private:
  std::map<std::type_index, game::IBaseManager*> _managers;
};

class WalletTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    // Sounds are requested through the broker bound here, never one of an earlier test.
    game::AudioUtils::ResetForTests();
    broker.Subscribe<game::CurrencyChangedEventData>(
        this, std::function<void(const game::CurrencyChangedEventData&)>(
                  [this](const game::CurrencyChangedEventData& m) { changes.push_back(m); }));
    game::CurrencyChangeRingBuffer::Reset();
    wallet = std::make_shared<game::CurrencyManager>();
    locator.Put<game::CurrencyManager>(wallet.get());
    wallet->UseRandom(&random);
  }
  void TearDown() override {
    // Scene-component managers clean up while the broker and the locator are still bound.
    for (const engine::Ref<engine::GameObject>& holder : _componentHolders)
      if (engine::GameObject* live = holder.Get()) engine::Object::DestroyImmediate(live);
    _componentHolders.clear();
    wallet.reset();
    broker.UnsubscribeAll(this);
    game::AudioUtils::ResetForTests();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    game::CurrencyChangeRingBuffer::Reset();
    EngineTest::TearDown();
  }

  // Puts a manager of type T (constructed here, kept by the fixture) under class As; a
  // scene-component manager lives on an object of its own until the test's scene ends.
  template <class T, class As = T>
  T& Give() {
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      engine::GameObject* holder = engine::GameObject::Create(engine::TypeNameOf<T>());
      _componentHolders.push_back(holder);
      T* component = holder->template AddComponent<T>();
      locator.Put<As>(component);
      return *component;
    } else {
      auto manager = std::make_shared<T>();
      T& ref = *manager;
      owned.push_back(manager);
      locator.Put<As>(manager.get());
      return ref;
    }
  }

  pellum::MessageBrokerService broker;
  TestLocator locator;
  engine::Random random{12345};
  std::shared_ptr<game::CurrencyManager> wallet;
  std::vector<std::shared_ptr<game::IBaseManager>> owned;
  std::vector<engine::Ref<engine::GameObject>> _componentHolders;
  std::vector<game::CurrencyChangedEventData> changes;
};

}  // namespace test_meta
