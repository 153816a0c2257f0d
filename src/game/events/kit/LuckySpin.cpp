/*
 * Binds one set of spin, guarantee, progress and winners rules to three differently named save
 * records. ViewOf gathers pointers into a record, and PityCounter reads and writes the live save
 * through them, so the record must outlive its view. The slot table and the milestone track hold
 * sorted rows and answer questions about them without touching the save: the season total and the
 * claimed list are passed in. In a spin the slot is drawn first, the tickets are then counted, and
 * a jackpot clears the guarantee progress last. The winners list stands apart and is fed by server
 * replies.
 */
#include "game/events/kit/LuckySpin.h"

#include "game/events/kit/WeightedPicker.h"

namespace game {

// Declares the local v and reads a parameter that must be called r. P is pasted in front of the
// field name, so lr gives r.lrSeasonTotalSpins; the season number and reset timestamp carry no
// prefix in any record.
#define VORDAN_LUCKY_VIEW_(P)                                                                 \
  LuckyRecordView v;                                                                          \
  v.seasonNumber = &r.seasonNumber;                                                           \
  v.lastSeasonResetTimestamp = &r.lastSeasonResetTimestamp;                                   \
  v.seasonTotalSpins = &r.P##SeasonTotalSpins;                                                \
  v.guaranteedProgress = &r.P##GuaranteedProgress;                                            \
  v.lifetimeTotalPulls = &r.P##LifetimeTotalPulls;                                            \
  v.spinsSinceLastJackpot = &r.P##SpinsSinceLastJackpot;                                      \
  v.claimedProgressRewards = &r.P##ClaimedProgressRewards;                                    \
  v.skipAnimationEnabled = &r.P##SkipAnimationEnabled;                                        \
  v.packageDailyPurchases = &r.P##PackageDailyPurchases;                                      \
  v.packageSeasonPurchases = &r.P##PackageSeasonPurchases;                                    \
  v.packageLastDailyResetDate = &r.P##PackageLastDailyResetDate;                              \
  v.shopDailyPurchases = &r.P##ShopDailyPurchases;                                            \
  v.shopSeasonPurchases = &r.P##ShopSeasonPurchases;                                          \
  v.shopLastDailyResetDate = &r.P##ShopLastDailyResetDate;                                    \
  v.eventShopTabNew = &r.P##EventShopTabNew;                                                  \
  v.tutorialSeenSeason = &r.P##TutorialSeenSeason;                                            \
  v.showcaseSeenSeason = &r.P##ShowcaseSeenSeason;

// Needs the v declared by the macro above, so it must come second. A view built without it keeps
// these pointers null, and their users have to test for that.
#define VORDAN_LUCKY_QUEST_PASS_(P)                  \
  v.guaranteedRewardPending = &r.P##GuaranteedRewardPending; \
  v.conditionProgress = &r.P##ConditionProgressList; \
  v.claimedQuestIds = &r.P##ClaimedQuestIds;         \
  v.dailyLastResetDate = &r.P##DailyLastResetDate;   \
  v.passCurrentXP = &r.P##PassCurrentXP;             \
  v.passCurrentLevel = &r.P##PassCurrentLevel;       \
  v.passPremiumUnlocked = &r.P##PassPremiumUnlocked; \
  v.passClaimedRewards = &r.P##PassClaimedRewards;

LuckyRecordView ViewOf(LuckyRollSaveData& r) {
  VORDAN_LUCKY_VIEW_(lr)
  VORDAN_LUCKY_QUEST_PASS_(lr)
  v.guaranteedChoice = &r.lrGuaranteedSkinType;
  // 0 is the cleared choice here, while the minion record uses -1; ClearOnJackpot writes whichever
  // value the view carries.
  v.guaranteedChoiceCleared = 0;
  return v;
}

LuckyRecordView ViewOf(LuckyMinionSaveData& r) {
  VORDAN_LUCKY_VIEW_(lm)
  VORDAN_LUCKY_QUEST_PASS_(lm)
  v.guaranteedChoice = &r.lmGuaranteedMinionPieceType;
  v.guaranteedChoiceCleared = -1;
  return v;
}

LuckyRecordView ViewOf(LuckyCapsuleSaveData& r) {
  // The quest and pass pointers, the pending flag and the choice stay null here.
  VORDAN_LUCKY_VIEW_(lc)
  // The capsule keeps its daily stamp in the exchange shop's field.
  v.dailyLastResetDate = &r.lcShopLastDailyResetDate;
  return v;
}

#undef VORDAN_LUCKY_VIEW_
#undef VORDAN_LUCKY_QUEST_PASS_

// ---------------------------------------------------------------- WeightedSlotTable

void WeightedSlotTable::SetRows(std::vector<LuckySlot> rows) {
  // The totals must restart from zero and INT_MAX, or a second load would add its weights to the
  // old ones.
  Clear();
  // Slot order decides which rolls belong to which slot; the stable sort keeps rows with equal
  // slotIndex in their given order.
  std::stable_sort(rows.begin(), rows.end(), [](const LuckySlot& a, const LuckySlot& b) { return a.slotIndex < b.slotIndex; });
  for (const LuckySlot& row : rows) {
    _totalWeight += row.weight;
    _lowestWeight = std::min(_lowestWeight, row.weight);
  }
  _rows = std::move(rows);
  // Set even for an empty list, unlike MilestoneTrack, so a loaded table can still have nothing to
  // draw.
  _isDataLoaded = true;
}

void WeightedSlotTable::Clear() {
  _rows.clear();
  _totalWeight = 0;
  _lowestWeight = INT_MAX;
  _isDataLoaded = false;
}

// The strict comparison keeps the earliest of equal weights. The pointer leads into _rows and is
// dead after the next SetRows or Clear.
const LuckySlot* WeightedSlotTable::FirstLowest() const {
  const LuckySlot* found = nullptr;
  for (const LuckySlot& row : _rows)
    if (found == nullptr || row.weight < found->weight) found = &row;
  return found;
}

bool WeightedSlotTable::IsFirstLowest(const LuckySlot& slot) const {
  const LuckySlot* first = FirstLowest();
  // Compared by index, not by address, so a copy of the row matches too.
  return first != nullptr && first->index == slot.index;
}

const LuckySlot* WeightedSlotTable::ForRoll(int64_t roll) const {
  // With weights 10, 30 and 60 the running sums are 10, 40 and 100: roll 9 gives the first slot,
  // roll 10 the second, roll 99 the third.
  auto index = WeightedPicker::IndexForRoll(
      _rows.size(), [this](size_t i) { return static_cast<int64_t>(_rows[i].weight); }, roll,
      WeightedPicker::Fallback::Last, false);
  return index ? &_rows[*index] : nullptr;
}

const LuckySlot* WeightedSlotTable::SelectRewardByWeight(engine::Random& random) const {
  // The draw takes 32-bit bounds, so a larger total is refused rather than cut down by the cast
  // below.
  if (_rows.empty() || _totalWeight <= 0 || _totalWeight > INT32_MAX) return nullptr;
  return ForRoll(random.Range(0, static_cast<int32_t>(_totalWeight)));
}

// ---------------------------------------------------------------- PityCounter

void PityCounter::AddUsage(int32_t tickets) const {
  if (!_view.Valid()) return;
  *_view.seasonTotalSpins += tickets;
  *_view.guaranteedProgress += tickets;
  *_view.lifetimeTotalPulls += tickets;
  *_view.spinsSinceLastJackpot += tickets;
  // Tested after the tickets are added: with a threshold of 50, progress 45 and 10 tickets give 55
  // and set the flag. The null test covers records without a flag.
  if (_policy.storesPending && _view.guaranteedRewardPending != nullptr && !*_view.guaranteedRewardPending &&
      *_view.guaranteedProgress >= _policy.threshold)
    *_view.guaranteedRewardPending = true;
}

bool PityCounter::IsClaimable() const {
  if (!_view.Valid()) return false;
  return _policy.IsClaimable(*_view.guaranteedProgress,
                             _view.guaranteedRewardPending != nullptr && *_view.guaranteedRewardPending);
}

void PityCounter::ConsumeClaim() const {
  if (!_view.Valid()) return;
  // Progress beyond the threshold carries over: 130 against a threshold of 100 leaves 30.
  if (_view.guaranteedRewardPending != nullptr) *_view.guaranteedRewardPending = false;
  *_view.guaranteedProgress = std::max(0, *_view.guaranteedProgress - _policy.threshold);
}

// The argument must be taken before AddUsage, since this spin's own tickets may reach the
// threshold. Either branch leaves a due reward claimable, and ConsumeClaim then brings the
// progress to 0.
void PityCounter::ClearOnJackpot(bool claimableBeforeSpin) const {
  if (!_view.Valid()) return;
  // A choice is kept while its reward is still due, because the later claim needs it.
  if (_policy.jackpotClearsChoice && _view.guaranteedChoice != nullptr && !claimableBeforeSpin)
    *_view.guaranteedChoice = _view.guaranteedChoiceCleared;
  if (_policy.storesPending) {
    *_view.guaranteedProgress = 0;
    if (_view.guaranteedRewardPending != nullptr) *_view.guaranteedRewardPending = claimableBeforeSpin;
  } else {
    // Claimable is read from the progress: a reward already due keeps exactly its threshold.
    *_view.guaranteedProgress = claimableBeforeSpin ? _policy.threshold : 0;
  }
}

// ---------------------------------------------------------------- MilestoneTrack

void MilestoneTrack::SetRows(std::vector<LuckyMilestone> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const LuckyMilestone& a, const LuckyMilestone& b) { return a.index < b.index; });
  _rows = std::move(rows);
  // An empty list counts as not loaded.
  _isProgressDataLoaded = !_rows.empty();
}

// With duplicate indices the first row wins, and its requirement then applies to them all.
const LuckyMilestone* MilestoneTrack::Find(int32_t index) const {
  for (const LuckyMilestone& row : _rows)
    if (row.index == index) return &row;
  return nullptr;
}

int32_t MilestoneTrack::RequiredTickets(int32_t index) const {
  const LuckyMilestone* row = Find(index);
  return row == nullptr ? INT_MAX : row->requiredTickets;
}

bool MilestoneTrack::IsClaimed(const std::vector<int32_t>& claimed, int32_t index) {
  return std::find(claimed.begin(), claimed.end(), index) != claimed.end();
}

bool MilestoneTrack::CanClaim(int32_t seasonTotal, const std::vector<int32_t>& claimed, int32_t index) const {
  // An unknown index requires INT_MAX tickets, which in practice keeps it unclaimable.
  return !IsClaimed(claimed, index) && seasonTotal >= RequiredTickets(index);
}

std::vector<int32_t> MilestoneTrack::ClaimableIndices(int32_t seasonTotal, const std::vector<int32_t>& claimed) const {
  std::vector<int32_t> indices;
  for (const LuckyMilestone& row : _rows)
    if (CanClaim(seasonTotal, claimed, row.index)) indices.push_back(row.index);
  return indices;
}

// ---------------------------------------------------------------- WinnersFeed

void WinnersFeed::Replace(const std::vector<EventRecordListItem>& list) {
  // Stored before the event is raised, so listeners that read List() see the new winners.
  _list = list;
  OnRewardInfoListUpdated.Invoke();
}

bool WinnersFeed::ApplyReply(const LuckyEventPolicy& policy,
                             const std::optional<ServerResponse<std::vector<EventRecordListItem>>>& reply) {
  // Without a list the feed stays as it was, even where the policy accepts error replies.
  if (!reply || !reply->data) return false;
  if (reply->hasError && !policy.errorReplyListUsed) return false;
  Replace(*reply->data);
  return true;
}

bool WinnersFeed::ApplyGuaranteedRecordReply(const std::optional<ServerResponse<std::vector<EventRecordListItem>>>& reply) {
  if (!reply || reply->hasError || !reply->data) return false;
  Replace(*reply->data);
  return true;
}

void WinnersFeed::ApplyFetchFailure(const LuckyEventPolicy& policy) {
  if (!policy.feedEmptiedOnFailure) return;
  Replace({});
}

void WinnersFeed::ApplyFetchException(const LuckyEventPolicy& policy) {
  // Listeners are not told, so a screen that redraws on the event keeps its old rows until the
  // next Replace.
  if (policy.feedEmptiedOnFailure) _list.clear();
}

}  // namespace game
