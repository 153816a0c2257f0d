// The world fixture (devserver --fixture): named accounts with their records, clears and likes
// seeded once; a guest login with an account's device id enters it; a restart on the same
// database changes nothing; a broken file is refused whole, by the parser and by the executable.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "devserver/WorldFixture.h"
#include "support/DevServerFixture.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::DevServerFixture;

// Exercises the world fixture in two ways: through a peer built from parsed options and called
// over its routes, and through the parser and the devserver executable fed with broken text. The
// peer tests share one path: parse a literal, put it in the options with a database file in a
// temporary directory, start the peer, log in with this device id and read the replies. The id has
// to equal the guestDeviceId written in the fixture literals, because that match is what turns a
// guest login into the account "own".
constexpr const char* DEVICE = "0123456789abcdef0123456789abcdef";

// Only alpha has a stage clear, so the stage board should hold exactly one row, and "own" can like
// it without being on the board. The ids, the 4 likes and the 2001 record are repeated in the
// expectations below, so change both together.
const char* const WORLD = R"({"accounts": [
  {"gamerId": "alpha", "nickName": "Alpha", "stageClears": [{"stage_id": 2003, "atk": 900, "profile_icon": 2}],
   "likes": 4},
  {"gamerId": "own", "nickName": "OwnPlayer", "nickNameChangeCount": 1, "guestDeviceId": "0123456789abcdef0123456789abcdef",
   "countryCode": "KR", "records": {"rankingprofile": {"highest_normal_stage_id": 2001}}}
]})";

// Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. On a parse
// failure the test is marked failed with the parser's reason and goes on with an empty fixture, so
// later failures in the same test may only be consequences of this one.
devserver::WorldFixture Parsed(const char* text) {
  std::string why;
  auto fixture = devserver::WorldFixture::Parse(text, why);
  EXPECT_TRUE(fixture) << why;
  return fixture.value_or(devserver::WorldFixture{});
}

TEST(DevServerWorldFixtureTest, AccountsAreSeededOnceAndAGuestDeviceEntersItsAccount) {
  support::TempDir dir;
  devserver::DevServerOptions options;
  // A database on disk is what lets the restart further down find the accounts again. The
  // directory object is declared before the peer and so is destroyed after it, which keeps the
  // file's directory in place while the peer runs.
  options.dbPath = (std::filesystem::path(dir.Path()) / "world.db").string();
  options.worldFixture = Parsed(WORLD);
  DevServerFixture peer(options);
  const std::string token = peer.LoginAsGuest(DEVICE);
  ASSERT_FALSE(token.empty());
  auto login = peer.Post("/account/loginAccountByToken", {{"token", token}});
  EXPECT_EQ((*login.envelope)["data"]["userData"]["gamerId"], "own");
  EXPECT_EQ((*login.envelope)["data"]["userData"]["nick_name"], "OwnPlayer");

  // Returns the board by value: the auto return type copies the Json out of a reply that ends with
  // the lambda.
  auto Board = [&peer, &token] {
    auto reply = peer.Post("/ranking/getStageRanking", Json::object(), token);
    return (*reply.envelope)["data"];
  };
  Json board = Board();
  // Asserted before indexing, since a non-const Json array grows when it is indexed past its end
  // and would turn a missing row into nulls.
  ASSERT_EQ(board["rankingData"].size(), 1u);
  EXPECT_EQ(board["rankingData"][0]["nick_name"], "Alpha");
  EXPECT_EQ(board["rankingData"][0]["stage_id"], 2003);
  EXPECT_EQ(board["rankingData"][0]["like"], 4);

  // This like is what makes a second seeding visible. The count goes from the fixture's 4 to 5; if
  // the restart seeded again, it would read 4, or the accounts would be doubled.
  EXPECT_FALSE((*peer.Post("/ranking/likeRankingUser", {{"rank_type", "STAGE"}, {"gamerId", "alpha"}}, token)
                     .envelope)["hasError"]
                   .get<bool>());
  peer.Restart();  // the same file again: the stored accounts are left as they are
  const std::string again = peer.LoginAsGuest(DEVICE);
  auto reply = peer.Post("/ranking/getStageRanking", Json::object(), again);
  EXPECT_EQ((*reply.envelope)["data"]["rankingData"][0]["like"], 5);
  // Reads the seeded record back after the restart, so it covers both the storing of records and
  // their survival.
  auto snapshot = peer.Post("/gameData/getOtherGamerData", {{"gamerId", "own"}, {"key", "rankingprofile"}}, again);
  EXPECT_EQ((*snapshot.envelope)["data"]["data"]["highest_normal_stage_id"], 2001);
}

// A fixture guild is stored as written, under its own number; a guild founded afterwards takes the
// next number, level 1 and the founder's country.
TEST(DevServerWorldFixtureTest, AFixtureGuildKeepsItsNumberAndAFoundedOneTakesTheNext) {
  support::TempDir dir;
  devserver::DevServerOptions options;
  options.dbPath = (std::filesystem::path(dir.Path()) / "world.db").string();
  options.worldFixture = Parsed(R"({"accounts": [
    {"gamerId": "alpha", "nickName": "Alpha", "countryCode": "US"},
    {"gamerId": "own", "nickName": "OwnPlayer", "guestDeviceId": "0123456789abcdef0123456789abcdef", "countryCode": "KR",
     "records": {"currency": {"gold": 0, "gem": 500, "stamina": 30, "maxStamina": 30}}}],
   "guilds": [{"guild_idx": 5, "guild_name": "Wardens", "join_type": "APPROVAL", "guild_level": 3, "guild_icon": 4,
               "notice": "Hold.", "max_member_count": 7, "members": [{"gamerId": "alpha", "rank": "LEADER", "level": 34}]}]})");
  DevServerFixture peer(options);
  const std::string token = peer.LoginAsGuest(DEVICE);
  ASSERT_FALSE(token.empty());
  // Compares just the keys listed in fields, so a guild may carry more members than a test names.
  // Each listed key must exist in the guild, because indexing a const Json does not insert a
  // missing one. The key is printed to show which comparison failed.
  auto ExpectFields = [](const Json& guild, const Json& fields) {
    for (auto it = fields.begin(); it != fields.end(); ++it) EXPECT_EQ(guild[it.key()], it.value()) << it.key();
  };

  auto seeded = peer.Post("/guild/getGuildByUid", {{"guild_idx", 5}}, token);
  ASSERT_TRUE(seeded.envelope);
  ExpectFields((*seeded.envelope)["data"]["guild"],
               {{"guild_name", "Wardens"}, {"join_type", "APPROVAL"}, {"leader_gamer_id", "alpha"}, {"guild_level", 3},
                {"guild_icon", 4}, {"guild_notice", "Hold."}, {"max_member_count", 7}, {"countryCode", ""}});
  // The member's row shows the level the fixture gives it.
  const Json& members = (*seeded.envelope)["data"]["guild"]["members"];
  // The reference points into the envelope held by "seeded", which therefore has to stay alive and
  // unchanged while the rows are read.
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0]["level"], 34);

  auto founded = peer.Post("/guild/createGuild",
                           {{"guild_name", "Keep"}, {"guild_notice", "Ours."}, {"guild_icon", 2}, {"join_type", "FREE"}}, token);
  ASSERT_TRUE(founded.envelope);
  ASSERT_FALSE((*founded.envelope)["hasError"].get<bool>()) << founded.body.substr(0, 300);
  // The highest number in the fixture is 5, so the new guild gets 6. Its leader and country come
  // from "own", the account behind the token, and not from the request.
  ExpectFields((*founded.envelope)["data"]["guild"],
               {{"guild_idx", 6}, {"guild_name", "Keep"}, {"join_type", "FREE"}, {"leader_gamer_id", "own"}, {"guild_level", 1},
                {"guild_icon", 2}, {"guild_notice", "Ours."}, {"countryCode", "KR"}});
}

// The guild board orders fixture guilds by the summed power of their members, as it orders
// guilds whose members reported their power.
TEST(DevServerWorldFixtureTest, TheGuildBoardRanksFixtureGuildsByTheirMembersPower) {
  support::TempDir dir;
  devserver::DevServerOptions options;
  options.dbPath = (std::filesystem::path(dir.Path()) / "world.db").string();
  // The weaker guild is given the lower number, the first place in the list and more members.
  // Ordering by number, file position or member count would thus put Small first; only the summed
  // power, 300 + 400 = 700 against 900, puts Strong first.
  options.worldFixture = Parsed(R"({"accounts": [
    {"gamerId": "a1", "nickName": "A1"}, {"gamerId": "a2", "nickName": "A2"}, {"gamerId": "b1", "nickName": "B1"},
    {"gamerId": "own", "nickName": "OwnPlayer", "guestDeviceId": "0123456789abcdef0123456789abcdef"}],
   "guilds": [{"guild_idx": 1, "guild_name": "Small", "join_type": "FREE", "guild_level": 1, "max_member_count": 5,
               "members": [{"gamerId": "a1", "rank": "LEADER", "combatPower": 300},
                           {"gamerId": "a2", "rank": "MEMBER", "combatPower": 400}]},
              {"guild_idx": 2, "guild_name": "Strong", "join_type": "FREE", "guild_level": 1, "max_member_count": 5,
               "members": [{"gamerId": "b1", "rank": "LEADER", "combatPower": 900}]}]})");
  DevServerFixture peer(options);
  const std::string token = peer.LoginAsGuest(DEVICE);
  ASSERT_FALSE(token.empty());
  auto reply = peer.Post("/guild/getGroupRanking", Json::object(), token);
  ASSERT_TRUE(reply.envelope);
  const Json& board = (*reply.envelope)["data"]["ranking"];
  ASSERT_EQ(board.size(), 2u) << reply.body.substr(0, 300);
  EXPECT_EQ(board[0]["guild_name"], "Strong");
  EXPECT_EQ(board[0]["daily_combat_power_total"], 900);
  EXPECT_EQ(board[1]["guild_name"], "Small");
  EXPECT_EQ(board[1]["daily_combat_power_total"], 700);
}

TEST(DevServerWorldFixtureTest, ABrokenFileIsRefusedWithItsReason) {
  struct Case {
    const char* text;
    // A fragment that has to occur somewhere in the parser's message, so the wording around it can
    // change without breaking the row.
    const char* reason;
  };
  // The rows cover bad syntax, unknown members, wrong types, values out of range, a guild member
  // without an account and a repeated account. A new row should be valid apart from the fault it
  // names, or another check may answer first.
  const Case cases[] = {
      {"{", "not JSON"},
      {R"({"accounts": [], "clans": []})", "unknown member clans"},
      {R"({"accounts": [], "guilds": [{"guild_idx": 1, "guild_name": "G", "join_type": "FREE", "guild_level": 1,
           "max_member_count": 5, "members": [{"gamerId": "nobody", "rank": "LEADER"}]}]})",
       "member nobody is not a fixture account"},
      {R"({"guilds": [{"guild_idx": 1, "guild_name": "G", "join_type": "OPEN", "guild_level": 1,
           "max_member_count": 5, "members": []}]})", "join_type (FREE or APPROVAL)"},
      {R"({"accounts": [{"gamerId": "a"}], "guilds": [{"guild_idx": 1, "guild_name": "G", "join_type": "FREE",
           "guild_level": 1, "max_member_count": 5, "members": [{"gamerId": "a", "rank": "LEADER", "combatPower": -1}]}]})",
       "combatPower must be a whole number"},
      {R"({"accounts": [{"gamerId": "a"}], "guilds": [{"guild_idx": 1, "guild_name": "G", "join_type": "FREE",
           "guild_level": 1, "max_member_count": 5, "members": [{"gamerId": "a", "rank": "LEADER", "profileIcon": "2"}]}]})",
       "profileIcon and profileBorder must be whole numbers"},
      {R"({"accounts": [{"gamerId": "a"}], "guilds": [{"guild_idx": 1, "guild_name": "G", "join_type": "FREE",
           "guild_level": 1, "max_member_count": 5, "members": [{"gamerId": "a", "rank": "LEADER", "level": 0}]}]})",
       "level must be a whole number of at least 1"},
      {R"({"accounts": {}})", "accounts: must be a list"},
      {R"({"accounts": [{"nickName": "x"}]})", "gamerId is required"},
      {R"({"accounts": [{"gamerId": "a", "level": 3}]})", "unknown member level"},
      {R"({"accounts": [{"gamerId": "a", "likes": "4"}]})", "likes: must be an integer"},
      {R"({"accounts": [{"gamerId": "a", "guestDeviceId": "ABC"}]})", "guestDeviceId: must be 32 lower-case hex"},
      {R"({"accounts": [{"gamerId": "a", "stageClears": [{"atk": 1}]}]})", "stage_id is required"},
      {R"({"accounts": [{"gamerId": "a", "stageClears": [{"stage_id": 2001, "rank": 1}]}]})", "unknown member rank"},
      {R"({"accounts": [{"gamerId": "a", "records": {"nosuchkey": {}}}]})", ""},
      {R"({"accounts": [{"gamerId": "a"}, {"gamerId": "a"}]})", "listed twice"},
  };
  // Expectations in the loop are non-fatal, so one run reports every failing row, with its text in
  // the trace.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Fresh for each row, so a reason left by an earlier row cannot satisfy a later one.
    std::string why;
    EXPECT_FALSE(devserver::WorldFixture::Parse(c.text, why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

TEST(DevServerWorldFixtureTest, TheExecutableExitsTwoOnABrokenFileAndWritesNothing) {
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  // Steps from the test binary's directory to its sibling in the build tree: build/tests/name
  // leads to build/tools/devserver/devserver.
  std::filesystem::path binary = self.parent_path().parent_path() / "tools" / "devserver" / "devserver";
  if (!std::filesystem::exists(binary)) GTEST_SKIP() << "no devserver executable";
  support::TempDir dir;
  const std::filesystem::path fixture = std::filesystem::path(dir.Path()) / "world.json";
  const std::filesystem::path db = std::filesystem::path(dir.Path()) / "world.db";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the command reads it. The value true is valid JSON but not an integer, which gets past the
  // syntax check and reaches the type check.
  std::ofstream(fixture) << R"({"accounts": [{"gamerId": "a", "likes": true}]})";
  const std::filesystem::path err = std::filesystem::path(dir.Path()) / "err.txt";
  // The single quotes keep paths with spaces in one piece for the shell. Only the error stream is
  // kept, for the message check below.
  const std::string command = "'" + binary.string() + "' --port 0 --db '" + db.string() + "' --fixture '" +
                              fixture.string() + "' >/dev/null 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  // std::system returns a wait status here, and WEXITSTATUS has meaning only after a normal exit,
  // hence the fatal check first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream in(err);
  std::string line;
  std::getline(in, line);
  // The whole first line is compared: program name, fixture path, then the place and the reason,
  // with the account index counted from 0.
  EXPECT_EQ(line, "devserver: fixture " + fixture.string() + ": the file.accounts: [0].likes: must be an integer");
  // Shows that the fixture is refused before a database file is created, so a bad file leaves
  // nothing behind.
  EXPECT_FALSE(std::filesystem::exists(db));
}

}  // namespace
