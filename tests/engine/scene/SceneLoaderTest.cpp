#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string>* g_events = nullptr;

class Marker : public Component {
 public:
  std::string label;

 protected:
  void Awake() override { g_events->push_back("Awake " + gameObject()->name()); }
  void OnDestroy() override { g_events->push_back("OnDestroy " + gameObject()->name()); }
};

class SceneLoaderTest : public support::EngineTest {
 protected:
  void SetUp() override {
    support::EngineTest::SetUp();
    g_events = &events;
    auto& scenes = SceneLoader::Get();
    scenes.RegisterScene("Title", [](Scene&) {
      GameObject::Create("TitleRoot")->AddComponent<Marker>();
      auto* hidden = GameObject::Create("Hidden");
      hidden->SetActive(false);
      hidden->AddComponent<Marker>();
    });
    scenes.RegisterScene("Lobby", [](Scene&) { GameObject::Create("LobbyRoot")->AddComponent<Marker>(); });
    scenes.OnSceneUnloaded([this](Scene& s) { events.push_back("unloaded " + s.name()); });
    scenes.OnActiveSceneChanged([this](Scene& a, Scene& b) { events.push_back("active " + a.name() + "->" + b.name()); });
    scenes.OnSceneLoaded([this](Scene& s) { events.push_back("loaded " + s.name()); });
  }
  void TearDown() override {
    support::EngineTest::TearDown();
    g_events = nullptr;
  }
  std::vector<std::string> events;
};

TEST_F(SceneLoaderTest, AsyncLoadReportsProgressAndKeepsSurvivors) {
  auto& scenes = SceneLoader::Get();
  ASSERT_TRUE(scenes.LoadScene("Title"));
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<Marker>();
  Object::DontDestroyOnLoad(keeper);
  GameObject* child = GameObject::Create("KeeperChild", keeper->transform());
  Ref<GameObject> title(scenes.GetActiveScene().GetRootGameObjects().front());
  EXPECT_TRUE(keeper->survivesSceneLoads());
  EXPECT_TRUE(child->survivesSceneLoads());
  events.clear();

  auto op = scenes.LoadSceneAsync("Lobby");
  ASSERT_NE(op, nullptr);
  bool awaited = false;
  auto waiter = [&]() -> Task<> {
    co_await *op;
    awaited = true;
  };
  Task<> w = waiter();
  std::vector<float> progress{op->progress()};
  for (int i = 0; i < 3; ++i) {
    RunFrames(1);
    progress.push_back(op->progress());
  }
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.45f, 0.9f, 1.0f}));
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(awaited);
  EXPECT_EQ(scenes.GetActiveScene().name(), "Lobby");
  EXPECT_FALSE(title);
  EXPECT_TRUE(IsAlive(keeper));
  EXPECT_TRUE(IsAlive(child));
  EXPECT_EQ(events, (std::vector<std::string>{"OnDestroy TitleRoot", "unloaded Title",  // Hidden never woke: no OnDestroy
                                             
                                              "Awake LobbyRoot", "active Title->Lobby", "loaded Lobby"}));
  EXPECT_EQ(Object::FindObjectsOfType<Marker>().size(), 2u);  // keeper and lobby
}

TEST_F(SceneLoaderTest, ActivationWaitsForPermissionAndLoadsQueue) {
  auto& scenes = SceneLoader::Get();
  scenes.SetSimulatedLoadFrames(0);
  auto first = scenes.LoadSceneAsync("Title");
  first->allowSceneActivation = false;
  auto second = scenes.LoadSceneAsync("Lobby");
  RunFrames(3);
  EXPECT_FLOAT_EQ(first->progress(), 0.9f);
  EXPECT_FALSE(first->isDone());
  EXPECT_FALSE(second->isDone());
  first->allowSceneActivation = true;
  RunFrames(1);
  EXPECT_TRUE(first->isDone());
  EXPECT_EQ(scenes.GetActiveScene().name(), "Title");
  RunFrames(1);
  EXPECT_EQ(scenes.GetActiveScene().name(), "Lobby");
  EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(HasLog(LogLevel::Error, "Nowhere"));
}

TEST_F(SceneLoaderTest, AFailingSceneEventHandlerIsLoggedAndTheLoadGoesOn) {
  // The fixture's recording handlers come first; a failing one of each kind follows, and one
  // more loaded handler after that.
  auto& scenes = SceneLoader::Get();
  scenes.OnSceneUnloaded([](Scene&) { throw std::runtime_error("unloaded failed"); });
  scenes.OnActiveSceneChanged([](Scene&, Scene&) { throw std::runtime_error("changed failed"); });
  scenes.OnSceneLoaded([](Scene&) { throw std::runtime_error("loaded failed"); });
  bool lastLoaded = false;
  scenes.OnSceneLoaded([&](Scene&) { lastLoaded = true; });
  auto op = scenes.LoadSceneAsync("Title");
  RunFrames(3);
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->AsTask().IsFaulted());
  EXPECT_EQ(scenes.GetActiveScene().name(), "Title");
  EXPECT_EQ(events, (std::vector<std::string>{"unloaded " + std::string(SceneLoader::kInitialSceneName), "Awake TitleRoot",
                                              "active " + std::string(SceneLoader::kInitialSceneName) + "->Title",
                                              "loaded Title"}));
  EXPECT_TRUE(lastLoaded);
  for (const char* what : {"unloaded failed", "changed failed", "loaded failed"})
    EXPECT_TRUE(HasLog(LogLevel::Exception, what)) << what;
}

TEST_F(SceneLoaderTest, FindIncludesInactiveObjectsOnlyWhenAsked) {
  SceneLoader::Get().LoadScene("Title");
  EXPECT_EQ(Object::FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(Object::FindObjectsOfType<Marker>(true).size(), 2u);
  EXPECT_EQ(Object::FindObjectOfType<Marker>()->gameObject()->name(), "TitleRoot");
  auto roots = SceneLoader::Get().GetActiveScene().GetRootGameObjects();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[1]->name(), "Hidden");
  EXPECT_EQ(roots[0]->scene(), &SceneLoader::Get().GetActiveScene());
}

// Destroys another root at once from its own OnDestroy (as a manager takes its pooled objects
// down with it).
class TakesAnotherDown : public Component {
 public:
  Ref<GameObject> other;

 protected:
  void OnDestroy() override {
    if (GameObject* g = other.Get()) Object::DestroyImmediate(g);
  }
};

// The other root is freed as the hook returns: the loader must not touch it again, neither when
// a scene load clears the scene nor at teardown (a crash under the address sanitizer if it did).
TEST_F(SceneLoaderTest, ARootDestroyedByAnotherRootsHookIsDestroyedOnce) {
  for (const bool teardown : {false, true}) {
    SCOPED_TRACE(teardown ? "teardown" : "scene load");
    auto& scenes = SceneLoader::Get();
    ASSERT_TRUE(scenes.LoadScene("Lobby"));
    auto* first = GameObject::Create("First")->AddComponent<TakesAnotherDown>();
    Ref<GameObject> second(GameObject::Create("Second"));
    second->AddComponent<Marker>();
    first->other = second;
    events.clear();
    if (teardown) {
      scenes.DestroyAll();
    } else {
      ASSERT_TRUE(scenes.LoadScene("Title"));
    }
    EXPECT_EQ(std::count(events.begin(), events.end(), "OnDestroy Second"), 1);
    EXPECT_FALSE(second);
  }
}

}  // namespace

// A scene's clock reads the same frames alike however long the game ran before the scene was
// built: 0 at the build and exactly 0.5 s 30 frames later, after any hold (a float of the clock's
// running sum of 1/60 s frames does not). Before the first build it is the clock's own reading.
TEST_F(SceneLoaderTest, TheSceneClockCountsFromTheBuildWhateverRanBefore) {
  RunFrames(3);
  EXPECT_EQ(SceneTime::timeAsDouble(), Time::timeAsDouble());
  auto& scenes = SceneLoader::Get();
  for (int32_t hold : {0, 1, 7, 13, 6000}) {
    RunFrames(hold);
    ASSERT_TRUE(scenes.LoadScene(hold % 2 == 0 ? "Title" : "Lobby"));
    EXPECT_EQ(SceneTime::time(), 0.0f) << hold;
    RunFrames(30);
    EXPECT_EQ(SceneTime::time(), 0.5f) << hold;
  }
}
