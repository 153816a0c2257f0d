/*
 * Carries a purchase from a signed store receipt to a grant that the client's save has taken in.
 * StorePurchase issues the receipt, VerifyPurchase turns it into a pending grant plus a purchase
 * row, and PendingGrants lists what the account may still collect. A save write then names the
 * grants it contains: CheckDeliveredGrants has to run before the records are stored, DeliverGrants
 * after it with the keys that went in, and ReportDeliveredGrants last, for the reply. Currency
 * grants enter through RecordCurrencyGrant and follow the same path from pending to delivered.
 */
#include "devserver/routes/PurchaseRoutes.h"

#include <algorithm>
#include <memory>
#include <set>

#include "devserver/AccountStore.h"
#include "devserver/Database.h"
#include "devserver/StoreReceipts.h"
#include "devserver/routes/BalanceRoutes.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/net/SaveOrdering.h"
#include "engine/util/Json.h"

namespace devserver {
namespace {

// These texts are stored in the grants and purchases tables and compared on reading, so changing
// one would leave rows already written unmatched.
constexpr const char* GRANT_PENDING = "pending";
constexpr const char* GRANT_DELIVERED = "delivered";
constexpr const char* GRANT_KIND_PURCHASE = "purchase";
constexpr const char* GRANT_KIND_CURRENCY = "currency";

// Shared by the handlers that need the product table or the key. With an empty receiptKey, both
// buying and verifying are refused.
struct PurchaseRouteContext {
  BalanceTableFolder folder;
  std::string receiptKey;
};

// The product ids of the store table; empty when it is missing or unreadable.
std::set<std::string> StoreProductIds(const BalanceTableFolder& folder) {
  std::set<std::string> ids;
  std::optional<BalanceTable> table = folder.Find(STORE_PRODUCTS_TABLE);
  if (!table) return ids;
  // Expects an object whose "datas" array holds the rows. A failure at each step returns the empty
  // set, which makes every product unknown instead of raising an error.
  auto parsed = engine::json::Parse(table->text);
  if (!parsed || !parsed->is_object()) return ids;
  auto rows = parsed->find("datas");
  if (rows == parsed->end() || !rows->is_array()) return ids;
  for (const Json& row : *rows) {
    if (!row.is_object()) continue;
    auto id = row.find("productId");
    // A row without a non-empty text productId is left out, so an empty id can never count as a
    // known product.
    if (id != row.end() && id->is_string() && !id->get_ref<const std::string&>().empty()) ids.insert(id->get<std::string>());
  }
  return ids;
}

// The 12 random bytes become 24 hex digits, so an id with the prefix "tx_" is 27 characters long.
std::string NewId(const char* prefix) { return prefix + LowerHex(engine::crypto::RandomBytes(12)); }

RouteReply NoStore() { return RouteReply::Error(ReplyCode::SERVER_ERROR, "The stand-in store has no receipt key"); }

RouteReply StorePurchase(RequestContext& request, const PurchaseRouteContext& context) {
  if (context.receiptKey.empty()) return NoStore();
  const std::string productId = request.Text("productId");
  if (productId.empty()) return RouteReply::Error(ReplyCode::BAD_REQUEST, "productId is required");
  if (!StoreProductIds(context.folder).contains(productId))
    return RouteReply::Error(ReplyCode::NOT_FOUND, "Unknown product");
  StoreReceipt receipt;
  receipt.transactionId = NewId("tx_");
  receipt.productId = productId;
  receipt.gamerId = request.gamerId;
  receipt.purchaseTimeMs = request.nowMs;
  // Signed last, because the signature is made from the receipt as it stands; a field changed
  // after this line would no longer match it.
  receipt.signature = SignStoreReceipt(receipt, context.receiptKey);
  // The signature is stored too, so that StorePending can hand out the identical receipt later
  // without signing again.
  request.db->Prepare(
        "INSERT INTO store_receipts (transaction_id, gamer_id, product_id, purchase_time_ms, signature) "
        "VALUES (?1, ?2, ?3, ?4, ?5)")
      .Bind(1, receipt.transactionId)
      .Bind(2, receipt.gamerId)
      .Bind(3, receipt.productId)
      .Bind(4, receipt.purchaseTimeMs)
      .Bind(5, receipt.signature)
      .Run();
  return RouteReply::Ok(StoreReceiptToJson(receipt));
}

// Lists the receipts that have no purchase row yet, such as those of a client that stopped between
// buying and verifying. Once verified, a receipt leaves this list even while its grant is still
// pending. Receipts of the same millisecond come in the order they were inserted.
RouteReply StorePending(RequestContext& request) {
  auto statement = request.db->Prepare(
      "SELECT r.transaction_id, r.product_id, r.gamer_id, r.purchase_time_ms, r.signature FROM store_receipts r "
      "WHERE r.gamer_id = ?1 AND NOT EXISTS (SELECT 1 FROM purchases p WHERE p.transaction_id = r.transaction_id) "
      "ORDER BY r.purchase_time_ms, r.rowid");
  statement.Bind(1, request.gamerId);
  Json list = Json::array();
  while (statement.Step()) {
    StoreReceipt receipt;
    receipt.transactionId = statement.ColumnText(0);
    receipt.productId = statement.ColumnText(1);
    receipt.gamerId = statement.ColumnText(2);
    receipt.purchaseTimeMs = statement.ColumnInt64(3);
    receipt.signature = statement.ColumnText(4);
    list.push_back(StoreReceiptToJson(receipt));
  }
  return RouteReply::Ok(std::move(list));
}

// A first verification and a repeated one answer in this same form, so a client need not tell them
// apart.
Json GrantAnswer(const std::string& grantId, const std::string& productId, const std::string& transactionId) {
  Json answer = Json::object();
  answer["grantId"] = grantId;
  answer["productId"] = productId;
  answer["transactionId"] = transactionId;
  return answer;
}

RouteReply VerifyPurchase(RequestContext& request, const PurchaseRouteContext& context) {
  if (context.receiptKey.empty()) return NoStore();
  const std::string productId = request.Text("productId");
  const std::string transactionId = request.Text("transactionId");
  if (productId.empty() || transactionId.empty())
    return RouteReply::Error(ReplyCode::BAD_REQUEST, "productId and transactionId are required");
  auto receiptMember = request.body.find("receipt");
  // A missing receipt and one that cannot be read both end up as nullopt and get the same refusal.
  std::optional<StoreReceipt> receipt =
      receiptMember == request.body.end() ? std::nullopt : StoreReceiptFromJson(*receiptMember);
  if (!receipt) return RouteReply::Error(ReplyCode::BAD_REQUEST, "Malformed receipt");
  // Checked before the receipt's own fields are compared, since they mean nothing until the
  // signature shows that they are unchanged.
  if (!HasValidStoreSignature(*receipt, context.receiptKey))
    return RouteReply::Error(ReplyCode::BAD_REQUEST, "Receipt signature does not match");
  if (receipt->gamerId != request.gamerId)
    return RouteReply::Error(ReplyCode::FORBIDDEN, "Receipt belongs to another account");
  // The request names the product and transaction beside the receipt; both must agree with the
  // signed values, because the code below works with the request's copies.
  if (receipt->productId != productId || receipt->transactionId != transactionId)
    return RouteReply::Error(ReplyCode::BAD_REQUEST, "Receipt does not match the purchase");
  if (!StoreProductIds(context.folder).contains(productId))
    return RouteReply::Error(ReplyCode::NOT_FOUND, "Unknown product");

  // A transaction yields one grant. Verifying it again while the grant is pending returns the same
  // grant id, so a client that lost the first answer can simply retry; after delivery the answer
  // is CONFLICT.
  auto known = request.db->Prepare(
      "SELECT gamer_id, product_id, state, grant_id FROM purchases WHERE transaction_id = ?1");
  known.Bind(1, transactionId);
  if (known.Step()) {
    if (known.ColumnText(0) != request.gamerId)
      return RouteReply::Error(ReplyCode::FORBIDDEN, "Transaction belongs to another account");
    if (known.ColumnText(1) != productId)
      return RouteReply::Error(ReplyCode::CONFLICT, "Transaction was used for another product");
    if (known.ColumnText(2) != GRANT_PENDING) return RouteReply::Error(ReplyCode::CONFLICT, "already granted");
    return RouteReply::Ok(GrantAnswer(known.ColumnText(3), productId, transactionId));
  }

  const std::string grantId = NewId("grant_");
  // The grant carries its own copy of both ids: PendingGrants sends them to the client and
  // AppendToPurchaseHistory later reads them from here.
  Json payload = Json::object();
  payload["productId"] = productId;
  payload["transactionId"] = transactionId;
  request.db->Prepare(
        "INSERT INTO grants (grant_id, gamer_id, kind, payload, state, created_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
      .Bind(1, grantId)
      .Bind(2, request.gamerId)
      .Bind(3, GRANT_KIND_PURCHASE)
      .Bind(4, engine::json::Dump(payload))
      .Bind(5, GRANT_PENDING)
      .Bind(6, request.nowMs)
      .Run();
  // Holds the same grant id as the grants row, which is how DeliverGrants finds the purchase to
  // close. A new row has equal created_ms and updated_ms, both taken from ?6.
  request.db->Prepare(
        "INSERT INTO purchases (transaction_id, gamer_id, product_id, state, grant_id, created_ms, updated_ms) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6)")
      .Bind(1, transactionId)
      .Bind(2, request.gamerId)
      .Bind(3, productId)
      .Bind(4, GRANT_PENDING)
      .Bind(5, grantId)
      .Bind(6, request.nowMs)
      .Run();
  return RouteReply::Ok(GrantAnswer(grantId, productId, transactionId));
}

// The account's purchase history record (an empty one when it has none or it is unreadable).
Json LoadPurchaseHistory(Database& db, const std::string& gamerId) {
  auto statement = db.Prepare("SELECT text FROM game_data WHERE gamer_id = ?1 AND data_key = ?2");
  statement.Bind(1, gamerId).Bind(2, IAP_HISTORY_KEY);
  Json history = Json::object();
  if (statement.Step()) {
    auto parsed = engine::json::Parse(statement.ColumnText(0));
    if (parsed && parsed->is_object()) history = std::move(*parsed);
  }
  // Only a missing or malformed purchases member is replaced; other members of the record are
  // kept. Callers can therefore index and append without checking.
  if (!history.contains("purchases") || !history["purchases"].is_array()) history["purchases"] = Json::array();
  return history;
}

// Lists grants of every kind, oldest first. It changes no state, so a grant keeps appearing until
// a save reports it as delivered.
RouteReply PendingGrants(RequestContext& request) {
  auto statement = request.db->Prepare(
      "SELECT grant_id, kind, payload FROM grants WHERE gamer_id = ?1 AND state = ?2 ORDER BY created_ms, rowid");
  statement.Bind(1, request.gamerId).Bind(2, GRANT_PENDING);
  Json grants = Json::array();
  while (statement.Step()) {
    auto payload = engine::json::Parse(statement.ColumnText(2));
    Json grant = payload && payload->is_object() ? std::move(*payload) : Json::object();
    // The payload's members sit directly in the grant object. The id and kind are written after
    // them, so the table's values win over members of the same name.
    grant["grantId"] = statement.ColumnText(0);
    grant["kind"] = statement.ColumnText(1);
    grants.push_back(std::move(grant));
  }
  Json reply = Json::object();
  reply["grants"] = std::move(grants);
  // Counts the delivered purchases in the history; grants still pending are not part of it.
  reply["purchaseCount"] = LoadPurchaseHistory(*request.db, request.gamerId)["purchases"].size();
  return RouteReply::Ok(std::move(reply));
}

// Loads the whole record, appends one entry and writes it back under the same key. The account's
// first purchase creates the row, later ones update it.
void AppendToPurchaseHistory(RequestContext& request, const Json& payload) {
  Json history = LoadPurchaseHistory(*request.db, request.gamerId);
  Json entry = Json::object();
  // A member missing from the payload becomes an empty text, so the entry is still recorded.
  entry["transactionId"] = payload.value("transactionId", std::string());
  entry["productId"] = payload.value("productId", std::string());
  entry["deliveredTimeMs"] = request.nowMs;
  history["purchases"].push_back(std::move(entry));
  request.db->Prepare(
        "INSERT INTO game_data (gamer_id, data_key, text, updated_ms) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT(gamer_id, data_key) DO UPDATE SET text = excluded.text, updated_ms = excluded.updated_ms")
      .Bind(1, request.gamerId)
      .Bind(2, IAP_HISTORY_KEY)
      .Bind(3, engine::json::Dump(history))
      .Bind(4, request.nowMs)
      .Run();
}

// Whether the records of the write that hold the grant were stored: those the body names for it
// ("deliveredGrantKeys"), or every record of the write when it names none of them.
bool HoldingRecordsWentIn(const Json& body, const std::string& grantId, const std::set<std::string>& writeKeys,
                          const std::set<std::string>& storedKeys) {
  std::set<std::string> holding;
  if (auto keys = body.find(std::string(engine::net::DELIVERED_GRANT_KEYS_FIELD)); keys != body.end() && keys->is_object()) {
    if (auto held = keys->find(grantId); held != keys->end() && held->is_array()) {
      // Keys that are not part of this write are ignored. If none remain, the fallback below
      // requires the whole write instead.
      for (const Json& key : *held)
        if (key.is_string() && writeKeys.contains(key.get<std::string>())) holding.insert(key.get<std::string>());
    }
  }
  if (holding.empty()) holding = writeKeys;
  // For a write of a and b of which only a was stored, a grant held by a passes, while one held by
  // b, or one without named keys, does not.
  for (const std::string& key : holding)
    if (!storedKeys.contains(key)) return false;
  return true;
}

}  // namespace

// Returns nullopt when the write may go ahead, also when the body reports no grants at all. It
// only reads, so a refusal leaves the grants as they were.
std::optional<RouteReply> CheckDeliveredGrants(const RequestContext& request) {
  auto delivered = request.body.find(std::string(engine::net::DELIVERED_GRANTS_FIELD));
  if (delivered == request.body.end()) return std::nullopt;
  if (!delivered->is_array() || delivered->size() > MAX_DELIVERED_GRANTS)
    return RouteReply::Error(ReplyCode::BAD_REQUEST,
                             "deliveredGrants must be a list of at most " + std::to_string(MAX_DELIVERED_GRANTS));
  for (const Json& id : *delivered) {
    if (!id.is_string()) return RouteReply::Error(ReplyCode::BAD_REQUEST, "deliveredGrants must hold texts");
  }
  if (auto keys = request.body.find(std::string(engine::net::DELIVERED_GRANT_KEYS_FIELD)); keys != request.body.end()) {
    bool wellFormed = keys->is_object() && keys->size() <= MAX_DELIVERED_GRANTS;
    // Having wellFormed in the condition ends the loop before the first entry when keys is no
    // object or too large, and otherwise after the first bad entry.
    for (auto held = keys->begin(); wellFormed && held != keys->end(); ++held) {
      wellFormed = held->is_array() && held->size() <= MAX_DELIVERED_GRANTS &&
                   std::all_of(held->begin(), held->end(), [](const Json& key) { return key.is_string(); });
    }
    if (!wellFormed)
      return RouteReply::Error(ReplyCode::BAD_REQUEST, "deliveredGrantKeys must map grant ids to lists of at most " +
                                                           std::to_string(MAX_DELIVERED_GRANTS) + " save keys");
  }
  // Only the caller's own pending grants can be reported: a foreign or replayed id refuses the
  // whole batch, so no record reaches the server together with a grant it does not hold.
  for (const Json& id : *delivered) {
    auto grant = request.db->Prepare("SELECT 1 FROM grants WHERE grant_id = ?1 AND gamer_id = ?2 AND state = ?3");
    grant.Bind(1, id.get_ref<const std::string&>()).Bind(2, request.gamerId).Bind(3, GRANT_PENDING);
    if (!grant.Step()) return RouteReply::Error(ReplyCode::CONFLICT, "grant " + id.get<std::string>() + " is not pending");
  }
  return std::nullopt;
}

// Closes the reported grants after the write. Entries that do not qualify are skipped silently,
// since the refusals belong to CheckDeliveredGrants and the records are already stored by now.
void DeliverGrants(RequestContext& request, const std::set<std::string>& writeKeys, const std::set<std::string>& storedKeys) {
  auto delivered = request.body.find(std::string(engine::net::DELIVERED_GRANTS_FIELD));
  if (delivered == request.body.end() || !delivered->is_array()) return;
  for (const Json& id : *delivered) {
    if (!id.is_string()) continue;
    const std::string grantId = id.get<std::string>();
    // A grant whose records were not stored stays pending, so the client can report it again with
    // a later write.
    if (!HoldingRecordsWentIn(request.body, grantId, writeKeys, storedKeys)) continue;
    auto grant = request.db->Prepare(
        "SELECT kind, payload FROM grants WHERE grant_id = ?1 AND gamer_id = ?2 AND state = ?3");
    grant.Bind(1, grantId).Bind(2, request.gamerId).Bind(3, GRANT_PENDING);
    // The state is looked up afresh for each id. An id listed twice is no longer pending the
    // second time, so its purchase enters the history once.
    if (!grant.Step()) continue;
    const std::string kind = grant.ColumnText(0);
    auto payload = engine::json::Parse(grant.ColumnText(1));
    request.db->Prepare("UPDATE grants SET state = ?1, delivered_ms = ?2 WHERE grant_id = ?3")
        .Bind(1, GRANT_DELIVERED)
        .Bind(2, request.nowMs)
        .Bind(3, grantId)
        .Run();
    // Currency grants have neither a purchases row nor a history entry, so changing their state
    // completes them.
    if (kind != GRANT_KIND_PURCHASE) continue;
    request.db->Prepare("UPDATE purchases SET state = ?1, updated_ms = ?2 WHERE grant_id = ?3")
        .Bind(1, GRANT_DELIVERED)
        .Bind(2, request.nowMs)
        .Bind(3, grantId)
        .Run();
    AppendToPurchaseHistory(request, payload && payload->is_object() ? *payload : Json::object());
  }
}

// Tells the client which of the grants it named are now delivered. The answer comes from the
// table, not from the request: of two named grants with one still pending, only the other is
// returned, under the same field name.
void ReportDeliveredGrants(RequestContext& request, RouteReply& reply) {
  auto named = request.body.find(std::string(engine::net::DELIVERED_GRANTS_FIELD));
  // A reply whose data is not an object has no place for the field and is left as it is.
  if (named == request.body.end() || !named->is_array() || !reply.data.is_object()) return;
  Json delivered = Json::array();
  for (const Json& id : *named) {
    if (!id.is_string()) continue;
    auto grant = request.db->Prepare("SELECT 1 FROM grants WHERE grant_id = ?1 AND gamer_id = ?2 AND state = ?3");
    grant.Bind(1, id.get_ref<const std::string&>()).Bind(2, request.gamerId).Bind(3, GRANT_DELIVERED);
    if (grant.Step()) delivered.push_back(id);
  }
  reply.data[std::string(engine::net::DELIVERED_GRANTS_FIELD)] = std::move(delivered);
}

// Returns the id of the new pending grant, or an empty text without writing anything when the
// amount is below 1.
std::string RecordCurrencyGrant(Database& db, const std::string& gamerId, int64_t code, int64_t amount, int64_t nowMs) {
  if (amount < 1) return {};
  const std::string grantId = NewId("grant_");
  Json credit = Json::object();
  credit["currencyType"] = code;
  // Capped at the largest signed 32-bit value: an amount of 3000000000 is recorded as 2147483647,
  // and the excess is not carried into a second grant.
  credit["amount"] = std::min<int64_t>(amount, 2147483647);
  Json payload = Json::object();
  // PendingCurrencyCredit reads this layout back, so the names results, currencyType and amount
  // must stay the same in both places.
  payload["results"] = Json::array({std::move(credit)});
  db.Prepare("INSERT INTO grants (grant_id, gamer_id, kind, payload, state, created_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
      .Bind(1, grantId)
      .Bind(2, gamerId)
      .Bind(3, GRANT_KIND_CURRENCY)
      .Bind(4, engine::json::Dump(payload))
      .Bind(5, GRANT_PENDING)
      .Bind(6, nowMs)
      .Run();
  return grantId;
}

// Sums what the account has been granted in one currency but not yet taken in. Pending grants of
// 100 and 250 for code 1 and 40 for code 2 give 350 for code 1.
int64_t PendingCurrencyCredit(Database& db, const std::string& gamerId, int64_t code) {
  auto statement = db.Prepare("SELECT payload FROM grants WHERE gamer_id = ?1 AND kind = ?2 AND state = ?3");
  statement.Bind(1, gamerId).Bind(2, GRANT_KIND_CURRENCY).Bind(3, GRANT_PENDING);
  int64_t total = 0;
  while (statement.Step()) {
    auto payload = engine::json::Parse(statement.ColumnText(0));
    // An unreadable payload adds nothing and does not stop the sum over the others.
    if (!payload || !payload->is_object() || !payload->contains("results") || !(*payload)["results"].is_array()) continue;
    for (const Json& credit : (*payload)["results"]) {
      // A credit without a currencyType reads as -1, which keeps it out of the total of a code of
      // 0 or more; one without an amount adds 0.
      if (credit.is_object() && credit.value("currencyType", int64_t{-1}) == code) total += credit.value("amount", int64_t{0});
    }
  }
  return total;
}

void RegisterPurchaseRoutes(RouteTable& routes, std::filesystem::path tablesFolder, std::string receiptKey) {
  // Two handlers hold the same context through the shared pointer, so it lives as long as either
  // is registered. The other two need only the request and its database.
  auto context = std::make_shared<PurchaseRouteContext>(
      PurchaseRouteContext{BalanceTableFolder(std::move(tablesFolder)), std::move(receiptKey)});
  routes.Add("/dev/store/purchase", [context](RequestContext& request) { return StorePurchase(request, *context); });
  routes.Add("/dev/store/pending", [](RequestContext& request) { return StorePending(request); });
  routes.Add("/iap/verifyPurchase", [context](RequestContext& request) { return VerifyPurchase(request, *context); });
  routes.Add("/grants/pending", [](RequestContext& request) { return PendingGrants(request); });
}

}  // namespace devserver
