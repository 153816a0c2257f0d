// The guild raid's opening on the manual clock: the boss entrance (its 8 s real-time cap, an
// entrance that ends early, no spawner, no animator, the time scale at 1 meanwhile and restored
// after, and the guild-boss scene's own spawner and boss 50101's entrance), then the two opening card rounds of four cards, each waiting for its pick.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/util/Json.h"
#include "engine/scene/SceneLoader.h"
#include "game/battle/bosses/BossTemplates.h"
#include "game/battle/bosses/GuildRaidBossEntranceSpawner.h"
#include "game/battle/cards/CardTestSupport.h"
#include "game/scenes/GameModeConfigurators.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneManager.h"

namespace game::cardtest {
namespace {

constexpr const char* kEntrancePath = "Test/GuildRaidEntrance";

class GuildRaidOpeningTest : public CardTest {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    RunStage(9001);
  }
  // Five spawn cards: an opening round offers four of them.
  void EnoughCards() {
    UseCards({Card(201, ECardType::Spawn, EUnitType::Turret), Card(301, ECardType::Spawn, EUnitType::DrFrost),
              Card(401, ECardType::Spawn, EUnitType::Vessel), Card(501, ECardType::Spawn, EUnitType::Dragoon),
              Card(601, ECardType::Spawn, EUnitType::Archon)});
  }
  // A spawner in the scene whose boss-50101 entrance has an animator playing a clip of `seconds`
  // once (none: an animator without a clip; negative: no animator at all).
  GuildRaidBossEntranceSpawner* PlaceSpawner(float seconds) {
    std::shared_ptr<const engine::AnimatorController> controller;
    if (seconds > 0.0f) {
      const auto doc = engine::json::Json{
          {"clips", {{{"name", "Enter"}, {"length", seconds}, {"loop", false}}}},
          {"states", {{{"name", "Enter"}, {"clip", "Enter"}}}},
          {"defaultState", "Enter"}};
      controller = engine::AnimatorController::FromJson(doc);
    }
    const bool withAnimator = seconds >= 0.0f;
    engine::Templates::Register(kEntrancePath, [controller, withAnimator](engine::GameObject& root) {
      if (!withAnimator) return;
      auto* animator = root.AddComponent<engine::Animator>();
      if (controller) animator->SetRuntimeAnimatorController(controller);
    });
    auto registry = std::make_shared<GuildBossUIPrefabRegistrySO>();
    GuildBossUIPrefabEntry entry;
    entry._guildBossId = GuildRaidModeConfigurator::FALLBACK_RAID_BOSS_ID;
    entry._entrancePrefab = kEntrancePath;
    registry->_entries.push_back(entry);
    auto* spawner = engine::GameObject::Create("EntranceRoot")->AddComponent<GuildRaidBossEntranceSpawner>();
    spawner->_registry = registry;
    return spawner;
  }
  // Seconds of real time until the task completed (frames of 1/60 s), or -1 past `limit`.
  static constexpr float kStep = 1.0f / 60.0f;
  float SecondsUntilDone(const engine::Task<>& task, float limit = 10.0f) {
    float elapsed = 0.0f;
    while (!task.IsCompleted() && elapsed < limit) {
      RunFrames(1, kStep);
      elapsed += kStep;
    }
    return task.IsCompleted() ? elapsed : -1.0f;
  }

  GuildRaidModeConfigurator configurator;
};

// Without a way to play the entrance the opening waits exactly 8 s; an entrance that plays once
// ends it then, one that never ends is cut at 8 s. The battle speed comes back afterwards.
TEST_F(GuildRaidOpeningTest, TheEntranceEndsWhenItHasPlayedOnceAndAtEightSecondsAtMost) {
  struct Case {
    const char* name;
    bool spawner;
    float clipSeconds;
    float expected;
  };
  for (const Case& c : {Case{"no spawner", false, 0.0f, 8.0f}, Case{"no animator", true, -1.0f, 8.0f},
                        Case{"an entrance of 1.5 s", true, 1.5f, 1.5f}, Case{"a clip that never ends", true, 0.0f, 8.0f}}) {
    SCOPED_TRACE(c.name);
    GuildRaidBossEntranceSpawner* spawner = c.spawner ? PlaceSpawner(c.clipSeconds) : nullptr;
    engine::Time::SetTimeScale(0.5f);
    engine::Task<> opening = configurator.OnBeforeGameStartAsync(nullptr);  // no cards: no round
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the entrance runs at speed 1";
    const float took = SecondsUntilDone(opening);
    ASSERT_GE(took, 0.0f);
    EXPECT_NEAR(took, c.expected, 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    if (spawner != nullptr) {
      EXPECT_NE(spawner->Spawned(), nullptr) << "boss 50101's entrance without a guild";
      engine::Object::DestroyImmediate(spawner->gameObject());
    }
    EXPECT_EQ(Screen(), nullptr);
  }
}

// The guild-boss scene as the game builds it: its spawner places boss 50101's entrance, and the
// opening ends once the entrance clip has played, long before the 8 s cap.
TEST_F(GuildRaidOpeningTest, TheGuildBossSceneOpensWithTheBossEntranceAndWaitsForItsClip) {
  GameScenes::RegisterAll(engine::SceneLoader::Get());
  engine::SceneLoader::Get().LoadScene(SceneManager::GUILD_BOSS_SCENE);
  RunFrames(2);
  GuildRaidBossEntranceSpawner* spawner = GuildRaidModeConfigurator::FindEntranceSpawner();
  ASSERT_NE(spawner, nullptr);
  engine::Task<> opening = configurator.OnBeforeGameStartAsync(nullptr);
  const float took = SecondsUntilDone(opening);
  EXPECT_NEAR(took, BossTemplates::STELLA_ENTRANCE_LENGTH, 0.1f);
  ASSERT_NE(spawner->Spawned(), nullptr);
  EXPECT_EQ(spawner->Spawned()->transform()->position(), engine::Vector2{}) << "where the boss will stand";
  auto* animator = spawner->Spawned()->GetComponentInChildren<engine::Animator>(true);
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(BossTemplates::STELLA_ENTRANCE_STATE));
  auto* look = spawner->Spawned()->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->sortingLayerName(), GameScenes::BACKGROUND_SORTING_LAYER) << "under the boss that takes its place";
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[GuildRaidBossEntranceSpawner]"));
}

TEST_F(GuildRaidOpeningTest, TheFirstSpawnerInRootOrderIsFoundAlsoUnderAnInactiveRoot) {
  EXPECT_EQ(GuildRaidModeConfigurator::FindEntranceSpawner(), nullptr);
  engine::GameObject* hidden = engine::GameObject::Create("HiddenRoot");
  engine::GameObject* child = engine::GameObject::Create("Child");
  child->transform()->SetParent(hidden->transform(), false);
  auto* first = child->AddComponent<GuildRaidBossEntranceSpawner>();
  hidden->SetActive(false);
  engine::GameObject::Create("Later")->AddComponent<GuildRaidBossEntranceSpawner>();
  EXPECT_EQ(GuildRaidModeConfigurator::FindEntranceSpawner(), first);
}

// Two rounds of four cards: each waits on the open card screen until the pick closes it.
TEST_F(GuildRaidOpeningTest, TwoRoundsOfFourCardsEachWaitForThePick) {
  EnoughCards();
  PlaceSpawner(0.5f);
  engine::Task<> opening = configurator.OnBeforeGameStartAsync(nullptr);
  for (int32_t round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 120));
    RunFrames(30);
    EXPECT_FALSE(opening.IsCompleted()) << "the round waits for the pick";
    EXPECT_TRUE(Screen()->IsSelectionActive());
    ui().Hide<CardSelectionUI>();  // the pick: the screen closes and says so
    RunFrames(2);
  }
  ASSERT_TRUE(RunUntil([&] { return opening.IsCompleted(); }, 120));
  EXPECT_TRUE(opening.IsSucceeded());
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[GuildRaidModeConfigurator]"));
}

// The battle left while the first round waits (its managers go before the scene): the closing screen
// ends the round, and no second round asks the gone battle for cards.
TEST_F(GuildRaidOpeningTest, ABattleLeftDuringARoundEndsTheOpening) {
  EnoughCards();
  PlaceSpawner(0.5f);
  engine::Task<> opening = configurator.OnBeforeGameStartAsync(nullptr);
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 120));
  RunFrames(30);
  engine::Object::DestroyImmediate(slots->gameObject());
  slots = nullptr;
  ui().Hide<CardSelectionUI>();
  ASSERT_TRUE(RunUntil([&] { return opening.IsCompleted(); }, 120));
  EXPECT_TRUE(opening.IsSucceeded());
  RunFrames(5);
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "UnitSpawnManager를 찾을 수 없습니다."));
}

// A card screen that does not open is logged with its round and does not hold the opening up.
TEST_F(GuildRaidOpeningTest, ACardScreenThatDoesNotOpenIsLoggedPerRound) {
  EnoughCards();
  PlaceSpawner(0.5f);
  engine::Templates::Register("UI/CardSelectionUI", [](engine::GameObject& root) { root.AddComponent<engine::RectTransform>(); });
  engine::Task<> opening = configurator.OnBeforeGameStartAsync(nullptr);
  ASSERT_TRUE(RunUntil([&] { return opening.IsCompleted(); }, 120));
  EXPECT_TRUE(opening.IsSucceeded());
  for (const char* round : {"1", "2"}) {
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, std::string("[GuildRaidModeConfigurator] 라운드 ") + round +
                                                    ": CardSelectionUI Show 실패(null) - 대기 건너뜀"));
  }
}

}  // namespace
}  // namespace game::cardtest
