#pragma once
// Whole-text readers of the versioned minion pass tables.

#include <memory>
#include <string_view>
#include <vector>

#include "game/data/meta/MinionPassTableRecords.h"

namespace game {

class MinionPassVersionDataSOParser {
 public:
  // One record per row, in order; an empty text or one without "datas" gives an empty list. A
  // text that is not JSON (or rows of the wrong shape) throws std::runtime_error to the caller.
  static std::vector<std::shared_ptr<MinionPassVersionDataSO>> ParseAll(std::string_view jsonText);
  // The level and reward fields of a versioned row (index and version dropped); null for null.
  static std::shared_ptr<MinionPassDataSO> ConvertToMinionPassDataSO(const MinionPassVersionDataSO* row);
};

class MinionPassVersionScheduleSOParser {
 public:
  // The rows of "datas"; an empty list for an empty text, a text without "datas" or one that
  // does not read.
  static std::vector<MinionPassVersionScheduleData> ParseList(std::string_view jsonText);
};

}  // namespace game
