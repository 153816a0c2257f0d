// The previous-season reward of the curtain-call event: the check (an entering call that only
// reads the previous season's ranking), the popup request and the claim. The claim asks the
// server to reset the previous season first; once it has, the record is marked claimed and saved
// at once, before anything is granted, so no later error can offer the reward a second time.
#include <algorithm>
#include <exception>
#include <limits>
#include "game/core/localization/LocalizationManager.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/CurtainCallProgressService.h"
#include "game/events/kit/RewardGrant.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/server/ServerManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

// Empty until a screen sets it, and ShowUnclaimedRewardPopup shows nothing while it is. The static
// is local to the function, so it is built on first use, whatever the order in which other globals
// are built.
std::optional<UIType>& CurtainCallManager::PrevSeasonRewardPopupType() {
  static std::optional<UIType> type;
  return type;
}

// Answers without a server call when the loaded record still has an unclaimed reward and its
// ranking is at hand. Otherwise it asks once for the record's own season, unless that season is
// unset or already claimed, or another entering is running. An error reply counts as no reward; an
// exception goes on to the caller.
engine::Task<bool> CurtainCallManager::CheckUnclaimedRewardsAsync() {
  auto pin = PinForCoroutine();
  const bool loaded = _saveData.Record() != nullptr;
  if (loaded && HasUnclaimedPreviousSeasonReward() && _previousSeasonRankingInfo) co_return true;
  const std::shared_ptr<CurtainCallSaveData> record = GetSaveData();
  const int32_t season = record->seasonNumber;
  if (season <= 0 || (record->ccPrevSeasonRewardClaimed && season == record->ccPrevSeasonRewardSeasonId) ||
      _isEnterInProgress)
    co_return false;
  // Nothing is awaited between the test above and this line, so on the main thread two checks
  // cannot both get through.
  _isEnterInProgress = true;
  _isRewardCheckOnlyMode = true;
  bool answer = false;
  // The exception is kept so that both flags are lowered before it goes on; an enter flag left
  // raised would turn away later checks at the test above.
  std::exception_ptr failure;
  try {
    ServerResponse<CurtainCallEnterResponse> reply = co_await EnterEventAsync(season, 0);
    answer = !reply.hasError && HasUnclaimedPreviousSeasonReward();
  } catch (...) {
    failure = std::current_exception();
  }
  _isEnterInProgress = false;
  _isRewardCheckOnlyMode = false;
  if (failure) std::rethrow_exception(failure);
  co_return answer;
}

// Queues the popup with the stored ranking as its parameter. A missing reward, ranking, UIManager
// or popup type makes it do nothing, so callers need not check first.
void CurtainCallManager::ShowUnclaimedRewardPopup() {
  if (!HasUnclaimedPreviousSeasonReward() || !_previousSeasonRankingInfo) return;
  auto* ui = FindManagerQuietly<UIManager>();
  const std::optional<UIType>& popup = PrevSeasonRewardPopupType();
  if (ui == nullptr || !popup) return;
  ui->ShowQueued(*popup, UIParams{*_previousSeasonRankingInfo});
}

// The order is fixed: server reset, claimed mark, ranking reward, progress reward, clearing of the
// season data, save. An early return or a refused reset leaves Success false and the record as it
// was; an exception is rethrown once the in-progress flag is down.
engine::Task<CurtainCallPrevSeasonClaimResult> CurtainCallManager::ClaimPreviousSeasonRewardAsync() {
  auto pin = PinForCoroutine();
  CurtainCallPrevSeasonClaimResult result;
  if (_serverManager == nullptr) co_return result;
  // Nothing can be granted without the wallet: the claim stops before the server forgets the
  // season, so the reward stays on offer.
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) {
    RLog::LogError("[CurtainCallManager] CurrencyManager를 찾을 수 없어 지난 시즌 보상을 받을 수 없습니다.");
    co_return result;
  }
  if (_saveData.Record() == nullptr) co_return result;
  std::shared_ptr<CurtainCallSaveData> record = GetSaveData();
  // A second claim started while the first waits for the server would still find the record
  // unclaimed, so the in-progress flag has to stop it.
  if (_isSeasonResetInProgress || !record->ccPrevSeasonRewardAvailable || record->ccPrevSeasonRewardClaimed)
    co_return result;
  // The season named by the last entering wins, else the one before the current season is taken.
  // Without the former, a current season of 5 gives 4, while a current season of 1 has no
  // predecessor and the claim ends at the test below.
  int32_t season = 0;
  if (_lastEnterPreviousSeasonId > 0) {
    season = _lastEnterPreviousSeasonId;
  } else if (_currentSeasonId - 1 >= 1) {
    season = _currentSeasonId - 1;
  }
  if (season < 1) co_return result;
  _isSeasonResetInProgress = true;
  std::exception_ptr failure;
  try {
    auto reply = co_await _serverManager->ResetCurtainCallLastSeasonDataAsync(season);
    if (reply && !reply->hasError) {
      record->ccPrevSeasonRewardAvailable = false;
      record->ccPrevSeasonRewardClaimed = true;
      co_await SaveImmediateAsync();
      std::map<ECurrencyType, int32_t> total;
      std::map<ECurrencyType, int32_t> ranking = co_await ClaimPreviousSeasonRankingRewardsAsync();
      if (!ranking.empty()) {
        result.RankingRewards = ranking;
        MergeRewards(total, ranking);
      }
      std::map<ECurrencyType, int32_t> progress;
      // The progress rewards must be collected before ResetSeasonDataAfterPrevReward below, which
      // clears the record's season data and resets the services.
      if (_progressService && _progressService->ClaimRewardsIfCan(progress)) {
        result.ProgressRewards = progress;
        MergeRewards(total, progress);
        ToastManager::ShowToast(LocalizationManager::GetLocalizedText("curtaincall_unclaimed_progress_reward_granted"),
                                1.0f);
      }
      result.TotalRewards = total;
      ResetSeasonDataAfterPrevReward();
      co_await SaveAsync();
      RefreshRedDots();
      result.Success = true;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  _isSeasonResetInProgress = false;
  if (failure) std::rethrow_exception(failure);
  co_return result;
}

// Turns the stored rank into the currencies of its tier and returns only what the wallet took, so
// the result can be smaller than the tier. A missing ranking, a rank below 1 or a rank without a
// tier gives an empty map. It takes no pin of its own: the claim that awaits it holds one.
engine::Task<std::map<ECurrencyType, int32_t>> CurtainCallManager::ClaimPreviousSeasonRankingRewardsAsync() {
  std::map<ECurrencyType, int32_t> planned;
  if (!_previousSeasonRankingInfo || !_previousSeasonRankingInfo->myRankInfo) co_return planned;
  const int32_t rank = _previousSeasonRankingInfo->myRankInfo->rank;
  if (rank < 1) co_return planned;
  std::shared_ptr<const CurtainCallRankingDataSO> row = GetRankingRewardDataForRank(rank);
  if (!row) co_return planned;
  AddRewardIfValid(planned, row->currency1Type, row->rank1Count);
  AddRewardIfValid(planned, row->currency2Type, row->rank2Count);
  AddRewardIfValid(planned, row->currency3Type, row->rank3Count);
  // A tier without currency amounts grants nothing, its frame included.
  if (planned.empty()) co_return planned;
  std::map<ECurrencyType, int32_t> granted;
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet != nullptr) {
    GrantedRewards got;
    bool any = false;
    // A refused line is logged and skipped, so the remaining currencies are still granted.
    for (const auto& [type, amount] : planned) {
      if (amount < 1) continue;
      if (!RewardGrant::Grant(*wallet, type, amount, got, false, "ClaimPreviousSeasonRankingRewardsAsync")) {
        RLog::LogError("[CurtainCallManager] 지난 시즌 랭킹 보상 지급 실패: " + engine::EnumToString(type) + " x" +
                       std::to_string(amount));
        continue;
      }
      any = true;
    }
    for (const auto& [type, amount] : got.currencies)
      if (amount >= 1) engine::AddSaturated(granted[type], amount);
    // One save covers the whole loop and is not awaited, so the claim goes on while it runs.
    if (any) wallet->SaveCurrencyDataAsync().Forget();
  }
  if (row->rewardFrameId >= 1) co_await ProcessPermanentFrameRewardAsync(row->rewardFrameId);
  co_return granted;
}

engine::Task<> CurtainCallManager::ProcessPermanentFrameRewardAsync(int32_t frameId) {
  auto pin = PinForCoroutine();
  ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks == nullptr) co_return;
  // The unlock logs its own failure; the claim goes on either way.
  engine::Task<bool> unlock = unlocks->UnlockPermanentProfileFrame(frameId);
  co_await unlock;
}

// The shipped rows come in this way too, through GetRankingRewardList. GetRankingRewardDataForRank
// reads its tier bounds from this ascending order. The comparison dereferences the rows, so none
// may be null.
void CurtainCallManager::SetRankingRewardListForTests(std::vector<std::shared_ptr<const CurtainCallRankingDataSO>> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->rank < b->rank; });
  _rankingRewardList = std::move(rows);
}

// Loads the table on first need and keeps it. Without a ResourceManager or any rows the answer is
// null, and that outcome is not kept, so the next call tries again. The pointer leads to the
// member itself, whose rows SetRankingRewardListForTests replaces.
const std::vector<std::shared_ptr<const CurtainCallRankingDataSO>>* CurtainCallManager::GetRankingRewardList() {
  if (!_rankingRewardList.empty()) return &_rankingRewardList;
  auto* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) return nullptr;
  EventAssetTables::RegisterAssetLoaders();
  std::vector<std::shared_ptr<const CurtainCallRankingDataSO>> rows;
  for (auto& row : resources->LoadAllResourcesInFolder<CurtainCallRankingDataSO>(RANKING_DATA_PATH))
    if (row) rows.push_back(std::move(row));
  if (rows.empty()) return nullptr;
  SetRankingRewardListForTests(std::move(rows));
  return &_rankingRewardList;
}

// A row covers the ranks from its own up to one before the next row's, and the last row is
// open-ended. With rows at 1, 2, 4 and 11, rank 7 falls into 4 to 10 and rank 500 gets the row of
// 11. A rank before the first row gets null. Of two rows with the same rank the first spans
// nothing, so the later one answers.
std::shared_ptr<const CurtainCallRankingDataSO> CurtainCallManager::GetRankingRewardDataForRank(int32_t rank) {
  if (rank <= 0) return nullptr;
  const auto* rows = GetRankingRewardList();
  if (rows == nullptr || rows->empty()) return nullptr;
  for (size_t i = 0; i < rows->size(); ++i) {
    const int32_t from = (*rows)[i]->rank;
    const int32_t to = i + 1 < rows->size() ? (*rows)[i + 1]->rank - 1 : std::numeric_limits<int32_t>::max();
    if (rank >= from && rank <= to) return (*rows)[i];
  }
  return nullptr;
}

// Invalid lines are turned away before rewards[type] can create an entry, so an empty map means
// there is nothing to grant, which the ranking claim relies on. Two lines of the same currency add
// up, 30 and 20 to 50, and the sum saturates instead of wrapping.
void CurtainCallManager::AddRewardIfValid(std::map<ECurrencyType, int32_t>& rewards, ECurrencyType type,
                                          int32_t amount) {
  if (type == ECurrencyType::None || amount <= 0) return;
  engine::AddSaturated(rewards[type], amount);
}

// Adds into the target currency by currency: 100 from the ranking and 50 from the progress make a
// total of 150. Amounts below 1 are skipped and create no entry.
void CurtainCallManager::MergeRewards(std::map<ECurrencyType, int32_t>& target,
                                      const std::map<ECurrencyType, int32_t>& source) {
  for (const auto& [type, amount] : source)
    if (amount >= 1) engine::AddSaturated(target[type], amount);
}

}  // namespace game
