// The single-instance and per-key scene component bases.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/HideFlags.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/util/SceneMultiton.h"
#include "game/core/util/SceneSingleton.h"
#include "game/core/util/SceneSingletonCanDestroy.h"
#include "support/EngineFixture.h"

namespace coretest {

// The class name and its namespace count here: the object that Instance() creates is named after
// them, "coretest::Radar", so renaming either one breaks the first test below.
class Radar : public game::SceneSingleton<Radar> {};
class Beacon : public game::SceneSingletonCanDestroy<Beacon> {};
class Anchor : public game::SceneSingletonPersistent<Anchor> {};
class Lane : public game::SceneMultiton<Lane> {};

class SupportBasesTest : public support::EngineTest {};

TEST_F(SupportBasesTest, SceneSingletonFindsTheFirstOrCreatesOneAndKeepsIt) {
  Radar* created = Radar::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->gameObject()->name(), "coretest::Radar");
  EXPECT_EQ(Radar::Instance(), created);

  // Instance() keeps what it found or made, so the created Radar has to go before A and B are
  // added. With it still alive, it would be the answer instead of the one on A.
  engine::Object::DestroyImmediate(created->gameObject());
  Radar* first = engine::GameObject::Create("A")->AddComponent<Radar>();
  engine::GameObject::Create("B")->AddComponent<Radar>();
  EXPECT_EQ(Radar::Instance(), first);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "There is more than one Radar in the scene."));
}

TEST_F(SupportBasesTest, LaterSingletonsRemoveThemselvesAndThePersistentOneSurvivesLoads) {
  Beacon* first = engine::GameObject::Create("First")->AddComponent<Beacon>();
  // Held through a Ref because this component is expected to be destroyed. A Ref then tests false,
  // where a plain pointer would dangle.
  engine::Ref<Beacon> second(engine::GameObject::Create("Second")->AddComponent<Beacon>());
  // The checks come after a frame, so the surplus component has had its chance to be removed.
  RunFrame();
  EXPECT_EQ(Beacon::Instance(), first);
  EXPECT_FALSE(second);

  Anchor* anchor = engine::GameObject::Create("Anchor")->AddComponent<Anchor>();
  engine::Ref<Anchor> later(engine::GameObject::Create("Anchor2")->AddComponent<Anchor>());
  RunFrame();
  EXPECT_FALSE(later);
  EXPECT_EQ(Anchor::Instance(), anchor);
  EXPECT_TRUE(anchor->gameObject()->survivesSceneLoads());
}

TEST_F(SupportBasesTest, MultitonKeepsOneComponentPerKey) {
  Lane* left = Lane::GetInstance("lane-left");
  EXPECT_EQ(Lane::GetInstance("lane-left"), left);
  Lane* right = Lane::GetInstance("lane-right");
  EXPECT_NE(right, left);
  EXPECT_EQ(left->gameObject()->name(), "lane-left");
  EXPECT_EQ(right->gameObject()->name(), "lane-right");
}

TEST_F(SupportBasesTest, TheObjectsTheBasesMakeAreNoPartOfTheSceneAndOutliveItsLoad) {
  engine::SceneLoader::Get().RegisterScene("Next", [](engine::Scene&) {});
  engine::Ref<Radar> radar(Radar::Instance());
  engine::Ref<Lane> lane(Lane::GetInstance("lane-kept"));
  // The ordinary object is the counter-example: it shows that the load does clear the scene, so
  // the survival of the other two means something.
  engine::Ref<engine::GameObject> ordinary(engine::GameObject::Create("Ordinary"));
  EXPECT_EQ(engine::GetHideFlags(*radar->gameObject()), engine::HideFlags::DontSave);
  EXPECT_EQ(engine::GetHideFlags(*lane->gameObject()), engine::HideFlags::DontSave);

  ASSERT_TRUE(engine::SceneLoader::Get().LoadScene("Next"));
  EXPECT_FALSE(ordinary) << "an object of the scene goes with it";
  ASSERT_TRUE(radar);
  ASSERT_TRUE(lane);
  EXPECT_EQ(Radar::Instance(), radar.Get());
  EXPECT_EQ(Lane::GetInstance("lane-kept"), lane.Get());
  // The scene load leaves these two objects alive, so the test removes them itself and does not
  // rely on a later load to do it.
  engine::Object::DestroyImmediate(radar->gameObject());
  engine::Object::DestroyImmediate(lane->gameObject());
}

}  // namespace coretest
