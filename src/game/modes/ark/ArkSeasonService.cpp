/*
 * Keeps the server's last enter reply in memory and brings the saved Ark record into line with it.
 * EnterArkSeasonAsync stores the reply, compares season starts, moves the old progress into the
 * prevSeason fields, resets the rest and then builds its result from both.
 * ClaimPreviousSeasonRewardAsync later removes the previous season from the reply and the record.
 * The ban, rank and reward queries read the stored reply, so they have nothing to report before a
 * successful entry.
 */
#include "game/modes/ark/ArkSeasonService.h"

#include <algorithm>

#include "engine/util/String.h"
#include "game/core/util/RLog.h"
#include "game/modes/ark/ArkTime.h"
#include "game/server/services/ArkService.h"
#include "game/server/ServerManager.h"

namespace game {

namespace {

// Unit number shared by the starting slot and the starting rank in ResetSeasonProgress; both must
// name the same unit.
constexpr int32_t MARINE = 0;

}  // namespace

ArkSeasonService::ArkSeasonService(ArkSaveGetter getSaveData, ArkSaveRequest save,
                                   std::function<ServerManager*()> getServerManager)
    : _getSaveData(std::move(getSaveData)), _save(std::move(save)), _getServerManager(std::move(getServerManager)) {}

bool ArkSeasonService::IsNewSeason(const std::string& recordStart, const std::string& newStart) {
  // This test comes first: a record that never stored a start has no season to compare with, so it
  // is treated as new.
  if (recordStart.empty()) return true;
  if (newStart.empty()) return false;
  const std::optional<engine::DateTime> stored = ParseArkDateTime(recordStart);
  const std::optional<engine::DateTime> next = ParseArkDateTime(newStart);
  // Comparing ticks lets two spellings of one instant count as the same season. The raw texts
  // decide only when at least one of them does not parse.
  if (stored && next) return stored->Ticks() != next->Ticks();
  return recordStart != newStart;
}

engine::Task<ArkEnterResult> ArkSeasonService::EnterArkSeasonAsync() {
  ArkEnterResult result;
  ServerManager* server = _getServerManager ? _getServerManager() : nullptr;
  if (server == nullptr) {
    RLog::LogError("[ArkSeasonService] ServerManager를 찾을 수 없습니다.");
    result.ErrorMessage = "ServerManager not found";
    co_return result;
  }
  engine::Task<std::optional<ServerResponse<ArkEnterResponse>>> call = server->EnterArkAsync();
  std::optional<ServerResponse<ArkEnterResponse>> reply = co_await call;
  if (!reply) {
    RLog::LogError("[ArkSeasonService] 방주 입장 API 실패: ");
    result.ErrorMessage = "Unknown error";
    co_return result;
  }
  if (reply->hasError) {
    const std::string& message = reply->message;
    // The two known codes get a fixed message, while other failures pass on the server's own text.
    // ErrorCode is filled for all of these, but not when no reply came at all.
    if (reply->code == ArkService::MAINTENANCE_CODE) {
      RLog::LogError("[ArkSeasonService] 방주 입장 API - 서버 점검 중: " + message);
      result.ErrorMessage = "Server maintenance in progress";
    } else if (reply->code == ArkService::RANKING_AGGREGATING_CODE) {
      RLog::LogError("[ArkSeasonService] 방주 입장 API - 랭킹 집계 중: " + message);
      result.ErrorMessage = "Server is aggregating rankings.";
    } else {
      RLog::LogError("[ArkSeasonService] 방주 입장 API 실패: " + message);
      result.ErrorMessage = message.empty() ? "Unknown error" : message;
    }
    result.ErrorCode = reply->code;
    co_return result;
  }

  _lastEnterResponse = reply->data;
  // A reply without data clears the current season too, so bans from an earlier entry do not
  // linger. The entry still counts as a success, just with no season to compare or reset.
  _currentSeasonData = _lastEnterResponse ? _lastEnterResponse->seasonData : std::nullopt;
  bool isNewSeason = false;
  // Looked up after the await on purpose: the getter returns the record current at this moment,
  // and a pointer taken before the wait could be out of date.
  ArkSaveDataType* record = _getSaveData ? _getSaveData() : nullptr;
  if (record != nullptr && _currentSeasonData) {
    const std::string& newStart = _currentSeasonData->rankingStartDate;
    isNewSeason = IsNewSeason(record->lastSeasonStartDate, newStart);
    if (isNewSeason) {
      // Both lines must run before ResetSeasonProgress, which zeroes maxClearedStage. With 120
      // cleared and an earlier best of 200, the previous season's maximum becomes 120 and the best
      // stays 200.
      record->prevSeasonMaxClearedStage = record->maxClearedStage;
      record->prevSeasonHighestClearedStage = std::max(record->prevSeasonHighestClearedStage, record->maxClearedStage);
      ResetSeasonProgress(*record, newStart);
      if (_save) _save();
    } else if (!newStart.empty() && record->lastSeasonStartDate != newStart) {
      // The same instant written another way: keep the server's text. An empty start leaves the
      // record's own, so the next entry does not take the season for a new one.
      record->lastSeasonStartDate = newStart;
      if (_save) _save();
    }
    // Stored only when both a record and season data exist; HasEnteredThisSeason compares this id
    // with the current season's.
    _lastEnteredSeasonId = _currentSeasonData->_id;
    _hasEnteredThisSeason = true;
  }

  result.IsSuccess = true;
  result.IsNewSeason = isNewSeason;
  result.HasPreviousSeasonReward = HasPreviousSeasonReward();
  result.PreviousSeasonRank = PreviousSeasonRank();
  if (_lastEnterResponse) result.PreviousRankingInfo = _lastEnterResponse->prevRankingInfo;
  // Zero means no stage was cleared or the reward was already claimed, so the result's field keeps
  // its default.
  if (record != nullptr && record->prevSeasonMaxClearedStage >= 1)
    result.PreviousSeasonMaxStage = record->prevSeasonMaxClearedStage;
  if (_currentSeasonData) {
    if (_currentSeasonData->bannedUnits) result.BannedUnits = *_currentSeasonData->bannedUnits;
    if (_currentSeasonData->bannedModuleIds) result.BannedModuleIds = *_currentSeasonData->bannedModuleIds;
  }
  co_return result;
}

// Puts the record at the start of a season. The prevSeason fields are left alone, so the caller
// has to fill them beforehand. The new start date is stored here as well, which makes the next
// IsNewSeason call recognise the season; a per-season field added to the record needs its own line
// here, or its value carries over.
void ArkSeasonService::ResetSeasonProgress(ArkSaveDataType& saveData, const std::string& newSeasonStartDate) {
  saveData.hasPendingGacha = false;
  saveData.pendingGachaReturnToLobby = false;
  saveData.pendingGachaResults.clear();
  saveData.pendingGachaTimestamp = 0;
  saveData.lastSeasonStartDate = newSeasonStartDate;
  saveData.maxClearedStage = 0;
  saveData.arkGold = 0;
  saveData.arkGem = 0;
  saveData.arkRareKey = 0;
  saveData.arkEpicKey = 0;
  saveData.atkLevel = 0;
  saveData.atkPremiumLevel = 0;
  saveData.hpLevel = 0;
  saveData.hpPremiumLevel = 0;
  saveData.ownedCardIds.clear();
  saveData.ownedCards.clear();
  saveData.unitConfigurations.clear();
  saveData.ownedModules.clear();
  saveData.activeModules.clear();
  // The season opens with slot 2 alone, holding MARINE, and with a rank entry for that unit. The
  // slot number here must match the one in equippedUnits.
  saveData.unlockedUnitSlots = {2};
  saveData.equippedUnits = {ArkUnitSlotData{2, MARINE}};
  saveData.unitRanks = {ArkUnitRankData{MARINE, 1, 0}};
  saveData.shopPurchaseData.clear();
  saveData.arkEventShopDailyPurchases.clear();
  saveData.arkEventShopSeasonPurchases.clear();
  saveData.lastPatrolCheckTime = 0;
  saveData.fastPatrolCharges = 0;
  saveData.lastFastPatrolChargeTime = 0;
  saveData.isPatrolInitialized = false;
  saveData.hasEnteredLobbyThisSeason = false;
  saveData.hasPurchasedArkSkipPackage = false;
  saveData.normalGachaRefreshCount = 0;
  saveData.specialGachaRefreshCount = 0;
  saveData.paidArkPassUnlockUnixTime = 0;
  saveData.lastModulePackagePurchaseUnixTime = 0;
  saveData.lastModulePackagePurchaseSeasonId.clear();
  saveData.pendingModulePackageSelection.clear();
  saveData.lastModulePackagePurchasedModuleIds.clear();
}

// The server is asked first, and local data changes only after it agrees. A failed call returns
// false with the reply and the record untouched, so the claim can be tried again.
engine::Task<bool> ArkSeasonService::ClaimPreviousSeasonRewardAsync() {
  ServerManager* server = _getServerManager ? _getServerManager() : nullptr;
  if (server == nullptr) {
    RLog::LogError("[ArkSeasonService] ServerManager를 찾을 수 없습니다.");
    co_return false;
  }
  engine::Task<std::optional<ServerObjectResponse>> call = server->ResetArkLastSeasonDataAsync();
  std::optional<ServerObjectResponse> reply = co_await call;
  if (!reply || reply->hasError) {
    RLog::LogError("[ArkSeasonService] 이전 시즌 데이터 리셋 실패: " + (reply ? reply->message : std::string()));
    co_return false;
  }
  if (_lastEnterResponse) {
    // Only the player's own entry is dropped and the rest of the ranking info stays;
    // PreviousSeasonRank answers none from here on.
    if (_lastEnterResponse->prevRankingInfo) _lastEnterResponse->prevRankingInfo->myRankInfo.reset();
    _lastEnterResponse->prevSeasonStartTime.clear();
    _lastEnterResponse->prevSeasonEndTime.clear();
  }
  if (ArkSaveDataType* record = _getSaveData ? _getSaveData() : nullptr) {
    // The maximum is folded into the best before it is cleared. With a best of 150 and a maximum
    // of 170, the best becomes 170 and the maximum 0. ArkShopService sizes the skip package from
    // that best.
    record->prevSeasonHighestClearedStage =
        std::max(record->prevSeasonHighestClearedStage, record->prevSeasonMaxClearedStage);
    record->prevSeasonMaxClearedStage = 0;
    if (_save) _save();
  }
  co_return true;
}

// Names match without regard to case. An empty name, no entered season or a season without a ban
// list all mean not banned.
bool ArkSeasonService::IsUnitBanned(const std::string& unitName) const {
  if (unitName.empty() || !_currentSeasonData || !_currentSeasonData->bannedUnits) return false;
  const auto& banned = *_currentSeasonData->bannedUnits;
  return std::any_of(banned.begin(), banned.end(),
                     [&](const std::string& name) { return engine::str::EqualsIgnoreCase(name, unitName); });
}

bool ArkSeasonService::IsModuleBanned(int32_t moduleId) const {
  if (!_currentSeasonData || !_currentSeasonData->bannedModuleIds) return false;
  const auto& banned = *_currentSeasonData->bannedModuleIds;
  return std::find(banned.begin(), banned.end(), moduleId) != banned.end();
}

bool ArkSeasonService::HasEnteredThisSeason() const {
  // The flag alone is not enough: an entry made without a record replaces the season data but
  // leaves the old id, and the comparison then answers false for a different season.
  return _hasEnteredThisSeason && _currentSeasonData && _lastEnteredSeasonId == _currentSeasonData->_id;
}

bool ArkSeasonService::HasPreviousSeasonReward() const {
  return _lastEnterResponse && _lastEnterResponse->HasPreviousSeasonReward();
}

std::optional<int32_t> ArkSeasonService::PreviousSeasonRank() const {
  if (!_lastEnterResponse || !_lastEnterResponse->prevRankingInfo || !_lastEnterResponse->prevRankingInfo->myRankInfo)
    return std::nullopt;
  return _lastEnterResponse->prevRankingInfo->myRankInfo->rank;
}

}  // namespace game
