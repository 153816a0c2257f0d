/*
 * Runs a rotating equipment offer: a table of packages, an active window that alternates with a
 * cooldown, and one current package chosen from the table. The window and the chosen id live in
 * the save record, while _currentPackage caches a pointer into _packages and is dropped when the
 * table or record is reloaded or the window rolls over. GetCurrentPackage, IsIconActive and
 * ShouldShowPopup roll the window first and select the package second, because rolling clears the
 * selection. Rolling does nothing until a first window has been opened. A completed purchase
 * grants its contents, then counts itself, then moves the offer on.
 */
#include "game/meta/packages/EquipmentPackageManager.h"

#include <algorithm>
#include <exception>

#include "engine/assets/AssetDatabase.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "engine/util/Json.h"
#include "engine/util/Saturate.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/packages/PackageGrant.h"
#include "game/meta/packages/PackageStartUpLoads.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/analytics/FirebaseRemoteConfigManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

REGISTER_MANAGER(EquipmentPackageManager);

namespace {
constexpr const char* kEquipmentPackageLog = "[EquipmentPackageManager] ";

// Parses each text by enum name. One that does not parse is logged and left out, so the result can
// be shorter than the input. LoadPackageData compares the list lengths afterwards: three types
// with one unreadable give 2 against 3 rarities, and that package is rejected.
template <class E>
std::vector<E> EquipmentPackageParseList(const std::vector<std::string>& texts, const char* what,
                                         const std::string& productId) {
  std::vector<E> values;
  for (const std::string& text : texts) {
    if (std::optional<E> parsed = engine::EnumTryParse<E>(text)) {
      values.push_back(*parsed);
    } else {
      RLog::LogError(std::string(kEquipmentPackageLog) + what + " 파싱 실패: " + text + " (productId=" + productId + ")");
    }
  }
  return values;
}

// Hours past an instant, held at the last instant a date can name, so no clock (a server's
// included) can make a window throw.
engine::DateTime EquipmentPackageAddHours(engine::DateTime from, int32_t hours) { return from.AddHoursSaturated(hours); }

}  // namespace

engine::Task<> EquipmentPackageManager::InitializeAsync() {
  // Keeps a repeated call from replacing the live record with the stored one. No package is
  // selected during start-up; that waits for the first query that needs one.
  if (IsInitialized()) co_return;
  LoadPackageTable(JSON_PATH, kEquipmentPackageLog, [this](std::string_view text) { LoadPackageData(text); });
  co_await LoadPackageRecordAsync<EquipmentPackageSaveData>(
      ESaveDataType::EquipmentPackage, kEquipmentPackageLog, "세이브 데이터 로드 실패: ",
      [this](const EquipmentPackageSaveData& record) { LoadRecord(record); });
  co_await BaseManager::InitializeAsync();
}

void EquipmentPackageManager::Cleanup() {
  OnPackageChanged.Clear();
  OnPackagePurchased.Clear();
  BaseManager::Cleanup();
}

void EquipmentPackageManager::LoadPackageData(std::string_view text) {
  _packages.clear();
  // The cached pointer refers to an object owned by _packages, so it must be reset together with
  // the list.
  _currentPackage = nullptr;
  // Rows are read as optionals so that a null element can be logged and skipped on its own while
  // the other rows stay usable.
  std::optional<std::vector<std::optional<EquipmentPackageRaw>>> read =
      engine::json::TryReadDatas<std::optional<EquipmentPackageRaw>>(text);
  if (!read) {
    RLog::LogError(std::string(kEquipmentPackageLog) + "패키지 데이터 파싱 실패");
    return;
  }
  std::vector<EquipmentPackageRaw> rows;
  for (std::optional<EquipmentPackageRaw>& row : *read) {
    if (row) {
      rows.push_back(std::move(*row));
    } else {
      RLog::LogError(std::string(kEquipmentPackageLog) + "null 패키지 데이터를 발견했습니다.");
    }
  }
  // The order matters later: FindNextAvailablePackage takes the first match, and GetWindowHours
  // falls back to the front package. Rows with equal indexes keep their table order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const EquipmentPackageRaw& a, const EquipmentPackageRaw& b) { return a.index < b.index; });
  for (const EquipmentPackageRaw& raw : rows) {
    auto package = std::make_shared<EquipmentPackageData>();
    package->index = raw.index;
    package->productId = raw.productId;
    package->productName = raw.productName;
    package->productDesc = raw.productDesc;
    package->equipmentTypes = EquipmentPackageParseList<EquipmentType>(raw.equipmentTypes, "equipmentType", raw.productId);
    package->equipmentRaritys =
        EquipmentPackageParseList<EquipmentRarity>(raw.equipmentRaritys, "equipmentRarity", raw.productId);
    package->equipmentTiers = EquipmentPackageParseList<EquipmentTier>(raw.equipmentTiers, "equipmentTier", raw.productId);
    package->currencyType = static_cast<ECurrencyType>(raw.currencyType);
    package->amount = raw.amount;
    package->prevProductID = raw.prevProductID;
    package->requiredStageId = raw.requiredStageId;
    package->rarityRestriction = static_cast<EquipmentRarity>(raw.rarityRestriction);
    package->tierRestriction = static_cast<EquipmentTier>(raw.tierRestriction);
    package->countRestriction = raw.countRestriction;
    package->activeHours = raw.activeHours;
    package->cooldownHours = raw.cooldownHours;
    package->purchaseLimit = raw.purchaseLimit;
    package->labelValue = raw.labelValue;
    // The three lists are parallel: entry i of each describes one piece, and
    // HandlePurchaseComplete reads them with the same index.
    const size_t types = package->equipmentTypes.size();
    const size_t rarities = package->equipmentRaritys.size();
    const size_t tiers = package->equipmentTiers.size();
    if (types == 0 || rarities == 0 || tiers == 0) {
      RLog::LogError(engine::Format(
          "[EquipmentPackageManager] 장비 패키지 데이터가 비어 있습니다. productId={0}, types={1}, rarities={2}, tiers={3}",
          package->productId, static_cast<int32_t>(types), static_cast<int32_t>(rarities), static_cast<int32_t>(tiers)));
      continue;
    }
    // With 2 types, 2 rarities and 1 tier, making the second piece would read past the end of the
    // tiers, so such a row is dropped here.
    if (types != rarities || types != tiers) {
      RLog::LogError(engine::Format(
          "[EquipmentPackageManager] 장비 리스트 길이가 일치하지 않습니다. productId={0}, types={1}, rarities={2}, tiers={3}",
          package->productId, static_cast<int32_t>(types), static_cast<int32_t>(rarities), static_cast<int32_t>(tiers)));
      continue;
    }
    _packages.push_back(std::move(package));
  }
}

void EquipmentPackageManager::LoadRecord(const EquipmentPackageSaveData& record) {
  _saveData = std::make_shared<EquipmentPackageSaveData>(record);
  // The cached choice belonged to the previous record; the next selection starts from the id named
  // in the loaded one.
  _currentPackage = nullptr;
}

// ---- environment ----

engine::DateTime EquipmentPackageManager::Now() const {
  // Window opening, rolling, the active check and the remaining time all take their time from
  // here, so they agree on one clock: the server's when its manager exists, the device's UTC time
  // otherwise.
  if (const ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>()) return clock->NowUnscaled();
  return engine::DateTime::UtcNow();
}

// A missing remote config manager allows the offer, whereas one that is present must report the
// switch as on, with false passed as the fallback.
bool EquipmentPackageManager::IsPlatformAllowed() const {
  const FirebaseRemoteConfigManager* remote = FindManagerQuietly<FirebaseRemoteConfigManager>();
  return remote == nullptr || remote->GetBool(REMOTE_SWITCH, false);
}

bool EquipmentPackageManager::IsStageUnlocked(int32_t stageId) const {
  const StageUnlockManager* unlocks = FindManagerQuietly<StageUnlockManager>();
  // Unlike the platform check, a missing manager here counts as locked.
  return unlocks != nullptr && unlocks->IsStageUnlocked(stageId);
}

bool EquipmentPackageManager::HasReachedFirstActivationStage() const {
  const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  if (player == nullptr) return false;
  // An attempt is enough, so a player who tried the stage and lost qualifies as well as one who
  // cleared it.
  return player->GetHighestClearedNormalStageID() >= FIRST_ACTIVATION_STAGE_ID ||
         player->GetStageAttemptCount(FIRST_ACTIVATION_STAGE_ID) > 0;
}

// ---- queries ----

std::vector<std::string> EquipmentPackageManager::GetAllProductIds() const {
  std::vector<std::string> ids;
  for (const auto& package : _packages) ids.push_back(package->productId);
  return ids;
}

// Returns a pointer owned by _packages, valid until the table is loaded again; null for an unknown
// id.
const EquipmentPackageData* EquipmentPackageManager::GetPackage(const std::string& productId) const {
  for (const auto& package : _packages)
    if (package->productId == productId) return package.get();
  return nullptr;
}

int32_t EquipmentPackageManager::GetPurchaseCount(const std::string& productId) const {
  return _saveData->GetPurchaseCount(productId);
}

bool EquipmentPackageManager::IsPurchaseLimitReached(const std::string& productId) const {
  const EquipmentPackageData* package = GetPackage(productId);
  // A limit of 0 or below means no limit. With a limit of 2, purchase counts of 0 and 1 stay open
  // and a count of 2 is reached.
  if (package == nullptr || package->purchaseLimit <= 0) return false;
  return GetPurchaseCount(productId) >= package->purchaseLimit;
}

bool EquipmentPackageManager::IsStageConditionMet(const EquipmentPackageData* package) const {
  return package != nullptr && IsStageUnlocked(package->requiredStageId);
}

bool EquipmentPackageManager::IsUnlocked(const EquipmentPackageData* package) const {
  if (package == nullptr) return false;
  // A package with no predecessor starts a chain. One that names itself is treated the same way,
  // since it could otherwise never be bought a first time to unlock itself.
  if (package->prevProductID.empty() || package->prevProductID == package->productId) return true;
  return GetPurchaseCount(package->prevProductID) > 0;
}

// Withholds a package from players who already wear enough strong gear. A piece counts only when
// both its rarity and its tier are at or above the package's thresholds, so high rarity with too
// low a tier does not count. With a count restriction of 3, two such pieces leave the package open
// and a third blocks it. A restriction of 0 or below turns the rule off.
bool EquipmentPackageManager::IsBlockedByRestriction(const EquipmentPackageData* package) const {
  if (package == nullptr || package->countRestriction <= 0) return false;
  const EquipmentManager* equipment = FindManagerQuietly<EquipmentManager>();
  if (equipment == nullptr || equipment->EquippedItems().empty()) return false;
  int32_t strong = 0;
  for (const auto& [type, piece] : equipment->EquippedItems()) {
    if (piece && piece->rarity >= package->rarityRestriction && piece->tier >= package->tierRestriction) ++strong;
  }
  return strong >= package->countRestriction;
}

// The null test comes first because the later terms read the package, which also lets
// HasPurchasablePackage pass _currentPackage unchecked. The time window is not part of this
// answer; IsIconActive adds it.
bool EquipmentPackageManager::CanPurchase(const EquipmentPackageData* package) const {
  return package != nullptr && IsPlatformAllowed() && !IsPurchaseLimitReached(package->productId) &&
         IsStageConditionMet(package) && IsUnlocked(package) && !IsBlockedByRestriction(package);
}

// Uses the cached package's hours, or those of the first package in index order when none is
// cached, as after a rollover or a record load. The sum is taken in 64 bits so that two large
// values cannot overflow.
std::pair<int32_t, int32_t> EquipmentPackageManager::GetWindowHours() const {
  const EquipmentPackageData* package =
      _currentPackage != nullptr ? _currentPackage : (_packages.empty() ? nullptr : _packages.front().get());
  // The rhythm must move on: hours whose sum is no length would roll over for ever, so they take
  // the defaults. Any other pair stands as the row gives it (a cooldown of 0 runs windows back to back).
  if (package == nullptr || static_cast<int64_t>(package->activeHours) + package->cooldownHours <= 0)
    return {DEFAULT_ACTIVE_HOURS, DEFAULT_COOLDOWN_HOURS};
  return {package->activeHours, package->cooldownHours};
}

int32_t EquipmentPackageManager::GetActiveHours() const { return GetWindowHours().first; }

int32_t EquipmentPackageManager::GetCooldownHours() const { return GetWindowHours().second; }

// ---- the window ----

void EquipmentPackageManager::SetWindow(engine::DateTime start, engine::DateTime end) { _saveData->SetWindow(start, end); }

bool EquipmentPackageManager::IsWithinActiveWindow() const {
  // A stored 0 stands for a time that was not set.
  if (!_saveData->hasActivated || _saveData->startTimeBinary == 0 || _saveData->endTimeBinary == 0) return false;
  const auto start = engine::DateTime::TryFromBinary(_saveData->startTimeBinary);
  const auto end = engine::DateTime::TryFromBinary(_saveData->endTimeBinary);
  // A stored value that is no valid date closes the window instead of throwing.
  if (!start || !end) return false;
  const engine::DateTime now = Now();
  // Both ends are inclusive, which matches RefreshWindow: it rolls over only once the time is past
  // the end.
  return *start <= now && now <= *end;
}

engine::TimeSpan EquipmentPackageManager::GetRemainingTime() const {
  const auto end = _saveData->endTimeBinary == 0 ? std::nullopt : engine::DateTime::TryFromBinary(_saveData->endTimeBinary);
  const engine::DateTime now = Now();
  // The result is never negative: an unset, unreadable or past end gives zero.
  if (!end || *end <= now) return engine::TimeSpan(0);
  return *end - now;
}

void EquipmentPackageManager::ActivateIfEligible() {
  // The hasActivated flag makes this a one-time step per record; from then on RefreshWindow
  // carries the rhythm.
  if (_packages.empty() || _saveData->hasActivated || !IsPlatformAllowed()) return;
  if (!HasReachedFirstActivationStage()) return;
  OpenFirstWindow();
  SaveAsync();
}

// Opens a first window without the platform, stage or table checks of ActivateIfEligible, and does
// not save by itself.
void EquipmentPackageManager::EnsureDevWindow() {
  if (_saveData->hasActivated) return;
  OpenFirstWindow();
  _currentPackage = nullptr;
}

// Callers test hasActivated beforehand, since running this again would restart the window from the
// present moment. Clearing the chosen id makes the next selection pick afresh.
void EquipmentPackageManager::OpenFirstWindow() {
  _saveData->hasActivated = true;
  const engine::DateTime now = Now();
  SetWindow(now, EquipmentPackageAddHours(now, GetActiveHours()));
  _saveData->currentProductId.clear();
}

void EquipmentPackageManager::RefreshWindow() {
  if (!_saveData->hasActivated) return;
  const engine::DateTime now = Now();
  const auto end = _saveData->endTimeBinary == 0 ? std::nullopt : engine::DateTime::TryFromBinary(_saveData->endTimeBinary);
  // An activated record whose end is unset or unreadable has nothing to roll on from, so it gets a
  // new window starting now.
  if (!end) {
    SetWindow(now, EquipmentPackageAddHours(now, GetActiveHours()));
    SaveAsync();
    return;
  }
  if (now <= *end) return;
  // Read before the selection is cleared below, so all the cycles missed in the meantime use the
  // hours of the package that was cached, if there was one.
  const auto [active, cooldown] = GetWindowHours();
  engine::DateTime windowEnd = *end;
  engine::DateTime windowStart = windowEnd;
  // Steps over every cycle missed since the last check, keeping the original rhythm. With active
  // 24, cooldown 48, an old end at hour 0 and the time at hour 80, the first step gives 48 to 72
  // and the second 120 to 144. The loop stops there, and since hour 80 lies before the start, the
  // offer stays inactive until hour 120.
  while (now > windowEnd) {
    const engine::DateTime previousEnd = windowEnd;
    windowStart = EquipmentPackageAddHours(windowEnd, cooldown);
    windowEnd = EquipmentPackageAddHours(windowStart, active);
    // Hours held at the ends of the calendar can stop the rhythm from moving on: that window stays.
    if (windowEnd <= previousEnd) break;
  }
  SetWindow(windowStart, windowEnd);
  // A new window starts with a new choice, so both the stored id and the cached pointer go; the
  // next selection searches from the front of the table.
  _saveData->currentProductId.clear();
  _currentPackage = nullptr;
  SaveAsync();
}

// ---- the package on offer ----

const EquipmentPackageData* EquipmentPackageManager::FindNextAvailablePackage(const std::string& skipProductId) const {
  for (const auto& package : _packages) {
    // After a purchase the id just bought is passed here, so the offer moves on even when that
    // package has no limit or has not reached it.
    if (package->productId == skipProductId) continue;
    if (!IsStageUnlocked(package->requiredStageId) || !IsUnlocked(package.get())) continue;
    if (IsPurchaseLimitReached(package->productId) || IsBlockedByRestriction(package.get())) continue;
    return package.get();
  }
  return nullptr;
}

void EquipmentPackageManager::EnsureCurrentPackageSelected() {
  // This is a reference to the record's own string, so it changes when currentProductId is
  // assigned below and must not be read as the old id after that.
  const std::string& named = _saveData->currentProductId;
  if (_currentPackage != nullptr && _currentPackage->productId == named && !IsPurchaseLimitReached(named)) return;
  if (!named.empty()) {
    const EquipmentPackageData* package = GetPackage(named);
    // A stored choice is given up only when its package is gone from the table or its limit is
    // reached. Stage, chain and restriction are not tested again here; CanPurchase does that.
    if (package != nullptr && !IsPurchaseLimitReached(named)) {
      _currentPackage = package;
      return;
    }
  }
  _currentPackage = FindNextAvailablePackage({});
  // The choice goes into the record without a save of its own and reaches storage with the next
  // one.
  _saveData->currentProductId = _currentPackage != nullptr ? _currentPackage->productId : std::string();
  // Raised only for a fresh pick, not when a stored choice is restored or when nothing is
  // available.
  if (_currentPackage != nullptr) OnPackageChanged.Invoke(_currentPackage);
}

const EquipmentPackageData* EquipmentPackageManager::GetCurrentPackage() {
  RefreshWindow();
  EnsureCurrentPackageSelected();
  return _currentPackage;
}

bool EquipmentPackageManager::IsIconActive() {
  // Tested before the refresh, so a switched-off offer neither rolls its window nor saves.
  if (!IsPlatformAllowed()) return false;
  RefreshWindow();
  EnsureCurrentPackageSelected();
  return IsWithinActiveWindow() && _currentPackage != nullptr && CanPurchase(_currentPackage);
}

// Does not roll the window or ask whether it is active, so it can answer true during a cooldown.
bool EquipmentPackageManager::HasPurchasablePackage() {
  EnsureCurrentPackageSelected();
  return CanPurchase(_currentPackage);
}

bool EquipmentPackageManager::ShouldShowPopup(bool isAfterFailure) {
  if (!IsPlatformAllowed()) return false;
  RefreshWindow();
  if (!IsWithinActiveWindow()) return false;
  EnsureCurrentPackageSelected();
  if (_currentPackage == nullptr) return false;
  // While no popup start is recorded, the popup is due at once, without a draw and whether or not
  // a battle was lost.
  if (_saveData->lastPopupStartBinary == 0) return true;
  if (!isAfterFailure) return false;
  engine::Random& random = _random != nullptr ? *_random : engine::Random::Shared();
  // The random source is drawn from only on this last path, after a failure with an earlier popup
  // on record, so the other paths leave an injected source's sequence untouched.
  return random.Range(0.0f, 1.0f) <= POPUP_CHANCE_AFTER_FAILURE;
}

void EquipmentPackageManager::MarkPopupShown() {
  _saveData->MarkPopupShown();
  SaveAsync();
}

// ---- purchase ----

bool EquipmentPackageManager::HandlePurchaseComplete(const std::string& productId) {
  const EquipmentPackageData* package = GetPackage(productId);
  if (package == nullptr) {
    RLog::LogError(std::string(kEquipmentPackageLog) + "구매 처리 실패 - 알 수 없는 상품: " + productId);
    return false;
  }
  EquipmentManager* equipment = FindManagerQuietly<EquipmentManager>();
  if (equipment == nullptr) {
    RLog::LogError(std::string(kEquipmentPackageLog) + "EquipmentManager가 없어 구매를 지급할 수 없습니다: " + productId);
    return false;
  }
  // Every piece is made first, so a piece that cannot be made grants nothing.
  std::vector<EquipmentManager::EquipmentPtr> pieces;
  for (size_t i = 0; i < package->equipmentTypes.size(); ++i) {
    EquipmentManager::EquipmentPtr piece =
        equipment->CreateEquipment(package->equipmentRaritys[i], package->equipmentTypes[i], package->equipmentTiers[i]);
    if (!piece) {
      RLog::LogError(std::string(kEquipmentPackageLog) + "장비 생성 실패 - 지급하지 않습니다: " + productId);
      return false;
    }
    pieces.push_back(std::move(piece));
  }
  std::vector<PackageRewardLine> lines;
  // A currency type of -1 means the package has no currency part; GrantAll then receives an empty
  // list and the equipment alone is given.
  if (static_cast<int32_t>(package->currencyType) != -1 && package->amount > 0)
    lines.push_back({static_cast<int32_t>(package->currencyType), package->amount, 0});
  std::optional<PackageGrantResult> granted = PackageGrant::GrantAll(lines, "GrantRewards", kEquipmentPackageLog);
  // The created pieces are not in the inventory yet, so a refused grant leaves here without having
  // added any of them.
  if (!granted) return false;
  std::vector<Equipment> grantedPieces;
  for (Equipment& generated : granted->generatedEquipment) grantedPieces.push_back(std::move(generated));
  for (const EquipmentManager::EquipmentPtr& piece : pieces) {
    equipment->AddToInventory(piece, false);
    // The popup list takes a copy of each piece, while the inventory is given the shared pointer.
    grantedPieces.push_back(*piece);
  }
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui != nullptr && (!granted->rewards.empty() || !granted->grantedChips.empty() || !grantedPieces.empty())) {
    if (auto* popup = ui->Show<RewardClaimPopupUI>())
      popup->ShowAlreadyClaimedRewards(granted->rewards, granted->grantedChips, grantedPieces,
                                       LocalizationManager::GetLocalizedText("purchase_completed"));
  }
  // Counted before the next package is searched for, because that one may be unlocked by this
  // purchase. If B names A as its predecessor, buying A raises its count from 0 to 1, and B can be
  // picked in the very next line.
  _saveData->IncrementPurchase(productId);
  _currentPackage = FindNextAvailablePackage(productId);
  _saveData->currentProductId = _currentPackage != nullptr ? _currentPackage->productId : std::string();
  // Queued once the record holds both the new count and the next choice, so the two are stored
  // together.
  PackageGrant::QueueSaveBatch(ESaveDataType::EquipmentPackage, _saveData);
  OnPackagePurchased.Invoke(productId);
  // Raised even when no package is left, so listeners must accept null here, unlike the call in
  // EnsureCurrentPackageSelected.
  OnPackageChanged.Invoke(_currentPackage);
  return true;
}

void EquipmentPackageManager::SaveAsync() {
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  // Without a save manager the change stays in memory only.
  if (store == nullptr) return;
  try {
    store->SaveDataAsync(ESaveDataType::EquipmentPackage, _saveData).Forget();
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kEquipmentPackageLog) + "세이브 실패: " + e.what());
  }
}

}  // namespace game
