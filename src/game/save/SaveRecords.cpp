/*
 * Implements the record operations that go beyond plain storage: purchase counting, time stamping,
 * unit and card lookups, and sale windows. Entries sit in vectors searched from the front, so the
 * first match decides; counts with no entry read as zero, and the methods that add append what is
 * missing. Times are stored in DateTime's binary form and decoded with a check, since a stored
 * value may not be a valid time.
 */
#include "game/save/SaveRecords.h"

#include <algorithm>

#include "game/core/managers/Managers.h"
#include "game/core/util/RLog.h"
#include "game/server/time/ServerTimeManager.h"

namespace game {

namespace {

// The unscaled server time through the root object, else the device's UTC time. A server clock
// that has not synced yet has no time (it reads 0001-01-01), so the device's clock stands in.
engine::DateTime CurrentTime() {
  // The three conditions are tested in order, each needed by the next: a root object, its time
  // manager, then a synced clock. Failing one falls through to the device clock.
  if (Managers* root = Managers::Instance())
    if (auto* time = root->GetManager<ServerTimeManager>(); time != nullptr && time->IsServerTimeSynced())
      return time->NowUnscaled();
  return engine::DateTime::UtcNow();
}

}  // namespace

// The stamp marks the period a count belongs to. With count 3 at stamp 10, a purchase at 10 gives
// 4, while one at 11 restarts at 1 and overwrites the old period.
void CountPurchase(std::vector<ShopPurchaseEntry>& entries, int32_t itemId, int64_t current) {
  auto it = std::find_if(entries.begin(), entries.end(), [&](const ShopPurchaseEntry& e) { return e.itemId == itemId; });
  if (it == entries.end()) {
    entries.push_back({itemId, 1, current});
    return;
  }
  if (it->stamp == current) {
    // A negative stored count is raised to zero first, so -2 becomes 1 and not -1.
    it->count = std::max(it->count, 0) + 1;
  } else {
    it->stamp = current;
    it->count = 1;
  }
}

int32_t PurchaseCount(const std::vector<ShopPurchaseEntry>& entries, int32_t itemId, int64_t current) {
  for (const ShopPurchaseEntry& entry : entries)
    if (entry.itemId == itemId) return entry.CountFor(current);
  return 0;
}

StageClearRecord::StageClearRecord(int32_t stageId, float healthPercentage, bool perfect, bool firstClear)
    : stageID(stageId),
      baseHealthPercentage(healthPercentage),
      isPerfectClear(perfect),
      clearTime(CurrentTime().ToBinary()),
      isFirstClear(firstClear) {}

// The expiry moment itself counts as expired: with expiry at tick 1000, 999 is false and 1000
// true. A stored time that cannot be decoded gives false, so such a frame does not expire.
bool TimedProfileFrameSaveData::IsExpired(engine::DateTime time) const {
  auto expiry = engine::DateTime::TryFromBinary(expirationTime);
  return expiry && time.Ticks() >= expiry->Ticks();
}

LevelUpRecordSaveData::LevelUpRecordSaveData(const LevelUpRecord& record)
    : fromLevel(record.fromLevel),
      toLevel(record.toLevel),
      rewardGold(record.rewardGold),
      rewardGem(record.rewardGem),
      levelUpTime(record.levelUpTime.ToBinary()) {}

LevelUpRecord LevelUpRecordSaveData::ToLevelUpRecord() const {
  LevelUpRecord record;
  record.fromLevel = fromLevel;
  record.toLevel = toLevel;
  record.rewardGold = rewardGold;
  record.rewardGem = rewardGem;
  // An undecodable time leaves the record's default in place; the levels and rewards are still
  // returned.
  if (auto time = engine::DateTime::TryFromBinary(levelUpTime)) record.levelUpTime = *time;
  return record;
}

// lastPlayTime copies firstPlayTime so both hold the same instant from one clock read. This relies
// on firstPlayTime being declared first, as members initialize in declaration order.
HordeThemeProgressSaveData::HordeThemeProgressSaveData(int32_t theme, int32_t highestStage)
    : themeNumber(theme),
      highestStageID(highestStage),
      firstPlayTime(engine::DateTime::UtcNow().ToBinary()),
      lastPlayTime(firstPlayTime) {}

// An equipped unit ranks at least 1, even with no rank entry. A stored 0 gives 1 when equipped and
// 0 otherwise; a stored 3 gives 3 either way.
int32_t ArkSaveDataType::GetUnitRank(int32_t unitType) const {
  const bool equipped = std::any_of(equippedUnits.begin(), equippedUnits.end(),
                                    [&](const ArkUnitSlotData& slot) { return slot.unitType == unitType; });
  for (const ArkUnitRankData& entry : unitRanks) {
    if (entry.unitType != unitType) continue;
    return entry.rank < 1 && equipped ? 1 : entry.rank;
  }
  return equipped ? 1 : 0;
}

// A lookup can grow the record: an unknown unit gets a new configuration at rank level 1. The
// reference points into the vector, so a later call that adds another unit may invalidate it.
ArkUnitConfiguration& ArkSaveDataType::GetUnitConfiguration(int32_t unitType) {
  for (ArkUnitConfiguration& configuration : unitConfigurations)
    if (configuration.unitType == unitType) return configuration;
  ArkUnitConfiguration created;
  created.unitType = unitType;
  created.unlockedRankLevel = 1;
  unitConfigurations.push_back(created);
  return unitConfigurations.back();
}

int32_t ArkSaveDataType::GetCardOwnedCount(int32_t cardId) const {
  for (const ArkCardOwnedEntry& entry : ownedCards)
    if (entry.cardId == cardId) return entry.count;
  return 0;
}

// Keeps two lists in step: ownedCards holds the amounts, ownedCardIds lists each added id once.
// The amount is added unclamped, and even 0 creates the entry and registers the id.
void ArkSaveDataType::AddCard(int32_t cardId, int32_t amount) {
  auto it = std::find_if(ownedCards.begin(), ownedCards.end(), [&](const ArkCardOwnedEntry& e) { return e.cardId == cardId; });
  if (it == ownedCards.end()) {
    ownedCards.push_back({cardId, 0});
    // push_back may reallocate and invalidate the old iterator, so it is taken again from the new
    // end.
    it = ownedCards.end() - 1;
  }
  it->count += amount;
  if (std::find(ownedCardIds.begin(), ownedCardIds.end(), cardId) == ownedCardIds.end()) ownedCardIds.push_back(cardId);
}

namespace {

// The purchase counts of a package record: the first entry of a product id holds its count.
template <class Entries, class Entry>
int32_t CountOf(const Entries& entries, int32_t Entry::*count, const std::string& productId) {
  for (const Entry& entry : entries)
    if (entry.productId == productId) return entry.*count;
  return 0;
}

// Entry is deduced from the member pointer, which lets package records with differently named
// counters share this code. A first purchase appends an entry with count 1.
template <class Entries, class Entry>
void AddPurchase(Entries& entries, int32_t Entry::*count, const std::string& productId) {
  for (Entry& entry : entries) {
    if (entry.productId == productId) {
      ++(entry.*count);
      return;
    }
  }
  Entry added;
  added.productId = productId;
  added.*count = 1;
  entries.push_back(std::move(added));
}

}  // namespace

int32_t GemPackageSaveData::GetPurchaseCount(const std::string& productId) const {
  if (productId.empty()) return 0;
  return CountOf(purchaseEntries, &GemPackagePurchaseEntry::count, productId);
}

void GemPackageSaveData::IncrementPurchase(const std::string& productId) {
  // Mirrors the check in GetPurchaseCount, so an empty id neither creates an entry nor reads one.
  if (productId.empty()) return;
  AddPurchase(purchaseEntries, &GemPackagePurchaseEntry::count, productId);
}

void GemPackageSaveData::SetWindow(engine::DateTime start, engine::DateTime end) {
  startTimeBinary = start.ToBinary();
  endTimeBinary = end.ToBinary();
  // Clearing the mark drops the popup state of the previous window, even when the same window is
  // set again. Purchase counts are kept.
  popupShownWindowStart = 0;
}

int32_t EquipmentPackageSaveData::GetPurchaseCount(const std::string& productId) const {
  return CountOf(purchaseDataList, &EquipmentPackagePurchaseData::purchaseCount, productId);
}

void EquipmentPackageSaveData::IncrementPurchase(const std::string& productId) {
  AddPurchase(purchaseDataList, &EquipmentPackagePurchaseData::purchaseCount, productId);
}

void EquipmentPackageSaveData::SetWindow(engine::DateTime start, engine::DateTime end) {
  startTimeBinary = start.ToBinary();
  endTimeBinary = end.ToBinary();
}

// Only logs; leaving the entry out is up to the caller.
void LogSkippedSaveEntry(const std::string& path, const engine::json::JsonError& error) {
  RLog::LogError("[SaveDataManager] 읽을 수 없는 저장 항목을 건너뜀 (" + path + "): " + error.ToString());
}

}  // namespace game
