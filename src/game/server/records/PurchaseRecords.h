#pragma once
// The records of the purchase calls (PurchaseService): the grant the server records for a verified
// purchase, the account's grants not yet delivered, and the stand-in store's receipts. Field
// names are the server's JSON names.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/StoreService.h"
#include "engine/util/Json.h"

namespace game {

// "/iap/verifyPurchase": the grant the server keeps pending until a save reports it applied.
struct PurchaseGrantData {
  std::string grantId;
  std::string productId;
  std::string transactionId;
  VORDAN_JSON_FIELDS(PurchaseGrantData, grantId, productId, transactionId)
};

// One grant of "/grants/pending"; kind "purchase" carries the bought product, the gacha kinds
// ("chipGacha", "relicGacha", "relicPity") their drawn results, the price the server checked
// (null: free) and the counters after the draw.
struct PendingGrant {
  std::string grantId;
  std::string kind;
  std::string productId;
  std::string transactionId;
  engine::json::Json results;
  engine::json::Json price;
  engine::json::Json counters;
  VORDAN_JSON_FIELDS(PendingGrant, grantId, kind, productId, transactionId, results, price, counters)
};

struct PendingGrantsData {
  std::vector<PendingGrant> grants;
  int32_t purchaseCount = 0;  // the entries of the account's purchase history
  VORDAN_JSON_FIELDS(PendingGrantsData, grants, purchaseCount)
};

}  // namespace game
