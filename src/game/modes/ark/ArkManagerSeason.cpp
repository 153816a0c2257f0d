// ArkManager: the full season entry (schedule, Ark pass, patrol start, new-season badges,
// pending reward), the previous-season claim and the forwards of the schedule and season.

#include "engine/util/Enum.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/shop/EventShopManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ArkPatrolService.h"
#include "game/modes/ark/ArkScheduleService.h"
#include "game/modes/ark/ArkSeasonService.h"
#include "game/modes/ark/ArkTime.h"
#include "game/core/util/RLog.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

bool ArkManager::IsArkScheduleActive() const { return _scheduleService && _scheduleService->IsArkScheduleActive(); }

bool ArkManager::IsSeasonEndKnown() const { return _scheduleService && _scheduleService->IsSeasonEndKnown(); }

// Zero also stands for a missing schedule; IsSeasonEndKnown tells whether the end is known at all.
engine::TimeSpan ArkManager::GetTimeRemaining() const {
  return _scheduleService ? _scheduleService->GetTimeRemaining() : engine::TimeSpan::Zero();
}

engine::TimeSpan ArkManager::GetTimeUntilStart() const {
  return _scheduleService ? _scheduleService->GetTimeUntilStart() : engine::TimeSpan::Zero();
}

// Closed is the fallback, so play is not offered while there is no schedule service to ask.
EDungeonScheduleState ArkManager::GetArkPlayState() const {
  return _scheduleService ? _scheduleService->GetCurrentPlayState() : EDungeonScheduleState::Closed;
}

// Returns a borrowed pointer, null without a season service, and the caller must test it.
// EnterArkSeasonAsync uses that null to decide whether a schedule can be set.
const ArkSeasonData* ArkManager::CurrentSeasonData() const {
  return _seasonService ? _seasonService->CurrentSeasonData() : nullptr;
}
const ArkEnterResponse* ArkManager::LastEnterResponse() const {
  return _seasonService ? _seasonService->LastEnterResponse() : nullptr;
}
bool ArkManager::HasEnteredThisSeason() const { return _seasonService && _seasonService->HasEnteredThisSeason(); }
bool ArkManager::HasPreviousSeasonReward() const { return _seasonService && _seasonService->HasPreviousSeasonReward(); }
// An empty optional means no rank to show, which keeps it apart from any real number.
std::optional<int32_t> ArkManager::PreviousSeasonRank() const {
  return _seasonService ? _seasonService->PreviousSeasonRank() : std::nullopt;
}
// Units are checked by name and modules by id. Without the season service both answer false, so
// nothing is treated as banned.
bool ArkManager::IsUnitBanned(const std::string& unitName) const {
  return _seasonService && _seasonService->IsUnitBanned(unitName);
}
bool ArkManager::IsModuleBanned(int32_t moduleId) const { return _seasonService && _seasonService->IsModuleBanned(moduleId); }

// Runs season entry in a fixed order: server entry, schedule, Ark pass, patrol timer, new-season
// clean-up, an unfinished claim from last season, then badges and the pending-reward flag. The
// result is returned by value after the claim step may have removed its previous-season fields, so
// callers see the adjusted one.
engine::Task<ArkEnterResult> ArkManager::EnterArkSeasonAsync() {
  auto pin = PinForCoroutine();
  if (!_seasonService) {
    ArkEnterResult none;
    none.ErrorMessage = "ArkSeasonService not found";
    co_return none;
  }
  engine::Task<ArkEnterResult> entry = _seasonService->EnterArkSeasonAsync();
  ArkEnterResult result = co_await entry;
  const ArkSeasonData* season = _seasonService->CurrentSeasonData();
  if (result.IsSuccess && season != nullptr) {
    // Set before the pass is awaited, so schedule queries made while this coroutine is suspended
    // already answer for the entered season.
    _scheduleService->SetSeasonSchedule(season);
    if (BattlePassManager* passes = FindManagerQuietly<BattlePassManager>()) {
      engine::Task<> ensure = passes->EnsureArkPassCreatedAsync();
      co_await ensure;
    }
  } else {
    _scheduleService->ClearSchedule();
  }
  // A failed entry stops here with the schedule cleared. Without a record the steps below have
  // nothing to read or write, yet the caller still gets the entry's own result.
  if (!result.IsSuccess || _saveData == nullptr) co_return result;

  // A start date that cannot be parsed leaves the timer unstarted, and the flag is not set here,
  // so the next entry tries again.
  if (!_saveData->isPatrolInitialized && _patrolService) {
    // Read keeping its zone: a text without one stays unspecified, which the patrol takes as UTC.
    if (std::optional<engine::DateTime> start = engine::DateTime::TryParseIso(_saveData->lastSeasonStartDate))
      _patrolService->InitializePatrolTimer(*start);
  }
  if (result.IsNewSeason) {
    if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) {
      // The badges go off before the lists are cleared, because the lists hold the unit and module
      // ids the badge paths are built from.
      for (int32_t unit : _saveData->newCardUnits)
        dots->SetRedDotActive("Lobby.Ark.UnitEdit." + engine::EnumToString(static_cast<EUnitType>(unit)), false);
      _saveData->newCardUnits.clear();
      for (int32_t id : _saveData->newModules) dots->SetRedDotActive("Lobby.Ark.Module." + std::to_string(id), false);
      _saveData->newModules.clear();
      Save();
      if (EventShopManager* shop = FindManagerQuietly<EventShopManager>()) shop->OnSeasonChanged(EEventType::Ark, 0);
    }
    if (BattlePassManager* passes = FindManagerQuietly<BattlePassManager>()) {
      engine::Task<> reset = passes->ResetArkPassOnSeasonChangeAsync();
      co_await reset;
    }
  }
  // The record is tested again because the awaits above may have let other code run. This step
  // must come before the pending flag is worked out: it can remove the previous season's fields
  // from the result, and a reward already granted would otherwise be offered once more.
  if (_saveData != nullptr && !_saveData->prevSeasonClaimSentFor.empty()) {
    engine::Task<> finish = FinishSentPreviousSeasonClaimAsync(result);
    co_await finish;
  }
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckArkLobbyEntryAvailability();
  if (_saveData != nullptr) {
    // Pending if the server says so, or if the best stage of last season has reward rows. A best
    // stage of 0 gives false, and so does stage 5 when the table holds no rows up to 5.
    bool pending = result.HasPreviousSeasonReward;
    if (!pending && result.PreviousSeasonMaxStage && *result.PreviousSeasonMaxStage >= 1 && _dataService)
      pending = !_dataService->GetStageRewardsUpTo(*result.PreviousSeasonMaxStage).empty();
    _saveData->hasPendingSeasonReward = pending;
    Save();
  }
  co_return result;
}

// The local marks are cleared only after the service reports success. On false the record stays as
// it was, so the claim can be repeated later.
engine::Task<bool> ArkManager::ClaimPreviousSeasonRewardAsync() {
  auto pin = PinForCoroutine();
  if (!_seasonService) co_return false;
  engine::Task<bool> claim = _seasonService->ClaimPreviousSeasonRewardAsync();
  const bool claimed = co_await claim;
  if (claimed && _saveData != nullptr) {
    _saveData->hasPendingSeasonReward = false;
    _saveData->prevSeasonClaimSentFor.clear();
    Save();
  }
  co_return claimed;
}

// Identifies the previous season by its end time as the server sent it. When there is none, a
// fixed marker is used, which FinishSentPreviousSeasonClaimAsync accepts for whichever season it
// meets.
std::string ArkManager::PreviousSeasonClaimKey() const {
  const ArkEnterResponse* entry = LastEnterResponse();
  if (entry == nullptr || entry->prevSeasonEndTime.empty()) return PREV_SEASON_CLAIM_SENT;
  return entry->prevSeasonEndTime;
}

bool ArkManager::IsPreviousSeasonClaimSent() const {
  return _saveData != nullptr && !_saveData->prevSeasonClaimSentFor.empty();
}

// Completes a claim whose reward was granted but whose close was not confirmed. It edits the
// caller's result by reference across an await, so that object must live until this task ends;
// EnterArkSeasonAsync keeps it in its own frame and awaits the task directly.
engine::Task<> ArkManager::FinishSentPreviousSeasonClaimAsync(ArkEnterResult& result) {
  auto pin = PinForCoroutine();
  if (_saveData == nullptr) co_return;
  // Any one of these signs is enough to show that the server still has the previous season open.
  const bool serverStillHolds = result.HasPreviousSeasonReward || result.PreviousSeasonMaxStage.has_value() ||
                                (LastEnterResponse() != nullptr && !LastEnterResponse()->prevSeasonEndTime.empty());
  const std::string& sent = _saveData->prevSeasonClaimSentFor;
  // This is a reference into the record, so the comparison has to be done before the field is
  // cleared below. If the mark holds key A and the server now shows key B, the seasons differ and
  // the mark is dropped.
  const bool sameSeason = sent == PREV_SEASON_CLAIM_SENT || sent == PreviousSeasonClaimKey();
  if (!serverStillHolds || !sameSeason) {
    // The server closed it meanwhile (or shows another season, which is claimed as usual).
    _saveData->prevSeasonClaimSentFor.clear();
    Save();
    co_return;
  }
  // Granted already: only the close is sent again, and the result is not offered again.
  result.HasPreviousSeasonReward = false;
  result.PreviousSeasonRank.reset();
  result.PreviousSeasonMaxStage.reset();
  // The ordinary claim is reused: on success it also clears the sent mark and the pending flag and
  // saves them.
  engine::Task<bool> close = ClaimPreviousSeasonRewardAsync();
  const bool closed = co_await close;
  // The sent mark is still in the record after a failure, and that is what brings the next entry
  // back to this method.
  if (!closed) RLog::LogError("[ArkManager] 이전 시즌 종료 재전송 실패 - 다음 입장 시 다시 보냅니다.");
}

void ArkManager::SetPendingSeasonReward(bool hasPending) {
  if (_saveData == nullptr) return;
  _saveData->hasPendingSeasonReward = hasPending;
  Save();
}

// Stamps the last play time with server time and saves; no season data is touched here. Without a
// server clock nothing is written, and the device clock is not used in its place.
void ArkManager::CheckSeasonReset() {
  ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>();
  if (_saveData == nullptr || clock == nullptr) return;
  _saveData->lastPlayTime = PackArkTime(clock->NowUnscaled());
  Save();
}

}  // namespace game
