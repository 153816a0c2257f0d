// The peer's guild raid and discount store on the shipped raid world (fixtures/raid.json): two
// members of Defenders and an outsider. Every path refuses the outsider; clears are counted, the
// paid one charged and refused when short; quest tiers pay once by threshold and track; the
// discount is taken once a day. With VORDAN_RAID_WORLD_DB set, the world test reads the database
// the end-to-end drive left behind.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "devserver/DevServer.h"
#include "devserver/WorldFixture.h"
#include "devserver/routes/GuildRaidRoutes.h"
#include "support/DevServerFixture.h"
#include "support/TempDir.h"
#include "support/WorldFixtureFile.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::DevServerFixture;

// The tests log in with these three ids, while requests and replies name the same players by gamer
// id: "raid-ivy", "raid-lead" and "raid-outsider". The pairing belongs to the world fixture, so a
// value changed here has to change there too.
constexpr const char* IVY = "5a1d0000000000000000000000000001";
constexpr const char* LEAD = "5a1d0000000000000000000000000002";
constexpr const char* OUTSIDER = "5a1d0000000000000000000000000003";

devserver::DevServerOptions RaidWorld() {
  devserver::DevServerOptions options;
  options.worldFixture = support::ShippedWorld("raid.json");
  return options;
}

// Folds a reply into one string to compare: "" means the peer accepted the call, "no reply" that
// no envelope came back, "?" an error without a key. Expecting "" therefore fails on a missing
// reply as well as on a refusal.
std::string KeyOf(const DevServerFixture::Reply& reply) {
  if (!reply.envelope) return "no reply";
  if (!(*reply.envelope)["hasError"].get<bool>()) return "";
  return (*reply.envelope).value("localizeKey", std::string("?"));
}

Json DataOf(const DevServerFixture::Reply& reply) { return reply.envelope ? (*reply.envelope)["data"] : Json(); }

// Two levels are unwrapped: the envelope's "data" is the answer of the load, and the "data" inside
// it is the stored currency record. A record without "gem" reads as -1, which cannot be mistaken
// for an empty wallet of 0.
int64_t StoredGems(DevServerFixture& peer, const std::string& token) {
  auto load = peer.Post("/gameData/load", {{"key", "currency"}}, token);
  return DataOf(load)["data"].value("gem", int64_t{-1});
}

// Reads the raid through the enter path. Entering uses up no attempt: the clear test below calls
// this twice before its first clear and still finds a count of 0.
Json Status(DevServerFixture& peer, const std::string& token) {
  return DataOf(peer.Post("/guild/raid/enter", Json::object(), token))["status"];
}

TEST(GuildRaidRoutesTest, EveryPathRefusesACallerOutsideTheGuild) {
  DevServerFixture peer(RaidWorld());
  const std::string outsider = peer.LoginAsGuest(OUTSIDER);
  // The bodies carry usable values, such as a known track and a damage above 0, so the expected
  // refusal rests on membership and not on a malformed request. The list is written by hand, so a
  // new guild path has to be added here to be covered.
  const std::pair<const char*, Json> calls[] = {
      {"/guild/raid/enter", Json::object()},
      {"/guild/raid/clear", {{"damage", 100}, {"atk", 10}}},
      {"/guild/raid/buff/strengthen", Json::object()},
      {"/guild/raid/ranking", Json::object()},
      {"/guild/raid/quest/status", Json::object()},
      {"/guild/raid/quest/claim", {{"track", "personal"}, {"quest_id", 1}}},
      {"/guild/raid/quest/claim-all", {{"track", "personal"}, {"quest_ids", {1}}}},
      {"/guild/discount/today", Json::object()},
      {"/guild/discount/participate", Json::object()},
      {"/guild/discount/purchase", Json::object()},
      {"/guild/rental/listCandidates", Json::object()},
      {"/guild/rental/confirm", {{"lender_gamer_id", "raid-lead"}}},
  };
  for (const auto& [path, body] : calls) {
    auto reply = peer.Post(path, body, outsider);
    EXPECT_EQ(KeyOf(reply), "GUILD_NOT_JOINED") << path;
    EXPECT_EQ((*reply.envelope)["code"], 7003) << path;
  }
}

TEST(GuildRaidRoutesTest, ClearsAreCountedAndTheOnePastTheFreeAttemptsIsCharged) {
  DevServerFixture peer(RaidWorld());
  const std::string ivy = peer.LoginAsGuest(IVY);
  const std::string lead = peer.LoginAsGuest(LEAD);
  Json status = Status(peer, ivy);
  EXPECT_EQ(status["season_id"], 1);
  EXPECT_EQ(status["stage_id"], 8001);
  EXPECT_EQ(status["today_attempt_count"], 0);
  EXPECT_EQ(status["guild_daily_damage"], 12000);  // the fixture's damage of the leader
  // The balance is read before the first clear, so the later checks compare against it and hold
  // whatever amount of gems the fixture gives Ivy.
  const int64_t gems = StoredGems(peer, ivy);

  // Refused bodies change nothing.
  const Json refused[] = {{{"damage", -1}}, {{"damage", 5}, {"atk", -3}}, Json::object(), {{"damage", "lots"}}};
  // The four bodies are a negative damage, a negative atk, a missing damage and a damage sent as
  // text. The status read afterwards still shows 0 attempts, so a refused body does not use up the
  // free one. Leaving atk out is allowed, as the next test's clears do.
  for (const Json& body : refused) EXPECT_EQ(KeyOf(peer.Post("/guild/raid/clear", body, ivy)), "GUILD_INVALID_REQUEST") << body;
  EXPECT_EQ(Status(peer, ivy)["today_attempt_count"], 0);

  ASSERT_EQ(KeyOf(peer.Post("/guild/raid/clear", {{"damage", 3000}, {"atk", 40}}, ivy)), "");
  EXPECT_EQ(StoredGems(peer, ivy), gems) << "the free attempt costs nothing";
  // The second clear of the day is the paid one: accepted, marked "paid" and charged
  // RAID_SPEND_GEM. The third is refused for lack of attempts, with a body that is otherwise
  // valid, which fits the count of RAID_TOTAL_ATTEMPTS checked below.
  auto paid = peer.Post("/guild/raid/clear", {{"damage", 2000}, {"atk", 40}}, ivy);
  ASSERT_EQ(KeyOf(paid), "");
  EXPECT_TRUE(DataOf(paid)["paid"].get<bool>());
  EXPECT_EQ(StoredGems(peer, ivy), gems - devserver::RAID_SPEND_GEM);
  EXPECT_EQ(KeyOf(peer.Post("/guild/raid/clear", {{"damage", 1}}, ivy)), "GUILD_RAID_NO_ATTEMPTS");

  status = Status(peer, ivy);
  EXPECT_EQ(status["today_attempt_count"], devserver::RAID_TOTAL_ATTEMPTS);
  // Both accepted clears add up: 3000 + 2000 = 5000 for Ivy, and with the leader's 12000 the guild
  // stands at 17000. The refused clear of 1 damage appears in neither sum. The leader's 12000
  // against Ivy's 5000 also settles the order of "top3".
  EXPECT_EQ(status["my_daily_damage"], 5000);
  EXPECT_EQ(status["guild_daily_damage"], 17000);
  EXPECT_EQ(status["top3"][0]["gamer_id"], "raid-lead");
  EXPECT_EQ(status["top3"][1]["gamer_id"], "raid-ivy");
  // The guild ranks its members and the server its guilds by today's damage.
  Json ranking = DataOf(peer.Post("/guild/raid/ranking", Json::object(), lead));
  EXPECT_EQ(ranking["clan"]["members"].size(), 2u);
  EXPECT_EQ(ranking["server"]["my_guild_rank"], 1);
  EXPECT_EQ(ranking["server"]["my_guild_total_damage"], 17000);

  // A new UTC day starts over.
  peer.AdvanceServerTimeMs(86'400'000);
  // The clock moved by exactly 24 hours, which lands in the next day whatever hour the test
  // started at. The attempts and the daily damage are both counted per day, so both read 0 again
  // without any reset call.
  EXPECT_EQ(Status(peer, ivy)["today_attempt_count"], 0);
  EXPECT_EQ(Status(peer, ivy)["my_daily_damage"], 0);
}

TEST(GuildRaidRoutesTest, APaidClearIsRefusedWhenTheStoredGemsFallShort) {
  DevServerFixture peer(RaidWorld());
  const std::string ivy = peer.LoginAsGuest(IVY);
  // Uses up the free attempt, so that the next clear has to be paid for. Without this step the
  // clear below would be accepted whatever the balance.
  ASSERT_EQ(KeyOf(peer.Post("/guild/raid/clear", {{"damage", 10}}, ivy)), "");
  Json currency = DataOf(peer.Post("/gameData/load", {{"key", "currency"}}, ivy))["data"];
  // One gem below the price tests the very edge of the balance check. The loaded record is edited
  // and saved back whole, as text, so the other currency fields keep their values.
  currency["gem"] = devserver::RAID_SPEND_GEM - 1;
  ASSERT_EQ(KeyOf(peer.Post("/gameData/save", {{"key", "currency"}, {"data", currency.dump()}}, ivy)), "");
  EXPECT_EQ(KeyOf(peer.Post("/guild/raid/clear", {{"damage", 10}}, ivy)), "GUILD_NOT_ENOUGH_GEM");
  // The refused clear leaves no trace: the count stays at the one free attempt and the balance at
  // one gem below the price. A charge or a count made before the balance check would show here.
  EXPECT_EQ(Status(peer, ivy)["today_attempt_count"], 1);
  EXPECT_EQ(StoredGems(peer, ivy), devserver::RAID_SPEND_GEM - 1);
}

TEST(GuildRaidRoutesTest, QuestTiersPayOnceWhenTheirTrackReachesTheThreshold) {
  DevServerFixture peer(RaidWorld());
  const std::string ivy = peer.LoginAsGuest(IVY);
  // Personal tier 1 needs 10000 of Ivy's own damage; the guild already has the leader's 12000.
  EXPECT_EQ(KeyOf(peer.Post("/guild/raid/quest/claim", {{"track", "personal"}, {"quest_id", 1}}, ivy)),
            "GUILD_RAID_QUEST_NOT_REACHED");
  // "raid" is not a track the peer knows, so the request itself is invalid. That is a different
  // answer from a known track whose threshold has not been reached, as in the claim just above.
  EXPECT_EQ(KeyOf(peer.Post("/guild/raid/quest/claim", {{"track", "raid"}, {"quest_id", 1}}, ivy)),
            "GUILD_INVALID_REQUEST");
  // A single clear can reach several tiers: 60000 passes tier 1 (10000) and tier 2 (50000) but not
  // tier 3. Each tier still has to be claimed by its own id.
  ASSERT_EQ(KeyOf(peer.Post("/guild/raid/clear", {{"damage", 60000}}, ivy)), "");
  for (int id : {1, 2}) {
    EXPECT_EQ(KeyOf(peer.Post("/guild/raid/quest/claim", {{"track", "personal"}, {"quest_id", id}}, ivy)), "") << id;
  }
  EXPECT_EQ(KeyOf(peer.Post("/guild/raid/quest/claim", {{"track", "personal"}, {"quest_id", 3}}, ivy)),
            "GUILD_RAID_QUEST_NOT_REACHED");
  EXPECT_EQ(KeyOf(peer.Post("/guild/raid/quest/claim", {{"track", "personal"}, {"quest_id", 1}}, ivy)),
            "GUILD_RAID_QUEST_ALREADY_CLAIMED");
  // This is Ivy's second clear of the day, hence the paid one, so the fixture must leave her at
  // least RAID_SPEND_GEM gems. The total is the leader's 12000 plus her 60000 and 40000.
  ASSERT_EQ(KeyOf(peer.Post("/guild/raid/clear", {{"damage", 40000}}, ivy)), "");  // the guild reaches 112000
  ASSERT_EQ(KeyOf(peer.Post("/guild/raid/quest/claim", {{"track", "member"}, {"quest_id", 1}}, ivy)), "");
  Json status = DataOf(peer.Post("/guild/raid/quest/status", Json::object(), ivy));
  // Claims are kept per track: id 1 is in both lists, since claiming personal tier 1 did not use
  // up tier 1 of the member track.
  EXPECT_EQ(status["claimed_personal_ids"], Json::array({1, 2}));
  EXPECT_EQ(status["claimed_member_ids"], Json::array({1}));
  EXPECT_EQ(status["my_daily_damage"], 100000);
}

TEST(GuildRaidRoutesTest, StrengtheningWaitsForTheMembersCooldown) {
  DevServerFixture peer(RaidWorld());
  const std::string ivy = peer.LoginAsGuest(IVY);
  const std::string lead = peer.LoginAsGuest(LEAD);
  auto first = peer.Post("/guild/raid/buff/strengthen", Json::object(), ivy);
  ASSERT_EQ(KeyOf(first), "");
  EXPECT_EQ(DataOf(first)["stack"], 1);
  EXPECT_EQ(KeyOf(peer.Post("/guild/raid/buff/strengthen", Json::object(), ivy)), "GUILD_RAID_STRENGTHEN_COOLDOWN");
  // The cooldown belongs to the member but the stack to the guild: Lead may strengthen right after
  // Ivy and raises the same stack. The result is 2 and not 3 because Ivy's refused second try
  // added nothing.
  EXPECT_EQ(DataOf(peer.Post("/guild/raid/buff/strengthen", Json::object(), lead))["stack"], 2);
  // The clock moves by exactly the cooldown, so a member may strengthen again as soon as the full
  // time has passed. The stack outlasts the wait and goes on from 2 to 3.
  peer.AdvanceServerTimeMs(devserver::RAID_STRENGTHEN_COOLDOWN_MS);
  EXPECT_EQ(DataOf(peer.Post("/guild/raid/buff/strengthen", Json::object(), ivy))["stack"], 3);
  EXPECT_EQ(Status(peer, lead)["strengthen"]["stack"], 3);
}

TEST(GuildRaidRoutesTest, TheDiscountIsTakenPartInAndBoughtOnceADay) {
  DevServerFixture peer(RaidWorld());
  const std::string ivy = peer.LoginAsGuest(IVY);
  const std::string lead = peer.LoginAsGuest(LEAD);
  Json today = DataOf(peer.Post("/guild/discount/today", Json::object(), ivy));
  const int64_t full = today["product"]["targetGemPrice"].get<int64_t>();
  EXPECT_EQ(today["applied_price"], full);
  ASSERT_EQ(KeyOf(peer.Post("/guild/discount/participate", Json::object(), ivy)), "");
  EXPECT_EQ(KeyOf(peer.Post("/guild/discount/participate", Json::object(), ivy)), "GUILD_DISCOUNT_ALREADY_PARTICIPATED");
  auto joined = peer.Post("/guild/discount/participate", Json::object(), lead);
  ASSERT_EQ(KeyOf(joined), "");
  const Json summary = DataOf(joined)["summary"];
  EXPECT_EQ(summary["participants"].size(), 2u);
  // The price falls with the second participant. The test asks just for less than the full price,
  // so it does not depend on how large the discount is.
  EXPECT_LT(summary["applied_price"].get<int64_t>(), full);

  Json currency = DataOf(peer.Post("/gameData/load", {{"key", "currency"}}, ivy))["data"];
  // Ivy's gems are set from the price just quoted, so she can afford the purchase whatever the
  // fixture gave her. The purchase must then apply that same price, not the full one.
  currency["gem"] = summary["applied_price"].get<int64_t>() + 7;
  ASSERT_EQ(KeyOf(peer.Post("/gameData/save", {{"key", "currency"}, {"data", currency.dump()}}, ivy)), "");
  auto bought = peer.Post("/guild/discount/purchase", Json::object(), ivy);
  ASSERT_EQ(KeyOf(bought), "");
  EXPECT_EQ(DataOf(bought)["applied_price"], summary["applied_price"]);
  EXPECT_TRUE(DataOf(bought)["summary"]["purchased_today"].get<bool>());
  EXPECT_EQ(KeyOf(peer.Post("/guild/discount/purchase", Json::object(), ivy)), "GUILD_DISCOUNT_ALREADY_PURCHASED");
}

TEST(GuildRaidRoutesTest, ClaimAllAnswersEveryAskedTierAndPaysTheReachedOnesOnce) {
  DevServerFixture peer(RaidWorld());
  const std::string ivy = peer.LoginAsGuest(IVY);
  ASSERT_EQ(KeyOf(peer.Post("/guild/raid/clear", {{"damage", 60000}}, ivy)), "");  // tiers 1 (10000) and 2 (50000)
  auto first = peer.Post("/guild/raid/quest/claim-all", {{"track", "personal"}, {"quest_ids", {1, 2, 3}}}, ivy);
  ASSERT_EQ(KeyOf(first), "");
  // Json is an ordered_json, whose objects compare member by member in their order, so the peer
  // has to send "quest_id" before "is_claimed" for this to match. Tier 3, not reached, is answered
  // with false and does not make the whole request an error.
  EXPECT_EQ(DataOf(first)["claimed"], Json::parse(R"([{"quest_id":1,"is_claimed":true},{"quest_id":2,"is_claimed":true},)"
                                                  R"({"quest_id":3,"is_claimed":false}])"));
  auto again = peer.Post("/guild/raid/quest/claim-all", {{"track", "personal"}, {"quest_ids", {1, 2}}}, ivy);
  // Here false means that this call paid nothing, not that the tier is unclaimed: tiers 1 and 2
  // were paid by the first call. A caller cannot tell the two cases apart from this flag.
  EXPECT_EQ(DataOf(again)["claimed"][0]["is_claimed"], false);
  EXPECT_EQ(DataOf(again)["claimed"][1]["is_claimed"], false);
}

// Minion rental: Lead publishes a loadout, Ivy lists and rents it once a day within the limit;
// a lender outside the guild, without a loadout or the renter herself are refused.
TEST(GuildRaidRoutesTest, ARentalNeedsAGuildmateWithALoadoutOnceADayWithinTheLimit) {
  DevServerFixture peer(RaidWorld());
  const std::string ivy = peer.LoginAsGuest(IVY);
  const std::string lead = peer.LoginAsGuest(LEAD);
  const std::string outsider = peer.LoginAsGuest(OUTSIDER);
  Json candidates = DataOf(peer.Post("/guild/rental/listCandidates", Json::object(), ivy));
  EXPECT_EQ(candidates["candidates"].size(), 0u) << "no guildmate has published a loadout yet";
  EXPECT_EQ(candidates["rental_limit"], 3);
  const Json loadout = {{"has_minion", true},
                        {"minion_combat_power", 900},
                        {"minions_info", Json::array({{{"minion_id", 3001}, {"enhance_level", 7}, {"minion_rank", 2},
                                                       {"minion_rarity", 1}, {"minion_atk", 450}}})}};
  ASSERT_EQ(KeyOf(peer.Post("/guild/rental/setMyMinionInfo", loadout, lead)), "");
  candidates = DataOf(peer.Post("/guild/rental/listCandidates", Json::object(), ivy));
  ASSERT_EQ(candidates["candidates"].size(), 1u);
  EXPECT_EQ(candidates["candidates"][0]["gamerId"], "raid-lead");
  EXPECT_EQ(candidates["candidates"][0]["minions_info"][0]["enhance_level"], 7) << "the client's own keys come back";
  // Naming Lead in "exclude_gamer_ids" empties the list although the loadout is still published.
  // The exclusion holds for that one request, as Ivy can still rent from Lead below.
  EXPECT_EQ(DataOf(peer.Post("/guild/rental/listCandidates", {{"exclude_gamer_ids", {"raid-lead"}}}, ivy))["candidates"].size(), 0u);

  // Three refusals come before the real rental: a lender outside the guild, the renter herself,
  // and a guildmate without a loadout. The first and third share a key, while renting from oneself
  // counts as an invalid request. None of them blocks the rental that follows.
  EXPECT_EQ(KeyOf(peer.Post("/guild/rental/confirm", {{"lender_gamer_id", "raid-outsider"}}, ivy)), "GUILD_RENTAL_INVALID_LENDER");
  EXPECT_EQ(KeyOf(peer.Post("/guild/rental/confirm", {{"lender_gamer_id", "raid-ivy"}}, ivy)), "GUILD_INVALID_REQUEST");
  EXPECT_EQ(KeyOf(peer.Post("/guild/rental/confirm", {{"lender_gamer_id", "raid-ivy"}}, lead)), "GUILD_RENTAL_INVALID_LENDER")
      << "Ivy has no loadout";
  auto rented = peer.Post("/guild/rental/confirm", {{"lender_gamer_id", "raid-lead"}}, ivy);
  ASSERT_EQ(KeyOf(rented), "");
  EXPECT_EQ(DataOf(rented)["lender_minions_info"][0]["minion_id"], 3001);
  // The refusal is tied to this lender and not to the daily limit: one rental is counted and the
  // limit is 3. Lead is therefore listed as blocked and left out of the candidates until the next
  // day.
  EXPECT_EQ(KeyOf(peer.Post("/guild/rental/confirm", {{"lender_gamer_id", "raid-lead"}}, ivy)), "GUILD_RENTAL_ALREADY_RENTED");
  candidates = DataOf(peer.Post("/guild/rental/listCandidates", Json::object(), ivy));
  EXPECT_EQ(candidates["rental_count"], 1);
  EXPECT_EQ(candidates["blocked_lender_gamer_ids"], Json::array({"raid-lead"}));
  EXPECT_EQ(candidates["candidates"].size(), 0u);
  EXPECT_EQ(KeyOf(peer.Post("/guild/rental/confirm", {{"lender_gamer_id", "raid-lead"}}, outsider)), "GUILD_NOT_JOINED");
  peer.AdvanceServerTimeMs(86'400'000);
  EXPECT_EQ(KeyOf(peer.Post("/guild/rental/confirm", {{"lender_gamer_id", "raid-lead"}}, ivy)), "") << "a new day";
}

// Missions: increments stop at each target, a mission is claimed once when complete, and a tier
// once when the guild's mission experience reaches it; the guild's own conditions are not sent.
TEST(GuildRaidRoutesTest, MissionsCountUpToTheirTargetsAndPayOnce) {
  DevServerFixture peer(RaidWorld());
  const std::string ivy = peer.LoginAsGuest(IVY);
  auto increment = [&](int condition, int amount) {
    return peer.Post("/guild/quest/incrementProgress", {{"questCondition", condition}, {"amount", amount}}, ivy);
  };
  // Condition 9001 is refused even with a valid amount, because a client may not report progress
  // the guild counts itself. The next line refuses an amount of 0 on a condition that can be
  // reported.
  EXPECT_EQ(KeyOf(increment(9001, 1)), "GUILD_INVALID_REQUEST");
  EXPECT_EQ(KeyOf(increment(2001, 0)), "GUILD_INVALID_REQUEST");
  EXPECT_EQ(KeyOf(peer.Post("/guild/quest/claimMission", {{"questID", 2}}, ivy)), "GUILD_QUEST_NOT_COMPLETED");
  auto counted = increment(2001, 250);  // missions 2 (200) and 3 (1000) count kills
  ASSERT_EQ(KeyOf(counted), "");
  // The whole amount goes to each mission counting that condition, and is cut at that mission's
  // target: 250 becomes 200 of 200 for mission 2, and stays 250 of 1000 for mission 3. It is not
  // split between them.
  EXPECT_EQ(DataOf(counted)["updated"], Json::parse(R"([{"questID":2,"progress":200,"completed":true},)"
                                                    R"({"questID":3,"progress":250,"completed":false}])"));
  ASSERT_EQ(KeyOf(peer.Post("/guild/quest/claimMission", {{"questID", 2}}, ivy)), "");
  EXPECT_EQ(KeyOf(peer.Post("/guild/quest/claimMission", {{"questID", 2}}, ivy)), "GUILD_QUEST_ALREADY_CLAIMED");
  Json status = DataOf(peer.Post("/guild/quest/status", Json::object(), ivy));
  // Experience comes from claiming a mission, and mission 2 gave 10 of the 20 that tier 1 needs.
  // The 30 counted on condition 1001 complete mission 1, and its claim brings the rest.
  EXPECT_EQ(status["progress_exp"], 10);
  EXPECT_EQ(status["progress_stages"][0]["claimable"], false) << "tier 1 needs 20";
  EXPECT_EQ(KeyOf(peer.Post("/guild/quest/claimProgress", {{"index", 1}}, ivy)), "GUILD_QUEST_TIER_NOT_REACHED");
  ASSERT_EQ(KeyOf(increment(1001, 30)), "");
  ASSERT_EQ(KeyOf(peer.Post("/guild/quest/claimMission", {{"questID", 1}}, ivy)), "");
  ASSERT_EQ(KeyOf(peer.Post("/guild/quest/claimProgress", {{"index", 1}}, ivy)), "");
  EXPECT_EQ(KeyOf(peer.Post("/guild/quest/claimProgress", {{"index", 1}}, ivy)), "GUILD_QUEST_ALREADY_CLAIMED");
  EXPECT_EQ(KeyOf(peer.Post("/guild/quest/status", Json::object(), peer.LoginAsGuest(OUTSIDER))), "GUILD_NOT_JOINED");
}

// The guild summary's flags follow the member's own day: each goes off once its activity is done
// (a donation, the discount joined, the mission and tier claimed), "red_dot" with the last one.
TEST(GuildRaidRoutesTest, TheGuildSummaryFlagsFollowTheMembersDay) {
  DevServerFixture peer(RaidWorld());
  const std::string ivy = peer.LoginAsGuest(IVY);
  // Asks the peer anew at each call, so a flag is compared with the state after the step before
  // it. The copy in "flags" does not follow later steps and has to be assigned again.
  auto summary = [&] { return DataOf(peer.Post("/guild/getMainRedDot", Json::object(), ivy)); };
  Json flags = summary();
  EXPECT_EQ(flags["has_guild"], true);
  EXPECT_EQ(flags["join_request"], false) << "a member answers no requests";
  EXPECT_EQ(flags["donation"], true);
  EXPECT_EQ(flags["discount"], true);
  EXPECT_EQ(flags["quest_mission"], false);
  EXPECT_EQ(flags["red_dot"], true);

  ASSERT_EQ(KeyOf(peer.Post("/guild/donation/donate", {{"donate_type", "FREE"}}, ivy)), "");
  flags = summary();
  EXPECT_EQ(flags["donation"], false);
  EXPECT_EQ(flags["quest_mission"], true) << "the donation completes mission 9, not claimed";
  ASSERT_EQ(KeyOf(peer.Post("/guild/quest/claimMission", {{"questID", 9}}, ivy)), "");
  EXPECT_EQ(summary()["quest_mission"], false);
  // Mission 2 is completed and claimed to reach tier 1: its 10 experience, on top of what mission
  // 9 gave, makes up the 20 needed.
  ASSERT_EQ(KeyOf(peer.Post("/guild/quest/incrementProgress", {{"questCondition", 2001}, {"amount", 200}}, ivy)), "");
  ASSERT_EQ(KeyOf(peer.Post("/guild/quest/claimMission", {{"questID", 2}}, ivy)), "");
  EXPECT_EQ(summary()["quest_progress"], true) << "tier 1 reached, not claimed";
  ASSERT_EQ(KeyOf(peer.Post("/guild/quest/claimProgress", {{"index", 1}}, ivy)), "");
  ASSERT_EQ(KeyOf(peer.Post("/guild/discount/participate", Json::object(), ivy)), "");
  flags = summary();
  for (const char* key : {"donation", "discount", "quest_mission", "quest_progress", "red_dot"})
    EXPECT_EQ(flags[key], false) << key;

  // An outsider gets an ordinary answer here with the flags off, unlike the guild paths that
  // refuse with GUILD_NOT_JOINED.
  const Json outside = DataOf(peer.Post("/guild/getMainRedDot", Json::object(), peer.LoginAsGuest(OUTSIDER)));
  for (const char* key : {"has_guild", "donation", "discount", "red_dot"}) EXPECT_EQ(outside[key], false) << key;
}

// The shop-purchase mission counts the member's own guild shop purchases of the day; a refused
// purchase and another member's purchase do not count, and a new day starts from 0.
TEST(GuildRaidRoutesTest, TheShopPurchaseMissionCountsTheDaysOwnPurchases) {
  DevServerFixture peer(RaidWorld());
  const std::string ivy = peer.LoginAsGuest(IVY);
  const std::string lead = peer.LoginAsGuest(LEAD);
  // Looks the mission up by its id rather than by its place in the list. A status without it gives
  // -1, which differs from a progress of 0, so a vanished mission fails the checks.
  auto shopMission = [&](const std::string& token) {
    const Json status = DataOf(peer.Post("/guild/quest/status", Json::object(), token));
    for (const Json& quest : status["quests"])
      if (quest["questID"] == 10) return quest["progress"].get<int64_t>();  // condition 9003, target 1
    return int64_t{-1};
  };
  // Sets the amount rather than adding to it, and replaces the whole list of additional
  // currencies. A failed ASSERT inside a lambda leaves the lambda alone, so the test itself would
  // go on.
  auto giveGuildCoins = [&](const std::string& token, int64_t amount) {
    Json currency = DataOf(peer.Post("/gameData/load", {{"key", "currency"}}, token))["data"];
    currency["additionalCurrencies"] = Json::array({Json{{"currencyType", 1128}, {"amount", amount}}});
    ASSERT_EQ(KeyOf(peer.Post("/gameData/save", {{"key", "currency"}, {"data", currency.dump()}}, token)), "");
  };
  auto buy = [&](const std::string& token) {
    return KeyOf(peer.Post("/guild/shop/buyShopItem", {{"itemID", 101}, {"quantity", 1}}, token));
  };
  EXPECT_EQ(shopMission(ivy), 0);
  giveGuildCoins(ivy, 50);
  // Item 101 costs more than 50 guild coins and at most 1000, the amount that pays for it later.
  // The check accepts any refusal and does not name the key.
  EXPECT_NE(buy(ivy), "") << "too few guild coins";
  EXPECT_EQ(shopMission(ivy), 0);
  giveGuildCoins(lead, 1000);
  ASSERT_EQ(buy(lead), "");
  EXPECT_EQ(shopMission(ivy), 0) << "a guildmate's purchase is theirs";
  EXPECT_EQ(shopMission(lead), 1);
  giveGuildCoins(ivy, 1000);
  ASSERT_EQ(buy(ivy), "");
  EXPECT_EQ(shopMission(ivy), 1);
  ASSERT_EQ(KeyOf(peer.Post("/guild/quest/claimMission", {{"questID", 10}}, ivy)), "");
  peer.AdvanceServerTimeMs(86'400'000);
  EXPECT_EQ(shopMission(ivy), 0) << "a new day";
}

TEST(GuildRaidRoutesTest, AMalformedRaidSectionIsRefusedWhole) {
  const char* sections[] = {R"({"raid": {"season_id": 0, "stage_id": 8001}})", R"({"raid": [1, 8001]})",
                            R"({"raidDamages": [{"gamerId": "raid-outsider", "damage": 5}]})",
                            R"({"raidDamages": [{"gamerId": "raid-ivy", "damage": -5}]})"};
  for (const char* text : sections) {
    // The guild is built anew for each text, so nothing from one parse reaches the next. Its one
    // member is raid-ivy: the third text then fails on a player outside the guild, although 5 is a
    // valid damage, and the fourth on its negative damage.
    devserver::FixtureGuild guild;
    guild.members.push_back({"raid-ivy", "MEMBER"});
    std::string why;
    EXPECT_FALSE(devserver::ParseFixtureGuildRaid(Json::parse(text), guild, why)) << text;
    EXPECT_FALSE(why.empty());
  }
}

// The shipped raid world after the drive (or after one clear here): Ivy has a damage above 0 today,
// the outsider's clear is refused, and so is Ivy's second discount participation.
TEST(GuildRaidWorldTest, TheMemberHasDamageTodayAndThePeerRefusesWhatItMust) {
  support::TempDir dir;
  devserver::DevServerOptions options = RaidWorld();
  const char* driven = std::getenv("VORDAN_RAID_WORLD_DB");
  // Without the variable the database is a new file in the temporary folder. That folder is
  // declared before the peer, so it is destroyed after it, once the peer is done with the file.
  options.dbPath = driven != nullptr ? std::string(driven) : (std::filesystem::path(dir.Path()) / "raid.db").string();
  // The drive's peer ran on the wall clock: its day is today's.
  if (driven != nullptr) {
    options.clockMs = [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
  }
  DevServerFixture peer(options);
  const std::string ivy = peer.LoginAsGuest(IVY);
  const std::string outsider = peer.LoginAsGuest(OUTSIDER);
  if (driven == nullptr) {
    // The clear is made just for a new database. One left by the drive must already hold Ivy's
    // damage, and another clear would hide its absence and might find no attempts left.
    ASSERT_EQ(KeyOf(peer.Post("/guild/raid/clear", {{"damage", 4200}}, ivy)), "");
  }
  Json status = Status(peer, ivy);
  EXPECT_GT(status["my_daily_damage"].get<int64_t>(), 0) << status;
  EXPECT_EQ(KeyOf(peer.Post("/guild/raid/clear", {{"damage", 100}}, outsider)), "GUILD_NOT_JOINED");
  auto first = peer.Post("/guild/discount/participate", Json::object(), ivy);
  // The drive may already have joined the discount today, so both answers are right for the first
  // call. After it Ivy has taken part in either case, so the second call has one right answer.
  EXPECT_TRUE(KeyOf(first).empty() || KeyOf(first) == "GUILD_DISCOUNT_ALREADY_PARTICIPATED");
  EXPECT_EQ(KeyOf(peer.Post("/guild/discount/participate", Json::object(), ivy)), "GUILD_DISCOUNT_ALREADY_PARTICIPATED");
}

// The tour's guild as its player finds it on joining: the raid board ranks every member by a
// damage of its own and each row wears its member's own portrait, so no two rows read alike.
TEST(GuildRaidWorldTest, TheTourGuildsBoardTellsItsMembersApart) {
  devserver::DevServerOptions options;
  options.worldFixture = support::ShippedWorld("tour.json");
  DevServerFixture peer(options);
  const std::string touring = peer.LoginAsGuest("70757200000000000000000000000001");
  ASSERT_EQ(KeyOf(peer.Post("/guild/joinGuild", {{"guild_idx", 1}, {"profile_icon", 1}, {"profile_border", 1}}, touring)), "");
  const Json top = Status(peer, touring)["top3"];
  // The size is asserted first because the lines below index three rows. The comparisons after it
  // are strict, so two members with equal damage fail the test even if the order is right.
  ASSERT_EQ(top.size(), 3u) << top;
  EXPECT_GT(top[0]["damage"].get<int64_t>(), top[1]["damage"].get<int64_t>()) << top;
  EXPECT_GT(top[1]["damage"].get<int64_t>(), top[2]["damage"].get<int64_t>()) << top;
  for (size_t i = 0; i < top.size(); ++i)
    for (size_t j = i + 1; j < top.size(); ++j) EXPECT_NE(top[i]["profile_icon"], top[j]["profile_icon"]) << top;
}

}  // namespace
