// The battle's object pools: one pool per template, handing out and taking back, the bulk
// recalls on the battle's end messages, prewarming over frames, and PooledObject's own return.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/core/pools/PooledObject.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"

namespace {

using Strings = std::vector<std::string>;

// One list shared by every Bullet and by all tests in the process, so SetUp empties it and tests
// clear it again before the part they check. Callbacks append in the order they run, which is what
// makes the recall order testable.
Strings& Notices() {
  static Strings notices;
  return notices;
}

// The serial is given once, when the copy is built, so a reused entity keeps its number and a
// notice tells which copy was spawned or despawned.
class Bullet : public game::PooledObject<Bullet> {
 public:
  int32_t serial = 0;
  void OnSpawn() override { Notices().push_back("spawn:" + std::to_string(serial)); }
  void OnDespawn() override { Notices().push_back("despawn:" + std::to_string(serial)); }
};
// A second pooled type, needed only to ask for a pool under the wrong type.
class Shell : public game::PooledObject<Shell> {
 public:
  void OnSpawn() override {}
  void OnDespawn() override {}
};

// Sets up a manager with its own message broker and three templates: one good, one without the
// pooled component and one whose builder throws. Initialize is left to each test, so that
// behaviour before it can be checked too.
class ObjectPoolTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Notices().clear();
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    // The builder runs once for each copy made and counts up before assigning, so the first Bullet
    // has serial 1 and `_serial` is the number of copies built so far. The pointer stays valid
    // because the counter belongs to the fixture.
    int32_t* serial = &_serial;
    bullet = engine::Templates::Register("Test/Bullet", [serial](engine::GameObject& root) {
      root.AddComponent<Bullet>()->serial = ++*serial;
    });
    plain = engine::Templates::Register("Test/Plain", [](engine::GameObject&) {});
    broken = engine::Templates::Register("Test/Broken", [](engine::GameObject&) { throw std::runtime_error("no art"); });
    manager = engine::GameObject::Create("ObjectPoolManager")->AddComponent<game::ObjectPoolManager>();
  }
  void TearDown() override {
    // The manager goes first, while its broker is still bound and alive; the subscriptions and the
    // binding are removed after it. The check covers a test in which the manager has already been
    // destroyed.
    if (engine::IsAlive(manager)) engine::Object::DestroyImmediate(manager->gameObject());
    broker.UnsubscribeAll();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    EngineTest::TearDown();
  }

  void Initialize() {
    // The task is not awaited; without the frame that follows, the manager would not yet react to
    // the messages a test publishes.
    manager->InitializeAsync().Forget();
    RunFrame();  // it subscribes after one frame
  }
  std::shared_ptr<game::ManagedSceneObjectPool<Bullet>> BulletPool() {
    // The first call creates the pool and later calls return the same one. The cast gives null if
    // the manager hands back another kind of pool.
    return std::dynamic_pointer_cast<game::ManagedSceneObjectPool<Bullet>>(manager->GetPool<Bullet>(bullet));
  }
  bool Logged(const std::string& text) const { return HasLog(engine::LogLevel::Error, text); }
  // Looks only at the container's direct children and at their own active flag. An empty container
  // passes, so callers check the counts separately.
  bool AllParkedInactive() const {
    engine::Transform* container = manager->PoolContainer();
    for (int32_t i = 0; i < container->childCount(); ++i) {
      if (container->GetChild(i)->gameObject()->activeSelf()) return false;
    }
    return true;
  }

  int32_t _serial = 0;
  pellum::MessageBrokerService broker;
  std::shared_ptr<const engine::GameObjectTemplate> bullet, plain, broken;
  game::ObjectPoolManager* manager = nullptr;
};

TEST_F(ObjectPoolTest, OnePoolPerTemplateAndAWrongTypeOrEmptyTemplateGivesNothing) {
  Initialize();
  auto first = manager->GetPool<Bullet>(bullet);
  ASSERT_NE(first, nullptr);
  // The sizes 10 and 100 do not lead to a second pool: the template alone decides which pool is
  // returned.
  EXPECT_EQ(manager->GetPool<Bullet>(bullet, 10, 100), first);
  EXPECT_EQ(manager->GetPool<Shell>(bullet), nullptr);
  EXPECT_TRUE(Logged("ObjectPoolManager: Bullet 프리팹의 풀이 잘못된 타입으로 캐시되어 있습니다. 예상 타입: Shell"));
  EXPECT_EQ(manager->GetPool<Bullet>(nullptr), nullptr);
  EXPECT_TRUE(Logged("ObjectPoolManager: null 프리팹으로 풀을 생성할 수 없습니다."));
  // Neither the wrong type nor the null template added or replaced a pool.
  EXPECT_EQ(manager->GetPoolCount(), 1);
  EXPECT_EQ(pellum::MainInstaller::TryResolve<game::IObjectPoolService>(), manager);
}

TEST_F(ObjectPoolTest, DespawnTakesBackOnlyItsOwnHandedOutEntitiesAndDespawnAllGoesInReverse) {
  Initialize();
  auto pool = BulletPool();
  Bullet* a = pool->Spawn();
  Bullet* b = pool->Spawn();
  Bullet* c = pool->Spawn();
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  // All three are new copies, so their serials follow the order of the calls.
  EXPECT_EQ(Notices(), (Strings{"spawn:1", "spawn:2", "spawn:3"}));
  Notices().clear();

  EXPECT_TRUE(pool->Despawn(b));
  EXPECT_FALSE(pool->Despawn(b));  // a second time
  Bullet* stranger = engine::Object::Instantiate<Bullet>(*bullet);
  EXPECT_FALSE(pool->Despawn(stranger));  // not handed out by this pool
  EXPECT_FALSE(pool->Despawn(nullptr));
  // The three refused calls left no notice: OnDespawn runs only for an entity the pool really
  // takes back.
  EXPECT_EQ(Notices(), Strings{"despawn:2"});
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(b->transform()->parent(), manager->PoolContainer());

  Notices().clear();
  a->transform()->SetParent(nullptr);  // its user placed it elsewhere
  pool->DespawnAll();
  // With 2 already back, 1 and 3 are still out; the latest hand-out is recalled first, giving 3
  // and then 1.
  EXPECT_EQ(Notices(), (Strings{"despawn:3", "despawn:1"}));
  EXPECT_EQ(a->transform()->parent(), manager->PoolContainer());
  EXPECT_EQ(pool->FreeCount(), 3u);

  // Free entities come back out, the last returned first.
  Notices().clear();
  // The entities came back in the order 2, 3, 1, so the next one out is `a`, whose serial is 1.
  EXPECT_EQ(pool->Spawn(), a);
}

// A returned entity moves under the moved, turned and scaled holder: by default it keeps where it
// stood in the world; when its owner places every hand-out anew it keeps its local values.
TEST_F(ObjectPoolTest, AParkedEntityKeepsItsWorldPlacementUnlessItsOwnerSaysNot) {
  Initialize();
  engine::Transform* holder = manager->PoolContainer();
  // A holder left at the origin, unturned and unscaled would make world and local values equal,
  // and both modes would pass alike. Its scale is the same on both axes because an uneven one
  // would skew a turned child, whose world scale could then not be kept exactly.
  holder->SetPosition({10, -4});
  holder->SetRotation(90.0f);
  holder->SetLocalScale({2, 2});
  auto pool = BulletPool();
  for (const bool keeps : {true, false}) {
    SCOPED_TRACE(keeps ? "keeps its world placement" : "keeps its local values");
    pool->ParkKeepsWorldPlacement = keeps;
    Bullet* bullet = pool->Spawn();
    ASSERT_NE(bullet, nullptr);
    engine::Transform* placed = bullet->transform();
    // Without a parent, world and local values are the same, so the numbers set below serve as the
    // expectation for both modes.
    placed->SetParent(nullptr, false);
    placed->SetPosition({3, 5});
    placed->SetRotation(30.0f);
    placed->SetLocalScale({1, 3});
    ASSERT_TRUE(pool->Despawn(bullet));
    ASSERT_EQ(placed->parent(), holder);
    // Keeping the world placement means that the local values change: under a holder turned by 90
    // and scaled by 2, the rotation 30 is stored as -60 and the scale (1, 3) as (0.5, 1.5). In the
    // other mode the local values stay at 30 and (1, 3), and the world placement shifts instead.
    const engine::Vector2 position = keeps ? placed->position() : placed->localPosition();
    const float rotation = keeps ? placed->rotation() : placed->localRotation();
    const engine::Vector2 scale = keeps ? placed->lossyScale() : placed->localScale();
    EXPECT_NEAR(position.x, 3.0f, 1e-4f);
    EXPECT_NEAR(position.y, 5.0f, 1e-4f);
    EXPECT_NEAR(rotation, 30.0f, 1e-4f);
    EXPECT_NEAR(scale.x, 1.0f, 1e-5f);
    EXPECT_NEAR(scale.y, 3.0f, 1e-5f);
  }
}

TEST_F(ObjectPoolTest, DestroyedEntitiesAreDroppedAndFailedCopiesGiveNothing) {
  Initialize();
  auto pool = BulletPool();
  Bullet* handedOut = pool->Spawn();
  engine::Object::DestroyImmediate(handedOut->gameObject());
  EXPECT_FALSE(pool->Despawn(handedOut));
  // An entity destroyed while handed out no longer counts as spawned, although it was never
  // returned.
  EXPECT_EQ(pool->SpawnedCount(), 0u);

  Bullet* freed = pool->Spawn();
  pool->Despawn(freed);
  engine::Object::DestroyImmediate(freed->gameObject());
  Bullet* fresh = pool->Spawn();
  ASSERT_NE(fresh, nullptr);
  // Serial 1 was destroyed while out and serial 2 while free, so the pool had to build a third
  // copy.
  EXPECT_EQ(fresh->serial, 3);  // the destroyed free one was passed over

  // This template builds without an error but adds no Bullet, so the spawn fails at the component
  // lookup; the broken template below fails earlier, inside its builder.
  auto noBullet = manager->GetPool<Bullet>(plain);
  EXPECT_EQ(noBullet->Spawn(), nullptr);
  EXPECT_TRUE(Logged("풀 아이템 생성 실패: Plain - Bullet 컴포넌트가 없습니다"));
  auto failing = manager->GetPool<Bullet>(broken);
  EXPECT_EQ(failing->Spawn(), nullptr);
  EXPECT_TRUE(Logged("풀 아이템 생성 실패: Broken - "));  // the engine logs the builder's own error
  // A frame passes before the count, so that removals put off to the end of a frame are done as
  // well.
  RunFrame();
  EXPECT_EQ(manager->PoolContainer()->childCount(), 1);  // `fresh`: nothing of the failed copies is left
}

TEST_F(ObjectPoolTest, ACrowdReturnedOutOfOrderKeepsTheHandingOutOrderOfTheRest) {
  // Enough entities that the handed-out list closes its holes several times over.
  Initialize();
  auto pool = BulletPool();
  std::vector<Bullet*> out;
  for (int32_t i = 0; i < 300; ++i) out.push_back(pool->Spawn());
  std::vector<int32_t> kept;
  for (int32_t i = 0; i < 300; ++i) {
    // Splits the 300 into three groups of 100: kept out, returned one by one, and destroyed
    // further down. The gaps are therefore spread over the whole list instead of lying at one end.
    if (i % 3 == 0) {
      kept.push_back(out[i]->serial);
    } else if (i % 3 == 1) {
      EXPECT_TRUE(pool->Despawn(out[i])) << i;
    }
  }
  // Every third-but-one is destroyed while out: passed over, never handed out again.
  for (int32_t i = 2; i < 300; i += 3) engine::Object::DestroyImmediate(out[i]->gameObject());
  // 300 handed out, less 100 returned and 100 destroyed, leaves the 100 in `kept`.
  EXPECT_EQ(pool->SpawnedCount(), kept.size());
  EXPECT_FALSE(pool->Despawn(out[2]));
  EXPECT_FALSE(pool->Despawn(out[1]));  // already back

  Notices().clear();
  pool->DespawnAll();
  Strings expected;
  // `kept` was filled in handing-out order, so reading it backwards gives the recall order that
  // must survive the closing of the gaps.
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) expected.push_back("despawn:" + std::to_string(*it));
  EXPECT_EQ(Notices(), expected);
  EXPECT_EQ(pool->SpawnedCount(), 0u);
  // 100 returned singly plus 100 recalled; the destroyed ones are not among them.
  EXPECT_EQ(pool->FreeCount(), 200u);
  // Draws out exactly the free ones. Had one of them been unusable, a new copy would have raised
  // `_serial` above 300.
  for (size_t i = 0; i < 200; ++i) EXPECT_NE(pool->Spawn(), nullptr);
  EXPECT_EQ(_serial, 300);  // the free ones came back out; nothing new was made
}

// An effect's pool at its live cap: three out, and at each hand-out the oldest comes back, for
// long enough that the handed-out list fills with holes and closes them many times over.
TEST_F(ObjectPoolTest, AFewOutAndTheOldestReturnedAtEachHandOutKeepTheirOrder) {
  Initialize();
  auto pool = BulletPool();
  std::deque<Bullet*> out;
  // The first four rounds each build a copy. From the fourth on, the oldest goes back in every
  // round and is the only free entity, so the next Spawn takes it and four copies last for all 500
  // rounds.
  for (int32_t i = 0; i < 500; ++i) {
    out.push_back(pool->Spawn());
    ASSERT_NE(out.back(), nullptr) << i;
    if (out.size() > 3) {
      ASSERT_TRUE(pool->Despawn(out.front())) << i;
      out.pop_front();
    }
  }
  EXPECT_EQ(pool->SpawnedCount(), 3u);
  EXPECT_EQ(pool->FreeCount(), 1u);
  EXPECT_EQ(_serial, 4) << "the returned ones were handed out again";
  Notices().clear();
  pool->DespawnAll();
  // The back of the deque is the newest hand-out and must be recalled first. Serials repeat in a
  // cycle here, so they are read from the entities and not worked out from the round.
  EXPECT_EQ(Notices(), (Strings{"despawn:" + std::to_string(out[2]->serial), "despawn:" + std::to_string(out[1]->serial),
                                "despawn:" + std::to_string(out[0]->serial)}));
}

TEST_F(ObjectPoolTest, EachBattleEndMessageRecallsEveryHandedOutEntity) {
  Initialize();
  auto pool = BulletPool();
  // Each message is a type of its own, so the calls are wrapped to let one loop body check all
  // three.
  const std::vector<std::function<void()>> publishers = {
      [&] { broker.PublishSafe(game::SceneUnloadMessage{}); },
      [&] { broker.PublishSafe(game::GameOverEventData{}); },
      [&] { broker.PublishSafe(game::StageCompletedMessage{}); },
  };
  for (size_t i = 0; i < publishers.size(); ++i) {
    Bullet* a = pool->Spawn();
    Bullet* b = pool->Spawn();
    // Moved out of the container, so the recall has to find it through the pool's own record and
    // not by walking the container's children.
    a->transform()->SetParent(nullptr);
    publishers[i]();
    EXPECT_EQ(pool->SpawnedCount(), 0u) << i;
    EXPECT_FALSE(a->gameObject()->activeSelf() || b->gameObject()->activeSelf()) << i;
    EXPECT_TRUE(AllParkedInactive()) << i;
  }
}

TEST_F(ObjectPoolTest, ForceStopDoesNothingBeforeInitialisationOrAfterCleanup) {
  // A pool can be fetched and used before the manager is initialised; only the bulk stop is
  // ignored until then.
  auto pool = BulletPool();
  pool->Spawn();
  manager->ForceStopAllPooledObjects();
  EXPECT_EQ(pool->SpawnedCount(), 1u);

  Initialize();
  manager->Cleanup();
  EXPECT_EQ(pool->SpawnedCount(), 0u);  // the cleanup's own stop
  EXPECT_EQ(manager->GetPoolCount(), 0);
  EXPECT_EQ(pellum::MainInstaller::TryResolve<game::IObjectPoolService>(), nullptr);
  // The manager has forgotten the pool, but the test's shared pointer keeps it working. Neither
  // the direct stop nor the message reaches it any more, so the entity stays out.
  pool->Spawn();
  manager->ForceStopAllPooledObjects();
  broker.PublishSafe(game::StageCompletedMessage{});
  EXPECT_EQ(pool->SpawnedCount(), 1u);
}

TEST_F(ObjectPoolTest, PrewarmAddsNewFreeEntitiesFiveAFrameWithoutNotices) {
  Initialize();
  auto pool = BulletPool();
  // Free entities already there stay free; prewarming adds new ones on top of them.
  pool->Despawn(pool->Spawn());
  // Drops the spawn and despawn notices of the line above, so that the list can show later whether
  // prewarming added any.
  Notices().clear();

  engine::Task<> prewarm = manager->PrewarmPoolAsync<Bullet>(bullet, 12);
  // The first five are made within the call itself, before it first waits. The twelve therefore
  // arrive as 5, 5 and 2, and two frames are enough to finish.
  EXPECT_EQ(pool->FreeCount(), 1u + 5u);
  RunFrame();
  EXPECT_EQ(pool->FreeCount(), 1u + 10u);
  EXPECT_FALSE(prewarm.IsCompleted());
  RunFrame();
  EXPECT_TRUE(prewarm.IsCompleted());
  EXPECT_EQ(pool->FreeCount(), 1u + 12u);
  // Prewarmed entities are parked directly, without passing through OnSpawn or OnDespawn.
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(AllParkedInactive());

  // With nothing to make, the task is complete on return; a null template ends just as early but
  // leaves an error in the log.
  EXPECT_TRUE(manager->PrewarmPoolAsync<Bullet>(bullet, 0).IsCompleted());
  EXPECT_EQ(pool->FreeCount(), 13u);
  EXPECT_TRUE(manager->PrewarmPoolAsync<Bullet>(nullptr, 3).IsCompleted());
  EXPECT_TRUE(Logged("ObjectPoolManager: null 프리팹으로 풀을 워밍업할 수 없습니다."));
}

TEST_F(ObjectPoolTest, PooledObjectReturnsItselfAndWithoutAPoolDestroysItself) {
  Initialize();
  auto pool = BulletPool();
  Bullet* pooled = pool->Spawn();
  EXPECT_TRUE(pooled->Despawn());
  EXPECT_FALSE(pooled->Despawn());
  // The only free entity is the one just returned, so this hands `pooled` out again and gives
  // ReleasePool something to return.
  pool->Spawn();
  Notices().clear();
  pooled->ReleasePool();
  EXPECT_EQ(Notices(), Strings{"despawn:1"});

  // Built straight from the template, so no pool knows it. Despawn only reports false and leaves
  // it alone, while ReleasePool removes it by the next frame, which the weak reference shows.
  Bullet* loose = engine::Object::Instantiate<Bullet>(*bullet);
  engine::Ref<Bullet> looseRef(loose);
  EXPECT_FALSE(loose->Despawn());
  loose->ReleasePool();
  RunFrame();
  EXPECT_FALSE(looseRef);

  // An entity that outlives its pool (the manager's cleanup forgot the pool, its last holder let
  // it go) has no pool any more and removes itself.
  manager->Cleanup();
  Bullet* away = pool->Spawn();
  // Without a parent, it cannot vanish along with one; its end below must come from its own
  // ReleasePool.
  away->transform()->SetParent(nullptr);
  engine::Ref<Bullet> awayRef(away);
  // This drops the last reference only because Cleanup ran earlier; otherwise the manager would
  // still hold the pool. The entity handed out survives its pool.
  pool.reset();
  ASSERT_TRUE(awayRef);
  EXPECT_FALSE(away->Despawn());
  away->ReleasePool();
  RunFrame();
  EXPECT_FALSE(awayRef);
}

TEST_F(ObjectPoolTest, PooledObjectLogsAMismatchedTypeAndAnEmptyPool) {
  // Names Bullet as its pooled type without being a Bullet, so its cast of itself fails as soon as
  // the component is added.
  class Mislabelled : public game::PooledObject<Bullet> {
    void OnSpawn() override {}
    void OnDespawn() override {}
  };
  auto* object = engine::GameObject::Create("Odd");
  auto* odd = object->AddComponent<Mislabelled>();
  EXPECT_TRUE(Logged("[PooledObject] Odd에서 Bullet로의 캐스팅 실패."));
  odd->Init(nullptr);
  EXPECT_TRUE(Logged("[PooledObject] Odd의 풀 초기화 실패: 풀이 null입니다"));
  // The refused null pool leaves it without one, so Despawn has nowhere to return it and reports
  // false.
  EXPECT_FALSE(odd->Despawn());
}

}  // namespace
