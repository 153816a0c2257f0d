/*
 * Keeps the pass's XP, level, premium flag and claimed rewards in the manager's save record and
 * leaves the level and claim rules to EventPass, which sees that record through a View of
 * callbacks built afresh for each call. XP is the source of truth and the stored level is
 * recomputed from it. A claim pays through a callback into the wallet, then starts the saves, then
 * refreshes the badge. Initialize has to run first: while HasRecord is false, reads of the record
 * give defaults and changes do nothing.
 */
#include "game/events/burger_pyramid/BurgerPyramidPassService.h"

#include <algorithm>
#include <climits>

#include "game/data/events/EventTableParsers.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/burger_pyramid/BurgerPyramidTables.h"
#include "game/meta/currency/CurrencyManager.h"

namespace game {

namespace {

constexpr int32_t kTracks = 2;  // free, premium

}  // namespace

void BurgerPyramidPassService::Initialize(BurgerPyramidManager* manager, CurrencyManager* currencyManager) {
  _manager = manager;
  _currencyManager = currencyManager;
  std::vector<EventPass::Row> rows;
  for (const auto& row : BurgerPyramidTables::Load<BurgerPyramidPassDataJsonData, BurgerPyramidPassDataSOParser>(
           "BPPassService", BurgerPyramidTables::PASS_TABLE))
    rows.push_back({row->level, row->battlePassLevelXP,
                    {{row->firstRewardType, row->firstRewardValue}, {row->secondRewardType, row->secondRewardValue}}});
  _pass.SetRows(std::move(rows));
  // The saved level may have been computed from other thresholds, so it is derived again from the
  // saved XP, without announcing a level-up the player did not just earn.
  SyncLevelFromXP(false);
  _eventsSubscribed = true;
}

void BurgerPyramidPassService::SetRowsForTests(std::vector<EventPass::Row> rows) {
  _pass.SetRows(std::move(rows));
  SyncLevelFromXP(false);
}

// With the manager pointer gone HasRecord is false, so a later call returns its default. The
// events are cleared too, so listeners have to be added again after a new Initialize.
void BurgerPyramidPassService::Dispose() {
  _eventsSubscribed = false;
  _manager = nullptr;
  _currencyManager = nullptr;
  _pass.SetRows({});
  OnXPChanged.Clear();
  OnLevelUp.Clear();
  OnRewardClaimed.Clear();
}

// A stand-in (the records not yet arrived, or a failed load) is no record here: it is never
// written, so reading or changing the pass on it would show or grant what the next load drops.
bool BurgerPyramidPassService::HasRecord() const {
  return _manager != nullptr && _manager->Record() != nullptr && _manager->IsRecordAvailable();
}

// Callers check HasRecord first, since the record is dereferenced unchecked. The lambdas hold the
// raw record pointer and currentLevel is a copy taken now, so a view is meant for one call and
// must not be kept.
EventPass::View BurgerPyramidPassService::ViewOfRecord() {
  BurgerPyramidSaveData* record = _manager->Record();
  EventPass::View view;
  view.currentLevel = record->bpPassCurrentLevel;
  view.isUnlocked = [record](int32_t track) { return track == 0 || record->bpPassPremiumUnlocked; };
  // A level without an entry counts as unclaimed on both tracks.
  view.isClaimed = [record](int32_t level, int32_t track) {
    for (const BPPassRewardEntry& entry : record->bpPassClaimedRewards)
      if (entry.level == level) return track == 0 ? entry.freeClaimed : entry.premiumClaimed;
    return false;
  };
  view.markClaimed = [record](int32_t level, int32_t track) {
    auto& entries = record->bpPassClaimedRewards;
    auto it = std::find_if(entries.begin(), entries.end(), [level](const BPPassRewardEntry& e) { return e.level == level; });
    // The entry is made at the level's first claim and shared by both tracks: free and then
    // premium on level 3 end as one entry {3, true, true}. The iterator is taken from insert
    // because growing the vector invalidates the old one.
    if (it == entries.end()) it = entries.insert(entries.end(), BPPassRewardEntry{level, false, false});
    (track == 0 ? it->freeClaimed : it->premiumClaimed) = true;
  };
  return view;
}

BurgerPyramidPassProgress BurgerPyramidPassService::GetProgress() {
  if (!HasRecord()) return {};
  const BurgerPyramidSaveData& record = *_manager->Record();
  return {record.bpPassCurrentXP, record.bpPassCurrentLevel, record.bpPassPremiumUnlocked};
}

bool BurgerPyramidPassService::IsPremiumUnlocked() { return GetProgress().PremiumUnlocked; }

// The level is overwritten in both directions, but only a rise is announced, and a jump from 2 to
// 5 raises OnLevelUp once, with 5.
void BurgerPyramidPassService::SyncLevelFromXP(bool dispatchLevelUp) {
  if (!HasRecord()) return;
  BurgerPyramidSaveData& record = *_manager->Record();
  const int32_t before = record.bpPassCurrentLevel;
  record.bpPassCurrentLevel = _pass.LevelForXp(record.bpPassCurrentXP);
  if (dispatchLevelUp && record.bpPassCurrentLevel > before) OnLevelUp.Invoke(record.bpPassCurrentLevel);
}

void BurgerPyramidPassService::AddXP(int32_t amount, bool saveImmediately) {
  if (amount < 1 || !HasRecord()) return;
  BurgerPyramidSaveData& record = *_manager->Record();
  const int32_t xp = record.bpPassCurrentXP, level = record.bpPassCurrentLevel;
  // Added in 64 bits so the sum cannot wrap: 2147483600 plus 100 is held at 2147483647.
  record.bpPassCurrentXP = static_cast<int32_t>(std::clamp<int64_t>(int64_t{xp} + amount, 0, INT32_MAX));
  SyncLevelFromXP(true);
  if (saveImmediately) _manager->RequestSave();
  // OnLevelUp has already fired by now. At the XP ceiling nothing differs, so listeners and the
  // badge are left alone.
  if (record.bpPassCurrentXP != xp || record.bpPassCurrentLevel != level) {
    OnXPChanged.Invoke(record.bpPassCurrentXP, record.bpPassCurrentLevel);
    RefreshRedDot();
  }
}

bool BurgerPyramidPassService::CanClaimReward(int32_t level, bool isPremium) {
  if (!HasRecord()) return false;
  return _pass.CanClaim(ViewOfRecord(), level, isPremium ? 1 : 0);
}

// The result tells whether the level has an entry, not whether something is claimed; both flags
// are false whenever it returns false.
bool BurgerPyramidPassService::TryGetClaimState(int32_t level, bool& freeClaimed, bool& premiumClaimed) {
  freeClaimed = false;
  premiumClaimed = false;
  if (!HasRecord()) return false;
  for (const BPPassRewardEntry& entry : _manager->Record()->bpPassClaimedRewards) {
    if (entry.level != level) continue;
    freeClaimed = entry.freeClaimed;
    premiumClaimed = entry.premiumClaimed;
    return true;
  }
  return false;
}

bool BurgerPyramidPassService::TryClaimReward(int32_t level, bool isPremium, RewardMap& rewards) {
  rewards.clear();
  if (!CanClaimReward(level, isPremium) || _currencyManager == nullptr) return false;
  CurrencyManager* wallet = _currencyManager;
  auto pay = [wallet](ECurrencyType type, int32_t amount) { return wallet->ModifyCurrency(type, amount, false, false, "TryClaimReward"); };
  if (!_pass.ClaimOne(ViewOfRecord(), level, isPremium ? 1 : 0, pay, rewards)) return false;
  // Wallet and record are stored separately, so both saves are started. Neither is awaited: true
  // means claimed in memory, not yet written.
  _currencyManager->SaveCurrencyDataAsync().Forget();
  _manager->SaveAsync(false).Forget();
  OnRewardClaimed.Invoke(level, isPremium);
  RefreshRedDot();
  return true;
}

bool BurgerPyramidPassService::TryClaimAllRewards(RewardMap& rewards) {
  rewards.clear();
  if (!HasRecord() || _currencyManager == nullptr) return false;
  CurrencyManager* wallet = _currencyManager;
  auto pay = [wallet](ECurrencyType type, int32_t amount) { return wallet->ModifyCurrency(type, amount, false, false, "TryClaimAllRewards"); };
  // A sweep raises no OnRewardClaimed; the caller learns what was paid from rewards.
  if (!_pass.ClaimAll(ViewOfRecord(), kTracks, pay, rewards)) return false;
  _currencyManager->SaveCurrencyDataAsync().Forget();
  _manager->SaveAsync(false).Forget();
  RefreshRedDot();
  return true;
}

bool BurgerPyramidPassService::HasClaimableReward() {
  if (!HasRecord()) return false;
  return _pass.HasClaimable(ViewOfRecord(), kTracks);
}

void BurgerPyramidPassService::UnlockPremium(bool saveImmediately) {
  if (!HasRecord() || _manager->Record()->bpPassPremiumUnlocked) return;
  _manager->Record()->bpPassPremiumUnlocked = true;
  if (saveImmediately) _manager->RequestSave();
  // Premium rewards of levels already reached can become claimable at this moment, so the badge is
  // worked out again.
  RefreshRedDot();
}

void BurgerPyramidPassService::RefreshRedDot() {
  if (_manager != nullptr) _manager->RefreshRedDot();
}

}  // namespace game
