// The boss base on the manual clock: the one-threshold phase rule (one call for 80 % to 10 %,
// none for the killing blow, minion hits seen at the next boss-form hit, a healed boss crossing
// again), the entrance of 3 s of unscaled time that also runs at time scale 0, the spawn order of
// the enemy manager (banner, entrance, registration, logic; no banner for a punching bag), the
// forced stop and the knockback immunity.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/Template.h"
#include "engine/time/Clock.h"
#include "game/battle/bosses/BaseBossController.h"
#include "game/battle/bosses/BossTestSupport.h"

namespace game::enemytest {
namespace {

// Drives bosses through damage, entrance, forced stop and spawning, using small subclasses that
// record what the base class calls. PhaseBoss keeps the health share passed to each phase change
// and exposes protected state. For the spawn order, the manager, the boss and a broker handler all
// append to one shared list of steps, reached through a global pointer that must be set before a
// boss spawns.
class PhaseBoss : public BaseBossController {
 public:
  PhaseBoss() { _hasMultiplePhases = true; }
  void OnPhaseChange(float healthPercentage) override {
    BaseBossController::OnPhaseChange(healthPercentage);
    changes.push_back(healthPercentage);
  }
  float Remembered() const { return _previousHealthPercentage; }
  bool TokenCancelled() const { return BossToken().IsCancellationRequested(); }
  std::vector<float> changes;
};

using BossBaseTest = BossTest;

TEST_F(BossBaseTest, ThePhaseChangesOncePerDownwardCrossingOfItsOneThreshold) {
  // A heal above 0 takes precedence and makes the step a pure heal; otherwise the minion flag
  // picks the damage overload.
  struct Hit {
    float damage;
    bool minion = false;
    float heal = 0.0f;
  };
  struct Case {
    const char* name;
    std::vector<Hit> hits;
    std::vector<float> changes;
    int32_t phase;
  };
  // Health starts at 100, so damage reads as per cent. In the last case 60 damage leaves 40 and
  // records 0.4, the heal raises health to 90, 5 damage leaves 85 without a change, and 50 more
  // leaves 35 and records 0.35. Two changes take the phase from 1 to 3.
  const std::vector<Case> cases = {
      {"80 % to 10 % in one hit", {{20.0f}, {70.0f}}, {0.1f}, 2},
      {"the killing blow", {{100.0f}}, {}, 1},
      {"minion hits are seen at the next boss hit", {{70.0f, true}, {10.0f}}, {0.2f}, 2},
      {"healing alone does not cross", {{60.0f}, {0.0f, false, 50.0f}, {5.0f}, {50.0f}}, {0.4f, 0.35f}, 3},
  };
  for (const Case& c : cases) {
    // The pointer difference is the case's index, giving the ids 900 to 903. It works only because
    // c is a reference into the vector; a copy would have an unrelated address.
    auto* boss = Spawn<PhaseBoss>(Row(900 + static_cast<int32_t>(&c - cases.data()), EEnemyType::Boss, 100.0f));
    for (const Hit& hit : c.hits) {
      if (hit.heal > 0.0f) {
        boss->Heal(hit.heal);
      } else if (hit.minion) {
        boss->TakeDamage(hit.damage, EUnitRaceType::Human, 2401, engine::Vector2{});
      } else {
        boss->TakeDamage(hit.damage, EUnitRaceType::Human, engine::Vector2{});
      }
    }
    EXPECT_EQ(boss->changes.size(), c.changes.size()) << c.name;
    // Bounded by both lists, so a missing change is reported by the size check above and not by
    // reading past the end.
    for (size_t i = 0; i < c.changes.size() && i < boss->changes.size(); ++i) {
      EXPECT_NEAR(boss->changes[i], c.changes[i], 1e-5f) << c.name;
    }
    EXPECT_EQ(boss->CurrentPhase(), c.phase) << c.name;
    // The killing blow triggers no phase change, yet the remembered share must still follow the
    // health down to 0.
    if (std::string(c.name) == "the killing blow") {
      EXPECT_FLOAT_EQ(boss->Remembered(), 0.0f);
    }
  }
  auto* single = Spawn<PhaseBoss>(Row(950, EEnemyType::Boss, 100.0f));
  // With the flag off, a drop from 100 to 10 that would otherwise count as a crossing must leave
  // the phase alone.
  single->_hasMultiplePhases = false;
  single->TakeDamage(90.0f, EUnitRaceType::Human, engine::Vector2{});
  EXPECT_TRUE(single->changes.empty());
  EXPECT_EQ(single->CurrentPhase(), 1);
  // A maximum health that reads 0 gives no ratio to cross.
  auto* unmeasured = Spawn<PhaseBoss>(Row(951, EEnemyType::Boss, 100.0f));
  unmeasured->FinalMaxHealth = 0.0f;
  unmeasured->TakeDamage(10.0f, EUnitRaceType::Human, engine::Vector2{});
  // The damage itself still lands, 100 to 90; only the phase check is skipped.
  EXPECT_FLOAT_EQ(unmeasured->CurrentHealth, 90.0f);
  EXPECT_TRUE(unmeasured->changes.empty());
  EXPECT_EQ(unmeasured->CurrentPhase(), 1);
}

TEST_F(BossBaseTest, TheEntranceTakesThreeSecondsOfUnscaledTimeAndEndsWithoutCameraAtZeroFour) {
  auto* boss = Spawn<PhaseBoss>(Row(900, EEnemyType::Boss), EnemyManager::GetOffScreenSpawnPosition());
  const engine::Vector2 target = boss->GetDesiredSpawnPosition();
  EXPECT_EQ(target, (engine::Vector2{0.0f, 4.0f}));
  // Game time stands still from here on, so the entrance can finish only if it runs on unscaled
  // time.
  engine::Time::SetTimeScale(0.0f);
  auto entrance = boss->PlayEnterAnimationAsync(target);
  RunFor(1.5f);
  EXPECT_FALSE(boss->IsBossReady);
  EXPECT_NEAR(boss->transform()->localScale().x, BaseBossController::ENTRANCE_SCALE, 0.02f);
  // The checks bracket the duration: after 1.5 + 1.4 = 2.9 s the task is still running, and after
  // another 0.2 s, at 3.1 s, it is done.
  RunFor(1.4f);
  EXPECT_FALSE(entrance.IsCompleted());
  RunFor(0.2f);
  EXPECT_TRUE(entrance.IsCompleted());
  EXPECT_TRUE(boss->IsBossReady);
  EXPECT_NEAR(boss->Position().y, 4.0f, 1e-4f);
  EXPECT_NEAR(boss->transform()->localScale().x, 1.0f, 1e-4f);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(BossBaseTest, AForcedStopClearsTheFlagsCancelsTheTokenAndKnockbackNeverMovesABoss) {
  auto* boss = Spawn<PhaseBoss>(Row(900, EEnemyType::Boss), {0.0f, 3.0f});
  Await(boss->StartBossLogicAsync());
  // No entrance is played in this test, so the ready flag is set by hand; otherwise the check that
  // the stop clears it would prove nothing.
  boss->IsBossReady = true;
  EXPECT_TRUE(boss->IsBossLogicActive());
  boss->ApplyKnockback({0.0f, 1.0f}, 5.0f);
  RunFor(0.5f);
  EXPECT_EQ(boss->Position(), (engine::Vector2{0.0f, 3.0f}));
  EXPECT_FALSE(boss->IsKnockbackActive());
  boss->ForceBossStop();
  EXPECT_FALSE(boss->IsBossLogicActive());
  EXPECT_FALSE(boss->IsBossReady);
  EXPECT_TRUE(boss->TokenCancelled());
}

// Records the steps of a boss spawn in their order.
std::vector<std::string>* g_steps = nullptr;

class RecordingEnemyManager : public EnemyManager {
 protected:
  // Replaces the base method without calling it, so the step is recorded and no banner screen is
  // needed.
  void ShowBossNotification() override { g_steps->push_back("banner"); }
};

class OrderBoss : public BaseBossController {
 public:
  // The second step is recorded only after the base entrance has been awaited to its end, so a
  // registration that came too early would show up between the two entries.
  engine::Task<> PlayEnterAnimationAsync(engine::Vector2 target) override {
    g_steps->push_back("entrance");
    co_await BaseBossController::PlayEnterAnimationAsync(target);
    g_steps->push_back("entered");
  }
  engine::Task<> StartBossLogicAsync() override {
    g_steps->push_back("logic");
    co_await BaseBossController::StartBossLogicAsync();
  }
};

TEST_F(BossBaseTest, ABossSpawnsUnderItsBannerEntersAndOnlyThenIsRegisteredAndStarted) {
  std::vector<std::string> steps;
  g_steps = &steps;
  for (int32_t id : {900, 901}) {
    // Both ids get a template that carries OrderBoss, which is how the manager's own spawn path
    // ends up creating the recording boss.
    engine::Templates::Register(BossTemplates::BossPath(id), [](engine::GameObject& root) {
      root.AddComponent<OrderBoss>();
    });
  }
  auto* manager = Enemies<RecordingEnemyManager>({{900, 3, 200.0f}, {901, 4, 200.0f}});
  broker.Subscribe<EnemySpawnedMessage>(&steps, [&steps](const EnemySpawnedMessage&) { steps.push_back("registered"); });

  // The wait covers the whole entrance: at 60 frames a second its 3 s take 180 frames, more than
  // the default limit of 120.
  auto boss = Await(manager->SpawnBossAsync(900), 400);
  ASSERT_TRUE(boss);
  EXPECT_EQ(steps, (std::vector<std::string>{"banner", "entrance", "entered", "registered", "logic"}));
  EXPECT_TRUE(dynamic_cast<OrderBoss*>(boss.Get())->IsBossLogicActive());
  EXPECT_EQ(manager->AliveBossCount(), 1);

  // The list is shared by both spawns and is emptied so that the second comparison sees only its
  // own steps.
  steps.clear();
  auto bag = Await(manager->SpawnBossAsync(901), 400);
  ASSERT_TRUE(bag);
  EXPECT_EQ(steps, (std::vector<std::string>{"entrance", "entered", "registered", "logic"}));
  broker.Unsubscribe<EnemySpawnedMessage>(&steps);
  // The pointer refers to a local vector, so it is cleared before that vector goes out of scope.
  g_steps = nullptr;
}

}  // namespace
}  // namespace game::enemytest
