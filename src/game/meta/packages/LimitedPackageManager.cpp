/*
 * Unlocks limited-time packages after enough stage failures, ends them when their time runs out
 * and grants them when bought. A game over travels through CountStageFailure to
 * CheckAndUnlockByStageFailCount and UnlockPackage; ClearUnlockState ends an offer and
 * PurchasePackage completes it. The table (_productOrder, _productDataMap) holds the conditions
 * and rewards, while _saveData holds unlocks, purchases and failure counts. State changes go to
 * the record first and are announced afterwards, so listeners read the new state. Table and record
 * must both be loaded before expiry can be judged.
 */
#include "game/meta/packages/LimitedPackageManager.h"

#include <algorithm>
#include <exception>

#include "engine/assets/AssetDatabase.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/stage/StageDataSO.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/packages/PackageGrant.h"
#include "game/meta/packages/PackageStartUpLoads.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/analytics/FirebaseRemoteConfigManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(LimitedPackageManager);

namespace {
constexpr const char* kLimitedPackageLog = "[LimitedPackageManager] ";
// GetRewards returns a reference, so an unknown product needs an empty list that outlives the
// call.
const std::vector<LimitedPackageData> kLimitedEmptyRewardList;

template <class Message>
void PublishLimitedNotice(const Message& message) {
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->PublishSafe(message);
}
}  // namespace

engine::Task<> LimitedPackageManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  LoadPackageTable(JSON_PATH, kLimitedPackageLog, [this](std::string_view text) { LoadPackageData(text); });
  co_await LoadPackageRecordAsync<LimitedPackageSaveData>(
      ESaveDataType::LimitedPackage, kLimitedPackageLog, "저장 데이터 로드 실패: ",
      [this](const LimitedPackageSaveData& record) { LoadFromSaveData(&record); });
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Subscribe<GameOverEventData>(this, &LimitedPackageManager::HandleGameOver);
  // Needs both the table and the record, since an expiry time is the recorded unlock time plus the
  // product's hours. It settles offers that ran out while the game was closed.
  CleanupExpiredPackages();
  co_await BaseManager::InitializeAsync();
}

void LimitedPackageManager::Cleanup() {
  BaseManager::Cleanup();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->Unsubscribe<GameOverEventData>(this);
  OnPackageUnlocked.Clear();
  OnPackagePurchased.Clear();
  OnPackageExpired.Clear();
  OnPackageStateChanged.Clear();
}

// The table has one row per reward, and rows with the same product id are gathered into one
// product. Its unlock settings come from the first such row; later rows add only their reward.
// Rows A, B, A give the order A, B, with two rewards under A. A parse failure leaves the table
// empty, because the old one is dropped first.
void LimitedPackageManager::LoadPackageData(std::string_view text) {
  _productOrder.clear();
  _productDataMap.clear();
  _cachedAllProductIds.reset();
  _activeProductIdsDirty = true;
  std::optional<std::vector<LimitedPackageData>> rows = engine::json::TryReadDatas<LimitedPackageData>(text);
  if (!rows) {
    RLog::LogError(std::string(kLimitedPackageLog) + "JSON 파싱 실패");
    return;
  }
  for (LimitedPackageData& row : *rows) {
    auto found = _productDataMap.find(row.productId);
    if (found == _productDataMap.end()) {
      found = _productDataMap
                  .emplace(row.productId, LimitedPackageProductData(row.productId,
                                                                    LimitedPackageDataExtensions::GetUnlockType(row),
                                                                    row.unlockStage, row.unlockConditionValue,
                                                                    row.availableDurationHours))
                  .first;
      _productOrder.push_back(row.productId);
    }
    found->second.rewards.push_back(std::move(row));
  }
}

engine::DateTime LimitedPackageManager::Now() const {
  if (const ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>()) return clock->NowUnscaled();
  return engine::DateTime::UtcNow();
}

bool LimitedPackageManager::IsStageCleared(int32_t stageId) const {
  const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  return player != nullptr && player->IsStageCleared(stageId);
}

bool LimitedPackageManager::HasLegendaryOrHigherChip() const {
  const ChipManager* chips = FindManagerQuietly<ChipManager>();
  if (chips == nullptr) return false;
  // Rarities are compared by their enum numbers, so this relies on higher rarities having higher
  // values. Null entries in the inventory are skipped.
  return std::any_of(chips->ChipInventory().begin(), chips->ChipInventory().end(), [](const ChipManager::ChipPtr& chip) {
    return chip && static_cast<int32_t>(chip->rarity) >= static_cast<int32_t>(EChipRarityType::Legendary);
  });
}

// ---- queries ----

bool LimitedPackageManager::IsFeatureEnabled() const {
  // Without the remote config manager the feature counts as enabled.
  const FirebaseRemoteConfigManager* remote = FindManagerQuietly<FirebaseRemoteConfigManager>();
  return remote == nullptr || remote->LimitedPackageEnabled();
}

const std::vector<std::string>& LimitedPackageManager::GetAllProductIds() {
  if (!_cachedAllProductIds) _cachedAllProductIds = _productOrder;
  return *_cachedAllProductIds;
}

const LimitedPackageProductData* LimitedPackageManager::GetProductData(const std::string& productId) const {
  const auto found = _productDataMap.find(productId);
  return found == _productDataMap.end() ? nullptr : &found->second;
}

const std::vector<LimitedPackageData>& LimitedPackageManager::GetRewards(const std::string& productId) const {
  const LimitedPackageProductData* product = GetProductData(productId);
  return product != nullptr ? product->rewards : kLimitedEmptyRewardList;
}

// A package that is not unlocked is not expired. An unlocked one without a usable expiry time is,
// which also covers a product no longer in the table. The end is exclusive: unlocked at 10:00 for
// 24 hours, it is open at 09:59 the next day and expired at 10:00.
bool LimitedPackageManager::IsExpired(const std::string& productId) {
  if (!_saveData->IsUnlocked(productId)) return false;
  const std::optional<engine::DateTime> expiration = GetExpirationTime(productId);
  return !expiration || Now().Ticks() >= expiration->Ticks();
}

bool LimitedPackageManager::CanPurchase(const std::string& productId) {
  return IsFeatureEnabled() && !IsPurchased(productId) && IsUnlocked(productId) && !IsExpired(productId);
}

std::optional<engine::DateTime> LimitedPackageManager::GetExpirationTime(const std::string& productId) {
  const std::optional<LimitedPackageUnlockData> unlock = _saveData->GetUnlockData(productId);
  const LimitedPackageProductData* product = GetProductData(productId);
  if (!unlock || product == nullptr) return std::nullopt;
  // An unlock time that cannot be read gives no window: the offer counts as expired.
  const std::optional<engine::DateTime> unlockedAt = engine::DateTime::TryFromBinary(unlock->unlockUnixTime);
  if (!unlockedAt) return std::nullopt;
  return unlockedAt->AddHoursSaturated(product->availableDurationHours);
}

std::optional<engine::TimeSpan> LimitedPackageManager::GetRemainingTime(const std::string& productId) {
  const std::optional<engine::DateTime> expiration = GetExpirationTime(productId);
  if (!expiration) return std::nullopt;
  const int64_t ticks = expiration->Ticks() - Now().Ticks();
  return engine::TimeSpan(std::max<int64_t>(ticks, 0));
}

// The list is rebuilt only when the dirty flag is set. Loading the table or the record, an unlock,
// an expiry and a purchase each set it, and a new kind of state change has to do the same. The
// returned reference changes content with the next rebuild.
const std::vector<std::string>& LimitedPackageManager::GetActiveProductIds() {
  if (_activeProductIdsDirty) {
    _cachedActiveProductIds.clear();
    for (const std::string& id : GetAllProductIds())
      if (ShouldShowPackage(id)) _cachedActiveProductIds.push_back(id);
    _activeProductIdsDirty = false;
  }
  return _cachedActiveProductIds;
}

std::vector<std::string> LimitedPackageManager::GetNewlyUnlockedProductIds() {
  std::vector<std::string> ids;
  // The shown mark keeps a package from being announced twice in one unlock. UnlockPackage and
  // ClearUnlockState remove the mark, so a package that comes back is announced again.
  for (const std::string& id : GetAllProductIds())
    if (IsUnlocked(id) && !IsPurchased(id) && !IsExpired(id) && !_saveData->HasShownUnlockPopup(id)) ids.push_back(id);
  return ids;
}

bool LimitedPackageManager::HasNewlyUnlockedPackage() {
  return IsFeatureEnabled() && !GetNewlyUnlockedProductIds().empty();
}

void LimitedPackageManager::MarkUnlockPopupShown(const std::string& productId) {
  _saveData->MarkUnlockPopupShown(productId);
  SaveDataFireAndForget();
}

void LimitedPackageManager::SetDeferredPopup(bool value) {
  _saveData->SetDeferredPopup(value);
  SaveDataFireAndForget();
}

// ---- failures, unlocks and expiry ----

bool LimitedPackageManager::IsStageEligibleForFailCount(int32_t stageId) {
  return (stageId >= NORMAL_STAGE_FAIL_COUNT_MIN && stageId <= NORMAL_STAGE_FAIL_COUNT_MAX) ||
         (stageId >= ELITE_STAGE_FAIL_COUNT_MIN && stageId <= ELITE_STAGE_FAIL_COUNT_MAX);
}

// A defeat always counts; leaving by choice counts only beyond the threshold. Were the threshold
// 10, wave index 9 (9 + 1 = 10) would not count and index 10 would.
bool LimitedPackageManager::ShouldCountAsFailure(bool isVoluntaryExit, int32_t waveIndex) {
  return !isVoluntaryExit || waveIndex + 1 > WAVE_CLEAR_THRESHOLD_FOR_VOLUNTARY_EXIT;
}

void LimitedPackageManager::HandleGameOver(const GameOverEventData& message) {
  const StageManager* stages = FindManagerQuietly<StageManager>();
  if (stages == nullptr || stages->CurrentStageData == nullptr) return;
  CountStageFailure(stages->CurrentStageData->stageID, message.IsVoluntaryExit, stages->CurrentWaveIndex);
}

// Returns whether the failure was counted, not whether something was unlocked. The total is raised
// before the check so that this failure can itself complete a condition. Counting goes on while
// the feature is off; only the unlock check stops.
bool LimitedPackageManager::CountStageFailure(int32_t stageId, bool isVoluntaryExit, int32_t waveIndex) {
  if (!IsStageEligibleForFailCount(stageId) || !ShouldCountAsFailure(isVoluntaryExit, waveIndex)) return false;
  _saveData->IncrementTotalFailCount();
  SaveDataFireAndForget();
  CheckAndUnlockByStageFailCount(_saveData->GetTotalFailCount());
  return true;
}

bool LimitedPackageManager::CheckUnlockCondition(const LimitedPackageProductData* product, int32_t value) const {
  return product != nullptr && value >= product->unlockConditionValue;
}

void LimitedPackageManager::CheckAndUnlockByStageFailCount(int32_t failCount) {
  if (!IsFeatureEnabled()) return;
  // Walking a copy keeps the iteration valid even if a listener called from UnlockPackage changes
  // _productOrder.
  for (const std::string& id : std::vector<std::string>(_productOrder)) {
    const LimitedPackageProductData& product = _productDataMap.at(id);
    if (IsPurchased(id) || IsUnlocked(id) || product.unlockType != ELimitedPackageUnlockType::StageFailCount) continue;
    // The total at the last expiry is the base, so only failures since then count. With a
    // condition of 5 and an expiry at total 12, a total of 16 gives 4 and stays locked, while 17
    // gives 5 and unlocks.
    const int32_t expired = _saveData->GetExpiredFailCount(id);
    // These two packages do not return after an expiry once the player owns a Legendary or higher
    // chip. Their first unlock is not affected.
    if ((id == LIMITED_PACK_1 || id == LIMITED_PACK_2) && expired > 0 && HasLegendaryOrHigherChip()) continue;
    // The stage before unlockStage must be cleared: a value of 5 asks for stage 4. Values of 1 or
    // less ask for no stage.
    if (product.unlockStage > 1 && !IsStageCleared(product.unlockStage - 1)) continue;
    if (CheckUnlockCondition(&product, failCount - expired)) UnlockPackage(id);
  }
}

bool LimitedPackageManager::CanUnlock(const std::string& productId) {
  return IsFeatureEnabled() && !IsPurchased(productId) && !IsUnlocked(productId);
}

// The CanUnlock test also protects a running offer, whose unlock time would otherwise be written
// again. The stored expiry base is dropped, since the next expiry sets a new one.
void LimitedPackageManager::UnlockPackage(const std::string& productId) {
  if (!CanUnlock(productId)) return;
  _saveData->AddUnlockData({productId, Now().ToBinary(), 0});
  _saveData->ClearExpiredFailCount(productId);
  _saveData->ClearUnlockPopupShown(productId);
  SaveDataFireAndForget();
  // Set before the events, so a listener that asks for the active ids gets a list rebuilt with
  // this package.
  _activeProductIdsDirty = true;
  OnPackageUnlocked.Invoke(productId);
  OnPackageStateChanged.Invoke();
  PublishLimitedNotice(LimitedPackageUnlockedMessage::Instance());
}

// Ends an offer and stores the current failure total as the new base, so the package has to earn
// its full number of failures again before it returns.
void LimitedPackageManager::ClearUnlockState(const std::string& productId) {
  // Checks nothing: a card whose package was bought runs it at its next countdown cycle, and the
  // purchase stands.
  _saveData->SetExpiredFailCount(productId, _saveData->GetTotalFailCount());
  _saveData->RemoveUnlockData(productId);
  _saveData->ClearUnlockPopupShown(productId);
  SaveDataFireAndForget();
  _activeProductIdsDirty = true;
  OnPackageExpired.Invoke(productId);
  OnPackageStateChanged.Invoke();
  PublishLimitedNotice(LimitedPackageExpiredMessage::Instance());
}

void LimitedPackageManager::CleanupExpiredPackages() {
  // Entries are copied and the expired ids collected first, because ClearUnlockState removes
  // entries from the record while it runs.
  const std::vector<LimitedPackageUnlockData> entries = _saveData->UnlockEntries();
  std::vector<std::string> expired;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (IsExpired(it->productId)) expired.push_back(it->productId);
  for (const std::string& id : expired) ClearUnlockState(id);
}

// ---- purchase ----

bool LimitedPackageManager::PurchasePackage(const std::string& productId, bool showRewardPopup) {
  // Only a repeated purchase or an unknown product is turned down here. Unlock state, expiry and
  // the feature switch are CanPurchase's part, so a purchase that arrives after the offer ended is
  // still granted.
  if (IsPurchased(productId)) {
    RLog::LogError(std::string(kLimitedPackageLog) + "이미 구매한 패키지라 지급하지 않습니다: " + productId);
    return false;
  }
  const LimitedPackageProductData* product = GetProductData(productId);
  if (product == nullptr) {
    RLog::LogError(std::string(kLimitedPackageLog) + "상품 데이터를 찾을 수 없습니다: " + productId);
    return false;
  }
  // Each line carries either a chip or a currency, with -1 marking a line without currency: a row
  // for chip 301 becomes {-1, 0, 301}, and 500 of currency 2 becomes {2, 500, 0}. Rows of neither
  // kind add nothing.
  std::vector<PackageRewardLine> lines;
  for (const LimitedPackageData& row : product->rewards) {
    if (LimitedPackageDataExtensions::IsChipReward(row)) {
      lines.push_back({-1, 0, row.chipId});
    } else if (LimitedPackageDataExtensions::IsCurrencyReward(row)) {
      lines.push_back({row.currencyType, row.amount, 0});
    }
  }
  // The record is touched only after the grant succeeded. On failure the package is not marked as
  // bought, so the call can be repeated.
  std::optional<PackageGrantResult> granted = PackageGrant::GrantAll(lines, "PurchasePackage", kLimitedPackageLog);
  if (!granted) return false;
  _saveData->AddPurchaseData({productId, Now().ToBinary()});
  _saveData->RemoveUnlockData(productId);
  _activeProductIdsDirty = true;
  PackageGrant::QueueSaveBatch(ESaveDataType::LimitedPackage, _saveData);
  OnPackagePurchased.Invoke(productId);
  OnPackageStateChanged.Invoke();
  PublishLimitedNotice(LimitedPackageRewardClaimedMessage::Instance());
  // The rewards are already granted at this point, so the popup only displays them and is skipped
  // when there is nothing to display.
  if (showRewardPopup && (!granted->rewards.empty() || !granted->grantedChips.empty()))
    ShowRewardPopup(granted->rewards, granted->grantedChips);
  return true;
}

void LimitedPackageManager::ShowRewardPopup(const RewardMap& rewards, const std::vector<Chip>& grantedChips) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(rewards, grantedChips, {}, LocalizationManager::GetLocalizedText("reward_received"));
}

// ---- record ----

void LimitedPackageManager::LoadFromSaveData(const LimitedPackageSaveData* record) {
  // A null record keeps the present state. Otherwise a copy replaces the whole object, so a save
  // still holding the earlier record is not altered by the load. The cache is rebuilt before
  // listeners are told, since they may query at once.
  if (record == nullptr) return;
  auto fresh = std::make_shared<LimitedPackageSaveData>(*record);
  _saveData = std::move(fresh);
  _saveData->RebuildCache();
  _activeProductIdsDirty = true;
  OnPackageStateChanged.Invoke();
}

void LimitedPackageManager::SaveDataFireAndForget() {
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) return;
  // The save is not awaited: the catch covers only exceptions thrown by the call itself, and
  // callers carry on without knowing the outcome.
  try {
    store->SaveDataAsync(ESaveDataType::LimitedPackage, _saveData).Forget();
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kLimitedPackageLog) + "저장 실패: " + e.what());
  }
}

}  // namespace game
