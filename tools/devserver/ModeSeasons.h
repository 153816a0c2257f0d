#pragma once
// The peer's seasons of the ranked modes and their authored content.
//
// Seasons are weeks of the peer's clock: a season starts on Monday 00:00 UTC and the previous
// season is the week before; a season's number counts weeks from the Monday 1970-01-05. The
// punch king's seasons start on Friday 00:00 UTC instead (FridaySeasonOf).
//
// The authored content is tools/devserver/ModeSeasons.json (the peer's own, not shipped with the
// game), read when the server is made:
//   {"horde": {"tiers": [{"tier": 0, "tierName": "Bronze", "minScore": 1000}, ...]}}
// Horde tiers are score bands numbered as the client's tier type numbers them on the wire
// (Bronze 0, Silver 1, ... Challenger 7; each band from its minScore up to the next); a score
// below the first band, or none, is tier NO_TIER. A file that is missing or breaks these
// rules stops the server with one line naming the fault.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/RouteTable.h"

namespace devserver {

inline constexpr int64_t DAY_MS = 24LL * 60 * 60 * 1000;
inline constexpr int64_t WEEK_MS = 7 * DAY_MS;

// The season running at nowMs, and where a season starts and ends (the next one's start).
int64_t SeasonOf(int64_t nowMs);
int64_t SeasonStartMs(int64_t season);
inline int64_t SeasonEndMs(int64_t season) { return SeasonStartMs(season + 1); }
// The punch-king season: the week from Friday 00:00 UTC, counted from the Friday 1970-01-02.
int64_t FridaySeasonOf(int64_t nowMs);
int64_t FridaySeasonStartMs(int64_t season);
inline int64_t FridaySeasonEndMs(int64_t season) { return FridaySeasonStartMs(season + 1); }
// The UTC day number of nowMs (days since 1970-01-01).
inline int64_t DayNumberOf(int64_t nowMs) { return nowMs >= 0 ? nowMs / DAY_MS : (nowMs - DAY_MS + 1) / DAY_MS; }

struct HordeTierBand {
  int32_t tier = 0;
  std::string tierName;
  int64_t minScore = 0;
};

struct ModeSeasons {
  static constexpr int32_t NO_TIER = 999;
  static constexpr int32_t FIRST_TIER = 0;  // Bronze
  static constexpr int32_t MAX_TIERS = 8;   // Bronze 0 to Challenger 7
  static constexpr int32_t LAST_TIER = FIRST_TIER + MAX_TIERS - 1;

  std::vector<HordeTierBand> hordeTiers;  // ascending minScore

  // {"tier", "tierName", "grade", "group_num"} of a season score (none: no score).
  Json HordeTierInfoOf(std::optional<int64_t> score) const;

  // The content of a file's text; none with the reason when it breaks a rule.
  static std::optional<ModeSeasons> Parse(std::string_view text, std::string& why);
  // Reads and parses the file; throws std::runtime_error naming the file and the fault.
  static ModeSeasons Load(const std::filesystem::path& path);
  // tools/devserver/ModeSeasons.json of the source tree.
  static std::filesystem::path DefaultPath();
};

}  // namespace devserver
