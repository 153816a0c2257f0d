// The account fixture: the records every new guest account starts with, checked whole before use.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "engine/assets/AssetPath.h"
#include "devserver/AccountFixture.h"
#include "support/DevServerFixture.h"
#include "support/TempDir.h"

using testsupport::DevServerFixture;
using Json = nlohmann::ordered_json;

namespace {

// One small field per record; the level of 30 is what the guest test below looks for after
// loading.
const char* const FIXTURE_OK = R"({"player":{"level":30},"currency":{"gold":5},"progress":{"stage":3}})";

TEST(DevServerAccountFixtureTest, ABrokenFixtureIsRefusedWithItsReason) {
  struct Case {
    const char* name;
    std::string text;
    const char* why;
  };
  // Each row pairs a broken text with a fragment of the expected reason. The unknown-key and
  // too-large rows hold all three required records, so the named defect is the only cause for
  // refusal; the long value alone is 1,048,577 characters, one over 1 MiB.
  const Case cases[] = {
      {"not JSON", "{player:", "not JSON"},
      {"not an object", "[1,2]", "not a JSON object"},
      {"unknown key", R"({"player":{},"currency":{},"progress":{},"nosuchkey":{}})", "Unknown save key"},
      {"record not an object", R"({"player":[],"currency":{},"progress":{}})", "player is not a JSON object"},
      {"too large", R"({"player":{"x":")" + std::string(1024 * 1024 + 1, 'a') + R"("},"currency":{},"progress":{}})",
       "longer than"},
      {"missing a required record", R"({"player":{},"currency":{}})", "missing the required record progress"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(devserver::AccountFixture::Parse(c.text, why)) << c.name;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
  }
  std::string why;
  auto fixture = devserver::AccountFixture::Parse(FIXTURE_OK, why);
  // ASSERT rather than EXPECT, because the next line dereferences the fixture.
  ASSERT_TRUE(fixture) << why;
  EXPECT_EQ(fixture->records.size(), 3u);
}

TEST(DevServerAccountFixtureTest, TheShippedLevel30FixtureLoads) {
  std::string why;
  auto fixture = devserver::AccountFixture::Load(std::string(VORDAN_ASSETS_DIR) + "/../tools/devserver/fixtures/level30.json", why);
  ASSERT_TRUE(fixture) << why;
  // Records are held as JSON text, so each is parsed again; at() throws, and so fails the test, if
  // a record is absent.
  const Json player = Json::parse(fixture->records.at("player"));
  EXPECT_EQ(player["level"], 30);
  const Json currency = Json::parse(fixture->records.at("currency"));
  EXPECT_EQ(currency["vordanUncommon"], 1000);
  EXPECT_EQ(currency["vordanRare"], 100);
  const Json progress = Json::parse(fixture->records.at("progress"));
  const auto& features = progress["unlockedFeatures"];
  EXPECT_NE(std::find(features.begin(), features.end(), 17), features.end()) << "Feature_VordanUpgrade";
}

TEST(DevServerAccountFixtureTest, EveryNewGuestStartsWithTheRecordsAndIsNotNew) {
  std::string why;
  auto fixture = devserver::AccountFixture::Parse(FIXTURE_OK, why);
  ASSERT_TRUE(fixture) << why;
  devserver::DevServerOptions options;
  options.accountFixtureRecords = fixture->records;
  DevServerFixture peer(std::move(options));
  // Two devices show that the records go to each new account and not just to the first.
  for (const char* device : {"device-A", "device-B"}) {
    SCOPED_TRACE(device);
    peer.deviceId = device;
    auto login = peer.Post("/account/createAccountOrLogin",
                           {{"platform_type", "GUEST"}, {"platform_data", device}, {"language", "ko-KR"}});
    ASSERT_TRUE(login.envelope);
    // The account counts as not new even on its first login here, since it starts with saved
    // records.
    EXPECT_FALSE((*login.envelope)["data"]["isNewAccount"].get<bool>());
    const std::string token = (*login.envelope)["data"]["userData"]["access_token"].get<std::string>();
    auto all = peer.Post("/gameData/loadAll", Json::object(), token);
    ASSERT_TRUE(all.envelope);
    const Json& items = (*all.envelope)["data"];
    // Checked before the loop, which would pass without testing anything on an empty list.
    ASSERT_EQ(items.size(), 3u);
    for (const Json& item : items) {
      if (item["key"] == "player") {
        EXPECT_EQ(item["data"]["level"], 30);
      }
    }
  }
}

TEST(DevServerAccountFixtureTest, TheExecutableRefusesABrokenFixtureWithExitTwo) {
  // Finds the server relative to the running test binary: build/tests/some_test leads to
  // build/tools/devserver/devserver.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  std::filesystem::path binary = self.parent_path().parent_path() / "tools" / "devserver" / "devserver";
  if (!std::filesystem::exists(binary)) GTEST_SKIP() << "no devserver executable";
  support::TempDir dir;
  const std::filesystem::path fixture = std::filesystem::path(dir.Path()) / "fixture.json";
  // The temporary stream closes at the end of this statement, so the file is fully written before
  // the command reads it.
  std::ofstream(fixture) << R"({"player":{},"currency":{}})";
  const std::filesystem::path err = std::filesystem::path(dir.Path()) / "err.txt";
  // The quotes keep paths with spaces whole; stderr goes to a file so that its text can be read
  // after the exit.
  const std::string command = "'" + binary.string() + "' --port 0 --db :memory: --account-fixture '" + fixture.string() +
                              "' >/dev/null 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  // system() returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512.
  // WEXITSTATUS has meaning only after a normal exit, hence this check first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream in(err);
  std::string line;
  std::getline(in, line);
  // The whole first line must match, including the fixture's path, not just a fragment as in the
  // table test.
  EXPECT_EQ(line, "devserver: fixture " + fixture.string() + ": missing the required record progress");
}

}  // namespace
