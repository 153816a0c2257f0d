/*
 * Maps the mini game's point balance to reward steps and pays the ones reached. ApplyRows places
 * loaded rows by index and builds running totals; GetMaxReachedIndex compares the balance with
 * those totals, and ClaimReached walks from step 1 up to the result. Points are not deducted by a
 * claim, so the paid flags alone keep a step from being paid twice. Flags come from the event
 * record, or from a local list while there is none.
 */
#include "game/events/curtaincall/CurtainCallProgressService.h"

#include <algorithm>
#include <exception>

#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/CurtainCallMiniGameService.h"
#include "game/events/kit/RewardGrant.h"
#include "game/meta/currency/CurrencyManager.h"

namespace game {

void CurtainCallProgressService::OnInitialize() {
  CurtainCallManager* owner = _owner;
  // Service and pin are passed as parameters because a coroutine keeps its parameters in its own
  // frame, while lambda captures would vanish with the lambda when this method returns. The pin
  // thus stays held until the load ends.
  auto load = [](CurtainCallProgressService* self, engine::detail::CoroutinePin) -> engine::Task<> {
    co_await self->LoadRewardData();
  };
  load(this, owner->PinForCoroutine()).Forget();
}

void CurtainCallProgressService::OnCleanup() {}

// Zero without an owner or mini game, so after Cleanup the track reads as having no points.
int32_t CurtainCallProgressService::CurProgress() const {
  const CurtainCallMiniGameService* game = _owner != nullptr ? _owner->MiniGameService() : nullptr;
  return game != nullptr ? game->GetCurrentPoint() : 0;
}

// The rows are kept as well as applied, so a later LoadRewardData, such as the one at the next
// start, uses them again.
void CurtainCallProgressService::SetRowsForTests(std::vector<Row> rows) {
  _rowsFromTests = rows;
  ApplyRows(std::move(rows));
}

engine::Task<> CurtainCallProgressService::LoadRewardData() {
  if (_rowsFromTests) {
    ApplyRows(*_rowsFromTests);
    co_return;
  }
  auto* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) {
    RLog::LogError("[CurtainCallProgressService] ResourceManager를 찾을 수 없습니다.");
    co_return;
  }
  std::exception_ptr failure;
  try {
    EventAssetTables::RegisterAssetLoaders();
    std::vector<Row> rows = co_await resources->LoadAllAsync<CurtainCallProgressDataSO>(REWARDDATA_PATH);
    // An empty result or a failed load does not reach ApplyRows, so a table applied earlier stays
    // in use.
    if (rows.empty()) {
      RLog::LogError(std::string("[CurtainCallProgressService] 진척도 보상 SO를 찾을 수 없습니다. path : ") + REWARDDATA_PATH);
      co_return;
    }
    ApplyRows(std::move(rows));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[CurtainCallProgressService] 리워드 데이터 로드 실패: " + RLog::MessageOf(failure));
}

// Rows are stored at their own index. Indices 0, 1 and 3 give four slots with slot 2 null, so
// readers must check for null. Negative indices are skipped, and of two rows with the same index
// the later one in the input wins, because the sort is stable.
void CurtainCallProgressService::ApplyRows(std::vector<Row> rows) {
  _rewardDatas.clear();
  // Null rows must go before the sort, whose comparison dereferences them.
  std::erase(rows, nullptr);
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a->index < b->index; });
  for (const Row& row : rows) {
    if (row->index < 0) continue;
    if (_rewardDatas.size() <= static_cast<size_t>(row->index)) _rewardDatas.resize(static_cast<size_t>(row->index) + 1);
    _rewardDatas[static_cast<size_t>(row->index)] = row;
  }
  // The highest index becomes the repeating step and its reqStage the interval. With no usable
  // rows both keep their former values.
  if (!_rewardDatas.empty() && _rewardDatas.back()) {
    _repeatableInterval = _rewardDatas.back()->reqStage;
    _repeatableRewardIndex = _rewardDatas.back()->index;
  }
  CalculateAccumulatedReqStages();
  SetProgressRewardAccepted();
}

// Slot 0 adds nothing to the sum, whatever its reqStage. Requirements of 100 and 200 for steps 1
// and 2 give totals 0, 100, 300. An empty slot repeats the total before it, which keeps totals and
// rows aligned by index.
void CurtainCallProgressService::CalculateAccumulatedReqStages() {
  accumulatedReqStages.clear();
  int64_t sum = 0;
  for (size_t i = 0; i < _rewardDatas.size(); ++i) {
    if (i != 0 && _rewardDatas[i]) sum += _rewardDatas[i]->reqStage;
    accumulatedReqStages.push_back(sum);
  }
}

// Runs after each table change. Without a record this drops the local paid marks.
void CurtainCallProgressService::SetProgressRewardAccepted() {
  // The flags live in the record; nothing to adopt here but the record itself, read on use.
  if (_owner == nullptr || !_owner->HasSaveData()) _localFlags.clear();
}

std::vector<bool>& CurtainCallProgressService::Flags() {
  if (_owner != nullptr && _owner->HasSaveData()) return _owner->GetSaveData()->ccProgressRewardAccepted;
  return _localFlags;
}

const std::vector<bool>& CurtainCallProgressService::Flags() const {
  if (_owner != nullptr && _owner->HasSaveData()) return _owner->GetSaveData()->ccProgressRewardAccepted;
  return _localFlags;
}

// Steps past the table share the repeating row: with a repeat index of 24, step 30 returns row 24.
// Null for a negative step, an empty slot or an empty table.
CurtainCallProgressService::Row CurtainCallProgressService::GetRewardDataForIndex(int32_t step) const {
  if (step < 0) return nullptr;
  const size_t at = static_cast<size_t>(std::min(step, _repeatableRewardIndex));
  return at < _rewardDatas.size() ? _rewardDatas[at] : nullptr;
}

int64_t CurtainCallProgressService::GetAccumulatedReqStage(int32_t step) const {
  if (step < 0 || accumulatedReqStages.empty()) return 0;
  if (static_cast<size_t>(step) < accumulatedReqStages.size()) return accumulatedReqStages[static_cast<size_t>(step)];
  // With totals 0, 100, 300, repeat index 2 and interval 200, step 4 needs 300 + 200 * 2 = 700.
  // The product is made in 64 bits because steps are unbounded.
  return accumulatedReqStages.back() + int64_t{_repeatableInterval} * (step - _repeatableRewardIndex);
}

// Scans from the top for the highest total covered, then adds whole repeats. With the totals 0,
// 100, 300 and interval 200, 650 points find index 2, plus (650 - 300) / 200 = 1 repeat, so step
// 3. Zero means no payable step is reached.
int32_t CurtainCallProgressService::GetMaxReachedIndex() const {
  const int64_t points = CurProgress();
  int32_t found = -1;
  for (size_t i = accumulatedReqStages.size(); i-- > 0;) {
    if (points >= accumulatedReqStages[i]) {
      found = static_cast<int32_t>(i);
      break;
    }
  }
  if (found < 0) return 0;
  if (found < _repeatableRewardIndex) return found;
  // Guards the division and the lookup below: a zero interval means no repeats.
  if (_repeatableInterval == 0 || static_cast<size_t>(_repeatableRewardIndex) >= accumulatedReqStages.size()) return found;
  const int64_t extra = (points - accumulatedReqStages[static_cast<size_t>(_repeatableRewardIndex)]) / _repeatableInterval;
  return static_cast<int32_t>(std::min<int64_t>(_repeatableRewardIndex + extra, INT32_MAX));
}

// The flag list grows only as steps are paid, so a step beyond its end is simply unpaid.
bool CurtainCallProgressService::HasRewardedByIndex(int32_t step) const {
  const std::vector<bool>& flags = Flags();
  return step >= 0 && static_cast<size_t>(step) < flags.size() && flags[static_cast<size_t>(step)];
}

// Only a negative step is logged as out of range; a step past the table is valid and uses the
// repeating row.
bool CurtainCallProgressService::CanClaimRewardByIndex(int32_t step) const {
  if (step < 0) {
    RLog::LogError(engine::Format("[CurtaincallProgressService] 인덱스{0}가 범위를 벗어났습니다.", step));
    return false;
  }
  if (!GetRewardDataForIndex(step)) return false;
  return !HasRewardedByIndex(step) && CurProgress() >= GetAccumulatedReqStage(step);
}

// The result is true if at least one step was paid, even when others were refused. Rewards is
// cleared up front, so it is empty on failure.
bool CurtainCallProgressService::ClaimReached(bool boxContents, RewardMap& rewards, std::vector<Chip>* chips,
                                              std::vector<Equipment>* equipments) {
  rewards.clear();
  auto* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) {
    RLog::LogError("[CurtainCallProgressService] CurrencyManager를 찾을 수 없습니다.");
    return false;
  }
  const int32_t reached = GetMaxReachedIndex();
  if (reached < 1) return false;
  bool paid = false;
  // Paying starts at 1; step 0 is the starting point and carries no payout here.
  for (int32_t step = 1; step <= reached; ++step) {
    if (!CanClaimRewardByIndex(step)) continue;
    const Row row = GetRewardDataForIndex(step);
    if (!row) continue;
    GrantedRewards granted;
    // A refused payment leaves the step unpaid, so it can be claimed again.
    if (!RewardGrant::Grant(*wallet, row->currencyType, row->amount, granted, !boxContents,
                             boxContents ? "ProcessAutoRewardClaim" : "ClaimRewardsIfCan")) {
      continue;
    }
    if (boxContents) {
      // Several steps may grant the same currency; the amounts are added with saturation instead
      // of overflowing.
      for (const auto& [type, amount] : granted.currencies) engine::AddSaturated(rewards[type], amount);
      if (chips) chips->insert(chips->end(), granted.chips.begin(), granted.chips.end());
      if (equipments) equipments->insert(equipments->end(), granted.equipments.begin(), granted.equipments.end());
    } else {
      // Reports the row's own type and amount, not what the grant produced.
      engine::AddSaturated(rewards[row->currencyType], row->amount);
    }
    // Fetched after the grant and for each step, then grown to fit: paying step 30 with 25 flags
    // stored extends the list to 31, with the gap unpaid.
    std::vector<bool>& flags = Flags();
    if (flags.size() <= static_cast<size_t>(step)) flags.resize(static_cast<size_t>(step) + 1, false);
    flags[static_cast<size_t>(step)] = true;
    paid = true;
  }
  if (!paid) return false;
  if (_owner != nullptr && _owner->HasSaveData()) _owner->SaveAsync().Forget();
  if (boxContents) wallet->SaveCurrencyDataAsync().Forget();
  return true;
}

bool CurtainCallProgressService::ProcessAutoRewardClaim(RewardMap& claimedRewards, std::vector<Chip>& allGrantedChips,
                                                        std::vector<Equipment>& allGrantedEquipments) {
  allGrantedChips.clear();
  allGrantedEquipments.clear();
  return ClaimReached(true, claimedRewards, &allGrantedChips, &allGrantedEquipments);
}

bool CurtainCallProgressService::ClaimRewardsIfCan(RewardMap& rewards) { return ClaimReached(false, rewards, nullptr, nullptr); }

// With every reached step paid, this is the step after the last reached one, so the result may not
// be claimable yet. It is at least 1.
int32_t CurtainCallProgressService::GetNextClaimableIndex() const {
  const int32_t reached = GetMaxReachedIndex();
  for (int32_t step = 1; step <= reached; ++step)
    if (!HasRewardedByIndex(step)) return step;
  return reached + 1;
}

// Gives the two ends of the progress bar. With totals 0, 100, 300 and step 1 paid, before is 100
// and the target 300.
int64_t CurtainCallProgressService::GetTargetProgressForUI(int64_t& before) const {
  const int32_t next = GetNextClaimableIndex();
  before = next > 1 ? GetAccumulatedReqStage(next - 1) : 0;
  return GetAccumulatedReqStage(next);
}

CurtainCallProgressService::Row CurtainCallProgressService::GetDisplayRewardForUI() const {
  const int32_t reached = GetMaxReachedIndex();
  // The step to show: the first claimable one, else the first unpaid one, else the last reached.
  const auto pickStep = [&]() -> int32_t {
    for (int32_t step = 1; step <= reached; ++step)
      if (CanClaimRewardByIndex(step)) return step;
    // Unlike the loop above, this one also looks at the step after the last reached, so a player
    // with everything paid sees the next goal.
    for (int32_t step = 1; step <= reached + 1; ++step)
      if (!HasRewardedByIndex(step)) return step;
    return reached < 2 ? 1 : reached;
  };
  if (Row row = GetRewardDataForIndex(pickStep())) return row;
  RLog::LogError(engine::Format("[GetDisplayRewardForUI] 마지막 보상을 찾을 수 없습니다. maxReached: {0}, _rewardDatas.Count: {1}",
                                reached, static_cast<int32_t>(_rewardDatas.size())));
  return _rewardDatas.size() > 1 ? _rewardDatas[1] : nullptr;
}

}  // namespace game
