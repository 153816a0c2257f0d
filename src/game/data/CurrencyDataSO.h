#pragma once
// One row of the currency display table ("CurrencyData"): the fields read so far.

#include <string>

#include "game/meta/ECurrencyType.h"

namespace game {

struct CurrencyDataSO {
  ECurrencyType currencyType = ECurrencyType::None;
  std::string iconPath;   // sprite path under the asset root
  float iconScale = 1.0f;  // 0 or less counts as 1
};

}  // namespace game
