// A seeded run's battles start their draws from the seed, whatever the lobby drew before.

#include <gtest/gtest.h>

#include "engine/scene/SceneLoader.h"
#include "engine/util/Random.h"
#include "game/battle/stage/BattleSeed.h"
#include "game/scenes/SceneManager.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

class BattleSeedTest : public support::EngineTest {
 protected:
  void SetUp() override {
    support::EngineTest::SetUp();
    saved = engine::Random::Shared().GetState();
    auto& scenes = engine::SceneLoader::Get();
    // Each builder notes the draw its scene's first object would make.
    scenes.RegisterScene("Lobby", [this](engine::Scene&) { lobbyDraw = engine::Random::Shared().NextUInt(); });
    scenes.RegisterScene(SceneManager::GAME_SCENE, [this](engine::Scene&) {
      battleDraw = engine::Random::Shared().NextUInt();
      followerDraw = follower.NextUInt();
    });
  }
  void TearDown() override {
    BattleSeed::Unfollow(&follower);
    BattleSeed::Uninstall();
    engine::Random::Shared().SetState(saved);
    support::EngineTest::TearDown();
  }

  // The draws a battle's scene makes after the lobby drew `lobbyDraws` numbers.
  void PlayBattleAfter(int32_t lobbyDraws) {
    auto& scenes = engine::SceneLoader::Get();
    ASSERT_TRUE(scenes.LoadScene("Lobby"));
    for (int32_t i = 0; i < lobbyDraws; ++i) {
      engine::Random::Shared().NextUInt();
      follower.NextUInt();
    }
    ASSERT_TRUE(scenes.LoadScene(SceneManager::GAME_SCENE));
  }

  engine::Random::State saved;
  engine::Random follower{3};
  uint32_t lobbyDraw = 0, battleDraw = 0, followerDraw = 0;
};

TEST_F(BattleSeedTest, EveryBattleStartsFromTheSeedAndTheLobbyDoesNot) {
  BattleSeed::Install(engine::SceneLoader::Get(), 7);
  BattleSeed::Follow(&follower);
  const uint32_t first = engine::Random(7).NextUInt();

  PlayBattleAfter(1);
  EXPECT_EQ(battleDraw, first);
  EXPECT_EQ(followerDraw, first);
  const uint32_t lobbyBefore = lobbyDraw;
  PlayBattleAfter(40);
  EXPECT_EQ(battleDraw, first);
  EXPECT_EQ(followerDraw, first);
  // The lobby goes on from where the battle left the source.
  EXPECT_NE(lobbyDraw, lobbyBefore);
}

TEST_F(BattleSeedTest, WithoutASeedOrOnceUninstalledTheDrawsGoOn) {
  engine::Random::Shared().InitState(7);
  const uint32_t first = engine::Random(7).NextUInt();
  PlayBattleAfter(0);
  EXPECT_NE(battleDraw, first);  // the lobby's builder drew first

  BattleSeed::Install(engine::SceneLoader::Get(), 7);
  BattleSeed::Uninstall();
  EXPECT_FALSE(BattleSeed::Seed().has_value());
  PlayBattleAfter(0);
  EXPECT_NE(battleDraw, first);
}

}  // namespace
}  // namespace game
