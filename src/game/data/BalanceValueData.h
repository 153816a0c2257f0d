#pragma once
// One row of the balance constants table ("BalanceData"): a tuning number keyed by id (and, when
// given, by name) with an optional text. `BalanceDataSO` is the data-asset form of the same row,
// which no game code reads.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"

namespace game {

struct BalanceValueData {
  int32_t id = 0;
  std::string name;
  float value = 0.0f;
  std::optional<std::string> stringValue;  // null in the text reads as none
  VORDAN_JSON_FIELDS(BalanceValueData, id, name, value, stringValue)
};

struct BalanceValueDataWrapper {
  std::optional<std::vector<std::optional<BalanceValueData>>> datas;  // absent: the text has no rows
  VORDAN_JSON_FIELDS(BalanceValueDataWrapper, datas)
};

struct BalanceDataSO : engine::DataAsset {
  int32_t id = 0;
  std::string name;
  float value = 0.0f;
  std::string stringValue;
};

}  // namespace game
