#pragma once
// The ranking manager (a scene-component manager): the last loaded stage, horde and Ark rankings
// and the player's likes of the day.
//
// Every ranking screen asks for a fresh load when it opens; a load replaces only its own ranking
// and puts a NEW list object in place, so a list a screen took before keeps its old content (the
// screens hold the manager's list itself, never a copy). Loads never throw and never show
// anything: a failure is logged and the previous data stays (a failure while applying a stage
// reply empties the stage ranking). Stage and horde ranks are rewritten to the 1-based list
// position; the Ark list keeps the server's ranks, stably sorted. An unranked player reads 999.
// Main thread only; overlapping loads of one ranking are not guarded: the last to finish wins.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/server/records/RankingRecords.h"
#include "game/server/records/ServerResponse.h"

namespace game {

struct RankingProfileSnapshotData;

class RankingManager : public BaseManager {
 public:
  static constexpr int32_t DEFAULT_RANKING_VALUE = 999;

  using RankingList = std::shared_ptr<std::vector<RankingItem>>;
  using HordeRankingList = std::shared_ptr<std::vector<HordeRankingItem>>;
  using ArkRankingList = std::shared_ptr<std::vector<ArkRankingItem>>;

  RankingManager();

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  engine::Task<> StartLoadRankingInfoAsync();
  const RankingList& GetNormalStageRankingData() const { return rankingItems; }
  const std::optional<RankingItem>& GetMyStageRankingData() const { return _myRankingItem; }

  engine::Task<> StartLoadHordeRankingInfoAsync();
  const HordeRankingList& GetHordeRankingData() const { return hordeRankingItems; }
  int32_t GetMyHordeRanking() const { return _myHordeRanking; }
  const std::optional<std::vector<HordeDailyScore>>& GetMyHordeDailyScores() const { return _myHordeScores; }
  // Whether the last horde load failed (its list is then the one held before it, not this week's).
  bool HordeRankingLoadFailed() const { return _hordeRankingLoadFailed; }

  engine::Task<> StartLoadArkRankingInfoAsync();
  // Stores an Ark ranking reply a caller already holds; none gives an empty list and no own entry.
  void ApplyArkRankingResponse(const std::optional<ArkRankingResponse>& response);
  const ArkRankingList& GetArkRankingItems() const { return arkRankingItems; }
  const std::optional<ArkMyRankingItem>& GetArkMyRankingItem() const { return _myArkRankingItem; }

  // Another player's public snapshot; without the server facade an error reply
  // ("ServerManager is null").
  engine::Task<std::optional<ServerResponse<RankingProfileSnapshotData>>> RequestRankingProfileSnapshotAsync(
      std::string gamerId, bool silentMode);

  // Replaces the liked ids (none: an empty array).
  void SetUserInfo(std::optional<std::vector<std::string>> userDataDailyRankingLikeGamerID);
  // The liked ids; an empty array when none are held.
  std::vector<std::string> GetLikedUserIds() const;
  // Writes the id into the first blank entry; an id already held, a blank id or a full array
  // change nothing (the array never grows).
  void SetUserDataDailyRankingLikeGamerID(const std::string& gamerId);
  void SetClaimedDailyLikeReward(bool claimed) { _claimedDailyLikeReward = claimed; }
  bool GetClaimedDailyLikeReward() const { return _claimedDailyLikeReward; }

 private:
  void ResetState();
  // Steps 4 and 5 of the stage load: the list and the own entry of a reply.
  void ApplyStageRanking(const RankingResponse& data);

  RankingList rankingItems;
  std::optional<RankingItem> _myRankingItem;
  std::optional<std::vector<std::string>> _userDataDailyRankingLikeGamerID;
  bool _claimedDailyLikeReward = false;
  HordeRankingList hordeRankingItems;
  std::optional<std::vector<HordeDailyScore>> _myHordeScores;
  int32_t _myHordeRanking = DEFAULT_RANKING_VALUE;
  bool _hordeRankingLoadFailed = false;
  ArkRankingList arkRankingItems;
  std::optional<ArkMyRankingItem> _myArkRankingItem;
};

}  // namespace game
