#pragma once
// The records of the race-tower calls (RaceTowerServerService): the clear the tower sends, a
// race's ranking, its server prizes (stages players on the server reached, with the reacher's
// snapshot) and the player's rank in every race. Race codes are EUnitRaceType values sent as JSON
// integers. Field names are the server's JSON names; a missing key leaves its field at zero.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Json.h"

namespace game {

// A cleared stage of one race's tower; its fields go into the body in this order. The skin ids
// travel as decimal text here (numbers in the replies).
struct RaceTowerClearRequest {
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  int32_t applied_pass_type = 0;
  std::string equip_weapon;
  std::string equip_body;
  int64_t atk = 0;
  int32_t cleared_race_types = 0;  // the race of the tower (one code, not a set)
  int32_t stage = 0;
  VORDAN_JSON_FIELDS(RaceTowerClearRequest, profile_border, profile_icon, applied_pass_type, equip_weapon, equip_body,
                     atk, cleared_race_types, stage)
};

struct RaceTowerRankingItem {
  std::string gamerId;
  std::string nick_name;
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  int32_t applied_pass_type = 0;
  int32_t equip_weapon = 0;
  int32_t equip_body = 0;
  int64_t atk = 0;
  int32_t stage = 0;
  int32_t rank = 0;
  VORDAN_JSON_FIELDS(RaceTowerRankingItem, gamerId, nick_name, profile_border, profile_icon, applied_pass_type,
                     equip_weapon, equip_body, atk, stage, rank)
};

struct RaceTowerRankResponse {
  std::optional<std::vector<RaceTowerRankingItem>> ranking;  // best first
  int32_t myRank = 0;                                       // below 1: not ranked in this race
  int32_t myStage = 0;
  VORDAN_JSON_FIELDS(RaceTowerRankResponse, ranking, myRank, myStage)
};

// A stage a player on the server reached in the race; a milestone counts as reached when some
// item's stage is at least its own.
struct RaceTowerServerPrizeItem {
  int32_t stage = 0;
  std::string nick_name;
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  int32_t applied_pass_type = 0;
  int64_t atk = 0;
  VORDAN_JSON_FIELDS(RaceTowerServerPrizeItem, stage, nick_name, profile_border, profile_icon, applied_pass_type, atk)
};

struct RaceTowerServerPrizeResponse {
  std::optional<std::vector<RaceTowerServerPrizeItem>> prizes;
  VORDAN_JSON_FIELDS(RaceTowerServerPrizeResponse, prizes)
};

struct RaceMyRankItem {
  int32_t myRank = 0;
  int32_t raceType = 0;
  VORDAN_JSON_FIELDS(RaceMyRankItem, myRank, raceType)
};

}  // namespace game
