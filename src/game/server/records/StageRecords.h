#pragma once
// The records of the stage result calls (StageService): what a battle's end reports to the
// server and the clear list the server keeps per stage. Field names are the server's JSON names;
// the JSON is written in declaration order, and a list left empty is sent as an empty array.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/Json.h"

namespace game {

// One hero of the battle: its type and the cards it took (never below 0).
struct UnitInfo {
  int32_t unit_type = 0;
  int32_t unit_level = 0;
  VORDAN_JSON_FIELDS(UnitInfo, unit_type, unit_level)
};

// One equipped minion.
struct MinionInfo {
  int32_t minion_id = 0;
  int32_t enhance_level = 0;
  int32_t minion_rarity = 0;
  int32_t minion_rank = 0;
  VORDAN_JSON_FIELDS(MinionInfo, minion_id, enhance_level, minion_rarity, minion_rank)
};

// A cleared normal or elite stage ("/stage/clear").
struct StageClearData {
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  int32_t stage_id = 0;
  int32_t equip_weapon = 0;
  int32_t equip_body = 0;
  int32_t atk = 0;
  int32_t applied_pass_type = 0;
  int32_t user_level = 0;
  std::vector<UnitInfo> units_info;
  std::vector<MinionInfo> minions_info;
  VORDAN_JSON_FIELDS(StageClearData, profile_border, profile_icon, stage_id, equip_weapon, equip_body, atk,
                     applied_pass_type, user_level, units_info, minions_info)
};

// A horde (infinity stage) run's score ("/infinityStage/clear").
struct InfinityStageResultData {
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  int32_t applied_pass_type = 0;
  int32_t equip_weapon = 0;
  int32_t equip_body = 0;
  int32_t score = 0;
  int32_t atk = 0;
  VORDAN_JSON_FIELDS(InfinityStageResultData, profile_border, profile_icon, applied_pass_type, equip_weapon, equip_body,
                     score, atk)
};

// A cleared Ark stage ("/ark/clear").
struct ArkStageResultData {
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  int32_t applied_pass_type = 0;
  int32_t stage_id = 0;
  int32_t atk = 0;
  int32_t card_count = 0;
  VORDAN_JSON_FIELDS(ArkStageResultData, profile_border, profile_icon, applied_pass_type, stage_id, atk, card_count)
};

// One player's clear of a stage, as "/stage/getRank" lists them.
struct ClearListItem {
  std::string nick_name;
  std::string gamerId;
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  int32_t stage_id = 0;
  int32_t atk = 0;
  int32_t applied_pass_type = 0;
  std::vector<UnitInfo> units_info;
  std::string createdAt;
  std::string updatedAt;
  int32_t __v = 0;  // NOLINT(bugprone-reserved-identifier): the server's record version
  VORDAN_JSON_FIELDS(ClearListItem, nick_name, gamerId, profile_border, profile_icon, stage_id, atk,
                     applied_pass_type, units_info, createdAt, updatedAt, __v)
};

}  // namespace game
