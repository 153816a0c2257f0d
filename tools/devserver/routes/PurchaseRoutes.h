#pragma once
// The stand-in store and the verification of its purchases, per signed-in account:
//  - "/dev/store/purchase" {"productId"}: the peer's own path (not part of the game's protocol):
//    the stand-in store sells a product of the catalogue and answers its signed receipt
//    {transactionId, productId, gamerId, purchaseTimeMs, signature} (StoreReceipts.h).
//  - "/dev/store/pending": the caller's receipts that were issued but never verified, oldest first.
//  - "/iap/verifyPurchase" {"productId", "transactionId", "receipt"}: checks the receipt's
//    signature, that it names the caller and the same product and transaction, that the product
//    is in the catalogue and that the transaction is new; then records the purchase ("pending")
//    with a pending grant and answers {grantId, productId, transactionId}. The same transaction
//    again answers the same while its grant is pending, CONFLICT "already granted" once it was
//    delivered; another account's receipt is FORBIDDEN, a bad signature or a mismatch
//    BAD_REQUEST, an unknown product NOT_FOUND. A refusal changes nothing.
//  - "/grants/pending": {"grants": [{grantId, kind, ...payload}], "purchaseCount"}: the caller's
//    grants not delivered yet, oldest first (a purchase carries productId and transactionId, a
//    draw of GachaRoutes.h its results, price and counters), and its purchase history's length.
//
// A save ("/gameData/save", "/gameData/saveAll") may carry "deliveredGrants": the ids of grants
// the client applied into the records of that very save, and "deliveredGrantKeys": for each, the
// keys of the records that hold it. DeliverGrants marks a grant delivered in the save's
// transaction when those records were stored (every record of the save, for a grant named without
// keys): a save that went in only in part, its record of the grant older than the stored one,
// leaves the grant pending. So a record and the grant it holds are kept together or not at all. An
// id that is not the caller's pending grant (another account's, or delivered already) refuses the
// whole save with CONFLICT, except in a replay of a save applied before, which changes nothing.
// The save's answer lists the named grants that are delivered ("deliveredGrants"). A delivered
// purchase is appended to the account's "iaphistory" record, which only the peer writes.
//
// The catalogue is the shipped table "StoreProducts" ({"datas":[{"productId","price"}]}) among
// the balance tables the peer serves.

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "devserver/RouteTable.h"

namespace devserver {

inline constexpr const char* IAP_HISTORY_KEY = "iaphistory";
inline constexpr const char* STORE_PRODUCTS_TABLE = "StoreProducts";
inline constexpr size_t MAX_DELIVERED_GRANTS = 64;

// An empty receipt key turns the store's routes into SERVER_ERROR refusals.
void RegisterPurchaseRoutes(RouteTable& routes, std::filesystem::path tablesFolder, std::string receiptKey);

// The refusal of a save body whose "deliveredGrants" is not a list of at most
// MAX_DELIVERED_GRANTS texts, or names a grant that is not the caller's pending one (CONFLICT);
// nothing when it is absent or every id is the caller's pending grant.
std::optional<RouteReply> CheckDeliveredGrants(const RequestContext& request);
// Marks the body's delivered grants of the caller (checked by CheckDeliveredGrants first) whose
// holding records are among `storedKeys`, the records of the write (`writeKeys`) that were stored.
void DeliverGrants(RequestContext& request, const std::set<std::string>& writeKeys, const std::set<std::string>& storedKeys);
// Adds the body's named grants that are now delivered to the save's answer ("deliveredGrants").
void ReportDeliveredGrants(RequestContext& request, RouteReply& reply);

// A credit the peer decides (a guild reward) is a pending grant of kind "currency" with its
// results [{currencyType, amount}], not a change of the stored "currency" record: the client
// applies it into its wallet and reports it delivered with the wallet's save, as it does a
// purchase. So a reply lost on the way never loses it (the client finds it in "/grants/pending"),
// and the client's own wallet saves never overwrite it. The grant's id; none for an amount below 1.
std::string RecordCurrencyGrant(Database& db, const std::string& gamerId, int64_t code, int64_t amount, int64_t nowMs);
// What the account's pending currency grants credit of a currency code.
int64_t PendingCurrencyCredit(Database& db, const std::string& gamerId, int64_t code);

}  // namespace devserver
