// Target detection: the 0.1 s distance cache (a new enemy is out of range until it expires),
// the nearest choice with ties to the earlier registration, the priority classes (a punching
// bag counts as a boss, a raid boss as a normal enemy), the stealth filter and the registry's
// own rules.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyTestSupport.h"

namespace game::enemytest {
namespace {

// Detection that runs in the test's scene; the Vordan stands at the origin.
class TestDetection : public DetectionManager {
 protected:
  bool CanUpdateDetection() const override { return true; }
};

class DetectionTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    detection = std::make_shared<TestDetection>();
    Await(detection->InitializeAsync());
  }
  void TearDown() override {
    detection->Cleanup();
    EnemyTest::TearDown();
  }
  BaseEnemyController* Add(int32_t id, EEnemyType type, engine::Vector2 at) {
    BaseEnemyController* enemy = Spawn(Row(id, type), at);
    detection->RegisterEnemy(enemy);
    return enemy;
  }
  std::shared_ptr<TestDetection> detection;
};

TEST_F(DetectionTest, ANewEnemyIsOutOfRangeUntilItsCachedDistanceExpires) {
  BaseEnemyController* enemy = Add(1, EEnemyType::Normal, {0.0f, 3.0f});
  EXPECT_TRUE(detection->GetEnemiesInRange(5.0f).empty());
  EXPECT_EQ(detection->GetNearestEnemyFromPosition({0.0f, 3.0f}, 1.0f, false), enemy);  // position-based: at once
  RunFor(0.12f);
  EXPECT_EQ(detection->GetEnemiesInRange(5.0f).size(), 1u);
  EXPECT_FLOAT_EQ(detection->GetDistanceToBase(enemy), 3.0f);
  enemy->transform()->SetPosition({0.0f, 10.0f});
  EXPECT_FLOAT_EQ(detection->GetDistanceToBase(enemy), 3.0f);  // lags up to 0.1 s
  RunFor(0.12f);
  EXPECT_FLOAT_EQ(detection->GetDistanceToBase(enemy), 10.0f);
}

// A new enemy made where a freed one lay (the allocator hands the place out again) is a new
// enemy: it does not take the freed one's cached distance.
TEST_F(DetectionTest, ANewEnemyWhereAFreedOneLayStartsWithoutItsCachedDistance) {
  BaseEnemyController* near = Add(1, EEnemyType::Normal, {0.0f, 3.0f});
  RunFor(0.12f);
  ASSERT_EQ(detection->GetEnemiesInRange(5.0f).size(), 1u);
  const void* place = near;
  engine::Object::DestroyImmediate(near->gameObject());
  BaseEnemyController* far = Add(2, EEnemyType::Normal, {0.0f, 30.0f});
  if (static_cast<const void*>(far) != place) GTEST_SKIP() << "the allocator did not hand the place out again";
  EXPECT_TRUE(detection->GetEnemiesInRange(5.0f).empty());
  EXPECT_EQ(detection->GetNearestEnemy(5.0f, false), nullptr);
  RunFor(0.12f);
  EXPECT_FLOAT_EQ(detection->GetDistanceToBase(far), 30.0f);
}

// The clean-up drops the cached distances of enemies that are gone, not of enemies that merely
// left the registry: a live enemy taken out of it (devoured, in ambush) keeps its distance for
// its 0.1 s.
TEST_F(DetectionTest, TheCleanUpKeepsTheCachedDistanceOfALiveUnregisteredEnemy) {
  BaseEnemyController* enemy = Add(1, EEnemyType::Normal, {0.0f, 3.0f});
  RunFor(0.12f);
  detection->UnregisterEnemy(enemy);
  // Runs frames until a clean-up ran in the last one (it drops a deactivated probe).
  auto untilCleanUp = [&] {
    BaseEnemyController* probe = Add(99, EEnemyType::Normal, {0.0f, 50.0f});
    probe->gameObject()->SetActive(false);
    for (int32_t frame = 0; frame < 20; ++frame) {
      RunFrames(1);
      const std::vector<BaseEnemyController*>& listed = detection->DetectedEnemies();
      if (std::find(listed.begin(), listed.end(), probe) == listed.end()) return true;
    }
    return false;
  };
  ASSERT_TRUE(untilCleanUp());
  RunFrames(1, 0.05f);
  EXPECT_FLOAT_EQ(detection->GetDistanceToBase(enemy), 3.0f);  // measured 0.05 s after a clean-up
  enemy->transform()->SetPosition({0.0f, 10.0f});
  ASSERT_TRUE(untilCleanUp());  // the next one, less than 0.1 s after the measure
  EXPECT_FLOAT_EQ(detection->GetDistanceToBase(enemy), 3.0f);
  RunFor(0.12f);
  EXPECT_FLOAT_EQ(detection->GetDistanceToBase(enemy), 10.0f);
}

TEST_F(DetectionTest, TiesGoToTheEarlierRegistrationAndPriorityPrefersBossesThenElites) {
  BaseEnemyController* first = Add(1, EEnemyType::Normal, {1.0f, 2.0f});
  BaseEnemyController* twin = Add(2, EEnemyType::Normal, {-1.0f, 2.0f});
  BaseEnemyController* raid = Add(3, EEnemyType::RaidBoss, {0.0f, -1.0f});
  RunFor(0.12f);
  EXPECT_EQ(detection->GetNearestEnemyFromPosition({0.0f, 2.0f}, 9.0f, false), first);  // first of the tie
  EXPECT_EQ(detection->GetNearestEnemy(9.0f, false, engine::Vector2{0.0f, 2.0f}), first);
  EXPECT_EQ(detection->GetPriorityTarget(9.0f, false, true), raid);  // a raid boss is a normal enemy
  (void)twin;

  BaseEnemyController* elite = Add(4, EEnemyType::Elite, {0.0f, 4.0f});
  BaseEnemyController* bag = Add(5, EEnemyType::PunchingBag, {0.0f, 8.0f});
  RunFor(0.12f);
  EXPECT_EQ(detection->GetPriorityTarget(9.0f, false, true, {0.0f, 2.0f}), bag);  // far, but a boss
  EXPECT_EQ(detection->GetPriorityTarget(7.0f, false, true, {0.0f, 2.0f}), elite);  // the bag is beyond range
  // Priority off: the enemy nearest the origin among those in range of the Vordan.
  EXPECT_EQ(detection->GetPriorityTarget(9.0f, false, false, {0.0f, 7.5f}), bag);
  EXPECT_EQ(detection->GetNearestPriorityEnemyFromPosition({0.0f, 0.0f}, 5.0f, false), elite);
}

TEST_F(DetectionTest, TheRegistryHoldsAnEnemyOnceAndDropsTheDead) {
  EXPECT_TRUE(detection->GetEnemiesInRange(99.0f).empty());
  EXPECT_EQ(detection->GetPriorityTarget(99.0f, false, true), nullptr);
  BaseEnemyController* enemy = Add(1, EEnemyType::Normal, {0.0f, 1.0f});
  detection->RegisterEnemy(enemy);
  EXPECT_EQ(detection->DetectedEnemies().size(), 1u);
  const std::vector<BaseEnemyController*>& kept = detection->DetectedEnemies();
  BaseEnemyController* other = Add(2, EEnemyType::Normal, {0.0f, 2.0f});
  EXPECT_EQ(kept.size(), 1u);  // a list handed out is never changed by registration
  EXPECT_EQ(detection->DetectedEnemies().size(), 2u);
  EXPECT_TRUE(detection->IsEnemyDetected(other, false));
  other->CurrentHealth = 0.0f;
  EXPECT_TRUE(detection->IsEnemyDetected(other, false));  // health is not tested here
  RunFor(0.12f);
  EXPECT_FALSE(detection->IsEnemyDetected(other, false));  // the update dropped it
  detection->UnregisterEnemy(other);
  detection->UnregisterEnemy(enemy);
  EXPECT_TRUE(detection->GetDetectedEnemiesSnapshot(true).empty());

  engine::GameObject* object = engine::GameObject::Create("Uninitialised");
  detection->RegisterEnemy(object->AddComponent<BaseEnemyController>());
  EXPECT_TRUE(detection->DetectedEnemies().empty());
}

// An enemy destroyed while still registered is gone from the next list at once, before the
// periodic update, so no caller walks into a freed enemy.
TEST_F(DetectionTest, AnEnemyDestroyedWhileRegisteredLeavesTheNextListAtOnce) {
  BaseEnemyController* gone = Add(1, EEnemyType::Normal, {0.0f, 1.0f});
  BaseEnemyController* kept = Add(2, EEnemyType::Normal, {0.0f, 2.0f});
  ASSERT_EQ(detection->DetectedEnemies().size(), 2u);
  engine::Object::DestroyImmediate(gone->gameObject());
  EXPECT_EQ(detection->DetectedEnemies(), std::vector<BaseEnemyController*>{kept});
}

// A stealthed enemy is invisible to every query of a caller that cannot detect stealth, the
// registry check included; a caller that can sees it like any other.
TEST_F(DetectionTest, AStealthedEnemyIsSeenOnlyByCallersThatDetectStealth) {
  BaseEnemyController* hidden = SpawnStealthed(Row(1), {0.0f, 2.0f});
  detection->RegisterEnemy(hidden);
  ASSERT_TRUE(hidden->IsStealthed());
  RunFor(0.12f);
  const engine::Vector2 at{0.0f, 2.0f};
  for (const bool sees : {false, true}) {
    SCOPED_TRACE(sees ? "detects stealth" : "cannot detect stealth");
    BaseEnemyController* expected = sees ? hidden : nullptr;
    const size_t count = sees ? 1u : 0u;
    EXPECT_EQ(detection->GetDetectedEnemiesSnapshot(sees).size(), count);
    EXPECT_EQ(detection->GetEnemiesInRange(9.0f, sees).size(), count);
    EXPECT_EQ(detection->HasAnyEnemyInRange(9.0f, sees), sees);
    EXPECT_EQ(detection->GetNearestEnemy(9.0f, sees), expected);
    EXPECT_EQ(detection->GetNearestEnemy(9.0f, sees, at), expected);
    EXPECT_EQ(detection->GetNearestEnemyFromPosition(at, 9.0f, sees), expected);
    EXPECT_EQ(detection->GetEnemiesInRangeFromPosition(at, 9.0f, sees).size(), count);
    EXPECT_EQ(detection->GetNearestPriorityEnemyFromPosition(at, 9.0f, sees), expected);
    EXPECT_EQ(detection->GetPriorityTarget(9.0f, sees, true), expected);
    EXPECT_EQ(detection->GetPriorityTarget(9.0f, sees, true, at), expected);
    EXPECT_EQ(detection->IsEnemyDetected(hidden, sees), sees);
  }
  EXPECT_EQ(detection->DetectedEnemies().size(), 1u);  // the unfiltered list still holds it
}

TEST_F(DetectionTest, TheMaximumRangeOnlyGrows) {
  const float start = detection->MaxDetectionRange();
  detection->UpdateMaxDetectionRange(start - 1.0f);
  EXPECT_FLOAT_EQ(detection->MaxDetectionRange(), start);
  detection->UpdateMaxDetectionRange(start + 5.0f);
  EXPECT_FLOAT_EQ(detection->MaxDetectionRange(), start + 5.0f);
}

}  // namespace
}  // namespace game::enemytest
