// The stand-in store and the peer's check of its receipts: a receipt it signed for the caller and
// a product of its catalogue is recorded once with a pending grant; a save that reports the grant
// delivers it with the records, appending the purchase to "iaphistory"; every refusal (another
// account's receipt, a changed product, a bad signature, an unknown product, a reused
// transaction) leaves every table as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/Database.h"
#include "devserver/StoreReceipts.h"
#include "devserver/routes/PurchaseRoutes.h"
#include "support/DevServerFixture.h"
#include "support/TempDir.h"

using testsupport::DevServerFixture;
using Json = nlohmann::ordered_json;

namespace {

constexpr const char* RECEIPT_KEY = "purchase-routes-test-key-0123456789";

class PurchaseRoutesTest : public ::testing::Test {
 protected:
  PurchaseRoutesTest() {
    tables.Write("StoreProducts.json",
                 R"({"datas":[{"productId":"tq_vip_30","price":"₩4,900"},{"productId":"tq_vvip_30","price":"₩9,900"}]})");
    devserver::DevServerOptions options;
    options.balanceTablesDir = tables.Path().string();
    options.storeReceiptKey = RECEIPT_KEY;
    peer = std::make_unique<DevServerFixture>(options);
    token = peer->LoginAsGuest("purchase-device-a");
    otherToken = peer->LoginAsGuest("purchase-device-b");
    peer->deviceId = "purchase-device-a";
  }

  Json Call(const std::string& path, Json body, const std::string& as) {
    auto reply = peer->Post(path, std::move(body), as);
    EXPECT_EQ(reply.status, 200) << path;
    return reply.envelope ? *reply.envelope : Json();
  }
  Json Buy(const std::string& productId, const std::string& as) {
    Json envelope = Call("/dev/store/purchase", Json{{"productId", productId}}, as);
    EXPECT_FALSE(envelope["hasError"].get<bool>()) << envelope.dump();
    return envelope["data"];
  }
  Json Verify(const Json& receipt, const std::string& as, std::string productId = {}) {
    if (productId.empty()) productId = receipt["productId"].get<std::string>();
    return Call("/iap/verifyPurchase",
                Json{{"productId", productId}, {"transactionId", receipt["transactionId"]}, {"receipt", receipt}}, as);
  }
  static Json Signed(Json receipt) {
    devserver::StoreReceipt parsed = *devserver::StoreReceiptFromJson(receipt);
    receipt["signature"] = devserver::SignStoreReceipt(parsed, RECEIPT_KEY);
    return receipt;
  }
  // Every row of the purchase tables, as text.
  std::vector<std::string> Tables() {
    std::vector<std::string> rows;
    for (const char* sql : {"SELECT transaction_id || state || product_id FROM purchases ORDER BY transaction_id",
                            "SELECT grant_id || state FROM grants ORDER BY grant_id",
                            "SELECT text FROM game_data WHERE data_key = 'iaphistory' ORDER BY gamer_id"}) {
      auto statement = peer->Server().Db().Prepare(sql);
      while (statement.Step()) rows.push_back(statement.ColumnText(0));
      rows.push_back("|");
    }
    return rows;
  }
  std::string StateOf(const std::string& transactionId) {
    auto statement = peer->Server().Db().Prepare("SELECT state FROM purchases WHERE transaction_id = ?1");
    statement.Bind(1, transactionId);
    return statement.Step() ? statement.ColumnText(0) : std::string("none");
  }

  support::TempDir tables;
  std::unique_ptr<DevServerFixture> peer;
  std::string token;
  std::string otherToken;
};

TEST_F(PurchaseRoutesTest, AGoodReceiptIsRecordedOnceAndDeliveredWithTheSaveThatReportsIt) {
  const Json receipt = Buy("tq_vip_30", token);
  ASSERT_EQ(receipt["gamerId"].get<std::string>().empty(), false);

  const Json first = Verify(receipt, token);
  ASSERT_FALSE(first["hasError"].get<bool>()) << first.dump();
  const std::string grantId = first["data"]["grantId"].get<std::string>();
  EXPECT_EQ(first["data"]["productId"], "tq_vip_30");
  EXPECT_EQ(StateOf(receipt["transactionId"]), "pending");
  // The receipt is verified: the store no longer lists it as unfinished.
  EXPECT_TRUE(Call("/dev/store/pending", Json::object(), token)["data"].empty());

  // Again while pending: the same grant.
  const Json again = Verify(receipt, token);
  ASSERT_FALSE(again["hasError"].get<bool>());
  EXPECT_EQ(again["data"]["grantId"], grantId);
  Json pending = Call("/grants/pending", Json::object(), token)["data"];
  ASSERT_EQ(pending["grants"].size(), 1u);
  EXPECT_EQ(pending["grants"][0]["grantId"], grantId);
  EXPECT_EQ(pending["purchaseCount"], 0);

  // A save of another account cannot deliver it; the owner's save does.
  Call("/gameData/save", Json{{"key", "membership"}, {"data", "{}"}, {"deliveredGrants", Json::array({grantId})}},
       otherToken);
  EXPECT_EQ(StateOf(receipt["transactionId"]), "pending");
  const Json saved = Call("/gameData/saveAll",
                          Json{{"allData", Json::array({Json{{"membership", "{}"}}})}, {"deliveredGrants", Json::array({grantId})}},
                          token);
  ASSERT_FALSE(saved["hasError"].get<bool>()) << saved.dump();
  EXPECT_EQ(StateOf(receipt["transactionId"]), "delivered");
  pending = Call("/grants/pending", Json::object(), token)["data"];
  EXPECT_TRUE(pending["grants"].empty());
  EXPECT_EQ(pending["purchaseCount"], 1);

  // After delivery: refused, nothing changes; a client save of the history is refused too.
  const std::vector<std::string> before = Tables();
  const Json replay = Verify(receipt, token);
  EXPECT_TRUE(replay["hasError"].get<bool>());
  EXPECT_EQ(replay["code"], devserver::ReplyCode::CONFLICT);
  EXPECT_EQ(replay["message"], "already granted");
  const Json forgedHistory = Call("/gameData/save", Json{{"key", "iaphistory"}, {"data", R"({"purchases":[]})"}}, token);
  EXPECT_TRUE(forgedHistory["hasError"].get<bool>());
  EXPECT_EQ(Tables(), before);
}

TEST_F(PurchaseRoutesTest, EveryRefusalLeavesTheTablesAsTheyWere) {
  const Json mine = Buy("tq_vip_30", token);
  const Json theirs = Buy("tq_vvip_30", otherToken);
  ASSERT_FALSE(Verify(mine, token)["hasError"].get<bool>());

  Json forged = mine;
  forged["signature"] = std::string(64, '0');
  Json changedProduct = mine;
  changedProduct["productId"] = "tq_vvip_30";  // the signature no longer matches
  Json unknown = Signed(Json{{"transactionId", "tx_unknown"}, {"productId", "tq_not_sold"},
                             {"gamerId", mine["gamerId"]}, {"purchaseTimeMs", 1}, {"signature", ""}});
  Json reused = Signed(Json{{"transactionId", mine["transactionId"]}, {"productId", "tq_vvip_30"},
                            {"gamerId", mine["gamerId"]}, {"purchaseTimeMs", 1}, {"signature", ""}});
  struct Case {
    const char* name;
    Json receipt;
    std::string as;
    std::string productId;
    int32_t code;
  };
  const std::vector<Case> cases = {
      {"another account's receipt", theirs, token, "", devserver::ReplyCode::FORBIDDEN},
      {"a bad signature", forged, token, "", devserver::ReplyCode::BAD_REQUEST},
      {"a changed product id", changedProduct, token, "", devserver::ReplyCode::BAD_REQUEST},
      {"a product asked other than the receipt's", mine, token, "tq_vvip_30", devserver::ReplyCode::BAD_REQUEST},
      {"an unknown product", unknown, token, "", devserver::ReplyCode::NOT_FOUND},
      {"a transaction reused with another product", reused, token, "", devserver::ReplyCode::CONFLICT},
      {"a receipt without its members", Json::object(), token, "tq_vip_30", devserver::ReplyCode::BAD_REQUEST},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> before = Tables();
    const Json reply = c.receipt.contains("transactionId")
                           ? Verify(c.receipt, c.as, c.productId)
                           : Call("/iap/verifyPurchase", Json{{"productId", c.productId}, {"transactionId", "tx"}, {"receipt", c.receipt}}, c.as);
    EXPECT_TRUE(reply["hasError"].get<bool>()) << reply.dump();
    EXPECT_EQ(reply["code"], c.code) << reply.dump();
    EXPECT_EQ(Tables(), before);
  }
  // The store refuses to sell a product outside its catalogue, and a malformed report of
  // delivered grants refuses the save.
  EXPECT_EQ(Call("/dev/store/purchase", Json{{"productId", "tq_not_sold"}}, token)["code"], devserver::ReplyCode::NOT_FOUND);
  EXPECT_EQ(Call("/gameData/save", Json{{"key", "membership"}, {"data", "{}"}, {"deliveredGrants", "grant"}}, token)["code"],
            devserver::ReplyCode::BAD_REQUEST);
}

TEST(StoreReceiptKeyTest, ComesFromItsSettingAndNeverFromTheSource) {
  support::TempDir folder;
  folder.Write("server.json", R"({"storeReceiptKey":"0123456789abcdef0123"})");
  folder.Write("short.json", R"({"storeReceiptKey":"short"})");
  EXPECT_EQ(devserver::LoadStoreReceiptKey(folder.Path() / "server.json"), "0123456789abcdef0123");
  EXPECT_FALSE(devserver::LoadStoreReceiptKey(folder.Path() / "short.json").has_value());
  EXPECT_FALSE(devserver::LoadStoreReceiptKey(folder.Path() / "missing.json").has_value());
}

// A numbered save delivers a grant only with the records named as holding it; its answer lists
// the reported grants that are delivered, and a replay of it is answered the same.
TEST_F(PurchaseRoutesTest, AGrantIsDeliveredWithTheRecordsHoldingItAndAReplayIsAnsweredAsDone) {
  const Json receipt = Buy("tq_vip_30", token);
  const std::string grantId = Verify(receipt, token)["data"]["grantId"];
  auto save = [&](int64_t seq, const char* batchId, Json keys) {
    return Call("/gameData/saveAll",
                Json{{"allData", Json::array({Json{{"currency", "{}"}}, Json{{"membership", "{}"}}})},
                     {"saveSeq", seq}, {"batchId", batchId}, {"deliveredGrants", Json::array({grantId})},
                     {"deliveredGrantKeys", std::move(keys)}},
                token);
  };
  // Another run's newer wallet: this save goes in without its wallet.
  Call("/gameData/save", Json{{"key", "currency"}, {"data", "{}"}, {"saveSeq", 10}, {"batchId", "b-10"}}, token);
  Json partly = save(5, "b-5", Json{{grantId, Json::array({"currency"})}});
  ASSERT_FALSE(partly["hasError"].get<bool>()) << partly.dump();
  EXPECT_EQ(partly["data"]["deliveredGrants"], Json::array());
  EXPECT_EQ(StateOf(receipt["transactionId"]), "pending");
  // Held in a record that went in (the wallet again did not): delivered, and a replay of that very
  // save is answered as done.
  const Json held = save(6, "b-6", Json{{grantId, Json::array({"membership"})}});
  EXPECT_EQ(held["data"]["deliveredGrants"], Json::array({grantId}));
  EXPECT_EQ(StateOf(receipt["transactionId"]), "delivered");
  const Json replay = save(6, "b-6", Json{{grantId, Json::array({"membership"})}});
  EXPECT_FALSE(replay["hasError"].get<bool>()) << replay.dump();
  EXPECT_EQ(replay["data"]["deliveredGrants"], Json::array({grantId}));
  EXPECT_EQ(Call("/grants/pending", Json::object(), token)["data"]["purchaseCount"], 1);
  // Keys that are not a map of lists of texts refuse the save.
  EXPECT_EQ(save(12, "b-12", Json::array({"membership"}))["code"], devserver::ReplyCode::BAD_REQUEST);
}

}  // namespace
