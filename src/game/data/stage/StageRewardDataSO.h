/*
 * Defines the stored and runtime shapes of a stage's clear rewards as flat, numbered type and
 * count pairs. The wrapper receives the parsed text, and its rows are converted into data assets
 * holding the same fields, with the treasure types as enums instead of numbers. A type and the
 * count with the same prefix and number belong together, and nothing in the structs enforces that
 * pairing, so both must be changed and copied as a unit.
 */
#pragma once
// The stage treasure-box table ("StageRewardData"): the text row `StageRewardDataJson` and the
// runtime record `StageRewardDataSO` (made by StageRewardDataSOParser). Three boxes per stage (first
// clear, clear with the structure's health at 50 % or more, perfect clear), each with three
// (currency type, count) slots.

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

// Every field has a default, so a freshly made row describes nine slots of type 0 and count 0. The
// types remain plain integers until the parser casts them.
struct StageRewardDataJson {
  int32_t stageID = 0;
  int32_t firstClearTreasureType1 = 0;
  int32_t firstClearTreasureCount1 = 0;
  int32_t firstClearTreasureType2 = 0;
  int32_t firstClearTreasureCount2 = 0;
  int32_t firstClearTreasureType3 = 0;
  int32_t firstClearTreasureCount3 = 0;
  // The health-based box follows the same three-slot layout as the first-clear box, so slot 2 here
  // is healthOverClearTreasureType2 with healthOverClearTreasureCount2.
  int32_t healthOverClearTreasureType1 = 0;
  int32_t healthOverClearTreasureCount1 = 0;
  int32_t healthOverClearTreasureType2 = 0;
  int32_t healthOverClearTreasureCount2 = 0;
  int32_t healthOverClearTreasureType3 = 0;
  int32_t healthOverClearTreasureCount3 = 0;
  int32_t perfectClearTreasureType1 = 0;
  int32_t perfectClearTreasureCount1 = 0;
  int32_t perfectClearTreasureType2 = 0;
  int32_t perfectClearTreasureCount2 = 0;
  int32_t perfectClearTreasureType3 = 0;
  int32_t perfectClearTreasureCount3 = 0;
  // The names given here must match the members exactly, and a slot added to the struct has to be
  // added here too, as a type and a count.
  VORDAN_JSON_FIELDS(StageRewardDataJson, stageID, firstClearTreasureType1, firstClearTreasureCount1, firstClearTreasureType2, firstClearTreasureCount2, firstClearTreasureType3, firstClearTreasureCount3, healthOverClearTreasureType1, healthOverClearTreasureCount1, healthOverClearTreasureType2, healthOverClearTreasureCount2, healthOverClearTreasureType3, healthOverClearTreasureCount3, perfectClearTreasureType1, perfectClearTreasureCount1, perfectClearTreasureType2, perfectClearTreasureCount2, perfectClearTreasureType3, perfectClearTreasureCount3)
};

// The rows sit in an array under datas rather than at the top level of the text, which is why the
// parser reads this type and not a bare vector.
struct StageRewardDataListWrapper {
  std::vector<StageRewardDataJson> datas;
  VORDAN_JSON_FIELDS(StageRewardDataListWrapper, datas)
};

// The types start as Gold but the counts start at 0, so an unfilled slot shows a currency with
// nothing to grant. Look at the count, not the type, to tell whether a slot holds something.
struct StageRewardDataSO : engine::DataAsset {
  int32_t stageID = 0;
  ECurrencyType firstClearTreasureType1 = ECurrencyType::Gold;
  int32_t firstClearTreasureCount1 = 0;
  ECurrencyType firstClearTreasureType2 = ECurrencyType::Gold;
  int32_t firstClearTreasureCount2 = 0;
  ECurrencyType firstClearTreasureType3 = ECurrencyType::Gold;
  int32_t firstClearTreasureCount3 = 0;
  ECurrencyType healthOverClearTreasureType1 = ECurrencyType::Gold;
  int32_t healthOverClearTreasureCount1 = 0;
  ECurrencyType healthOverClearTreasureType2 = ECurrencyType::Gold;
  int32_t healthOverClearTreasureCount2 = 0;
  ECurrencyType healthOverClearTreasureType3 = ECurrencyType::Gold;
  int32_t healthOverClearTreasureCount3 = 0;
  ECurrencyType perfectClearTreasureType1 = ECurrencyType::Gold;
  int32_t perfectClearTreasureCount1 = 0;
  ECurrencyType perfectClearTreasureType2 = ECurrencyType::Gold;
  int32_t perfectClearTreasureCount2 = 0;
  ECurrencyType perfectClearTreasureType3 = ECurrencyType::Gold;
  int32_t perfectClearTreasureCount3 = 0;
};

}  // namespace game
