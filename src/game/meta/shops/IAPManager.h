#pragma once
// Every paid product goes through here (a scene-component manager created at start-up beside the
// manager table's rows). A purchase asks the store (engine::StoreServices) for a receipt, has the
// game server verify it ("/iap/verifyPurchase"), and only then hands the product to its owner by
// its product type (ProcessPurchaseByType), once per server grant: the grant is marked applied in
// the server connection's grant ledger before the owner changes its records, so the save of those
// records reports it delivered, and the store transaction is finished once that save is in. A
// grant whose owner answers false stays pending on the server; ProcessPendingPurchases (start-up,
// the membership screen) tries again both the server's pending grants and the store's unfinished
// transactions.
//
// The product catalogue (productTypeMap and the pass map) is rebuilt when the store is set up,
// from the owners' rows: gem shop items, the pass id lists (the shipped "JsonFiles/PassIDList" and
// the balance table "PassIDList", which the hub's pass tabs sell from first), the membership
// rows, the fixed ids, and the package managers' product ids; a source whose owner is missing
// gives no ids. A product id outside the catalogue is the gem shop's to answer. Prices come
// from the store's product list "JsonFiles/StoreProducts".
//
// IsInitialized means the store is ready to sell; IAPInitializedMessage is published then, and
// IAPInitializeFailedMessage when there is no store. Until then every price reads "N/A". Every
// purchase that ends publishes IAPPurchaseEventData with its outcome.
// ProcessPurchaseByType answers true only when the owner granted; a missing owner, a refusal and
// an exception of the grant are logged with the product id and answer false. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/StoreService.h"
#include "engine/tasks/Task.h"
#include "engine/util/Enum.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/services/analytics/AirBridgeMMPController.h"

namespace game {

struct ArkShopDataSO;
struct ArkSkipPackageDataSO;

#define IAP_PRODUCT_TYPE_MEMBERS(X) \
  X(Gem, 0) \
  X(BattlePass, 1) \
  X(Membership, 2) \
  X(NewbiePackage, 3) \
  X(ClearPackage, 4) \
  X(EquipmentPackage, 5) \
  X(WastelandRevivalWater, 6) \
  X(WastelandRevivalPass, 7) \
  X(CurtainCallPassGemTrack, 8) \
  X(CurtainCallPassIapTrack, 9) \
  X(CurtainCallPackage, 10) \
  X(ArkShopItem, 11) \
  X(ArkSkipPackage, 12) \
  X(SpecialPriceShop, 13) \
  X(LuckyRollPass, 14) \
  X(LuckyRollPackage, 15) \
  X(LimitedPackage, 16) \
  X(NewbieTrainingPass, 17) \
  X(GemPackage, 18) \
  X(LuckyMinionPass, 19) \
  X(LuckyMinionPackage, 20) \
  X(LuckyCapsulePackage, 21) \
  X(ArkVvipPackage, 22) \
  X(GaranbeeCurrency, 23) \
  X(InfinityCraftCurrency, 24) \
  X(BurgerPyramidPass, 25) \
  X(BurgerPyramidPackage, 26) \
  X(ArkModulePackage, 27)

VORDAN_ENUM(IAPProductType, int32_t, IAP_PRODUCT_TYPE_MEMBERS)

struct PendingGrant;

// A product the store sells: its id, its localised price and the type the catalogue gives it.
struct IAPProduct {
  std::string productId;
  std::string price;
  IAPProductType type = IAPProductType::Gem;
};

class IAPManager : public BaseManager {
 public:
  using PurchaseCallback = std::function<void(bool success, const std::string& messageKey)>;
  using PassTrack = std::pair<std::string, int32_t>;

  static constexpr const char* PASS_ID_LIST_PATH = "JsonFiles/PassIDList";
  static constexpr const char* PASS_ID_LIST_TABLE = "PassIDList";
  static constexpr const char* STORE_PRODUCTS_PATH = "JsonFiles/StoreProducts";
  static constexpr const char* PRICE_UNKNOWN = "N/A";
  static constexpr const char* ARK_VVIP_PACKAGE_ID = "tq_ark_vvip_package";
  static constexpr const char* ARK_MODULE_PACKAGE_ID = "tq_module_ark_1";
  static constexpr int32_t ARK_VVIP_AD_REMOVAL_DAYS = 30;
  static constexpr int32_t ARK_VVIP_ARK_GEMS = 600;
  // Message keys of the purchase answers.
  static constexpr const char* ERROR_NOT_INITIALIZED = engine::STORE_ERROR_NOT_INITIALIZED;
  static constexpr const char* ERROR_PRODUCT_NOT_FOUND = "iap_error_product_not_found";
  static constexpr const char* ERROR_VERIFICATION_FAILED = "iap_error_verification_failed";
  static constexpr const char* ERROR_GRANT_FAILED = "iap_error_grant_failed";
  static constexpr const char* ERROR_IN_PROGRESS = "iap_error_in_progress";

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // ---- catalogue ----
  void BuildProductCatalog();
  const std::map<std::string, IAPProductType>& productTypeMap() const { return _productTypeMap; }
  const std::map<std::string, PassTrack>& battlePassProductMap() const { return _battlePassProductMap; }
  // The store product of a pass's paid track in the catalogue; empty when it sells none.
  std::string GetBattlePassProductId(std::string_view passTypeId, int32_t track) const;
  std::optional<IAPProduct> GetProduct(const std::string& productId) const;
  // The store's price text; "N/A" before the store is ready and for a product it does not price.
  std::string GetProductPrice(const std::string& productId) const;
  // A price label's text: the store's price of the product, or `whenUnpriced` without a store or
  // while it gives no price for the product.
  static std::string PriceLabel(const std::string& productId, const std::string& whenUnpriced);
  // The store's record of a product for the attribution report of a completed order.
  StoreProduct DescribeStoreProduct(const std::string& productId) const;

  // ---- purchases ----
  void PurchaseProduct(const std::string& productId, PurchaseCallback callback);
  // The purchase itself; answers what the callback is told.
  engine::Task<std::pair<bool, std::string>> PurchaseProductAsync(std::string productId);
  void ProcessPendingPurchases();
  engine::Task<> ProcessPendingPurchasesAsync();
  // Purchases the server delivered to the account (its purchase history).
  int32_t GetTotalPurchaseCount() const { return _totalPurchaseCount; }
  // Raised when that count changed: a delivered purchase's save was confirmed, or the server's
  // history was read.
  engine::Event<> OnPurchaseCountChanged;

  // Hands a verified purchase to its owner; true when the owner granted.
  engine::Task<bool> ProcessPurchaseByType(std::string productId, std::string transactionId);
  void ShowArkModulePackageRewardPopup();

 private:
  // A completed and granted order goes to the attribution service.
  void ReportOrderCompleted(const std::string& productId, const std::string& transactionId);
  engine::Task<std::pair<bool, std::string>> VerifyAndDeliverAsync(engine::StoreReceipt receipt);
  engine::Task<bool> DeliverGrantAsync(std::string grantId, std::string productId, std::string transactionId);
  engine::Task<bool> GrantByTypeAsync(IAPProductType type, const std::string& productId, const std::string& transactionId);
  void LoadStorePrices();
  void PublishPurchaseEnded(const std::string& productId, const std::pair<bool, std::string>& result);
  void ConnectStoreToServer();
  void Register(const std::string& productId, IAPProductType type);
  // Registers the fixed product id of `type`.
  void RegisterFixed(IAPProductType type);

  std::map<std::string, IAPProductType> _productTypeMap;
  std::map<std::string, PassTrack> _battlePassProductMap;
  // The Ark shop's and the Ark skip packages' rows of their store products.
  std::map<std::string, std::shared_ptr<const ArkShopDataSO>> _arkShopProductMap;
  std::map<std::string, std::shared_ptr<const ArkSkipPackageDataSO>> _arkSkipPackageMap;
  // The store's price text of each product: the Korean storefront's, and by locale code the
  // price the storefront of the game's language shows (used when it has one).
  std::map<std::string, std::string> _prices;
  std::map<std::string, std::map<std::string, std::string>> _localPrices;
  int32_t _totalPurchaseCount = 0;
  bool _processingPending = false;
  std::vector<std::string> _purchasesInFlight;
};

}  // namespace game
