// The peer's guild chat and gift store on the shipped chat world (fixtures/chat.json): the
// SYSTEM lines it writes from the guild history, the leader's direct messages, depleted boxes,
// the minion loadout caps, and fixture sections that are refused whole.

#include <gtest/gtest.h>

#include <string>

#include "devserver/Database.h"
#include "devserver/DevServer.h"
#include "devserver/WorldFixture.h"
#include "support/DevServerFixture.h"
#include "support/WorldFixtureFile.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::DevServerFixture;

// Each test starts its own peer on the shipped chat world and acts as several of its accounts,
// then reads the outcome through the routes or straight from the database. These ids are used to
// log in, while requests and replies name the same accounts by gamer ids such as chat-bravo. Alpha
// leads the guild, Bravo and Carla are members, and Otto starts outside it. KeyOf boils a reply
// down to its error key, so most steps are a single comparison.
constexpr const char* ALPHA = "9c000000000000000000000000000001";
constexpr const char* BRAVO = "9c000000000000000000000000000002";
constexpr const char* CARLA = "9c000000000000000000000000000003";
constexpr const char* OTTO = "9c000000000000000000000000000004";

devserver::DevServerOptions ChatWorld() {
  devserver::DevServerOptions options;
  options.worldFixture = support::ShippedWorld("chat.json");
  return options;
}

// An empty string means success. A missing envelope and an error without a key get texts of their
// own, so neither can be mistaken for success.
std::string KeyOf(const DevServerFixture::Reply& reply) {
  if (!reply.envelope) return "no reply";
  if (!(*reply.envelope)["hasError"].get<bool>()) return "";
  return (*reply.envelope).value("localizeKey", std::string("?"));
}

TEST(GuildChatRoutesTest, JoinsLeavesAndRemovalsBecomeSystemLinesNamingSenderAndTarget) {
  DevServerFixture peer(ChatWorld());
  const std::string otto = peer.LoginAsGuest(OTTO);
  const std::string bravo = peer.LoginAsGuest(BRAVO);
  ASSERT_EQ(KeyOf(peer.Post("/guild/joinGuild", {{"guild_idx", 1}}, otto)), "");
  // The list runs from newest to oldest, so a limit of 1 gives the line of the join that has just
  // happened.
  auto page = peer.Post("/guild/chat/getChatList", {{"limit", 1}}, bravo);
  ASSERT_EQ(KeyOf(page), "");
  // Refers into the envelope held by page, so it must not be used once page is assigned again
  // further down.
  const Json& joined = (*page.envelope)["data"]["chats"][0];
  EXPECT_EQ(joined["type"], "SYSTEM");
  EXPECT_EQ(joined["message"], "clan_chat_system_join");
  // The member who joined is the line's sender; it concerns no one else.
  EXPECT_EQ(joined["sender_gamer_id"], "chat-otto");
  EXPECT_EQ(joined["sender_nick_name"], "Otto");
  EXPECT_EQ(joined["target_gamer_id"], "");

  // Moves the clock on so that the leave is later than the join and stands first in the list.
  peer.AdvanceServerTimeMs(1000);
  ASSERT_EQ(KeyOf(peer.Post("/guild/leaveGuild", Json::object(), otto)), "");
  page = peer.Post("/guild/chat/getChatList", {{"limit", 10}}, bravo);
  const Json& chats = (*page.envelope)["data"]["chats"];
  EXPECT_EQ(chats[0]["message"], "clan_chat_system_leave");
  // Each history row gives one line, however often the list is read.
  int joins = 0;
  // The list has already been read once before this, so a line written again on each read would be
  // counted twice here.
  for (const Json& line : chats) joins += line["message"] == "clan_chat_system_join" ? 1 : 0;
  EXPECT_EQ(joins, 1);
  // The former member reads nothing any more.
  EXPECT_EQ(KeyOf(peer.Post("/guild/chat/getChatList", Json::object(), otto)), "GUILD_NOT_JOINED");
  // Pages are at most 100 lines and older pages need a time the peer can read.
  EXPECT_EQ(KeyOf(peer.Post("/guild/chat/getChatList", {{"before_created_at", "yesterday"}}, bravo)),
            "GUILD_INVALID_REQUEST");
  // A removal names the leader who removed as the sender and the member removed as the target.
  const std::string alpha = peer.LoginAsGuest(ALPHA);
  // Again a later time, so that the removal is the newest line and the limit of 1 picks it.
  peer.AdvanceServerTimeMs(1000);
  ASSERT_EQ(KeyOf(peer.Post("/guild/management/kickMember", {{"target_gamer_id", "chat-bravo"}}, alpha)), "");
  page = peer.Post("/guild/chat/getChatList", {{"limit", 1}}, alpha);
  const Json& kicked = (*page.envelope)["data"]["chats"][0];
  EXPECT_EQ(kicked["message"], "clan_chat_system_kick");
  EXPECT_EQ(kicked["sender_nick_name"], "Alpha");
  EXPECT_EQ(kicked["target_nick_name"], "Bravo");
}

TEST(GuildChatRoutesTest, DirectMessagesGoFromTheLeaderToAMemberAndAreListedToTheirOwnersOnly) {
  DevServerFixture peer(ChatWorld());
  const std::string alpha = peer.LoginAsGuest(ALPHA);
  const std::string bravo = peer.LoginAsGuest(BRAVO);
  const std::string carla = peer.LoginAsGuest(CARLA);
  // Otto logs in but does not join, which makes him a known account without membership for the
  // refusal below.
  peer.LoginAsGuest(OTTO);
  auto sent = peer.Post("/guild/chat/sendDm", {{"target_gamer_id", "chat-bravo"}, {"message", "Lead the raid"}}, alpha);
  ASSERT_EQ(KeyOf(sent), "");
  EXPECT_EQ((*sent.envelope)["data"]["chat"]["type"], "LEADER_DM");
  // A member may not write even to the leader; the right to send belongs to the sender's rank,
  // whoever the target is.
  EXPECT_EQ(KeyOf(peer.Post("/guild/chat/sendDm", {{"target_gamer_id", "chat-alpha"}, {"message", "hi"}}, bravo)),
            "GUILD_NO_PERMISSION");
  EXPECT_EQ(KeyOf(peer.Post("/guild/chat/sendDm", {{"target_gamer_id", "chat-otto"}, {"message", "hi"}}, alpha)),
            "GUILD_MEMBER_NOT_FOUND");
  auto mine = peer.Post("/guild/chat/getDmList", Json::object(), bravo);
  ASSERT_EQ((*mine.envelope)["data"]["dms"].size(), 1u);
  // Carla is in the same guild as Bravo, so her empty list shows that messages are filtered by
  // recipient and not by guild.
  auto theirs = peer.Post("/guild/chat/getDmList", Json::object(), carla);
  EXPECT_TRUE((*theirs.envelope)["data"]["dms"].empty());
}

TEST(GuildChatRoutesTest, ADepletedBoxIsRefusedAndTheClaimsNeverPassItsTotal) {
  DevServerFixture peer(ChatWorld());
  const std::string bravo = peer.LoginAsGuest(BRAVO);
  const std::string carla = peer.LoginAsGuest(CARLA);
  // An odd amount for two claimers forces a remainder: 25 / 2 gives the first 12, and the second
  // gets the 13 that are left.
  peer.Server().Db().Prepare("UPDATE guild_gifts SET remaining_amount = 25, max_recipients = 2 WHERE gift_idx = 1").Run();
  auto first = peer.Post("/guild/chat/claimGift", {{"gift_idx", 1}}, bravo);
  ASSERT_EQ(KeyOf(first), "");
  EXPECT_EQ((*first.envelope)["data"]["claimedAmount"], 12);
  auto last = peer.Post("/guild/chat/claimGift", {{"gift_idx", 1}}, carla);
  ASSERT_EQ(KeyOf(last), "");
  EXPECT_EQ((*last.envelope)["data"]["claimedAmount"], 13);  // the last claimer takes the rest
  EXPECT_EQ((*last.envelope)["data"]["gift"]["status"], "DEPLETED");
  const std::string alpha = peer.LoginAsGuest(ALPHA);
  // A third member arrives after both shares are gone, and the refusal names the empty box as the
  // reason.
  EXPECT_EQ(KeyOf(peer.Post("/guild/chat/claimGift", {{"gift_idx", 1}}, alpha)), "GUILD_GIFT_DEPLETED");
  // Checks the claims table itself: the refused attempt must not have left a row, and the two
  // amounts add up to the 25 set above.
  auto count = peer.Server().Db().Prepare("SELECT COUNT(*), SUM(amount) FROM guild_gift_claims WHERE gift_idx = 1");
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.ColumnInt64(0), 2);
  EXPECT_EQ(count.ColumnInt64(1), 25);
  // Without a box of the grade nothing is sent.
  EXPECT_EQ(KeyOf(peer.Post("/guild/chat/sendGift", {{"grade", 0}}, bravo)), "GUILD_GIFT_NO_BOX");
}

TEST(GuildChatRoutesTest, TheMinionLoadoutIsTheCallersOwnWithItsFieldsCapped) {
  DevServerFixture peer(ChatWorld());
  const std::string bravo = peer.LoginAsGuest(BRAVO);
  const std::string otto = peer.LoginAsGuest(OTTO);
  // Each limit is broken at once: 15 entries where 10 are kept, level 99999 cut to 10000, and rank
  // -3 and power -7 raised to 0. Values out of range are corrected and the request still succeeds.
  Json minions = Json::array();
  for (int i = 0; i < 15; ++i)
    minions.push_back({{"minion_id", i + 1}, {"level", 99999}, {"rank", -3}, {"rarity", 2}, {"attack", 50}});
  Json body = {{"has_minion", true}, {"minion_combat_power", -7}, {"minions_info", minions}};
  ASSERT_EQ(KeyOf(peer.Post("/guild/rental/setMyMinionInfo", body, bravo)), "");
  auto stored = peer.Server().Db().Prepare("SELECT gamer_id, minion_combat_power, minions_info FROM guild_minion_info");
  ASSERT_TRUE(stored.Step());
  // The request names no owner, so the account has to come from the session.
  EXPECT_EQ(stored.ColumnText(0), "chat-bravo");
  EXPECT_EQ(stored.ColumnInt64(1), 0);
  const Json kept = Json::parse(stored.ColumnText(2));
  ASSERT_EQ(kept.size(), 10u);
  EXPECT_EQ(kept[0]["level"], 10000);
  EXPECT_EQ(kept[0]["rank"], 0);
  // There is no second row: one call stores one loadout, with all its minions in a single text
  // column.
  EXPECT_FALSE(stored.Step());
  EXPECT_EQ(KeyOf(peer.Post("/guild/rental/setMyMinionInfo", body, otto)), "GUILD_NOT_JOINED");
}

TEST(GuildChatRoutesTest, AChatOrGiftSectionThatBreaksItsRulesRefusesTheWholeFixture) {
  // Both worlds are one guild with one member and a single wrong entry: a gift whose sender is not
  // among the accounts, and a chat line of type SHOUT.
  const char* const broken[] = {
      R"({"accounts": [{"gamerId": "a", "nickName": "A"}], "guilds": [{"guild_idx": 1, "guild_name": "G",
          "join_type": "FREE", "guild_level": 1, "max_member_count": 5, "members": [{"gamerId": "a", "rank": "LEADER"}],
          "gifts": [{"gift_idx": 1, "sender": "stranger", "grade": 0}]}]})",
      R"({"accounts": [{"gamerId": "a", "nickName": "A"}], "guilds": [{"guild_idx": 1, "guild_name": "G",
          "join_type": "FREE", "guild_level": 1, "max_member_count": 5, "members": [{"gamerId": "a", "rank": "LEADER"}],
          "chat": [{"sender": "a", "type": "SHOUT", "message": "hi"}]}]})",
  };
  for (const char* text : broken) {
    // Declared inside the loop, so a reason left by the first text cannot satisfy the check for
    // the second.
    std::string why;
    EXPECT_FALSE(devserver::WorldFixture::Parse(text, why)) << text;
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
