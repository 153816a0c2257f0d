#pragma once
// Stage rows to runtime stages: the recommended unit names become unit types (ignoring case;
// empty names and names of no unit type are left out), reward currency types are copied as they
// are, and the description is always empty.

#include <memory>
#include <string>
#include <vector>

#include "game/data/stage/StageDataSO.h"

namespace game {

class StageDataSOParser {
 public:
  static std::shared_ptr<StageDataSO> FromJson(const StageDataJsonData& row);
  static std::vector<std::shared_ptr<StageDataSO>> FromJsonList(const std::vector<StageDataJsonData>& rows);
  static std::vector<EUnitType> ConvertUnitTypes(const std::vector<std::string>& names);
};

}  // namespace game
