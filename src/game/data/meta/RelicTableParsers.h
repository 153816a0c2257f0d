#pragma once
// The relic table parsers (see RelicTableRecords.h): field copies, and the relic box row's checks
// (an undefined box or content currency becomes -1, a negative weight 0). List forms keep every
// row, in order.

#include <memory>
#include <vector>

#include "game/data/meta/RelicTableRecords.h"
#include "game/data/TableParsing.h"

namespace game {

class RelicBoxDataSOParser {
 public:
  static std::shared_ptr<RelicBoxDataSO> FromJson(const RelicBoxDataJsonData& row);
  static std::vector<std::shared_ptr<RelicBoxDataSO>> FromJsonList(const std::vector<RelicBoxDataJsonData>& rows);
  static ECurrencyType ParseCurrencyType(int32_t value);
};

class RelicUpgradeDataSOParser {
 public:
  static std::shared_ptr<RelicUpgradeDataData> FromJson(const RelicUpgradeDataJsonData& row);
};
class RelicGachaConfigDataParser {
 public:
  static std::shared_ptr<RelicGachaConfigDataData> FromJson(const RelicGachaConfigDataJsonData& row);
};
class RelicDropTableDataParser {
 public:
  static std::shared_ptr<RelicDropTableData> FromJson(const RelicDropTableJsonData& row);
};
class RelicWeightDataParser {
 public:
  static std::shared_ptr<RelicWeightDataData> FromJson(const RelicWeightDataJsonData& row);
};
// The season number stays 0.
class RelicRotateTableDataParser {
 public:
  static std::shared_ptr<RelicRotateTableData> FromJson(const RelicRotateTableJsonData& row);
};
class RelicPityDataParser {
 public:
  static std::shared_ptr<RelicPityDataData> FromJson(const RelicPityDataJsonData& row);
};

}  // namespace game
