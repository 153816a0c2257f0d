#pragma once
// A balance data manager that answers the tables a test gave it by name, and nothing else.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/BalanceDataManager.h"

namespace support {

class TableStore final : public game::BalanceDataManager {
 public:
  std::map<std::string, std::string> tables;
  std::optional<std::string> LoadBalanceData(std::string_view tableName) override {
    const auto it = tables.find(std::string(tableName));
    if (it == tables.end()) return std::nullopt;
    return it->second;
  }
};

}  // namespace support
