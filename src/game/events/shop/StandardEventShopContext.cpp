/*
 * Decides for an event's exchange shop whether its tab shows, what the tab says, how many times an
 * item was bought and what a reset clears. The standard context keeps no purchase data: a call
 * looks up its managers, takes a fresh view of the kind's record through the event kind table,
 * edits the record through the view's pointers and then asks the same binding to save. The
 * skin-pass and Ark contexts follow the same read, change, save pattern against records reached
 * through their own managers. An increment returns silently when it finds no record, so
 * CanRecordPurchase is the call that tells beforehand whether a purchase can be kept.
 */
#include "game/events/shop/StandardEventShopContext.h"

#include <algorithm>
#include <vector>

#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/data/events/EventShopDataSO.h"
#include "game/events/kit/DayStamp.h"
#include "game/events/kit/EventUnlockRule.h"
#include "game/events/kit/PurchaseCounter.h"
#include "game/events/kit/SeasonClock.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/passes/BattlePassRewards.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ArkTime.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/save/PlayerDataManager.h"

namespace game {

namespace {

// Record() hands out only views with both lists.
PurchaseCounter CounterOf(const EventShopRecordView& record) { return PurchaseCounter(*record.daily, *record.season); }

// The localised title, or the literal when the text is empty or is its key.
std::string TitleOr(const char* key, const char* literal) {
  std::string title = LocalizationManager::GetLocalizedText(key);
  return title.empty() || title == key ? std::string(literal) : title;
}

// The localised name of the currency's row; empty without the wallet or the row. With
// `nameWhenUntranslated` an empty localised text gives the row's name itself.
std::string CurrencyDescription(ECurrencyType type, bool nameWhenUntranslated) {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) return {};
  auto row = wallet->GetCurrencyData(type);
  if (row == nullptr) return {};
  std::string text = LocalizationManager::GetLocalizedText(row->currencyName);
  return text.empty() && nameWhenUntranslated ? row->currencyName : text;
}

// A missing wallet counts as an empty one, so a tab that hangs on a leftover balance alone stays
// hidden.
bool Holds(ECurrencyType type) {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  return wallet != nullptr && wallet->GetCurrency(type) > 0;
}

// The count of the item's entry in a list without stamps, never below 0.
template <class Entry>
int32_t EntryCount(const std::vector<Entry>& entries, int32_t itemId) {
  // The first entry with the id decides and later duplicates are ignored. AddOrUpdateEntry stops
  // at the same entry, so reads and writes agree.
  for (const Entry& entry : entries)
    if (entry.itemId == itemId) return std::max(0, entry.count);
  return 0;
}

// Counts one purchase on the item's first entry, or appends an entry that starts at 1. A negative
// stored count is lifted to 0 before the addition: -3 becomes 1, not -2, which matches EntryCount
// having read it as 0.
template <class Entry>
void AddOrUpdateEntry(std::vector<Entry>& entries, int32_t itemId) {
  for (Entry& entry : entries) {
    if (entry.itemId != itemId) continue;
    entry.count = std::max(0, entry.count) + 1;
    return;
  }
  // Value-initialised, so any field besides the id and the count starts from its default rather
  // than from an indeterminate value.
  Entry added{};
  added.itemId = itemId;
  added.count = 1;
  entries.push_back(added);
}

// Callers edit the progress through this pointer and then call SaveSkinPass. Null covers both a
// missing manager and a missing progress, so one test is enough for them.
BattlePassProgressSaveData* SkinPassRecord() {
  BattlePassManager* passes = FindManagerQuietly<BattlePassManager>();
  return passes != nullptr ? passes->GetBattlePassProgress(passes::SKIN) : nullptr;
}

// Starts the save without awaiting it: the caller goes on at once and gets no result back.
void SaveSkinPass() {
  if (BattlePassManager* passes = FindManagerQuietly<BattlePassManager>()) passes->SaveBattlePassDataAsync().Forget();
}

}  // namespace

// The three lookups run on each use instead of being cached, so the context holds no manager
// pointer that could go stale when a manager is torn down or replaced.
EventScheduleManager* StandardEventShopContext::Schedule() { return FindManagerQuietly<EventScheduleManager>(); }
CurrencyManager* StandardEventShopContext::Wallet() { return FindManagerQuietly<CurrencyManager>(); }
PlayerDataManager* StandardEventShopContext::Player() { return FindManagerQuietly<PlayerDataManager>(); }

// The view's pointers lead into a record owned elsewhere, so it is fetched anew in each method and
// must not be stored. Only the two lists are guaranteed non-null; tabNew, lastDailyResetDate and
// seasonNumber may be null and need a test before use.
std::optional<EventShopRecordView> StandardEventShopContext::Record() const {
  const EventKindBinding* binding = EventKindTable::Binding(_config.eventType);
  if (binding == nullptr || !binding->shopRecord) return std::nullopt;
  EventShopRecordView view = binding->shopRecord();
  if (view.daily == nullptr || view.season == nullptr) return std::nullopt;
  return view;
}

// Goes to the binding that also supplied the record, so this class needs no knowledge of how a
// kind is saved. Does nothing when the kind is unbound.
void StandardEventShopContext::RequestSave() const {
  const EventKindBinding* binding = EventKindTable::Binding(_config.eventType);
  if (binding != nullptr && binding->requestSave) binding->requestSave();
}

// Null when there is no schedule manager, or when neither a running nor a coming season is known.
std::shared_ptr<EventScheduleSO> StandardEventShopContext::GetScheduleForEvent() {
  EventScheduleManager* schedule = Schedule();
  if (schedule == nullptr) return nullptr;
  if (auto active = schedule->GetActiveEventByType(_config.eventType)) return active;
  return schedule->GetNextEventData(_config.eventType);
}

bool StandardEventShopContext::IsAvailable() {
  // The temporary shared pointer lives until the end of the full expression, which keeps the raw
  // pointer from get() valid during the call. This test comes before the balance test, so leftover
  // currency cannot show a tab whose unlock rule fails.
  if (!EventUnlockRule::IsShopUnlocked(GetScheduleForEvent().get(), Player())) return false;
  EventScheduleManager* schedule = Schedule();
  // Only a running season opens the tab here. The next season, which may have served for the
  // unlock rule above, does not open it by itself.
  if (schedule != nullptr && schedule->GetActiveEventByType(_config.eventType) != nullptr) return true;
  CurrencyManager* wallet = Wallet();
  // Keeps the tab reachable between seasons while currency is left: a balance of 5 gives true, a
  // balance of 0 gives false.
  return wallet != nullptr && wallet->GetCurrency(_config.shopCurrency) > 0;
}

EventShopTabPresentation StandardEventShopContext::GetPresentation() {
  std::string title = LocalizationManager::GetLocalizedText(_config.titleKey);
  // An empty fallback key switches the substitution off. The fallback's own text is then taken as
  // it comes, even if it is empty too.
  if (_config.titleFallbackKey[0] != '\0' && (title.empty() || title == _config.titleKey)) {
    title = LocalizationManager::GetLocalizedText(_config.titleFallbackKey);
  }
  std::string description;
  if (CurrencyManager* wallet = Wallet()) {
    auto row = wallet->GetCurrencyData(_config.shopCurrency);
    // Three outcomes: without a wallet the description stays empty, with a wallet but no row it is
    // the configured text, and with a row it is the localised currency name.
    description = row != nullptr ? LocalizationManager::GetLocalizedText(row->currencyName) : _config.descriptionWithoutRow;
  }
  return EventShopTabPresentation(std::move(title), std::move(description), _config.shopCurrency, "",
                                  GetResetRemainingTime());
}

std::optional<engine::TimeSpan> StandardEventShopContext::GetResetRemainingTime() {
  const engine::DateTime now = SeasonClock::Now();
  EventScheduleManager* schedule = Schedule();
  if (schedule == nullptr) return std::nullopt;
  // Taken once, so both candidate times below are measured against the same instant.
  const int64_t nowTicks = now.Ticks();
  // A time past the calendar (a row in milliseconds) gives no span, as a time already passed does.
  auto untilUnix = [nowTicks](int64_t unixSeconds) {
    const std::optional<engine::DateTime> at = engine::DateTime::TryFromUnixTimeSeconds(unixSeconds);
    return engine::TimeSpan(at ? at->Ticks() - nowTicks : 0);
  };
  // The coming season is tried first. With now at 1000 s, a next start at 4600 s and a running end
  // at 2800 s, the result is 3600 s; had the next start already passed, the running season's end
  // would give 1800 s.
  if (auto next = schedule->GetNextEventData(_config.eventType)) {
    const engine::TimeSpan span = untilUnix(next->startTimestamp);
    if (span.Ticks() > 0) return span;
  }
  if (auto active = schedule->GetActiveEventByType(_config.eventType)) {
    const engine::TimeSpan span = untilUnix(active->endTimestamp);
    if (span.Ticks() > 0) return span;
  }
  return std::nullopt;
}

// Purchases are stamped and daily resets are judged with this same day, so the two cannot disagree
// about when a day begins.
int64_t StandardEventShopContext::GetToday() { return DayStamp::Of(SeasonClock::Today()); }

// Gives 0 when the kind is unbound or its binding has no season function. The counting methods
// call this virtually, so an override changes the season under which purchases are both read and
// written.
int64_t StandardEventShopContext::ResolveSeasonStamp() {
  const EventKindBinding* binding = EventKindTable::Binding(_config.eventType);
  return binding != nullptr && binding->currentSeasonNumber ? binding->currentSeasonNumber() : 0;
}

int32_t StandardEventShopContext::GetPurchasedCount(const EventShopDataSO* item) {
  if (item == nullptr) return 0;
  const std::optional<EventShopRecordView> record = Record();
  if (!record) return 0;
  // Passes the same cycle, id, day and season that IncrementPurchasedCount passes, so a purchase
  // is looked up under the stamps it was written with. Change both calls together.
  return CounterOf(*record).Count(item->shopCycleType, item->itemID, GetToday(), ResolveSeasonStamp());
}

// Does not test the view's loaded flag and reports nothing when the record is missing; the check
// belongs before the purchase, in CanRecordPurchase.
void StandardEventShopContext::IncrementPurchasedCount(const EventShopDataSO* item) {
  if (item == nullptr) return;
  const std::optional<EventShopRecordView> record = Record();
  if (!record) return;
  CounterOf(*record).Increment(item->shopCycleType, item->itemID, GetToday(), ResolveSeasonStamp());
  RequestSave();
}

// A record may exist without being loaded, so its presence is not enough. The wasteland binding,
// for one, fills the flag from CanWrite() on its save holder. GetPurchasedCount ignores the flag
// and can return a count while this is false.
bool StandardEventShopContext::CanRecordPurchase() {
  const std::optional<EventShopRecordView> record = Record();
  return record.has_value() && record->loaded;
}

void StandardEventShopContext::OnDailyReset() {
  const std::optional<EventShopRecordView> record = Record();
  if (!record) return;
  // Today's purchases stay: a second reset on one server day must not reopen the daily limits.
  CounterOf(*record).ResetDailyBefore(GetToday());
  // Requested on each reset, whether or not an entry was dropped.
  RequestSave();
}

// Empties only the season list; daily entries stay, since a new season does not start a new day.
// The record's season number is left to its owner: the wasteland manager writes it before it
// notifies the shops.
void StandardEventShopContext::OnSeasonChanged(int32_t /*newSeason*/) {
  const std::optional<EventShopRecordView> record = Record();
  if (!record) return;
  record->season->clear();
  if (record->tabNew != nullptr) *record->tabNew = true;
  RequestSave();
}

// A binding without a flag field reads as not new.
bool StandardEventShopContext::IsTabNew() {
  const std::optional<EventShopRecordView> record = Record();
  return record && record->tabNew != nullptr && *record->tabNew;
}

void StandardEventShopContext::MarkTabSeen() {
  const std::optional<EventShopRecordView> record = Record();
  // Leaves before the save when the flag is already down, so reopening the tab causes no further
  // save requests.
  if (!record || record->tabNew == nullptr || !*record->tabNew) return;
  *record->tabNew = false;
  RequestSave();
}

// ---------------------------------------------------------------- curtain call

CurtainCallEventShopContext::CurtainCallEventShopContext()
    : StandardEventShopContext({EEventType::CurtainCall, ECurrencyType::CurtainCallReward, "CurtainCall_title",
                                "event_shop", ""}) {}

// A positive number from the binding wins. If it reports 0 while a season numbered 7 is running,
// the stamp is 7; with no running season either, it is 0.
int64_t CurtainCallEventShopContext::ResolveSeasonStamp() {
  const int64_t managerSeason = StandardEventShopContext::ResolveSeasonStamp();
  if (managerSeason > 0) return managerSeason;
  if (EventScheduleManager* schedule = Schedule()) {
    if (auto active = schedule->GetActiveEventByType(EEventType::CurtainCall)) return active->seasonNumber;
  }
  return 0;
}

void CurtainCallEventShopContext::OnDailyReset() {
  const std::optional<EventShopRecordView> record = Record();
  if (!record) return;
  const int64_t today = GetToday();
  // The whole list is emptied below without looking at entry stamps, so this date test is what
  // keeps a second reset on the same day from reopening the limits. Without a date field the test
  // is skipped and each call empties the list.
  if (record->lastDailyResetDate != nullptr && DayStamp::IsSameDay(*record->lastDailyResetDate, today)) return;
  // The date and the emptied list go out under one save request, so the record does not show one
  // without the other.
  if (record->lastDailyResetDate != nullptr) *record->lastDailyResetDate = today;
  record->daily->clear();
  RequestSave();
}

void CurtainCallEventShopContext::OnSeasonChanged(int32_t newSeason) {
  const std::optional<EventShopRecordView> record = Record();
  if (!record) return;
  record->season->clear();
  if (record->seasonNumber != nullptr) *record->seasonNumber = newSeason;
  RequestSave();
}

void CurtainCallEventShopContext::MarkTabSeen() {
  const std::optional<EventShopRecordView> record = Record();
  if (!record) return;
  if (record->tabNew != nullptr) *record->tabNew = false;
  RequestSave();
}

// ---------------------------------------------------------------- the standard kinds

BurgerPyramidEventShopContext::BurgerPyramidEventShopContext()
    : StandardEventShopContext({EEventType::BurgerPyramid, ECurrencyType::BurgerPyramidReward,
                                "BurgerPyramid_shop_tab", "shop_exchage_title", ""}) {}
LuckyCapsuleEventShopContext::LuckyCapsuleEventShopContext()
    : StandardEventShopContext({EEventType::LuckyCapsule, ECurrencyType::LuckyCapsuleReward, "LuckyCapsule_title",
                                "shop_exchage_title", ""}) {}
LuckyMinionEventShopContext::LuckyMinionEventShopContext()
    : StandardEventShopContext({EEventType::LuckyMinion, ECurrencyType::LuckyMinionReward, "LuckyMinion_title",
                                "shop_exchage_title", ""}) {}
LuckyRollEventShopContext::LuckyRollEventShopContext()
    : StandardEventShopContext({EEventType::LuckyRoll, ECurrencyType::LuckyRollReward, "LuckyRoll_title",
                                "shop_exchage_title", ""}) {}
LuckyRoll2EventShopContext::LuckyRoll2EventShopContext()
    : StandardEventShopContext({EEventType::LuckyRoll2, ECurrencyType::LuckyRoll2Reward, "LuckyRoll2_title",
                                "shop_exchage_title", ""}) {}
// No fallback key, so a missing title stays as it comes. GoldFruit is the description used when
// the wallet has no row for the currency.
WastelandRevivalEventShopContext::WastelandRevivalEventShopContext()
    : StandardEventShopContext({EEventType::WastelandRevival, ECurrencyType::WasteLandCurrency_GoldFruit, "wr_title",
                                "", "GoldFruit"}) {}

// ---------------------------------------------------------------- skin pass

SkinPassEventShopContext::SkinPassEventShopContext()
    : StandardEventShopContext({EEventType::SkinPass, ECurrencyType::SkinPassCurrency, "skinpass_shop", "", ""}) {}

// A missing unlock manager hides this tab, whereas the Ark context treats it as no obstacle. After
// both gates either a pass record or a positive balance is enough.
bool SkinPassEventShopContext::IsAvailable() {
  ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks == nullptr || !unlocks->IsContentUnlocked(EContentType::Feature_RankingBoard)) return false;
  if (!EventUnlockRule::IsShopUnlocked(GetScheduleForEvent().get(), Player())) return false;
  return SkinPassRecord() != nullptr || Holds(ECurrencyType::SkinPassCurrency);
}

EventShopTabPresentation SkinPassEventShopContext::GetPresentation() {
  std::optional<engine::TimeSpan> remaining;
  if (const BattlePassProgressSaveData* pass = SkinPassRecord()) {
    // The server clock is preferred, and the device's UTC clock serves only when there is no
    // server time manager. Both instants are brought to UTC before their ticks are subtracted,
    // because a differing offset would shift the countdown.
    const engine::DateTime now = FindManagerQuietly<ServerTimeManager>() != nullptr
                                     ? NormalizeToUtc(FindManagerQuietly<ServerTimeManager>()->NowUnscaled())
                                     : engine::DateTime::UtcNow();
    // An end time that cannot be unpacked, or that has passed, leaves the countdown empty instead
    // of giving a zero or negative span.
    if (std::optional<engine::DateTime> end = UnpackArkTime(pass->endTime)) {
      const engine::TimeSpan left(NormalizeToUtc(*end).Ticks() - now.Ticks());
      if (left.Ticks() > 0) remaining = left;
    }
  }
  // With false, an empty translation of the currency name stays empty; the Ark context passes true
  // and shows the row's own name.
  return EventShopTabPresentation(TitleOr("skinpass_shop", "Skin Pass"),
                                  CurrencyDescription(ECurrencyType::SkinPassCurrency, false),
                                  ECurrencyType::SkinPassCurrency, "", remaining);
}

// The entries carry no day or season stamp, so the count does not age by itself. It falls back to
// 0 when OnSeasonChanged empties the list.
int32_t SkinPassEventShopContext::GetPurchasedCount(const EventShopDataSO* item) {
  const BattlePassProgressSaveData* pass = SkinPassRecord();
  if (item == nullptr || pass == nullptr) return 0;
  return EntryCount(pass->skinPassShopPurchases, item->itemID);
}

void SkinPassEventShopContext::IncrementPurchasedCount(const EventShopDataSO* item) {
  BattlePassProgressSaveData* pass = SkinPassRecord();
  if (item == nullptr || pass == nullptr) return;
  AddOrUpdateEntry(pass->skinPassShopPurchases, item->itemID);
  SaveSkinPass();
}

// Emptying the list is what reopens the items, since no stamp would make old entries expire.
void SkinPassEventShopContext::OnSeasonChanged(int32_t /*newSeason*/) {
  BattlePassProgressSaveData* pass = SkinPassRecord();
  if (pass == nullptr) return;
  pass->skinPassShopPurchases.clear();
  pass->skinPassEventShopTabNew = true;
  SaveSkinPass();
}

bool SkinPassEventShopContext::IsTabNew() {
  const BattlePassProgressSaveData* pass = SkinPassRecord();
  return pass != nullptr && pass->skinPassEventShopTabNew;
}

void SkinPassEventShopContext::MarkTabSeen() {
  BattlePassProgressSaveData* pass = SkinPassRecord();
  if (pass == nullptr || !pass->skinPassEventShopTabNew) return;
  pass->skinPassEventShopTabNew = false;
  SaveSkinPass();
}

// Purchases go into the pass record and not into a bound shop record, so the base's check of the
// binding would look in the wrong place.
bool SkinPassEventShopContext::CanRecordPurchase() { return SkinPassRecord() != nullptr; }

// ---------------------------------------------------------------- Ark

bool ArkEventShopContext::IsAvailable() {
  // Without the Ark manager the tab is hidden. Without an unlock manager the content counts as
  // open, so the schedule or the balance decides.
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) return false;
  ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks != nullptr && !unlocks->IsContentUnlocked(EContentType::Dungeon_Ark)) return false;
  return ark->IsArkScheduleActive() || Holds(ECurrencyType::ArkCurrency);
}

EventShopTabPresentation ArkEventShopContext::GetPresentation() {
  std::optional<engine::TimeSpan> remaining;
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  // A tab kept only by leftover currency has no running season and so shows no countdown.
  if (ark != nullptr && ark->IsArkScheduleActive()) remaining = ark->GetTimeRemaining();
  return EventShopTabPresentation(TitleOr("ark_title_text", "DropShip"), CurrencyDescription(ECurrencyType::ArkCurrency, true),
                                  ECurrencyType::ArkCurrency, "", remaining);
}

int32_t ArkEventShopContext::GetPurchasedCount(const EventShopDataSO* item) {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkSaveDataType* record = ark != nullptr ? ark->MutableSaveData() : nullptr;
  if (item == nullptr || record == nullptr) return 0;
  // Daily items count under today's stamp, so yesterday's (and unstamped) entries read 0.
  if (item->shopCycleType == EShopCycleType::Daily)
    return PurchaseCount(record->arkEventShopDailyPurchases, item->itemID, DayStamp::Of(SeasonClock::Today()));
  // Every other cycle reads the unstamped list, where the day plays no part.
  return EntryCount(record->arkEventShopSeasonPurchases, item->itemID);
}

void ArkEventShopContext::IncrementPurchasedCount(const EventShopDataSO* item) {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkSaveDataType* record = ark != nullptr ? ark->MutableSaveData() : nullptr;
  if (item == nullptr || record == nullptr) return;
  // The list and the day stamp are chosen exactly as in GetPurchasedCount; a mismatch would store
  // purchases where the limit check does not look.
  if (item->shopCycleType == EShopCycleType::Daily)
    CountPurchase(record->arkEventShopDailyPurchases, item->itemID, DayStamp::Of(SeasonClock::Today()));
  else
    AddOrUpdateEntry(record->arkEventShopSeasonPurchases, item->itemID);
  // The manager needs no second null test: a non-null record can only have come from it.
  ark->Save();
}

// Raises the flag only and leaves both purchase lists alone, as the Ark's own season reset empties
// them.
void ArkEventShopContext::OnSeasonChanged(int32_t /*newSeason*/) {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkSaveDataType* record = ark != nullptr ? ark->MutableSaveData() : nullptr;
  if (record == nullptr) return;
  record->arkEventShopTabNew = true;
  ark->Save();
}

bool ArkEventShopContext::IsTabNew() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  return ark != nullptr && ark->SaveData() != nullptr && ark->SaveData()->arkEventShopTabNew;
}

void ArkEventShopContext::MarkTabSeen() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkSaveDataType* record = ark != nullptr ? ark->MutableSaveData() : nullptr;
  if (record == nullptr || !record->arkEventShopTabNew) return;
  record->arkEventShopTabNew = false;
  ark->Save();
}

// False warns the caller that IncrementPurchasedCount would drop the purchase without notice.
bool ArkEventShopContext::CanRecordPurchase() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  return ark != nullptr && ark->SaveData() != nullptr;
}

}  // namespace game
