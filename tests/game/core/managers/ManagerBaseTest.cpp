/*
 * Drives the two manager base classes, plain object and scene component, through small subclasses
 * that count their initialisations and cleanups. The cases take a manager from its defaults
 * through configuration, initialisation and cleanup, then check how it finds other managers and
 * the message broker. What a manager has once resolved it keeps, so the lookup cases depend on the
 * order of bind, ask and clean.
 */
#include "game/core/managers/BaseManager.h"

#include <gtest/gtest.h>

#include "game/core/managers/ManagerRegistry.h"
#include "game/core/managers/ServiceLocator.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"

namespace {

// The using-declarations lift the base's helpers into the public part, so a test can call them
// directly.
class CountingService : public game::BaseService {
 public:
  int initialized = 0;
  int cleanups = 0;
  void Cleanup() override {
    ++cleanups;
    BaseService::Cleanup();
  }
  using BaseService::GetManager;
  using BaseService::IsReady;
  using BaseService::MessageBroker;

 protected:
  void OnInitialized() override { ++initialized; }
};

class CountingComponent : public game::BaseManager {
 public:
  int initialized = 0;
  int* cleanups = nullptr;  // outlives the component, so it can be read after its destroy
  void Cleanup() override {
    // The counter is optional: a component made without one can still be cleaned up by its destroy
    // hook.
    if (cleanups) ++*cleanups;
    BaseManager::Cleanup();
  }
  using BaseManager::GetManager;
  using BaseManager::IsReady;

 protected:
  void OnInitialized() override { ++initialized; }
};

class ManagerBaseTest : public support::EngineTest {};

TEST_F(ManagerBaseTest, FreshManagersAndConfiguration) {
  CountingService service;
  EXPECT_EQ(service.InitializePriority(), 100);
  EXPECT_TRUE(service.AutoInitialize());
  EXPECT_FALSE(service.IsInitialized());
  service.ConfigureManager(250, false);
  EXPECT_EQ(service.InitializePriority(), 250);
  EXPECT_FALSE(service.AutoInitialize());
  // Both texts print booleans as True or False. The plain object ends with its kind, the component
  // with its active state.
  EXPECT_EQ(service.GetManagerInfo(), "CountingService [초기화됨: False, 우선순위: 250, 자동초기화: False, 타입: PlainObject]");

  auto* component = engine::GameObject::Create("C")->AddComponent<CountingComponent>();
  EXPECT_EQ(component->InitializePriority(), 100);
  EXPECT_TRUE(component->AutoInitialize());
  EXPECT_EQ(component->GetManagerInfo(), "CountingComponent [초기화됨: False, 우선순위: 100, 자동초기화: True, 활성: True]");
}

TEST_F(ManagerBaseTest, InitialiseOnceDisposeOncePerInitialisation) {
  CountingService service;
  EXPECT_TRUE(service.InitializeAsync().IsSucceeded());  // completes inside the call
  EXPECT_TRUE(service.InitializeAsync().IsSucceeded());
  // The second call also succeeds, but does not run the hook again.
  EXPECT_EQ(service.initialized, 1);
  EXPECT_TRUE(service.IsInitialized());

  service.Dispose();
  service.Dispose();
  EXPECT_EQ(service.cleanups, 1);
  EXPECT_FALSE(service.IsInitialized());
  (void)service.InitializeAsync();
  // Disposing ends one initialisation, and a new one arms Dispose again: two rounds give two hooks
  // and two cleanups.
  EXPECT_EQ(service.initialized, 2);
  service.Dispose();
  EXPECT_EQ(service.cleanups, 2);
}

TEST_F(ManagerBaseTest, SceneComponentReadinessAndDestroyHook) {
  auto* object = engine::GameObject::Create("Holder");
  auto* manager = object->AddComponent<CountingComponent>();
  int cleanups = 0;
  manager->cleanups = &cleanups;
  (void)manager->InitializeAsync();
  EXPECT_TRUE(manager->IsReady());
  object->SetActive(false);
  EXPECT_FALSE(manager->IsReady());  // initialised, but its object is inactive
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_NE(manager->GetManagerInfo().find("활성: False"), std::string::npos);
  object->SetActive(true);

  // A direct Cleanup is not held to once as Dispose is, so a component's override must bear
  // running twice.
  manager->Cleanup();  // as the orchestrator does at shutdown
  engine::Object::DestroyImmediate(object);
  EXPECT_EQ(cleanups, 2);  // and again from the destroy hook
}

TEST_F(ManagerBaseTest, LookupsKeepTheLocatorAndLogWhenThereIsNone) {
  CountingService service;
  CountingComponent* component = engine::GameObject::Create("C")->AddComponent<CountingComponent>();
  EXPECT_EQ(service.GetManager<CountingComponent>(), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[CountingService] ServiceLocator와 Managers 인스턴스가 모두 없습니다."));
  EXPECT_EQ(component->GetManager<CountingService>(), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "CountingComponent: ServiceLocator와 Managers 인스턴스가 모두 없습니다."));

  game::ManagerRegistry registry;
  game::ServiceLocator locator(&registry);
  // The registry gets only the interface pointer, yet the lookup below finds the manager by its
  // concrete class.
  registry.Register(static_cast<game::IBaseManager*>(component));
  pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
  // This ask makes the service keep the locator, so it has to come before the binding is cleaned.
  EXPECT_EQ(service.GetManager<CountingComponent>(), component);
  pellum::MainInstaller::Clean<game::IServiceLocator>();
  ClearLogs();
  EXPECT_EQ(service.GetManager<CountingComponent>(), component);  // the kept locator answers
  // With a locator at hand, an absent manager is a quiet null. Only having nowhere to ask is
  // logged as an error.
  EXPECT_EQ(service.GetManager<CountingService>(), nullptr);
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

TEST_F(ManagerBaseTest, MessageBrokerIsResolvedOnceAndFailsWhenUnbound) {
  CountingService service;
  // A failed ask keeps nothing, so the same service resolves the broker once it is bound.
  EXPECT_THROW(service.MessageBroker(), std::invalid_argument);
  pellum::MessageBrokerService broker;
  pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
  EXPECT_EQ(&service.MessageBroker(), &broker);
  pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
  EXPECT_EQ(&service.MessageBroker(), &broker);  // kept
}

TEST_F(ManagerBaseTest, AFailingOnInitializedFaultsTheTask) {
  struct Failing : game::BaseService {
   protected:
    void OnInitialized() override { throw std::runtime_error("boom"); }
  } failing;
  // The exception does not leave this call. The task stores it, and GetResult throws it again.
  engine::Task<> task = failing.InitializeAsync();
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.GetResult(), std::runtime_error);
}

}  // namespace
