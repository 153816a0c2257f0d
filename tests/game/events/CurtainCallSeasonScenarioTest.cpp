// The curtain-call event against the in-process peer over real HTTP: a fresh account enters the
// calendar's season 2, plays one-ticket games until it holds points, reads its rank, then the
// peer's clock moves into season 3 and the account enters again and claims the previous season's
// reward. Seeded draws, the manual clock.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>

#include "engine/util/Random.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/CurtainCallMiniGameService.h"
#include "game/events/curtaincall/CurtainCallPassService.h"
#include "game/events/curtaincall/CurtainCallRankingService.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/server/PipelineFixture.h"

namespace {

// The two instants lie 28 days apart (2,419,200,000 ms), so moving the peer's clock from one to
// the other skips the season change itself.
constexpr int64_t SEASON2_MID_MS = 1'739'750'400'000;  // 2025-02-17, inside the calendar's season 2
constexpr int64_t SEASON3_MID_MS = 1'742'169'600'000;  // 2025-03-17, inside season 3

std::shared_ptr<game::EventScheduleSO> CurtainCallSeason(int32_t season) {
  auto row = std::make_shared<game::EventScheduleSO>();
  row->index = 4000 + season;
  row->eventType = game::EEventType::CurtainCall;
  row->seasonNumber = season;
  return row;
}

// Runs the real manager and wallet against the peer. The locator holds plain pointers to both, so
// they are owned here and must outlive each use through it.
class CurtainCallSeasonScenario : public test_server::PipelineTest {
 protected:
  void SetUp() override {
    PipelineTest::SetUp();
    peer->SetServerTimeMs(SEASON2_MID_MS);
    LoginAsGuest();
    // The locator bound by the base set-up is remembered and unbound first, so that the test's own
    // one can take its place; TearDown binds it again.
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    wallet = std::make_shared<game::CurrencyManager>();
    wallet->UseRandom(&random);
    manager = std::make_shared<game::CurtainCallManager>();
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ResourceManager>(game::FindRootManager<game::ResourceManager>());
    locator.Put<game::ServerManager>(server);
    locator.Put<game::CurrencyManager>(wallet.get());
    locator.Put<game::CurtainCallManager>(manager.get());
    // Started last, so that everything the manager may look up is already in the locator.
    Await(manager->InitializeAsync());
  }
  void TearDown() override {
    // The manager stops while wallet and locator still exist, and a few frames let its unawaited
    // work finish before it is freed.
    manager->Cleanup();
    PumpFrames(5);
    manager.reset();
    wallet.reset();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    PipelineTest::TearDown();
  }

  test_meta::TestLocator locator;
  // One seeded generator serves both the wallet and the mini game, so the order in which they draw
  // is part of the reproducible run.
  engine::Random random{7};
  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<game::CurtainCallManager> manager;

 private:
  game::IServiceLocator* _rootLocator = nullptr;
};

TEST_F(CurtainCallSeasonScenario, EntersPlaysRanksAndClaimsThePreviousSeason) {
  Await(manager->TryEnterFromScheduleAsync(CurtainCallSeason(2)));
  ASSERT_TRUE(manager->IsEventActive());
  EXPECT_EQ(manager->CurrentSeasonId(), 2);
  EXPECT_EQ(manager->GetSaveData()->ccSeasonLastEntered, 2);

  game::CurtainCallMiniGameService& games = *manager->MiniGameService();
  games.UseRandom(&random);
  ASSERT_TRUE(wallet->ModifyCurrency(game::ECurrencyType::CurtainCallCurrency, 100, false, false, "test"));
  int32_t played = 0;
  // A game may pay no points, hence a loop. Fifty one-ticket games cost at most 50 of the 100
  // tickets, so the bound ends the loop before the tickets do.
  while (games.GetCurrentPoint() <= 0 && played < 50) {
    ASSERT_TRUE(Await(games.StartGameAsync(1)));
    // StartGameAsync leaves this flag set; with no game screen here, the test clears it by hand.
    manager->GetSaveData()->ccMiniGameInProgress = false;
    ASSERT_TRUE(Await(games.ResolveAndApplyRewardAsync(0, 1)).has_value());
    ++played;
  }
  PumpFrames(10);  // the point sync goes out unawaited
  // XP and points are read before the clock moves, because the claim later empties both.
  const int32_t xp = manager->PassService()->GetProgress().CurrentXP;
  const int32_t points = games.GetCurrentPoint();
  EXPECT_EQ(games.PendingSyncPoint(), 0);
  auto [mine, rows] = Await(manager->RankingService()->GetRankAsync(0));
  ASSERT_TRUE(mine.has_value() && rows.has_value());
  EXPECT_EQ(mine->minigame_point, points);

  peer->SetServerTimeMs(SEASON3_MID_MS);
  Await(manager->TryEnterFromScheduleAsync(CurtainCallSeason(3)));
  EXPECT_EQ(manager->CurrentSeasonId(), 3);
  ASSERT_TRUE(manager->HasUnclaimedPreviousSeasonReward());
  EXPECT_EQ(games.GetCurrentPoint(), points) << "the old season's points wait for the claim";
  game::CurtainCallPrevSeasonClaimResult claim = Await(manager->ClaimPreviousSeasonRewardAsync());
  ASSERT_TRUE(claim.Success);
  EXPECT_FALSE(manager->HasUnclaimedPreviousSeasonReward());
  EXPECT_FALSE(Await(manager->ClaimPreviousSeasonRewardAsync()).Success) << "a claimed reward is not offered again";

  // Written before the closing checks, so the run's figures are in the output even when one of
  // them fails.
  std::ostringstream line;
  line << "curtaincall: season 2 games " << played << " xp " << xp << " points " << points << " rank " << mine->rank
       << "; season 3 reward items " << claim.TotalRewards.size() << " points " << games.GetCurrentPoint() << " xp "
       << manager->PassService()->GetProgress().CurrentXP;
  std::cout << line.str() << std::endl;
  // Each game costs one ticket and a ticket spent gives one pass XP: 3 games leave 3 XP.
  EXPECT_EQ(xp, played);
  EXPECT_GE(points, 1);
  EXPECT_EQ(mine->rank, 1);
  EXPECT_GE(claim.TotalRewards.size(), 1u);
  EXPECT_EQ(games.GetCurrentPoint(), 0);
  EXPECT_EQ(manager->PassService()->GetProgress().CurrentXP, 0);
}

}  // namespace
