#pragma once
// Skin box rows to runtime records: the box type is validated (undefined: -1), negative weights
// become 0, and a slot's skin becomes -1 when its weight is below 1 or the value is no currency.

#include <memory>
#include <vector>

#include "game/data/meta/SkinDropDataSO.h"

namespace game {

class SkinDropDataSOParser {
 public:
  static std::shared_ptr<SkinDropDataSO> FromJson(const SkinDropDataJsonData& row);
  // Row order is kept.
  static std::vector<std::shared_ptr<SkinDropDataSO>> FromJsonList(const std::vector<SkinDropDataJsonData>& rows);
  static ECurrencyType ParseRandomSkin(int32_t value, int32_t weight);
};

}  // namespace game
