// The stage result calls against the loopback peer: the clear record's body, the clear list the
// peer keeps per stage, the horde and Ark results, and the refusals on both sides.

#include <gtest/gtest.h>

#include "game/server/PipelineFixture.h"
#include "game/server/records/StageRecords.h"
#include "game/server/services/StageService.h"

namespace {

using game::StageClearData;

// Supplies a filled clear record and a checked read of a stage's clear list, so that a test names
// just the stage and attack power it is about.
class StageCallsTest : public test_server::PipelineTest {
 protected:
  // Border 2, icon 5 and pass type 1 differ from each other, so fields swapped on the way to the
  // peer and back would be noticed in the list checks.
  static StageClearData Clear(int32_t stage, int32_t atk) {
    StageClearData data;
    data.profile_border = 2;
    data.profile_icon = 5;
    data.stage_id = stage;
    data.atk = atk;
    data.applied_pass_type = 1;
    data.user_level = 7;
    data.units_info = {{0, 3}, {4, 1}};
    data.minions_info = {{101, 2, 1, 0}};
    return data;
  }
  // A missing or refused reply is reported as a test failure but still returns an empty list.
  // Callers therefore check the size or use at() before reading an entry.
  std::vector<game::ClearListItem> ClearList(int32_t stage) {
    auto reply = Await(server->GetStageClearListAsync(stage));
    EXPECT_TRUE(reply && !reply->hasError) << (reply ? reply->message : "no reply");
    return reply && reply->data ? *reply->data : std::vector<game::ClearListItem>{};
  }
};

// The comparison is on the exact text, so field order matters and zero fields must be written too.
// The horde record has an order of its own: pass type comes before the equipment, and score before
// atk.
TEST_F(StageCallsTest, TheClearBodyKeepsItsFieldOrderAndSendsEmptyListsAsArrays) {
  StageClearData data;
  data.stage_id = 2001;
  EXPECT_EQ(engine::json::ToJsonText(data),
            R"({"profile_border":0,"profile_icon":0,"stage_id":2001,"equip_weapon":0,"equip_body":0,"atk":0,)"
            R"("applied_pass_type":0,"user_level":0,"units_info":[],"minions_info":[]})");
  game::InfinityStageResultData horde;
  horde.score = 12;
  EXPECT_EQ(engine::json::ToJsonText(horde),
            R"({"profile_border":0,"profile_icon":0,"applied_pass_type":0,"equip_weapon":0,"equip_body":0,)"
            R"("score":12,"atk":0})");
}

TEST_F(StageCallsTest, AClearIsListedForItsStageAndTheLowerAttackPowerStays) {
  LoginAsGuest();
  auto sent = Await(server->SendStageClearDataAsync(Clear(2001, 1500)));
  ASSERT_TRUE(sent);
  EXPECT_FALSE(sent->hasError) << sent->message;
  // Read before the clear list is requested, since that request would become the journal's last
  // entry.
  EXPECT_EQ(Journal().back()["path"], "/stage/clear");

  std::vector<game::ClearListItem> list = ClearList(2001);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].stage_id, 2001);
  EXPECT_EQ(list[0].atk, 1500);
  EXPECT_EQ(list[0].profile_border, 2);
  EXPECT_EQ(list[0].profile_icon, 5);
  EXPECT_EQ(list[0].applied_pass_type, 1);
  ASSERT_EQ(list[0].units_info.size(), 2u);
  EXPECT_EQ(list[0].units_info[1].unit_type, 4);
  EXPECT_EQ(list[0].units_info[1].unit_level, 1);
  EXPECT_FALSE(list[0].gamerId.empty());
  EXPECT_FALSE(list[0].createdAt.empty());
  EXPECT_EQ(list[0].__v, 0);
  // A neighbouring stage stays empty, so the records are kept per stage.
  EXPECT_TRUE(ClearList(2002).empty());

  // A stronger clear of the same stage is not the best one; a weaker one replaces it.
  Await(server->SendStageClearDataAsync(Clear(2001, 1800)));
  // 1800 is above the stored 1500 and changes nothing, while the 900 sent next is below it and
  // takes its place.
  EXPECT_EQ(ClearList(2001).at(0).atk, 1500);
  Await(server->SendStageClearDataAsync(Clear(2001, 900)));
  list = ClearList(2001);
  // Still one entry after three sends: the better clear replaces the old one instead of being
  // added beside it.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].atk, 900);
  // The counter went from 0 to 1, so the replacement raised it and the ignored 1800 did not.
  EXPECT_EQ(list[0].__v, 1);
}

TEST_F(StageCallsTest, AStageOutsideTheTableIsRefusedAndNothingIsKept) {
  LoginAsGuest();
  auto sent = Await(server->SendStageClearDataAsync(Clear(9999, 100)));
  ASSERT_TRUE(sent);
  EXPECT_TRUE(sent->hasError);
  EXPECT_EQ(sent->message, "Unknown stage 9999");
  // Reading the list of an unknown stage is refused as well, rather than answered with an empty
  // list.
  auto list = Await(server->GetStageClearListAsync(9999));
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->hasError);
  // An Ark stage id outside the shipped Ark stage table (6001 to 6010).
  game::ArkStageResultData ark;
  ark.stage_id = 6999;
  auto arkReply = Await(server->SendArkResultAsync(ark));
  ASSERT_TRUE(arkReply);
  EXPECT_TRUE(arkReply->hasError);
}

TEST_F(StageCallsTest, AHordeScoreIsAccepted) {
  LoginAsGuest();
  game::InfinityStageResultData horde;
  horde.score = 250'000;
  horde.atk = 1200;
  auto reply = Await(server->SendInfinityStageResultAsync(horde));
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->hasError) << reply->message;
  // Horde results travel under the infinityStage path, not under the stage path that normal clears
  // use.
  EXPECT_EQ(Journal().back()["path"], "/infinityStage/clear");
}

TEST_F(StageCallsTest, MissingRecordsAreRefusedWithoutARequest) {
  LoginAsGuest();
  // Login leaves its own requests in the journal. Clearing it lets the empty journal at the end
  // prove that the three refused calls sent nothing.
  ClearJournal();
  // Pairs a call already started with the message its reply must carry and the log line it must
  // leave. The three calls begin while the list is being filled, and the loop then awaits them in
  // turn.
  struct Case {
    engine::Task<std::optional<game::ServerObjectResponse>> call;
    const char* message;
    const char* log;
  };
  std::vector<Case> cases;
  cases.push_back({server->SendStageClearDataAsync(std::nullopt), "Clear data is null", "클리어 데이터가 비어있습니다."});
  cases.push_back({server->SendInfinityStageResultAsync(std::nullopt), "Infinity stage result data is null",
                   "물량던전 결과 데이터가 비어있습니다."});
  cases.push_back({server->SendArkResultAsync(std::nullopt), "Ark result data is null", "방주 결과 데이터가 비어있습니다."});
  for (Case& c : cases) {
    // The task is moved out of the case, so c.call must not be used after this line; the texts
    // remain valid.
    auto reply = Await(std::move(c.call));
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->hasError);
    EXPECT_EQ(reply->message, c.message);
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, std::string("[StageService] ") + c.log)) << c.log;
  }
  EXPECT_TRUE(Journal().empty());
}

TEST_F(StageCallsTest, AStoppedConnectionAnswersServerNotInitialized) {
  // Stopping the connection comes before any login, and both the sending and the reading call
  // still answer with a reply object that holds the message.
  server->Cleanup();
  auto reply = Await(server->SendStageClearDataAsync(Clear(2001, 1)));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->message, "Server not initialized");
  auto list = Await(server->GetStageClearListAsync(2001));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->message, "Server not initialized");
}

}  // namespace
