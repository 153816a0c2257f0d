/*
 * Sells unit levels against price rows that are grouped by unit and cached at start-up. The level
 * getter combines the stored map with the content lock, and the affordability, maximum, save and
 * purchase paths read levels through it. A purchase runs in a fixed order: check, pay, store the
 * level, log, save, open the popup, announce; the plain and the coroutine entry share these steps.
 * Saving and loading work by position in UPGRADEABLE_UNITS, so that array, the parameter order and
 * the record mapping have to change together.
 */
#include "game/meta/upgrades/UnitUpgradeManager.h"

#include <algorithm>
#include <exception>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/heroes/kit/UnitDataAssets.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/upgrades/CardUnlockPopupRequest.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/SaveDataManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"

namespace game {

REGISTER_MANAGER(UnitUpgradeManager);

engine::Task<> UnitUpgradeManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  // try_emplace leaves an existing entry alone, so levels already loaded survive this step and
  // only the units without one start at 1.
  for (EUnitType unit : UPGRADEABLE_UNITS) _unitLevels.try_emplace(unit, 1);
  _currencyManager = GetManager<CurrencyManager>();
  _resourceManager = GetManager<ResourceManager>();
  _contentUnlockManager = GetManager<ContentUnlockManager>();
  if (_currencyManager == nullptr || _resourceManager == nullptr || _contentUnlockManager == nullptr) {
    // Without its neighbours no row loads and no unit can be upgraded; the start-up still goes on.
    RLog::LogError(std::string("[UnitUpgradeManager] 필요한 매니저가 없어 업그레이드 데이터 없이 초기화합니다:") +
                   (_currencyManager == nullptr ? " CurrencyManager" : "") +
                   (_resourceManager == nullptr ? " ResourceManager" : "") +
                   (_contentUnlockManager == nullptr ? " ContentUnlockManager" : ""));
  } else {
    LoadUpgradeData();
  }
  co_await BaseService::InitializeAsync();
}

// The getters still answer afterwards, but differently: without the unlock manager no unit counts
// as locked, the emptied map reads as level 1, and without rows each unit is at its maximum and
// refuses an upgrade.
void UnitUpgradeManager::Cleanup() {
  _unitLevels.clear();
  _upgradeDataCache.clear();
  _currencyManager = nullptr;
  _resourceManager = nullptr;
  _contentUnlockManager = nullptr;
  BaseService::Cleanup();
}

// Splits the folder's rows by their unitType. A unit without rows gets no cache entry, which the
// lookups report as null or an empty list. An exception is logged and ends the loading, but units
// cached before it keep their rows.
void UnitUpgradeManager::LoadUpgradeData() {
  try {
    BaseUpgradeDataSO::RegisterAssetLoader();
    auto rows = _resourceManager->LoadAllResourcesInFolder<BaseUpgradeDataSO>(BaseUpgradeDataSO::FOLDER);
    if (rows.empty()) return;
    for (EUnitType unit : UPGRADEABLE_UNITS) {
      std::vector<std::shared_ptr<const BaseUpgradeDataSO>> own;
      for (const auto& row : rows) {
        if (row && row->unitType == unit) own.push_back(row);
      }
      if (own.empty()) continue;
      // The sort is stable, so two rows with the same level keep their loaded order, and
      // GetUpgradeData, which takes the first match, returns the earlier one.
      std::stable_sort(own.begin(), own.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
      // Only the pointer type is widened to the generic asset here; the row objects are shared,
      // not copied.
      _upgradeDataCache[unit] = std::vector<AssetRef>(own.begin(), own.end());
    }
  } catch (...) {
    RLog::LogError("Failed to load upgrade data: " + RLog::MessageOf(std::current_exception()));
  }
}

// Without the unlock manager nothing counts as locked.
bool UnitUpgradeManager::IsLocked(EUnitType unitType) const {
  return _contentUnlockManager != nullptr && !_contentUnlockManager->IsUnitUnlocked(unitType);
}

// The lock hides the stored level without erasing it: a unit stored at 5 reads 0 while locked and
// 5 again once unlocked.
int32_t UnitUpgradeManager::GetUnitLevel(EUnitType unitType) const {
  if (IsLocked(unitType)) return 0;
  auto found = _unitLevels.find(unitType);
  return found == _unitLevels.end() ? 1 : found->second;
}

int32_t UnitUpgradeManager::TotalUpgradeSteps() const {
  int32_t sum = 0;
  for (EUnitType type : engine::EnumValues<EUnitType>()) {
    const int32_t level = GetUnitLevel(type);
    // Levels 1, 3 and 5 add 0, 2 and 4, so 6 in all. A locked unit's 0 has to be skipped, because
    // it would otherwise subtract one.
    if (level >= 2) sum += level - 1;
  }
  return sum;
}

// The list is a copy, so it stays valid when the cache is cleared; the rows in it are shared.
std::vector<UnitUpgradeManager::AssetRef> UnitUpgradeManager::GetAllUpgradeData(EUnitType unitType) const {
  auto found = _upgradeDataCache.find(unitType);
  return found == _upgradeDataCache.end() ? std::vector<AssetRef>{} : found->second;
}

UnitUpgradeManager::AssetRef UnitUpgradeManager::GetUpgradeData(EUnitType unitType, int32_t level) const {
  auto found = _upgradeDataCache.find(unitType);
  if (found == _upgradeDataCache.end()) return nullptr;
  for (const AssetRef& row : found->second) {
    if (UpgradeDataHelper::GetLevel(row) == level) return row;
  }
  return nullptr;
}

ECurrencyType UnitUpgradeManager::GetKitTypeForUnit(EUnitType unitType) {
  switch (unitType) {
    case EUnitType::Turret: return ECurrencyType::TurretKit;
    case EUnitType::Archon: return ECurrencyType::ArchonKit;
    case EUnitType::DrFrost: return ECurrencyType::DrFrostKit;
    case EUnitType::Marauder: return ECurrencyType::MarauderKit;
    case EUnitType::Templer: return ECurrencyType::TemplerKit;
    case EUnitType::Dragoon: return ECurrencyType::DragoonKit;
    case EUnitType::Vessel: return ECurrencyType::VesselKit;
    case EUnitType::Carrier: return ECurrencyType::CarrierKit;
    case EUnitType::Ninja: return ECurrencyType::NinjaKit;
    case EUnitType::Thor: return ECurrencyType::ThorKit;
    case EUnitType::AirMan: return ECurrencyType::AirManKit;
    // Units outside the eleven end here but never reach a payment: rows are cached only for
    // UPGRADEABLE_UNITS, and CanUpgradeUnit needs a row.
    default: return ECurrencyType::Gold;
  }
}

// Needs the row of the current level as well as the next one, so a stored level that the table
// does not know is refused even if a higher row exists.
bool UnitUpgradeManager::CanUpgradeUnit(EUnitType unitType) const {
  if (IsLocked(unitType)) return false;
  const int32_t level = GetUnitLevel(unitType);
  AssetRef next = GetUpgradeData(unitType, level + 1);
  if (!GetUpgradeData(unitType, level) || !next || _currencyManager == nullptr) return false;
  return UpgradeDataHelper::CanAfford(next, *_currencyManager, GetKitTypeForUnit(unitType));
}

// Means that nothing more can be bought now, not that the top was reached: a locked unit and a
// unit without a row for its level both answer true.
bool UnitUpgradeManager::IsMaxLevel(EUnitType unitType) const {
  if (IsLocked(unitType)) return true;
  AssetRef current = GetUpgradeData(unitType, GetUnitLevel(unitType));
  if (!current) return true;
  return UpgradeDataHelper::IsMaxLevel(current, GetAllUpgradeData(unitType));
}

bool UnitUpgradeManager::AreAllUnitsMaxLevel() const {
  if (!IsMaxLevel(EUnitType::Marine)) return false;
  // Locked units pass as being at their maximum, so they do not hold the answer back.
  for (EUnitType unit : UPGRADEABLE_UNITS) {
    if (!IsMaxLevel(unit)) return false;
  }
  return true;
}

// Must run only after SpendPrice succeeded, since nothing here can refuse or give money back. The
// costs are read again from the row merely to be reported in the message.
void UnitUpgradeManager::ApplyUpgrade(EUnitType unitType, int32_t level, const AssetRef& next, ECurrencyType kit) {
  const int32_t gold = UpgradeDataHelper::GetGoldCost(next);
  const int32_t kitCost = UpgradeDataHelper::GetKitCost(next);
  // Stored before the save and the message: BuildSaveData reads this map, and a listener that asks
  // for the level must get the new one.
  _unitLevels[unitType] = level + 1;
  AnalyticsEventParams event(engine::Format("upgrade_{0}_{1}", engine::EnumToString(unitType), level + 1));
  event.WithAirbridgeAction("upgrade");
  AnalyticsEventLogger::LogEvent(event);
  SaveUnitData();
  OpenUnlockPopup(unitType, level + 1);
  Publish(unitType, level, level + 1, gold, kitCost, kit);
}

// The price of a level is paid whole or not at all: a refused kit gives the gold back, and the
// level stays.
static bool SpendPrice(CurrencyManager& wallet, int32_t gold, ECurrencyType kit, int32_t kitCost) {
  // Gold goes first, so a refusal at this point leaves nothing to undo.
  if (!wallet.SpendCurrency(ECurrencyType::Gold, gold, true)) return false;
  if (wallet.SpendCurrency(kit, kitCost, true)) return true;
  // With a price of 500 gold and 10 kits, a refused kit payment puts the 500 gold back.
  wallet.ModifyCurrency(ECurrencyType::Gold, gold, false, true, "UpgradeUnit");
  return false;
}

bool UnitUpgradeManager::UpgradeUnit(EUnitType unitType) {
  if (!CanUpgradeUnit(unitType)) return false;
  // The level and its row are fixed before the payment and handed on, so whatever the payment
  // triggers cannot change which level is bought.
  const int32_t level = GetUnitLevel(unitType);
  AssetRef next = GetUpgradeData(unitType, level + 1);
  if (!next) return false;
  const ECurrencyType kit = GetKitTypeForUnit(unitType);
  if (!UpgradeDataHelper::CanAfford(next, *_currencyManager, kit)) return false;
  if (!SpendPrice(*_currencyManager, UpgradeDataHelper::GetGoldCost(next), kit, UpgradeDataHelper::GetKitCost(next)))
    return false;
  ApplyUpgrade(unitType, level, next, kit);
  return true;
}

// Does the same as UpgradeUnit, but catches exceptions from the payment onwards and turns them
// into a logged false.
engine::Task<bool> UnitUpgradeManager::UpgradeUnitAsync(EUnitType unitType) {
  auto pin = PinForCoroutine();
  if (!CanUpgradeUnit(unitType)) co_return false;
  const int32_t level = GetUnitLevel(unitType);
  AssetRef next = GetUpgradeData(unitType, level + 1);
  if (!next) co_return false;
  const ECurrencyType kit = GetKitTypeForUnit(unitType);
  if (!UpgradeDataHelper::CanAfford(next, *_currencyManager, kit)) co_return false;
  bool failed = false;
  try {
    if (!SpendPrice(*_currencyManager, UpgradeDataHelper::GetGoldCost(next), kit, UpgradeDataHelper::GetKitCost(next)))
      co_return false;
    ApplyUpgrade(unitType, level, next, kit);
  } catch (...) {
    RLog::LogError("[UnitUpgradeManager] 업그레이드 실패: " + RLog::MessageOf(std::current_exception()));
    failed = true;
  }
  if (failed) co_return false;
  // The purchase is already stored and announced at this point; the wait only delays the true
  // result by a frame.
  co_await engine::NextFrame();
  co_return true;
}

// All parameters share one type, so a swapped pair compiles silently. The array below must list
// them in the order of UPGRADEABLE_UNITS.
void UnitUpgradeManager::LoadUnitLevels(int32_t archon, int32_t carrier, int32_t dragoon, int32_t drFrost,
                                        int32_t marauder, int32_t templer, int32_t turret, int32_t vessel,
                                        int32_t ninja, int32_t thor, int32_t airMan) {
  const std::array<int32_t, 11> levels = {archon, carrier, dragoon, drFrost, marauder, templer,
                                          turret, vessel, ninja, thor, airMan};
  // GetUnitLevelsForSave writes 0 for a locked unit; this lifts it to 1, the lowest level that has
  // a place in the ladder.
  for (size_t i = 0; i < UPGRADEABLE_UNITS.size(); ++i) _unitLevels[UPGRADEABLE_UNITS[i]] = std::max(levels[i], 1);
}

void UnitUpgradeManager::LoadUnitLevels(const UnitsSaveDataType& r) {
  LoadUnitLevels(r.archonLevel, r.carrierLevel, r.dragoonLevel, r.drFrostLevel, r.marauderLevel, r.templerLevel,
                 r.turretLevel, r.vesselLevel, r.ninjaLevel, r.thorLevel, r.airManLevel);
}

std::array<int32_t, 11> UnitUpgradeManager::GetUnitLevelsForSave() const {
  std::array<int32_t, 11> levels{};
  for (size_t i = 0; i < UPGRADEABLE_UNITS.size(); ++i) levels[i] = GetUnitLevel(UPGRADEABLE_UNITS[i]);
  return levels;
}

// Each index is a position in UPGRADEABLE_UNITS: l[3] is DrFrost and l[6] is Turret. Reordering
// that array without this mapping would store levels under the wrong unit.
std::shared_ptr<UnitsSaveDataType> UnitUpgradeManager::BuildSaveData() const {
  const std::array<int32_t, 11> l = GetUnitLevelsForSave();
  auto record = std::make_shared<UnitsSaveDataType>();
  record->archonLevel = l[0];
  record->carrierLevel = l[1];
  record->dragoonLevel = l[2];
  record->drFrostLevel = l[3];
  record->marauderLevel = l[4];
  record->templerLevel = l[5];
  record->turretLevel = l[6];
  record->vesselLevel = l[7];
  record->ninjaLevel = l[8];
  record->thorLevel = l[9];
  record->airManLevel = l[10];
  return record;
}

// A missing store or a blocked save ends quietly, and the new level then lives only in memory. The
// save is not awaited, so its outcome does not reach the purchase.
void UnitUpgradeManager::SaveUnitData() {
  try {
    auto* store = GetManager<SaveDataManager>();
    if (store == nullptr || store->IsSavingBlocked()) return;
    store->SaveDataAsync(ESaveDataType::Units, BuildSaveData()).Forget();
  } catch (...) {
    RLog::LogError("[UnitUpgradeManager] 유닛 데이터 저장 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void UnitUpgradeManager::ResetToDefaultLevels() {
  // All levels are reset before the first message goes out, so a listener that looks at another
  // unit does not see an old level.
  for (EUnitType unit : UPGRADEABLE_UNITS) _unitLevels[unit] = 1;
  for (EUnitType unit : UPGRADEABLE_UNITS) Publish(unit, 2, 1, 0, 0, GetKitTypeForUnit(unit));
}

void UnitUpgradeManager::OpenUnlockPopup(EUnitType unitType, int32_t newLevel) {
  auto* cards = FindManagerQuietly<CardManager>();
  if (cards == nullptr) return;
  std::vector<std::shared_ptr<CardDataSO>> unlocked;
  for (const auto& card : cards->GetUnitUnlockableCards(unitType)) {
    // The match is exact, so going from 3 to 4 lists cards with limit 4 and does not show those
    // with limit 3 again.
    if (card && card->unitLevelLimit == newLevel) unlocked.push_back(card);
  }
  if (unlocked.empty()) return;
  ShowCardUnlockPopupNextFrameAsync(std::move(unlocked), GetUnitDisplayName(unitType)).Forget();
}

// Falls back to the built-in name when the resource manager, the path, the asset or its name is
// missing. A load that throws is swallowed, because the popup needs some name and the purchase
// must go on.
std::string UnitUpgradeManager::GetUnitDisplayName(EUnitType unitType) const {
  if (_resourceManager != nullptr && UnitDataAssets::PathOf(unitType) != nullptr) {
    try {
      auto facts = UnitDataAssets::Load(*_resourceManager, unitType);
      if (facts && !facts->unitName.empty()) return facts->unitName;
    } catch (...) {
    }
  }
  return GetDefaultUnitName(unitType);
}

std::string UnitUpgradeManager::GetDefaultUnitName(EUnitType unitType) {
  switch (unitType) {
    case EUnitType::Turret: return "터렛";
    case EUnitType::Archon: return "정화자";
    case EUnitType::DrFrost: return "눈사람";
    case EUnitType::Marauder: return "핵주먹";
    case EUnitType::Templer: return "사도";
    case EUnitType::Dragoon: return "거북이";
    case EUnitType::Vessel: return "지우개";
    case EUnitType::Carrier: return "우주모함";
    case EUnitType::Ninja: return "닌자";
    case EUnitType::Thor: return "토르";
    case EUnitType::AirMan: return "에어맨";
    default: return engine::EnumToString(unitType);
  }
}

// The one place that fills the message, for purchases and resets alike; a reset passes zero costs.
void UnitUpgradeManager::Publish(EUnitType unitType, int32_t previous, int32_t next, int32_t gold, int32_t kit,
                                 ECurrencyType kitType) {
  UnitUpgradeCompletedEventData message;
  message.UnitType = unitType;
  message.PreviousLevel = previous;
  message.NewLevel = next;
  message.GoldSpent = gold;
  message.KitSpent = kit;
  message.KitType = kitType;
  message.UpdateTimestamp();
  MessageBroker().PublishSafe(message);
}

}  // namespace game
