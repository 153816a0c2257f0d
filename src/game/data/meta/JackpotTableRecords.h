#pragma once
// The garanbee roulette tables: prices ("JackpotPriceData"), slots ("JackpotTable") and the grand
// prize kind per season ("JackpotTargetData"). Only the rows of the current season's target kind
// are used. Text rows and runtime records have the same fields.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/Json.h"
#include "game/events/kit/ETargetItemType.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct JackpotPriceDataJsonData {
  int32_t index = 0;
  std::string productId;  // store product
  int32_t target = 0;
  VORDAN_JSON_FIELDS(JackpotPriceDataJsonData, index, productId, target)
};

struct JackpotPriceDataData {
  int32_t index = 0;
  std::string productId;
  ETargetItemType target = ETargetItemType::Currency;
};

struct JackpotTableJsonData {
  int32_t index = 0;
  int32_t target = 0;
  int32_t startLevel = 0;  // the level group of the row
  int32_t endLevel = 0;
  int32_t currencyType = 0;
  bool isSkinBox = false;
  int32_t rewardBoxId = 0;
  int32_t amount = 0;
  int32_t weight = 0;
  VORDAN_JSON_FIELDS(JackpotTableJsonData, index, target, startLevel, endLevel, currencyType, isSkinBox, rewardBoxId,
                     amount, weight)
};

struct JackpotTableData {
  int32_t index = 0;
  ETargetItemType target = ETargetItemType::Currency;
  int32_t startLevel = 0;
  int32_t endLevel = 0;
  ECurrencyType currencyType = ECurrencyType::Gold;
  bool isSkinBox = false;
  int32_t rewardBoxId = 0;
  int32_t amount = 0;
  int32_t weight = 0;
};

struct JackpotTargetDataJsonData {
  int32_t season = 0;
  int32_t target = 0;
  VORDAN_JSON_FIELDS(JackpotTargetDataJsonData, season, target)
};

struct JackpotTargetDataData {
  int32_t season = 0;
  ETargetItemType target = ETargetItemType::Currency;
};

}  // namespace game
