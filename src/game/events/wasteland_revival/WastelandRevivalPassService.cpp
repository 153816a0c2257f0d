/*
 * Ties the generic EventPass to this event: the pass works out levels and decides claims, while
 * the code here supplies the reward rows, a view onto the saved record and a way to pay. The
 * record is fetched through the manager at each call, so no progress is cached in the service. The
 * stored level is derived from the stored XP and is recomputed whenever rows are set or XP is
 * added. A claim is checked, paid and marked inside the pass, and then the wallet and the record
 * are saved separately.
 */
#include "game/events/wasteland_revival/WastelandRevivalPassService.h"

#include <algorithm>
#include <climits>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/events/wasteland_revival/WastelandRevivalManager.h"
#include "game/meta/currency/CurrencyManager.h"

namespace game {

namespace {

constexpr int32_t kWrPassTracks = 2;  // free, premium

}  // namespace

void WastelandRevivalPassService::Initialize(WastelandRevivalManager* manager, CurrencyManager* currencyManager) {
  _manager = manager;
  _currencyManager = currencyManager;
  std::vector<EventPass::Row> rows;
  if (auto* resources = FindManagerQuietly<ResourceManager>()) {
    EventAssetTables::RegisterAssetLoaders();
    for (const auto& row : resources->LoadAllResourcesInFolder<WastelandRevivalPassDataSO>(PassDataPath)) {
      if (row == nullptr) continue;
      // The order of the two rewards fixes the track index used below: the first reward is track 0
      // (free), the second is track 1 (premium).
      rows.push_back({row->level, row->battlePassLevelXP,
                      {{row->firstRewardType, row->firstRewardValue}, {row->secondRewardType, row->secondRewardValue}}});
    }
  }
  _pass.SetRows(std::move(rows));
  // The stored XP may map to another level under the rows just set, so the level is recomputed.
  // Passing false keeps this correction from raising OnLevelUp.
  SyncLevelFromXP(false);
}

void WastelandRevivalPassService::SetRowsForTests(std::vector<EventPass::Row> rows) {
  _pass.SetRows(std::move(rows));
  SyncLevelFromXP(false);
}

WastelandRevivalSaveData* WastelandRevivalPassService::Record() const {
  return _manager != nullptr ? _manager->Record() : nullptr;
}

// Needs a record: the pointer is used unchecked, so callers test Record() first. The lambdas keep
// that raw pointer, so a view is built for one pass call and not stored. currentLevel is a copy
// taken now, while the unlock and claim lambdas read the live record.
EventPass::View WastelandRevivalPassService::ViewOfRecord() {
  WastelandRevivalSaveData* record = Record();
  EventPass::View view;
  view.currentLevel = record->wrPassCurrentLevel;
  view.isUnlocked = [record](int32_t track) { return track == 0 || record->wrPassPremiumUnlocked; };
  view.isClaimed = [record](int32_t level, int32_t track) {
    for (const WRPassRewardEntry& entry : record->wrPassClaimedRewards)
      if (entry.level == level) return track == 0 ? entry.freeClaimed : entry.premiumClaimed;
    return false;
  };
  view.markClaimed = [record](int32_t level, int32_t track) {
    auto& entries = record->wrPassClaimedRewards;
    auto it = std::find_if(entries.begin(), entries.end(), [level](const WRPassRewardEntry& e) { return e.level == level; });
    // One entry holds both flags of a level, so it is created by the first claim on either track
    // and reused by the other. A level without an entry counts as unclaimed.
    if (it == entries.end()) it = entries.insert(entries.end(), WRPassRewardEntry{level, false, false});
    (track == 0 ? it->freeClaimed : it->premiumClaimed) = true;
  };
  return view;
}

// The returned function uses the wallet unchecked, so both claim methods reject a null currency
// manager before asking for it.
EventPass::Pay WastelandRevivalPassService::PayThroughWallet(const char* caller) const {
  CurrencyManager* wallet = _currencyManager;
  return [wallet, caller](ECurrencyType type, int32_t amount) {
    return wallet->ModifyCurrency(type, amount, false, false, caller);
  };
}

WastelandRevivalPassProgress WastelandRevivalPassService::GetProgress() const {
  const WastelandRevivalSaveData* record = Record();
  if (record == nullptr) return {};
  return {record->wrPassCurrentXP, record->wrPassCurrentLevel, record->wrPassPremiumUnlocked};
}

// A gain over several levels raises one event: going from level 2 to 5 invokes OnLevelUp once with
// 5. A level that falls is stored without an event.
void WastelandRevivalPassService::SyncLevelFromXP(bool dispatchLevelUp) {
  WastelandRevivalSaveData* record = Record();
  if (record == nullptr) return;
  const int32_t before = record->wrPassCurrentLevel;
  record->wrPassCurrentLevel = _pass.LevelForXp(record->wrPassCurrentXP);
  if (dispatchLevelUp && record->wrPassCurrentLevel > before) OnLevelUp.Invoke(record->wrPassCurrentLevel);
}

void WastelandRevivalPassService::AddXP(int32_t amount, bool saveImmediately) {
  WastelandRevivalSaveData* record = Record();
  if (amount < 1 || record == nullptr) return;
  const int32_t xp = record->wrPassCurrentXP, level = record->wrPassCurrentLevel;
  // The sum is made in 64 bits so that it cannot wrap: 2147483600 + 100 is stored as 2147483647.
  record->wrPassCurrentXP = static_cast<int32_t>(std::clamp<int64_t>(int64_t{xp} + amount, 0, INT32_MAX));
  // The level is brought up to date before the save request and before OnXPChanged, so both see a
  // matching pair. OnLevelUp therefore fires before OnXPChanged.
  SyncLevelFromXP(true);
  if (saveImmediately) _manager->RequestSave();
  if (record->wrPassCurrentXP != xp || record->wrPassCurrentLevel != level)
    OnXPChanged.Invoke(record->wrPassCurrentXP, record->wrPassCurrentLevel);
}

bool WastelandRevivalPassService::CanClaimReward(int32_t level, bool isPremium) {
  if (Record() == nullptr) return false;
  return _pass.CanClaim(ViewOfRecord(), level, isPremium ? 1 : 0);
}

// False means there is no record or no entry for the level. Both flags are cleared first, so the
// caller then reads them as unclaimed.
bool WastelandRevivalPassService::TryGetClaimState(int32_t level, bool& freeClaimed, bool& premiumClaimed) {
  freeClaimed = false;
  premiumClaimed = false;
  const WastelandRevivalSaveData* record = Record();
  if (record == nullptr) return false;
  for (const WRPassRewardEntry& entry : record->wrPassClaimedRewards) {
    if (entry.level != level) continue;
    freeClaimed = entry.freeClaimed;
    premiumClaimed = entry.premiumClaimed;
    return true;
  }
  return false;
}

bool WastelandRevivalPassService::TryClaimReward(int32_t level, bool isPremium, RewardMap& rewards) {
  rewards.clear();
  // CanClaimReward also proves that a record exists, which ViewOfRecord below relies on.
  if (!CanClaimReward(level, isPremium) || _currencyManager == nullptr) return false;
  if (!_pass.ClaimOne(ViewOfRecord(), level, isPremium ? 1 : 0, PayThroughWallet("TryClaimReward"), rewards)) return false;
  _currencyManager->SaveCurrencyDataAsync().Forget();
  _manager->RequestSave();
  OnRewardClaimed.Invoke(level, isPremium);
  return true;
}

bool WastelandRevivalPassService::TryClaimAllRewards(RewardMap& rewards) {
  rewards.clear();
  if (Record() == nullptr || _currencyManager == nullptr) return false;
  if (!_pass.ClaimAll(ViewOfRecord(), kWrPassTracks, PayThroughWallet("TryClaimAllRewards"), rewards)) return false;
  _currencyManager->SaveCurrencyDataAsync().Forget();
  _manager->RequestSave();
  return true;
}

bool WastelandRevivalPassService::UnlockPremium(bool saveImmediately) {
  WastelandRevivalSaveData* record = Record();
  if (record == nullptr) return false;
  // An already open track is a success without another save request, so repeating the call is
  // harmless.
  if (record->wrPassPremiumUnlocked) return true;
  record->wrPassPremiumUnlocked = true;
  if (saveImmediately) _manager->RequestSave();
  return true;
}

void WastelandRevivalPassService::ResetForNewSeason() {
  WastelandRevivalSaveData* record = Record();
  if (record == nullptr) return;
  record->wrPassPremiumUnlocked = false;
  record->wrPassCurrentXP = 0;
  record->wrPassCurrentLevel = 0;
  // Entries are keyed by level alone, so claims left from the old season would block the same
  // levels in the new one.
  record->wrPassClaimedRewards.clear();
}

}  // namespace game
