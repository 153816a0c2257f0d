/*
 * Checks how rows of manager definitions become registered managers. Row adds a definition, Create
 * turns the list into managers in the fixture's registry, and the cases then read the sorted
 * registry, the children of the root object and the error log. Rows that cannot be built are
 * logged and passed over, so one bad row does not stop the ones after it.
 */
#include "game/core/managers/ManagerFactory.h"

#include <gtest/gtest.h>

#include "game/core/LifecycleFixture.h"

namespace coretest {
namespace {

using support::ScriptedComponent;
using support::ScriptedService;

struct ThrowingService : game::BaseService {
  // The text of this exception has to reappear in the log line for the row.
  ThrowingService() { throw std::runtime_error("no constructor today"); }
};
// Two refused classes: this one needs a game object before it can be tested, the next one does
// not. Neither may leave anything behind.
struct NotAManager : engine::Component {};
struct PlainNotAManager {};

class ManagerFactoryTest : public LifecycleTest {
 protected:
  // Counts direct children only, which is where the component managers' objects are placed.
  size_t Objects() const { return root->transform()->childCount(); }
};

TEST_F(ManagerFactoryTest, CreatesEveryRowThatCanBeCreatedAndLogsTheRest) {
  Row<ScriptedService<1>>("Plain", 300);
  Row<ScriptedComponent<1>>("Component", 100);
  // Added by hand, because there is no class to register under this name.
  rows.emplace_back("NotBuiltYet", 150, "Lobby", true, true, false);
  Row<ThrowingService>("Throwing", 200);
  Row<NotAManager>("NotAManager", 210);
  Row<PlainNotAManager>("PlainNotAManager", 220, true, /*essential=*/false);
  Row<ScriptedService<2>>("Last", 50);
  // The class is a plain service, so the factory refuses the row rather than follow either side.
  rows.back().IsSceneComponent = true;  // the row and the class disagree
  Create();

  const auto sorted = registry.GetSortedManagers();
  ASSERT_EQ(sorted.size(), 2u);
  // Creation order was 300, then 100.
  EXPECT_EQ(sorted[0]->InitializePriority(), 100);  // sorted after the last row
  EXPECT_EQ(sorted[1]->InitializePriority(), 300);
  EXPECT_EQ(Objects(), 1u);  // the component manager's object; the refused component's is gone
  EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name(), "Component");

  EXPECT_TRUE(Logged("매니저 생성 실패: NotBuiltYet - NotBuiltYet: 클래스가 등록되지 않았습니다"));
  EXPECT_TRUE(Logged("필수 매니저 생성 실패로 인한 치명적 오류: NotBuiltYet"));
  EXPECT_TRUE(Logged("매니저 생성 실패: Throwing - no constructor today"));
  EXPECT_TRUE(Logged("매니저 생성 실패: NotAManager - NotAManager이 IBaseManager를 구현하지 않습니다"));
  EXPECT_TRUE(Logged("매니저 생성 실패: PlainNotAManager - PlainNotAManager이 IBaseManager를 구현하지 않습니다"));
  EXPECT_FALSE(Logged("필수 매니저 생성 실패로 인한 치명적 오류: PlainNotAManager"));
  EXPECT_TRUE(Logged("매니저 생성 실패: Last - Last: 씬 컴포넌트가 아닙니다"));
  // Five rows fail with one line each, and the four essential ones among them add a second: 5 + 4
  // = 9.
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 9u);
}

TEST_F(ManagerFactoryTest, ConfiguresFromTheRowAndCreatesNothingTwice) {
  Row<ScriptedComponent<1>>("Component", 140, /*autoInitialize=*/false);
  Row<ScriptedService<1>>("Plain", 330);
  Create();
  auto* component = registry.Get<ScriptedComponent<1>>();
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->InitializePriority(), 140);
  EXPECT_FALSE(component->AutoInitialize());
  EXPECT_FALSE(component->IsInitialized());
  EXPECT_EQ(component->transform()->parent(), root->transform());
  EXPECT_EQ(registry.Get<ScriptedService<1>>()->InitializePriority(), 330);

  const size_t objects = engine().LiveGameObjectCount();
  // Going over the same rows again must leave the objects, the count and the registered instance
  // as they were.
  game::ManagerFactory().CreateAll(root->transform(), registry, rows);
  EXPECT_EQ(engine().LiveGameObjectCount(), objects);
  EXPECT_EQ(registry.Count(), 2u);
  EXPECT_EQ(registry.Get<ScriptedComponent<1>>(), component);
}

TEST_F(ManagerFactoryTest, RuntimeCreationReturnsTheRegisteredOneOrAddsASortedComponent) {
  Row<ScriptedComponent<1>>("Component", 140);
  Row<ScriptedService<1>>("Plain", 330);
  Create();
  game::ManagerFactory factory;
  auto* existing = registry.Get<ScriptedComponent<1>>();
  const size_t objects = engine().LiveGameObjectCount();
  // The live object count shows that no second object was made on the way to the existing manager.
  EXPECT_EQ(factory.CreateRuntime<ScriptedComponent<1>>(root->transform(), registry, 5, true), existing);
  EXPECT_EQ(engine().LiveGameObjectCount(), objects);

  auto* created = factory.CreateRuntime<ScriptedComponent<2>>(root->transform(), registry, 200, false);
  ASSERT_NE(created, nullptr);
  EXPECT_FALSE(created->IsInitialized());
  // There is no row to take a name from, so the object is named after its class.
  EXPECT_EQ(created->gameObject()->name(), engine::ShortTypeName(typeid(ScriptedComponent<2>)));
  const auto sorted = registry.GetSortedManagers();
  ASSERT_EQ(sorted.size(), 3u);
  // 200 falls between 140 and 330, so the new manager must be sorted in at index 1, not appended.
  EXPECT_EQ(sorted[1], created);
}

TEST_F(ManagerFactoryTest, TheGameTableCreatesOnlyTheRowsWhoseClassesExist) {
  // Stand a double in for the first and the last row of the game's own table.
  scopes.push_back(std::make_unique<support::ScopedManagerType>(std::type_identity<ScriptedComponent<1>>{},
                                                                "ResourceManager"));
  scopes.push_back(std::make_unique<support::ScopedManagerType>(std::type_identity<ScriptedComponent<2>>{},
                                                                "AirBridgeMMPController"));
  // Without a list of rows the factory uses the game's own table.
  game::ManagerFactory().CreateAll(root->transform(), registry);
  const auto sorted = registry.GetSortedManagers();
  // A lower bound, since other rows count too when their classes are registered. The error count
  // below allows for that by using the registry's size.
  ASSERT_GE(sorted.size(), 2u);
  EXPECT_EQ(sorted.front(), registry.Get<ScriptedComponent<1>>());
  EXPECT_EQ(sorted.front()->InitializePriority(), 100);
  EXPECT_EQ(sorted.back(), registry.Get<ScriptedComponent<2>>());
  EXPECT_EQ(sorted.back()->InitializePriority(), 361);
  // Every row that could not be created cost two lines.
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 2 * (game::ManagerFactory::DEFINITION_COUNT - registry.Count()));
}

}  // namespace
}  // namespace coretest
