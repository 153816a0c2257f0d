// The general look-ups (FindManagerQuietly, ServiceAccessor::TryGet) keep the game locator's
// answers between asks; these cases show a kept answer never outlives the change that ends it.

#include <gtest/gtest.h>

#include "game/core/managers/BaseManager.h"
#include "game/core/managers/ManagerRegistry.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/managers/ServiceLocator.h"
#include "support/EngineFixture.h"

namespace {

class KeptPlain : public game::IBaseManager {
 public:
  bool IsInitialized() const override { return false; }
  engine::Task<> InitializeAsync() override { return engine::CompletedTask(); }
  int32_t InitializePriority() const override { return 100; }
  bool AutoInitialize() const override { return false; }
  void Cleanup() override {}
  void ConfigureManager(int32_t, bool) override {}
};
struct KeptAlpha : KeptPlain {};
struct IKeptFeature {
  virtual ~IKeptFeature() = default;
  virtual int Value() const = 0;
};
struct KeptFeature : IKeptFeature {
  int Value() const override { return 3; }
};
class KeptSceneManager : public game::BaseManager {};

// ServiceAccessor::TryGet's instance; its answer agrees with the instance.
template <class T>
T* TryGetService() {
  T* service = nullptr;
  const bool found = game::ServiceAccessor::TryGet<T>(service);
  EXPECT_EQ(found, service != nullptr);
  return service;
}

class KeptLookupTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
  }
  void TearDown() override {
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Clean<IKeptFeature>();
    EngineTest::TearDown();
  }
  game::ManagerRegistry registry;
  game::ServiceLocator locator{&registry};
};

// Every change of the registry or the bindings is seen on the next ask, including a manager of
// the same class replaced by another instance (never the first one's stale address).
TEST_F(KeptLookupTest, AnswersFollowRegistrationsRemovalsAndBindings) {
  EXPECT_EQ(game::FindManagerQuietly<KeptAlpha>(), nullptr);
  auto first = std::make_shared<KeptAlpha>();
  registry.Register(first);
  EXPECT_EQ(game::FindManagerQuietly<KeptAlpha>(), first.get());
  EXPECT_EQ(TryGetService<KeptAlpha>(), first.get());

  EXPECT_TRUE(registry.Unregister<KeptAlpha>());
  EXPECT_EQ(game::FindManagerQuietly<KeptAlpha>(), nullptr);
  KeptAlpha second;
  registry.Register(&second);
  EXPECT_EQ(game::FindManagerQuietly<KeptAlpha>(), &second);
  registry.Clear();
  EXPECT_EQ(TryGetService<KeptAlpha>(), nullptr);

  KeptFeature feature;
  EXPECT_EQ(TryGetService<IKeptFeature>(), nullptr);
  pellum::MainInstaller::Bind<IKeptFeature>(&feature);
  EXPECT_EQ(TryGetService<IKeptFeature>(), &feature);
  pellum::MainInstaller::Clean<IKeptFeature>();
  EXPECT_EQ(TryGetService<IKeptFeature>(), nullptr);

  // Without a locator there is nothing to keep: the installer alone answers.
  registry.Register(&second);
  EXPECT_EQ(game::FindManagerQuietly<KeptAlpha>(), &second);
  pellum::MainInstaller::Clean<game::IServiceLocator>();
  EXPECT_EQ(game::FindManagerQuietly<KeptAlpha>(), nullptr);
  pellum::MainInstaller::Bind<IKeptFeature>(&feature);
  EXPECT_EQ(TryGetService<IKeptFeature>(), &feature);
  pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
  EXPECT_EQ(game::FindManagerQuietly<KeptAlpha>(), &second);
}

// A scene-component manager destroyed while still registered reads as absent, as the registry
// answers, though nothing was unregistered.
TEST_F(KeptLookupTest, DestroyedSceneManagerReadsAsAbsent) {
  auto* object = engine::GameObject::Create("Holder");
  auto* manager = object->AddComponent<KeptSceneManager>();
  registry.Register(static_cast<game::IBaseManager*>(manager));
  EXPECT_EQ(game::FindManagerQuietly<KeptSceneManager>(), manager);
  EXPECT_EQ(game::FindManagerQuietly<KeptSceneManager>(), manager);
  engine::Object::DestroyImmediate(object);
  EXPECT_EQ(game::FindManagerQuietly<KeptSceneManager>(), nullptr);
  EXPECT_EQ(TryGetService<KeptSceneManager>(), nullptr);
}

// A locator that does not report its changes is asked on every lookup.
class ChangingLocator final : public game::IServiceLocator {
 public:
  game::IBaseManager* answer = nullptr;

 protected:
  game::IBaseManager* FindManager(std::type_index) const override { return answer; }
};

TEST_F(KeptLookupTest, OtherLocatorsAreAskedEveryTime) {
  pellum::MainInstaller::Clean<game::IServiceLocator>();
  ChangingLocator changing;
  pellum::MainInstaller::Bind<game::IServiceLocator>(&changing);
  KeptAlpha one, two;
  changing.answer = &one;
  EXPECT_EQ(game::FindManagerQuietly<KeptAlpha>(), &one);
  changing.answer = &two;
  EXPECT_EQ(game::FindManagerQuietly<KeptAlpha>(), &two);
  changing.answer = nullptr;
  EXPECT_EQ(TryGetService<KeptAlpha>(), nullptr);
  pellum::MainInstaller::Clean<game::IServiceLocator>();
  pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
}

}  // namespace
