// The ranking manager over a scripted server facade: the three loads (rank rewriting, the
// unranked 999, an own entry without gamer id, empty and failed replies, the Ark stable sort),
// the list objects screens hold, clean-up, and the liked ids of the day.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/save/SaveRecords.h"
#include "game/server/ServerManager.h"
#include "game/social/rankings/RankingManager.h"
#include "engine/object/GameObject.h"
#include "game/meta/currency/WalletFixture.h"

namespace {

using game::RankingItem;
using game::RankingManager;
// An empty optional means that no reply came at all, which differs from a reply that arrived and
// carries an error. The failed-load test sends both.
template <class T>
using Reply = std::optional<game::ServerResponse<T>>;

// Answers the ranking calls with what the test put in place.
class ScriptedRankingServer final : public game::ServerManager {
 public:
  // The field is read at the moment the manager calls, so a test has to fill it before it starts
  // the load.
  engine::Task<Reply<game::RankingResponse>> GetStageRankingAsync() override { return engine::FromResult(stage); }
  engine::Task<Reply<game::HordeRankResponse>> GetHordeRankAsync() override { return engine::FromResult(horde); }
  engine::Task<Reply<game::ArkRankingResponse>> GetArkRankingAsync() override { return engine::FromResult(ark); }

  // All three start empty, so a load whose field was not filled gets no reply.
  Reply<game::RankingResponse> stage;
  Reply<game::HordeRankResponse> horde;
  Reply<game::ArkRankingResponse> ark;
};

RankingItem Item(const std::string& id, int32_t rank) {
  RankingItem item;
  item.gamerId = id;
  item.rank = rank;
  return item;
}

// Takes the data by value: a caller that passes a variable keeps its own copy and can change it
// and send it again, as the failed-load and horde tests do.
template <class T>
game::ServerResponse<T> Ok(T data) {
  game::ServerResponse<T> reply;
  reply.code = 200;
  reply.data = std::move(data);
  return reply;
}

class RankingManagerTest : public test_meta::WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    // Registered under the base type and before the ranking manager exists, so the manager finds
    // this server whenever it looks one up.
    _server = engine::GameObject::Create("ServerManager")->AddComponent<ScriptedRankingServer>();
    locator.Put<game::ServerManager>(_server);
    _ranking = engine::GameObject::Create("RankingManager")->AddComponent<RankingManager>();
    Run(_ranking->InitializeAsync());
  }

  RankingManager& ranking() { return *_ranking; }
  ScriptedRankingServer& server() { return *_server; }
  // A fatal assertion leaves only this function, not the calling test. If the task never
  // completes, GetResult is skipped and the test carries on to its own expectations.
  void Run(engine::Task<> task) {
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
    task.GetResult();
  }

 private:
  ScriptedRankingServer* _server = nullptr;
  RankingManager* _ranking = nullptr;
};

// Shown ranks come from the position in the list, not from the server's numbers: 1, 1, 3 becomes
// 1, 2, 3, and a lone 5 becomes 1. The own rank comes from myRanking, where zero, a negative or a
// missing value reads as 999.
TEST_F(RankingManagerTest, StageLoadsRewriteRanksAndReadUnrankedAs999) {
  struct Case {
    const char* name;
    std::vector<int32_t> serverRanks;
    std::optional<int32_t> myRanking;
    std::string ownId;
    std::vector<int32_t> shownRanks;
    std::optional<int32_t> ownRank;  // none: no own entry
  };
  const std::vector<Case> cases = {
      {"ranks 1 1 3", {1, 1, 3}, 2, "me", {1, 2, 3}, 2},
      {"myRanking 0", {5}, 0, "me", {1}, 999},
      {"myRanking -1", {5}, -1, "me", {1}, 999},
      {"myRanking missing", {5}, std::nullopt, "me", {1}, 999},
      {"own entry without gamer id", {1, 2}, 1, "", {1, 2}, std::nullopt},
      {"empty list", {}, 4, "me", {}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::RankingResponse data;
    // Puts a list in place even when the case has no ranks, so "empty list" sends a present list
    // with no entries rather than a missing one.
    data.rankingData.emplace();
    for (size_t i = 0; i < c.serverRanks.size(); ++i) data.rankingData->push_back(Item("p" + std::to_string(i), c.serverRanks[i]));
    // No case expects 77, so an own rank copied from this entry instead of taken from myRanking
    // would fail the test.
    data.myRankingInfo = Item(c.ownId, 77);
    data.myRanking = c.myRanking;
    server().stage = Ok(data);
    // Copied, not referenced: the copy keeps the old list alive, so a new list cannot be given the
    // same address and the comparison after the load means something.
    const RankingManager::RankingList before = ranking().GetNormalStageRankingData();
    Run(ranking().StartLoadRankingInfoAsync());
    const RankingManager::RankingList& after = ranking().GetNormalStageRankingData();
    EXPECT_NE(before.get(), after.get()) << "a load puts a new list in place";
    std::vector<int32_t> shown;
    for (const RankingItem& item : *after) shown.push_back(item.rank);
    EXPECT_EQ(shown, c.shownRanks);
    const std::optional<RankingItem>& own = ranking().GetMyStageRankingData();
    // Fatal, because the check below dereferences the expected rank whenever an own entry exists.
    ASSERT_EQ(own.has_value(), c.ownRank.has_value());
    if (own) {
      EXPECT_EQ(own->rank, *c.ownRank);
    }
  }
}

TEST_F(RankingManagerTest, AFailedStageLoadKeepsThePreviousRankingAndAHeldListKeepsItsContent) {
  game::RankingResponse data;
  data.rankingData = std::vector<RankingItem>{Item("a", 1), Item("b", 2)};
  server().stage = Ok(data);
  Run(ranking().StartLoadRankingInfoAsync());
  const RankingManager::RankingList held = ranking().GetNormalStageRankingData();

  // The first failure is a missing reply, logged as "Unknown error"; the second is an error reply,
  // logged with its own message, "down".
  for (auto failure : {Reply<game::RankingResponse>{}, Reply<game::RankingResponse>(
                                                           game::ServerResponse<game::RankingResponse>::MakeError("down"))}) {
    server().stage = failure;
    Run(ranking().StartLoadRankingInfoAsync());
    // Compares addresses: the list must be the very same object, not an equal copy.
    EXPECT_EQ(ranking().GetNormalStageRankingData().get(), held.get());
  }
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[RankingManager] 랭킹 데이터 요청 실패: down"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[RankingManager] 랭킹 데이터 요청 실패: Unknown error"));

  // A good reply after the failures replaces the list again. The manager then shows one entry
  // while the held list still has its two.
  data.rankingData = std::vector<RankingItem>{Item("c", 1)};
  server().stage = Ok(data);
  Run(ranking().StartLoadRankingInfoAsync());
  EXPECT_EQ(held->size(), 2u) << "a list taken before a load keeps its old content";
  EXPECT_EQ(ranking().GetNormalStageRankingData()->size(), 1u);
}

TEST_F(RankingManagerTest, HordeLoadRewritesRanksAndANullEntryKeepsWhatWasReplaced) {
  game::HordeRankResponse data;
  game::HordeRankingItem a, b;
  // Both entries tie at 4, so the 2 expected for the second can only come from its position.
  a.rank = 4;
  b.rank = 4;
  data.ranking = std::vector<std::optional<game::HordeRankingItem>>{a, b};
  // A zero rank reads as the default value, as it does for the stage ranking.
  data.myRank = 0;
  data.myDailyScores = std::vector<game::HordeDailyScore>{{1, "2026-01-01", 120}};
  server().horde = Ok(data);
  Run(ranking().StartLoadHordeRankingInfoAsync());
  ASSERT_EQ(ranking().GetHordeRankingData()->size(), 2u);
  EXPECT_EQ(ranking().GetHordeRankingData()->at(1).rank, 2);
  EXPECT_EQ(ranking().GetMyHordeRanking(), RankingManager::DEFAULT_RANKING_VALUE);
  ASSERT_TRUE(ranking().GetMyHordeDailyScores());

  // The first entry is good and the second is null. One entry in the list afterwards shows that
  // the new list was already in place, with the first entry added, when the null stopped the load.
  data.ranking = std::vector<std::optional<game::HordeRankingItem>>{a, std::nullopt};
  // Would show as 3 if the load got this far; the default left by the first load shows that it did
  // not.
  data.myRank = 3;
  server().horde = Ok(data);
  Run(ranking().StartLoadHordeRankingInfoAsync());
  EXPECT_EQ(ranking().GetHordeRankingData()->size(), 1u) << "the list was replaced before the null entry";
  EXPECT_EQ(ranking().GetMyHordeRanking(), RankingManager::DEFAULT_RANKING_VALUE) << "the rank was not reached";
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[RankingManager] 물량 던전 랭킹 데이터 로드 중 오류: "));
}

TEST_F(RankingManagerTest, ArkListIsStablySortedByRankAndSurvivesCleanup) {
  game::ArkRankingResponse data;
  data.rankingResult.emplace();
  // The two entries of rank 2 arrive as b1, then b2, with a between them. Sorting by rank must
  // keep that order, giving a, b1, b2, c; an unstable sort could swap them.
  for (auto [id, rank] : std::vector<std::pair<std::string, int32_t>>{{"c", 3}, {"b1", 2}, {"a", 1}, {"b2", 2}}) {
    game::ArkRankingItem item;
    item.gamerId = id;
    item.rank = rank;
    data.rankingResult->push_back(item);
  }
  data.myRankInfo = game::ArkMyRankingItem{2, "7"};
  server().ark = Ok(data);
  Run(ranking().StartLoadArkRankingInfoAsync());
  std::vector<std::string> order;
  for (const game::ArkRankingItem& item : *ranking().GetArkRankingItems()) order.push_back(item.gamerId);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b1", "b2", "c"}));
  EXPECT_EQ(order.size(), 4u);

  // Clean-up leaves the Ark list and the own Ark entry in place, so both can still be read here.
  ranking().Cleanup();
  EXPECT_EQ(ranking().GetArkRankingItems()->size(), 4u);
  ASSERT_TRUE(ranking().GetArkMyRankingItem());
  EXPECT_EQ(ranking().GetArkMyRankingItem()->groupName, "7");
  EXPECT_EQ(ranking().GetMyHordeRanking(), RankingManager::DEFAULT_RANKING_VALUE);
  EXPECT_TRUE(ranking().GetLikedUserIds().empty());

  // Applied directly, without going through the server. A missing reply empties the Ark ranking,
  // whereas a missing stage reply keeps the previous list.
  ranking().ApplyArkRankingResponse(std::nullopt);
  EXPECT_TRUE(ranking().GetArkRankingItems()->empty());
  EXPECT_FALSE(ranking().GetArkMyRankingItem());
}

// An added id takes over the first blank entry, and one of white space counts as blank. With a,
// "", " " held, adding b gives a, b, " ". An id already held, a blank id or a list with no blank
// entry changes nothing, so the length stays as it was set.
TEST_F(RankingManagerTest, LikedIdsFillTheFirstBlankEntryAndNeverGrow) {
  struct Case {
    const char* name;
    std::vector<std::string> held;
    std::string added;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"present id", {"a", ""}, "a", {"a", ""}},
      {"blank entry", {"a", "", " "}, "b", {"a", "b", " "}},
      {"white-space entry", {"a", " "}, "b", {"a", "b"}},
      {"full array", {"a", "b"}, "c", {"a", "b"}},
      {"blank id", {""}, "  ", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the held ids, so no case sees what the one before it left.
    ranking().SetUserInfo(c.held);
    ranking().SetUserDataDailyRankingLikeGamerID(c.added);
    EXPECT_EQ(ranking().GetLikedUserIds(), c.expected);
  }
  // Missing ids read as an empty list.
  ranking().SetUserInfo(std::nullopt);
  EXPECT_TRUE(ranking().GetLikedUserIds().empty());
  ranking().Cleanup();
  ranking().SetUserDataDailyRankingLikeGamerID("x");  // nothing held after clean-up: nothing recorded
  EXPECT_TRUE(ranking().GetLikedUserIds().empty());
}

}  // namespace
