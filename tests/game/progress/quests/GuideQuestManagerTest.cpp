// The guide quests: stage goals met only by their own stage, the recalculation when a quest
// becomes current (level, unit levels, kept totals), claims (unfinished, refused, the last one's
// "All Clear") and a load with three claimed quests.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/data/stage/StageDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/ProgressFixture.h"
#include "game/progress/quests/GuideQuestManager.h"
#include "game/save/PlayerDataManager.h"

namespace test_progress {
namespace {

using G = game::EGuideQuestCondition;
using game::ECurrencyType;

// Sets up short guide quest lists and drives a GuideQuestManager with broker messages and direct
// updates, checking which quest is current, how far it has got and what a claim pays. Guide
// installs the rows and starts the manager, while ClearStage and Level publish messages it reacts
// to. Progress is shown for the current quest alone, and a successful claim is what moves on to
// the next one. Wallet and player data are registered before the manager where a test needs them,
// because payouts and recalculated progress depend on them.
game::GuideQuestData Quest(int32_t id, G condition, int32_t required, ECurrencyType type = ECurrencyType::Gold,
                           int32_t amount = 100) {
  game::GuideQuestData quest;
  quest.questID = id;
  quest.order = id;
  quest.questName = "guide_" + std::to_string(id);
  quest.condition = condition;
  quest.requiredValue = required;
  quest.rewardCurrencyType = type;
  quest.rewardAmount = amount;
  return quest;
}

class GuideQuestTest : public ProgressTest {
 protected:
  // The rows go in before Start, so the manager has its list when it starts; a test that needs a
  // stored level sets it before calling this.
  game::GuideQuestManager& Guide(std::vector<game::GuideQuestData> quests) {
    auto& guide = Give<game::GuideQuestManager>();
    guide.SetQuestsForTests(std::move(quests));
    Start(guide);
    return guide;
  }
  // Only the stage id is filled in, so whatever the manager concludes from the message rests on
  // that id.
  void ClearStage(int32_t stageID) {
    auto stage = std::make_shared<game::StageDataSO>();
    stage->stageID = stageID;
    game::StageCompletedMessage message;
    message.StageData = stage;
    broker.PublishSafe(message);
  }
  void Level(int32_t from, int32_t to) {
    game::PlayerLevelChangedData data;
    data.OldLevel = from;
    data.NewLevel = to;
    broker.PublishSafe(data);
  }
};

TEST_F(GuideQuestTest, AStageGoalIsMetByItsOwnStageOnly) {
  // The goal 5 is met by stage 2005 and not by 2006, so for a stage goal the required value picks
  // out one stage and is not a number of clears.
  auto& guide = Guide({Quest(1, G::StageClear, 5), Quest(2, G::EliteStageClear, 2)});
  ClearStage(2006);
  EXPECT_EQ(guide.CurrentProgress, 0);
  EXPECT_FALSE(guide.IsCurrentQuestCompleted());
  // No claim follows, so quest 1 stays current and the repeated clear below meets a quest that is
  // already complete.
  ClearStage(2005);
  EXPECT_TRUE(guide.IsCurrentQuestCompleted());
  EXPECT_EQ(guide.CompletedQuestIDs(), std::vector<int32_t>{1});
  ClearStage(2005);  // again: the id stays listed once
  EXPECT_EQ(guide.CompletedQuestIDs(), std::vector<int32_t>{1});
}

TEST_F(GuideQuestTest, AQuestThatBecomesCurrentCountsWhatIsAlreadyDone) {
  auto& wallet = Give<game::CurrencyManager>();
  auto& player = Give<game::PlayerDataManager>();
  player.SetCurrentLevel(12);
  // The order matters: the first quest holds the list back while enhancements arrive for the
  // third, and the two level goals lie on either side of level 12.
  auto& guide = Guide({Quest(1, G::ChipEquip, 1), Quest(2, G::LevelUp, 10), Quest(3, G::EquipmentEnhance, 5),
                       Quest(4, G::LevelUp, 20)});
  broker.PublishSafe(game::EquipmentEnhancementCompletedData(1));  // not the current quest, but kept
  broker.PublishSafe(game::EquipmentEnhancementCompletedData(1));
  EXPECT_EQ(guide.CurrentProgress, 0);
  broker.PublishSafe(game::ChipEquippedMessage::Instance());
  ASSERT_TRUE(guide.CanClaimCurrentQuestReward());
  guide.ClaimQuestReward();
  EXPECT_EQ(wallet.GetCurrency(ECurrencyType::Gold), 100);

  // Level 12 against a goal of 10: complete at once.
  ASSERT_EQ(guide.CurrentActiveQuest->questID, 2);
  // The level is 12 but the progress is held at the goal, so it reads 10 of 10.
  EXPECT_EQ(guide.CurrentProgress, 10);
  EXPECT_TRUE(guide.IsCurrentQuestCompleted());
  guide.ClaimQuestReward();
  ASSERT_EQ(guide.CurrentActiveQuest->questID, 3);
  EXPECT_EQ(guide.CurrentProgress, 2);  // the two enhancements made earlier

  // The 2 kept enhancements plus these 3 reach the goal of 5, so the claim goes through and quest
  // 4 becomes current.
  guide.UpdateQuestProgress(G::EquipmentEnhance, 3);
  guide.ClaimQuestReward();
  // Quest 4 asks for level 20, so level 17 shows as progress but does not complete it.
  Level(12, 17);
  EXPECT_EQ(guide.CurrentProgress, 17);
  EXPECT_FALSE(guide.IsCurrentQuestCompleted());
}

TEST_F(GuideQuestTest, ClaimsNeedTheGoalAndAGrantAndEndWithAllClear) {
  auto& wallet = Give<game::CurrencyManager>();
  // ArkGem is picked because the wallet refuses it here, which gives a quest that is finished and
  // still cannot be paid out.
  auto& guide = Guide({Quest(1, G::MarineUpgrade, 2, ECurrencyType::ArkGem, 5), Quest(2, G::UnitUpgrade, 1)});
  int32_t claims = 0;
  // The address of the counter serves as the subscriber's key; only claims that went through are
  // expected to raise it.
  broker.Subscribe<game::GuideQuestRewardClaimedMessage>(
      &claims, std::function<void(const game::GuideQuestRewardClaimedMessage&)>(
                   [&claims](const game::GuideQuestRewardClaimedMessage&) { ++claims; }));
  auto& progress = Collect<game::GuideQuestProgressEventData>();

  guide.ClaimQuestReward();  // unfinished: nothing granted
  EXPECT_EQ(claims, 0);
  broker.PublishSafe(game::HeroUpgradeEventData{});
  broker.PublishSafe(game::HeroUpgradeEventData{});
  broker.PublishSafe(game::HeroUpgradeEventData{});
  EXPECT_EQ(guide.CurrentProgress, 2);  // capped at the goal
  // With the log emptied here, the error looked for below can only come from the claim that
  // follows.
  ClearLogs();
  guide.ClaimQuestReward();  // the wallet refuses the Ark currency: still current and claimable
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "가이드 퀘스트 보상 지급 실패: ArkGem 5"));
  EXPECT_TRUE(guide.CanClaimCurrentQuestReward());
  EXPECT_EQ(claims, 0);

  // The new rows pay Gold and are set before the reset, so the run starts again from a quest 1
  // that can be paid. The claim counter was still 0, so the 2 claims and the 200 Gold (2 x 100)
  // come from this second run alone.
  guide.SetQuestsForTests({Quest(1, G::MarineUpgrade, 2), Quest(2, G::UnitUpgrade, 1)});
  guide.ResetToDefaultValues();
  guide.UpdateQuestProgress(G::MarineUpgrade, 2);
  guide.ClaimQuestReward();
  guide.UpdateQuestProgress(G::UnitUpgrade, 1);
  guide.ClaimQuestReward();
  EXPECT_EQ(claims, 2);
  EXPECT_EQ(wallet.GetCurrency(ECurrencyType::Gold), 200);
  EXPECT_FALSE(guide.IsGuideQuestActive());
  EXPECT_TRUE(guide.IsAllQuestsCompleted);
  ASSERT_FALSE(progress.empty());
  // With no quest left to show, the last progress notice carries the id 0 and a fixed name in
  // place of a quest's own.
  EXPECT_EQ(progress.back().QuestID, 0);
  EXPECT_EQ(progress.back().QuestName, "All Clear");
  EXPECT_TRUE(progress.back().IsCompleted);
}

TEST_F(GuideQuestTest, ALoadWithThreeClaimedMakesTheFourthCurrent) {
  // The level has to be stored before the load, because the fourth quest's progress is worked out
  // from it.
  Give<game::PlayerDataManager>().SetCurrentLevel(2);
  auto& guide = Guide({Quest(1, G::StageClear, 1), Quest(2, G::MarineUpgrade, 1), Quest(3, G::UnitUpgrade, 1),
                       Quest(4, G::LevelUp, 5), Quest(5, G::ChipEquip, 1)});
  const std::vector<int32_t> done = {1, 2, 3};
  // The last two arguments are zeros, so the progress of 2 seen below cannot have come from the
  // loaded values.
  guide.LoadFromSaveData(&done, &done, 4, 0, 0);
  ASSERT_TRUE(guide.IsGuideQuestActive());
  EXPECT_EQ(guide.CurrentActiveQuest->questID, 4);
  EXPECT_EQ(guide.CurrentProgress, 2);  // recalculated from the level
  // The saved record holds the recalculated 2, so saving right after a load writes the corrected
  // progress.
  const auto record = guide.GetSaveData();
  EXPECT_EQ(record->guideQuestRewardClaimedQuestIDs, done);
  EXPECT_EQ(record->guideQuestCurrentProgress, 2);
}

}  // namespace
}  // namespace test_progress
