// The lucky events against the in-process peer over real HTTP, on the manual clock, seed 7: a
// fresh account in the middle of a shipped lucky-roll window spins the lucky roll and the lucky
// minion one ticket at a time until the guaranteed reward can be claimed, claims it, records it
// and reads the winners feed; the lucky capsule makes one multi spin of 10.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>

#include "engine/util/Random.h"
#include "game/core/resources/ResourceManager.h"
#include "game/events/EventsFixture.h"
#include "game/events/lucky_capsule/LuckyCapsuleManager.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/server/PipelineFixture.h"

namespace {

constexpr int64_t LUCKYROLL13_MID_MS = 1'766'361'600'000;  // 2025-12-22, inside the calendar's lucky-roll season 13
// The server's clock is set inside this season. The tests of a season change add 1 to 3 to it.
constexpr int32_t SCENARIO_SEASON = 13;

// Runs the three event managers against the peer's server with a wallet of its own, all found
// through a locator the fixture binds for the test. The wallet and the managers draw from one
// shared random generator, so the outcome depends on the order of the draws: an extra draw
// anywhere shifts every result after it.
class LuckySpinScenario : public test_server::PipelineTest {
 protected:
  void SetUp() override {
    PipelineTest::SetUp();
    // The clock is moved before the login, so the account starts inside the season.
    peer->SetServerTimeMs(LUCKYROLL13_MID_MS);
    LoginAsGuest();
    // The earlier locator is kept for TearDown, and the test's own is bound before any manager is
    // created.
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    wallet = std::make_shared<game::CurrencyManager>();
    wallet->UseRandom(&random);
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ResourceManager>(game::FindRootManager<game::ResourceManager>());
    // The services are registered before the managers are initialized, so they can be found from
    // then on.
    locator.Put<game::ServerManager>(server);
    locator.Put<game::CurrencyManager>(wallet.get());
    roll = std::make_shared<game::LuckyRollManager>();
    minion = std::make_shared<game::LuckyMinionManager>();
    capsule = std::make_shared<game::LuckyCapsuleManager>();
    for (game::LuckyEventManager* manager : std::initializer_list<game::LuckyEventManager*>{roll.get(), minion.get(), capsule.get()}) {
      // The generator is set before the initialization, so no draw made there can escape the seed.
      manager->SetRandomForTests(&random);
      Await(manager->InitializeAsync());
    }
  }
  void TearDown() override {
    // The managers are cleaned up while the server, the wallet and the locator are still there,
    // and five frames let work under way finish. Only then are they released, the wallet after
    // them.
    for (game::LuckyEventManager* manager : std::initializer_list<game::LuckyEventManager*>{roll.get(), minion.get(), capsule.get()})
      manager->Cleanup();
    PumpFrames(5);
    roll.reset();
    minion.reset();
    capsule.reset();
    wallet.reset();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    PipelineTest::TearDown();
  }

  // Spins one ticket at a time until the guaranteed reward can be claimed (at most 400 spins).
  int32_t SpinUntilClaimable(game::LuckyEventManager& manager) {
    int32_t spins = 0;
    // The cap ends the loop if the reward never comes due; the caller sees it by the claim
    // failing, not by the returned count.
    while (!manager.CanClaimGuaranteedReward() && spins < 400) {
      game::LuckySpinResult result = Await(manager.RouletteService()->SpinAsync(1));
      EXPECT_TRUE(result.Success) << result.ErrorMessage;
      // A failed spin is not counted, so without this break a lasting failure, such as no tickets,
      // would loop forever.
      if (!result.Success) break;
      ++spins;
      PumpFrames(1);
    }
    return spins;
  }

  test_meta::TestLocator locator;
  // Declared before the wallet and the managers, which hold its address, so it outlives them.
  engine::Random random{7};
  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<game::LuckyRollManager> roll;
  std::shared_ptr<game::LuckyMinionManager> minion;
  std::shared_ptr<game::LuckyCapsuleManager> capsule;

 private:
  game::IServiceLocator* _rootLocator = nullptr;
};

// Plays the roll and the minion through the same steps: tickets, spins, claim, record, feed. The
// capsule only makes its multi spin.
TEST_F(LuckySpinScenario, SpinsClaimRecordAndReadTheFeed) {
  Await(roll->PrepareForSeasonAsync(SCENARIO_SEASON, game::EEventType::LuckyRoll));
  Await(minion->PrepareForSeasonAsync(SCENARIO_SEASON));
  Await(capsule->PrepareForSeasonAsync(SCENARIO_SEASON));
  ASSERT_TRUE(roll->IsEventActive() && minion->IsEventActive() && capsule->IsEventActive());
  PumpFrames(3);  // the slot assets load without waiting
  ASSERT_TRUE(roll->RouletteService()->IsDataLoaded());
  ASSERT_TRUE(minion->RouletteService()->IsDataLoaded());
  ASSERT_TRUE(capsule->RouletteService()->IsDataLoaded());

  // 400 tickets match the cap of SpinUntilClaimable at one ticket a spin, so tickets cannot run
  // out before the cap.
  ASSERT_TRUE(wallet->ModifyCurrency(game::ECurrencyType::LuckyRollCurrency, 400, false, false, "test"));
  const int32_t rollSpins = SpinUntilClaimable(*roll);
  game::ECurrencyType rollType = game::ECurrencyType::None;
  int32_t rollAmount = 0;
  // The claim fills in what it paid, and exactly that is sent as the record on the next line.
  const int32_t rollClaimed = roll->ClaimGuaranteedReward(rollType, rollAmount) ? 1 : 0;
  // Sent and awaited before the feed is read, so the feed has at least this win to show.
  Await(roll->SendGuaranteedRewardRecordAsync(rollType, rollAmount));
  Await(roll->GetRewardInfoListAsync());
  const size_t rollFeed = roll->RewardInfoList().size();

  ASSERT_TRUE(wallet->ModifyCurrency(game::ECurrencyType::LuckyMinionCurrency, 400, false, false, "test"));
  const int32_t minionSpins = SpinUntilClaimable(*minion);
  // The minion's claim does not report what it paid, so the piece type and amount are read before
  // it; the claim may change them.
  const game::ECurrencyType pieces = minion->GetGuaranteedMinionPieceType();
  const int32_t pieceAmount = minion->GetGuaranteedRewardAmount();
  const int32_t minionClaimed = minion->ClaimGuaranteedReward() ? 1 : 0;
  Await(minion->SendGuaranteedRewardRecordAsync(pieces, pieceAmount));
  Await(minion->GetRewardInfoListAsync());
  const size_t minionFeed = minion->RewardInfoList().size();

  // Exactly enough for the ten spins, one ticket each.
  ASSERT_TRUE(wallet->ModifyCurrency(game::ECurrencyType::LuckyCapsuleCurrency, 10, false, false, "test"));
  std::vector<game::LuckySpinResult> capsuleResults = Await(capsule->RouletteService()->MultiSpinAsync(10));
  PumpFrames(5);

  std::ostringstream line;
  line << "lucky: roll spins " << rollSpins << " claimed " << rollClaimed << " feed " << rollFeed << "; minion spins "
       << minionSpins << " claimed " << minionClaimed << " feed " << minionFeed << "; capsule results "
       << capsuleResults.size() << " season total " << capsule->GetSeasonTotalSpins();
  // Printed before the expectations, so the counts can be read even when one of them fails.
  std::cout << line.str() << std::endl;
  EXPECT_GE(rollSpins, 1);
  // The loop's cap already guarantees this limit; it is the successful claim below that shows the
  // reward really came due.
  EXPECT_LE(rollSpins, 400);
  EXPECT_EQ(rollClaimed, 1);
  EXPECT_GE(rollFeed, 1u);
  EXPECT_GE(minionSpins, 1);
  EXPECT_LE(minionSpins, 400);
  EXPECT_EQ(minionClaimed, 1);
  EXPECT_GE(minionFeed, 1u);
  EXPECT_EQ(capsuleResults.size(), 10u);
  // A failed last spin would also be in the results, so ten results alone do not prove ten spins;
  // the season total does.
  EXPECT_EQ(capsule->GetSeasonTotalSpins(), 10);
  EXPECT_EQ(pieces, game::ECurrencyType::MinionPiece_2101);
}

}  // namespace

namespace {

// The mends of the spin and the guaranteed claim, on the same fixture (the peer is only there).
TEST_F(LuckySpinScenario, ClaimsNeedAPayableRewardAndAMultiSpinEndsOnTheFirstFailure) {
  Await(roll->PrepareForSeasonAsync(SCENARIO_SEASON, game::EEventType::LuckyRoll));
  game::LuckySlot nothing;
  nothing.index = 1;
  nothing.slotIndex = 0;
  // The amount is positive, so the missing currency is the only reason to refuse the claim. As the
  // only slot it is also the one with the lowest weight.
  nothing.rewardType = game::ECurrencyType::None;
  nothing.rewardAmount = 5;
  nothing.weight = 1;
  roll->RouletteService()->SetSlotsForTests({nothing});
  // A due reward whose lowest-weight slot names no currency is not claimed, and nothing changes.
  roll->AddTicketUsage(200);
  // The used tickets alone make the reward due, without a spin or a ticket in the wallet.
  ASSERT_TRUE(roll->CanClaimGuaranteedReward());
  // Filled with values that a refusal must overwrite: None and 0 afterwards show that the claim
  // clears its outputs, so a caller that ignores the result has nothing to pay.
  game::ECurrencyType type = game::ECurrencyType::Gold;
  int32_t amount = 7;
  EXPECT_FALSE(roll->ClaimGuaranteedReward(type, amount));
  EXPECT_EQ(type, game::ECurrencyType::None);
  EXPECT_EQ(amount, 0);
  EXPECT_TRUE(roll->CanClaimGuaranteedReward()) << "a refused claim changes nothing";
  EXPECT_EQ(roll->GetGuaranteedProgress(), 200);

  // With 3 tickets a multi spin of 10 gives three results and a failed fourth.
  game::LuckySlot gold = nothing;
  // Only the currency differs from the refused slot, and as the single slot it is hit by every
  // spin.
  gold.rewardType = game::ECurrencyType::Gold;
  roll->RouletteService()->SetSlotsForTests({gold});
  ASSERT_TRUE(wallet->ModifyCurrency(game::ECurrencyType::LuckyRollCurrency, 3, false, false, "test"));
  std::vector<game::LuckySpinResult> results = Await(roll->RouletteService()->MultiSpinAsync(10));
  // Results 0 to 2 are the paid spins and result 3 is the failure, which is kept in the list. The
  // other six spins are not tried, so the size is 4 and not 10.
  ASSERT_EQ(results.size(), 4u);
  EXPECT_TRUE(results[2].Success);
  EXPECT_EQ(results[3].ErrorMessage, "Not enough tickets");
  EXPECT_TRUE(roll->CanClaimGuaranteedReward()) << "jackpots of the run kept the reward that was due";
  PumpFrames(5);
}

// A jackpot whose prize the player already owns pays the conversion currency, and the winners
// feed records the win as what was paid.
TEST_F(LuckySpinScenario, AJackpotPaidInItsConversionCurrencyIsRecordedAsWhatWasPaid) {
  Await(roll->PrepareForSeasonAsync(SCENARIO_SEASON, game::EEventType::LuckyRoll));
  // The only slot, so the one spin below is certain to hit it and to be a jackpot.
  game::LuckySlot skin;
  skin.index = 1;
  skin.slotIndex = 0;
  skin.rewardType = game::ECurrencyType::rankup_marine_mythic;
  skin.rewardAmount = 5;
  skin.weight = 1;
  roll->RouletteService()->SetSlotsForTests({skin});
  // Maps the skin to the currency paid in its place; the amount of 5 carries over unchanged, as
  // the checks below show.
  wallet->RegisterSkinCurrencyConversion(game::ECurrencyType::rankup_marine_mythic, game::ECurrencyType::LuckyRollReward);
  ASSERT_TRUE(wallet->ModifyCurrency(game::ECurrencyType::LuckyRollCurrency, 1, false, false, "test"));

  game::LuckySpinResult result = Await(roll->RouletteService()->SpinAsync(1));
  ASSERT_TRUE(result.Success) << result.ErrorMessage;
  EXPECT_TRUE(result.IsJackpot);
  EXPECT_EQ(result.RewardType, game::ECurrencyType::LuckyRollReward) << "the player is shown what was paid";
  EXPECT_EQ(wallet->GetCurrencyAmount(game::ECurrencyType::LuckyRollReward), 5);
  // The spin returns without waiting for the jackpot's record, so frames are run until the server
  // can have it; otherwise the feed might be read too early.
  PumpFrames(20);
  Await(roll->GetRewardInfoListAsync());
  // The account is fresh and this was its only win, so the feed holds exactly one entry.
  ASSERT_EQ(roll->RewardInfoList().size(), 1u) << "the server refused the jackpot's record";
  ASSERT_TRUE(roll->RewardInfoList()[0].rewardItem.has_value());
  // The record names the currency by its text name, and it has to be the paid one, not the skin of
  // the slot.
  EXPECT_EQ(roll->RewardInfoList()[0].rewardItem->item_id, "LuckyRollReward");
  EXPECT_EQ(roll->RewardInfoList()[0].rewardItem->item_count, 5);
}

// A jackpot the server does not record leaves the spins since the last jackpot running; the
// next recorded jackpot reports them all and restarts the count.
TEST_F(LuckySpinScenario, AJackpotTheServerRefusesKeepsCountingUntilOneIsRecorded) {
  Await(roll->PrepareForSeasonAsync(SCENARIO_SEASON, game::EEventType::LuckyRoll));
  // More gold than the server's prize table pays.
  game::LuckySlot slot = test_events::LuckySlotOf(0, game::ECurrencyType::Gold, 9999, 1);
  roll->RouletteService()->SetSlotsForTests({slot});
  // One ticket for the refused jackpot and one for the recorded one.
  ASSERT_TRUE(wallet->ModifyCurrency(game::ECurrencyType::LuckyRollCurrency, 2, false, false, "test"));
  game::LuckySpinResult refused = Await(roll->RouletteService()->SpinAsync(1));
  // Only the record is refused: the spin itself succeeds and still counts as a jackpot.
  ASSERT_TRUE(refused.Success) << refused.ErrorMessage;
  EXPECT_TRUE(refused.IsJackpot);
  EXPECT_EQ(refused.SpinsSinceLastJackpot, 1);
  PumpFrames(20);
  // Read after the server has had time to answer. A count restarted at the jackpot itself, and not
  // at its recording, would be 0 here.
  EXPECT_EQ(roll->GetSpinsSinceLastJackpot(), 1);

  // An amount the server accepts. The slots have to be set again, because the service got a copy
  // and does not see the change to this variable.
  slot.rewardAmount = 2000;
  roll->RouletteService()->SetSlotsForTests({slot});
  game::LuckySpinResult recorded = Await(roll->RouletteService()->SpinAsync(1));
  ASSERT_TRUE(recorded.Success) << recorded.ErrorMessage;
  // The refused spin and this one: 1 + 1. The result keeps the 2 that was reported, while the
  // manager's counter goes back to 0 once the record is accepted.
  EXPECT_EQ(recorded.SpinsSinceLastJackpot, 2);
  PumpFrames(20);
  EXPECT_EQ(roll->GetSpinsSinceLastJackpot(), 0);
}

}  // namespace

namespace {

// Goes through three changes: the other instance while one is active, a new season of the same
// instance, and the other instance after the active one has ended.
TEST_F(LuckySpinScenario, OneManagerServesOneLuckyRollAtATimeAndANewSeasonKeepsLifetimeFields) {
  Await(roll->PrepareForSeasonAsync(SCENARIO_SEASON, game::EEventType::LuckyRoll));
  ASSERT_EQ(roll->ActiveEventType(), game::EEventType::LuckyRoll);
  // The call completes without an error but changes nothing, so a caller has to look at
  // ActiveEventType to know whether it took effect.
  Await(roll->PrepareForSeasonAsync(SCENARIO_SEASON + 1, game::EEventType::LuckyRoll2));
  EXPECT_EQ(roll->ActiveEventType(), game::EEventType::LuckyRoll) << "the other instance waits while one is active";
  EXPECT_EQ(roll->CurrentSeasonNumber(), SCENARIO_SEASON);

  // Leaves a trace in each kind of field, so the new season shows which are reset and which are
  // kept.
  roll->AddTicketUsage(30);
  roll->MarkShowcaseSeen();
  roll->ClaimProgressReward(1);
  ASSERT_TRUE(wallet->ModifyCurrency(game::ECurrencyType::LuckyRollCurrency, 5, false, false, "test"));
  ASSERT_TRUE(wallet->ModifyCurrency(game::ECurrencyType::LuckyRoll2Currency, 4, false, false, "test"));
  // The same instance with a later season is accepted although the event is active. The 30 used
  // tickets vanish from the season total and the guaranteed progress but stay in the lifetime
  // pulls.
  Await(roll->PrepareForSeasonAsync(SCENARIO_SEASON + 2, game::EEventType::LuckyRoll));
  EXPECT_EQ(roll->GetSeasonTotalSpins(), 0);
  EXPECT_EQ(roll->GetGuaranteedProgress(), 0);
  EXPECT_EQ(roll->GetLifetimeTotalPulls(), 30) << "lifetime pulls survive the season";
  EXPECT_FALSE(roll->IsProgressRewardClaimed(1));
  // Still the old season's number, which differs from the new one.
  EXPECT_EQ(roll->GetSaveData()->lrShowcaseSeenSeason, SCENARIO_SEASON) << "the seen-season field survives";
  EXPECT_EQ(wallet->GetCurrencyAmount(game::ECurrencyType::LuckyRollCurrency), 0);
  EXPECT_EQ(wallet->GetCurrencyAmount(game::ECurrencyType::LuckyRoll2Currency), 0) << "both instances' tickets go";

  // After the active schedule ends, the other instance takes the manager with its own record.
  roll->SetEventActive(false);
  Await(roll->PrepareForSeasonAsync(SCENARIO_SEASON + 3, game::EEventType::LuckyRoll2));
  EXPECT_EQ(roll->ActiveEventType(), game::EEventType::LuckyRoll2);
  // The second instance brings its own threshold along with its own save record and ticket
  // currency.
  EXPECT_EQ(roll->GetGuaranteedRewardThreshold(), 150);
  EXPECT_EQ(roll->GetSaveDataType(), game::ESaveDataType::LuckyRoll2);
  // The first instance's record holds 30, so 0 shows that the two are not mixed.
  EXPECT_EQ(roll->GetLifetimeTotalPulls(), 0) << "the second instance keeps a record of its own";
  ASSERT_NE(roll->RouletteService(), nullptr);
  EXPECT_EQ(roll->RouletteService()->SpinCostCurrency(), game::ECurrencyType::LuckyRoll2Currency);
  // The slot assets of the last preparation load without being awaited, so they get a few frames
  // before the teardown.
  PumpFrames(3);
}

TEST_F(LuckySpinScenario, ALuckyMinionSeasonResetTakesOnlyItsOwnTicketsAndForgetsThePieceType) {
  Await(minion->PrepareForSeasonAsync(SCENARIO_SEASON));
  // Any value other than -1 would do: it stands for a type chosen in the old season, so the reset
  // can be seen.
  minion->GetSaveData()->lmGuaranteedMinionPieceType = static_cast<int32_t>(game::ECurrencyType::Gem);
  ASSERT_TRUE(wallet->ModifyCurrency(game::ECurrencyType::LuckyMinionCurrency, 5, false, false, "test"));
  ASSERT_TRUE(wallet->ModifyCurrency(game::ECurrencyType::LuckyRollCurrency, 4, false, false, "test"));
  // A higher season number is what triggers the reset, even though the event is still active.
  Await(minion->PrepareForSeasonAsync(SCENARIO_SEASON + 1));
  EXPECT_EQ(minion->GetSaveData()->seasonNumber, SCENARIO_SEASON + 1);
  EXPECT_EQ(minion->GetSaveData()->lmGuaranteedMinionPieceType, -1);
  EXPECT_EQ(wallet->GetCurrencyAmount(game::ECurrencyType::LuckyMinionCurrency), 0);
  // Unlike the lucky roll's reset, which takes the tickets of both its instances, this one touches
  // a single currency.
  EXPECT_EQ(wallet->GetCurrencyAmount(game::ECurrencyType::LuckyRollCurrency), 4) << "the lucky roll's tickets stay";
  PumpFrames(3);
}

}  // namespace
