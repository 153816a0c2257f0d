#pragma once
// The infinity-craft sequence ("InfinityCraftTableData"): text row
// `InfinityCraftTableDataJsonData` (currency names paired by position with amounts) and the
// runtime record `InfinityCraftTableDataData` (made by InfinityCraftTableDataSOParser), whose two
// lists always have the same length.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/Json.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct InfinityCraftTableDataJsonData {
  int32_t index = 0;
  int32_t startLevel = 0;  // both inclusive
  int32_t endLevel = 0;
  int32_t sirenIndex = 0;
  std::vector<std::string> currencyType;  // currency names, exact letter case
  std::vector<int32_t> amount;
  std::string LinkPID;  // linked store product id
  bool isFree = false;
  bool isLoop = false;
  VORDAN_JSON_FIELDS(InfinityCraftTableDataJsonData, index, startLevel, endLevel, sirenIndex, currencyType, amount,
                     LinkPID, isFree, isLoop)
};

struct InfinityCraftTableDataListWrapper {
  std::vector<InfinityCraftTableDataJsonData> datas;
  VORDAN_JSON_FIELDS(InfinityCraftTableDataListWrapper, datas)
};

struct InfinityCraftTableDataData {
  int32_t index = 0;
  int32_t startLevel = 0;
  int32_t endLevel = 0;
  int32_t sirenIndex = 0;
  std::vector<ECurrencyType> currencyType;
  std::vector<int32_t> amount;
  std::string LinkPID;
  bool isFree = false;
  bool isLoop = false;
};

}  // namespace game
