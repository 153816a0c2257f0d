// The peer's balance tables: listed by name and hash from a folder of table texts, served by
// name, re-hashed when a file changes, and never read outside the folder.

#include <gtest/gtest.h>

#include "devserver/routes/BalanceRoutes.h"
#include "engine/crypto/Bytes.h"
#include "engine/crypto/Hash.h"
#include "support/DevServerFixture.h"
#include "support/TempDir.h"

using testsupport::DevServerFixture;
using Json = nlohmann::ordered_json;

namespace {

// Each test runs a peer over a folder that the constructor fills, where one table opens with a
// byte-order mark and two files must not be listed. The peer is built on first use: Data calls
// Peer, which starts it, logs in and sets the token that the same request then carries. A test can
// therefore still change the folder beforehand, and edits made later reach a peer that is already
// running. Expected hashes are computed here by Sha256Hex, independently of the routes.
class BalanceRoutesTest : public ::testing::Test {
 protected:
  BalanceRoutesTest() {
    tables.Write("StageData.json", "\xEF\xBB\xBF{\"datas\":[{\"stageID\":2001}]}");
    tables.Write("WaveData.json", R"({"datas":[]})");
    tables.Write("bad-name.json", R"({"datas":[]})");  // not a plain name: never served
    tables.Write("Notes.txt", "not a table");
    secret.Write("Secret.json", R"({"datas":["secret"]})");
  }

  DevServerFixture& Peer() {
    if (!peer) {
      devserver::DevServerOptions options;
      options.balanceTablesDir = tables.Path().string();
      peer = std::make_unique<DevServerFixture>(options);
      token = peer->LoginAsGuest("balance-device");
    }
    return *peer;
  }
  Json Data(const std::string& path, Json body = Json::object()) {
    auto reply = Peer().Post(path, std::move(body), token);
    EXPECT_EQ(reply.status, 200);
    // A reply without an envelope becomes a null Json, so the size checks in the tests fail
    // instead of an empty optional being read.
    if (!reply.envelope) return nullptr;
    EXPECT_FALSE((*reply.envelope)["hasError"].get<bool>()) << reply.envelope->dump();
    return (*reply.envelope)["data"];
  }

  // Both folders are declared before the peer and so destroyed after it; it never outlives the
  // files it reads.
  support::TempDir tables;
  support::TempDir secret;
  std::unique_ptr<DevServerFixture> peer;
  std::string token;
};

std::string Sha256Hex(std::string_view text) {
  std::string hex;
  // Each byte gives two lowercase digits, high half first: 0xAF gives 10 and 15, so "af". The case
  // matters because the hashes are compared as text.
  for (uint8_t b : engine::crypto::Sha256(engine::crypto::AsBytes(text))) {
    static constexpr char digits[] = "0123456789abcdef";
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

TEST_F(BalanceRoutesTest, ListsEveryPlainTableWithTheHashOfItsTextWithoutBom) {
  Json rows = Data("/server-v2/getBalanceHash");
  ASSERT_TRUE(rows.is_array());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["tableName"], "StageData");
  EXPECT_EQ(rows[0]["hash"], Sha256Hex(R"({"datas":[{"stageID":2001}]})"));
  EXPECT_EQ(rows[1]["tableName"], "WaveData");
}

TEST_F(BalanceRoutesTest, ServesRequestedTablesAndSkipsUnknownOrUnsafeNames) {
  // Climbs out of the tables folder into its sibling, so it names a real file as long as both
  // temporary folders share one parent.
  const std::string escape = "../" + secret.Path().filename().string() + "/Secret";
  // Rows come back in the order of the request, not of the listing, and the number 7 is skipped
  // like an unknown name rather than failing the whole call.
  Json rows = Data("/server-v2/getBalanceData",
                   {{"balanceNames", Json::array({"WaveData", "Missing", escape, "bad-name", 7, "StageData"})}});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["balance_name"], "WaveData");
  EXPECT_EQ(rows[0]["jsonData"], R"({"datas":[]})");
  EXPECT_EQ(rows[1]["balance_name"], "StageData");
  EXPECT_EQ(rows[1]["jsonData"], R"({"datas":[{"stageID":2001}]})");  // the byte-order mark left out
  EXPECT_EQ(rows[1]["hash"], Sha256Hex(R"({"datas":[{"stageID":2001}]})"));

  auto missingList = Peer().Post("/server-v2/getBalanceData", Json::object(), token);
  ASSERT_TRUE(missingList.envelope);
  EXPECT_TRUE((*missingList.envelope)["hasError"].get<bool>());
  EXPECT_EQ(Peer().Post("/server-v2/getBalanceHash").status, 401);  // tables need a session
}

TEST_F(BalanceRoutesTest, AnEditedFileIsListedWithItsNewHashAtOnce) {
  const std::string before = Data("/server-v2/getBalanceHash")[1]["hash"];
  // The listing above already made the peer read the old text, so a hash kept from that read would
  // show up here as unchanged.
  tables.Write("WaveData.json", R"({"datas":[{"waveID":1}]})");
  const std::string after = Data("/server-v2/getBalanceHash")[1]["hash"];
  EXPECT_NE(before, after);
  EXPECT_EQ(after, Sha256Hex(R"({"datas":[{"waveID":1}]})"));
}

}  // namespace
