#pragma once
// The purchase feature's server service: the verification of a store receipt
// ("/iap/verifyPurchase" with "productId", "transactionId" and "receipt"), the account's grants
// not delivered yet ("/grants/pending"), and the stand-in store's own two paths
// ("/dev/store/purchase", "/dev/store/pending"), which the engine's peer store sends through
// here so they travel signed in like every game call, and the gachas' draws the server decides
// ("/gacha/draw", "/relicGacha/draw", "/relicGacha/claimPity"; one try each, so a lost reply
// never draws twice: its grant waits in "/grants/pending"). Every other request is enciphered,
// makes 3 tries and waits for the request queue. An empty product or transaction id is refused without a
// request (logged, error reply).

#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/records/PurchaseRecords.h"
#include "game/server/records/ServerResponse.h"

namespace game {

class PurchaseService : public BaseServerService {
 public:
  static constexpr const char* VERIFY_PURCHASE_ENDPOINT = "/iap/verifyPurchase";
  static constexpr const char* PENDING_GRANTS_ENDPOINT = "/grants/pending";
  static constexpr const char* CHIP_GACHA_DRAW_ENDPOINT = "/gacha/draw";
  static constexpr const char* RELIC_GACHA_DRAW_ENDPOINT = "/relicGacha/draw";
  static constexpr const char* RELIC_GACHA_PITY_ENDPOINT = "/relicGacha/claimPity";

  using GrantReply = ServerResponse<PurchaseGrantData>;
  using PendingGrantsReply = ServerResponse<PendingGrantsData>;

  engine::Task<std::optional<GrantReply>> VerifyPurchaseAsync(engine::StoreReceipt receipt);
  engine::Task<std::optional<PendingGrantsReply>> GetPendingGrantsAsync();
  // One stand-in store call (path: one of PeerStoreService's two) with its body.
  engine::Task<std::optional<ServerObjectResponse>> SendStoreCallAsync(std::string path, engine::json::Json body);
  // One gacha call (path: one of the three gacha endpoints); the reply's data is the grant.
  engine::Task<std::optional<ServerObjectResponse>> SendGachaCallAsync(std::string path, engine::json::Json body);
};

}  // namespace game
