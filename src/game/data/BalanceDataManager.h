#pragma once
// The balance-table manager (a plain-object manager). Only the early start of the table sync and
// the read of a table's text.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/managers/BaseManager.h"

namespace game {

class BalanceDataManager : public BaseService {
 public:
  // Starts the balance-table sync with the server early, once; returns at once. The manager's
  // own initialisation later awaits the running sync instead of syncing again.
  virtual void PreWarmBalanceSync();

  bool HasPreWarmed() const { return _preWarmed; }

  // The table's JSON text as last synchronised with the server, or nothing when the table is not
  // held; an empty name is logged and gives nothing. Texts once read stay in memory.
  virtual std::optional<std::string> LoadBalanceData(std::string_view tableName);
  // Keeps a table's text in memory; the sync and the device cache put what they read here.
  void CacheBalanceData(std::string tableName, std::string text) { _loadedTables[std::move(tableName)] = std::move(text); }

  // Lays the server's texts ("LocalizationData") over the string table and keeps them applied on
  // each locale change until Cleanup.
  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

 protected:
  bool _preWarmed = false;
  std::map<std::string, std::string, std::less<>> _loadedTables;
};

}  // namespace game
