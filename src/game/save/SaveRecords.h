/*
 * Carries game state between parsed JSON and value structs: a read starts from a default-made
 * record and descends through its members, and a write walks the same field lists. Where a field
 * list is not enough (damaged list entries, an empty record, a pending reward, an old single-entry
 * layout), a JsonValue specialization takes over; it must be seen before its type is first used,
 * so namespace game closes and reopens around it. A member's name is its stored key: a rename
 * loses sight of values stored under the old one, and a new member must also be named in
 * VORDAN_JSON_FIELDS to be stored.
 */
#pragma once
// The save records: one plain struct per kind of stored state, each with its constructor
// defaults. A record's text is its fields in declaration order under their own names (the
// engine's JSON field scheme); reading starts from the defaults. Times are in the packed 64-bit
// date form (engine::DateTime::ToBinary) unless a field says otherwise.
//
// The entries of a feature's list are that feature's own types (the daily-quest, minion and relic
// entries in PlainDataRecords.h and ChipEquipmentRelicRecords.h, the gacha counters in
// GachaSaveEntries.h, the package purchases in PackageSaveEntries.h). Such a list is a
// SaveEntryList where one damaged entry must not cost the record around it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/DateTime.h"
#include "engine/util/Enum.h"
#include "engine/util/Json.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"
#include "game/data/PlainDataRecords.h"
#include "game/meta/gacha/GachaSaveEntries.h"
#include "game/meta/packages/PackageSaveEntries.h"
#include "game/meta/packages/EFreeRewardId.h"
#include "game/progress/tutorial/ETutorialStep.h"
#include "game/save/SerializableDictionary.h"
#include "game/server/records/StoredCurrencyCounts.h"
#include "game/social/rankings/RankingSnapshotPayloads.h"

namespace game {

using SaveEntryJson = engine::json::Json;

// A list of entries inside a record, written as a plain array of them. An element that does not
// read as an entry is logged and left out, so a damaged entry loses that entry and the rest of the
// record still loads; a value that is not an array at all fails the record as any field does.
template <class T>
struct SaveEntryList : std::vector<T> {
  using std::vector<T>::vector;
};

// The log line of a left-out entry: where it stood in the record and why it did not read.
void LogSkippedSaveEntry(const std::string& path, const engine::json::JsonError& error);

// 2025-09-22 00:00:00 UTC in the packed form: the horde dungeon's theme rotation starts here.
inline constexpr int64_t kThemeRotationBaseDate = 5250626978427387904;

// ---------------------------------------------------------------- entries of other features

struct CurrencyEntrySaveData {
  // Stored as a bare number, so saved amounts keep their meaning just as long as a currency's
  // number stays the same. The wallet's additionalCurrencies and the curtain call's pending reward
  // both hold this entry, so a field added here changes both texts.
  int32_t currencyType = 0;
  int32_t amount = 0;
  VORDAN_JSON_FIELDS(CurrencyEntrySaveData, currencyType, amount)
};

// Two sets of buff ids side by side, the daily one and the personal one, with a refresh date and a
// flag for each. An empty list does not by itself tell whether a set was filled, so the flag has
// to be kept in step with its list.
struct HordeDailyBuffSaveData {
  std::vector<int32_t> dailyBuffIds;
  int64_t lastRefreshDate = 0;
  bool isBuffDataLoaded = false;
  std::vector<int32_t> personalBuffIds;
  int64_t lastPersonalRefreshDate = 0;
  bool hasPersonalBuffs = false;
  VORDAN_JSON_FIELDS(HordeDailyBuffSaveData, dailyBuffIds, lastRefreshDate, isBuffDataLoaded, personalBuffIds,
                     lastPersonalRefreshDate, hasPersonalBuffs)
};

// Keyed by stageID inside HordeDungeonSaveDataType::stageHighScores. That list is a plain vector
// and does not keep stages unique, so code that adds a score has to look for the stage's entry
// first.
struct HordeStageScoreSaveData {
  int32_t stageID = 0;
  int32_t highScore = 0;
  VORDAN_JSON_FIELDS(HordeStageScoreSaveData, stageID, highScore)
};

// Kept apart from the high scores in a list of its own, so a stage can have an entry in one list
// and none in the other. Finding none here says nothing about the stage's score.
struct HordeStageMaxLevelSaveData {
  int32_t stageID = 0;
  int32_t maxReachedLevel = 0;
  VORDAN_JSON_FIELDS(HordeStageMaxLevelSaveData, stageID, maxReachedLevel)
};

// A record without fields of its own; its text is {}.
struct PlayerStatistics {};

}  // namespace game

// PlayerStatistics has no members to name in a field list, so its JSON handling is spelled out
// here. SystemSaveDataType holds the type as a member and therefore needs this to be declared
// before it.
template <>
struct engine::json::JsonValue<game::PlayerStatistics> {
  static bool Read(const Json& value, game::PlayerStatistics&, ReadContext& ctx) {
    // Null counts as an empty record and an object's members are ignored, so {"a":1} reads fine
    // and is written back as {}. A value of another kind, such as a number or an array, fails with
    // the name of its kind in the message.
    if (value.is_null() || value.is_object()) return true;
    return ctx.Fail(std::string("expected an object, got ") + KindName(value));
  }
  static Json Write(const game::PlayerStatistics&) { return Json::object(); }
};

// SaveEntryList is a type distinct from std::vector, which lets this handling be picked by type: a
// record opts in to skipping damaged entries by the way it declares its list. It stands ahead of
// GachaSaveDataType, the first record that uses such a list.
template <class T>
struct engine::json::JsonValue<game::SaveEntryList<T>> {
  static bool Read(const Json& value, game::SaveEntryList<T>& out, ReadContext& ctx) {
    // Null reads as an empty list and drops whatever out held before, instead of keeping it.
    if (value.is_null()) {
      out.clear();
      return true;
    }
    // Returns before out is touched, so a failed read leaves the caller's list as it was.
    if (!value.is_array()) return ctx.Fail(std::string("expected an array, got ") + KindName(value));
    // Entries gather here and move into out after the loop, so out goes from its old contents to
    // the new ones in one step and old and new entries do not mix.
    game::SaveEntryList<T> items;
    items.reserve(value.size());
    // Position in the stored array, which also advances past skipped elements so that a log line
    // points at the right one. With three elements of which the second is damaged, the result has
    // two items and the logged index is 1.
    std::size_t index = 0;
    for (const auto& element : value) {
      // A fresh default entry for each element: members missing from the text take their defaults,
      // and values from an element that failed halfway do not leak into the next one.
      T item{};
      // The element is read with an error of its own and not with ctx. Its failure thus stays out
      // of the surrounding read, which can go on and still succeed.
      JsonError error;
      if (ReadInto(element, item, &error)) {
        items.push_back(std::move(item));
      } else {
        // Puts the index on the path before Path() is asked for, so the log names the element and
        // not just the list. It is local to this branch, so a later element does not inherit the
        // index.
        PathScope scope(ctx, index);
        game::LogSkippedSaveEntry(ctx.Path(), error);
      }
      ++index;
    }
    out = std::move(items);
    return true;
  }
  // Written through the std::vector<T> base, so the text looks like that of an ordinary vector.
  // Entries left out on reading are no longer in the list, so the next write leaves them out of
  // the stored text as well.
  static Json Write(const game::SaveEntryList<T>& value) { return JsonValue<std::vector<T>>::Write(value); }
};

namespace game {

// The curtain call's mini-game reward that is not granted yet. Its contents are written out, so
// a pending reward survives a save; an empty object (what older builds wrote) reads as none.
struct CurtainCallPendingRewardData {
  std::vector<CurrencyEntrySaveData> currencyRewards;
  // Held as JSON and not as typed entries, so this record does not depend on the chip and
  // equipment types. Both lists start as an empty array, so a reward without chips or equipment
  // writes [] there.
  SaveEntryJson grantedChips = SaveEntryJson::array();
  SaveEntryJson grantedEquipments = SaveEntryJson::array();
  int32_t pointReward = 0;
  int32_t bonus = 0;
  bool isRoulette = false;
  bool isRandom = false;
  int32_t rouletteType = 0;
  // JSON as well, but without an array to start from, unlike the two granted lists. Code that uses
  // baseEntry or finalEntry has to check that a value was put there.
  SaveEntryJson baseEntry;
  SaveEntryJson finalEntry;
  VORDAN_JSON_FIELDS(CurtainCallPendingRewardData, currencyRewards, grantedChips, grantedEquipments, pointReward, bonus,
                     isRoulette, isRandom, rouletteType, baseEntry, finalEntry)
};

}  // namespace game

// A pending reward: none is written as {} and {} (or null) reads as none.
template <>
struct engine::json::JsonValue<std::shared_ptr<game::CurtainCallPendingRewardData>> {
  static bool Read(const Json& value, std::shared_ptr<game::CurtainCallPendingRewardData>& out, ReadContext& ctx) {
    // This test has to come before the field read. Otherwise {} would turn into a reward object
    // full of defaults, and "no reward" would come back from a save as a reward of nothing.
    if (value.is_null() || (value.is_object() && value.empty())) {
      out = nullptr;
      return true;
    }
    // Reads into a new object and hands it over once the whole reward has read. If a member fails,
    // out still points to what it had before.
    auto reward = std::make_shared<game::CurtainCallPendingRewardData>();
    if (!JsonValue<game::CurtainCallPendingRewardData>::Read(value, *reward, ctx)) return false;
    out = std::move(reward);
    return true;
  }
  // A reward that exists writes its members even when they are all at their defaults, so its text
  // is not {} and cannot be taken for none when it is read back.
  static Json Write(const std::shared_ptr<game::CurtainCallPendingRewardData>& value) {
    return value ? JsonValue<game::CurtainCallPendingRewardData>::Write(*value) : Json::object();
  }
};

namespace game {

// ---------------------------------------------------------------- records of other features

// A player's public ranking snapshot ("rankingprofile"): what other players see in the ranking
// detail view. Every list is written, empty when there is nothing to list.
// The gear records (equipment, chips, enhancements) are in RankingSnapshotPayloads.h.

// One owned skin and its rank (hero, weapon, unit and Vordan skins alike).
struct RankingOwnedSkinPayload {
  int32_t skinId = 0;
  // Starts at 0 here, while the saved unlocks (UnlockedSkinSaveData and the Vordan and unit ones)
  // start at rank 1. Whoever fills the snapshot has to copy the rank over and not rely on the
  // default.
  int32_t rank = 0;
  VORDAN_JSON_FIELDS(RankingOwnedSkinPayload, skinId, rank)
};
using RankingOwnedUnitSkinPayload = RankingOwnedSkinPayload;
using RankingOwnedVordanSkinPayload = RankingOwnedSkinPayload;

// The snake-case names are the keys in the snapshot's text, so renaming a field to the style of
// the other records would change that text. Each skin kind appears twice, as bare ids and as ids
// with ranks; these are separate lists, so code that fills the snapshot must keep the two in step.
struct RankingProfileSnapshotData {
  int32_t highest_normal_stage_id = 0;
  int32_t highest_elite_stage_id = 0;
  int32_t atk = 0;
  int32_t equipped_weapon_skin_id = 0;
  int32_t equipped_hero_skin_id = 0;
  std::vector<RankingEquippedEquipmentPayload> equipped_equipments;
  std::vector<RankingEquippedChipPayload> equipped_chips;
  std::vector<RankingEquipmentEnhancementPayload> equipment_enhancements;
  std::vector<int32_t> owned_hero_skins;
  std::vector<int32_t> owned_weapon_skins;
  std::vector<int32_t> owned_unit_skins;
  std::vector<int32_t> owned_vordan_skins;
  std::vector<RankingOwnedSkinPayload> owned_hero_skins_detailed;
  std::vector<RankingOwnedSkinPayload> owned_weapon_skins_detailed;
  std::vector<RankingOwnedUnitSkinPayload> owned_unit_skins_detailed;
  std::vector<RankingOwnedVordanSkinPayload> owned_vordan_skins_detailed;
  int32_t level = 0;
  int32_t exp = 0;
  VORDAN_JSON_FIELDS(RankingProfileSnapshotData, highest_normal_stage_id, highest_elite_stage_id, atk,
                     equipped_weapon_skin_id, equipped_hero_skin_id, equipped_equipments, equipped_chips,
                     equipment_enhancements, owned_hero_skins, owned_weapon_skins, owned_unit_skins,
                     owned_vordan_skins, owned_hero_skins_detailed, owned_weapon_skins_detailed,
                     owned_unit_skins_detailed, owned_vordan_skins_detailed, level, exp)
};

// Both counter lists skip damaged entries, so one bad counter does not cost the others or
// lastAdGachaResetDate. The affected gacha then simply has no entry, which look-ups must be ready
// for.
struct GachaSaveDataType {
  SaveEntryList<GachaProgressSaveData> gachaProgressCounts;
  SaveEntryList<DailyAdGachaSaveData> dailyAdGachaCounts;
  int64_t lastAdGachaResetDate = 0;
  VORDAN_JSON_FIELDS(GachaSaveDataType, gachaProgressCounts, dailyAdGachaCounts, lastAdGachaResetDate)
};

// Purchases keyed by product id. The pointer GetPurchaseData returns leads into purchaseDataList,
// so it must not be kept across a change of the list. An update moves the product to the end:
// updating A in [A, B] gives [B, A], so nothing should rely on the order.
struct NewbiePackageSaveData {
  SaveEntryList<NewbiePackagePurchaseData> purchaseDataList;

  // The first entry of the product (exact match), or none.
  NewbiePackagePurchaseData* GetPurchaseData(const std::string& productId);
  // Lets const code such as IsPurchased look up an entry without the right to change it.
  const NewbiePackagePurchaseData* GetPurchaseData(const std::string& productId) const;
  // Having an entry is what counts as purchased; the values inside the entry are not looked at.
  bool IsPurchased(const std::string& productId) const { return GetPurchaseData(productId) != nullptr; }
  // Removes the product's entry, if any, and appends this one.
  void AddOrUpdatePurchaseData(const NewbiePackagePurchaseData& entry);
  VORDAN_JSON_FIELDS(NewbiePackageSaveData, purchaseDataList)
};

// Unlike the newbie record, a second add for a product keeps the first entry, so the original
// purchase time survives. The two popup lists are independent of each other and of the purchases:
// a product can be in one and not in the other.
struct ClearPackageSaveData {
  SaveEntryList<ClearPackagePurchaseData> purchaseDataList;
  std::vector<std::string> shownUnlockPopupProductIds;
  std::vector<std::string> shownHighTierForcedPopupProductIds;

  // Product ids match by exact text; none of these saves (the manager saves after each change).
  const ClearPackagePurchaseData* GetPurchaseData(const std::string& productId) const;
  bool IsPurchased(const std::string& productId) const { return GetPurchaseData(productId) != nullptr; }
  // Appends the entry unless the product has one (whose time stays).
  void AddPurchaseData(const ClearPackagePurchaseData& entry);
  bool HasShownUnlockPopup(const std::string& productId) const;
  void MarkUnlockPopupShown(const std::string& productId);
  bool HasShownHighTierForcedPopup(const std::string& productId) const;
  void MarkHighTierForcedPopupShown(const std::string& productId);
  VORDAN_JSON_FIELDS(ClearPackageSaveData, purchaseDataList, shownUnlockPopupProductIds,
                     shownHighTierForcedPopupProductIds)
};

// One sale window at a time, with purchase counts per product id. SetWindow changes just the two
// times, so code that opens a new window must itself deal with currentProductId, hasActivated and
// the counts of earlier windows.
struct EquipmentPackageSaveData {
  int64_t startTimeBinary = 0;
  int64_t endTimeBinary = 0;
  // The start of the window in which the popup was last shown, not the time of showing. Comparing
  // it with startTimeBinary makes the popup due again as soon as a window with another start is
  // set, with nothing to reset.
  int64_t lastPopupStartBinary = 0;
  std::string currentProductId;
  bool hasActivated = false;
  SaveEntryList<EquipmentPackagePurchaseData> purchaseDataList;

  // Product ids match by exact text; none of these saves (the manager saves after each change).
  // The count of the first entry of the id, 0 without one.
  int32_t GetPurchaseCount(const std::string& productId) const;
  // One more on the first entry of the id, or a new entry of 1.
  void IncrementPurchase(const std::string& productId);
  // The window's start and end in the packed date-time form; nothing else changes.
  void SetWindow(engine::DateTime start, engine::DateTime end);
  // With a start of 100 this stores 100, and IsPopupShownForCurrentWindow is true; once SetWindow
  // moves the start to 200 it is false again. Without a window this stores 0, and the check stays
  // false because it rules out a start of 0.
  void MarkPopupShown() { lastPopupStartBinary = startTimeBinary; }
  // True once the popup was shown in the window that is set (never without a window).
  bool IsPopupShownForCurrentWindow() const { return startTimeBinary != 0 && startTimeBinary == lastPopupStartBinary; }
  VORDAN_JSON_FIELDS(EquipmentPackageSaveData, startTimeBinary, endTimeBinary, lastPopupStartBinary, currentProductId,
                     hasActivated, purchaseDataList)
};

// The lists are what is stored; the three maps are a second view of them for look-ups. Code that
// changes a list directly has to call RebuildCache afterwards, or look-ups go on answering from
// the old maps. Look-ups such as IsUnlocked and IsPurchased are not const because the first of
// them may have to build the maps.
struct LimitedPackageSaveData {
  SaveEntryList<LimitedPackageUnlockData> unlockDataList;
  SaveEntryList<LimitedPackagePurchaseData> purchaseDataList;
  std::vector<std::string> shownUnlockPopupProductIds;
  int32_t totalStageFailCount = 0;
  SaveEntryList<LimitedPackageExpiredFailData> expiredFailDataList;
  bool deferredLimitedPackagePopup = false;

  // The operations over the record (defined with the limited packages, LimitedPackageRecords.cpp).
  // The look-up caches (product id -> entry) are never saved; an operation that reads them
  // rebuilds all three from the lists when one is missing. Entries without a product id are
  // ignored, and each list keeps one entry per product id. None of these saves.
  void RebuildCache();
  void EnsureCacheInitialized();
  // Hands back a copy, so changing the result leaves the record alone. A changed entry has to be
  // put back with AddUnlockData.
  std::optional<LimitedPackageUnlockData> GetUnlockData(const std::string& productId);
  bool IsUnlocked(const std::string& productId);
  void AddUnlockData(const LimitedPackageUnlockData& entry);
  void RemoveUnlockData(const std::string& productId);
  bool IsPurchased(const std::string& productId);
  void AddPurchaseData(const LimitedPackagePurchaseData& entry);
  // Const, unlike the unlock and purchase look-ups: the shown ids are a plain list without a map,
  // so there is no cache to build first.
  bool HasShownUnlockPopup(const std::string& productId) const;
  void MarkUnlockPopupShown(const std::string& productId);
  void ClearUnlockPopupShown(const std::string& productId);
  void IncrementTotalFailCount() { ++totalStageFailCount; }
  int32_t GetTotalFailCount() const { return totalStageFailCount; }
  // Takes the value as given, without a lower or upper bound; passing 0 starts the count over.
  void SetTotalFailCount(int32_t value) { totalStageFailCount = value; }
  bool IsDeferredPopup() const { return deferredLimitedPackagePopup; }
  void SetDeferredPopup(bool value) { deferredLimitedPackagePopup = value; }
  // The cache behind this keeps just the number per product id, whereas the unlock and purchase
  // caches keep whole entries.
  int32_t GetExpiredFailCount(const std::string& productId);
  void SetExpiredFailCount(const std::string& productId, int32_t count);
  void ClearExpiredFailCount(const std::string& productId);
  // The unlock entries in list order (entries that do not read are skipped).
  std::vector<LimitedPackageUnlockData> UnlockEntries() const;
  // True once all three maps exist, even if they are empty: std::optional tells whether a map was
  // built, not whether it has entries. With two built and one missing this is false, which calls
  // for a rebuild of all three.
  bool HasCache() const { return _unlockDataCache && _purchaseDataCache && _expiredFailCountCache; }

  // No value means not built yet, which is the state of a newly made record. The three caches are
  // not named in the field macro below, which is what keeps them out of the text. Copying the
  // record copies built maps along with the lists, so a copy can be used without a rebuild.
  std::optional<std::map<std::string, LimitedPackageUnlockData>> _unlockDataCache;
  std::optional<std::map<std::string, LimitedPackagePurchaseData>> _purchaseDataCache;
  std::optional<std::map<std::string, int32_t>> _expiredFailCountCache;
  VORDAN_JSON_FIELDS(LimitedPackageSaveData, unlockDataList, purchaseDataList, shownUnlockPopupProductIds,
                     totalStageFailCount, expiredFailDataList, deferredLimitedPackagePopup)
};

// A named slot whose contents are payload texts by key. The slot does not look inside a payload
// beyond asking whether it is empty, so the meaning of the keys and texts rests with the code that
// fills them.
struct PresetSlot {
  int32_t slotIndex = 0;
  std::string presetName;
  int64_t createdTime = 0;
  int64_t modifiedTime = 0;
  SerializableDictionary<std::string, std::string> presetDataMap;
  VORDAN_JSON_FIELDS(PresetSlot, slotIndex, presetName, createdTime, modifiedTime, presetDataMap)

  // True when no entry holds a non-empty payload text.
  bool IsEmpty() const {
    // Name, index and times play no part in this. A map without entries and a map whose texts are
    // all empty both give true; the first text with at least one character ends the search with
    // false.
    for (const auto& [key, text] : presetDataMap)
      if (!text.empty()) return false;
    return true;
  }
  // A copy whose later changes leave this slot alone.
  PresetSlot DeepCopy() const { return *this; }
};

// The loadout presets: slots 0 to 2 unlocked, slot 0 active and none used in a new record. A
// stored list of unlocked slots replaces the default one.
struct PresetSaveDataType {
  // Starts empty although three slots are unlocked, so an unlocked slot need not have a PresetSlot
  // yet. Find a slot by its slotIndex and not by its position in this vector, and be ready to find
  // none.
  std::vector<PresetSlot> presetSlots;
  std::vector<int32_t> unlockedSlotIndices{0, 1, 2};
  // -1 is not a slot index, so it has to be checked for before the value is used to find a slot.
  int32_t lastUsedSlotIndex = -1;
  int32_t activePresetIndex = 0;
  VORDAN_JSON_FIELDS(PresetSaveDataType, presetSlots, unlockedSlotIndices, lastUsedSlotIndex, activePresetIndex)
};

// ---------------------------------------------------------------- the catalogue

struct ShopPurchaseEntry;
// One purchase of `itemId` in a daily or season purchase list, counted under `current` (the day's
// packed date, or the season number).
void CountPurchase(std::vector<ShopPurchaseEntry>& entries, int32_t itemId, int64_t current);
// The purchases of `itemId` counted under `current`.
int32_t PurchaseCount(const std::vector<ShopPurchaseEntry>& entries, int32_t itemId, int64_t current);

// One item's purchases, tied by stamp to the period they belong to. An entry from an earlier
// period counts as 0 without having been reset, because CountFor compares stamps first. The
// aliases below are all this same type, so a field added here reaches the lists declared under
// each of them.
struct ShopPurchaseEntry {
  int32_t itemId = 0;
  // Holds for the period in stamp alone. With count 3 and stamp 7, CountFor(7) gives 3 and
  // CountFor(8) gives 0. A negative stored count gives 0 for its own period too, so a result below
  // 0 does not reach a caller.
  int32_t count = 0;
  // Either a packed date or a season number, with nothing in the entry to say which; that depends
  // on the list it is in. Ask a daily list with a date and a season list with a season number, or
  // the stamps will not match.
  int64_t stamp = 0;

  // The count of `stamp`: 0 when the entry counts another day or season.
  int32_t CountFor(int64_t current) const { return stamp == current ? (count < 0 ? 0 : count) : 0; }
  VORDAN_JSON_FIELDS(ShopPurchaseEntry, itemId, count, stamp)
};
using LRShopPurchaseEntry = ShopPurchaseEntry;
using BPShopPurchaseEntry = ShopPurchaseEntry;
using LMShopPurchaseEntry = ShopPurchaseEntry;
using LCShopPurchaseEntry = ShopPurchaseEntry;
using ArkEventShopPurchaseEntry = ShopPurchaseEntry;

// Claims per level, with a flag for each track, so a level's free reward can be taken first and
// its premium reward later on the same entry. Whether the premium track is open at all is kept in
// the event's own record, for example wrPassPremiumUnlocked.
struct PassRewardEntry {
  int32_t level = 0;
  bool freeClaimed = false;
  bool premiumClaimed = false;
  VORDAN_JSON_FIELDS(PassRewardEntry, level, freeClaimed, premiumClaimed)
};
using WRPassRewardEntry = PassRewardEntry;
using LRPassRewardEntry = PassRewardEntry;
using BPPassRewardEntry = PassRewardEntry;
using LMPassRewardEntry = PassRewardEntry;

// The curtain call's pass entry also records the paid track.
struct CCPassRewardEntry {
  // A struct of its own and not another alias of PassRewardEntry, so that the texts of the other
  // passes do not gain an iapClaimed member. Code written for PassRewardEntry does not accept this
  // type.
  int32_t level = 0;
  bool freeClaimed = false;
  bool premiumClaimed = false;
  bool iapClaimed = false;
  VORDAN_JSON_FIELDS(CCPassRewardEntry, level, freeClaimed, premiumClaimed, iapClaimed)
};

// Progress is kept per condition and not per quest, so quests that watch the same condition can
// share one count. Which quests were claimed is a separate list of quest ids in each event's
// record. The target is not stored here either.
struct ConditionProgressEntry {
  int32_t condition = 0;
  int32_t current = 0;
  VORDAN_JSON_FIELDS(ConditionProgressEntry, condition, current)
};
using CurtainCallConditionProgressEntry = ConditionProgressEntry;
using WRConditionProgressEntry = ConditionProgressEntry;
using LRConditionProgressEntry = ConditionProgressEntry;
using BPConditionProgressEntry = ConditionProgressEntry;
using LMConditionProgressEntry = ConditionProgressEntry;

// A new player starts at level 1 with everything else at 0. A date of 0 stands for nothing
// recorded yet, so it should not be used as a real day when working out how long ago the last
// login was.
struct PlayerSaveDataType {
  int32_t level = 1;
  int32_t exp = 0;
  int32_t cumulativeLoginDays = 0;
  int64_t lastLoginDate = 0;
  int64_t lastSaveTime = 0;
  int32_t totalGamePlayCount = 0;
  VORDAN_JSON_FIELDS(PlayerSaveDataType, level, exp, cumulativeLoginDays, lastLoginDate, lastSaveTime, totalGamePlayCount)
};

// The wallet ("currency"): the amounts it shares with the server's record (StoredCurrencyCounts,
// the unit kits among them), the stamina and double-reward state and the older amounts.
struct CurrencySaveDataType : StoredCurrencyCounts {
  // The base struct brings amounts such as gold and gem, and the macro below names base and own
  // fields in one list, whose order is the order of the text. An amount added to
  // StoredCurrencyCounts has to be named there as well, or the wallet's text goes without it.
  int32_t maxStamina = 30;
  int64_t lastStaminaUpdate = 0;
  int32_t dailyDoubleRewardCount = 0;
  int64_t lastDoubleRewardResetDate = 0;
  int32_t legendaryWeaponSkin = 0;
  int32_t rareWeaponSkin = 0;
  int32_t specialWeaponSkin = 0;
  int32_t legendaryHeroSkin = 0;
  int32_t rareHeroSkin = 0;
  int32_t specialHeroSkin = 0;
  int32_t legendarySpecialMaterial = 0;
  int32_t rareSpecialMaterial = 0;
  int32_t specialSpecialMaterial = 0;
  int32_t luckyDungeonEntrance = 0;
  // Amounts kept by currency number instead of in a field of their own, so one more currency can
  // be stored here without a change to the long field list below.
  std::vector<CurrencyEntrySaveData> additionalCurrencies;
  VORDAN_JSON_FIELDS(CurrencySaveDataType, gold, gem, stamina, maxStamina, lastStaminaUpdate, archonKit, carrierKit, dragoonKit, drFrostKit, marauderKit, templerKit, turretKit, vesselKit, marineKit, ninjaKit, thorKit, airManKit, dailyDoubleRewardCount, lastDoubleRewardResetDate, legendaryWeaponSkin, rareWeaponSkin, specialWeaponSkin, legendaryHeroSkin, rareHeroSkin, specialHeroSkin, legendarySpecialMaterial, rareSpecialMaterial, specialSpecialMaterial, rareGachaKey, epicGachaKey, armorKit, coreKit, helmetKit, shieldKit, shoesKit, weaponKit, vordanUncommon, vordanRare, vordanEpic, turretLegendarySkinA, archonLegendarySkinA, drFrostLegendarySkinA, marauderLegendarySkinA, templerLegendarySkinA, marineRankUpLegendary, weaponRankUpLegendary, unitRankUpLegendary, marineLegendarySkinA, marineLegendarySkinB, marineLegendarySkinC, marineLegendarySkinD, marineLegendarySkinE, marineMythicSkinA, marineMythicSkinB, marineMythicSkinC, marineMythicSkinD, weaponLegendarySkinA, weaponLegendarySkinB, weaponLegendarySkinC, weaponLegendarySkinD, weaponLegendarySkinE, weaponMythicSkinA, weaponMythicSkinB, weaponMythicSkinC, weaponMythicSkinD, marineSkinBox1, marineSkinBox2, marineSkinBox3, marineSkinBox4, unitSkinBox1, unitSkinBox2, unitSkinBox3, unitSkinBox4, weaponSkinBox1, weaponSkinBox2, weaponSkinBox3, weaponSkinBox4, carrierMythicSkinA, ninjaMythicSkinA, reforgeCurrency, refineCurrency, luckyDungeonEntrance, luckRandomEquipment, luckRandomChip, wasteLandCurrency, wasteLandWater, skinPassCurrency, additionalCurrencies)
};

// Attempts and failures are counted in separate entries and separate lists of the progress record.
// Neither is derived from the other, so a failed attempt has to be counted in both places.
struct StageAttemptCountSaveData {
  int32_t stageID = 0;
  int32_t attemptCount = 0;
  VORDAN_JSON_FIELDS(StageAttemptCountSaveData, stageID, attemptCount)
};

// One clear of a stage. The constructor takes no time but reads the clock itself, so the record
// has to be made when the clear happens and not later, for example when the game is saved.
struct StageClearRecord {
  int32_t stageID = 0;
  float baseHealthPercentage = 0.0f;
  bool isPerfectClear = false;
  int64_t clearTime = 0;
  bool isFirstClear = false;

  // Declaring the other constructor takes the implicit default one away, and reading from text
  // needs it, since a read starts from a default-made record. clearTime stays 0 until the stored
  // value comes in.
  StageClearRecord() = default;
  // Stamped with the unscaled server time once that clock has synced, else the device's UTC time.
  StageClearRecord(int32_t stageId, float healthPercentage, bool perfect, bool firstClear);
  VORDAN_JSON_FIELDS(StageClearRecord, stageID, baseHealthPercentage, isPerfectClear, clearTime, isFirstClear)
};

struct StageFailureCountSaveData {
  int32_t stageID = 0;
  int32_t failureCount = 0;
  VORDAN_JSON_FIELDS(StageFailureCountSaveData, stageID, failureCount)
};

// A frame that ends. The caller passes the time to test, so it also chooses the clock, and the
// question changes nothing: an expired frame stays listed until it is removed. With an expiry of
// 12:00:00, 11:59:59 is not expired and 12:00:00 is.
struct TimedProfileFrameSaveData {
  int32_t frameIndex = 0;
  int64_t unlockTime = 0;
  int64_t expirationTime = 0;

  // True at or after the expiry.
  bool IsExpired(engine::DateTime time) const;
  VORDAN_JSON_FIELDS(TimedProfileFrameSaveData, frameIndex, unlockTime, expirationTime)
};

// Mostly id lists, but not in one form: clearedStages and collectedCards hold texts while the
// unlocked stage lists hold numbers. A look-up has to use the form of the list it searches.
struct ProgressSaveDataType {
  std::vector<int32_t> unlockedFeatures;
  std::vector<int32_t> unlockedNormalStages;
  std::vector<int32_t> unlockedEliteStages;
  std::vector<std::string> clearedStages;
  std::vector<StageClearRecord> stageClearRecords;
  std::vector<std::string> collectedCards;
  // A new record selects stages 2001 and 3001 although both lists of unlocked stages start empty.
  // A selected stage is therefore no proof that the stage is unlocked.
  int32_t lastSelectedNormalStageID = 2001;
  int32_t lastSelectedEliteStageID = 3001;
  int32_t equippedIconIndex = 0;
  int32_t equippedFrameIndex = 0;
  // Frames with an expiry are listed here and those without one in permanentProfileFrames, so a
  // question about owning a frame has to look at both lists.
  std::vector<TimedProfileFrameSaveData> timedProfileFrames;
  std::vector<int32_t> permanentProfileFrames;
  std::vector<int32_t> eliteCardFirstTryBonusAppliedStages;
  std::vector<StageAttemptCountSaveData> stageAttemptCounts;
  std::vector<StageFailureCountSaveData> stageFailureCounts;
  std::vector<int32_t> firstEventRecordedStages;
  VORDAN_JSON_FIELDS(ProgressSaveDataType, unlockedFeatures, unlockedNormalStages, unlockedEliteStages, clearedStages, stageClearRecords, collectedCards, lastSelectedNormalStageID, lastSelectedEliteStageID, equippedIconIndex, equippedFrameIndex, timedProfileFrames, permanentProfileFrames, eliteCardFirstTryBonusAppliedStages, stageAttemptCounts, stageFailureCounts, firstEventRecordedStages)
};

// One field, and so one key, for each unit: a further unit needs both a field and its name in the
// macro. The default of 1 means that text stored without a unit's key gives that unit level 1 and
// not 0.
struct UnitsSaveDataType {
  int32_t archonLevel = 1;
  int32_t carrierLevel = 1;
  int32_t dragoonLevel = 1;
  int32_t drFrostLevel = 1;
  int32_t marauderLevel = 1;
  int32_t templerLevel = 1;
  int32_t turretLevel = 1;
  int32_t vesselLevel = 1;
  int32_t ninjaLevel = 1;
  int32_t thorLevel = 1;
  int32_t airManLevel = 1;
  VORDAN_JSON_FIELDS(UnitsSaveDataType, archonLevel, carrierLevel, dragoonLevel, drFrostLevel, marauderLevel, templerLevel, turretLevel, vesselLevel, ninjaLevel, thorLevel, airManLevel)
};

// An upgrade is identified by rankID and optionIndex together, as the same option index can occur
// under several ranks. HeroSaveDataType keeps the current rank apart from this list, so the list
// can hold options of other ranks too.
struct HeroUpgradeOptionSaveData {
  int32_t rankID = 0;
  int32_t optionIndex = 0;
  int32_t upgradeCount = 0;
  VORDAN_JSON_FIELDS(HeroUpgradeOptionSaveData, rankID, optionIndex, upgradeCount)
};

struct HeroSaveDataType {
  int32_t currentRankID = 1;
  std::vector<HeroUpgradeOptionSaveData> upgradeOptions;
  VORDAN_JSON_FIELDS(HeroSaveDataType, currentRankID, upgradeOptions)
};

// The level belongs to an equipment type and not to a single item: the entry has no equipmentId.
// Swapping the item of that type leaves the level in place.
struct EquipmentEnhancementSaveData {
  int32_t equipmentType = 0;
  int32_t enhancementLevel = 0;
  VORDAN_JSON_FIELDS(EquipmentEnhancementSaveData, equipmentType, enhancementLevel)
};

// Holds the item's own power and bonus values and not just an id, so a saved item comes back with
// the numbers it was saved with, even if the game's data has changed in between.
struct EquipmentItemSaveData {
  std::string equipmentId;
  int32_t rarity = 0;
  int32_t equipmentType = 0;
  int32_t tier = 0;
  float attackPower = 0.0f;
  int32_t bonusType = 0;
  float bonusValue = 0.0f;
  int32_t secondaryBonusType = 0;
  float secondaryBonusValue = 0.0f;
  std::string iconPath;
  // 1 and not 0, so an item whose text has no quantity counts as one piece instead of none.
  int32_t quantity = 1;
  bool isLocked = false;
  int32_t accumulatedRefineCost = 0;
  VORDAN_JSON_FIELDS(EquipmentItemSaveData, equipmentId, rarity, equipmentType, tier, attackPower, bonusType, bonusValue, secondaryBonusType, secondaryBonusValue, iconPath, quantity, isLocked, accumulatedRefineCost)
};

struct EquippedEquipmentSaveData {
  int32_t equipmentType = 0;
  // Null by default, so check it before use. Copying the entry copies the pointer and not the
  // item: a change made through the copy shows in the original as well.
  std::shared_ptr<EquipmentItemSaveData> equipment;
  VORDAN_JSON_FIELDS(EquippedEquipmentSaveData, equipmentType, equipment)
};

// Equipped items are stored in full and not as references into inventoryEquipments. The two lists
// hold separate objects, so a change to an item has to be made on the object in the right list.
struct EquipmentSaveDataType {
  std::vector<EquippedEquipmentSaveData> equippedEquipments;
  std::vector<EquipmentItemSaveData> inventoryEquipments;
  std::vector<EquipmentEnhancementSaveData> enhancementData;
  VORDAN_JSON_FIELDS(EquipmentSaveDataType, equippedEquipments, inventoryEquipments, enhancementData)
};

// Carries both the number of its effect data and an effect value of its own. The value that comes
// back from a save is the stored one; nothing in this record looks it up again from
// chipEffectDataId.
struct ChipItemSaveData {
  std::string chipId;
  int32_t chipEffectDataId = 0;
  int32_t rarity = 0;
  float effectValue = 0.0f;
  int32_t quantity = 1;
  bool isLocked = false;
  VORDAN_JSON_FIELDS(ChipItemSaveData, chipId, chipEffectDataId, rarity, effectValue, quantity, isLocked)
};

// A slot is named by equipmentType and slotIndex together, the same pair as in
// EquippedChipSaveData. Unlocking is stored apart from the chip, so a slot can be unlocked and
// empty.
struct ChipSlotUnlockSaveData {
  int32_t equipmentType = 0;
  int32_t slotIndex = 0;
  bool isUnlocked = false;
  VORDAN_JSON_FIELDS(ChipSlotUnlockSaveData, equipmentType, slotIndex, isUnlocked)
};

struct EquippedChipSaveData {
  int32_t equipmentType = 0;
  int32_t slotIndex = 0;
  // A null pointer stands for no chip. As with equipped equipment, copies of the entry share one
  // chip object.
  std::shared_ptr<ChipItemSaveData> chip;
  VORDAN_JSON_FIELDS(EquippedChipSaveData, equipmentType, slotIndex, chip)
};

struct ChipSaveDataType {
  std::vector<EquippedChipSaveData> equippedChips;
  std::vector<ChipItemSaveData> inventoryChips;
  std::vector<ChipSlotUnlockSaveData> unlockedSlots;
  VORDAN_JSON_FIELDS(ChipSaveDataType, equippedChips, inventoryChips, unlockedSlots)
};

struct DailyShopPurchaseSaveData {
  int32_t itemID = 0;
  int32_t purchaseCount = 0;
  VORDAN_JSON_FIELDS(DailyShopPurchaseSaveData, itemID, purchaseCount)
};

// The purchase entries carry no date of their own; the one reset time covers the whole list. A
// daily reset has to clear the list and move lastDailyShopResetTime together, or old counts would
// pass for today's.
struct DailyShopSaveDataType {
  std::vector<DailyShopPurchaseSaveData> dailyShopPurchases;
  int64_t lastDailyShopResetTime = 0;
  VORDAN_JSON_FIELDS(DailyShopSaveDataType, dailyShopPurchases, lastDailyShopResetTime)
};

// Three counts for one item, each with its own reset time in the record below. A daily reset must
// zero dailyPurchaseCount and keep the entry, as the other two counts may still be running. After
// two purchases yesterday and one today, within one week and month, the counts should be 1, 3 and
// 3.
struct TimeLimitedShopPurchaseSaveData {
  int32_t itemID = 0;
  int32_t dailyPurchaseCount = 0;
  int32_t weeklyPurchaseCount = 0;
  int32_t monthlyPurchaseCount = 0;
  VORDAN_JSON_FIELDS(TimeLimitedShopPurchaseSaveData, itemID, dailyPurchaseCount, weeklyPurchaseCount, monthlyPurchaseCount)
};

struct TimeLimitedShopSaveDataType {
  std::vector<TimeLimitedShopPurchaseSaveData> timeLimitedShopPurchases;
  int64_t lastDailyResetTime = 0;
  int64_t lastWeeklyResetTime = 0;
  int64_t lastMonthlyResetTime = 0;
  VORDAN_JSON_FIELDS(TimeLimitedShopSaveDataType, timeLimitedShopPurchases, lastDailyResetTime, lastWeeklyResetTime, lastMonthlyResetTime)
};

struct MaterialShopPurchaseCountSaveData {
  int32_t itemID = 0;
  int32_t purchaseCount = 0;
  VORDAN_JSON_FIELDS(MaterialShopPurchaseCountSaveData, itemID, purchaseCount)
};

// The same layout as the gold shop's record, with one reset time for the whole list. The types are
// separate, so a field added for one shop does not show up in the other's text.
struct MaterialShopSaveDataType {
  std::vector<MaterialShopPurchaseCountSaveData> dailyPurchaseCounts;
  int64_t lastResetTime = 0;
  VORDAN_JSON_FIELDS(MaterialShopSaveDataType, dailyPurchaseCounts, lastResetTime)
};

struct GoldShopPurchaseCountSaveData {
  int32_t itemID = 0;
  int32_t purchaseCount = 0;
  VORDAN_JSON_FIELDS(GoldShopPurchaseCountSaveData, itemID, purchaseCount)
};

struct GoldShopSaveDataType {
  std::vector<GoldShopPurchaseCountSaveData> dailyPurchaseCounts;
  int64_t lastResetTime = 0;
  VORDAN_JSON_FIELDS(GoldShopSaveDataType, dailyPurchaseCounts, lastResetTime)
};

// The season is part of the key: item 5 bought in season 1 and again in season 2 can stand as two
// entries. A look-up has to match both itemID and season.
struct SpecialPriceShopPurchaseSaveData {
  int32_t itemID = 0;
  int32_t season = 0;
  int32_t purchaseCount = 0;
  VORDAN_JSON_FIELDS(SpecialPriceShopPurchaseSaveData, itemID, season, purchaseCount)
};

struct SpecialPriceShopSaveDataType {
  std::vector<SpecialPriceShopPurchaseSaveData> purchases;
  // -1 equals no season numbered from 0 up, so a comparison with the current season finds the
  // popup not shown yet, even in a season numbered 0.
  int32_t shownUnlockPopupSeason = -1;
  VORDAN_JSON_FIELDS(SpecialPriceShopSaveDataType, purchases, shownUnlockPopupSeason)
};

// The two counts with "today" in their names belong to the day in lastDailyResetDate and have to
// be cleared when it moves on. The reward claim counts are not tied to that day and run on.
struct PatrolSaveDataType {
  int64_t lastPatrolCheckTime = 0;
  int32_t todayFastPatrolCount = 0;
  int32_t todayAdFastPatrolCount = 0;
  int64_t lastDailyResetDate = 0;
  int32_t totalPatrolRewardClaimCount = 0;
  int32_t patrolChipRewardClaimCount = 0;
  int32_t membershipActivationAccumulatedMinutes = 0;
  VORDAN_JSON_FIELDS(PatrolSaveDataType, lastPatrolCheckTime, todayFastPatrolCount, todayAdFastPatrolCount, lastDailyResetDate, totalPatrolRewardClaimCount, patrolChipRewardClaimCount, membershipActivationAccumulatedMinutes)
};

struct StaminaPurchaseItem {
  std::string purchaseID;
  int32_t count = 0;
  VORDAN_JSON_FIELDS(StaminaPurchaseItem, purchaseID, count)
};

struct StaminaDailyPurchaseRecord {
  // The day as text and not in the packed form used elsewhere in this file. The text has to be
  // built in one format throughout, since two spellings of one day would look like two different
  // days.
  std::string date;
  std::vector<StaminaPurchaseItem> purchases;
  VORDAN_JSON_FIELDS(StaminaDailyPurchaseRecord, date, purchases)
};

struct StaminaPurchaseSaveDataType {
  std::vector<StaminaDailyPurchaseRecord> dailyRecords;
  // Starts at 5, also for stored text that lacks the member. lastStackResetDate goes with it and
  // is again a date as text, empty until it is first set.
  int32_t stackedGemPurchaseCount = 5;
  std::string lastStackResetDate;
  VORDAN_JSON_FIELDS(StaminaPurchaseSaveDataType, dailyRecords, stackedGemPurchaseCount, lastStackResetDate)
};

// Each bundle has its own expiry and its own claim flag, so several can be open at once. The flag
// does not change when the time runs out, so a claim has to check both isClaimed and
// expirationTime.
struct SupplyStaminaBundleSaveData {
  int64_t creationTime = 0;
  int64_t expirationTime = 0;
  int32_t staminaAmount = 15;
  bool isClaimed = false;
  VORDAN_JSON_FIELDS(SupplyStaminaBundleSaveData, creationTime, expirationTime, staminaAmount, isClaimed)
};

struct SupplyStaminaSaveDataType {
  std::vector<SupplyStaminaBundleSaveData> staminaBundles;
  int64_t lastCreationCheckTime = 0;
  VORDAN_JSON_FIELDS(SupplyStaminaSaveDataType, staminaBundles, lastCreationCheckTime)
};

// dailyQuestProgress is a plain vector and not a SaveEntryList, so the skip-and-log handling of
// damaged entries does not apply to it. cumulativeTrackingData is held by value and so is present
// in a new record too.
struct DailyQuestSaveDataType {
  std::vector<DailyQuestProgress> dailyQuestProgress;
  int64_t dailyQuestLastResetDate = 0;
  bool dailyQuestHasDailyLogin = false;
  CumulativeTrackingData cumulativeTrackingData;
  VORDAN_JSON_FIELDS(DailyQuestSaveDataType, dailyQuestProgress, dailyQuestLastResetDate, dailyQuestHasDailyLogin, cumulativeTrackingData)
};

// Completing a quest and claiming its reward are two lists: an id in the first and not in the
// second is a reward still waiting. guideQuestCurrentProgress is a single number, so it can serve
// one quest at a time and has to start over with the next.
struct GuideQuestSaveDataType {
  std::vector<int32_t> guideQuestCompletedQuestIDs;
  std::vector<int32_t> guideQuestRewardClaimedQuestIDs;
  int32_t guideQuestCurrentProgress = 0;
  int32_t totalChipEquipCount = 0;
  int32_t totalEquipmentEnhanceCount = 0;
  VORDAN_JSON_FIELDS(GuideQuestSaveDataType, guideQuestCompletedQuestIDs, guideQuestRewardClaimedQuestIDs, guideQuestCurrentProgress, totalChipEquipCount, totalEquipmentEnhanceCount)
};

// In spite of "Temp" in the name these flags are part of the tutorial record's text, so they
// outlive a restart. A flag that should not carry over has to be cleared by hand.
struct TutorialBlock2TempData {
  bool hasTreasureBoxReward = false;
  bool hasEquippedChip = false;
  bool hasEquippedEquipment = false;
  bool hasHeroUpgrade = false;
  VORDAN_JSON_FIELDS(TutorialBlock2TempData, hasTreasureBoxReward, hasEquippedChip, hasEquippedEquipment, hasHeroUpgrade)
};

struct TutorialBlock3TempData {
  bool hasTurretUpgrade = false;
  VORDAN_JSON_FIELDS(TutorialBlock3TempData, hasTurretUpgrade)
};

struct TutorialSaveDataType {
  // Kept as a plain number that CurrentStepEnum casts without a check. Renumbering ETutorialStep
  // would therefore change what a stored step means, so new steps need numbers that are not in use
  // yet.
  int32_t currentStep = 0;
  bool isCompleted = false;
  std::vector<int32_t> completedSteps;
  int32_t currentStageForTutorial = 2001;
  int32_t currentBlock = 0;
  std::vector<int32_t> completedBlocks;
  bool epicRefinementTutorialShown = false;
  TutorialBlock2TempData block2TempData;
  TutorialBlock3TempData block3TempData;
  // currentStep as a tutorial step (not a member of the text).
  ETutorialStep CurrentStepEnum() const { return static_cast<ETutorialStep>(currentStep); }
  // The counterpart of CurrentStepEnum. It sets currentStep alone; completedSteps and isCompleted
  // are left to the caller.
  void SetCurrentStepEnum(ETutorialStep step) { currentStep = static_cast<int32_t>(step); }
  VORDAN_JSON_FIELDS(TutorialSaveDataType, currentStep, isCompleted, completedSteps, currentStageForTutorial, currentBlock, completedBlocks, epicRefinementTutorialShown, block2TempData, block3TempData)
};

struct SystemSaveDataType {
  PlayerStatistics statistics;
  // On by default, so a stored record without this member leaves notifications switched on.
  bool isPushNotificationEnabled = true;
  VORDAN_JSON_FIELDS(SystemSaveDataType, statistics, isPushNotificationEnabled)
};

struct FreeRewardItemState {
  // {} gives the value numbered 0, whatever EFreeRewardId calls it. A newly made state therefore
  // has to be given its real reward id before it is matched against others.
  EFreeRewardId rewardId = {};
  std::string id;
  bool claimed = false;
  // By its name a plain tick count and not the packed date form, so it should not be compared
  // directly with the packed times of other records.
  int64_t lastClaimedAtTicks = 0;
  VORDAN_JSON_FIELDS(FreeRewardItemState, rewardId, id, claimed, lastClaimedAtTicks)
};

// The stored form of LevelUpRecord, with the constructor and ToLevelUpRecord as the two
// directions. A field that is added has to go through both of them and the macro, or its value is
// lost on the way through a save.
struct LevelUpRecordSaveData {
  int32_t fromLevel = 0;
  int32_t toLevel = 0;
  int32_t rewardGold = 0;
  int32_t rewardGem = 0;
  int64_t levelUpTime = 0;

  LevelUpRecordSaveData() = default;
  explicit LevelUpRecordSaveData(const LevelUpRecord& record);
  LevelUpRecord ToLevelUpRecord() const;
  VORDAN_JSON_FIELDS(LevelUpRecordSaveData, fromLevel, toLevel, rewardGold, rewardGem, levelUpTime)
};

// stageID and boxType together name the box that was claimed. A check for stageID alone would take
// one claimed box for all the boxes of that stage.
struct TreasureBoxSaveData {
  int32_t stageID = 0;
  int32_t boxType = 0;
  int64_t claimTime = 0;
  VORDAN_JSON_FIELDS(TreasureBoxSaveData, stageID, boxType, claimTime)
};

// The pending lists hold what was earned and not handed out yet. An entry has to be removed when
// its reward is given; left in, it would come up again after the next load.
struct RewardsSaveDataType {
  std::vector<TreasureBoxSaveData> claimedTreasureBoxes;
  std::vector<LevelUpRecordSaveData> pendingLevelUpRewards;
  std::vector<int32_t> pendingUnlockedUnits;
  std::vector<FreeRewardItemState> freeRewardStates;
  std::vector<int32_t> claimedGemFirstPurchaseItemIds;
  VORDAN_JSON_FIELDS(RewardsSaveDataType, claimedTreasureBoxes, pendingLevelUpRewards, pendingUnlockedUnits, freeRewardStates, claimedGemFirstPurchaseItemIds)
};

// A skill's place is slotIndex and subIndex together, so a look-up by slotIndex alone can match
// more than one entry.
struct EquippedSkillSaveData {
  int32_t skillID = 0;
  int32_t skillLevel = 1;
  int32_t slotIndex = 0;
  int32_t subIndex = 0;
  VORDAN_JSON_FIELDS(EquippedSkillSaveData, skillID, skillLevel, slotIndex, subIndex)
};

struct UnlockedSkinSaveData {
  int32_t skinID = 0;
  int32_t rank = 1;
  int64_t unlockTime = 0;
  VORDAN_JSON_FIELDS(UnlockedSkinSaveData, skinID, rank, unlockTime)
};

struct SkinsSaveDataType {
  std::vector<UnlockedSkinSaveData> unlockedSkins;
  // The equipped ids are plain numbers kept apart from unlockedSkins, and the record does not link
  // the two. Code that equips a skin has to check for its unlock entry itself.
  int32_t equippedWeaponSkinID = 0;
  int32_t equippedHeroSkinID = 0;
  std::vector<EquippedSkillSaveData> equippedSkills;
  VORDAN_JSON_FIELDS(SkinsSaveDataType, unlockedSkins, equippedWeaponSkinID, equippedHeroSkinID, equippedSkills)
};

struct EquippedVordanSkinSkillSaveData {
  int32_t skinId = 0;
  int32_t slotIndex = 0;
  VORDAN_JSON_FIELDS(EquippedVordanSkinSkillSaveData, skinId, slotIndex)
};

// Has a groupKey that UnlockedSkinSaveData lacks, so the two kinds of unlock are not
// interchangeable even though skin id, rank and unlock time are alike.
struct UnlockedVordanSkinSaveData {
  std::string groupKey;
  int32_t skinId = 0;
  int32_t rank = 1;
  int64_t unlockTime = 0;
  VORDAN_JSON_FIELDS(UnlockedVordanSkinSaveData, groupKey, skinId, rank, unlockTime)
};

struct VordanSkinSaveDataType {
  std::vector<UnlockedVordanSkinSaveData> unlockedSkins;
  std::vector<EquippedVordanSkinSkillSaveData> equippedSkills;
  int32_t equippedSkinId = 0;
  VORDAN_JSON_FIELDS(VordanSkinSaveDataType, unlockedSkins, equippedSkills, equippedSkinId)
};

struct EquippedUnitSkinSaveData {
  int32_t unitType = 0;
  int32_t skinId = 0;
  VORDAN_JSON_FIELDS(EquippedUnitSkinSaveData, unitType, skinId)
};

struct EquippedUnitSkinSkillSaveData {
  int32_t skinId = 0;
  int32_t slotIndex = 0;
  int32_t subIndex = 0;
  VORDAN_JSON_FIELDS(EquippedUnitSkinSkillSaveData, skinId, slotIndex, subIndex)
};

struct UnlockedUnitSkinSaveData {
  std::string groupKey;
  int32_t skinId = 0;
  int32_t rank = 1;
  int64_t unlockTime = 0;
  VORDAN_JSON_FIELDS(UnlockedUnitSkinSaveData, groupKey, skinId, rank, unlockTime)
};

// Units wear skins per unit type, so equippedSkins is a list of unitType and skinId pairs, where
// the Vordan record gets by with a single equippedSkinId. Equipping a skin has to replace the
// entry of that unit type instead of adding a second one.
struct UnitSkinSaveDataType {
  std::vector<UnlockedUnitSkinSaveData> unlockedSkins;
  std::vector<EquippedUnitSkinSkillSaveData> equippedSkills;
  std::vector<EquippedUnitSkinSaveData> equippedSkins;
  VORDAN_JSON_FIELDS(UnitSkinSaveDataType, unlockedSkins, equippedSkills, equippedSkins)
};

// The two totals are stored and not worked out from currentLevel here. A level change has to
// update all three fields together, or the level and its effects drift apart.
struct VordanUpgradeSaveDataType {
  int32_t currentLevel = 0;
  int32_t totalHealthIncrease = 0;
  int32_t totalDamageReduction = 0;
  VORDAN_JSON_FIELDS(VordanUpgradeSaveDataType, currentLevel, totalHealthIncrease, totalDamageReduction)
};

struct VordanSkillLevelSaveData {
  int32_t skillType = 0;
  // Starts at 0, unlike the unit levels, which start at 1. A default-made entry therefore stands
  // for a skill that has not been raised.
  int32_t level = 0;
  VORDAN_JSON_FIELDS(VordanSkillLevelSaveData, skillType, level)
};

struct VordanSkillSaveDataType {
  std::vector<VordanSkillLevelSaveData> skillLevels;
  VORDAN_JSON_FIELDS(VordanSkillSaveDataType, skillLevels)
};

struct StagePlayTimeRecordSaveData {
  int32_t stageID = 0;
  float playTime = 0.0f;
  VORDAN_JSON_FIELDS(StagePlayTimeRecordSaveData, stageID, playTime)
};

// The record under "stageplaytimerecord": every stage's entry, as {"records":[...]}. A stored
// single entry (an object with the entry's own members) reads as a one-entry list.
struct StagePlayTimeRecordListSaveData {
  // This is the layout that gets written. Reading goes through the specialization below:
  // {"stageID":2001,"playTime":61.5} becomes a list of one entry, and the next write puts it under
  // "records".
  std::vector<StagePlayTimeRecordSaveData> records;
  VORDAN_JSON_FIELDS(StagePlayTimeRecordListSaveData, records)
};

}  // namespace game

// Stands outside namespace game because it specializes a template of engine::json, and right after
// the record so that it is seen before the record is first read or written. The field list alone
// would not know the single-entry text.
template <>
struct engine::json::JsonValue<game::StagePlayTimeRecordListSaveData> {
  static bool Read(const Json& value, game::StagePlayTimeRecordListSaveData& out, ReadContext& ctx);
  static Json Write(const game::StagePlayTimeRecordListSaveData& value);
};

namespace game {

struct ContentsContinueSaveDataType {
  // Claims are stored by index and not by id. The contents these indices refer to have to keep
  // their order, as an insertion in the middle would shift the claims onto other rewards.
  std::vector<int32_t> claimedContentIndices;
  VORDAN_JSON_FIELDS(ContentsContinueSaveDataType, claimedContentIndices)
};

// A new record has 3 of 3 challenges left, none used and none purchased. The counts are separate
// numbers and none is computed from another here, so a use or a purchase has to adjust each count
// it concerns. lastDailyResetDate tells which day they are for.
struct HordeDailyChallengesSaveData {
  int32_t currentChallenges = 3;
  int32_t maxChallenges = 3;
  int32_t usedChallenges = 0;
  int64_t lastDailyResetDate = 0;
  int32_t purchasedChallenges = 0;
  int64_t lastLobbyVisitDate = 0;
  VORDAN_JSON_FIELDS(HordeDailyChallengesSaveData, currentChallenges, maxChallenges, usedChallenges, lastDailyResetDate, purchasedChallenges, lastLobbyVisitDate)
};

// Claims grouped by stage: stageID 4001 with the indices 0 and 2 means that the rewards with those
// two indices are taken and the one with index 1 is still open.
struct HordeRewardStatusSaveData {
  int32_t stageID = 0;
  std::vector<int32_t> claimedRewardIndices;
  VORDAN_JSON_FIELDS(HordeRewardStatusSaveData, stageID, claimedRewardIndices)
};

struct HordeThemeProgressSaveData {
  // Matches HordeDungeonSaveDataType::currentSelectedTheme, which also starts at 40, so a
  // default-made entry belongs to the theme that a new record selects.
  int32_t themeNumber = 40;
  int32_t highestStageID = 4001;
  int64_t firstPlayTime = 0;
  int64_t lastPlayTime = 0;

  // Leaves both play times at 0, which suits reading from text, where the stored times come in
  // afterwards. The constructor below is for a theme that is being played now.
  HordeThemeProgressSaveData() = default;
  // Both play times stamped with the device's current UTC time.
  HordeThemeProgressSaveData(int32_t theme, int32_t highestStage);
  VORDAN_JSON_FIELDS(HordeThemeProgressSaveData, themeNumber, highestStageID, firstPlayTime, lastPlayTime)
};

struct HordeWeeklyRewardStatusSaveData {
  int32_t stageID = 0;
  std::vector<int32_t> claimedRewardIndicesThisWeek;
  VORDAN_JSON_FIELDS(HordeWeeklyRewardStatusSaveData, stageID, claimedRewardIndicesThisWeek)
};

// Brings the weekly claims together with their reset date, so that a new week can clear the claims
// and move the date in one place.
struct HordeWeeklyRewardResetSaveData {
  int64_t lastWeeklyResetDate = 0;
  bool hasPlayedThisWeek = false;
  std::vector<HordeWeeklyRewardStatusSaveData> weeklyRewardStatus;
  VORDAN_JSON_FIELDS(HordeWeeklyRewardResetSaveData, lastWeeklyResetDate, hasPlayedThisWeek, weeklyRewardStatus)
};

struct HordeWeeklyStatusSaveData {
  int64_t lastWeeklyResetDate = 0;
  bool hasPlayedThisWeek = false;
  VORDAN_JSON_FIELDS(HordeWeeklyStatusSaveData, lastWeeklyResetDate, hasPlayedThisWeek)
};

struct HordeDungeonSaveDataType {
  std::vector<HordeThemeProgressSaveData> themeProgresses;
  int32_t currentSelectedTheme = 40;
  HordeDailyChallengesSaveData dailyChallenges;
  HordeWeeklyStatusSaveData weeklyStatus;
  std::vector<HordeRewardStatusSaveData> rewardStatus;
  // Null until it is created, so check it before use. It has a lastWeeklyResetDate and a
  // hasPlayedThisWeek of its own beside those in weeklyStatus; they are independent fields, so a
  // weekly reset has to take care of both. Copies of the dungeon record share this object.
  std::shared_ptr<HordeWeeklyRewardResetSaveData> weeklyRewardReset;
  // The packed form is not a bare tick count. The default 5250626978427387904 is 2^62, which marks
  // UTC, plus 638940960000000000 ticks of 100 ns, which is 739515 whole days from the start of
  // year 1 and so falls on midnight.
  int64_t themeRotationBaseDate = kThemeRotationBaseDate;
  std::vector<HordeStageScoreSaveData> stageHighScores;
  std::vector<HordeStageMaxLevelSaveData> stageMaxReachedLevels;
  HordeDailyBuffSaveData dailyBuffs;
  int64_t lastBuffPopupShowDate = 0;
  // Starts at -1, which lies below a tier numbered 0, so reaching tier 0 already counts as higher
  // than the value in a new record.
  int32_t highestAchievedTier = -1;
  VORDAN_JSON_FIELDS(HordeDungeonSaveDataType, themeProgresses, currentSelectedTheme, dailyChallenges, weeklyStatus, rewardStatus, weeklyRewardReset, themeRotationBaseDate, stageHighScores, stageMaxReachedLevels, dailyBuffs, lastBuffPopupShowDate, highestAchievedTier)
};

// One flag for each of the three tracks of a level. The second and third track have unlock flags
// in BattlePassProgressSaveData and the first has none, so a claim on those two has to check the
// unlock there as well.
struct BattlePassLevelRewardSaveData {
  int32_t level = 1;
  bool isFirstRewardClaimed = false;
  bool isSecondRewardClaimed = false;
  bool isThirdRewardClaimed = false;
  VORDAN_JSON_FIELDS(BattlePassLevelRewardSaveData, level, isFirstRewardClaimed, isSecondRewardClaimed, isThirdRewardClaimed)
};

// Has no stamp, unlike ShopPurchaseEntry. The count holds for the battle pass entry whose list it
// is in, so a pass that starts afresh needs an empty list.
struct SkinPassShopPurchaseEntry {
  int32_t itemId = 0;
  int32_t count = 0;
  VORDAN_JSON_FIELDS(SkinPassShopPurchaseEntry, itemId, count)
};

// One pass with its own times, levels and shop counts; the record below keeps a list, so several
// can run side by side. dailyEarnedXP belongs to the day in lastDailyResetTime and is cleared with
// it, while currentXP is not a daily number.
struct BattlePassProgressSaveData {
  std::string battlePassTypeID;
  int32_t currentXP = 0;
  int32_t currentLevel = 1;
  bool isSecondTrackUnlocked = false;
  bool isThirdTrackUnlocked = false;
  std::vector<BattlePassLevelRewardSaveData> levelRewards;
  int64_t startTime = 0;
  int64_t endTime = 0;
  int64_t creationTime = 0;
  int64_t unlockTime = 0;
  std::vector<SkinPassShopPurchaseEntry> skinPassShopPurchases;
  bool skinPassEventShopTabNew = false;
  int32_t dailyEarnedXP = 0;
  int64_t lastDailyResetTime = 0;
  // 1 by default, so a pass stored without this member counts as version 1.
  int32_t passVersionId = 1;
  VORDAN_JSON_FIELDS(BattlePassProgressSaveData, battlePassTypeID, currentXP, currentLevel, isSecondTrackUnlocked, isThirdTrackUnlocked, levelRewards, startTime, endTime, creationTime, unlockTime, skinPassShopPurchases, skinPassEventShopTabNew, dailyEarnedXP, lastDailyResetTime, passVersionId)
};

struct BattlePassSaveDataType {
  std::vector<BattlePassProgressSaveData> activeBattlePasses;
  VORDAN_JSON_FIELDS(BattlePassSaveDataType, activeBattlePasses)
};

struct ActiveMembershipSaveData {
  std::string productId;
  int64_t purchaseTime = 0;
  int64_t expirationTime = 0;
  // True by default, so text without this member reads as active. The flag is stored and not
  // worked out from expirationTime, so a check of a membership has to look at the time and at
  // isPermanent too.
  bool isActive = true;
  bool isPermanent = false;
  int64_t lastDailyRewardClaimTime = 0;
  VORDAN_JSON_FIELDS(ActiveMembershipSaveData, productId, purchaseTime, expirationTime, isActive, isPermanent, lastDailyRewardClaimTime)
};

struct MembershipSaveDataType {
  std::vector<ActiveMembershipSaveData> activeMemberships;
  // Product ids kept apart from activeMemberships, so a purchase is still on record after its
  // membership entry is gone.
  std::vector<std::string> timeLimitedPurchaseHistory;
  int64_t arkAdRemovalExpirationTime = 0;
  VORDAN_JSON_FIELDS(MembershipSaveDataType, activeMemberships, timeLimitedPurchaseHistory, arkAdRemovalExpirationTime)
};

struct LuckyDungeonSaveDataType {
  int64_t lastDailyGrantDate = 0;
  // The amount is part of the saved text. A changed default therefore reaches new records and text
  // without this member, but not records that already have a stored number.
  int32_t dailyGrantAmount = 2;
  int32_t totalGrantedEntrances = 0;
  int64_t lastPurchaseDate = 0;
  int32_t dailyPurchaseCount = 0;
  int32_t totalPurchaseCount = 0;
  bool hasFirstJackpotTriggered = false;
  VORDAN_JSON_FIELDS(LuckyDungeonSaveDataType, lastDailyGrantDate, dailyGrantAmount, totalGrantedEntrances, lastPurchaseDate, dailyPurchaseCount, totalPurchaseCount, hasFirstJackpotTriggered)
};

// The two kill times differ in use: firstKillTime is to be set once and lastKillTime moved with
// later kills. killCount, currentLevel and the flags are stored separately, so a kill that raises
// the level has to update each of them.
struct EnemyBookEntrySaveData {
  int32_t enemyID = 0;
  int32_t killCount = 0;
  int32_t currentLevel = 0;
  bool isUnlocked = false;
  bool hasClaimedReward = false;
  int64_t firstKillTime = 0;
  int64_t lastKillTime = 0;
  VORDAN_JSON_FIELDS(EnemyBookEntrySaveData, enemyID, killCount, currentLevel, isUnlocked, hasClaimedReward, firstKillTime, lastKillTime)
};

struct EnemyBookSaveDataType {
  std::vector<EnemyBookEntrySaveData> entries;
  VORDAN_JSON_FIELDS(EnemyBookSaveDataType, entries)
};

struct ArkCardOwnedEntry {
  int32_t cardId = 0;
  int32_t count = 0;
  VORDAN_JSON_FIELDS(ArkCardOwnedEntry, cardId, count)
};

struct ArkPendingGachaEntry {
  // Tells which of the two ids counts: cardId when true, moduleId when false. Both are written in
  // either case, so the flag has to be tested before an id is used.
  bool isCard = false;
  int32_t cardId = 0;
  int32_t moduleId = 0;
  VORDAN_JSON_FIELDS(ArkPendingGachaEntry, isCard, cardId, moduleId)
};

// currentStock and lastChargeTime belong together, since a refill by elapsed time has to move
// both. purchaseCount is a separate count and does not tell how much stock is left.
struct ArkShopPurchaseSaveData {
  int32_t itemIndex = 0;
  int32_t purchaseCount = 0;
  int64_t lastPurchaseTime = 0;
  int32_t currentStock = 0;
  int64_t lastChargeTime = 0;
  VORDAN_JSON_FIELDS(ArkShopPurchaseSaveData, itemIndex, purchaseCount, lastPurchaseTime, currentStock, lastChargeTime)
};

struct ArkUnitConfiguration {
  int32_t unitType = 0;
  int32_t unlockedRankLevel = 1;
  std::vector<int32_t> equippedCardIds;
  std::vector<int32_t> unlockReadyRanks;
  VORDAN_JSON_FIELDS(ArkUnitConfiguration, unitType, unlockedRankLevel, equippedCardIds, unlockReadyRanks)
};

// An equipped unit can be missing from the list of these entries and still count as rank 1, so ask
// ArkSaveDataType::GetUnitRank instead of searching unitRanks directly.
struct ArkUnitRankData {
  int32_t unitType = 0;
  int32_t rank = 0;
  int32_t count = 0;
  VORDAN_JSON_FIELDS(ArkUnitRankData, unitType, rank, count)
};

struct ArkUnitSlotData {
  int32_t slotIndex = 0;
  int32_t unitType = 0;
  VORDAN_JSON_FIELDS(ArkUnitSlotData, slotIndex, unitType)
};

// The whole state of one game mode: season, gacha, units, cards, shop and patrol.
// GetUnitConfiguration may add an entry, so it is more than a look-up, and it returns a reference;
// do not hold on to one across a call for another unit, as an addition can move the stored
// configurations.
struct ArkSaveDataType {
  int64_t lastPlayTime = 0;
  // A flag of its own beside the list of results. The flag, the list and the time have to be set
  // and cleared together, or a restart finds a pending draw without results, or results that are
  // never shown.
  bool hasPendingGacha = false;
  std::vector<ArkPendingGachaEntry> pendingGachaResults;
  int64_t pendingGachaTimestamp = 0;
  bool pendingGachaReturnToLobby = false;
  std::string lastSeasonStartDate;
  int32_t maxClearedStage = 0;
  int32_t prevSeasonMaxClearedStage = 0;
  int32_t prevSeasonHighestClearedStage = 0;
  // The mode's own amounts, separate from the gold and gem of the wallet in CurrencySaveDataType.
  // Spending here does not touch the wallet.
  int32_t arkCurrency = 0;
  int32_t arkGold = 0;
  int32_t arkGem = 0;
  int32_t arkRareKey = 0;
  int32_t arkEpicKey = 0;
  int32_t atkLevel = 0;
  int32_t atkPremiumLevel = 0;
  int32_t hpLevel = 0;
  int32_t hpPremiumLevel = 0;
  std::vector<int32_t> unlockedUnitSlots;
  std::vector<ArkUnitSlotData> equippedUnits;
  std::vector<ArkUnitRankData> unitRanks;
  std::vector<std::string> ownedModules;
  std::vector<std::string> activeModules;
  std::vector<int32_t> ownedCardIds;
  std::vector<ArkCardOwnedEntry> ownedCards;
  std::vector<ArkUnitConfiguration> unitConfigurations;
  std::vector<ArkShopPurchaseSaveData> shopPurchaseData;
  // Each entry has a stamp: the day's packed date in the daily list and the season number in the
  // season list. Old entries count as 0 through CountFor, so neither list has to be emptied when
  // the period changes.
  std::vector<ArkEventShopPurchaseEntry> arkEventShopDailyPurchases;
  std::vector<ArkEventShopPurchaseEntry> arkEventShopSeasonPurchases;
  bool arkEventShopTabNew = false;
  int64_t lastPatrolCheckTime = 0;
  bool isPatrolInitialized = false;
  int32_t fastPatrolCharges = 0;
  int64_t lastFastPatrolChargeTime = 0;
  int32_t normalGachaRefreshCount = 0;
  int32_t specialGachaRefreshCount = 0;
  std::vector<int32_t> newCardUnits;
  std::vector<int32_t> newModules;
  bool hasEnteredLobbyThisSeason = false;
  // Marks a one-time conversion as done, like the flag after it. False by default, so a record
  // stored without the flag reads as not converted yet; it has to be saved together with the
  // converted values, or the conversion would run twice.
  bool hasMigratedMisplacedCurrencies = false;
  bool hasMigratedGachaRefreshCount = false;
  bool hasPendingSeasonReward = false;
  bool hasPurchasedArkSkipPackage = false;
  // By its name in Unix time, like lastModulePackagePurchaseUnixTime, and so not in the packed
  // form of the times around it. Convert before comparing one with the other.
  int64_t paidArkPassUnlockUnixTime = 0;
  std::string lastModulePackagePurchaseSeasonId;
  int64_t lastModulePackagePurchaseUnixTime = 0;
  std::vector<int32_t> pendingModulePackageSelection;
  std::vector<int32_t> lastModulePackagePurchasedModuleIds;
  // Set only by older builds: the previous season whose result was granted on the device before
  // the server closed it (its end time, or "sent" without one); cleared once the server has closed
  // it. A season marked here is never granted again, only closed.
  std::string prevSeasonClaimSentFor;

  // The stored rank; an equipped unit counts as rank 1 at least.
  int32_t GetUnitRank(int32_t unitType) const;
  // The unit's configuration, created (rank level 1) when it has none.
  ArkUnitConfiguration& GetUnitConfiguration(int32_t unitType);
  int32_t GetCardOwnedCount(int32_t cardId) const;
  void AddCard(int32_t cardId, int32_t amount);
  VORDAN_JSON_FIELDS(ArkSaveDataType, lastPlayTime, hasPendingGacha, pendingGachaResults, pendingGachaTimestamp, pendingGachaReturnToLobby, lastSeasonStartDate, maxClearedStage, prevSeasonMaxClearedStage, prevSeasonHighestClearedStage, arkCurrency, arkGold, arkGem, arkRareKey, arkEpicKey, atkLevel, atkPremiumLevel, hpLevel, hpPremiumLevel, unlockedUnitSlots, equippedUnits, unitRanks, ownedModules, activeModules, ownedCardIds, ownedCards, unitConfigurations, shopPurchaseData, arkEventShopDailyPurchases, arkEventShopSeasonPurchases, arkEventShopTabNew, lastPatrolCheckTime, isPatrolInitialized, fastPatrolCharges, lastFastPatrolChargeTime, normalGachaRefreshCount, specialGachaRefreshCount, newCardUnits, newModules, hasEnteredLobbyThisSeason, hasMigratedMisplacedCurrencies, hasMigratedGachaRefreshCount, hasPendingSeasonReward, hasPurchasedArkSkipPackage, paidArkPassUnlockUnixTime, lastModulePackagePurchaseSeasonId, lastModulePackagePurchaseUnixTime, pendingModulePackageSelection, lastModulePackagePurchasedModuleIds, prevSeasonClaimSentFor)
};

struct PunchKingShopPurchaseEntry {
  int32_t itemId = 0;
  int32_t count = 0;
  VORDAN_JSON_FIELDS(PunchKingShopPurchaseEntry, itemId, count)
};

// The shop entries have no stamp here, so their counts do not lapse on their own:
// dailyShopPurchases has to be emptied with the daily reset and seasonalShopPurchases when the
// season changes.
struct PunchKingSaveDataType {
  int32_t currentChallenges = 1;
  int32_t purchasedChallenges = 0;
  int64_t lastDailyResetDate = 0;
  // 64 bits wide, like the weekly best, so it can go past 2147483647. Passing it through an
  // int32_t on the way would cut off larger values.
  int64_t todayBestDamage = 0;
  int64_t weeklyBestDamage = 0;
  int64_t lastWeeklyResetDate = 0;
  std::vector<PunchKingShopPurchaseEntry> dailyShopPurchases;
  std::vector<PunchKingShopPurchaseEntry> seasonalShopPurchases;
  int32_t lastBossID = 0;
  int64_t lastBossDate = 0;
  bool weeklyRankRewardClaimed = false;
  int64_t lastLobbyVisitDate = 0;
  VORDAN_JSON_FIELDS(PunchKingSaveDataType, currentChallenges, purchasedChallenges, lastDailyResetDate, todayBestDamage, weeklyBestDamage, lastWeeklyResetDate, dailyShopPurchases, seasonalShopPurchases, lastBossID, lastBossDate, weeklyRankRewardClaimed, lastLobbyVisitDate)
};

// Names a claimed prize by race type and prize id together, as the same prizeId may stand under
// another race.
struct RaceTowerClaimedServerPrices {
  int32_t raceType = 0;
  int32_t prizeId = 0;
  VORDAN_JSON_FIELDS(RaceTowerClaimedServerPrices, raceType, prizeId)
};

// Each race type has its own reset time, so the races are reset one by one. The entry of one race
// can still hold yesterday's counts while another's is already current; check lastResetTime before
// using the counts.
struct RaceTowerDailySaveData {
  int32_t raceType = 0;
  int32_t usedChallengeCount = 0;
  int32_t usedRewardCount = 0;
  int64_t lastResetTime = 0;
  int32_t additionalPurchaseCount = 0;
  VORDAN_JSON_FIELDS(RaceTowerDailySaveData, raceType, usedChallengeCount, usedRewardCount, lastResetTime, additionalPurchaseCount)
};

struct RaceTowerProgressSaveData {
  int32_t raceType = 0;
  int32_t maxClearedStage = 0;
  VORDAN_JSON_FIELDS(RaceTowerProgressSaveData, raceType, maxClearedStage)
};

struct RaceTowerPurchaseSaveData {
  int32_t itemID = 0;
  int32_t purchaseCount = 0;
  int64_t lastPurchaseTime = 0;
  VORDAN_JSON_FIELDS(RaceTowerPurchaseSaveData, itemID, purchaseCount, lastPurchaseTime)
};

// There is no flag for an active buff. Whether it still applies follows from buffExpireTime, and
// an entry past that time stays listed until it is removed.
struct RaceTowerRankBuffSaveData {
  int32_t raceType = 0;
  int32_t buffId = 0;
  int64_t buffExpireTime = 0;
  int32_t rank = 0;
  VORDAN_JSON_FIELDS(RaceTowerRankBuffSaveData, raceType, buffId, buffExpireTime, rank)
};

struct RaceTowerSaveData {
  std::vector<RaceTowerProgressSaveData> progressList;
  std::vector<RaceTowerDailySaveData> dailyDataList;
  // One count per item, although the shop has both a daily and a weekly reset time below. The
  // entry does not say which of the two applies to its item, so that has to come from elsewhere
  // when counts are cleared.
  std::vector<RaceTowerPurchaseSaveData> purchaseList;
  std::vector<int32_t> claimedAchievementIds;
  std::vector<RaceTowerRankBuffSaveData> rankBuffList;
  std::vector<RaceTowerClaimedServerPrices> claimedServerPriceIds;
  int64_t lastWeeklyRankCheckTime = 0;
  int64_t shopLastDailyResetTime = 0;
  int64_t shopLastWeeklyResetTime = 0;
  bool needShowRankRewardPopup = false;
  VORDAN_JSON_FIELDS(RaceTowerSaveData, progressList, dailyDataList, purchaseList, claimedAchievementIds, rankBuffList, claimedServerPriceIds, lastWeeklyRankCheckTime, shopLastDailyResetTime, shopLastWeeklyResetTime, needShowRankRewardPopup)
};

// pityCount measures the way to the next guaranteed result and has to start over when that comes,
// whereas the two totals run on. The totals therefore cannot stand in for it.
struct LuckyCardPitySaveDataType {
  int32_t pityCount = 0;
  int32_t totalJackpotCount = 0;
  int32_t totalSelectionCount = 0;
  VORDAN_JSON_FIELDS(LuckyCardPitySaveDataType, pityCount, totalJackpotCount, totalSelectionCount)
};

struct RelicSystemSaveData {
  std::vector<RelicSaveData> playerRelics;
  VORDAN_JSON_FIELDS(RelicSystemSaveData, playerRelics)
};

// Two separate counts towards a guarantee and one running total. Meeting one guarantee is no
// reason to clear the other count, and totalDrawCount is not reset with either.
struct RelicGachaSaveData {
  int32_t pityCount = 0;
  int32_t legendaryGuaranteeSinceLastCount = 0;
  int32_t totalDrawCount = 0;
  VORDAN_JSON_FIELDS(RelicGachaSaveData, pityCount, legendaryGuaranteeSinceLastCount, totalDrawCount)
};

// Completed and claimed are separate flags, so a quest can be done with its reward still open. The
// target is not stored here, so whether current is enough has to be decided with the quest's data
// before isCompleted is set.
struct NewbieTrainingQuestProgress {
  int32_t questId = 0;
  int32_t condition = 0;
  int32_t current = 0;
  bool isCompleted = false;
  bool isRewardClaimed = false;
  VORDAN_JSON_FIELDS(NewbieTrainingQuestProgress, questId, condition, current, isCompleted, isRewardClaimed)
};

struct NewbieTrainingSaveData {
  int64_t eventStartDate = 0;
  int32_t totalPassExp = 0;
  bool isPremiumUnlocked = false;
  // Free and premium milestones are claimed in two lists. The same index can be in both, and
  // unlocking premium later leaves the free claims as they are.
  std::vector<int32_t> claimedMilestoneIndices;
  std::vector<int32_t> claimedPremiumMilestoneIndices;
  std::vector<NewbieTrainingQuestProgress> questProgress;
  // The UTC day (packed date form) whose login the training counted last; 0 before the first.
  int64_t lastLoginCountedDate = 0;
  VORDAN_JSON_FIELDS(NewbieTrainingSaveData, eventStartDate, totalPassExp, isPremiumUnlocked, claimedMilestoneIndices, claimedPremiumMilestoneIndices, questProgress, lastLoginCountedDate)
};

struct GemPackagePurchaseEntry {
  std::string productId;
  int32_t count = 0;
  VORDAN_JSON_FIELDS(GemPackagePurchaseEntry, productId, count)
};

// The same window scheme as in EquipmentPackageSaveData, under other field names. Here
// purchaseEntries is a plain vector, so the skipping of damaged entries does not apply to it.
struct GemPackageSaveData {
  bool hasActivated = false;
  int64_t startTimeBinary = 0;
  int64_t endTimeBinary = 0;
  std::string currentProductId;
  std::vector<GemPackagePurchaseEntry> purchaseEntries;
  // Plays the part of lastPopupStartBinary in the equipment package. A caller that compares it
  // with startTimeBinary has to rule out a start of 0 first, since both are 0 in a new record and
  // would match without a window.
  int64_t popupShownWindowStart = 0;

  int32_t GetPurchaseCount(const std::string& productId) const;
  void IncrementPurchase(const std::string& productId);
  void SetWindow(engine::DateTime start, engine::DateTime end);
  void MarkPopupShown() { popupShownWindowStart = startTimeBinary; }
  VORDAN_JSON_FIELDS(GemPackageSaveData, hasActivated, startTimeBinary, endTimeBinary, currentProductId, purchaseEntries, popupShownWindowStart)
};

struct EventZerglingSaveData {
  // std::vector<bool> packs its elements into bits, so indexing gives a proxy and not a bool
  // reference; store the result in a bool when a value is wanted. This list and the next two start
  // empty, so check the size before indexing.
  std::vector<bool> rareRewardedList;
  std::vector<bool> normalRewardedList;
  std::vector<int32_t> boardRewardIndexList;
  int32_t currentSeasonNumber = 0;
  int64_t lastFreeButtonClickTime = 0;
  int32_t selectCount = 0;
  VORDAN_JSON_FIELDS(EventZerglingSaveData, rareRewardedList, normalRewardedList, boardRewardIndexList, currentSeasonNumber, lastFreeButtonClickTime, selectCount)
};

// Quests, shop and packages each have a daily reset date of their own. Resetting one part must not
// move the dates of the others, or their reset for that day would be passed over.
struct WastelandRevivalSaveData {
  int32_t seasonNumber = 0;
  int32_t wateredCountInCycle = 0;
  // Three milestones in a new record. A stored list takes the place of this default, so the length
  // is that of the text and has to be checked before indexing.
  std::vector<bool> milestoneClaimed = {false, false, false};
  int64_t lastSeasonResetTimestamp = 0;
  bool pendingCycleReset = false;
  std::vector<WRConditionProgressEntry> wrConditionProgressList;
  std::vector<int32_t> wrClaimedQuestIds;
  int64_t wrDailyLastResetDate = 0;
  int32_t wrPassCurrentXP = 0;
  // Starts at 0, like the levels of the other event passes here, while
  // BattlePassProgressSaveData::currentLevel starts at 1. Code shared between the two kinds has to
  // allow for that.
  int32_t wrPassCurrentLevel = 0;
  bool wrPassPremiumUnlocked = false;
  std::vector<WRPassRewardEntry> wrPassClaimedRewards;
  std::vector<ShopPurchaseEntry> wrShopDailyPurchases;
  std::vector<ShopPurchaseEntry> wrShopSeasonPurchases;
  bool wrEventShopTabNew = false;
  std::vector<ShopPurchaseEntry> wrPackageDailyPurchases;
  std::vector<ShopPurchaseEntry> wrPackageSeasonPurchases;
  int64_t wrPackageLastDailyResetDate = 0;
  int64_t wrShopLastDailyResetDate = 0;
  VORDAN_JSON_FIELDS(WastelandRevivalSaveData, seasonNumber, wateredCountInCycle, milestoneClaimed, lastSeasonResetTimestamp, pendingCycleReset, wrConditionProgressList, wrClaimedQuestIds, wrDailyLastResetDate, wrPassCurrentXP, wrPassCurrentLevel, wrPassPremiumUnlocked, wrPassClaimedRewards, wrShopDailyPurchases, wrShopSeasonPurchases, wrEventShopTabNew, wrPackageDailyPurchases, wrPackageSeasonPurchases, wrPackageLastDailyResetDate, wrShopLastDailyResetDate)
};

struct CurtainCallSaveData {
  int32_t seasonNumber = 0;
  std::vector<CurtainCallConditionProgressEntry> ccConditionProgressList;
  std::vector<int32_t> ccClaimedQuestIds;
  int64_t ccDailyLastResetDate = 0;
  int32_t ccPassCurrentXP = 0;
  int32_t ccPassCurrentLevel = 0;
  bool ccPassPremiumUnlocked = false;
  // Opens a track of its own beside the premium one; its claims are the iapClaimed flags in
  // ccPassClaimedRewards. One flag does not imply the other.
  bool ccPassIapUnlocked = false;
  std::vector<CCPassRewardEntry> ccPassClaimedRewards;
  int32_t ccCurrentPoint = 0;
  bool ccPrevSeasonRewardAvailable = false;
  bool ccPrevSeasonRewardClaimed = false;
  int32_t ccPrevSeasonRewardSeasonId = 0;
  int32_t ccSeasonLastEntered = 0;
  // The running mini-game is part of the record, so its streak and multiplier index are still
  // there after a restart. They have meaning while this flag is true and have to be set back when
  // a new game begins.
  bool ccMiniGameInProgress = false;
  int32_t ccMiniGameWinStreak = 0;
  int32_t ccMiniGameMaxWinStreak = 0;
  int32_t ccMiniGameMultiplierIndex = 0;
  // Null while no reward is waiting, which is written as {}. Copies of the record share the reward
  // object, so a change through one copy shows in the other. Set it to null once the reward is
  // granted, or the next load brings it back.
  std::shared_ptr<CurtainCallPendingRewardData> ccPendingReward;
  // Goes with ccPendingSyncSeasonId: the points belong to that season, which need not be the one
  // in seasonNumber any more. Both have to be set and cleared together, or points end up under the
  // wrong season.
  int32_t ccPendingSyncPoint = 0;
  int32_t ccPendingSyncSeasonId = 0;
  std::vector<ShopPurchaseEntry> ccShopDailyPurchases;
  std::vector<ShopPurchaseEntry> ccShopSeasonPurchases;
  int64_t ccShopLastDailyResetDate = 0;
  bool ccEventShopTabNew = false;
  std::vector<ShopPurchaseEntry> ccPackageDailyPurchases;
  std::vector<ShopPurchaseEntry> ccPackageSeasonPurchases;
  int64_t ccPackageLastDailyResetDate = 0;
  std::vector<bool> ccProgressRewardAccepted;
  VORDAN_JSON_FIELDS(CurtainCallSaveData, seasonNumber, ccConditionProgressList, ccClaimedQuestIds, ccDailyLastResetDate, ccPassCurrentXP, ccPassCurrentLevel, ccPassPremiumUnlocked, ccPassIapUnlocked, ccPassClaimedRewards, ccCurrentPoint, ccPrevSeasonRewardAvailable, ccPrevSeasonRewardClaimed, ccPrevSeasonRewardSeasonId, ccSeasonLastEntered, ccMiniGameInProgress, ccMiniGameWinStreak, ccMiniGameMaxWinStreak, ccMiniGameMultiplierIndex, ccPendingReward, ccPendingSyncPoint, ccPendingSyncSeasonId, ccShopDailyPurchases, ccShopSeasonPurchases, ccShopLastDailyResetDate, ccEventShopTabNew, ccPackageDailyPurchases, ccPackageSeasonPurchases, ccPackageLastDailyResetDate, ccProgressRewardAccepted)
};

// The spin counters cover different spans: the season, the whole lifetime, and the time since the
// last jackpot. A new season has to clear lrSeasonTotalSpins and leave lrLifetimeTotalPulls alone,
// so a blanket reset to a default-made record would lose lifetime data.
struct LuckyRollSaveData {
  int32_t seasonNumber = 0;
  int64_t lastSeasonResetTimestamp = 0;
  int32_t lrSeasonTotalSpins = 0;
  int32_t lrGuaranteedProgress = 0;
  int32_t lrLifetimeTotalPulls = 0;
  int32_t lrSpinsSinceLastJackpot = 0;
  std::vector<int32_t> lrClaimedProgressRewards;
  bool lrSkipAnimationEnabled = false;
  int32_t lrGuaranteedSkinType = 0;
  // Tells whether a guaranteed reward is owed. lrGuaranteedSkinType alone cannot, since 0 is its
  // value in a new record too.
  bool lrGuaranteedRewardPending = false;
  std::vector<LRConditionProgressEntry> lrConditionProgressList;
  std::vector<int32_t> lrClaimedQuestIds;
  int64_t lrDailyLastResetDate = 0;
  int32_t lrPassCurrentXP = 0;
  int32_t lrPassCurrentLevel = 0;
  bool lrPassPremiumUnlocked = false;
  std::vector<LRPassRewardEntry> lrPassClaimedRewards;
  std::vector<LRShopPurchaseEntry> lrPackageDailyPurchases;
  std::vector<LRShopPurchaseEntry> lrPackageSeasonPurchases;
  int64_t lrPackageLastDailyResetDate = 0;
  std::vector<LRShopPurchaseEntry> lrShopDailyPurchases;
  std::vector<LRShopPurchaseEntry> lrShopSeasonPurchases;
  int64_t lrShopLastDailyResetDate = 0;
  bool lrEventShopTabNew = false;
  // A season number instead of a yes or no: compared with seasonNumber, the tutorial is due again
  // in a new season with nothing to reset. Seen in season 3, it is due again in season 4.
  // lrShowcaseSeenSeason works alike.
  int32_t lrTutorialSeenSeason = 0;
  int32_t lrShowcaseSeenSeason = 0;
  VORDAN_JSON_FIELDS(LuckyRollSaveData, seasonNumber, lastSeasonResetTimestamp, lrSeasonTotalSpins, lrGuaranteedProgress, lrLifetimeTotalPulls, lrSpinsSinceLastJackpot, lrClaimedProgressRewards, lrSkipAnimationEnabled, lrGuaranteedSkinType, lrGuaranteedRewardPending, lrConditionProgressList, lrClaimedQuestIds, lrDailyLastResetDate, lrPassCurrentXP, lrPassCurrentLevel, lrPassPremiumUnlocked, lrPassClaimedRewards, lrPackageDailyPurchases, lrPackageSeasonPurchases, lrPackageLastDailyResetDate, lrShopDailyPurchases, lrShopSeasonPurchases, lrShopLastDailyResetDate, lrEventShopTabNew, lrTutorialSeenSeason, lrShowcaseSeenSeason)
};

// The lucky roll's layout repeated under the lm prefix. The two are unrelated types with different
// keys, so a field or rule that should hold for both events has to be added in both.
struct LuckyMinionSaveData {
  int32_t seasonNumber = 0;
  int64_t lastSeasonResetTimestamp = 0;
  int32_t lmSeasonTotalSpins = 0;
  int32_t lmGuaranteedProgress = 0;
  int32_t lmLifetimeTotalPulls = 0;
  int32_t lmSpinsSinceLastJackpot = 0;
  std::vector<int32_t> lmClaimedProgressRewards;
  bool lmSkipAnimationEnabled = false;
  // Starts at -1, unlike lrGuaranteedSkinType with its 0, so a piece type numbered 0 can be told
  // from none chosen. Shared code must not test both events for 0.
  int32_t lmGuaranteedMinionPieceType = -1;
  bool lmGuaranteedRewardPending = false;
  std::vector<LMConditionProgressEntry> lmConditionProgressList;
  std::vector<int32_t> lmClaimedQuestIds;
  int64_t lmDailyLastResetDate = 0;
  int32_t lmPassCurrentXP = 0;
  int32_t lmPassCurrentLevel = 0;
  bool lmPassPremiumUnlocked = false;
  std::vector<LMPassRewardEntry> lmPassClaimedRewards;
  std::vector<LMShopPurchaseEntry> lmPackageDailyPurchases;
  std::vector<LMShopPurchaseEntry> lmPackageSeasonPurchases;
  int64_t lmPackageLastDailyResetDate = 0;
  std::vector<LMShopPurchaseEntry> lmShopDailyPurchases;
  std::vector<LMShopPurchaseEntry> lmShopSeasonPurchases;
  int64_t lmShopLastDailyResetDate = 0;
  bool lmEventShopTabNew = false;
  int32_t lmTutorialSeenSeason = 0;
  int32_t lmShowcaseSeenSeason = 0;
  VORDAN_JSON_FIELDS(LuckyMinionSaveData, seasonNumber, lastSeasonResetTimestamp, lmSeasonTotalSpins, lmGuaranteedProgress, lmLifetimeTotalPulls, lmSpinsSinceLastJackpot, lmClaimedProgressRewards, lmSkipAnimationEnabled, lmGuaranteedMinionPieceType, lmGuaranteedRewardPending, lmConditionProgressList, lmClaimedQuestIds, lmDailyLastResetDate, lmPassCurrentXP, lmPassCurrentLevel, lmPassPremiumUnlocked, lmPassClaimedRewards, lmPackageDailyPurchases, lmPackageSeasonPurchases, lmPackageLastDailyResetDate, lmShopDailyPurchases, lmShopSeasonPurchases, lmShopLastDailyResetDate, lmEventShopTabNew, lmTutorialSeenSeason, lmShowcaseSeenSeason)
};

// Has the spin counters, shop and package lists of the lucky roll, but no quest progress, no pass
// and no pending guaranteed reward. Code meant for all of these events cannot count on those parts
// being here.
struct LuckyCapsuleSaveData {
  int32_t seasonNumber = 0;
  int64_t lastSeasonResetTimestamp = 0;
  int32_t lcSeasonTotalSpins = 0;
  int32_t lcGuaranteedProgress = 0;
  int32_t lcLifetimeTotalPulls = 0;
  int32_t lcSpinsSinceLastJackpot = 0;
  std::vector<int32_t> lcClaimedProgressRewards;
  bool lcSkipAnimationEnabled = false;
  std::vector<LCShopPurchaseEntry> lcPackageDailyPurchases;
  std::vector<LCShopPurchaseEntry> lcPackageSeasonPurchases;
  int64_t lcPackageLastDailyResetDate = 0;
  std::vector<LCShopPurchaseEntry> lcShopDailyPurchases;
  std::vector<LCShopPurchaseEntry> lcShopSeasonPurchases;
  int64_t lcShopLastDailyResetDate = 0;
  bool lcEventShopTabNew = false;
  int32_t lcTutorialSeenSeason = 0;
  int32_t lcShowcaseSeenSeason = 0;
  VORDAN_JSON_FIELDS(LuckyCapsuleSaveData, seasonNumber, lastSeasonResetTimestamp, lcSeasonTotalSpins, lcGuaranteedProgress, lcLifetimeTotalPulls, lcSpinsSinceLastJackpot, lcClaimedProgressRewards, lcSkipAnimationEnabled, lcPackageDailyPurchases, lcPackageSeasonPurchases, lcPackageLastDailyResetDate, lcShopDailyPurchases, lcShopSeasonPurchases, lcShopLastDailyResetDate, lcEventShopTabNew, lcTutorialSeenSeason, lcShowcaseSeenSeason)
};

struct BurgerPyramidSaveData {
  int32_t seasonNumber = 0;
  int64_t lastSeasonResetTimestamp = 0;
  // A new record starts on floor 1, while the per-floor lists below are indexed from 0 like any
  // vector. Keep the two ways of counting apart when picking a floor's entry.
  int32_t bpCurrentFloor = 1;
  // Five zeros, as many as in the two cycle lists below; the three lists need the same length as
  // long as they are read by one floor index. A stored list replaces the default, so its own size
  // is what counts.
  std::vector<int32_t> bpFloorSpinCounts = {0, 0, 0, 0, 0};
  int32_t bpFieldResetCount = 0;
  bool bpTargetItemClaimed = false;
  bool bpIsTargetPending = false;
  std::vector<int32_t> bpCycleJackpotAdvanceCounts = {0, 0, 0, 0, 0};
  std::vector<int32_t> bpCycleFloorPityAdvanceCounts = {0, 0, 0, 0, 0};
  int32_t bpCycleGlobalPityTriggered = 0;
  // Kept beside bpSeasonTotalSpins and bpSpinsSinceLastJackpot. One spin has to raise all three,
  // while a new season or a jackpot sets back just the count that belongs to it.
  int32_t bpTotalSpins = 0;
  int32_t bpSeasonTotalSpins = 0;
  int32_t bpSpinsSinceLastJackpot = 0;
  std::vector<int32_t> bpClaimedProgressRewards;
  bool bpSkipAnimationEnabled = false;
  std::vector<BPConditionProgressEntry> bpConditionProgressList;
  std::vector<int32_t> bpClaimedQuestIds;
  int64_t bpDailyLastResetDate = 0;
  int32_t bpPassCurrentXP = 0;
  int32_t bpPassCurrentLevel = 0;
  bool bpPassPremiumUnlocked = false;
  std::vector<BPPassRewardEntry> bpPassClaimedRewards;
  std::vector<BPShopPurchaseEntry> bpPackageDailyPurchases;
  std::vector<BPShopPurchaseEntry> bpPackageSeasonPurchases;
  int64_t bpPackageLastDailyResetDate = 0;
  std::vector<BPShopPurchaseEntry> bpShopDailyPurchases;
  std::vector<BPShopPurchaseEntry> bpShopSeasonPurchases;
  int64_t bpShopLastDailyResetDate = 0;
  bool bpEventShopTabNew = false;
  int32_t bpTutorialSeenSeason = 0;
  int32_t bpShowcaseSeenSeason = 0;
  VORDAN_JSON_FIELDS(BurgerPyramidSaveData, seasonNumber, lastSeasonResetTimestamp, bpCurrentFloor, bpFloorSpinCounts, bpFieldResetCount, bpTargetItemClaimed, bpIsTargetPending, bpCycleJackpotAdvanceCounts, bpCycleFloorPityAdvanceCounts, bpCycleGlobalPityTriggered, bpTotalSpins, bpSeasonTotalSpins, bpSpinsSinceLastJackpot, bpClaimedProgressRewards, bpSkipAnimationEnabled, bpConditionProgressList, bpClaimedQuestIds, bpDailyLastResetDate, bpPassCurrentXP, bpPassCurrentLevel, bpPassPremiumUnlocked, bpPassClaimedRewards, bpPackageDailyPurchases, bpPackageSeasonPurchases, bpPackageLastDailyResetDate, bpShopDailyPurchases, bpShopSeasonPurchases, bpShopLastDailyResetDate, bpEventShopTabNew, bpTutorialSeenSeason, bpShowcaseSeenSeason)
};

struct GaranbeeSaveData {
  int32_t seasonNumber = 0;
  int64_t lastSeasonResetTimestamp = 0;
  // Indexes claimed on the field being played. gbCurrentFieldSpins covers the same span, so a
  // field reset has to clear both and raise gbFieldResetCount, while gbSeasonTotalSpins goes on
  // counting.
  std::vector<int32_t> gbClaimedIndexes;
  int32_t gbSeasonTotalSpins = 0;
  int32_t gbCurrentFieldSpins = 0;
  int32_t gbFieldResetCount = 0;
  int32_t gbIapPurchaseIndex = 0;
  int32_t gbEventStartLevel = 0;
  // Holds when the daily gem was claimed and not a yes or no. Whether it is due again follows from
  // comparing days, so no daily reset has to clear it.
  int64_t gbDailyGemClaimTimestamp = 0;
  bool gbSkipAnimationEnabled = false;
  int32_t gbTutorialSeenSeason = 0;
  VORDAN_JSON_FIELDS(GaranbeeSaveData, seasonNumber, lastSeasonResetTimestamp, gbClaimedIndexes, gbSeasonTotalSpins, gbCurrentFieldSpins, gbFieldResetCount, gbIapPurchaseIndex, gbEventStartLevel, gbDailyGemClaimTimestamp, gbSkipAnimationEnabled, gbTutorialSeenSeason)
};

struct InfinityCraftSaveData {
  int32_t seasonNumber = 0;
  int64_t lastSeasonResetTimestamp = 0;
  int32_t icSlotIndex = 0;
  // -1 stands for no sequence and is not an index, so it has to be ruled out before the value is
  // used to pick a data row. A new record has this together with icSequenceLevel 0.
  int32_t icSequenceStartDataIdx = -1;
  int32_t icSequenceLevel = 0;
  // Also -1 while there is no position; 0 is an ordinary position. Test for a negative value, not
  // for 0.
  int32_t icNewSeqFirstPos = -1;
  bool icSkipAnimationEnabled = false;
  bool icFinalRewardClaimed = false;
  VORDAN_JSON_FIELDS(InfinityCraftSaveData, seasonNumber, lastSeasonResetTimestamp, icSlotIndex, icSequenceStartDataIdx, icSequenceLevel, icNewSeqFirstPos, icSkipAnimationEnabled, icFinalRewardClaimed)
};

}  // namespace game
