#pragma once
// The balance-table store (a plain-object manager, priority 171). At start-up it asks the server
// for the list of table names and hashes, downloads only the tables whose hash differs from the
// stored one, and keeps each table enciphered in <data folder>/BalanceData/<Name>; the stored hash
// is the key "balance_<Name>" and the list of stored tables "balance_saved_tables" of the
// key-value store. Feature loaders read a table by name through LoadBalanceData and fall back to
// the shipped copy when it gives nothing. A failed sync never stops the game: it is logged and
// the local copies stay in use.
//
// Guarantees beyond the plain algorithm:
//  - a table name becomes a file name only when it is a plain name (letters, digits, underscore;
//    IsValidTableName); any other name from the server is refused and logged;
//  - the copies due for update are replaced only once the download succeeded: a failed download
//    leaves them (file, hash, memory copy) in place;
//  - a hash is stored only after its file was written, and a table whose file is missing or does
//    not decipher is downloaded again at the next sync even when its stored hash is current.
//
// Main loop only. The key-value store is engine::Prefs::Default(); the folder is resolved once.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/BalanceData.h"

namespace game {

class ServerManager;

class BalanceDataManager : public BaseService {
 public:
  static constexpr std::string_view BALANCE_HASH_PREFIX = "balance_";
  static constexpr std::string_view SAVED_TABLES_KEY = "balance_saved_tables";
  static constexpr std::string_view FOLDER_NAME = "BalanceData";
  static constexpr int32_t IV_SIZE = 16;
  static constexpr size_t MAX_TABLE_NAME_LENGTH = 128;

  // Letters, digits and underscores only, 1 to MAX_TABLE_NAME_LENGTH characters.
  static bool IsValidTableName(std::string_view tableName);

  // Starts the sync once the server facade is up, ahead of this manager's own initialisation,
  // which then awaits it. Does nothing when a pre-warmed sync is held or there is no facade.
  virtual void PreWarmBalanceSync();
  bool HasPreWarmed() const { return _preWarmedSyncTask.has_value(); }

  // Awaits the pre-warmed sync (or runs one), hands "LocalizationData" to the localisation and
  // keeps it applied on each locale change until Cleanup. Without a server facade it logs and
  // stays uninitialised.
  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // One sync with the server; true when it completed (also when nothing was due).
  engine::Task<bool> SyncBalanceDataAsync();

  // Resolves <data folder>/BalanceData once and creates it when missing.
  void EnsureSaveFolderPath();
  const std::filesystem::path& SaveFolderPath() const { return _saveFolderPath; }

  // The plain JSON text of the table, or nothing when there is no usable local copy (never read,
  // unreadable, or not deciphering; the last two are logged). Texts once read stay in memory.
  virtual std::optional<std::string> LoadBalanceData(std::string_view tableName);
  // The stored hash, or "" when none is stored or the name is empty.
  std::string GetBalanceHash(std::string_view tableName) const;

  // Enciphers and writes the table's file, then keeps the text in memory; false (logged) when
  // nothing was written.
  bool SaveBalanceDataLocal(std::string_view tableName, std::string_view jsonText);
  // The same for several tables, their files written together (engine::WriteFilesAtomically);
  // the names of the tables written.
  std::set<std::string, std::less<>> SaveBalanceDataLocal(
      const std::vector<std::pair<std::string_view, std::string_view>>& tables);
  // Stores the hash; unless deferred, flushes the store and adds the table to the saved list.
  void SaveBalanceHash(std::string_view tableName, std::string_view hash, bool defer);
  // Drops the table's file, hash and memory copy (the saved list and the disk store untouched).
  void RemoveLocalBalanceData(std::string_view tableName);
  // Drops every saved table the server no longer lists; when any went, the saved list becomes
  // the server's names.
  void RemoveObsoleteLocalData(const std::vector<BalanceHashData>& serverRows);
  std::set<std::string> GetSavedTablesList() const;
  void AddToSavedTablesList(std::string_view tableName);
  void UpdateSavedTablesList(const std::set<std::string>& tables);
  // Wipes every local copy, hash and the saved list.
  void ClearAllBalanceData();
  void LoadLocalizationFromBalanceData();

  // Keeps a table's text in memory only (no file, no hash).
  void CacheBalanceData(std::string tableName, std::string text) { _cachedBalanceData[std::move(tableName)] = std::move(text); }
  // The server facade to sync with, in place of the one the framework registered.
  void UseServerManager(ServerManager* serverManager);

 protected:
  // The server facade; looked up through the framework when not set.
  ServerManager* FindServerManager();

 private:
  engine::Task<bool> RunSyncAsync();
  std::filesystem::path TableFile(std::string_view tableName) const;
  static std::string HashKey(std::string_view tableName);
  static void FlushStore();
  // The names of `serverRows` that are current by hash but whose file is missing.
  std::vector<std::string> TablesWithoutFile(const std::vector<BalanceHashData>& serverRows,
                                             const std::vector<std::string>& alreadyDue) const;

  engine::Ref<ServerManager> _serverManager;
  std::map<std::string, std::string, std::less<>> _cachedBalanceData;
  std::filesystem::path _saveFolderPath;
  std::optional<engine::Task<bool>> _preWarmedSyncTask;
};

}  // namespace game
