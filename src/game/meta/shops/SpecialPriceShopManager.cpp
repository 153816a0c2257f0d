/*
 * Runs a shop of time-limited offers: it loads the offer table, decides what is on sale and to
 * whom, and keeps purchase counts per item and season in a save record. The table comes from the
 * balance text, or from assets when there is no text. Free offers are granted directly by
 * PurchaseFreeItem, while PurchaseItemAsync only starts the store purchase and reports its result;
 * the rewards of paid offers are granted in OnPurchaseCompleted. Both ways meet in
 * GrantAndCountAsync. Lookups hand out pointers into _items, so code that waits has to work on a
 * copy of the offer.
 */
#include "game/meta/shops/SpecialPriceShopManager.h"

#include <algorithm>
#include <exception>

#include "engine/tasks/TaskCompletionSource.h"
#include "engine/util/Enum.h"
#include "engine/util/Json.h"
#include "engine/util/Saturate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/ShopMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/RewardMap.h"
#include "game/meta/shops/IAPManager.h"
#include "game/meta/shops/ShopCommon.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(SpecialPriceShopManager);

namespace {

constexpr const char* kSpecialPriceLog = "[SpecialPriceShopManager] ";

// One offer as the balance table writes it (reward types as texts).
struct SpecialPriceShopRawData {
  int32_t itemID = 0;
  int32_t season = 0;
  std::string itemName;
  std::vector<std::string> rewardTypes;
  std::vector<int32_t> rewardAmounts;
  std::string productID;
  int32_t dailyLimit = 0;
  int32_t label = 0;
  bool isFree = false;
  int64_t startTimestamp = 0;
  int64_t endTimestamp = 0;
  int32_t requiredLevel = 0;
  VORDAN_JSON_FIELDS(SpecialPriceShopRawData, itemID, season, itemName, rewardTypes, rewardAmounts, productID, dailyLimit,
                     label, isFree, startTimestamp, endTimestamp, requiredLevel)
};

struct SpecialPriceShopRawWrapper {
  std::vector<SpecialPriceShopRawData> datas;
  VORDAN_JSON_FIELDS(SpecialPriceShopRawWrapper, datas)
};

// A reward type: a member name (exact case) or a number of a defined member; None otherwise.
ECurrencyType ParseSpecialRewardType(const std::string& text) {
  // Names are tried before numbers. A number that parses but belongs to no member fails the
  // defined test and ends as None.
  if (auto byName = engine::EnumFromName<ECurrencyType>(text)) return *byName;
  if (auto parsed = engine::EnumTryParse<ECurrencyType>(text); parsed && engine::EnumIsDefined(*parsed)) return *parsed;
  return ECurrencyType::None;
}

}  // namespace

engine::Task<> SpecialPriceShopManager::InitializeAsync() {
  // A repeated call must not reload, since that would replace the offers and the save record in
  // use.
  if (IsInitialized()) co_return;
  co_await BaseManager::InitializeAsync();
  LoadShopData();
  engine::Task<> load = LoadSaveDataAsync();
  co_await load;
}

void SpecialPriceShopManager::Cleanup() {
  BaseManager::Cleanup();
  // Offers set by a test survive Cleanup, because LoadShopData will not load others in their
  // place.
  if (!_offersFromTests) _items.clear();
  _saveData.reset();
}

void SpecialPriceShopManager::SetOffersForTests(std::vector<Offer> offers) {
  // Makes LoadShopData return early, so a later InitializeAsync keeps these offers.
  _offersFromTests = true;
  _items = std::move(offers);
}

// ---- the offer table ----

std::optional<std::vector<SpecialPriceShopManager::Offer>> SpecialPriceShopManager::ParseBalanceData(std::string_view text) {
  const std::string_view trimmed = engine::detail::TrimAsciiSpace(text);
  engine::json::JsonError error;
  std::optional<engine::json::Json> parsed = engine::json::Parse(trimmed, &error);
  // Unreadable text gives no value at all, which differs from a readable table without rows: that
  // one gives an empty list.
  if (!parsed) {
    RLog::LogError(std::string(kSpecialPriceLog) + "JSON 파싱 실패: " + error.message);
    return std::nullopt;
  }
  // Both table shapes are accepted: a bare array [row, row] is wrapped as {"datas": [row, row]},
  // so the steps below handle one form.
  engine::json::Json wrapper = parsed->is_array() ? engine::json::Json{{"datas", *parsed}} : *parsed;
  // Reward types may be written as numbers: read them as their decimal text.
  if (wrapper.is_object() && wrapper.contains("datas") && wrapper["datas"].is_array()) {
    for (auto& row : wrapper["datas"]) {
      // Rows of another shape are left as they are here; FromJson below decides whether they can
      // be read.
      if (!row.is_object() || !row.contains("rewardTypes") || !row["rewardTypes"].is_array()) continue;
      for (auto& type : row["rewardTypes"])
        if (type.is_number_integer()) type = std::to_string(type.get<int64_t>());
    }
  }
  std::optional<SpecialPriceShopRawWrapper> raw = engine::json::FromJson<SpecialPriceShopRawWrapper>(wrapper, &error);
  if (!raw) {
    RLog::LogError(std::string(kSpecialPriceLog) + "JSON 파싱 실패: " + error.message);
    return std::nullopt;
  }
  std::vector<Offer> offers;
  for (const SpecialPriceShopRawData& row : raw->datas) {
    Offer offer;
    offer.itemID = row.itemID;
    offer.season = row.season;
    offer.requiredLevel = row.requiredLevel;
    offer.itemName = row.itemName;
    // An unknown type is added as None and not skipped, because types and amounts are paired by
    // position. With types {unknown, A} and amounts {5, 10}, A still gets 10.
    for (const std::string& type : row.rewardTypes) offer.rewardTypes.push_back(ParseSpecialRewardType(type));
    offer.rewardAmounts = row.rewardAmounts;
    offer.productID = row.productID;
    offer.dailyLimit = row.dailyLimit;
    offer.label = row.label;
    offer.isFree = row.isFree;
    offer.startTimestamp = row.startTimestamp;
    offer.endTimestamp = row.endTimestamp;
    offers.push_back(std::move(offer));
  }
  return offers;
}

void SpecialPriceShopManager::LoadShopData() {
  if (_offersFromTests) return;
  _items.clear();
  try {
    BalanceDataManager* balance = FindManagerQuietly<BalanceDataManager>();
    std::optional<std::string> text = balance != nullptr ? balance->LoadBalanceData(TABLE_NAME) : std::nullopt;
    // The assets stand in when the balance manager is missing, has no such table or returns empty
    // text.
    if (!text || text->empty()) {
      LoadFromAssets();
      return;
    }
    // Text that is there but cannot be parsed leaves the table empty and does not fall back to the
    // assets.
    _items = ParseBalanceData(*text).value_or(std::vector<Offer>{});
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kSpecialPriceLog) + "데이터 로드 실패: " + e.what());
    LoadFromAssets();
  }
}

void SpecialPriceShopManager::LoadFromAssets() {
  _items.clear();
  try {
    ResourceManager* resources = FindManagerQuietly<ResourceManager>();
    if (resources == nullptr) return;
    SpecialPriceShopDataSO::RegisterAssetLoader();
    for (const auto& asset : resources->LoadAllResourcesInFolder<SpecialPriceShopDataSO>(SpecialPriceShopDataSO::FOLDER))
      if (asset) _items.push_back(asset->ConvertToData());
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kSpecialPriceLog) + "SO 로드 실패: " + e.what());
    // Drops the offers gathered before the exception, so a failed load never leaves half a table.
    _items.clear();
  }
}

// Reads into a local record and sets the member once, after the wait. A missing manager, a missing
// record and a failed read all end in a fresh record, so _saveData is not null afterwards.
engine::Task<> SpecialPriceShopManager::LoadSaveDataAsync() {
  std::shared_ptr<SpecialPriceShopSaveDataType> record;
  try {
    if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>()) {
      engine::Task<std::shared_ptr<SpecialPriceShopSaveDataType>> read =
          store->LoadDataAsync<SpecialPriceShopSaveDataType>(ESaveDataType::SpecialPriceShop);
      record = co_await read;
    }
  } catch (...) {
    record.reset();
  }
  _saveData = record ? record : std::make_shared<SpecialPriceShopSaveDataType>();
}

// ---- the clock and the offers on sale ----

int64_t SpecialPriceShopManager::GetCurrentTimestampKST() {
  // The clock's value is marked as UTC before the conversion, so the result is in Unix seconds and
  // can be compared with the offers' start and end stamps.
  const engine::DateTime now = engine::DateTime::SpecifyKind(ShopClock::Now(), engine::DateTimeKind::Utc);
  return now.ToUnixTimeSeconds();
}

bool SpecialPriceShopManager::IsOnSale(const Offer& offer, int64_t now) const {
  // The start belongs to the sale and the end does not: with start 100 and end 200 the offer is on
  // sale from 100 to 199. Offers that follow each other with a shared stamp therefore never
  // overlap.
  return offer.startTimestamp <= now && now < offer.endTimestamp;
}

bool SpecialPriceShopManager::MeetsLevel(const Offer& offer) const {
  // A required level of 0 or less means no requirement.
  if (offer.requiredLevel <= 0) return true;
  PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  // Without a player manager the level cannot be read, and the offer counts as open.
  return player == nullptr || player->CurrentLevel() >= offer.requiredLevel;
}

std::vector<SpecialPriceShopManager::Offer> SpecialPriceShopManager::GetActiveItems() const {
  std::vector<Offer> offers;
  for (const Offer* offer : OffersOnSale(GetCurrentTimestampKST()))
    if (MeetsLevel(*offer)) offers.push_back(*offer);
  // The list holds copies, so sorting leaves the table's own order alone; offers with the same id
  // keep their table order.
  std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) { return a.itemID < b.itemID; });
  return offers;
}

std::vector<SpecialPriceShopManager::Offer> SpecialPriceShopManager::GetAllItems() const {
  std::vector<Offer> offers = _items;
  std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) { return a.itemID < b.itemID; });
  return offers;
}

// The first row with the id wins, whatever its season. The pointer is valid only until the table
// is loaded again, replaced or cleared.
const SpecialPriceShopManager::Offer* SpecialPriceShopManager::GetItem(int32_t itemID) const {
  for (const Offer& offer : _items)
    if (offer.itemID == itemID) return &offer;
  return nullptr;
}

const SpecialPriceShopManager::Offer* SpecialPriceShopManager::GetItemByProductId(const std::string& productID) const {
  for (const Offer& offer : _items)
    if (offer.productID == productID) return &offer;
  return nullptr;
}

std::vector<const SpecialPriceShopManager::Offer*> SpecialPriceShopManager::OffersOnSale(int64_t now) const {
  // Ignores the player's level; GetActiveItems adds that test for the offers it lists.
  std::vector<const Offer*> offers;
  for (const Offer& offer : _items)
    if (IsOnSale(offer, now)) offers.push_back(&offer);
  return offers;
}

// The shop's time and season follow every offer on sale, whichever the player's level may see.
engine::TimeSpan SpecialPriceShopManager::GetRemainingTime() const {
  const int64_t now = GetCurrentTimestampKST();
  const std::vector<const Offer*> onSale = OffersOnSale(now);
  if (onSale.empty()) return engine::TimeSpan();
  int64_t latest = 0;
  // The shop stays open until its last offer ends. At 1000, with offers ending at 1600 and 4600,
  // the remaining time is 3600 seconds, or one hour.
  for (const Offer* offer : onSale) latest = std::max(latest, offer->endTimestamp);
  const int64_t left = latest - now;
  return left > 0 ? engine::TimeSpan::FromSeconds(static_cast<double>(left)) : engine::TimeSpan();
}

std::vector<std::string> SpecialPriceShopManager::GetAllProductIds() const {
  std::vector<std::string> ids;
  // Takes in offers that are over or not yet on sale as well. An id shared by several offers is
  // listed once, at its first place in the table.
  for (const Offer& offer : _items)
    if (!offer.isFree && !offer.productID.empty() && std::find(ids.begin(), ids.end(), offer.productID) == ids.end())
      ids.push_back(offer.productID);
  return ids;
}

int32_t SpecialPriceShopManager::GetCurrentSeason() const {
  int32_t season = -1;
  bool any = false;
  for (const Offer* offer : OffersOnSale(GetCurrentTimestampKST())) {
    // The highest season on sale wins, so 3 and 5 give 5. `any` lets the first offer replace the
    // starting -1 whatever its own season is; -1 is left when nothing is on sale.
    season = any ? std::max(season, offer->season) : offer->season;
    any = true;
  }
  return season;
}

bool SpecialPriceShopManager::HasShownUnlockPopup() const {
  const int32_t season = GetCurrentSeason();
  // With no season running there is nothing to announce, so the popup counts as shown.
  if (season < 0) return true;
  // Without a record the value is -1, below every season that gets here, so even season 0 still
  // counts as not shown. A stored 4 leaves season 5 unshown; a stored 5 covers it.
  const int32_t shown = _saveData ? _saveData->shownUnlockPopupSeason : -1;
  return shown >= season;
}

engine::Task<> SpecialPriceShopManager::MarkUnlockPopupShownAsync() {
  if (!_saveData) _saveData = std::make_shared<SpecialPriceShopSaveDataType>();
  _saveData->shownUnlockPopupSeason = GetCurrentSeason();
  if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>()) {
    engine::Task<bool> save = store->SaveDataImmediateAsync(ESaveDataType::SpecialPriceShop, _saveData);
    co_await save;
  }
}

// ---- counts and the purchase test ----

int32_t SpecialPriceShopManager::GetPurchaseCount(int32_t itemID, int32_t season) const {
  // No record means nothing bought. The item and the season must both match, so an item that
  // returns in a new season starts again at 0.
  if (!_saveData) return 0;
  for (const auto& entry : _saveData->purchases)
    if (entry.itemID == itemID && entry.season == season) return entry.purchaseCount;
  return 0;
}

int32_t SpecialPriceShopManager::GetRemainingPurchaseCount(int32_t itemID) const {
  const Offer* offer = GetItem(itemID);
  if (offer == nullptr) return 0;
  // Held at 0 when the count is above the limit, as after the table lowers it: limit 3 with 4
  // bought gives 0, not -1.
  return std::max(0, offer->dailyLimit - GetPurchaseCount(itemID, offer->season));
}

// Sale time, level and limit apply to free and paid offers alike. A paid offer also needs an
// initialised store that knows its product, so it cannot be bought before the store is ready.
bool SpecialPriceShopManager::CanPurchaseItem(int32_t itemID) const {
  const Offer* offer = GetItem(itemID);
  if (offer == nullptr || !IsOnSale(*offer, GetCurrentTimestampKST()) || !MeetsLevel(*offer)) return false;
  if (GetPurchaseCount(itemID, offer->season) >= offer->dailyLimit) return false;
  if (offer->isFree) return true;
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (iap == nullptr || !iap->IsInitialized() || offer->productID.empty()) return false;
  return iap->GetProduct(offer->productID).has_value();
}

engine::Task<> SpecialPriceShopManager::IncrementPurchaseCountAsync(int32_t itemID, int32_t season) {
  // Creates the record if none is loaded yet, so the purchase is counted in any case.
  if (!_saveData) _saveData = std::make_shared<SpecialPriceShopSaveDataType>();
  auto& purchases = _saveData->purchases;
  auto it = std::find_if(purchases.begin(), purchases.end(),
                         [&](const SpecialPriceShopPurchaseSaveData& e) { return e.itemID == itemID && e.season == season; });
  // The first purchase of an item in a season adds an entry with 1, and the next one raises it to
  // 2. Entries of other seasons stay untouched.
  if (it != purchases.end()) {
    ++it->purchaseCount;
  } else {
    SpecialPriceShopPurchaseSaveData entry;
    entry.itemID = itemID;
    entry.season = season;
    entry.purchaseCount = 1;
    purchases.push_back(entry);
  }
  // Without a save manager the count is still raised, but in memory only.
  if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>()) {
    engine::Task<bool> save = store->SaveDataImmediateAsync(ESaveDataType::SpecialPriceShop, _saveData);
    co_await save;
  }
}

// ---- purchases ----

engine::Task<bool> SpecialPriceShopManager::PurchaseFreeItem(int32_t itemID) {
  const Offer* found = GetItem(itemID);
  // Tests everything again at the moment of the claim, since the sale may have ended or the limit
  // been reached after the offer was displayed. Paid offers are turned away here.
  if (found == nullptr || !found->isFree || !CanPurchaseItem(itemID)) co_return false;
  // Copied before the first wait, because the table behind the pointer may be replaced while the
  // coroutine is suspended.
  const Offer offer = *found;
  bool ok = true;
  try {
    engine::Task<> grant = GrantAndCountAsync(offer);
    co_await grant;
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kSpecialPriceLog) + "무료 상품 수령 중 오류: " + e.what());
    ok = false;
  }
  co_return ok;
}

engine::Task<bool> SpecialPriceShopManager::PurchaseItemAsync(int32_t itemID) {
  const Offer* found = GetItem(itemID);
  if (found == nullptr || found->isFree || !CanPurchaseItem(itemID)) co_return false;
  bool bought = false;
  try {
    // The offer is passed by value, so the coroutine owns its copy and `found` is not used after
    // the wait. True means the store reported success; no reward is granted on this path.
    engine::Task<bool> purchase = ProcessInAppPurchaseAsync(*found);
    bought = co_await purchase;
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kSpecialPriceLog) + "상품 구매 중 오류 발생: " + e.what());
    bought = false;
  }
  co_return bought;
}

engine::Task<bool> SpecialPriceShopManager::ProcessInAppPurchaseAsync(Offer offer) {
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (iap == nullptr) {
    RLog::LogError(std::string(kSpecialPriceLog) + "IAPManager가 없습니다");
    co_return false;
  }
  bool success = false;
  try {
    engine::TaskCompletionSource<bool> done;
    // Turns the store's callback into something that can be awaited. The callback holds its own
    // copy of the completion source, and TrySetResult ignores a second report where SetResult
    // would fail.
    iap->PurchaseProduct(offer.productID, [done](bool ok, const std::string&) { done.TrySetResult(ok); });
    engine::Task<bool> wait = done.GetTask();
    success = co_await wait;
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kSpecialPriceLog) + "인앱결제 처리 실패: " + e.what());
    success = false;
  }
  co_return success;
}

engine::Task<bool> SpecialPriceShopManager::OnPurchaseCompleted(std::string productID, std::string transactionID) {
  (void)transactionID;
  // Looks up by product id alone, without testing sale time, level or limit, so a purchase that
  // completes just after the offer ended is still granted.
  const Offer* found = GetItemByProductId(productID);
  if (found == nullptr) {
    RLog::LogError(std::string(kSpecialPriceLog) + "상품을 찾을 수 없습니다: " + productID);
    co_return false;
  }
  const Offer offer = *found;
  try {
    engine::Task<> grant = GrantAndCountAsync(offer);
    co_await grant;
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kSpecialPriceLog) + "구매 완료 처리 중 오류: " + e.what());
  }
  co_return true;
}

engine::Task<> SpecialPriceShopManager::GrantAndCountAsync(Offer offer) {
  // The order matters: an exception while granting leaves the purchase uncounted and unannounced,
  // and the event goes out only after the count was raised and its save awaited, so listeners read
  // the new count.
  GrantRewards(offer);
  engine::Task<> count = IncrementPurchaseCountAsync(offer.itemID, offer.season);
  co_await count;
  DispatchPurchaseEvent(offer);
}

void SpecialPriceShopManager::GrantRewards(const Offer& offer) {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) return;
  // In the order the offer lists its rewards: a type's first grant places it, later ones add to it.
  RewardMap summary;
  // Pairs types with amounts up to the shorter list: three types with two amounts give two grants.
  const size_t count = std::min(offer.rewardTypes.size(), offer.rewardAmounts.size());
  for (size_t i = 0; i < count; ++i) {
    // A fresh map for each reward, so what an earlier round obtained is not added to the summary
    // twice. Two rewards that yield 100 and 50 of one type are shown as 150.
    CurrencyManager::CurrencyMap obtained;
    wallet->ModifyCurrency(offer.rewardTypes[i], offer.rewardAmounts[i], obtained, false, true, "GrantRewards");
    for (const auto& [type, amount] : obtained) engine::AddSaturated(summary[type], amount);
  }
  // The rewards are already in the wallet here. A popup that throws is only logged, so the caller
  // still goes on to count the purchase.
  try {
    if (UIManager* ui = FindManagerQuietly<UIManager>())
      if (auto* popup = ui->Show<RewardClaimPopupUI>())
        popup->ShowAlreadyClaimedRewards(summary, LocalizationManager::GetLocalizedText("purchase_completed"));
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kSpecialPriceLog) + "보상 팝업 표시 실패: " + e.what());
  }
}

void SpecialPriceShopManager::DispatchPurchaseEvent(const Offer& offer) {
  // The last step of a purchase that is already granted and counted, so an exception here is
  // logged and not passed on. Without a broker nothing is published.
  try {
    SpecialPriceShopPurchaseEventData message;
    message.ItemID = offer.itemID;
    message.ItemName = offer.itemName;
    message.Season = offer.season;
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->PublishSafe(message);
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kSpecialPriceLog) + "구매 이벤트 발생 실패: " + e.what());
  }
}

}  // namespace game
