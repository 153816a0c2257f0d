// The content unlocks with a real player profile and stage unlocks beside them: the always-open
// heroes, the level table in its order, the play-count rules, the tab and level lookups and the
// load of a saved set.

#include <algorithm>

#include "game/battle/stage/StageUnlockManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/progress/ProgressFixture.h"
#include "game/save/PlayerDataManager.h"

namespace test_progress {
namespace {

using game::EBottomTabType;
using game::EContentType;
using game::EUnitType;

// Each test sets the player's level, play count or stage state, lets the unlock manager check its
// rules, then reads the outcome from the collected events or the manager's queries. The manager is
// not started here, so a test can set the level first, and one that never calls Start runs only
// the checks it triggers itself.
class ContentUnlockTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    player = &Give<game::PlayerDataManager>();
    stages = &Give<game::StageUnlockManager>();
    stages->SetAvailableStageIDs({2001, 2002, 2003, 2004, 2005});  // the stage table's ids
    unlocks = &Give<game::ContentUnlockManager>();
    // Collecting begins before any test calls Start, so the unlocks published by the start-up
    // checks land in this list too.
    events = &Collect<game::ContentUnlockEventData>();
  }
  // Keeps the publish order and any repeats, so one comparison with a vector catches a missing,
  // extra, doubled or misplaced unlock.
  std::vector<EContentType> Published() const {
    std::vector<EContentType> types;
    for (const auto& e : *events) types.push_back(e.ContentType);
    return types;
  }

  game::PlayerDataManager* player = nullptr;
  game::StageUnlockManager* stages = nullptr;
  game::ContentUnlockManager* unlocks = nullptr;
  std::vector<game::ContentUnlockEventData>* events = nullptr;
};

TEST_F(ContentUnlockTest, AnEmptySetOpensOnlyTheFourFirstHeroes) {
  for (EContentType type : engine::EnumValues<EContentType>()) {
    // The first heroes hold the numbers 0 to 3, so 3 must be open and the next number locked.
    const bool first = static_cast<int32_t>(type) <= 3;
    EXPECT_EQ(unlocks->IsContentUnlocked(type), first) << engine::EnumToString(type);
  }
  // A bare "at most 3" test would let -1 through, so the manager also has to respect a lower
  // bound.
  EXPECT_FALSE(unlocks->IsContentUnlocked(static_cast<EContentType>(-1)));
  // Four open heroes give six units: Vordan and None have no content of their own and map to
  // Unit_Marine, which is open.
  EXPECT_EQ(unlocks->GetUnlockedUnits(), (std::vector<EUnitType>{EUnitType::Marine, EUnitType::Turret,
                                                                 EUnitType::Archon, EUnitType::DrFrost,
                                                                 EUnitType::Vordan, EUnitType::None}));
  // The first heroes are open without being stored, so they never appear in the save.
  EXPECT_TRUE(unlocks->GetUnlockDataForSave().empty());
}

TEST_F(ContentUnlockTest, LevelOneOpensTheHeadquarterOnlyAndASecondCheckPublishesNothing) {
  player->SetCurrentLevel(1);
  Start(*unlocks);  // the start-up runs the level and the play-count checks
  EXPECT_EQ(Published(), (std::vector<EContentType>{EContentType::UI_Headquarter}));
  EXPECT_EQ(events->front().PlayerLevel, 1);
  EXPECT_TRUE(events->front().IsUnlocked);
  // Neither the level nor the play count has changed, so both checks meet only content that is
  // already open and must stay silent.
  unlocks->CheckAndUnlockContentsByLevel();
  unlocks->CheckAndUnlockContentsByPlayCount();
  EXPECT_EQ(events->size(), 1u);
}

TEST_F(ContentUnlockTest, ALevelJumpPublishesEachUnlockInTableOrderWithTheNewLevel) {
  player->SetCurrentLevel(1);
  Start(*unlocks);
  events->clear();
  player->SetCurrentLevel(10);
  game::PlayerLevelChangedData change;
  change.OldLevel = 1;
  change.NewLevel = 10;
  broker.PublishSafe(change);
  // UI_Headquarter is absent because it already opened at level 1 during the start-up.
  EXPECT_EQ(Published(), (std::vector<EContentType>{EContentType::Unit_Marauder, EContentType::Unit_Templer,
                                                    EContentType::Unit_Dragoon, EContentType::UI_HeroUpgrade,
                                                    EContentType::Feature_NewbieTraining, EContentType::Feature_Patrol,
                                                    EContentType::Dungeon_Elite}));
  // The event carries the level the player has reached, not the one the content asks for: the
  // Dragoon opens at level 9, yet its event says 10.
  for (const auto& e : *events) EXPECT_EQ(e.PlayerLevel, 10);
  EXPECT_TRUE(unlocks->IsUnitUnlocked(EUnitType::Dragoon));
  EXPECT_FALSE(unlocks->IsUnitUnlocked(EUnitType::Vessel));

  // A cleaned-up manager hears no more level changes.
  unlocks->Cleanup();
  events->clear();
  // Level 40 is above what Unit_Ninja (22) and UI_Guild (25) require, so a check against the
  // player's level would have something to publish.
  player->SetCurrentLevel(40);
  broker.PublishSafe(change);
  EXPECT_TRUE(events->empty());
}

TEST_F(ContentUnlockTest, PlayCountRulesFollowPlaysLevelAndStage2005) {
  // The third play keeps the pass locked, the fourth opens it; the unit upgrade opens once.
  player->SetCurrentLevel(2);
  player->SetTotalGamePlayCount(3);
  unlocks->CheckAndUnlockContentsByPlayCount();
  unlocks->CheckAndUnlockContentsByPlayCount();
  // Two checks at three plays give one event. UI_Headquarter is missing although the level is 2,
  // because this test never runs the level check.
  EXPECT_EQ(Published(), (std::vector<EContentType>{EContentType::UI_UnitUpgrade}));
  player->SetTotalGamePlayCount(4);
  unlocks->CheckAndUnlockContentsByPlayCount();
  EXPECT_TRUE(unlocks->IsContentUnlocked(EContentType::Feature_BattlePass));

  // Level 8 with stage 2005 locked: neither the board nor the shop.
  player->SetCurrentLevel(8);
  // Dropping the upgrade and pass events lets the next expectation speak for level 8 alone.
  events->clear();
  unlocks->CheckAndUnlockContentsByPlayCount();
  EXPECT_TRUE(events->empty());
  stages->UnlockStage(2005);
  unlocks->CheckAndUnlockContentsByPlayCount();
  EXPECT_EQ(Published(), (std::vector<EContentType>{EContentType::Feature_RankingBoard,
                                                    EContentType::Feature_SpecialPriceShop}));
}

TEST_F(ContentUnlockTest, Stage2005OpensTheBoardAtAnyLevelAndTheShopFromLevel8) {
  player->SetCurrentLevel(1);
  stages->UnlockStage(2005);
  unlocks->CheckAndUnlockContentsByPlayCount();
  EXPECT_EQ(Published(), (std::vector<EContentType>{EContentType::Feature_RankingBoard}));
  // The stage is already open here, so raising the level from 1 to 8 supplies the other half of
  // the shop's rule.
  player->SetCurrentLevel(8);
  unlocks->CheckAndUnlockContentsByPlayCount();
  EXPECT_TRUE(unlocks->IsContentUnlocked(EContentType::Feature_SpecialPriceShop));
}

TEST_F(ContentUnlockTest, StageAttemptsRunTheAttemptAndPlayCountChecks) {
  player->SetCurrentLevel(2);
  player->SetTotalGamePlayCount(3);
  engine::Task<> attempt = player->IncrementStageAttemptCount(2001);
  RunUntil([&] { return attempt.IsCompleted(); }, 10);
  EXPECT_EQ(player->TotalGamePlayCount(), 4);
  // The pass needs a fourth play, so its presence shows that the check runs after the attempt has
  // raised the count from 3 to 4.
  EXPECT_EQ(Published(), (std::vector<EContentType>{EContentType::UI_UnitUpgrade, EContentType::Feature_BattlePass}));
  // The shipped table has no attempt rule: the attempt check alone changes nothing.
  const auto before = unlocks->GetUnlockDataForSave();
  engine::Task<> check = unlocks->CheckAndUnlockContentsByAttempts(2001, 99);
  EXPECT_TRUE(check.IsCompleted());
  EXPECT_EQ(unlocks->GetUnlockDataForSave(), before);
}

TEST_F(ContentUnlockTest, TabsAndRequiredLevels) {
  for (EBottomTabType tab : {EBottomTabType::Shop, EBottomTabType::Lobby, EBottomTabType::ComingSoon})
    EXPECT_TRUE(unlocks->IsTabUnlocked(tab));
  EXPECT_FALSE(unlocks->IsTabUnlocked(EBottomTabType::Guild));
  EXPECT_FALSE(unlocks->IsTabUnlocked(EBottomTabType::Headquarter));
  // The player's level is not touched: a tab follows the unlocked set, however an entry got there.
  unlocks->LoadUnlockData({500});
  EXPECT_TRUE(unlocks->IsTabUnlocked(EBottomTabType::Guild));

  EXPECT_EQ(unlocks->GetRequiredLevelForContent(EContentType::Unit_Ninja), 22);
  EXPECT_EQ(unlocks->GetRequiredLevelForContent(EContentType::UI_Guild), 25);
  // Zero means that no level rule exists: the pass opens by play count and the Marine is open from
  // the start.
  EXPECT_EQ(unlocks->GetRequiredLevelForContent(EContentType::Feature_BattlePass), 0);
  EXPECT_EQ(unlocks->GetRequiredLevelForContent(EContentType::Unit_Marine), 0);
  EXPECT_EQ(unlocks->UnlockConditions().size(), 23u);
}

TEST_F(ContentUnlockTest, LoadingASavedSetDropsFirstHeroesAndUnknownNumbers) {
  // 0 is a first hero and 999 matches no content, so only 14 and 500 survive. Restoring them
  // publishes nothing, as they are not new unlocks.
  unlocks->LoadUnlockData({0, 14, 999, 500});
  EXPECT_EQ(unlocks->GetUnlockDataForSave(), (std::vector<int32_t>{14, 500}));
  EXPECT_TRUE(events->empty());
  // An empty load clears 14 and 500: loading replaces the set and does not add to it.
  unlocks->LoadUnlockData({});
  EXPECT_TRUE(unlocks->GetUnlockDataForSave().empty());
  // Lock and unlock by hand: the first heroes stay open.
  unlocks->LockContent(EContentType::Unit_Turret);
  EXPECT_TRUE(unlocks->IsContentUnlocked(EContentType::Unit_Turret));
}

TEST(ContentUnlockMappingTest, UnitsAndContentsMapBothWays) {
  using M = game::ContentUnlockManager;
  EXPECT_EQ(M::GetContentTypeFromUnit(EUnitType::Ninja), EContentType::Unit_Ninja);
  EXPECT_EQ(M::GetContentTypeFromUnit(EUnitType::AirMan), EContentType::Unit_AirMan);
  EXPECT_EQ(M::GetContentTypeFromUnit(EUnitType::Vordan), EContentType::Unit_Marine);
  EXPECT_EQ(M::GetContentTypeFromUnit(EUnitType::None), EContentType::Unit_Marine);
  for (EUnitType unit : engine::EnumValues<EUnitType>()) {
    // Both fall back to Unit_Marine, whose way back gives Marine, so a round trip cannot return
    // them.
    if (unit == EUnitType::Vordan || unit == EUnitType::None) continue;
    EUnitType back{};
    ASSERT_TRUE(M::TryGetUnitTypeFromContent(M::GetContentTypeFromUnit(unit), back));
    EXPECT_EQ(back, unit);
  }
  EUnitType none{};
  EXPECT_FALSE(M::TryGetUnitTypeFromContent(EContentType::UI_Guild, none));
  EXPECT_EQ(M::GetContentTypeFromTab(EBottomTabType::UnitUpgrade), EContentType::UI_UnitUpgrade);
  // The Shop has no content to unlock and yields 0, one of the always-open numbers, which agrees
  // with its tab being open on an empty set.
  EXPECT_EQ(static_cast<int32_t>(M::GetContentTypeFromTab(EBottomTabType::Shop)), 0);
}

}  // namespace
}  // namespace test_progress
