#pragma once
// Named accounts and the world around them (devserver --fixture FILE), seeded once into the
// database before the peer listens:
//   {"accounts": [{"gamerId", "nickName", "nickNameChangeCount", "guestDeviceId", "countryCode",
//                  "records": {save key: record object}, "stageClears": [{"stage_id", "atk",
//                  "profile_icon", "profile_border", "applied_pass_type", "equip_weapon",
//                  "equip_body"}], "likes": int, "arkClears": [{"stage_id", "atk", "card_count"}]
//                  (the Ark season current at seeding), "prevArkClears": [...] (the season
//                  before it), "raceTowerClears": [{"raceType" 1-5, "stage"}] (the race tower's
//                  best of all time and of the current rank week), "punchKingDamage": [{"week":
//                  "current"|"previous", "damage" at least 0}] (the best damage of the punch-king
//                  season running at seeding or of the one before it), "hordeTier": 0-7 (the
//                  horde tier the account stands in until it scores in a season), "hordeScores":
//                  [{"date": "YYYY-MM-DD", "score" at least 0}] (horde day bests; each adds to
//                  the score of its Friday week)}],
//    "arkSeasons": [{"start": ISO-8601 instant of a season's Friday, "bannedUnits": [hero names],
//                    "bannedModuleIds": [ids]}],
//    "guilds": [{"guild_idx", "guild_name", "join_type", "guild_level", "guild_icon", "notice",
//                "max_member_count", "members": [{"gamerId", "rank", "combatPower" at least 0 (the
//                member's reported power, summed on the guild board), "profileIcon", "profileBorder"
//                (the portrait and frame of the member's rows, 0 for the defaults)}], "joinRequests": [{"gamerId",
//                "message"}]}] (members and applicants are fixture accounts; routes/GuildRoutes.h)}
// "gamerId" is required; a "GUEST" login with "guestDeviceId" (32 lower-case hex digits) enters
// the account. Records pass the same checks as the account fixture's (AccountFixture.h). An
// unknown section or member, a member of the wrong type or a malformed file refuses the whole
// file. Seeding is one transaction, and an account whose gamer id is already stored is left as
// it is, so seeding the same file again changes nothing. Later features add their sections here.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/routes/GuildRoutes.h"

namespace devserver {

class Database;

struct FixtureStageClear {
  int64_t stage_id = 0;
  int64_t atk = 0;
  int64_t profile_icon = 0;
  int64_t profile_border = 0;
  int64_t applied_pass_type = 0;
  int64_t equip_weapon = 0;
  int64_t equip_body = 0;
};

struct FixtureArkClear {
  int64_t stage_id = 0;
  int64_t atk = 0;
  int64_t card_count = 0;
};

struct FixtureRaceTowerClear {
  int64_t raceType = 0;
  int64_t stage = 0;
};

struct FixturePunchKingDamage {
  bool previousWeek = false;
  int64_t damage = 0;
};

struct FixtureHordeScore {
  int64_t dayMs = 0;  // 00:00 UTC of the day
  int64_t score = 0;
};

struct FixtureArkSeason {
  int64_t startMs = 0;
  std::vector<std::string> bannedUnits;
  std::vector<int64_t> bannedModuleIds;
};

struct FixtureAccount {
  std::string gamerId;
  std::string nickName;
  int64_t nickNameChangeCount = 0;
  std::string guestDeviceId;
  std::string countryCode;
  std::map<std::string, std::string> records;  // save key -> checked text
  std::vector<FixtureStageClear> stageClears;
  int64_t likes = 0;
  std::vector<FixtureArkClear> arkClears;
  std::vector<FixtureArkClear> prevArkClears;
  std::vector<FixtureRaceTowerClear> raceTowerClears;
  std::vector<FixturePunchKingDamage> punchKingDamage;
  std::optional<int32_t> hordeTier;
  std::vector<FixtureHordeScore> hordeScores;
};

struct WorldFixture {
  std::vector<FixtureAccount> accounts;
  std::vector<FixtureArkSeason> arkSeasons;
  std::vector<FixtureGuild> guilds;

  static std::optional<WorldFixture> Load(const std::string& path, std::string& why);
  static std::optional<WorldFixture> Parse(const std::string& text, std::string& why);
  // Writes the accounts that are not stored yet, all in one transaction.
  void Seed(Database& db, int64_t nowMs) const;
};

}  // namespace devserver
