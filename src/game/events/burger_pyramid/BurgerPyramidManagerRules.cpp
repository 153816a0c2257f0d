// The pyramid's rules of BurgerPyramidManager: spins, floors, the two guarantees, the target
// prize and the progress claims.

#include <algorithm>
#include <string>

#include "engine/util/Enum.h"

#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/EventMessages.h"
#include "game/core/util/RLog.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/burger_pyramid/BurgerPyramidRouletteService.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinSelectionPopup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

using Reason = BurgerPyramidSpinResult;

// Floors are 1-based while the per-floor vectors are 0-based, so callers test this before using
// floor - 1 as an index; 0 and 6 are both out of range.
bool InFloorRange(int32_t floor) { return floor >= 1 && floor <= BurgerPyramidManager::MaxFloor; }

// The rewards are already in the wallet when this runs, so a missing UI manager or popup costs the
// player only the display.
void ShowGrantedPopup(const BurgerPyramidManager::RewardMap& obtained) {
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(obtained, LocalizationManager::GetLocalizedText("congratulations"));
}

}  // namespace

// ---------------------------------------------------------------- counters

int32_t BurgerPyramidManager::GetCurrentFloor() const {
  // Before the first load there is no record, and the pyramid reads as standing on floor 1.
  const BurgerPyramidSaveData* record = Record();
  return record != nullptr ? record->bpCurrentFloor : 1;
}

int32_t BurgerPyramidManager::GetFloorSpinCount(int32_t floor) const {
  const BurgerPyramidSaveData* record = Record();
  // A saved vector shorter than the floor asked for counts as 0 spins instead of being read past
  // its end.
  if (record == nullptr || !InFloorRange(floor) || record->bpFloorSpinCounts.size() < static_cast<size_t>(floor)) return 0;
  return record->bpFloorSpinCounts[static_cast<size_t>(floor - 1)];
}

int32_t BurgerPyramidManager::GetFloorPityThreshold(int32_t floor) const {
  if (!InFloorRange(floor) || _floorPityThresholds.size() < static_cast<size_t>(floor)) return 0;
  return _floorPityThresholds[static_cast<size_t>(floor - 1)];
}

bool BurgerPyramidManager::IsFloorPityReached(int32_t floor) const {
  // Floor 5 has no pity. Its default threshold is 0, so without this line the comparison 0 >= 0
  // would report it as reached.
  if (floor > 4) return false;
  return GetFloorSpinCount(floor) >= GetFloorPityThreshold(floor);
}

// With the default threshold of 40 on floor 2 and 13 spins made there, 27 remain; the result never
// goes below zero.
int32_t BurgerPyramidManager::GetRemainingSpinsForFloorPity(int32_t floor) const {
  return std::max(0, GetFloorPityThreshold(floor) - GetFloorSpinCount(floor));
}

// Rebuilds the cycle's progress from the floor instead of reading bpTotalSpins: floors already
// passed count their whole threshold, the current one its real spins. On floor 3 with 12 spins and
// the default thresholds, 60 + 40 + 12 = 112, which leaves 38.
int32_t BurgerPyramidManager::GetRemainingSpinsForGlobal() const {
  if (Record() == nullptr) return GlobalGuaranteedThreshold;
  const int32_t floor = GetCurrentFloor();
  int64_t counted = GetFloorSpinCount(floor);
  for (int32_t below = 1; below < floor; ++below) counted += GetFloorPityThreshold(below);
  return static_cast<int32_t>(std::max<int64_t>(0, GlobalGuaranteedThreshold - counted));
}

// This is the cycle's progress towards the global guarantee, not a plain count of spins:
// AdvanceFloor adds the unused part of a floor's threshold to it. The season total below gains
// exactly one per paid spin.
int32_t BurgerPyramidManager::GetTotalSpins() const { return Record() != nullptr ? Record()->bpTotalSpins : 0; }
int32_t BurgerPyramidManager::GetSeasonTotalSpins() const {
  return Record() != nullptr ? Record()->bpSeasonTotalSpins : 0;
}
int32_t BurgerPyramidManager::GetSpinsSinceLastJackpot() const {
  return Record() != nullptr ? Record()->bpSpinsSinceLastJackpot : 0;
}

void BurgerPyramidManager::ResetSpinsSinceLastJackpot() {
  BurgerPyramidSaveData* record = Record();
  if (record == nullptr) return;
  record->bpSpinsSinceLastJackpot = 0;
  RequestSave();
}

// Returns null both when the roulette service does not exist yet and when the floor has no target
// row, so callers must test the result.
std::shared_ptr<const BurgerPyramidTableSO> BurgerPyramidManager::FloorTargetRow(int32_t floor) const {
  if (!_rouletteService) return nullptr;
  for (const auto& row : _rouletteService->GetFloorItems(floor))
    if (row->isTarget) return row;
  return nullptr;
}

// False means there is no wallet or the grant was refused. Callers that settle a claim must then
// leave it unrecorded, so that it can be tried again.
bool BurgerPyramidManager::Grant(ECurrencyType type, int32_t amount, GrantedRewards& into, const char* caller,
                                 bool autoSave) {
  return _currencyManager != nullptr && RewardGrant::Grant(*_currencyManager, type, amount, into, autoSave, caller);
}

// ---------------------------------------------------------------- spins

engine::Task<BurgerPyramidSpinResult> BurgerPyramidManager::SpinAsync(int32_t ticketCount) {
  co_return SpinNow(ticketCount);
}

// Runs a whole spin without suspending, so no other main-thread call can slip in between the
// checks, the payment and the counters. The refusals come first and leave the wallet and the
// counters untouched.
BurgerPyramidSpinResult BurgerPyramidManager::SpinNow(int32_t ticketCount) {
  BurgerPyramidSaveData* record = Record();
  if (!_isEventActive) return Reason::Failed(Reason::REASON_EVENT_INACTIVE);
  if (record == nullptr || !_record.CanWrite()) return Reason::Failed(Reason::REASON_RECORD_UNAVAILABLE);
  if (record->bpTargetItemClaimed) return Reason::Failed(Reason::REASON_SEASON_CLEARED);
  // A pending prize must be claimed before the next spin, because the claim is what resets the
  // field to floor 1.
  if (IsTargetPendingClaim()) return Reason::Failed(Reason::REASON_AWAITING_CLAIM);
  if (ticketCount < 1 || _currencyManager == nullptr ||
      _currencyManager->GetCurrency(ECurrencyType::BurgerPyramidCurrency) < ticketCount)
    return Reason::Failed(Reason::REASON_INSUFFICIENT_TICKETS);
  if (!_rouletteService) InitializeServicesIfNeeded();
  // A stored floor outside 1 to 5 is played as the nearest valid one, which keeps floor - 1 within
  // 0 to 4 for the counter below.
  const int32_t floor = std::clamp(record->bpCurrentFloor, 1, MaxFloor);
  // A floor the table cannot draw on takes no ticket and counts no spin.
  const auto floorRows = _rouletteService->GetFloorItems(floor);
  if (floorRows.empty())
    return Reason::Failed(floor == MaxFloor ? Reason::REASON_FLOOR5_NO_ITEM : Reason::REASON_NO_ITEMS_FOR_FLOOR);

  // The counters move only after the wallet has accepted the charge. However many tickets are
  // paid, the counters rise by one: a 10-ticket spin is still one spin.
  if (!_currencyManager->ModifyCurrency(ECurrencyType::BurgerPyramidCurrency, -ticketCount, false, true, "SpinAsync"))
    return Reason::Failed(Reason::REASON_INSUFFICIENT_TICKETS);
  ++record->bpFloorSpinCounts[static_cast<size_t>(floor - 1)];
  ++record->bpSpinsSinceLastJackpot;
  ++record->bpTotalSpins;
  ++record->bpSeasonTotalSpins;

  // The global guarantee is tested before the floor's own pity. With the default thresholds floor
  // 4 starts at 60 + 40 + 30 = 130, so its 20th spin reaches 150 and is settled here, not by the
  // floor 4 pity.
  if (record->bpTotalSpins >= GlobalGuaranteedThreshold) return HandleGlobalGuaranteed();

  BurgerPyramidSpinResult result;
  bool isTarget = false;
  if (floor == MaxFloor) {
    // Floor 5 draws nothing at random: the spin shows the floor's first row and makes the prize
    // pending, and the claim grants it later.
    result = BurgerPyramidSpinResult::FromItem(floorRows.front());
    record->bpIsTargetPending = true;
    isTarget = true;
  } else {
    // The current spin is already counted at this point, so with a threshold of 60 the 60th spin
    // on floor 1 is the forced one, not the 61st.
    const bool force = IsFloorPityReached(floor);
    result = _rouletteService->SpinCurrentFloor(force);
    isTarget = result.IsTarget;
    // Passing force on records the advance as a pity advance, even if the draw might have hit the
    // target row by itself.
    if (result.IsTarget) AdvanceFloor(force);
    if (result.IsAnnounce && !result.IsTarget) SendAnnounceRecordAsync(result.RewardType, result.RewardAmount).Forget();
  }
  // The floor was read before AdvanceFloor could change it, so the event names the floor the spin
  // was made on.
  MessageBroker().PublishSafe(BurgerPyramidSpinPerformedEventData(1, floor, isTarget));
  RequestSave();
  RefreshRedDot();
  return result;
}

engine::Task<std::vector<BurgerPyramidSpinResult>> BurgerPyramidManager::MultiSpinAsync(int32_t spinCount) {
  std::vector<BurgerPyramidSpinResult> results;
  for (int32_t i = 0; i < spinCount; ++i) {
    BurgerPyramidSpinResult result = co_await SpinAsync(1);
    // Worked out before the push, because the result is moved from on the next line. A refused
    // spin also ends the run, so running out of tickets leaves one failed result at the end of the
    // list.
    const bool stop = !result.Success || result.IsTarget || result.IsTargetItem;
    results.push_back(std::move(result));
    if (stop) break;
  }
  co_return results;
}

// Moves up one floor and settles the cycle's counters for the floor being left. On floor 5 nothing
// moves and only a save is requested.
void BurgerPyramidManager::AdvanceFloor(bool isPity) {
  BurgerPyramidSaveData* record = Record();
  if (record == nullptr) return;
  const int32_t floor = std::clamp(record->bpCurrentFloor, 1, MaxFloor);
  if (floor < MaxFloor) {
    const size_t at = static_cast<size_t>(floor - 1);
    ++(isPity ? record->bpCycleFloorPityAdvanceCounts : record->bpCycleJackpotAdvanceCounts)[at];
    // A floor left early still counts its whole threshold towards the global guarantee.
    const int32_t unspent = GetFloorPityThreshold(floor) - GetFloorSpinCount(floor);
    // Leaving floor 1 on its 25th spin with a threshold of 60 adds 35, so bpTotalSpins goes from
    // 25 to 60. This keeps it in step with GetRemainingSpinsForGlobal, which counts whole
    // thresholds for passed floors. The season total gets no such credit.
    if (unspent > 0) record->bpTotalSpins += unspent;
    record->bpCurrentFloor = floor + 1;
    // Leaving floor 4 already makes the prize pending, so no separate floor 5 spin is needed to
    // earn it.
    if (floor == 4) record->bpIsTargetPending = true;
    MessageBroker().PublishSafe(BurgerPyramidFloorAdvancedEventData(floor, floor + 1));
  }
  RequestSave();
}

// Ends the climb at once. The returned result describes the floor 5 prize, while the target reward
// of the floor being left is granted here and reported through TargetItemObtained. The prize
// itself is only made pending.
BurgerPyramidSpinResult BurgerPyramidManager::HandleGlobalGuaranteed() {
  const auto prizeRows = _rouletteService ? _rouletteService->GetFloorItems(MaxFloor)
                                          : std::vector<std::shared_ptr<const BurgerPyramidTableSO>>{};
  BurgerPyramidSpinResult result = prizeRows.empty() ? Reason::Failed(Reason::REASON_GLOBAL_PITY_NO_ITEMS)
                                                     : BurgerPyramidSpinResult::FromItem(prizeRows.front());
  BurgerPyramidSaveData* record = Record();
  if (record != nullptr && record->bpCurrentFloor <= 4) {
    const int32_t floor = std::max(1, record->bpCurrentFloor);
    const auto target = FloorTargetRow(floor);
    if (target && target->rewardType != ECurrencyType::None && target->rewardAmount > 0) {
      GrantedRewards granted;
      if (Grant(target->rewardType, target->rewardAmount, granted, "HandleGlobalGuaranteed")) {
        // The two kit types are opened when granted, so the result lists their contents; other
        // rewards are reported as the row states them.
        const bool opens =
            target->rewardType == ECurrencyType::RandomKit || target->rewardType == ECurrencyType::RandomEquipmentKit;
        result.TargetItemObtained = opens ? granted.currencies : RewardMap{{target->rewardType, target->rewardAmount}};
      }
    }
    // Marks the cycle as ended by the global guarantee, apart from the per-floor jackpot and pity
    // advance counts, which this jump does not raise.
    record->bpCycleGlobalPityTriggered = 1;
    record->bpCurrentFloor = MaxFloor;
    MessageBroker().PublishSafe(BurgerPyramidFloorAdvancedEventData(floor, MaxFloor));
  }
  if (record != nullptr) {
    record->bpIsTargetPending = true;
    RequestSave();
  }
  RefreshRedDot();
  return result;
}

// Starts a new cycle on floor 1. Season-wide data, such as bpSeasonTotalSpins and the claimed
// progress rewards, is left alone, so progress rewards keep building across cycles.
void BurgerPyramidManager::ResetField() {
  BurgerPyramidSaveData* record = Record();
  if (record == nullptr) return;
  record->bpCurrentFloor = 1;
  record->bpFloorSpinCounts.assign(5, 0);
  record->bpTargetItemClaimed = false;
  record->bpIsTargetPending = false;
  record->bpTotalSpins = 0;
  record->bpSpinsSinceLastJackpot = 0;
  record->bpCycleJackpotAdvanceCounts.assign(5, 0);
  record->bpCycleFloorPityAdvanceCounts.assign(5, 0);
  record->bpCycleGlobalPityTriggered = 0;
  ++record->bpFieldResetCount;
  RequestSave();
}

// ---------------------------------------------------------------- the target prize

void BurgerPyramidManager::ClaimPendingTargetItem() {
  if (!_record.CanWrite() || !IsTargetPendingClaim() || _isClaimingTarget) return;
  ClaimPendingTargetItemAsync().Forget();
}

engine::Task<> BurgerPyramidManager::ClaimPendingTargetItemAsync() {
  // Repeats the checks of ClaimPendingTargetItem because this method is public and can be called
  // directly.
  if (!_record.CanWrite() || !IsTargetPendingClaim() || _isClaimingTarget) co_return;
  _isClaimingTarget = true;
  // Clears the flag however the coroutine ends, including by an exception. The flag stays set
  // while the skin choice is open, so a second claim in that time is refused and the prize cannot
  // be paid twice.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{_isClaimingTarget};
  const auto target = _rouletteService ? _rouletteService->GetTargetItem() : nullptr;
  // Only a row with a box id and no direct reward type goes through the skin choice; a skin box
  // row that names a reward type is granted like an ordinary prize.
  if (target && target->isSkinBox && target->rewardBoxId >= 1 && target->rewardType == ECurrencyType::None) {
    engine::Task<> claim = GrantTargetSkinBoxAsync(target->rewardBoxId, target->rewardAmount);
    co_await claim;
  } else {
    GrantTargetItem();
  }
}

void BurgerPyramidManager::GrantTargetItem() {
  const auto obtained = GrantTargetItemAndGetObtained();
  if (obtained) ShowGrantedPopup(*obtained);
}

// An empty optional means nothing was granted and the prize is still pending; a map, even an empty
// one, means the prize was paid and the field reset.
std::optional<BurgerPyramidManager::RewardMap> BurgerPyramidManager::GrantTargetItemAndGetObtained() {
  BurgerPyramidSaveData* record = Record();
  if (record == nullptr) return std::nullopt;
  const auto target = _rouletteService ? _rouletteService->GetTargetItem() : nullptr;
  if (!target) {
    RLog::LogError("[BurgerPyramidManager] GrantTargetItemAndGetObtained: targetItem이 null입니다.");
    return std::nullopt;
  }
  // Paid first: a prize the wallet refuses stays pending instead of being reset away.
  GrantedRewards granted;
  if (!Grant(target->rewardType, target->rewardAmount, granted, "GrantTargetItemAndGetObtained")) return std::nullopt;
  SendTargetRewardRecordAsync(target->rewardType, target->rewardAmount).Forget();
  // This wipes the cycle's counters, so anything that needs them has to read them before this
  // call.
  ResetField();
  MessageBroker().PublishSafe(
      BurgerPyramidTargetGrantedEventData(target->rewardType, target->rewardAmount, record->bpSpinsSinceLastJackpot));
  return granted.currencies;
}

engine::Task<> BurgerPyramidManager::GrantTargetSkinBoxAsync(int32_t rewardBoxId, int32_t rewardAmount) {
  if (Record() == nullptr) co_return;
  // A local copy keeps the chooser alive across the wait below, even if the member is replaced
  // meanwhile.
  SkinChooser chooser = _skinChooser;
  if (!chooser) {
    auto* ui = FindManagerQuietly<UIManager>();
    if (ui == nullptr) co_return;
    // This lambda is not a coroutine itself: it only hands back a task, so its captures are not
    // needed once it has returned. A popup that fails to open counts as a cancelled choice.
    chooser = [ui](int32_t boxId) -> engine::Task<std::optional<ECurrencyType>> {
      SkinSelectionPopup* popup = ui->Show<SkinSelectionPopup>();
      if (popup == nullptr) return engine::FromResult(std::optional<ECurrencyType>());
      return popup->ShowAndGetSelectionAsync(boxId);
    };
  }
  engine::Task<std::optional<ECurrencyType>> pick = chooser(rewardBoxId);
  const std::optional<ECurrencyType> chosen = co_await pick;
  // Nothing chosen, or the prize was settled (a season reset) while the choice was open.
  if (!chosen || !IsTargetPendingClaim() || !_record.CanWrite()) co_return;
  GrantedRewards granted;
  // The amount comes from the table row, the type from the player's choice. A refusal by the
  // wallet leaves the prize pending, so the claim can be made again.
  if (!Grant(*chosen, rewardAmount, granted, "GrantTargetSkinBoxAsync")) co_return;
  SendTargetRewardRecordAsync(*chosen, rewardAmount).Forget();
  ResetField();
  MessageBroker().PublishSafe(BurgerPyramidTargetGrantedEventData(*chosen, rewardAmount, 0));
  if (!granted.currencies.empty()) ShowGrantedPopup(granted.currencies);
}

// ---------------------------------------------------------------- progress rewards

bool BurgerPyramidManager::IsProgressRewardClaimed(int32_t index) const {
  const BurgerPyramidSaveData* record = Record();
  return record != nullptr && MilestoneTrack::IsClaimed(record->bpClaimedProgressRewards, index);
}

bool BurgerPyramidManager::CanClaimProgressReward(int32_t index) {
  const BurgerPyramidSaveData* record = Record();
  if (record == nullptr || !_record.CanWrite() || !_rouletteService) return false;
  const BurgerPyramidProgressReward* row = _rouletteService->GetProgressRewardDataByIndex(index);
  // Despite its name, requiredTickets is compared with spins made this season, not with tickets
  // spent: a row asking for 100 needs 100 spins, whatever each of them cost.
  return row != nullptr && record->bpSeasonTotalSpins >= row->requiredTickets && !IsProgressRewardClaimed(index);
}

bool BurgerPyramidManager::ClaimProgressReward(int32_t index) {
  BurgerPyramidSaveData* record = Record();
  if (record == nullptr || !_record.CanWrite()) return false;
  // Claiming an index twice keeps a single entry and still returns true, so a caller must check
  // CanClaimProgressReward before granting.
  if (!MilestoneTrack::IsClaimed(record->bpClaimedProgressRewards, index)) record->bpClaimedProgressRewards.push_back(index);
  RequestSave();
  return true;
}

bool BurgerPyramidManager::TryClaimProgressReward(int32_t index, GrantedRewards& granted) {
  return ClaimProgressRow(index, granted, "ClaimProgressReward", true);
}

// Shared by the single and the bulk claim. It grants before recording, so a refused grant leaves
// the row claimable.
bool BurgerPyramidManager::ClaimProgressRow(int32_t index, GrantedRewards& granted, const char* caller, bool autoSave) {
  if (!CanClaimProgressReward(index)) return false;
  const BurgerPyramidProgressReward* row = _rouletteService->GetProgressRewardDataByIndex(index);
  // A row without a reward type or with an amount of zero grants nothing but is still recorded as
  // claimed.
  if (row->rewardType != ECurrencyType::None && row->rewardAmount > 0 &&
      !Grant(row->rewardType, row->rewardAmount, granted, caller, autoSave))
    return false;
  ClaimProgressReward(index);
  RefreshRedDot();
  return true;
}

std::vector<int32_t> BurgerPyramidManager::ClaimAllProgressRewards(GrantedRewards& granted) {
  std::vector<int32_t> claimed;
  if (!_rouletteService) return claimed;
  for (const BurgerPyramidProgressReward& row : _rouletteService->GetAllProgressRewardData())
    if (ClaimProgressRow(row.index, granted, "ClaimAllProgress", false)) claimed.push_back(row.index);
  // The rows above were granted with autoSave off, so this call is what saves the wallet for all
  // of them. Rows that were refused or not yet reached are simply absent from the returned list.
  if (_currencyManager != nullptr) _currencyManager->SaveCurrencyDataAsync().Forget();
  return claimed;
}

}  // namespace game
