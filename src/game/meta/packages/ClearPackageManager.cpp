/*
 * Loads the package table and the saved record, and answers queries by combining the two with the
 * player's highest cleared stage. The map holds the product data and the id vector holds the
 * order; both are filled together, which is why the listing loops can index the map with at(). The
 * save record sits behind a shared pointer that is handed to the save calls, and it starts out as
 * an empty record so that queries work before anything is loaded. Stage completion, purchases and
 * record loads all raise OnPackageStateChanged, after which listeners can query again.
 */
#include "game/meta/packages/ClearPackageManager.h"

#include <algorithm>
#include <exception>

#include "engine/assets/AssetDatabase.h"
#include "engine/util/Json.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/packages/PackageGrant.h"
#include "game/meta/packages/PackageStartUpLoads.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(ClearPackageManager);

namespace {
constexpr const char* kClearPackageLog = "[ClearPackageManager] ";
}  // namespace

engine::Task<> ClearPackageManager::InitializeAsync() {
  // Keeps a repeated call on an initialised manager from reloading the record and subscribing a
  // second time.
  if (IsInitialized()) co_return;
  LoadPackageTable(JSON_PATH, kClearPackageLog, [this](std::string_view text) { LoadPackageData(text); });
  co_await LoadPackageRecordAsync<ClearPackageSaveData>(
      ESaveDataType::ClearPackage, kClearPackageLog, "저장 데이터 로드 실패: ",
      [this](const ClearPackageSaveData& record) { LoadFromSaveData(&record); });
  // Without a broker the manager still initialises, but completed stages then raise no state
  // change here.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Subscribe<StageCompletedMessage>(this, &ClearPackageManager::HandleStageCompleted);
  co_await BaseManager::InitializeAsync();
}

void ClearPackageManager::Cleanup() {
  // Takes back the subscription made in InitializeAsync; the broker is resolved again because it
  // may no longer be there.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<StageCompletedMessage>(this);
  OnPackagePurchased.Clear();
  OnPackageStateChanged.Clear();
  BaseManager::Cleanup();
}

void ClearPackageManager::LoadPackageData(std::string_view text) {
  _productOrder.clear();
  _productDataMap.clear();
  std::optional<std::vector<ClearPackageRewardData>> rows = engine::json::TryReadDatas<ClearPackageRewardData>(text);
  if (!rows) {
    RLog::LogError(std::string(kClearPackageLog) + "JSON 파싱 실패");
    return;
  }
  // Groups rows by id. Rows (A, stage 100), (B, stage 200), (A, stage 150) give the order A, B; A
  // requires stage 100 and holds two rewards, and the 150 stays in its reward row without effect
  // on the product.
  for (ClearPackageRewardData& row : *rows) {
    auto found = _productDataMap.find(row.productId);
    if (found == _productDataMap.end()) {
      found = _productDataMap.emplace(row.productId, ClearPackageProductData(row.productId, row.requiredStageId, row.label)).first;
      _productOrder.push_back(row.productId);
    }
    // The move comes last because the lines above still read the row's id, stage and label.
    found->second.rewards.push_back(std::move(row));
  }
}

engine::DateTime ClearPackageManager::Now() const {
  // Purchase stamps follow the server clock while its manager exists, and the device's UTC time
  // otherwise.
  if (const ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>()) return clock->NowUnscaled();
  return engine::DateTime::UtcNow();
}

int32_t ClearPackageManager::HighestClearedNormalStage() const {
  const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  // With no player data the answer is 0, so a package whose required stage is above 0 reads as
  // locked.
  return player != nullptr ? player->GetHighestClearedNormalStageID() : 0;
}

// ---- queries ----

const ClearPackageProductData* ClearPackageManager::GetProductData(const std::string& productId) const {
  // The returned pointer refers into the map, so it holds only until LoadPackageData clears the
  // products.
  const auto found = _productDataMap.find(productId);
  return found == _productDataMap.end() ? nullptr : &found->second;
}

bool ClearPackageManager::IsPurchased(const std::string& productId) const { return _saveData->IsPurchased(productId); }

bool ClearPackageManager::IsStageConditionMet(const std::string& productId) const {
  const ClearPackageProductData* product = GetProductData(productId);
  return product != nullptr && HighestClearedNormalStage() >= product->requiredStageId;
}

bool ClearPackageManager::CanPurchasePackage(const std::string& productId) const {
  // An id missing from the table fails the stage condition, so it is not purchasable even when no
  // purchase is recorded for it.
  return !IsPurchased(productId) && IsStageConditionMet(productId);
}

std::vector<std::string> ClearPackageManager::GetPurchasablePackages() const {
  std::vector<std::string> ids;
  for (const std::string& id : _productOrder)
    if (CanPurchasePackage(id)) ids.push_back(id);
  return ids;
}

bool ClearPackageManager::IsAllPackagesPurchased() const {
  // Also true for an empty table, since all_of holds over no elements.
  return std::all_of(_productOrder.begin(), _productOrder.end(), [this](const std::string& id) { return IsPurchased(id); });
}

// Takes the highest stage as an argument so that loops over the products look up the player data
// once instead of once per product.
bool ClearPackageManager::IsNewlyUnlocked(const ClearPackageProductData& product, int32_t highest) const {
  return !IsPurchased(product.productId) && highest >= product.requiredStageId &&
         !_saveData->HasShownUnlockPopup(product.productId);
}

bool ClearPackageManager::HasNewlyUnlockedPackage() const {
  const int32_t highest = HighestClearedNormalStage();
  return std::any_of(_productOrder.begin(), _productOrder.end(),
                     [&](const std::string& id) { return IsNewlyUnlocked(_productDataMap.at(id), highest); });
}

void ClearPackageManager::MarkUnlockPopupShown(const std::string& productId) {
  _saveData->MarkUnlockPopupShown(productId);
  SaveDataAsync();
}

void ClearPackageManager::MarkAllNewlyUnlockedPopupsShown() {
  const int32_t highest = HighestClearedNormalStage();
  bool marked = false;
  for (const std::string& id : _productOrder) {
    if (!IsNewlyUnlocked(_productDataMap.at(id), highest)) continue;
    _saveData->MarkUnlockPopupShown(id);
    marked = true;
  }
  // One save covers all the marks, and a call that marks nothing does not save.
  if (marked) SaveDataAsync();
}

// Picks the eligible package with the lowest required stage. A package requiring 2060 becomes
// eligible at stage 2070. With packages at 2060 and 2100, both unbought and unmarked, and a
// highest stage of 2110, the one at 2060 is returned first, and the one at 2100 after the first is
// marked or bought.
std::optional<std::string> ClearPackageManager::GetNextHighTierForcedProductId() const {
  const int32_t highest = HighestClearedNormalStage();
  const ClearPackageProductData* best = nullptr;
  for (const std::string& id : _productOrder) {
    const ClearPackageProductData& product = _productDataMap.at(id);
    if (product.requiredStageId < HIGH_TIER_START_STAGE_ID || IsPurchased(id)) continue;
    if (highest < product.requiredStageId + STAGE_OFFSET) continue;
    if (_saveData->HasShownHighTierForcedPopup(id)) continue;
    // The strict comparison keeps the earlier product in table order when two share a required
    // stage.
    if (best == nullptr || product.requiredStageId < best->requiredStageId) best = &product;
  }
  if (best == nullptr) return std::nullopt;
  return best->productId;
}

void ClearPackageManager::MarkHighTierForcedPopupShown(const std::string& productId) {
  // An empty id would otherwise be stored as a mark and cause a save.
  if (productId.empty()) return;
  _saveData->MarkHighTierForcedPopupShown(productId);
  SaveDataAsync();
}

// ---- purchase ----

bool ClearPackageManager::PurchasePackage(const std::string& productId, bool showRewardPopup) {
  // Refuses a repeat before anything is granted, so a product already in the record does not give
  // its contents twice.
  if (IsPurchased(productId)) return false;
  const ClearPackageProductData* product = GetProductData(productId);
  if (product == nullptr) {
    RLog::LogError(std::string(kClearPackageLog) + "상품 데이터를 찾을 수 없습니다: " + productId);
    return false;
  }
  std::vector<PackageRewardLine> lines;
  for (const ClearPackageRewardData& row : product->rewards) {
    if (row.IsChipReward()) {
      // A chip line carries -1 as its currency type and the chip id in the third slot; a currency
      // line carries 0 there instead.
      lines.push_back({-1, 0, row.chipId});
    } else if (row.IsCurrencyReward()) {
      const int32_t type = row.GetCurrencyType();
      if (type != -1) lines.push_back({type, row.amount, 0});
    }
  }
  std::optional<PackageGrantResult> granted = PackageGrant::GrantAll(lines, "PurchasePackage", kClearPackageLog);
  // Leaves before the record is touched, so a refused grant keeps the product unbought.
  if (!granted) return false;
  // The purchase enters the record before the record is queued and before the events fire, so the
  // queued data contains it and listeners calling IsPurchased already get true.
  _saveData->AddPurchaseData(ClearPackagePurchaseData(productId, Now().ToBinary()));
  PackageGrant::QueueSaveBatch(ESaveDataType::ClearPackage, _saveData);
  OnPackagePurchased.Invoke(productId);
  OnPackageStateChanged.Invoke();
  if (showRewardPopup && (!granted->rewards.empty() || !granted->grantedChips.empty()))
    ShowRewardPopup(granted->rewards, granted->grantedChips);
  return true;
}

// Display only: PurchasePackage has granted the rewards by the time it calls this. The empty list
// is the equipment argument, as this path passes no pieces.
void ClearPackageManager::ShowRewardPopup(const RewardMap& rewards, const std::vector<Chip>& grantedChips) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(rewards, grantedChips, {}, LocalizationManager::GetLocalizedText("reward_received"));
}

// ---- record ----

void ClearPackageManager::LoadFromSaveData(const ClearPackageSaveData* record) {
  if (record == nullptr) return;
  // The new record is built completely and then swapped in, so whoever still holds the earlier
  // shared pointer keeps the old record unchanged. The event fires after the swap, so listeners
  // read the loaded state.
  auto fresh = std::make_shared<ClearPackageSaveData>();
  for (const ClearPackagePurchaseData& entry : record->purchaseDataList)
    fresh->purchaseDataList.push_back(ClearPackagePurchaseData(entry.productId, entry.purchaseUnixTime));
  fresh->shownUnlockPopupProductIds = record->shownUnlockPopupProductIds;
  fresh->shownHighTierForcedPopupProductIds = record->shownHighTierForcedPopupProductIds;
  _saveData = std::move(fresh);
  OnPackageStateChanged.Invoke();
}

void ClearPackageManager::SaveDataAsync() {
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) return;
  try {
    // The save is not awaited: Forget lets the task go, and the catch below logs what the call
    // itself throws.
    store->SaveDataAsync(ESaveDataType::ClearPackage, _saveData).Forget();
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kClearPackageLog) + "저장 실패: " + e.what());
  }
}

// The message content is ignored, because unlock state is worked out anew on each query and
// listeners only need the cue.
void ClearPackageManager::HandleStageCompleted(const StageCompletedMessage&) { OnPackageStateChanged.Invoke(); }

}  // namespace game
