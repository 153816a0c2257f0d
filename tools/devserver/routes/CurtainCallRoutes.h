#pragma once
// The curtain-call paths ("/curtaincall/..."). The running season is the one of the shipped
// event calendar (JsonFiles/EventSchedule.json, rows of kind CurtainCall) whose window holds the
// peer's clock, so the peer and the client count seasons by one rule. Entries and points are kept
// in curtaincall_entries and curtaincall_points:
//  - "enter" {"previous_season_id", "current_season_id"}: current must be the running season
//    (0 asks only about the previous season and records nothing), else 400 "Season N is not
//    running"; records the entry; answers "seasonId", "rankingUnlockAt" (the season's start plus
//    24 hours) and, when the caller holds unsettled points in previous_season_id, that season's
//    ranking with the caller's row ("prevRankingInfo");
//  - "addPoint": the season must be one the caller entered and still running; "add_point" from 1
//    to the most one game can pay under the shipped roulette tables; profile values within
//    0..10000 and applied_pass_type within 0..10; anything else 400 and nothing stored;
//  - "resetLastSeasonData" (no body): settles the caller's latest unsettled season before the
//    running one; {} also when there is nothing to settle;
//  - "getRank" {"season_id"}: up to 100 rows by points, then the earlier update, ranked from 1,
//    and the caller's row ("myRankInfo", absent when unranked).

#include <cstdint>
#include <filesystem>
#include <vector>

#include "devserver/EventCalendar.h"
#include "devserver/RouteTable.h"

namespace devserver {

using CurtainCallSeasonWindow = EventSeasonWindow;

struct CurtainCallRules {
  std::vector<CurtainCallSeasonWindow> seasons;
  int64_t maxPointsPerGame = 0;

  // The calendar's CurtainCall rows and the roulette tables' largest payout; a missing or
  // unreadable file leaves no seasons (every entering refused) or a cap of 0.
  static CurtainCallRules Load(const std::filesystem::path& scheduleFile, const std::filesystem::path& percentageFolder);
  // The season whose window holds `nowMs`; 0 when none runs.
  int64_t RunningSeason(int64_t nowMs) const;
  const CurtainCallSeasonWindow* Find(int64_t season) const;
};

void RegisterCurtainCallRoutes(RouteTable& routes, CurtainCallRules rules);

}  // namespace devserver
