/*
 * Checks how managers are stored, found and let go. The doubles derive from one bare manager base
 * and enter the registry either as raw pointers, which stay the test's own, or as shared pointers,
 * which the registry then holds; a counter in the destructor shows when a double dies. Lookups run
 * in layers: the static accessor asks the bound locator, which asks the installer's bindings first
 * and then the registry by exact class. Installer bindings outlive a test body, so the fixture
 * sets and cleans them around each test. The last test pins the counts and some positions of the
 * factory's definition table.
 */
#include "game/core/managers/ManagerRegistry.h"

#include <gtest/gtest.h>

#include <set>

#include "support/LogCapture.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/managers/ServiceLocator.h"

namespace {

using game::IBaseManager;
using game::ManagerRegistry;

// A bare contract implementation; counts its own destruction.
class Plain : public IBaseManager {
 public:
  // The counter is optional and is written from the destructor, so it has to outlive the double.
  // The ownership tests declare it before the registry for that reason: locals die in reverse
  // order, and a registry that still holds doubles lets them go while the counter exists.
  explicit Plain(int32_t priority = 100, int* destroyed = nullptr) : _priority(priority), _destroyed(destroyed) {}
  ~Plain() override {
    if (_destroyed) ++*_destroyed;
  }
  bool IsInitialized() const override { return false; }
  engine::Task<> InitializeAsync() override { return engine::CompletedTask(); }
  int32_t InitializePriority() const override { return _priority; }
  bool AutoInitialize() const override { return true; }
  void Cleanup() override {}
  // Takes over the priority alone; the flag is dropped and AutoInitialize stays true.
  void ConfigureManager(int32_t priority, bool) override { _priority = priority; }

 private:
  int32_t _priority;
  int* _destroyed;
};
// Alpha, Beta and Gamma add nothing but a type of their own. The registry tells managers apart by
// class, so three classes are needed to hold three entries.
struct Alpha : Plain {
  using Plain::Plain;
};
struct Beta : Plain {
  using Plain::Plain;
};
struct Gamma : Plain {
  using Plain::Plain;
};
struct IFeature {
  virtual ~IFeature() = default;
  virtual int Value() const = 0;
};
// Plain comes first and the interface second; ShiftedManager further down has the opposite order.
struct Featured : Plain, IFeature {
  using Plain::Plain;
  int Value() const override { return 7; }
};

// Keeps the order of its input, so one comparison checks both which managers are present and how
// they are ordered.
std::vector<int32_t> Priorities(const std::vector<IBaseManager*>& managers) {
  std::vector<int32_t> out;
  for (auto* m : managers) out.push_back(m->InitializePriority());
  return out;
}

TEST(ManagerRegistryTest, RegistersOncePerClassAndSortsOnRequest) {
  support::LogCapture log;
  ManagerRegistry registry;
  Alpha a(300);
  Beta b(100);
  // With priority 5 this one would lead the sorted list if the registry took it.
  Alpha secondAlpha(5);
  registry.Register(&a);
  registry.Register(&b);
  registry.Register(&secondAlpha);  // same class: ignored silently
  registry.Register(std::make_shared<Gamma>(200));
  // The cast gives the null a manager pointer type, so the raw pointer form of Register is the one
  // under test.
  registry.Register(static_cast<IBaseManager*>(nullptr));

  // The whole list is compared: the null adds one error, and the refused duplicate above adds
  // none.
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"[ManagerRegistry] null 매니저를 등록하려고 시도했습니다"}));
  EXPECT_EQ(registry.Count(), 3u);
  EXPECT_EQ(registry.Get<Alpha>(), &a);
  // Until SortByPriority runs, the "sorted" list is still in order of registration.
  EXPECT_EQ(Priorities(registry.GetSortedManagers()), (std::vector<int32_t>{300, 100, 200}));
  registry.SortByPriority();
  EXPECT_EQ(Priorities(registry.GetSortedManagers()), (std::vector<int32_t>{100, 200, 300}));
  // Sorting leaves this list alone: it keeps 300, 100, 200 while the other now reads 100, 200,
  // 300.
  EXPECT_EQ(Priorities(registry.GetRegistered()), (std::vector<int32_t>{300, 100, 200}));
}

TEST(ManagerRegistryTest, LookupsAreByExactClassCollectionsByKind) {
  ManagerRegistry registry;
  Alpha a;
  Featured f;
  registry.Register(&a);
  registry.Register(&f);
  EXPECT_EQ(registry.Get<Plain>(), nullptr);  // a base class finds nothing
  EXPECT_EQ(registry.Get<IFeature>(), nullptr);
  EXPECT_EQ(registry.GetAll<Plain>(), (std::vector<Plain*>{&a, &f}));
  ASSERT_EQ(registry.GetAll<IFeature>().size(), 1u);
  EXPECT_EQ(registry.GetAll<IFeature>()[0]->Value(), 7);
  EXPECT_TRUE(registry.Has<Featured>());
  EXPECT_FALSE(registry.Has<Beta>());
}

TEST(ManagerRegistryTest, UnregisterAndClearFreeOnlyOwnedManagers) {
  int destroyed = 0;
  ManagerRegistry registry;
  // Declared after the registry, so it is destroyed before it. Clear below has dropped the
  // registry's pointer by then.
  Alpha borrowed(1, &destroyed);
  registry.Register(&borrowed);
  registry.Register(std::make_shared<Beta>(2, &destroyed));
  registry.Register(std::make_shared<Gamma>(3, &destroyed));
  registry.Register(std::make_shared<Gamma>(4, &destroyed));  // refused duplicate: not kept
  // The one destroyed so far is the Gamma with priority 4: its shared pointer was a temporary and
  // the registry kept no copy.
  EXPECT_EQ(destroyed, 1);

  // Featured was never registered, which is reported as false and changes nothing.
  EXPECT_FALSE(registry.Unregister<Featured>());
  EXPECT_TRUE(registry.Unregister<Beta>());
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(Priorities(registry.GetSortedManagers()), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(registry.Get<Beta>(), nullptr);

  registry.Clear();
  EXPECT_EQ(destroyed, 3);  // Gamma; the borrowed Alpha is not the registry's
  EXPECT_EQ(registry.Count(), 0u);
  EXPECT_TRUE(registry.GetRegistered().empty());
}

// Lookups are remembered, so a manager registered, replaced or removed after an earlier lookup
// must still be seen as it is now.
TEST(ManagerRegistryTest, LookupsFollowLaterChanges) {
  int destroyed = 0;
  ManagerRegistry registry;
  // Starts with a miss on purpose of the check below: had the empty answer been remembered past
  // Register, the lookup after it would still give null.
  EXPECT_EQ(registry.Get<Beta>(), nullptr);
  EXPECT_FALSE(registry.Has<Beta>());
  registry.Register(std::make_shared<Beta>(2, &destroyed));
  ASSERT_NE(registry.Get<Beta>(), nullptr);
  EXPECT_EQ(registry.Get<Beta>()->InitializePriority(), 2);
  EXPECT_TRUE(registry.Unregister<Beta>());
  EXPECT_EQ(registry.Get<Beta>(), nullptr);
  // Priority 5 instead of 2 tells the new Beta from the removed one, even if it were placed at the
  // same address.
  registry.Register(std::make_shared<Beta>(5, &destroyed));
  ASSERT_NE(registry.Get<Beta>(), nullptr);
  EXPECT_EQ(registry.Get<Beta>()->InitializePriority(), 5);
  registry.Clear();
  EXPECT_EQ(registry.Get<Beta>(), nullptr);
}

// A manager whose manager part is not its first base: an exact lookup hands out the class
// itself, not its manager part reinterpreted.
struct ShiftedManager : IFeature, Plain {
  using Plain::Plain;
  int Value() const override { return 11; }
};

TEST(ManagerRegistryTest, ExactLookupsHandOutTheClassWhereverItsManagerPartSits) {
  ManagerRegistry registry;
  game::ServiceLocator locator{&registry};
  ShiftedManager shifted(3);
  Alpha alpha(4);
  registry.Register(&alpha);
  registry.Register(&shifted);
  // Precondition of the test: the manager part must sit at another address than the object. If
  // both were equal, a lookup that skipped the pointer adjustment would pass unnoticed.
  ASSERT_NE(static_cast<void*>(static_cast<IBaseManager*>(&shifted)), static_cast<void*>(&shifted));
  for (int ask = 0; ask < 2; ++ask) {  // the first ask and a remembered one
    EXPECT_EQ(registry.Get<ShiftedManager>(), &shifted);
    EXPECT_EQ(locator.Get<ShiftedManager>(), &shifted);
    EXPECT_EQ(locator.Get<ShiftedManager>()->Value(), 11);
    EXPECT_EQ(locator.Get<Alpha>(), &alpha);
    EXPECT_EQ(registry.Get<Plain>(), nullptr);
    EXPECT_EQ(registry.Get<IFeature>(), nullptr);
  }
  EXPECT_TRUE(registry.Unregister<ShiftedManager>());
  // Starts non-null, so the check after TryGet shows that a miss overwrites the caller's pointer
  // with null.
  ShiftedManager* gone = &shifted;
  EXPECT_FALSE(locator.TryGet(gone));
  EXPECT_EQ(gone, nullptr);
  EXPECT_EQ(locator.Get<Alpha>(), &alpha);
}

class ServiceLookupTest : public ::testing::Test {
 protected:
  void SetUp() override { pellum::MainInstaller::Bind<game::IServiceLocator>(&locator); }
  // Bindings are static state shared by the whole process. IFeature is cleaned here as well,
  // though just one of the tests binds it.
  void TearDown() override {
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Clean<IFeature>();
  }
  // Must stay above the locator, which is built from its address and is destroyed before it.
  ManagerRegistry registry;
  game::ServiceLocator locator{&registry};
};

TEST_F(ServiceLookupTest, BindingsComeFirstThenTheRegistry) {
  Featured registered;
  registry.Register(&registered);
  // Not a manager, so the installer is the one place it can be found. Its value 9 against the 7 of
  // Featured shows which source answered.
  struct Bound : IFeature {
    int Value() const override { return 9; }
  } bound;

  EXPECT_EQ(locator.Get<Featured>(), &registered);
  IFeature* feature = nullptr;
  EXPECT_FALSE(locator.TryGet(feature));  // interfaces are not registry keys
  pellum::MainInstaller::Bind<IFeature>(&bound);
  EXPECT_TRUE(locator.TryGet(feature));
  EXPECT_EQ(feature->Value(), 9);
  EXPECT_TRUE(locator.Has<IFeature>());
  EXPECT_EQ(game::ServiceAccessor::Get<Featured>(), &registered);
}

TEST_F(ServiceLookupTest, OnlyGetLogsAMiss) {
  support::LogCapture log;
  Alpha* alpha = nullptr;
  EXPECT_FALSE(locator.TryGet(alpha));
  EXPECT_FALSE(locator.Has<Alpha>());
  EXPECT_FALSE(game::ServiceAccessor::TryGet(alpha));
  // Checks entries of all levels, not just errors: three misses through TryGet and Has leave no
  // trace.
  EXPECT_TRUE(log.entries().empty());

  EXPECT_EQ(game::ServiceAccessor::Get<Alpha>(), nullptr);
  // The message carries the bare class name, without its namespace.
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"[ServiceLocator] Alpha 서비스를 찾을 수 없습니다."}));

  // Without a bound locator the accessor asks the installer alone and logs nothing.
  pellum::MainInstaller::Clean<game::IServiceLocator>();
  log.Clear();
  EXPECT_EQ(game::ServiceAccessor::Get<IFeature>(), nullptr);
  EXPECT_EQ(game::ServiceAccessor::Get<Alpha>(), nullptr);
  EXPECT_TRUE(log.entries().empty());
}

TEST(ServiceLocatorTest, RefusesAnEmptyRegistry) {
  try {
    game::ServiceLocator locator(nullptr);
    // Reached only if the constructor did not throw.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("'registry'"), std::string::npos);
  }
}

TEST(ManagerDefinitionsTest, TableShape) {
  const auto& rows = game::ManagerFactory::MANAGER_DEFINITIONS;
  ASSERT_EQ(rows.size(), 103u);
  // The flags and comparisons below are added as 0 or 1, so each sum is a number of rows.
  size_t scene = 0, system = 0, lobby = 0, gameplay = 0;
  std::set<int32_t> autoPriorities;
  std::set<std::string_view> names;
  for (const auto& row : rows) {
    EXPECT_TRUE(row.Essential) << row.ManagerType;
    scene += row.IsSceneComponent;
    system += row.Category == "System";
    lobby += row.Category == "Lobby";
    gameplay += row.Category == "Gameplay";
    if (row.AutoInitialize) autoPriorities.insert(row.Priority);
    names.insert(row.ManagerType);
  }
  // The set drops repeats, so a size equal to the row count proves the names unique.
  EXPECT_EQ(names.size(), 103u);
  EXPECT_EQ(scene, 44u);
  EXPECT_EQ(system, 23u);
  EXPECT_EQ(lobby, 67u);
  // 23 + 67 + 13 = 103, so these three categories cover the whole table.
  EXPECT_EQ(gameplay, 13u);
  // Counts distinct priorities among the rows that initialise themselves; two such rows sharing a
  // priority count once.
  EXPECT_EQ(autoPriorities.size(), 46u);
  EXPECT_EQ(rows.front().ManagerType, "ResourceManager");
  EXPECT_EQ(rows.back().ManagerType, "AirBridgeMMPController");
  // Looked up by position, so a row inserted further up shifts this check too.
  EXPECT_EQ(rows[20].ManagerType, "SaveDataManager");
  EXPECT_FALSE(rows[20].IsSceneComponent);
}

}  // namespace
