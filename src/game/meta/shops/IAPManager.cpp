/*
 * Runs real-money purchases from the store to the reward. A catalogue maps product ids to types,
 * gathered from the managers that run, and must be built before any purchase, because the type
 * picks both the manager that grants and the save keys reported with the grant. A fresh purchase
 * and an unfinished store receipt both go to the server for verification; grants the server lists
 * as pending skip that step, and all of them meet in DeliverGrantAsync. There the server's grant
 * ledger turns away a grant id it already knows. The store transaction is finished from the
 * ledger's callback, or when the server refuses the receipt for good.
 */
#include "game/meta/shops/IAPManager.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

#include "engine/assets/AssetDatabase.h"
#include "engine/util/Format.h"
#include "engine/util/Json.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/CurtainCallPassService.h"
#include "game/events/curtaincall/CurtainCallShopService.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/burger_pyramid/BurgerPyramidPassService.h"
#include "game/events/burger_pyramid/BurgerPyramidShopService.h"
#include "game/events/wasteland_revival/WastelandRevivalManager.h"
#include "game/events/wasteland_revival/WastelandRevivalPackageController.h"
#include "game/events/garanbee/GaranbeeManager.h"
#include "game/data/BalanceDataManager.h"
#include "game/events/infinity_craft/InfinityCraftManager.h"
#include "game/events/infinity_craft/InfinityCraftSequenceService.h"
#include "game/events/kit/LuckyEventPolicy.h"
#include "game/events/kit/LuckyEventServices.h"
#include "game/events/lucky_capsule/LuckyCapsuleManager.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/services/analytics/AirBridgeMMPController.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/meta/packages/ClearPackageManager.h"
#include "game/meta/packages/EquipmentPackageManager.h"
#include "game/meta/packages/LimitedPackageManager.h"
#include "game/meta/packages/NewbiePackageManager.h"
#include "game/meta/packages/GemPackageManager.h"
#include "game/meta/shops/GemShopManager.h"
#include "game/meta/shops/SpecialPriceShopManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataTypes.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ArkModulePackageService.h"
#include "game/progress/quests/NewbieTrainingManager.h"
#include "game/server/records/PurchaseRecords.h"
#include "game/server/ServerManager.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

constexpr const char* kIapLog = "[IAPManager] ";

// The fixed product ids of owners that register no rows of their own.
struct FixedProduct {
  // One row ties a store id to the type it is registered under. Several rows may carry the same
  // type.
  const char* productId;
  IAPProductType type;
};
// LuckyRollPass stands here twice, once per lucky-roll variant, so a lookup by type has to go
// through every row rather than stop at the first match.
constexpr FixedProduct FIXED_PRODUCTS[] = {
    {IAPManager::ARK_VVIP_PACKAGE_ID, IAPProductType::ArkVvipPackage},
    {"tq_pass_wasteland_2", IAPProductType::WastelandRevivalPass},
    {"tq_pass_curtaincall_2", IAPProductType::CurtainCallPassGemTrack},
    {"tq_pass_curtaincall_3", IAPProductType::CurtainCallPassIapTrack},
    {"tq_pass_luckyroll_2", IAPProductType::LuckyRollPass},
    {"tq_pass_luckyroll2_2", IAPProductType::LuckyRollPass},
    {"tq_newbietraining", IAPProductType::NewbieTrainingPass},
    {"tq_pass_luckyminion_2", IAPProductType::LuckyMinionPass},
    {"tq_pass_burgerpyramid_1", IAPProductType::BurgerPyramidPass},
    {IAPManager::ARK_MODULE_PACKAGE_ID, IAPProductType::ArkModulePackage},
};

// What a product type's grant logs, in type order: its owner missing, a sub-service of the owner
// missing, the owner refusing the product (or not knowing it), and an exception of the grant
// (a type without that text lets the exception pass to the caller). Each text is followed by the
// product id.
struct GrantLogs {
  // This is the one text every row of the table fills in; the other three may be null, and a null
  // changes what happens: GrantFailed falls back to a general text, and a null exception text
  // makes ProcessPurchaseByType rethrow.
  const char* ownerMissing;
  const char* serviceMissing;
  const char* refused;
  const char* exception;
};
// A row is found by its position alone, through the numeric value of the type. A new product type
// therefore needs its row at the same place as its enumerator, otherwise every type after it logs
// under another one's texts.
constexpr GrantLogs GRANT_LOGS[] = {
    {"[IAPManager] GemShopManager 없음 - 보상 지급 실패: ", nullptr, nullptr, "[IAPManager] 젬 상품 처리 중 예외: "},
    {"[IAPManager] BattlePassManager 없음 - 보상 지급 실패: ", nullptr, "[IAPManager] 배틀패스 상품 매핑을 찾을 수 없습니다: ", nullptr},
    {"[IAPManager] MembershipManager 없음 - 보상 지급 실패: ", nullptr, nullptr, "[IAPManager] 멤버십 활성화 중 예외: "},
    {"[IAPManager] NewbiePackageManager 없음 - 보상 지급 실패: ", nullptr, nullptr, "[IAPManager] 초보자 패키지 처리 중 예외: "},
    {"[IAPManager] ClearPackageManager 없음 - 보상 지급 실패: ", nullptr, nullptr, "[IAPManager] 클리어 패키지 처리 중 예외: "},
    {"[IAPManager] EquipmentPackageManager 없음 - 보상 지급 실패: ", nullptr, nullptr, "[IAPManager] 장비 패키지 처리 중 예외: "},
    {"[IAPManager] WastelandRevivalManager 없음 - 보상 지급 실패: ", nullptr, "[IAPManager] Wasteland Revival 물 패키지 보상 지급 실패: ", nullptr},
    {"[IAPManager] WastelandRevivalManager 없음 - 패스 해금 실패: ", nullptr, "[IAPManager] Wasteland Revival 패스 프리미엄 해금 실패: ", nullptr},
    {"[IAPManager] CurtainCallManager 없음 - 패스 해금 실패: ", "[IAPManager] CurtainCall PassService가 null - 패스 해금 실패: ",
     "[IAPManager] CurtainCall 패스 젬 트랙 해금 실패: ", nullptr},
    {"[IAPManager] CurtainCallManager 없음 - IAP 트랙 해금 실패: ", "[IAPManager] CurtainCall PassService가 null - IAP 트랙 해금 실패: ",
     "[IAPManager] CurtainCall 패스 IAP 트랙 해금 실패: ", nullptr},
    {"[IAPManager] CurtainCallManager 없음 - 패키지 보상 지급 실패: ", "[IAPManager] CurtainCall ShopService가 null - 패키지 보상 지급 실패: ",
     "[IAPManager] CurtainCall 패키지 보상 지급 실패: ", nullptr},
    {"[IAPManager] ArkManager 없음 - 방주 상점 상품 지급 실패: ", nullptr, "[IAPManager] 방주 상점 상품 지급 실패: ", nullptr},
    {"[IAPManager] ArkManager 없음 - 방주 스킵 패키지 지급 실패: ", nullptr, "[IAPManager] 방주 스킵 패키지 지급 실패: ", nullptr},
    {"[IAPManager] SpecialPriceShopManager 없음 - 보상 지급 실패: ", nullptr, nullptr, "[IAPManager] 특가 상점 처리 중 예외: "},
    {"[IAPManager] LuckyRollManager 없음 - 패스 해금 실패: ", "[IAPManager] LuckyRoll PassService가 null - 패스 해금 실패: ",
     "[IAPManager] LuckyRoll 패스 해금 실패: ", "[IAPManager] LuckyRoll 패스 해금 중 예외: "},
    {"[IAPManager] LuckyRollManager 없음 - 패키지 보상 지급 실패: ", "[IAPManager] LuckyRoll ShopService가 null - 패키지 보상 지급 실패: ",
     "[IAPManager] LuckyRoll 패키지 보상 지급 실패: ", "[IAPManager] LuckyRoll 패키지 처리 중 예외: "},
    {"[IAPManager] LimitedPackageManager 없음 - 보상 지급 실패: ", nullptr, nullptr, "[IAPManager] 한정 패키지 처리 중 예외: "},
    {"[IAPManager] NewbieTrainingManager 없음 - 패스 해금 실패: ", nullptr, "[IAPManager] 신병 훈련 프리미엄 패스 해금 실패: ", nullptr},
    {"[IAPManager] GemPackageManager 없음 - 보상 지급 실패: ", nullptr, nullptr, "[IAPManager] 다이아 패키지 처리 중 예외: "},
    {"[IAPManager] LuckyMinionManager 없음 - 패스 해금 실패: ", "[IAPManager] LuckyMinion PassService가 null - 패스 해금 실패: ",
     "[IAPManager] LuckyMinion 패스 해금 실패: ", nullptr},
    {"[IAPManager] LuckyMinionManager 없음 - 패키지 보상 지급 실패: ", "[IAPManager] LuckyMinion ShopService가 null - 패키지 보상 지급 실패: ",
     "[IAPManager] LuckyMinion 패키지 보상 지급 실패: ", nullptr},
    {"[IAPManager] LuckyCapsuleManager 없음 - 패키지 보상 지급 실패: ", "[IAPManager] LuckyCapsule ShopService가 null - 패키지 보상 지급 실패: ",
     "[IAPManager] LuckyCapsule 패키지 보상 지급 실패: ", "[IAPManager] LuckyCapsule 패키지 처리 중 예외: "},
    {"[IAPManager] MembershipManager 없음 - ARK VVIP 패키지 보상 지급 실패: ", nullptr, nullptr, "[IAPManager] ARK VVIP 패키지 처리 중 예외: "},
    {"[IAPManager] GaranbeeManager 없음 - 보상 지급 실패: ", nullptr, nullptr, "[IAPManager] 가랑비 통화 처리 중 예외: "},
    {"[IAPManager] InfinityCraftManager 없음 - 보상 지급 실패: ", nullptr, "[IAPManager] 무한제조 유료 재화 보상 지급 실패: ",
     "[IAPManager] 무한제조 유료 재화 처리 중 예외: "},
    {"[IAPManager] BurgerPyramidManager 없음 - 패스 해금 실패: ", "[IAPManager] BurgerPyramid PassService가 null - 패스 해금 실패: ",
     "[IAPManager] BurgerPyramid 패스 해금 실패: ", "[IAPManager] BurgerPyramid 패스 해금 중 예외: "},
    {"[IAPManager] BurgerPyramidManager 없음 - 패키지 보상 지급 실패: ", "[IAPManager] BurgerPyramid ShopService가 null - 패키지 보상 지급 실패: ",
     "[IAPManager] BurgerPyramid 패키지 매핑 없음: ", "[IAPManager] BurgerPyramid 패키지 처리 중 예외: "},
    {"[IAPManager] ArkManager 없음 - 방주 모듈 패키지 지급 실패: ", nullptr, "[IAPManager] 방주 모듈 패키지 지급 실패: ", nullptr},
};
// This catches a row added or dropped, but not two rows in the wrong order, so the order has to be
// checked by hand against the enum.
static_assert(std::size(GRANT_LOGS) == 28);

// The index is not checked. ProcessPurchaseByType tests the type with EnumIsDefined before it gets
// here, and a new caller with an unverified value has to do the same.
const GrantLogs& LogsOf(IAPProductType type) { return GRANT_LOGS[static_cast<size_t>(type)]; }

// Logs `text` followed by the product id; false, the answer of every failed grant.
bool GrantFailed(const char* text, const std::string& productId) {
  // The null check is needed because std::string cannot be built from a null pointer, and many
  // rows leave texts out. The fixed false lets callers write "granted || GrantFailed(...)", which
  // logs just when the grant said no.
  RLog::LogError(std::string(text != nullptr ? text : "[IAPManager] 보상 지급 실패: ") + productId);
  return false;
}

// An event's pass premium and store packages, one mechanism for the event managers: the manager,
// then the service the grant needs (none when it is missing), then the grant.
template <class Manager, class Grant>
bool GrantThroughEventService(IAPProductType type, const std::string& productId, Grant grant) {
  // The callback answers in three ways: an empty optional means the event's service is missing,
  // false means the service refused, true means granted. For a LuckyRollPass, an empty optional
  // logs the row's PassService text and false logs its refusal text. The short-circuit in the last
  // line keeps a success free of logs.
  Manager* manager = FindManagerQuietly<Manager>();
  if (manager == nullptr) return GrantFailed(LogsOf(type).ownerMissing, productId);
  const std::optional<bool> granted = grant(*manager);
  if (!granted) return GrantFailed(LogsOf(type).serviceMissing, productId);
  return *granted || GrantFailed(LogsOf(type).refused, productId);
}

// The manager is a template parameter because the lucky events have unrelated manager classes that
// hand out the same LuckyPassService type. Lucky roll and lucky minion both use it.
template <class Manager>
bool UnlockLuckyPass(IAPProductType type, const std::string& productId) {
  return GrantThroughEventService<Manager>(type, productId, [](Manager& manager) -> std::optional<bool> {
    LuckyPassService* pass = manager.PassService();
    // Both branches must be spelled as optionals: a plain false for a missing service would be
    // logged as a refusal instead of a missing service.
    return pass != nullptr ? std::optional<bool>(pass->UnlockPremium(true)) : std::nullopt;
  });
}

// Works like UnlockLuckyPass, but the shop service also needs the product id to know which package
// was paid for. The lambda may capture the id by reference because GrantThroughEventService runs
// it before returning.
template <class Manager>
bool GrantLuckyPackage(IAPProductType type, const std::string& productId) {
  return GrantThroughEventService<Manager>(type, productId, [&productId](Manager& manager) -> std::optional<bool> {
    LuckyShopService* shop = manager.ShopService();
    return shop != nullptr ? std::optional<bool>(shop->OnIapProductPurchased(productId)) : std::nullopt;
  });
}

// The save keys whose records hold what a product type grants (the grant is reported with them).
std::vector<std::string> GrantSaveKeys(IAPProductType type) {
  // The VVIP package shares the membership key because its ad removal is activated on the
  // MembershipManager.
  if (type == IAPProductType::Membership || type == IAPProductType::ArkVvipPackage) return {"membership"};
  if (type == IAPProductType::BattlePass) return {"battlepass"};
  if (type == IAPProductType::NewbieTrainingPass) return {"newbietraining"};
  // A package's contents leave in one batch with its record.
  if (type == IAPProductType::ClearPackage) return {"currency", "chips", "equipment", "clearpackage"};
  // Equipment, clear and limited packages differ just in the last key, the record of the package
  // itself; the three before it cover the contents.
  if (type == IAPProductType::EquipmentPackage) return {"currency", "chips", "equipment", "equipmentpackage"};
  if (type == IAPProductType::LimitedPackage) return {"currency", "chips", "equipment", "limitedpackage"};
  if (type == IAPProductType::NewbiePackage) return {"newbiepackage"};
  if (type == IAPProductType::WastelandRevivalPass) return {"wastelandrevival"};
  if (type == IAPProductType::WastelandRevivalWater) return {"currency", "wastelandrevival"};
  if (type == IAPProductType::BurgerPyramidPass) return {"burgerpyramid"};
  if (type == IAPProductType::BurgerPyramidPackage) return {"currency", "burgerpyramid"};
  // The three Ark types take their key from GetSaveKeyOf rather than a literal, so it follows the
  // Ark record's key if that changes.
  if (type == IAPProductType::ArkShopItem || type == IAPProductType::ArkSkipPackage ||
      type == IAPProductType::ArkModulePackage)
    return {GetSaveKeyOf(ESaveDataType::Ark)};
  // Every type without a line above ends here, Gem among them. A new type whose grant is kept in
  // another record needs its own line, or the ledger is told the wrong key.
  return {"currency"};
}

// A row of the store price table. localPrices is keyed by locale code and may be empty, in which
// case price serves every locale.
struct StoreProductRow {
  std::string productId;
  std::string price;
  std::map<std::string, std::string> localPrices;
  VORDAN_JSON_FIELDS(StoreProductRow, productId, price, localPrices)
};

// A one-time package the owner's record shows bought: its purchase is refused before the store.
constexpr const char* kIapErrorAlreadyPurchased = "iap_error_already_purchased";
// Asked by PurchaseProductAsync before the store opens, so the player is turned away before
// paying. An owner that is not running counts as "not bought", and types outside these three can
// be bought repeatedly as far as this check goes.
bool IapOneTimePackageOwned(IAPProductType type, const std::string& productId) {
  if (type == IAPProductType::ClearPackage) {
    const ClearPackageManager* clear = FindManagerQuietly<ClearPackageManager>();
    return clear != nullptr && clear->IsPurchased(productId);
  }
  if (type == IAPProductType::LimitedPackage) {
    LimitedPackageManager* limited = FindManagerQuietly<LimitedPackageManager>();
    return limited != nullptr && limited->IsPurchased(productId);
  }
  if (type == IAPProductType::NewbiePackage) {
    const NewbiePackageManager* newbie = FindManagerQuietly<NewbiePackageManager>();
    return newbie != nullptr && newbie->IsPurchased(productId);
  }
  return false;
}

// The text of a shipped table through the resource manager; empty when it is missing.
std::string ShippedTableText(const char* path) {
  // The text is copied into a new string, so the result does not depend on the asset staying
  // loaded. The byte order mark is left out because a JSON parser would meet it before the first
  // bracket.
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) return {};
  std::shared_ptr<const engine::TextAsset> asset = resources->LoadResource<engine::TextAsset>(path);
  return asset ? std::string(asset->textWithoutBom()) : std::string();
}

}  // namespace

// ---- life ----

engine::Task<> IAPManager::InitializeAsync() {
  // The order of the steps matters. The server link comes first, so the store has its peer before
  // it is asked anything, and the catalogue is complete before pending purchases are delivered,
  // since delivery looks up the type there.
  if (IsInitialized()) co_return;
  ConnectStoreToServer();
  LoadStorePrices();
  BuildProductCatalog();
  // Without a store the base initialization is skipped and the failure message goes out instead.
  // Prices and catalogue are loaded by then, but purchases answer ERROR_NOT_INITIALIZED as long as
  // IsInitialized() is false.
  if (!engine::StoreServices::Store().IsAvailable()) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->PublishSafe(IAPInitializeFailedMessage::Instance());
    co_return;
  }
  co_await BaseManager::InitializeAsync();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(IAPInitializedMessage::Instance());
  // Has to follow the base initialization, because the pending pass returns at once while
  // IsInitialized() is false. It is started without being awaited, so a slow server does not hold
  // up start-up.
  ProcessPendingPurchases();
}

void IAPManager::Cleanup() {
  // An id left here would make the next purchase of that product answer ERROR_IN_PROGRESS. A
  // purchase still running may erase its id later; erasing an absent id does nothing.
  _purchasesInFlight.clear();
  BaseManager::Cleanup();
}

void IAPManager::ConnectStoreToServer() {
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (server == nullptr) return;
  // The handler stays with the store services and can outlive the server manager, so it holds a
  // Ref and asks it again on each call instead of keeping the raw pointer.
  engine::Ref<ServerManager> serverRef(server);
  engine::StoreServices::Peer().SetPeer(
      [serverRef](std::string path, engine::json::Json body) -> engine::Task<std::optional<engine::json::Json>> {
        ServerManager* alive = serverRef.Get();
        if (alive == nullptr) co_return std::nullopt;
        std::optional<ServerObjectResponse> reply = co_await alive->SendStoreCallAsync(std::move(path), std::move(body));
        // No reply, an error reply and a reply without data all become an empty optional, so the
        // store side sees one kind of failure.
        if (!reply || reply->hasError || !reply->data) co_return std::nullopt;
        co_return *reply->data;
      });
}

void IAPManager::LoadStorePrices() {
  // Both maps start empty, so a product dropped from the table does not keep its old price when
  // prices are loaded again.
  _prices.clear();
  _localPrices.clear();
  const std::string text = ShippedTableText(STORE_PRODUCTS_PATH);
  for (const StoreProductRow& row : engine::json::ReadDatas<StoreProductRow>(text)) {
    if (row.productId.empty()) continue;
    // A row with an empty price is still stored; GetProductPrice treats the empty text as unknown.
    // If an id appears twice, the later price replaces the earlier one.
    _prices[row.productId] = row.price;
    if (!row.localPrices.empty()) _localPrices[row.productId] = row.localPrices;
  }
}

// ---- catalogue ----

void IAPManager::Register(const std::string& productId, IAPProductType type) {
  // Dropping empty ids here lets the sources pass optional columns unchecked, such as a membership
  // row without a discount product. The plain assignment is what makes the later source win.
  if (!productId.empty()) _productTypeMap[productId] = type;
}

// A source whose manager is not running adds nothing. Its products then cannot be bought, as
// PurchaseProductAsync answers ERROR_PRODUCT_NOT_FOUND, and a pending grant for one of them is
// treated as Gem. The managers that own products therefore have to be up before this runs.
void IAPManager::BuildProductCatalog() {
  // The sources are read in one fixed order; an id two sources name keeps the later one's type.
  _productTypeMap.clear();
  // The side maps are cleared together with the type map, because a grant looks the same id up in
  // both and they have to come from the same build.
  _battlePassProductMap.clear();
  _arkShopProductMap.clear();
  _arkSkipPackageMap.clear();
  if (GemShopManager* gems = FindManagerQuietly<GemShopManager>()) {
    // Gem products are read first, so any later source that names the same id takes it over.
    for (const std::string& productId : gems->GetAllProductIds()) Register(productId, IAPProductType::Gem);
  }
  if (FindManagerQuietly<BattlePassManager>() != nullptr) {
    // The hub's pass tabs sell the balance table's product of a track before the shipped list's,
    // so both lists' products are pass tracks here: a product bought from either is granted as
    // its track, never taken for gems.
    std::string balanceList;
    if (BalanceDataManager* balance = FindManagerQuietly<BalanceDataManager>())
      balanceList = balance->LoadBalanceData(PASS_ID_LIST_TABLE).value_or(std::string());
    // The shipped list is read before the balance list, so when both name a product, the balance
    // table's pass and track overwrite the shipped ones in _battlePassProductMap.
    for (const std::string& text : {ShippedTableText(PASS_ID_LIST_PATH), balanceList}) {
      const std::optional<std::vector<PassIDListData>> rows = engine::json::TryReadDatas<PassIDListData>(text);
      // An empty text is a list that is not there and is passed over quietly, while a text that
      // cannot be parsed is logged. Either way the loop goes on, so one bad list does not cost the
      // other its products.
      if (!rows) {
        if (!text.empty()) RLog::LogError("[IAPManager] PassIDList 데이터를 읽을 수 없습니다 - 이 목록의 배틀패스 상품은 등록되지 않습니다");
        continue;
      }
      for (const PassIDListData& row : *rows) {
        if (row.productId.empty()) continue;
        // The list gives just an index, and this lookup turns it into a pass type and a track. An
        // index with no known track is skipped before Register, so that the product is not offered
        // without something to unlock.
        const passes::ProductIndexRow* track = passes::ProductIndexRowOf(row.index);
        if (track == nullptr) continue;
        Register(row.productId, IAPProductType::BattlePass);
        // Written beside Register so that each product typed here as BattlePass also has a track
        // to open; the grant fails if the pair is missing.
        _battlePassProductMap[row.productId] = {track->passTypeId, track->track};
      }
    }
  }
  if (MembershipManager* membership = FindManagerQuietly<MembershipManager>()) {
    for (const MembershipManager::Row& row : membership->MembershipRows()) {
      // The regular and the discounted product are two store ids for one membership row, and both
      // have to lead to the membership grant.
      Register(row->productId, IAPProductType::Membership);
      Register(row->discountProductId, IAPProductType::Membership);
    }
  }
  RegisterFixed(IAPProductType::ArkVvipPackage);
  if (NewbiePackageManager* newbie = FindManagerQuietly<NewbiePackageManager>()) {
    for (const std::string& productId : newbie->GetAllProductIds()) Register(productId, IAPProductType::NewbiePackage);
  }
  if (ClearPackageManager* clear = FindManagerQuietly<ClearPackageManager>()) {
    for (const std::string& productId : clear->GetAllProductIds()) Register(productId, IAPProductType::ClearPackage);
  }
  if (EquipmentPackageManager* equipment = FindManagerQuietly<EquipmentPackageManager>()) {
    for (const std::string& productId : equipment->GetAllProductIds())
      Register(productId, IAPProductType::EquipmentPackage);
  }
  if (LimitedPackageManager* limited = FindManagerQuietly<LimitedPackageManager>()) {
    for (const std::string& productId : limited->GetAllProductIds()) Register(productId, IAPProductType::LimitedPackage);
  }
  if (GemPackageManager* packages = FindManagerQuietly<GemPackageManager>()) {
    for (const std::string& productId : packages->GetAllProductIds()) Register(productId, IAPProductType::GemPackage);
  }
  if (FindManagerQuietly<WastelandRevivalManager>() != nullptr) {
    // Every package row that names a store product is a water package sold for money.
    if (auto* resources = FindManagerQuietly<ResourceManager>()) {
      // Called before each folder read of event tables, in every branch that needs it, so the
      // branches do not rely on one another having run.
      EventAssetTables::RegisterAssetLoaders();
      for (const auto& row : resources->LoadAllResourcesInFolder<WastelandRevivalEventPackageDataSO>(
               WastelandRevivalPackageController::PackageResourcePath)) {
        // A null entry is skipped here, and a row without a store product is dropped by Register's
        // empty check.
        if (row) Register(row->iapProductId, IAPProductType::WastelandRevivalWater);
      }
    }
  }
  // The fixed ids name no source: they are the store's products whether or not their owner runs.
  RegisterFixed(IAPProductType::WastelandRevivalPass);
  RegisterFixed(IAPProductType::CurtainCallPassGemTrack);
  RegisterFixed(IAPProductType::CurtainCallPassIapTrack);
  if (FindManagerQuietly<CurtainCallManager>() != nullptr) {
    if (auto* resources = FindManagerQuietly<ResourceManager>()) {
      EventAssetTables::RegisterAssetLoaders();
      for (const auto& row : resources->LoadAllResourcesInFolder<CurtainCallPackageDataSO>(
               CurtainCallShopService::PACKAGE_DATA_PATH)) {
        // Packages of the event that are paid for in another way share the folder; registering
        // them would let the real-money path take them.
        if (row && row->purchaseType == EPurchaseType::IAP) Register(row->iapProductId, IAPProductType::CurtainCallPackage);
      }
    }
  }
  // The lucky events' premium passes and their packages sold for real money (both lucky-roll
  // variants' tables), read from the tables so a purchase is known while no season runs.
  const bool luckyRoll = FindManagerQuietly<LuckyRollManager>() != nullptr;
  // Registered outside the manager check, so a pass that was paid for is still known by its type
  // when the event's manager is absent. The grant then fails with the owner's log instead of
  // falling to the gem shop.
  RegisterFixed(IAPProductType::LuckyRollPass);
  RegisterFixed(IAPProductType::NewbieTrainingPass);
  if (luckyRoll) {
    // Both variants' packages get the same type, and the product id tells them apart at the grant.
    for (EEventType kind : {EEventType::LuckyRoll, EEventType::LuckyRoll2})
      for (const std::string& productId : LuckyShopService::StoreProductIds(kind))
        Register(productId, IAPProductType::LuckyRollPackage);
  }
  RegisterFixed(IAPProductType::LuckyMinionPass);
  if (FindManagerQuietly<LuckyMinionManager>() != nullptr) {
    for (const std::string& productId : LuckyShopService::StoreProductIds(EEventType::LuckyMinion))
      Register(productId, IAPProductType::LuckyMinionPackage);
  }
  if (FindManagerQuietly<LuckyCapsuleManager>() != nullptr) {
    for (const std::string& productId : LuckyShopService::StoreProductIds(EEventType::LuckyCapsule))
      Register(productId, IAPProductType::LuckyCapsulePackage);
  }
  // The garanbee spin's price steps (every season kind's): each product sells one spin.
  if (GaranbeeManager* garanbee = FindManagerQuietly<GaranbeeManager>()) {
    for (const auto& row : garanbee->RouletteService()->AllPriceData())
      if (row != nullptr) Register(row->productId, IAPProductType::GaranbeeCurrency);
  }
  RegisterFixed(IAPProductType::BurgerPyramidPass);
  if (FindManagerQuietly<BurgerPyramidManager>() != nullptr) {
    if (auto* resources = FindManagerQuietly<ResourceManager>()) {
      EventAssetTables::RegisterAssetLoaders();
      for (const auto& row : resources->LoadAllResourcesInFolder<BurgerPyramidPackageDataSO>(
               BurgerPyramidShopService::PACKAGE_DATA_PATH)) {
        if (row && row->purchaseType == EPurchaseType::IAP)
          Register(row->iapProductId, IAPProductType::BurgerPyramidPackage);
      }
    }
  }
  // The paid slots of the infinity-craft table, each bought as its own product: the event's
  // copy once it has loaded, else the table itself (the event may load after the store).
  if (InfinityCraftManager* craft = FindManagerQuietly<InfinityCraftManager>()) {
    const InfinityCraftSequenceService& table = craft->SequenceService();
    // The loaded copy is preferred, and the else branch reads the paid ids straight from the
    // balance table. Without it, a store that starts before the event would not know the paid
    // slots.
    if (table.IsDataLoaded()) {
      for (int32_t i = 0; i < table.RowCount(); ++i)
        if (const auto row = table.GetSlotData(i); row != nullptr && !row->isFree && !row->LinkPID.empty())
          Register(row->LinkPID, IAPProductType::InfinityCraftCurrency);
    } else {
      for (const std::string& productId :
           InfinityCraftSequenceService::PaidProductIds(FindManagerQuietly<BalanceDataManager>()))
        Register(productId, IAPProductType::InfinityCraftCurrency);
    }
  }
  // Looked up once and used twice, with the fixed module package registered in between, which
  // keeps the reading order that decides who wins a shared id.
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark != nullptr) {
    for (const auto& row : ark->GetArkShopDataList()) {
      // Rows claimed by watching an ad are left out even if they carry a product id, since no
      // purchase leads to them.
      if (!row || row->isAd || row->productId.empty()) continue;
      Register(row->productId, IAPProductType::ArkShopItem);
      // The grant uses this entry as proof that the shop still lists the product; without it the
      // purchase is logged as unmapped.
      _arkShopProductMap[row->productId] = row;
    }
  }
  RegisterFixed(IAPProductType::ArkModulePackage);
  if (ark != nullptr) {
    if (ArkDataService* tables = ark->DataService()) {
      for (const auto& row : tables->GetArkSkipPackageDataList()) {
        if (!row || row->productId.empty()) continue;
        Register(row->productId, IAPProductType::ArkSkipPackage);
        _arkSkipPackageMap[row->productId] = row;
      }
    }
  }
  // Read last, so it wins every shared id: a product that both the gem shop and this shop list
  // ends up as SpecialPriceShop and is granted here.
  if (SpecialPriceShopManager* special = FindManagerQuietly<SpecialPriceShopManager>()) {
    for (const std::string& productId : special->GetAllProductIds()) Register(productId, IAPProductType::SpecialPriceShop);
  }
}

void IAPManager::RegisterFixed(IAPProductType type) {
  // There is no break after a match on purpose of the table: for LuckyRollPass the loop registers
  // "tq_pass_luckyroll_2" and then "tq_pass_luckyroll2_2".
  for (const FixedProduct& fixed : FIXED_PRODUCTS)
    if (fixed.type == type) Register(fixed.productId, type);
}



std::string IAPManager::GetBattlePassProductId(std::string_view passTypeId, int32_t track) const {
  // Searches the map backwards, from pass and track to product. When two products open the same
  // track, the first in the map's own order is returned; when none does, the result is empty.
  for (const auto& [productId, passTrack] : _battlePassProductMap) {
    if (passTrack.first == passTypeId && passTrack.second == track) return productId;
  }
  return {};
}

std::optional<IAPProduct> IAPManager::GetProduct(const std::string& productId) const {
  const auto type = _productTypeMap.find(productId);
  // An unknown id gives no product, while a known product without a price still comes back,
  // carrying PRICE_UNKNOWN as its price.
  if (type == _productTypeMap.end()) return std::nullopt;
  return IAPProduct{productId, GetProductPrice(productId), type->second};
}

std::string IAPManager::GetProductPrice(const std::string& productId) const {
  // The answer is the first that holds a text: the price for the selected locale, then the row's
  // general price, then PRICE_UNKNOWN. Before initialization it is PRICE_UNKNOWN even though the
  // tables may already be loaded.
  if (!IsInitialized()) return PRICE_UNKNOWN;
  // The locale is read on each call: the store answers in the language the texts are shown in.
  if (const auto local = _localPrices.find(productId); local != _localPrices.end()) {
    const auto shown = local->second.find(LocalizationManager::SelectedLocaleCode());
    // An empty text for the locale is treated like a missing one and falls through to the general
    // price, so a blank cell does not produce a blank button.
    if (shown != local->second.end() && !shown->second.empty()) return shown->second;
  }
  const auto price = _prices.find(productId);
  return price == _prices.end() || price->second.empty() ? PRICE_UNKNOWN : price->second;
}

std::string IAPManager::PriceLabel(const std::string& productId, const std::string& whenUnpriced) {
  // Finds the manager itself, so screens can call it without holding one. A missing manager and an
  // unknown price both lead to the caller's fallback text.
  const IAPManager* iap = FindManagerQuietly<IAPManager>();
  const std::string price = iap != nullptr ? iap->GetProductPrice(productId) : std::string();
  return price.empty() || price == PRICE_UNKNOWN ? whenUnpriced : price;
}

// ---- purchases ----

void IAPManager::PurchaseProduct(const std::string& productId, PurchaseCallback callback) {
  // The coroutine may start or resume after this manager is gone, so it carries a Ref rather than
  // the bare pointer.
  engine::Ref<IAPManager> self(this);
  // The lambda captures nothing and takes its state as parameters. Parameters are copied into the
  // coroutine frame, while captures live in the lambda object, which is destroyed when this method
  // returns and the purchase is still waiting.
  auto run = [](engine::Ref<IAPManager> manager, std::string id, PurchaseCallback done) -> engine::Task<> {
    IAPManager* alive = manager.Get();
    if (alive == nullptr) co_return;
    std::pair<bool, std::string> result = co_await alive->PurchaseProductAsync(std::move(id));
    // The callback runs after PurchaseProductAsync has published the end of the purchase, so
    // message listeners hear of it first. If the manager is gone before the start, the callback is
    // not called.
    if (done) done(result.first, result.second);
  };
  run(self, productId, std::move(callback)).Forget();
}

engine::Task<std::pair<bool, std::string>> IAPManager::PurchaseProductAsync(std::string productId) {
  // The four refusals that follow just return their error; no purchase-ended message is published
  // for them, because nothing was started. Each comes before the store call, so the player has not
  // been charged.
  if (!IsInitialized()) co_return std::pair{false, std::string(ERROR_NOT_INITIALIZED)};
  if (!_productTypeMap.contains(productId)) {
    RLog::LogError(std::string(kIapLog) + "카탈로그에 없는 상품은 구매할 수 없습니다: " + productId);
    co_return std::pair{false, std::string(ERROR_PRODUCT_NOT_FOUND)};
  }
  if (IapOneTimePackageOwned(_productTypeMap.at(productId), productId)) {
    RLog::LogError(std::string(kIapLog) + "이미 구매한 패키지입니다: " + productId);
    co_return std::pair{false, std::string(kIapErrorAlreadyPurchased)};
  }
  // The guard is per product: a second request for the same id is refused, while another product
  // may be bought meanwhile. No await stands between the search and the push, so one request
  // cannot slip in between another's two steps.
  if (std::find(_purchasesInFlight.begin(), _purchasesInFlight.end(), productId) != _purchasesInFlight.end())
    co_return std::pair{false, std::string(ERROR_IN_PROGRESS)};
  _purchasesInFlight.push_back(productId);
  engine::StorePurchaseResult bought = co_await engine::StoreServices::Store().PurchaseAsync(productId);
  // Starts as a failure with the store's own error key, which stays the answer unless a receipt
  // arrives and is verified.
  std::pair<bool, std::string> result{false, bought.errorKey};
  if (bought.status == engine::StorePurchaseStatus::Purchased && bought.receipt) {
    // Copied before the receipt is moved into the next call, because the report afterwards still
    // needs it.
    const std::string transactionId = bought.receipt->transactionId;
    result = co_await VerifyAndDeliverAsync(std::move(*bought.receipt));
    if (result.first) ReportOrderCompleted(productId, transactionId);
  } else if (result.second.empty()) {
    // Covers a failure for which the store gave no key, and a purchase reported as done without a
    // receipt, so the caller gets a reason with every failure.
    result.second = engine::STORE_ERROR_FAILED;
  }
  // Released after verification and delivery, not when the store closes, so a repeated tap during
  // the server call is still refused. It comes before the message, so a listener may start the
  // same product again at once.
  std::erase(_purchasesInFlight, productId);
  PublishPurchaseEnded(productId, result);
  co_return result;
}

StoreProduct IAPManager::DescribeStoreProduct(const std::string& productId) const {
  // The catalogue's price text carries the store's currency and amount ("₩4,900" is KRW 4900,
  // "$3.99" is USD 3.99); the stand-in store names its products by their ids.
  static constexpr std::pair<const char*, const char*> kCurrencySymbols[] = {
      {"₩", "KRW"}, {"$", "USD"}, {"€", "EUR"}, {"¥", "JPY"}, {"£", "GBP"}};
  // The currency code and the amount are read back out of the displayed price text, so they follow
  // the selected locale. A text with no known symbol leaves the currency code at its default.
  StoreProduct product;
  product.ProductId = productId;
  product.LocalizedTitle = productId;
  const std::string price = GetProductPrice(productId);
  for (const auto& [symbol, code] : kCurrencySymbols) {
    // The symbols are compared as strings because most of them take several bytes in UTF-8. The
    // first one found in list order decides.
    if (price.find(symbol) == std::string::npos) continue;
    product.IsoCurrencyCode = code;
    break;
  }
  // Keeps digits and dots, which removes the symbol and the thousands commas: "₩4,900" becomes
  // "4900" and is read as 4900, and "$3.99" becomes "3.99". Without any digit or dot the price
  // keeps its default.
  std::string amount;
  for (char c : price)
    if ((c >= '0' && c <= '9') || c == '.') amount += c;
  if (!amount.empty()) product.LocalizedPrice = std::strtod(amount.c_str(), nullptr);
  return product;
}

void IAPManager::ReportOrderCompleted(const std::string& productId, const std::string& transactionId) {
  AirBridgeMMPController* attribution = FindManagerQuietly<AirBridgeMMPController>();
  if (attribution == nullptr) return;
  // The product and the order are locals passed by address, so the tracker may read them during
  // the call but must not hold on to the pointers afterwards.
  const StoreProduct product = DescribeStoreProduct(productId);
  StoreOrder order;
  order.TransactionId = transactionId;
  attribution->TrackIAPOrderComplete(&product, &order);
}

void IAPManager::PublishPurchaseEnded(const std::string& productId, const std::pair<bool, std::string>& result) {
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  IAPPurchaseEventData message;
  message.ProductID = productId;
  message.Success = result.first;
  // The error text is cleared on success, so listeners can rely on it being empty then. Without a
  // player manager the level keeps its default.
  message.ErrorMessage = result.first ? std::string() : result.second;
  if (PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>()) message.PlayerLevel = player->CurrentLevel();
  broker->PublishSafe(message);
}

engine::Task<std::pair<bool, std::string>> IAPManager::VerifyAndDeliverAsync(engine::StoreReceipt receipt) {
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (server == nullptr) co_return std::pair{false, std::string(ERROR_VERIFICATION_FAILED)};
  // Taken as a copy up front, since it is needed after the await to finish the transaction.
  const std::string transactionId = receipt.transactionId;
  std::optional<ServerResponse<PurchaseGrantData>> verified = co_await server->VerifyPurchaseAsync(receipt);
  if (!verified || verified->hasError || !verified->data) {
    // Code 0 stands for no reply at all. It is not among the final refusals below, so a lost
    // connection leaves the transaction open.
    const int32_t code = verified ? verified->code : 0;
    RLog::LogError(std::string(kIapLog) + "구매 검증 실패: " + receipt.productId + " - " +
                   (verified ? verified->message : std::string("no reply")));
    // A refusal that will never change (forged, foreign, unknown, already granted) ends the
    // store transaction; a failed transport leaves it for the next pass.
    if (code == 400 || code == 403 || code == 404 || code == 409)
      engine::StoreServices::Store().FinishTransaction(transactionId);
    co_return std::pair{false, std::string(ERROR_VERIFICATION_FAILED)};
  }
  // From here on, the server's record decides what is granted: the product and transaction ids
  // come from its answer and not from the receipt.
  const PurchaseGrantData grant = *verified->data;
  const bool granted = co_await DeliverGrantAsync(grant.grantId, grant.productId, grant.transactionId);
  co_return std::pair{granted, granted ? std::string() : std::string(ERROR_GRANT_FAILED)};
}

engine::Task<bool> IAPManager::DeliverGrantAsync(std::string grantId, std::string productId, std::string transactionId) {
  ServerManager* server = FindManagerQuietly<ServerManager>();
  // Without a grant id the ledger could not recognise a second delivery, so nothing is granted for
  // an empty one.
  if (server == nullptr || grantId.empty()) co_return false;
  ServerGrantLedger& ledger = server->GrantLedger();
  // A grant already in the ledger counts as a success without paying again. This is what lets a
  // live purchase and the pending pass meet the same grant id.
  if (ledger.IsKnown(grantId)) co_return true;
  const auto type = _productTypeMap.find(productId);
  // Uses the same Gem fallback as ProcessPurchaseByType. The two have to agree, or the ledger
  // would be given save keys of a different type than the one granted.
  const IAPProductType productType = type == _productTypeMap.end() ? IAPProductType::Gem : type->second;
  engine::Ref<IAPManager> self(this);
  // The id is entered before the grant is awaited, so a second delivery that arrives during the
  // wait is stopped by IsKnown. The price of that order is that a failed grant has to be taken out
  // again below.
  ledger.MarkApplied(grantId, GrantSaveKeys(productType), [self, transactionId] {
    // Finishing the transaction is left to the ledger's callback and not done at the end of this
    // method. It does not need the manager, so it runs even if the manager is gone; just the
    // counter and its event ask the Ref.
    engine::StoreServices::Store().FinishTransaction(transactionId);
    if (IAPManager* alive = self.Get()) {
      ++alive->_totalPurchaseCount;
      alive->OnPurchaseCountChanged.Invoke();
    }
  });
  const bool granted = co_await ProcessPurchaseByType(productId, transactionId);
  if (!granted) {
    // Forgetting the id lets a later pass try the same grant again instead of taking it for
    // delivered. The server is looked up afresh because the reference from before the await may no
    // longer be valid.
    if (ServerManager* alive = FindManagerQuietly<ServerManager>()) alive->GrantLedger().Forget(grantId);
  }
  co_return granted;
}

void IAPManager::ProcessPendingPurchases() {
  engine::Ref<IAPManager> self(this);
  // Built like the coroutine in PurchaseProduct: no captures, with the Ref passed as a parameter
  // so that it lives in the coroutine frame.
  auto run = [](engine::Ref<IAPManager> manager) -> engine::Task<> {
    if (IAPManager* alive = manager.Get()) co_await alive->ProcessPendingPurchasesAsync();
  };
  run(self).Forget();
}

engine::Task<> IAPManager::ProcessPendingPurchasesAsync() {
  // The flag keeps two passes from working through the same lists at once; a call during a running
  // pass is dropped, not queued.
  if (!IsInitialized() || _processingPending) co_return;
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (server == nullptr) co_return;
  _processingPending = true;
  // The exception is kept and logged after the try block, so the flag is reset on both paths. If
  // it stayed set, every later pass would return at the first line.
  std::exception_ptr failure;
  try {
    std::optional<ServerResponse<PendingGrantsData>> pending = co_await server->GetPendingGrantsAsync();
    if (pending && !pending->hasError && pending->data) {
      // The server's total replaces the local one, which the ledger callback raises by one for
      // each delivery. Listeners are told just when the number really changed.
      if (_totalPurchaseCount != pending->data->purchaseCount) {
        _totalPurchaseCount = pending->data->purchaseCount;
        OnPurchaseCountChanged.Invoke();
      }
      for (const PendingGrant& grant : pending->data->grants) {
        // Grants of another kind in the same list are not purchases and are left alone here.
        if (grant.kind != "purchase") continue;
        // The result is not needed: a failed grant has already been forgotten by the ledger, and
        // the loop goes on to the next one.
        co_await DeliverGrantAsync(grant.grantId, grant.productId, grant.transactionId);
      }
    }
    // The store's receipts follow the server's list. If the server answers a receipt with a grant
    // id that the loop above applied, IsKnown keeps it from being paid a second time.
    std::vector<engine::StoreReceipt> unfinished = co_await engine::StoreServices::Store().UnfinishedAsync();
    for (engine::StoreReceipt& receipt : unfinished) co_await VerifyAndDeliverAsync(std::move(receipt));
  } catch (...) {
    failure = std::current_exception();
  }
  _processingPending = false;
  if (failure) RLog::LogError(std::string(kIapLog) + "대기 중인 구매 처리 실패: " + RLog::MessageOf(failure));
}

// ---- the grant by product type ----

engine::Task<bool> IAPManager::ProcessPurchaseByType(std::string productId, std::string transactionId) {
  // A product the catalogue does not know is the gem shop's to answer.
  const auto found = _productTypeMap.find(productId);
  const IAPProductType type = found == _productTypeMap.end() ? IAPProductType::Gem : found->second;
  // Has to come before any LogsOf call, since that would index the table with an undefined value.
  if (!engine::EnumIsDefined(type)) {
    RLog::LogError(engine::Format("[IAPManager] 지원하지 않는 상품 타입: {0}", engine::EnumToString(type)));
    co_return false;
  }
  bool granted = false;
  std::exception_ptr failure;
  // The exception is carried out of the catch block and judged by the type's row: with a text it
  // is logged and counts as a failed grant, without one, as for BattlePass, it goes on to the
  // caller.
  try {
    granted = co_await GrantByTypeAsync(type, productId, transactionId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    const char* text = LogsOf(type).exception;
    if (text == nullptr) std::rethrow_exception(failure);
    RLog::LogError(std::string(text) + productId + " - " + RLog::MessageOf(failure));
    co_return false;
  }
  co_return granted;
}

engine::Task<bool> IAPManager::GrantByTypeAsync(IAPProductType type, const std::string& productId,
                                                const std::string& transactionId) {
  const GrantLogs& logs = LogsOf(type);
  // The parameters of this coroutine are references. That holds because ProcessPurchaseByType
  // keeps both strings in its own frame while it awaits the result.
  const auto ownerMissing = [&] { return GrantFailed(logs.ownerMissing, productId); };
  switch (type) {
    case IAPProductType::Gem: {
      GemShopManager* gems = FindManagerQuietly<GemShopManager>();
      if (gems == nullptr) co_return ownerMissing();
      // The transaction id goes along to the gem shop and the special-price shop; the other owners
      // are given the product id at most.
      engine::Task<bool> credit = gems->OnPurchaseCompleted(productId, transactionId);
      co_return co_await credit;
    }
    case IAPProductType::SpecialPriceShop: {
      SpecialPriceShopManager* special = FindManagerQuietly<SpecialPriceShopManager>();
      if (special == nullptr) co_return ownerMissing();
      engine::Task<bool> grant = special->OnPurchaseCompleted(productId, transactionId);
      co_return co_await grant;
    }
    case IAPProductType::BattlePass: {
      BattlePassManager* passManager = FindManagerQuietly<BattlePassManager>();
      if (passManager == nullptr) co_return ownerMissing();
      const auto track = _battlePassProductMap.find(productId);
      // Needed because the type alone does not say which pass and track were sold; that pair is
      // kept in the side map filled with the catalogue.
      if (track == _battlePassProductMap.end()) co_return GrantFailed(logs.refused, productId);
      // A verified purchase opens the track without a gem price; a refusal is the pass's to log.
      co_return passManager->UnlockBattlePassTrack(track->second.first, track->second.second, 0);
    }
    case IAPProductType::Membership: {
      MembershipManager* membership = FindManagerQuietly<MembershipManager>();
      if (membership == nullptr) co_return ownerMissing();
      engine::Task<bool> activation = membership->ActivateMembershipAsync(productId);
      co_return co_await activation;
    }
    case IAPProductType::NewbieTrainingPass: {
      NewbieTrainingManager* training = FindManagerQuietly<NewbieTrainingManager>();
      if (training == nullptr) co_return ownerMissing();
      co_return training->UnlockPremium() || GrantFailed(logs.refused, productId);
    }
    // This type, like the clear, equipment, limited and newbie packages below, has no refusal text
    // in the table, so a refusal by the owner is returned as false without a log from here.
    case IAPProductType::GemPackage: {
      GemPackageManager* packages = FindManagerQuietly<GemPackageManager>();
      if (packages == nullptr) co_return ownerMissing();
      co_return packages->HandlePurchaseComplete(productId);
    }
    case IAPProductType::ClearPackage: {
      ClearPackageManager* clear = FindManagerQuietly<ClearPackageManager>();
      if (clear == nullptr) co_return ownerMissing();
      co_return clear->PurchasePackage(productId, true);
    }
    case IAPProductType::EquipmentPackage: {
      EquipmentPackageManager* equipment = FindManagerQuietly<EquipmentPackageManager>();
      if (equipment == nullptr) co_return ownerMissing();
      co_return equipment->HandlePurchaseComplete(productId);
    }
    case IAPProductType::LimitedPackage: {
      LimitedPackageManager* limited = FindManagerQuietly<LimitedPackageManager>();
      if (limited == nullptr) co_return ownerMissing();
      co_return limited->PurchasePackage(productId, true);
    }
    case IAPProductType::NewbiePackage: {
      NewbiePackageManager* newbie = FindManagerQuietly<NewbiePackageManager>();
      if (newbie == nullptr) co_return ownerMissing();
      co_return newbie->PurchasePackage(productId);
    }
    case IAPProductType::ArkVvipPackage: {
      MembershipManager* membership = FindManagerQuietly<MembershipManager>();
      if (membership == nullptr) co_return ownerMissing();
      // The step that can refuse comes first. If it fails, no gems have been added, so a later
      // retry of the same grant does not pay them twice.
      if (!membership->ActivateArkAdRemoval(ARK_VVIP_AD_REMOVAL_DAYS))
        co_return GrantFailed("[IAPManager] ARK VVIP 패키지 광고 제거 활성화 실패: ", productId);
      if (ArkManager* ark = FindManagerQuietly<ArkManager>()) {
        ark->AddCurrency(ECurrencyType::ArkGem, ARK_VVIP_ARK_GEMS);
      } else if (CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>()) {
        wallet->ModifyCurrency(ECurrencyType::ArkGem, ARK_VVIP_ARK_GEMS, false, true, "ProcessPurchaseByType");
      }
      co_return true;
    }
    case IAPProductType::ArkShopItem: {
      ArkManager* ark = FindManagerQuietly<ArkManager>();
      if (ark == nullptr) co_return ownerMissing();
      // Checked before the owner is asked, so the log tells a product missing from the shop table
      // apart from one the ArkManager refused.
      if (!_arkShopProductMap.contains(productId)) co_return GrantFailed("[IAPManager] 방주 상점 상품 매핑 없음: ", productId);
      co_return ark->GrantArkShopPurchase(productId) || GrantFailed(logs.refused, productId);
    }
    case IAPProductType::ArkSkipPackage: {
      ArkManager* ark = FindManagerQuietly<ArkManager>();
      if (ark == nullptr) co_return ownerMissing();
      if (!_arkSkipPackageMap.contains(productId)) co_return GrantFailed("[IAPManager] 방주 스킵 패키지 매핑 없음: ", productId);
      co_return ark->GrantArkSkipPackagePurchase(productId) || GrantFailed(logs.refused, productId);
    }
    case IAPProductType::ArkModulePackage: {
      ArkManager* ark = FindManagerQuietly<ArkManager>();
      if (ark == nullptr) co_return ownerMissing();
      if (!ark->GrantArkModulePackagePurchase()) co_return GrantFailed(logs.refused, productId);
      // The popup comes after the grant and must not undo it. This type has no exception text, so
      // an exception let out here would be rethrown by ProcessPurchaseByType, and modules already
      // handed over would not be reported as granted.
      try {
        ShowArkModulePackageRewardPopup();
      } catch (...) {
        // The modules are granted; a popup that fails to show takes nothing back.
      }
      co_return true;
    }
    case IAPProductType::CurtainCallPassGemTrack:
    case IAPProductType::CurtainCallPassIapTrack: {
      // Both pass products share this branch, and the type alone picks the track. The manager's
      // answer becomes the optional that GrantThroughEventService reads.
      const ECurtainCallPassTrack track =
          type == IAPProductType::CurtainCallPassIapTrack ? ECurtainCallPassTrack::Iap : ECurtainCallPassTrack::Gem;
      co_return GrantThroughEventService<CurtainCallManager>(
          type, productId, [track](CurtainCallManager& manager) { return manager.ApplyStorePassUnlock(track); });
    }
    case IAPProductType::CurtainCallPackage: {
      co_return GrantThroughEventService<CurtainCallManager>(
          type, productId, [&productId](CurtainCallManager& manager) { return manager.ApplyStorePackage(productId); });
    }
    case IAPProductType::WastelandRevivalWater: {
      WastelandRevivalManager* wasteland = FindManagerQuietly<WastelandRevivalManager>();
      if (wasteland == nullptr) co_return ownerMissing();
      co_return wasteland->OnWaterPackageIAPPurchased(productId) || GrantFailed(logs.refused, productId);
    }
    case IAPProductType::WastelandRevivalPass: {
      WastelandRevivalManager* wasteland = FindManagerQuietly<WastelandRevivalManager>();
      if (wasteland == nullptr) co_return ownerMissing();
      co_return wasteland->UnlockPassPremium(true) || GrantFailed(logs.refused, productId);
    }
    // The type is passed on besides the manager class because it selects the log row; a pass and a
    // package of the same event share the manager but not the texts.
    case IAPProductType::LuckyRollPass: co_return UnlockLuckyPass<LuckyRollManager>(type, productId);
    case IAPProductType::LuckyMinionPass: co_return UnlockLuckyPass<LuckyMinionManager>(type, productId);
    case IAPProductType::LuckyRollPackage: co_return GrantLuckyPackage<LuckyRollManager>(type, productId);
    case IAPProductType::LuckyMinionPackage: co_return GrantLuckyPackage<LuckyMinionManager>(type, productId);
    case IAPProductType::LuckyCapsulePackage: co_return GrantLuckyPackage<LuckyCapsuleManager>(type, productId);
    case IAPProductType::BurgerPyramidPass: {
      BurgerPyramidManager* burger = FindManagerQuietly<BurgerPyramidManager>();
      if (burger == nullptr) co_return ownerMissing();
      BurgerPyramidPassService* pass = burger->PassService();
      if (pass == nullptr) co_return GrantFailed(logs.serviceMissing, productId);
      pass->UnlockPremium(true);
      // Success is read back from the pass's state after the call, so a pass that was already open
      // also counts as granted.
      co_return pass->IsPremiumUnlocked() || GrantFailed(logs.refused, productId);
    }
    case IAPProductType::BurgerPyramidPackage: {
      BurgerPyramidManager* burger = FindManagerQuietly<BurgerPyramidManager>();
      if (burger == nullptr) co_return ownerMissing();
      BurgerPyramidShopService* shop = burger->ShopService();
      if (shop == nullptr) co_return GrantFailed(logs.serviceMissing, productId);
      BurgerPyramidShopService::Row row;
      // The row itself is not used. The lookup separates a product the shop does not know, logged
      // with the table's text, from one it knows but could not pay out, logged with the text
      // below.
      if (!shop->TryGetPackageByProductId(productId, row)) co_return GrantFailed(logs.refused, productId);
      co_return shop->OnIapProductPurchased(productId) ||
          GrantFailed("[IAPManager] BurgerPyramid 패키지 보상 지급 실패: ", productId);
    }
    case IAPProductType::GaranbeeCurrency: {
      GaranbeeManager* garanbee = FindManagerQuietly<GaranbeeManager>();
      if (garanbee == nullptr) co_return ownerMissing();
      // No product id is passed: every price step sells the same single spin, so the owner does
      // not need to know which step was paid.
      co_return garanbee->OnIapPurchased();
    }
    case IAPProductType::InfinityCraftCurrency: {
      InfinityCraftManager* craft = FindManagerQuietly<InfinityCraftManager>();
      if (craft == nullptr) co_return ownerMissing();
      // The owner writes the rewards here because its call asks for the map; they are not shown or
      // used further in this method.
      InfinityCraftManager::RewardMap obtained;
      co_return craft->OnIapPurchased(productId, obtained) || GrantFailed(logs.refused, productId);
    }
  }
  // Each enumerator has a case above, so this is reached just by a type added later without one.
  // It then counts as a failed grant.
  co_return ownerMissing();
}

void IAPManager::ShowArkModulePackageRewardPopup() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  UIManager* ui = FindManagerQuietly<UIManager>();
  // Nothing here grants anything, so every missing piece simply ends the method without a popup.
  if (ark == nullptr || ark->ModulePackage() == nullptr || ui == nullptr) return;
  RewardClaimPopupUI::ModuleList modules;
  for (int32_t id : ark->ModulePackage()->GetPurchasedModuleIds())
    if (auto row = ark->GetModuleData(id)) modules.push_back(row);
  if (modules.empty()) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(RewardMap(), {}, {}, std::move(modules),
                                     LocalizationManager::GetLocalizedText("congratulations"), "", {});
}

}  // namespace game
