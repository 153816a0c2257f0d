// The ranked modes' and events' server calls against the loopback peer over real HTTP, with two
// accounts and the peer's clock: the first plays through the game's facades, the second through
// a bare client of the peer. The stage ranking and its likes, the public snapshot, the race
// tower, the punch king, the horde season, the event records and the curtain-call points, then
// the previous season's outcomes one week later.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "game/server/records/ArkRecords.h"
#include "game/server/PipelineFixture.h"
#include "game/save/SaveRecords.h"
#include "game/server/ServerManager.h"
#include "game/server/records/StageRecords.h"

namespace {

using Json = engine::json::Json;

// The 64-bit first factor makes the product 64 bit: 604,800,000 ms. Moving the peer's clock by
// exactly seven days keeps the weekday and time of day, so the weekly seasons step on by one.
constexpr int64_t WEEK_MS = 7LL * 24 * 3600 * 1000;

// Two accounts meet on one peer. The first is the guest whose token sits in the client's token
// store, so calls through server act for it; the second exists as a token string that is handed
// over with each request.
class ModeCallsAgainstPeer : public test_server::PipelineTest {
 protected:
  // The base SetUp has to run first, since it creates the peer and the server that both logins
  // use. A fatal assertion in here makes gtest skip the test body, so the body can rely on both
  // accounts.
  void SetUp() override {
    PipelineTest::SetUp();
    LoginAsGuest();
    first = game::AuthTokenHelper::GetGamerID();
    // A device id of its own gives this login another account than the guest above; with the same
    // one there would be a single player to rank.
    second = peer->LoginAsGuest("mode-calls-second-device-0000002");
    ASSERT_FALSE(second.empty());
    // The guest login hands back a token and no gamer id, so the id is read from a login by that
    // token.
    auto login = peer->Post("/account/loginAccountByToken", {{"token", second}});
    secondId = (*login.envelope)["data"]["userData"]["gamerId"].get<std::string>();
  }

  // The second account's request; its envelope (hasError false when accepted).
  Json AsSecond(const std::string& path, Json body) {
    // The token goes along as an argument, which leaves the first account's stored token in place
    // for the facades.
    auto reply = peer->Post(path, std::move(body), second);
    EXPECT_EQ(reply.status, 200) << path;
    // A reply without an envelope becomes a refusal, so Accepted can be asked in every case and
    // gives false here.
    return reply.envelope.value_or(Json{{"hasError", true}, {"message", "no envelope"}});
  }
  // A missing hasError counts as refused, so an envelope of an unexpected form cannot pass as
  // accepted.
  static bool Accepted(const Json& envelope) { return !envelope.value("hasError", true); }

  // Reports a bad reply itself and returns whether the call went through, so a caller can stop the
  // test with ASSERT_TRUE(Ok(...)). It records a failure on hasError, so calls that are meant to
  // be refused are checked through hasError directly.
  template <class T>
  static bool Ok(const std::optional<T>& reply) {
    // EXPECT is needed here because gtest's ASSERT macros return without a value, which does not
    // compile in a function returning bool.
    EXPECT_TRUE(reply) << "no reply";
    if (reply) {
      EXPECT_FALSE(reply->hasError) << reply->message;
    }
    return reply && !reply->hasError;
  }

  // A clear whose values test the number handling: atk of 5,000,000,000 is beyond the 32-bit limit
  // of 2,147,483,647, and the equipment goes out as text but is read back from the ranking as a
  // number.
  static game::RaceTowerClearRequest RaceClear(game::EUnitRaceType race, int32_t stage) {
    game::RaceTowerClearRequest clear;
    clear.profile_border = 1;
    clear.profile_icon = 2;
    clear.equip_weapon = "301";
    clear.equip_body = "402";
    clear.atk = 5'000'000'000LL;
    clear.cleared_race_types = static_cast<int32_t>(race);
    clear.stage = stage;
    return clear;
  }
  // Works for the record types that have these field names in common; a new event's record needs
  // the same ones. The prize is filled in because the peer refuses a record without it.
  template <class Record>
  static Record EventRecord(int32_t season) {
    Record record;
    record.level = 9;
    record.profile_border = 1;
    record.profile_icon = 2;
    record.select_count = 3;
    record.season_number = season;
    record.rewardItem = game::RewardItem{"Gold", 500, ""};
    return record;
  }

  std::string first;
  std::string second;  // the second account's token
  std::string secondId;
};

// One long test, because the last part looks back on what the earlier parts left: the punch king
// damage, the horde score and the curtain-call points become the previous season's results once
// the clock has moved.
TEST_F(ModeCallsAgainstPeer, TwoAccountsAcrossAWeekBoundary) {
  // Gathers the observed values for one summary line, printed at the very end; a failed ASSERT on
  // the way returns before that and leaves just its own message.
  std::ostringstream line;
  line << "mode calls:";

  // ---- stage ranking, likes and the public snapshot ----
  game::StageClearData clear;
  // Stage 2003 against the second account's 2001 puts the first account in front, which fixes the
  // order of the list checked below.
  clear.stage_id = 2003;
  clear.atk = 900;
  ASSERT_TRUE(Ok(Await(server->SendStageClearDataAsync(clear))));
  ASSERT_TRUE(Accepted(AsSecond("/stage/clear", {{"stage_id", 2001}, {"atk", 400}})));
  // The like has to come from the second account, since liking oneself is refused further down.
  const Json firstLike = AsSecond("/ranking/likeRankingUser", {{"rank_type", "STAGE"}, {"gamerId", first}});
  ASSERT_TRUE(Accepted(firstLike));
  EXPECT_TRUE(firstLike["data"]["claimedBonusReward"].get<bool>());
  // The same request once more. The outcome is kept in a variable because both the expectation and
  // the summary line use it.
  const bool repeatRefused = !Accepted(AsSecond("/ranking/likeRankingUser", {{"rank_type", "STAGE"}, {"gamerId", first}}));
  EXPECT_TRUE(repeatRefused);
  auto ranking = Await(server->GetStageRankingAsync());
  ASSERT_TRUE(Ok(ranking) && ranking->data->rankingData);
  // A fatal check, as the entries at 0 and 1 are read next.
  ASSERT_EQ(ranking->data->rankingData->size(), 2u);
  EXPECT_EQ(ranking->data->rankingData->at(1).gamerId, secondId);
  // A missing rank turns into 0, which then fails the comparison with 1.
  const int32_t stageRank = ranking->data->myRanking.value_or(0);
  // A count of 1 after two requests shows that the refused repeat added nothing.
  const int32_t likes = ranking->data->rankingData->at(0).like;
  EXPECT_EQ(stageRank, 1);
  EXPECT_EQ(likes, 1);
  EXPECT_TRUE(Await(server->LikeRankingUserAsync(first))->hasError) << "no like of oneself";
  EXPECT_TRUE(Await(server->LikeRankingUserAsync("no-such-gamer"))->hasError);
  line << " stage rank " << stageRank << " likes " << likes << (repeatRefused ? " repeat refused;" : " repeat taken;");

  game::RankingProfileSnapshotData snapshot;
  snapshot.highest_normal_stage_id = 2001;
  snapshot.atk = 400;
  // The snapshot is stored as JSON text inside the data member, not as a nested object, and the
  // facade then reads it back for the first account.
  ASSERT_TRUE(Accepted(AsSecond("/gameData/save", {{"key", "rankingprofile"}, {"data", engine::json::ToJsonText(snapshot)}})));
  auto read = Await(server->GetRankingProfileSnapshotAsync(secondId, true));
  ASSERT_TRUE(Ok(read) && read->data);
  EXPECT_EQ(read->data->highest_normal_stage_id, 2001);
  // The counterpart to the read above: another player's ranking profile can be fetched, their
  // currency cannot.
  const bool otherKeyRefused = !Accepted(AsSecond("/gameData/getOtherGamerData", {{"gamerId", first}, {"key", "currency"}}));
  EXPECT_TRUE(otherKeyRefused);
  line << " snapshot read, " << (otherKeyRefused ? "other key refused;" : "other key read;");

  // ---- the Ark season (the peer's clock starts on a Thursday, outside the Monday tally) ----
  auto ark = Await(server->EnterArkAsync());
  ASSERT_TRUE(Ok(ark) && ark->data);
  // The season data is tested before its id is read, and an empty id counts as no season.
  const bool arkSeen = ark->data->seasonData && !ark->data->seasonData->_id.empty();
  EXPECT_TRUE(arkSeen);
  line << (arkSeen ? " ark season seen;" : " no ark season;");

  // ---- race tower ----
  ASSERT_TRUE(Ok(Await(server->RaceTowerClearAsync(RaceClear(game::EUnitRaceType::Machine, 10001)))));
  // Three accepted clears: 10001, 10002, then 10001 again. Repeating a lower floor is allowed and
  // must not pull the best stage back from 10002.
  ASSERT_TRUE(Ok(Await(server->RaceTowerClearAsync(RaceClear(game::EUnitRaceType::Machine, 10002)))));
  ASSERT_TRUE(Ok(Await(server->RaceTowerClearAsync(RaceClear(game::EUnitRaceType::Machine, 10001)))));
  // With 10002 as the best, 10003 would be next, so 10004 skips a floor.
  auto skipped = Await(server->RaceTowerClearAsync(RaceClear(game::EUnitRaceType::Machine, 10004)));
  EXPECT_TRUE(skipped && skipped->hasError) << "two floors past the best";
  // Race 2 is the one the first account climbed, so these two share a ranking; the clear of race 1
  // that follows gives the other ranking its single entry.
  ASSERT_TRUE(Accepted(AsSecond("/raceTower/clear", {{"cleared_race_types", 2}, {"stage", 10001}, {"equip_weapon", "1"}})));
  ASSERT_TRUE(Accepted(AsSecond("/raceTower/clear", {{"cleared_race_types", 1}, {"stage", 10001}})));
  // Three refusals for one reason apiece: a race number beyond the five that exist, a stage of 0,
  // and equipment text that is not a number. The last asks for 10002, the floor after this
  // account's 10001, so the stage itself cannot be what is refused.
  EXPECT_FALSE(Accepted(AsSecond("/raceTower/clear", {{"cleared_race_types", 6}, {"stage", 10001}})));
  EXPECT_FALSE(Accepted(AsSecond("/raceTower/clear", {{"cleared_race_types", 1}, {"stage", 0}})));
  EXPECT_FALSE(Accepted(AsSecond("/raceTower/clear", {{"cleared_race_types", 1}, {"stage", 10002}, {"equip_body", "x1"}})));
  auto machine = Await(server->GetRaceTowerRankAsync(game::EUnitRaceType::Machine));
  ASSERT_TRUE(Ok(machine) && machine->data->ranking);
  EXPECT_EQ(machine->data->myStage, 10002) << "the best stage stays";
  ASSERT_EQ(machine->data->ranking->size(), 2u);
  // Sent as the text 301 and ranked as a number; the attack power below must come back without
  // being cut to 32 bits.
  EXPECT_EQ(machine->data->ranking->at(0).equip_weapon, 301);
  EXPECT_EQ(machine->data->ranking->at(0).atk, 5'000'000'000LL);
  auto human = Await(server->GetRaceTowerRankAsync(game::EUnitRaceType::Human));
  ASSERT_TRUE(Ok(human));
  // Rank 0 means that the account has no clear in this race, while the ranking still lists the
  // second account.
  EXPECT_EQ(human->data->myRank, 0);
  ASSERT_EQ(human->data->ranking->size(), 1u);
  EXPECT_EQ(human->data->ranking->at(0).stage, 10001);
  auto prizes = Await(server->GetRaceTowerServerPrizeAsync(game::EUnitRaceType::Machine));
  ASSERT_TRUE(Ok(prizes) && prizes->data->prizes);
  // Four accepted Machine clears by two accounts leave two prizes: there is one for a stage, not
  // for a clear, and the highest stage comes first.
  ASSERT_EQ(prizes->data->prizes->size(), 2u);
  EXPECT_EQ(prizes->data->prizes->at(0).stage, 10002);
  EXPECT_EQ(prizes->data->prizes->at(1).stage, 10001);
  auto allRanks = Await(server->GetRaceAllMyRankAsync());
  ASSERT_TRUE(Ok(allRanks) && allRanks->data);
  ASSERT_EQ(allRanks->data->size(), 5u);
  // The list holds one entry for a race, and the entry at index 1 is race 2, so the index is one
  // below the race number here.
  EXPECT_EQ(allRanks->data->at(1).raceType, 2);
  EXPECT_EQ(allRanks->data->at(1).myRank, 1);
  EXPECT_EQ(allRanks->data->at(0).myRank, 0);
  line << " race rank " << machine->data->myRank << ";";

  // ---- punch king ----
  game::PunchKingClearRequest run;
  run.equip_weapon = "11";
  run.equip_body = "12";
  run.atk = 700;
  run.damage = 5000;
  ASSERT_TRUE(Ok(Await(server->ClearPunchKingAsync(run))));
  // A weaker second run is accepted, but the ranking keeps the best: 5000 is expected below, not
  // 4000 and not the sum of 9000.
  run.damage = 4000;
  ASSERT_TRUE(Ok(Await(server->ClearPunchKingAsync(run))));
  // Damage alone is enough for a clear; the equipment may be left out. A negative damage is
  // refused.
  ASSERT_TRUE(Accepted(AsSecond("/punchKing/clear", {{"damage", 3000}})));
  EXPECT_FALSE(Accepted(AsSecond("/punchKing/clear", {{"damage", -1}})));
  auto enter = Await(server->EnterPunchKingAsync(true));
  ASSERT_TRUE(Ok(enter));
  EXPECT_EQ(enter->data->myRank, 1);
  // Neither account has played an earlier season yet; the same question is asked again after the
  // week has passed.
  EXPECT_FALSE(enter->data->HasPreviousSeasonReward());
  auto punchRank = Await(server->GetPunchKingRankingAsync());
  ASSERT_TRUE(Ok(punchRank) && punchRank->data->myRankInfo);
  EXPECT_EQ(punchRank->data->rankingResult->size(), 2u);
  EXPECT_EQ(punchRank->data->rankingResult->at(0).equip_weapon, "11");
  const int32_t punchPlace = punchRank->data->myRankInfo->rank;
  const int64_t punchDamage = punchRank->data->myRankInfo->damage;
  EXPECT_EQ(punchDamage, 5000);
  line << " punch king rank " << punchPlace << " damage " << punchDamage << ";";

  // ---- horde season ----
  game::InfinityStageResultData horde;
  // The scores 25,000 and 1,500 lie in different tiers, which the tier ranking a week later
  // depends on.
  horde.score = 25'000;
  ASSERT_TRUE(Ok(Await(server->SendInfinityStageResultAsync(horde))));
  ASSERT_TRUE(Accepted(AsSecond("/infinityStage/clear", {{"score", 1500}})));
  auto hordeEnter = Await(server->HordeEnterAsync());
  ASSERT_TRUE(Ok(hordeEnter) && hordeEnter->data->tierInfo);
  EXPECT_EQ(hordeEnter->data->tierInfo->tier, 1) << "Silver, in the client's tier numbers";
  // An absent buff list is read as an empty one, so it fails the size check instead of being
  // dereferenced.
  EXPECT_EQ(hordeEnter->data->dailyHordeBuff.value_or(std::vector<int32_t>{}).size(), 3u);
  EXPECT_FALSE(hordeEnter->data->HasPreviousSeasonReward());
  auto hordeRank = Await(server->GetHordeRankAsync());
  ASSERT_TRUE(Ok(hordeRank));
  EXPECT_EQ(hordeRank->data->myRank, 1);
  EXPECT_EQ(hordeRank->data->myScore, 25'000);
  ASSERT_EQ(hordeRank->data->myDailyScores->size(), 7u);
  // A horde week runs from Friday: 2026-01-01 is its last day (Thursday), the six before it had no score.
  EXPECT_EQ(hordeRank->data->myDailyScores->at(0).date, "2025-12-26");
  EXPECT_EQ(hordeRank->data->myDailyScores->at(0).score, 0);
  EXPECT_EQ(hordeRank->data->myDailyScores->at(6).score, 25'000);
  EXPECT_FALSE(Accepted(AsSecond("/infinityRanking/claimSeasonReward", Json::object()))) << "nothing to claim yet";

  // ---- event records (the calendar's season 13 of the draw events runs on the peer's first day) ----
  const int32_t eventSeason = 13;
  auto zergling = Await(server->SendEventZerglingRewardDataAsync(EventRecord<game::EventZerglingRewardData>(eventSeason)));
  ASSERT_TRUE(Ok(zergling) && zergling->data);
  ASSERT_EQ(zergling->data->size(), 1u);
  EXPECT_EQ(zergling->data->at(0).rewardItem->item_id, "Gold");
  EXPECT_EQ(zergling->data->at(0).select_count, 3);
  // The request leaves createdAt unset, so a filled one was supplied by the peer.
  EXPECT_FALSE(zergling->data->at(0).createdAt.empty());
  ASSERT_TRUE(Ok(Await(server->LuckyRollRecordAsync(EventRecord<game::LuckyRollRecordRequest>(eventSeason), false))));
  // The flag selects the second lucky roll. Season 13 is odd, so the very record that was just
  // accepted without the flag is refused with it.
  auto shot = Await(server->LuckyRollRecordAsync(EventRecord<game::LuckyRollRecordRequest>(eventSeason), true));
  EXPECT_TRUE(shot && shot->hasError) << "the second lucky roll runs in the even seasons only";
  ASSERT_TRUE(Ok(Await(server->BurgerPyramidRecordAsync(EventRecord<game::BurgerPyramidRecordRequest>(eventSeason)))));
  ASSERT_TRUE(Ok(Await(server->LuckyCapsuleRecordAsync(EventRecord<game::LuckyCapsuleRecordRequest>(eventSeason),
                                                       game::EEventType::LuckyCapsule))));
  ASSERT_TRUE(Ok(Await(server->LuckyMinionRecordAsync(EventRecord<game::LuckyMinionRecordRequest>(eventSeason)))));
  // Posted by hand, because EventRecord fills in the prize that has to be missing here.
  EXPECT_FALSE(Accepted(AsSecond("/luckyroll/record", {{"season_number", eventSeason}, {"level", 1}})))
      << "a record without its prize";
  auto zerglingList = Await(server->GetEventZerglingRewardListAsync(eventSeason, 10));
  ASSERT_TRUE(Ok(zerglingList) && zerglingList->data);
  auto shotList = Await(server->GetLuckyRollRecordListAsync(eventSeason, 10, true));
  ASSERT_TRUE(Ok(shotList));
  // The accepted lucky roll of this season must not show up in the list of the second one.
  EXPECT_TRUE(shotList->data->empty()) << "the second lucky roll keeps its own records";
  // The lucky minion record was stored under season 13, so asking for 14 must give an empty list
  // and not an error.
  auto otherSeason = Await(server->GetLuckyMinionRecordListAsync(eventSeason + 1, 10));
  ASSERT_TRUE(Ok(otherSeason));
  EXPECT_TRUE(otherSeason->data->empty());
  line << " event records " << zerglingList->data->size() << ";";

  // ---- curtain call (the calendar's season 13 runs on the peer's first day) ----
  constexpr int32_t curtainSeason = 13;
  // The arguments are the previous and the current season. This same pair is accepted at the end
  // of the test, when season 14 has begun.
  EXPECT_TRUE(Await(server->EnterCurtainCallAsync(13, 14))->hasError) << "season 14 is not running";
  // Points can be added after entering the season, so this attempt has to stand before the enter
  // call.
  EXPECT_TRUE(Await(server->AddCurtainCallPointAsync(curtainSeason, 10))->hasError) << "not entered yet";
  auto curtain = Await(server->EnterCurtainCallAsync(curtainSeason - 1, curtainSeason));
  ASSERT_TRUE(Ok(curtain));
  EXPECT_EQ(curtain->data->seasonId, curtainSeason);
  EXPECT_EQ(curtain->data->rankingUnlockAt, "2025-12-09T00:00:00.000Z");
  EXPECT_FALSE(curtain->data->HasPreviousSeasonReward());
  ASSERT_TRUE(Accepted(AsSecond("/curtaincall/enter", {{"previous_season_id", 12}, {"current_season_id", curtainSeason}})));
  // Points add up, 30 and 30 to 60, unlike the punch king's damage, where the best run counts.
  ASSERT_TRUE(Ok(Await(server->AddCurtainCallPointAsync(curtainSeason, 30))));
  ASSERT_TRUE(Ok(Await(server->AddCurtainCallPointAsync(curtainSeason, 30))));
  // A negative amount must not be a way to lower the total; the call still has to bring a reply,
  // which is why that is asserted first.
  auto negative = Await(server->AddCurtainCallPointAsync(curtainSeason, -5));
  ASSERT_TRUE(negative);
  const bool negativeRefused = negative->hasError;
  EXPECT_TRUE(negativeRefused);
  EXPECT_TRUE(Await(server->AddCurtainCallPointAsync(curtainSeason, 2001))->hasError) << "past the cap";
  EXPECT_TRUE(Await(server->AddCurtainCallPointAsync(curtainSeason + 1, 10))->hasError) << "not the running season";
  ASSERT_TRUE(Accepted(AsSecond("/curtaincall/addPoint", {{"current_season_id", curtainSeason}, {"add_point", 20}})));
  auto curtainRank = Await(server->GetCurtainCallRankAsync(curtainSeason));
  ASSERT_TRUE(Ok(curtainRank) && curtainRank->data->myRankInfo);
  EXPECT_EQ(curtainRank->data->rankingResult.size(), 2u);
  const int32_t points = curtainRank->data->myRankInfo->minigame_point;
  // Exactly the two accepted additions. The refused 10, -5, 2001 and the 10 for season 14 have
  // left no trace.
  EXPECT_EQ(points, 60);
  EXPECT_EQ(curtainRank->data->myRankInfo->rank, 1);
  line << " curtain call points " << points << (negativeRefused ? ", negative refused" : ", negative taken");

  // ---- one week later: the previous season's outcomes ----
  peer->AdvanceServerTimeMs(WEEK_MS);
  auto nextPunch = Await(server->EnterPunchKingAsync(false));
  ASSERT_TRUE(Ok(nextPunch));
  // No run is reported as -1 here, while the race tower uses 0 for the same state; last week's
  // rank is still 1 beside it.
  EXPECT_EQ(nextPunch->data->myRank, -1) << "no run this season";
  EXPECT_EQ(nextPunch->data->prevMyRank, 1);
  EXPECT_TRUE(nextPunch->data->HasPreviousSeasonReward());
  EXPECT_EQ(nextPunch->data->prevMyDamage(), 5000);
  auto punchReset = Await(server->ResetPunchKingLastSeasonDataAsync());
  ASSERT_TRUE(Ok(punchReset));
  // The first reset reports true and ends the previous season's reward. Repeating it is still an
  // accepted call that reports false.
  EXPECT_TRUE((*punchReset->data)["reset"].get<bool>());
  auto afterReset = Await(server->EnterPunchKingAsync(false));
  ASSERT_TRUE(Ok(afterReset));
  EXPECT_FALSE(afterReset->data->HasPreviousSeasonReward());
  auto secondReset = Await(server->ResetPunchKingLastSeasonDataAsync());
  ASSERT_TRUE(Ok(secondReset));
  EXPECT_FALSE((*secondReset->data)["reset"].get<bool>()) << "nothing left to reset";

  auto nextHorde = Await(server->HordeEnterAsync());
  ASSERT_TRUE(Ok(nextHorde));
  // The tier number 999 stands for an account without a score in the running season.
  EXPECT_EQ(nextHorde->data->tierInfo->tier, 999) << "no score this season";
  ASSERT_TRUE(nextHorde->data->HasPreviousSeasonReward());
  // Last week's score of 25,000 is still there, though the new season has none.
  EXPECT_EQ(nextHorde->data->GetPrevRankingInfo()->myRankInfo.score, 25'000);
  auto tierView = nextHorde->data->GetPrevTierRankInfo();
  ASSERT_TRUE(tierView);
  EXPECT_EQ(tierView->myRankInfo.tier, 1);
  EXPECT_EQ(tierView->totalCount, 1) << "the second account is in another tier";
  // The claim uses up the outcome. In contrast to the punch king reset, a second claim is refused
  // with an error.
  EXPECT_TRUE(Ok(Await(server->ClaimHordeSeasonRewardAsync())));
  auto claimedAgain = Await(server->ClaimHordeSeasonRewardAsync());
  ASSERT_TRUE(claimedAgain);
  EXPECT_TRUE(claimedAgain->hasError) << "a claim is honoured once";
  // After the claim, entering again no longer offers the reward.
  EXPECT_FALSE(Await(server->HordeEnterAsync())->data->HasPreviousSeasonReward());

  // Season 13 has moved to the place of the previous one, so its 60 points are now the result to
  // show.
  auto nextCurtain = Await(server->EnterCurtainCallAsync(curtainSeason, curtainSeason + 1));
  ASSERT_TRUE(Ok(nextCurtain));
  EXPECT_EQ(nextCurtain->data->seasonId, curtainSeason + 1);
  ASSERT_TRUE(nextCurtain->data->HasPreviousSeasonReward());
  EXPECT_EQ(nextCurtain->data->prevRankingInfo->myRankInfo->minigame_point, 60);
  // The reset names the season that has ended; entering again after it must bring no reward.
  ASSERT_TRUE(Ok(Await(server->ResetCurtainCallLastSeasonDataAsync(curtainSeason))));
  EXPECT_FALSE(Await(server->EnterCurtainCallAsync(curtainSeason, curtainSeason + 1))->data->HasPreviousSeasonReward());

  // Reached when no fatal assertion has failed, so the printed summary covers all sections up to
  // the curtain call.
  std::cout << line.str() << std::endl;
}

}  // namespace
