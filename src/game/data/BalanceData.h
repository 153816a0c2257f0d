#pragma once
// The wire records of the balance-table sync (the "data" of the server's replies) and the record
// of the saved-table list kept in the key-value store.
//
//   "/server-v2/getBalanceHash" -> [{"tableName":"StageData","hash":"..."}, ...]
//   "/server-v2/getBalanceData" {"balanceNames":[...]} -> [{"balance_name":..., "hash":..., "jsonData":...}, ...]
//   "balance_saved_tables" = {"tables":["StageData","WaveData"]}

#include <optional>
#include <string>
#include <vector>

#include "engine/util/Json.h"

namespace game {

struct BalanceHashData {
  std::string tableName;
  std::string hash;
  VORDAN_JSON_FIELDS(BalanceHashData, tableName, hash)

  bool HasValidHash() const { return !tableName.empty() && !hash.empty(); }
};

struct BalanceData {
  std::string balance_name;  // the table's name
  std::string hash;
  std::string jsonData;      // the whole table text, as stored
  VORDAN_JSON_FIELDS(BalanceData, balance_name, hash, jsonData)

  // The hash plays no part here.
  bool HasValidPayload() const { return !balance_name.empty() && !jsonData.empty(); }
};

// A reply's rows; a null row stays a null entry until a filter drops it.
using BalanceHashRows = std::vector<std::optional<BalanceHashData>>;
using BalanceDataRows = std::vector<std::optional<BalanceData>>;

struct SavedTablesWrapper {
  std::vector<std::string> tables;
  VORDAN_JSON_FIELDS(SavedTablesWrapper, tables)
};

}  // namespace game
