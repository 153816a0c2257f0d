/*
 * Turns ticket spends into pass XP and levels, and pays out the rewards of reached levels. A
 * currency message goes through OnCurrencyChanged to AddXP, which stores the new total, has
 * SyncLevelFromXP derive the level from the rows, then saves and notifies. For claims, MakeView
 * wraps the record in callbacks, EventPass uses them to settle what may be claimed, and Pay
 * credits the wallet. The rows must be in place before a level is derived from them.
 */
#include "game/events/curtaincall/CurtainCallPassService.h"

#include <algorithm>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/SaveRecords.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// Returns a pointer into the vector, so it must not be kept across a push_back, which may move the
// entries. Null means nothing has been claimed at this level yet.
CCPassRewardEntry* FindEntry(std::vector<CCPassRewardEntry>& entries, int32_t level) {
  for (CCPassRewardEntry& entry : entries)
    if (entry.level == level) return &entry;
  return nullptr;
}

bool TrackFlag(const CCPassRewardEntry& entry, int32_t track) {
  switch (track) {
    case 0: return entry.freeClaimed;
    case 1: return entry.premiumClaimed;
    case 2: return entry.iapClaimed;
    // A track number outside 0..2 reads as claimed, so it offers nothing to claim at a level that
    // has an entry.
    default: return true;
  }
}

}  // namespace

// Covers destruction without a preceding Cleanup. After Cleanup the flag is false and nothing is
// unsubscribed twice.
CurtainCallPassService::~CurtainCallPassService() {
  if (_eventsSubscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<CurrencyChangedEventData>(this);
  }
}

// Null without an owner or while the owner has no save data; callers test for it before each use.
// The pointer is fetched anew per call and is not owned here.
CurtainCallSaveData* CurtainCallPassService::Record() const {
  return _owner != nullptr && _owner->HasSaveData() ? _owner->GetSaveData().get() : nullptr;
}

// The order matters: the rows are loaded first because the level is computed from them, and
// messages are subscribed only once both are ready. The level is synced without OnLevelUp, since
// recomputing it at start is not a gain.
void CurtainCallPassService::OnInitialize() {
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  LoadPassData();
  SyncLevelFromXP(false);
  if (!_eventsSubscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Subscribe<CurrencyChangedEventData>(this, &CurtainCallPassService::OnCurrencyChanged);
      // Set only when a broker was found, so a start without one leaves the flag false and a later
      // start tries again.
      _eventsSubscribed = true;
    }
  }
  RefreshCurtainCallRedDot();
}

void CurtainCallPassService::OnCleanup() {
  if (_eventsSubscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<CurrencyChangedEventData>(this);
    _eventsSubscribed = false;
  }
  // The rows go after the subscription, so no currency message can derive a level from an empty
  // table. The base class clears _owner only after this method returns.
  _pass.SetRows({});
  _currencyManager = nullptr;
}

std::vector<EventPass::Row> CurtainCallPassService::BuildDefaultPassData() {
  std::vector<EventPass::Row> rows;
  for (int32_t i = 1; i <= DefaultMaxLevel; ++i) {
    EventPass::Row row;
    row.level = i;
    // Thresholds are totals, not steps between levels: level 3 needs 300 XP in all and offers 30
    // event currency, 60 gems and 90 event currency on its three tracks. Level 20 needs 2000.
    row.thresholdXp = DefaultLevelXpStep * i;
    row.tracks = {{ECurrencyType::CurtainCallCurrency, DefaultFreeRewardBase * i},
                  {ECurrencyType::Gem, DefaultPremiumRewardBase * i},
                  {ECurrencyType::CurtainCallCurrency, DefaultIapRewardBase * i}};
    rows.push_back(row);
  }
  return rows;
}

void CurtainCallPassService::LoadPassData() {
  std::vector<EventPass::Row> rows;
  if (auto* resources = FindManagerQuietly<ResourceManager>()) {
    EventAssetTables::RegisterAssetLoaders();
    // The position in the tracks list is the track number used everywhere else: 0 free, 1 gem, 2
    // iap.
    for (const auto& asset : resources->LoadAllResourcesInFolder<CurtainCallPassDataSO>(PASS_DATA_PATH)) {
      if (!asset) continue;
      EventPass::Row row;
      row.level = asset->level;
      row.thresholdXp = asset->battlePassLevelXP;
      row.tracks = {{asset->firstRewardType, asset->firstRewardValue},
                    {asset->secondRewardType, asset->secondRewardValue},
                    {asset->thirdRewardType, asset->thirdRewardValue}};
      rows.push_back(row);
    }
  }
  // The default table is used when there is no ResourceManager or no usable asset. The two are not
  // mixed: a single loaded row is enough to replace all the defaults.
  _pass.SetRows(rows.empty() ? BuildDefaultPassData() : std::move(rows));
}

// Changes the record only. It starts no save, raises no event and refreshes no red dot, so these
// are left to the caller.
void CurtainCallPassService::ResetForNewSeason() {
  CurtainCallSaveData* record = Record();
  if (record == nullptr) return;
  record->ccPassPremiumUnlocked = false;
  record->ccPassIapUnlocked = false;
  record->ccPassCurrentXP = 0;
  record->ccPassCurrentLevel = 0;
  record->ccPassClaimedRewards.clear();
}

// Amounts add up until spends use them: announcing 10 and then 5 holds back 15, and a spend of 12
// then leaves 3 for the next one.
void CurtainCallPassService::PrepareManualXpFromTicketSpend(int32_t amount) {
  if (amount > 0) _suppressCurrencyXpAmount += amount;
}

// The level is recomputed from the XP total instead of being counted up, so it follows the current
// table. A gain that crosses several levels raises OnLevelUp once, with the final level.
void CurtainCallPassService::SyncLevelFromXP(bool dispatchLevelUp) {
  CurtainCallSaveData* record = Record();
  if (record == nullptr) return;
  const int32_t old = record->ccPassCurrentLevel;
  record->ccPassCurrentLevel = _pass.LevelForXp(record->ccPassCurrentXP);
  if (dispatchLevelUp && record->ccPassCurrentLevel > old) OnLevelUp.Invoke(record->ccPassCurrentLevel);
}

void CurtainCallPassService::AddXP(int32_t amount, bool saveImmediately) {
  CurtainCallSaveData* record = Record();
  if (amount < 1 || record == nullptr) return;
  const int32_t oldXp = record->ccPassCurrentXP;
  const int32_t oldLevel = record->ccPassCurrentLevel;
  // The sum is made in 64 bits and capped, so a gain near INT32_MAX stops there instead of
  // wrapping to a negative total.
  record->ccPassCurrentXP = static_cast<int32_t>(std::clamp<int64_t>(int64_t{oldXp} + amount, 0, INT32_MAX));
  SyncLevelFromXP(true);
  if (saveImmediately) _owner->SaveAsync().Forget();
  // At the XP cap a gain changes nothing, and listeners are not called. Otherwise OnLevelUp,
  // raised inside SyncLevelFromXP, comes before OnXPChanged.
  if (record->ccPassCurrentXP != oldXp || record->ccPassCurrentLevel != oldLevel) {
    OnXPChanged.Invoke(record->ccPassCurrentXP, record->ccPassCurrentLevel);
    RefreshCurtainCallRedDot();
  }
}

void CurtainCallPassService::OnCurrencyChanged(const CurrencyChangedEventData& data) {
  if (_owner == nullptr || !_owner->IsEventActive()) return;
  if (data.CurrencyType != ECurrencyType::CurtainCallCurrency || data.ChangeAmount >= 0) return;
  int32_t spent = -data.ChangeAmount;
  // The announced part is taken off first and the rest earns XP. With 10 held back, a change of
  // -30 gives s = 10, leaves 0 held back and adds 20 XP.
  if (_suppressCurrencyXpAmount > 0) {
    const int32_t s = std::min(_suppressCurrencyXpAmount, spent);
    _suppressCurrencyXpAmount -= s;
    spent -= s;
  }
  if (spent > 0) AddXP(spent, true);
}

// PremiumUnlocked reports the gem track alone; the iap track has its own query, IsIapUnlocked.
CurtainCallPassProgress CurtainCallPassService::GetProgress() const {
  CurtainCallSaveData* record = Record();
  if (record == nullptr) return {};
  return {record->ccPassCurrentXP, record->ccPassCurrentLevel, record->ccPassPremiumUnlocked};
}

// The callbacks capture the raw record pointer, so a view must not outlive the record; callers
// build a fresh one for each operation. Without a record the view comes back without callbacks,
// which is why callers check Record() first.
EventPass::View CurtainCallPassService::MakeView() const {
  EventPass::View view;
  CurtainCallSaveData* record = Record();
  if (record == nullptr) return view;
  view.currentLevel = record->ccPassCurrentLevel;
  view.isUnlocked = [record](int32_t track) {
    // Only tracks 1 and 2 have an unlock flag in the record; any other number, the free track 0
    // included, answers false here.
    return track == 1 ? record->ccPassPremiumUnlocked : track == 2 ? record->ccPassIapUnlocked : false;
  };
  view.isClaimed = [record](int32_t level, int32_t track) {
    CCPassRewardEntry* entry = FindEntry(record->ccPassClaimedRewards, level);
    return entry != nullptr && TrackFlag(*entry, track);
  };
  view.markClaimed = [record](int32_t level, int32_t track) {
    CCPassRewardEntry* entry = FindEntry(record->ccPassClaimedRewards, level);
    if (entry == nullptr) {
      record->ccPassClaimedRewards.push_back(CCPassRewardEntry{level, false, false, false});
      // The pointer is taken again from the vector, as the entry did not exist before the
      // push_back.
      entry = &record->ccPassClaimedRewards.back();
    }
    (track == 0 ? entry->freeClaimed : track == 1 ? entry->premiumClaimed : entry->iapClaimed) = true;
  };
  return view;
}

bool CurtainCallPassService::CanClaimReward(int32_t level, ECurtainCallPassTrack track) const {
  if (Record() == nullptr) return false;
  return _pass.CanClaim(MakeView(), level, static_cast<int32_t>(track));
}

// A true result means that the level has an entry, not that a given track is claimed; the three
// outputs tell that. They are all false when the result is false.
bool CurtainCallPassService::TryGetClaimState(int32_t level, bool& free, bool& premium, bool& iap) const {
  free = premium = iap = false;
  CurtainCallSaveData* record = Record();
  if (record == nullptr) return false;
  CCPassRewardEntry* entry = FindEntry(record->ccPassClaimedRewards, level);
  if (entry == nullptr) return false;
  free = entry->freeClaimed;
  premium = entry->premiumClaimed;
  iap = entry->iapClaimed;
  return true;
}

bool CurtainCallPassService::Pay(ECurrencyType type, int32_t amount, const char* caller) {
  return _currencyManager != nullptr && _currencyManager->ModifyCurrency(type, amount, false, false, caller);
}

// The payment is handed to EventPass as a callback. On failure neither save is started; on success
// both are, because a claim changes the wallet and the record, which are saved separately.
bool CurtainCallPassService::TryClaimReward(int32_t level, ECurtainCallPassTrack track, RewardMap& rewards) {
  rewards.clear();
  if (Record() == nullptr || _currencyManager == nullptr) return false;
  const auto pay = [this](ECurrencyType type, int32_t amount) { return Pay(type, amount, "TryClaimReward"); };
  if (!_pass.ClaimOne(MakeView(), level, static_cast<int32_t>(track), pay, rewards)) return false;
  _currencyManager->SaveCurrencyDataAsync().Forget();
  _owner->SaveAsync().Forget();
  OnRewardClaimed.Invoke(level, track != ECurtainCallPassTrack::Free);
  RefreshCurtainCallRedDot();
  return true;
}

// Unlike a single claim, this does not raise OnRewardClaimed; the caller learns the result from
// the rewards map.
bool CurtainCallPassService::TryClaimAllRewards(RewardMap& rewards) {
  rewards.clear();
  if (Record() == nullptr || _currencyManager == nullptr) return false;
  const auto pay = [this](ECurrencyType type, int32_t amount) { return Pay(type, amount, "TryGrantReward"); };
  if (!_pass.ClaimAll(MakeView(), TRACK_COUNT, pay, rewards)) return false;
  _currencyManager->SaveCurrencyDataAsync().Forget();
  _owner->SaveAsync().Forget();
  RefreshCurtainCallRedDot();
  return true;
}

bool CurtainCallPassService::IsPremiumUnlocked() const {
  CurtainCallSaveData* record = Record();
  return record != nullptr && record->ccPassPremiumUnlocked;
}

bool CurtainCallPassService::IsIapUnlocked() const {
  CurtainCallSaveData* record = Record();
  return record != nullptr && record->ccPassIapUnlocked;
}

// Shared by both paid tracks through a pointer to the record's flag. A track that is already
// unlocked counts as success and is not saved again; false means there is no record. With
// saveImmediately false the caller has to see to the save.
bool CurtainCallPassService::Unlock(bool CurtainCallSaveData::*flag, bool saveImmediately) {
  CurtainCallSaveData* record = Record();
  if (record == nullptr) return false;
  if (record->*flag) return true;
  record->*flag = true;
  if (saveImmediately) _owner->SaveImmediateAsync().Forget();
  RefreshCurtainCallRedDot();
  return true;
}

bool CurtainCallPassService::UnlockPremium(bool saveImmediately) {
  return Unlock(&CurtainCallSaveData::ccPassPremiumUnlocked, saveImmediately);
}

bool CurtainCallPassService::UnlockIap(bool saveImmediately) {
  return Unlock(&CurtainCallSaveData::ccPassIapUnlocked, saveImmediately);
}

bool CurtainCallPassService::HasClaimableReward() const {
  if (Record() == nullptr) return false;
  return _pass.HasClaimable(MakeView(), TRACK_COUNT);
}

bool CurtainCallPassService::IsEventActive() const { return _owner != nullptr && _owner->IsEventActive(); }

void CurtainCallPassService::RefreshCurtainCallRedDot() {
  if (auto* redDots = FindManagerQuietly<RedDotManager>()) redDots->CheckCurtainCallAvailability();
}

}  // namespace game
