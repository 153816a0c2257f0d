// The punch-king stage play over the card fixture: the four-card opening offers under the
// per-hero limits (selection count mod 4), the spawn cards within the free slots, the fallback,
// the opening rounds and the game over that makes the result once.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/battle/cards/CardTestSupport.h"
#include "game/battle/stage/PunchKingStagePlayService.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/scenes/SceneManager.h"

namespace game::cardtest {
namespace {

// Runs the real punch-king play service with its surroundings replaced: the dungeon manager makes
// its result on the spot, and the probed service records each opening selection and answers it at
// once, so the whole flow passes without a player. The fixture counts the fight's start through
// the message broker. Tests either ask the service for one offer, run the whole opening flow, or
// hand it game-over events, and then read the recorded rounds, results and counts.
class CountingDungeon : public PunchKingDungeonManager {
 public:
  int32_t ends = 0;
  int32_t selections = DEFAULT_CARD_SELECTION_COUNT;
  int32_t CardSelectionCount() const override { return selections; }
  engine::Task<std::optional<PunchKingGameResult>> EndGameAsync(bool isTimeOut, bool) override {
    ++ends;
    PunchKingGameResult result;
    result.TotalDamage = CurrentSessionDamage();
    result.IsTimeOut = isTimeOut;
    co_return result;
  }
};

// Overrides the service's lookups and screens while the flow itself stays the real one. The
// dungeon and scene pointers are borrowed from the fixture and stay null until a test or SetUp
// fills them in.
class ProbedPunchKingService : public PunchKingStagePlayService {
 public:
  CountingDungeon* dungeon = nullptr;
  std::vector<PunchKingInitialSelectionData> rounds;
  std::vector<GameResultData> results;
  SceneManager* scenes = nullptr;
  // Rounds count from 1, so 0 matches no round.
  int32_t leaveInRound = 0;  // none

 protected:
  PunchKingDungeonManager* FindDungeonManager() const override { return dungeon; }
  UIManager* FindUIManager() const override { return FindRootManager<UIManager>(); }
  // The order matters: the round is compared before data is moved away, and both the loading flag
  // and the record are in place before the completion message lets the flow go on.
  void ShowInitialSelection(PunchKingInitialSelectionData data) override {
    // The player leaves the battle in that round: the lobby starts loading as the screen closes.
    if (data.CurrentRound == leaveInRound && scenes != nullptr) scenes->IsLoading = true;
    rounds.push_back(std::move(data));
    // Published inside the call, in place of the player's tap. It completes the round without
    // taking a card, so the pool is the same for the next offer.
    pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(
        PunchKingInitialCardSelectionCompleteMessage::Instance());
  }
  void ShowBattleScreen() override {}
  // Kept in a list instead of shown, so a second result would be seen as a second entry.
  void ShowResultScreen(GameResultData result) override { results.push_back(std::move(result)); }
};

class PunchKingStagePlayTest : public CardTest {
 protected:
  // The mode, the stage ID and the dungeon pointer are set before the service is initialized, and
  // the table is put in last through UseCards.
  void SetUp() override {
    CardTest::SetUp();
    scenes = std::make_shared<SceneManager>();
    scenes->CurrentGameMode = GameModeType::PunchKing;
    scenes->SelectedStageID = 5001;
    registry->Register(std::static_pointer_cast<IBaseManager>(scenes));
    service = std::make_shared<ProbedPunchKingService>();
    dungeon = engine::GameObject::Create("PunchKingDungeonManager")->AddComponent<CountingDungeon>();
    service->dungeon = dungeon;
    service->SetRandom(&random);
    service->Initialize(nullptr);
    // The fixture's address is the subscription's key, and the callback writes to the fixture, so
    // TearDown has to unsubscribe with the same key.
    Broker().Subscribe<PunchKingGameStartMessage>(this, [this](const PunchKingGameStartMessage&) { ++starts; });
    // The Archon's six common cards and its promotion; a spawn card for each other test hero.
    std::vector<std::shared_ptr<CardDataSO>> rows;
    for (int32_t id = 101; id <= 106; ++id) rows.push_back(Card(id, ECardType::Common, EUnitType::Archon));
    rows.push_back(Card(150, ECardType::Promotion, EUnitType::Archon));
    rows.push_back(Card(201, ECardType::Spawn, EUnitType::Turret));
    rows.push_back(Card(301, ECardType::Spawn, EUnitType::DrFrost));
    rows.push_back(Card(401, ECardType::Spawn, EUnitType::Vessel));
    rows.push_back(Card(501, ECardType::Spawn, EUnitType::Dragoon));
    UseCards(rows);
  }
  // The subscription and the service go first, while the base fixture's broker and managers still
  // exist.
  void TearDown() override {
    Broker().Unsubscribe<PunchKingGameStartMessage>(this);
    service->Cleanup();
    CardTest::TearDown();
  }
  struct Tally {
    int32_t normal = 0, promotion = 0, spawn = 0;
    size_t size = 0;
  };
  // Counts one offer by kind. A missing offer gives an all-zero tally, and whatever is neither a
  // spawn nor a promotion card counts as normal.
  Tally Offer() {
    Tally t;
    auto choices = service->GenerateCardChoices();
    if (!choices) return t;
    t.size = choices->size();
    for (const auto& card : *choices) {
      if (card->cardType == ECardType::Spawn) ++t.spawn;
      else if (card->cardType == ECardType::Promotion) ++t.promotion;
      else ++t.normal;
    }
    return t;
  }

  std::shared_ptr<SceneManager> scenes;
  CountingDungeon* dungeon = nullptr;
  std::shared_ptr<ProbedPunchKingService> service;
  int32_t starts = 0;
};

TEST_F(PunchKingStagePlayTest, NothingStandingOffersOnlySpawnCards) {
  const Tally t = Offer();
  // The Archon's seven cards do not qualify while it is not standing, which leaves exactly the
  // four spawn cards for the four places.
  EXPECT_EQ(t.size, 4u);
  EXPECT_EQ(t.spawn, 4);
}

TEST_F(PunchKingStagePlayTest, TheHerosLimitsFollowItsSelectionCount) {
  Spawn(EUnitType::Archon);
  struct Case {
    int32_t selections;
    int32_t maxNormal, maxPromotion;
  };
  // With r as the count mod 4, the normal limits fit the smaller of 2 and 3 - r: 2, 2, 1 and 0 for
  // r = 0 to 3. A promotion is allowed at r = 3 alone, and a count of 4 starts over with r = 0.
  for (const Case& c : {Case{0, 2, 0}, Case{1, 2, 0}, Case{2, 1, 0}, Case{3, 0, 1}, Case{4, 2, 0}}) {
    cards->_unitCardSelectionCounts[EUnitType::Archon] = c.selections;
    // The draw is random, so the upper limits are checked over ten offers for each count.
    for (int32_t round = 0; round < 10; ++round) {
      const Tally t = Offer();
      SCOPED_TRACE(c.selections);
      EXPECT_EQ(t.size, 4u);
      EXPECT_LE(t.normal, c.maxNormal);
      EXPECT_LE(t.promotion, c.maxPromotion);
      EXPECT_LE(t.spawn, 4);
    }
  }
}

TEST_F(PunchKingStagePlayTest, TwoFreeSlotsAllowTwoSpawnCardsAndAnAcquiredCardIsNotOfferedAgain) {
  Spawn(EUnitType::Archon);
  Spawn(EUnitType::Turret);
  Spawn(EUnitType::DrFrost);
  // The Archon still has cards 102 to 106, so two of its common cards and the two spawn cards can
  // fill an offer without card 101.
  cards->_acquiredCardIDs.insert(101);
  for (int32_t round = 0; round < 20; ++round) {
    auto choices = service->GenerateCardChoices();
    ASSERT_TRUE(choices.has_value());
    const auto spawns = std::count_if(choices->begin(), choices->end(),
                                      [](const auto& c) { return c->cardType == ECardType::Spawn; });
    EXPECT_LE(spawns, 2);
    EXPECT_TRUE(std::none_of(choices->begin(), choices->end(), [](const auto& c) { return c->cardID == 101; }));
  }
}

TEST_F(PunchKingStagePlayTest, ThreeEligibleCardsGiveTheFallbackAndTheRoundIsSkipped) {
  // One card short of the four an offer needs, so the service returns what there is, in a fixed
  // order instead of a random one.
  UseCards({Card(201, ECardType::Spawn, EUnitType::Turret), Card(301, ECardType::Spawn, EUnitType::DrFrost),
            Card(401, ECardType::Spawn, EUnitType::Vessel)});
  auto choices = service->GenerateCardChoices();
  ASSERT_TRUE(choices.has_value());
  EXPECT_EQ(Ids(*choices), (std::vector<int32_t>{201, 301, 401}));  // unit order, table order

  // Three rounds are asked for and each is skipped for want of a fourth card, yet the flow still
  // reaches the fight and starts it once.
  dungeon->selections = 3;
  Await(service->StartPunchKingGameFlowAsync());
  EXPECT_TRUE(service->rounds.empty()) << "every round had three cards";
  EXPECT_EQ(starts, 1);
}

TEST_F(PunchKingStagePlayTest, FiveOpeningRoundsThenTheFight) {
  Await(service->StartPunchKingGameFlowAsync());
  ASSERT_EQ(service->rounds.size(), 5u);
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(service->rounds[static_cast<size_t>(i)].CurrentRound, i + 1);
    EXPECT_EQ(service->rounds[static_cast<size_t>(i)].TotalRounds, 5);
    EXPECT_EQ(service->rounds[static_cast<size_t>(i)].Choices.size(), 4u);
  }
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(dungeon->IsInGame());
}

// A battle left during the opening card picks ends the picks there, and the fight never starts.
TEST_F(PunchKingStagePlayTest, LeavingDuringThePicksStartsNoFight) {
  service->scenes = scenes.get();
  service->leaveInRound = 2;
  Await(service->StartPunchKingGameFlowAsync());
  // The second round was already on screen when loading began, so it is recorded; the third is not
  // shown.
  EXPECT_EQ(service->rounds.size(), 2u);
  EXPECT_EQ(starts, 0);
  scenes->IsLoading = false;
}

TEST_F(PunchKingStagePlayTest, TheFirstEndMakesTheResultAndTheSecondIsIgnored) {
  // A session has to be running for the damage to be credited to it; the 777 comes back through
  // CurrentSessionDamage in the result.
  dungeon->StartGame(0);
  dungeon->AddDamage(777);
  service->OnPunchKingGameOver(PunchKingGameOverEventData(EPunchKingGameOverReason::TimeOver, 777));
  // Sent with no frame in between and with another reason, so the time-out flag checked below also
  // shows that the first event made the result.
  service->OnPunchKingGameOver(PunchKingGameOverEventData(EPunchKingGameOverReason::VordanDestroyed, 777));
  RunFrames(2);
  EXPECT_EQ(dungeon->ends, 1);
  ASSERT_EQ(service->results.size(), 1u);
  EXPECT_EQ(service->results[0].PunchKingTotalDamage, 777);
  EXPECT_TRUE(service->results[0].IsPunchKingTimeOut);
  EXPECT_FALSE(service->TryProcessClearCondition());
}

}  // namespace
}  // namespace game::cardtest
