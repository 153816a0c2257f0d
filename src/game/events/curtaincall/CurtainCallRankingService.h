#pragma once
// The curtain-call season ranking: fetches a season's ranking from the game server and keeps the
// last answer (the rows and the player's own row). The season asked for is the argument, else
// the manager's current season, else the running calendar row's, else the last season entered.
// A refused fetch answers (none, none) and keeps the cache; the cache empties when the service
// stops. Main thread only.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/events/curtaincall/CurtainCallModuleBase.h"
#include "game/server/records/CurtainCallRecords.h"

namespace game {

class ServerManager;
class ServerTimeManager;

class CurtainCallRankingService final : public CurtainCallModuleBase {
 public:
  using RankRows = std::vector<CurtainCallRankEntry>;
  using RankAnswer = std::pair<std::optional<CurtainCallRankEntry>, std::optional<RankRows>>;

  const std::optional<CurtainCallRankEntry>& CachedMyRankInfo() const { return _cachedMyRankInfo; }
  const std::optional<RankRows>& CachedRankingData() const { return _cachedRankingData; }

  engine::Task<RankAnswer> GetRankAsync(int32_t seasonId);
  engine::Task<std::optional<RankRows>> FetchRankAsync(int32_t seasonId);
  void UpdateCache(const std::optional<CurtainCallRankData>& data);
  int32_t ResolveSeasonId(int32_t seasonId) const;

 protected:
  void OnInitialize() override;
  void OnCleanup() override;

 private:
  ServerManager* _serverManager = nullptr;
  ServerTimeManager* _serverTimeManager = nullptr;
  std::optional<RankRows> _cachedRankingData = RankRows{};  // none only after a stop
  std::optional<CurtainCallRankEntry> _cachedMyRankInfo;
};

}  // namespace game
