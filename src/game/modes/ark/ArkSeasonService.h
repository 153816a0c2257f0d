#pragma once
// The Ark season on the server: entering it ("/ark/enter"), telling a new season from the one the
// record knows (the start instants compared; an empty start from the server never counts as new
// and leaves the record's start as it is), resetting the record's season progress, and dropping
// the previous season's data once its reward was taken. Server failures come back in the result,
// never as exceptions.

#include <functional>
#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "game/modes/ark/ArkServiceLinks.h"
#include "game/server/records/ArkRecords.h"

namespace game {

class ServerManager;

class ArkSeasonService {
 public:
  ArkSeasonService(ArkSaveGetter getSaveData, ArkSaveRequest save, std::function<ServerManager*()> getServerManager);

  engine::Task<ArkEnterResult> EnterArkSeasonAsync();
  static void ResetSeasonProgress(ArkSaveDataType& saveData, const std::string& newSeasonStartDate);
  // Whether a season starting at newStart is another season than the one the record started.
  static bool IsNewSeason(const std::string& recordStart, const std::string& newStart);
  engine::Task<bool> ClaimPreviousSeasonRewardAsync();

  bool IsUnitBanned(const std::string& unitName) const;
  bool IsModuleBanned(int32_t moduleId) const;
  const ArkSeasonData* CurrentSeasonData() const { return _currentSeasonData ? &*_currentSeasonData : nullptr; }
  const ArkEnterResponse* LastEnterResponse() const { return _lastEnterResponse ? &*_lastEnterResponse : nullptr; }
  bool HasEnteredThisSeason() const;
  bool HasPreviousSeasonReward() const;
  std::optional<int32_t> PreviousSeasonRank() const;

 private:
  ArkSaveGetter _getSaveData;
  ArkSaveRequest _save;
  std::function<ServerManager*()> _getServerManager;
  std::optional<ArkSeasonData> _currentSeasonData;
  std::optional<ArkEnterResponse> _lastEnterResponse;
  bool _hasEnteredThisSeason = false;
  std::string _lastEnteredSeasonId;
};

}  // namespace game
