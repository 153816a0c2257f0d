#pragma once
// The purchase feature's server service: the verification of a store receipt
// ("/iap/verifyPurchase" with "productId", "transactionId" and "receipt"), the account's grants
// not delivered yet ("/grants/pending"), and the stand-in store's own two paths
// ("/dev/store/purchase", "/dev/store/pending"), which the engine's peer store sends through
// here so they travel signed in like every game call. Every request is enciphered, makes 3 tries
// and waits for the request queue. An empty product or transaction id is refused without a
// request (logged, error reply).

#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/server/BaseServerService.h"
#include "game/server/PurchaseRecords.h"
#include "game/server/ServerResponse.h"

namespace game {

class PurchaseService : public BaseServerService {
 public:
  static constexpr const char* VERIFY_PURCHASE_ENDPOINT = "/iap/verifyPurchase";
  static constexpr const char* PENDING_GRANTS_ENDPOINT = "/grants/pending";

  using GrantReply = ServerResponse<PurchaseGrantData>;
  using PendingGrantsReply = ServerResponse<PendingGrantsData>;

  engine::Task<std::optional<GrantReply>> VerifyPurchaseAsync(engine::StoreReceipt receipt);
  engine::Task<std::optional<PendingGrantsReply>> GetPendingGrantsAsync();
  // One stand-in store call (path: one of PeerStoreService's two) with its body.
  engine::Task<std::optional<ServerObjectResponse>> SendStoreCallAsync(std::string path, engine::json::Json body);
};

}  // namespace game
