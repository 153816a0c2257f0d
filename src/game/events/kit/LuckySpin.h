#pragma once
// The pieces of the lucky events' one spin mechanism:
//  - LuckyRecordView: the fields of an event's save record the mechanism works on (the three
//    records name them differently; each manager hands out a view of its own record);
//  - WeightedSlotTable: the slots sorted by slotIndex, their total and lowest weight, and the
//    draw (r uniform in [0, total) from the injected source, the first slot whose running sum
//    exceeds r, the last slot when the walk ends without one);
//  - PityCounter: spins towards the guaranteed reward, its claim and what a jackpot clears;
//  - MilestoneTrack: progress rewards claimable when the season total reaches requiredTickets
//    and not yet claimed;
//  - WinnersFeed: the last winners, replaced by any reply list by the policy's rules.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Event.h"
#include "engine/util/Random.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/events/kit/LuckyEventPolicy.h"
#include "game/events/kit/RewardGrant.h"
#include "game/save/SaveRecords.h"
#include "game/server/records/EventRecordRecords.h"
#include "game/server/records/ServerResponse.h"

namespace game {

struct LuckyRecordView {
  int32_t* seasonNumber = nullptr;
  int64_t* lastSeasonResetTimestamp = nullptr;
  int32_t* seasonTotalSpins = nullptr;
  int32_t* guaranteedProgress = nullptr;
  int32_t* lifetimeTotalPulls = nullptr;
  int32_t* spinsSinceLastJackpot = nullptr;
  std::vector<int32_t>* claimedProgressRewards = nullptr;
  bool* skipAnimationEnabled = nullptr;
  bool* guaranteedRewardPending = nullptr;   // none: derived from the progress
  int32_t* guaranteedChoice = nullptr;       // the chosen skin / piece type; none: kept elsewhere
  int32_t guaranteedChoiceCleared = 0;       // the value a cleared choice takes
  std::vector<ConditionProgressEntry>* conditionProgress = nullptr;
  std::vector<int32_t>* claimedQuestIds = nullptr;
  int64_t* dailyLastResetDate = nullptr;
  int32_t* passCurrentXP = nullptr;
  int32_t* passCurrentLevel = nullptr;
  bool* passPremiumUnlocked = nullptr;
  std::vector<PassRewardEntry>* passClaimedRewards = nullptr;
  std::vector<ShopPurchaseEntry>* packageDailyPurchases = nullptr;
  std::vector<ShopPurchaseEntry>* packageSeasonPurchases = nullptr;
  int64_t* packageLastDailyResetDate = nullptr;
  std::vector<ShopPurchaseEntry>* shopDailyPurchases = nullptr;
  std::vector<ShopPurchaseEntry>* shopSeasonPurchases = nullptr;
  int64_t* shopLastDailyResetDate = nullptr;
  bool* eventShopTabNew = nullptr;
  int32_t* tutorialSeenSeason = nullptr;
  int32_t* showcaseSeenSeason = nullptr;

  bool Valid() const { return seasonTotalSpins != nullptr; }
};

LuckyRecordView ViewOf(LuckyRollSaveData& record);
LuckyRecordView ViewOf(LuckyMinionSaveData& record);
LuckyRecordView ViewOf(LuckyCapsuleSaveData& record);

using LuckySlot = LuckyRollTableData;

class WeightedSlotTable {
 public:
  void SetRows(std::vector<LuckySlot> rows);
  void Clear();
  bool IsLoaded() const { return _isDataLoaded; }
  const std::vector<LuckySlot>& Rows() const { return _rows; }
  int64_t TotalWeight() const { return _totalWeight; }
  // The lowest weight of any slot (INT_MAX without slots).
  int32_t LowestWeight() const { return _lowestWeight; }
  // The first slot, in slot order, whose weight is the lowest; none without slots.
  const LuckySlot* FirstLowest() const;
  bool IsLowestWeight(const LuckySlot& slot) const { return _isDataLoaded && slot.weight == _lowestWeight; }
  bool IsFirstLowest(const LuckySlot& slot) const;
  // None when there are no slots or the total weight is 0 or less.
  const LuckySlot* SelectRewardByWeight(engine::Random& random) const;
  const LuckySlot* ForRoll(int64_t roll) const;

 private:
  std::vector<LuckySlot> _rows;
  int64_t _totalWeight = 0;
  int32_t _lowestWeight = INT_MAX;
  bool _isDataLoaded = false;
};

class PityCounter {
 public:
  PityCounter(const LuckyEventPolicy& policy, LuckyRecordView view) : _policy(policy), _view(view) {}
  // One successful draw of `tickets`: the season total, the progress, the lifetime total and the
  // spins since the last jackpot grow; a stored pending flag is set at the threshold.
  void AddUsage(int32_t tickets) const;
  bool IsClaimable() const;
  int32_t Remaining() const { return _view.Valid() ? _policy.Remaining(*_view.guaranteedProgress) : _policy.threshold; }
  // The claim's bookkeeping: not pending, the threshold taken off the progress (floored at 0).
  void ConsumeClaim() const;
  // A jackpot: the progress and (by policy) the choice are cleared; a reward that was due before
  // this spin stays due.
  void ClearOnJackpot(bool claimableBeforeSpin) const;

 private:
  const LuckyEventPolicy& _policy;
  LuckyRecordView _view;
};

struct LuckyMilestone {
  int32_t index = 0;
  int32_t requiredTickets = 0;
  ECurrencyType rewardType = ECurrencyType::None;
  int32_t rewardAmount = 0;
  bool loop = false;
};

class MilestoneTrack {
 public:
  void SetRows(std::vector<LuckyMilestone> rows);  // sorted by index (stable)
  void Clear() { _rows.clear(), _isProgressDataLoaded = false; }
  bool IsLoaded() const { return _isProgressDataLoaded; }
  const std::vector<LuckyMilestone>& Rows() const { return _rows; }
  const LuckyMilestone* Find(int32_t index) const;
  int32_t RequiredTickets(int32_t index) const;  // INT_MAX for an unknown index
  static bool IsClaimed(const std::vector<int32_t>& claimed, int32_t index);
  bool CanClaim(int32_t seasonTotal, const std::vector<int32_t>& claimed, int32_t index) const;
  std::vector<int32_t> ClaimableIndices(int32_t seasonTotal, const std::vector<int32_t>& claimed) const;

 private:
  std::vector<LuckyMilestone> _rows;
  bool _isProgressDataLoaded = false;
};

class WinnersFeed {
 public:
  static constexpr int32_t RewardInfoListCount = 10;
  const std::vector<EventRecordListItem>& List() const { return _list; }
  engine::Event<> OnRewardInfoListUpdated;
  void Replace(const std::vector<EventRecordListItem>& list);
  // A record or fetch reply: its list replaces the feed when the reply may be used (no error, or
  // the policy uses error replies' lists); true when it did.
  bool ApplyReply(const LuckyEventPolicy& policy, const std::optional<ServerResponse<std::vector<EventRecordListItem>>>& reply);
  // The guaranteed reward's record reply: only one without error that carries a list replaces the
  // feed, whatever the policy lets the spins' records do; true when it did.
  bool ApplyGuaranteedRecordReply(const std::optional<ServerResponse<std::vector<EventRecordListItem>>>& reply);
  // A fetch that failed (error reply or no list): emptied and raised, or kept, by policy.
  void ApplyFetchFailure(const LuckyEventPolicy& policy);
  // A fetch that threw: emptied without raising the update, or kept, by the same policy.
  void ApplyFetchException(const LuckyEventPolicy& policy);

 private:
  std::vector<EventRecordListItem> _list;
};

// The outcome of one spin (the lucky-roll, lucky-minion and lucky-capsule results are this).
struct LuckySpinResult {
  bool Success = false;
  std::string ErrorMessage;
  int32_t SlotIndex = 0;
  ECurrencyType RewardType = ECurrencyType::None;
  int32_t RewardAmount = 0;
  int32_t TotalTicketUsed = 0;
  bool IsJackpot = false;
  int32_t SpinsSinceLastJackpot = 0;
  bool IsSkinBox = false;
  int32_t RewardBoxId = 0;
  std::string SkinBoxName;
  std::map<ECurrencyType, int32_t> ObtainedRewards;
  std::vector<Chip> GeneratedChips;
  std::vector<Equipment> GeneratedEquipments;

  static LuckySpinResult Failed(std::string message) {
    LuckySpinResult result;
    result.ErrorMessage = std::move(message);
    return result;
  }
};

struct LuckyProgressRewardInfo {
  int32_t Index = 0;
  int32_t RequiredTickets = 0;
  bool IsClaimed = false;
  ECurrencyType RewardType = ECurrencyType::None;
  int32_t RewardAmount = 0;
  bool IsLoop = false;
};

}  // namespace game
