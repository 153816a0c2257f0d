/*
 * Keeps each balance table in places that have to agree: a memory cache, an enciphered file and a
 * hash in the key-value store, beside a list of saved names. A sync runs from the hash list
 * through the removal of unlisted tables and the choice of due ones to the download, the file
 * writes and, last, the hashes. Reads go from memory to file and do not contact the server. The
 * server facade can go away during a co_await, so the sync looks it up again before using it
 * further.
 */
#include "game/data/BalanceDataManager.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <unordered_set>

#include "engine/crypto/CipherSettings.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Prefs.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/Managers.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/util/RLog.h"
#include "game/server/SVCrypt.h"
#include "game/server/ServerManager.h"

namespace game {

REGISTER_MANAGER(BalanceDataManager);
namespace {

constexpr mode_t TABLE_FILE_MODE = 0600;

engine::Prefs& Store() { return engine::Prefs::Default(); }

// The shared pass phrase of the envelope cipher, read once per process.
const std::string& EncryptKey() {
  static const std::string key = engine::crypto::LoadPassPhrase().value_or(std::string());
  return key;
}

void LogError(const std::string& message) { RLog::LogError("[BalanceDataManager] " + message); }

// A refused name is shown cut and with control characters masked, so a hostile name cannot
// forge log lines.
std::string Printable(std::string_view name) {
  // The cast to unsigned char keeps bytes from 0x80 up: as signed chars they would be negative, so
  // below 0x20, and UTF-8 names would come out as question marks. A tab inside a name becomes "?",
  // and a name of 130 characters gives its first 128 followed by "...".
  std::string out;
  for (char c : name.substr(0, BalanceDataManager::MAX_TABLE_NAME_LENGTH)) {
    out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
  }
  if (name.size() > BalanceDataManager::MAX_TABLE_NAME_LENGTH) out += "...";
  return out;
}

bool RefuseName(std::string_view tableName) {
  if (BalanceDataManager::IsValidTableName(tableName)) return false;
  LogError("허용되지 않는 테이블 이름입니다: " + Printable(tableName));
  return true;
}

}  // namespace

bool BalanceDataManager::IsValidTableName(std::string_view tableName) {
  if (tableName.empty() || tableName.size() > MAX_TABLE_NAME_LENGTH) return false;
  // Explicit ranges keep the answer independent of the locale, unlike isalnum. With no dot or
  // slash allowed, "StageData" passes while "../StageData" and "a.json" fail.
  return std::all_of(tableName.begin(), tableName.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::string BalanceDataManager::HashKey(std::string_view tableName) {
  return std::string(BALANCE_HASH_PREFIX) + std::string(tableName);
}

void BalanceDataManager::FlushStore() { Store().Save(); }

// The name must have passed IsValidTableName, here or through rows filtered earlier: operator/
// drops the folder when its right side is an absolute path. _saveFolderPath must be resolved too,
// or the result is relative to the working directory.
std::filesystem::path BalanceDataManager::TableFile(std::string_view tableName) const {
  return _saveFolderPath / std::string(tableName);
}

void BalanceDataManager::UseServerManager(ServerManager* serverManager) { _serverManager = engine::Ref<ServerManager>(serverManager); }

ServerManager* BalanceDataManager::FindServerManager() {
  // The handle goes empty when the facade is destroyed, so the next call searches again. While it
  // is alive, the one found earlier or given to UseServerManager is returned without a search.
  if (!_serverManager) {
    ServerManager* found = GetManager<ServerManager>();
    // A class standing in for the facade (tests) is registered under its own class.
    if (found == nullptr) {
      if (Managers* root = Managers::Instance()) {
        std::vector<ServerManager*> all = root->GetManagers<ServerManager>();
        if (!all.empty()) found = all.front();
      }
    }
    if (found != nullptr) _serverManager = engine::Ref<ServerManager>(found);
  }
  return _serverManager.Get();
}

// ---------------------------------------------------------------- life cycle

void BalanceDataManager::PreWarmBalanceSync() {
  if (_preWarmedSyncTask) return;
  if (FindServerManager() == nullptr) return;
  EnsureSaveFolderPath();
  // The task starts at once and keeps its result, so initialisation can await it later.
  _preWarmedSyncTask.emplace(SyncBalanceDataAsync());
}

engine::Task<> BalanceDataManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  EnsureSaveFolderPath();
  if (FindServerManager() == nullptr) {
    LogError("ServerManager를 찾을 수 없습니다.");
    co_return;
  }
  if (_preWarmedSyncTask) {
    // Moved into this coroutine's frame before the wait, so HasPreWarmed turns false and nothing
    // done to the member can destroy the task being awaited.
    engine::Task<bool> sync = std::move(*_preWarmedSyncTask);
    _preWarmedSyncTask.reset();
    co_await sync;
  } else {
    co_await SyncBalanceDataAsync();
  }
  // Runs whatever the sync returned, but only after it: a freshly downloaded table is in the cache
  // by then, and after a failure a remaining local copy is used.
  LoadLocalizationFromBalanceData();
  LocalizationManager::SubscribeToLocaleChanged();
  co_await BaseService::InitializeAsync();
}

void BalanceDataManager::Cleanup() {
  if (!IsInitialized()) return;
  _cachedBalanceData.clear();
  _serverManager = nullptr;
  _preWarmedSyncTask.reset();
  LocalizationManager::UnsubscribeFromLocaleChanged();
  BaseService::Cleanup();
}

void BalanceDataManager::EnsureSaveFolderPath() {
  // A set path is the only mark of an earlier run, so later calls do not try to create the folder
  // again, even when the first try failed or the folder has gone since.
  if (!_saveFolderPath.empty()) return;
  _saveFolderPath = engine::DataDirectory() / std::string(FOLDER_NAME);
  // A folder that cannot be made shows as the file writes' own failures.
  (void)engine::EnsureDataDirectory(_saveFolderPath, nullptr);
}

void BalanceDataManager::LoadLocalizationFromBalanceData() {
  if (auto text = LoadBalanceData(LocalizationManager::SERVER_TABLE_NAME); text && !text->empty()) {
    LocalizationManager::LoadServerLocalizationData(*text, std::nullopt);
  }
}

// ---------------------------------------------------------------- sync

engine::Task<bool> BalanceDataManager::SyncBalanceDataAsync() {
  ServerManager* server = FindServerManager();
  if (server == nullptr) {
    LogError("ServerManager가 초기화되지 않았습니다.");
    co_return false;
  }
  try {
    // Awaited inside the try, so a std::exception thrown in the sync, also after a suspension,
    // ends as a logged false instead of reaching the awaiting caller.
    co_return co_await RunSyncAsync();
  } catch (const std::exception& e) {
    LogError(std::string("밸런스 데이터 동기화 오류: ") + e.what());
    co_return false;
  }
}

engine::Task<bool> BalanceDataManager::RunSyncAsync() {
  EnsureSaveFolderPath();
  std::optional<ServerResponse<BalanceHashRows>> hashReply = co_await FindServerManager()->GetBalanceHashAsync();
  ServerManager* server = FindServerManager();
  if (server == nullptr) {  // gone while the list was on its way
    LogError("ServerManager가 초기화되지 않았습니다.");
    co_return false;
  }
  if (!hashReply || hashReply->hasError || !hashReply->data) {
    LogError("해시 목록 조회 실패: " + (hashReply ? hashReply->message : std::string()));
    co_return false;
  }

  // Only plain names take part: anything else could name a path outside the table folder.
  std::vector<BalanceHashData> serverRows;
  for (const auto& row : *hashReply->data) {
    if (!row) continue;
    if (RefuseName(row->tableName)) continue;
    serverRows.push_back(*row);
  }
  RemoveObsoleteLocalData(serverRows);

  BalanceHashRows listed(serverRows.begin(), serverRows.end());
  std::vector<std::string> due = co_await server->GetUpdateRequiredTablesAsync(listed);
  // TablesWithoutFile has returned its own vector before the first push_back, so growing due does
  // not disturb the loop. With A changed on the server and B current by hash but without its file,
  // due goes from [A] to [A, B].
  for (std::string& name : TablesWithoutFile(serverRows, due)) due.push_back(std::move(name));
  if (due.empty()) co_return true;

  // The copies due for update go before the download: should it fail, those tables read their
  // built-in copies until a later sync succeeds.
  for (const std::string& name : due) RemoveLocalBalanceData(name);
  // Saved before the wait, so that a process ending during the download does not come back with
  // hashes for files already deleted.
  FlushStore();
  server = FindServerManager();
  if (server == nullptr) {
    LogError("ServerManager가 초기화되지 않았습니다.");
    co_return false;
  }
  std::optional<ServerResponse<BalanceDataRows>> dataReply = co_await server->GetBalanceDataAsync(due);
  if (!dataReply || dataReply->hasError || !dataReply->data) {
    LogError("밸런스 데이터 조회 실패: " + (dataReply ? dataReply->message : std::string()));
    co_return false;
  }

  std::set<std::string> replyNames;
  // These views point into the rows of dataReply, which stays untouched in the coroutine frame;
  // moving or clearing it before the hashes are saved would leave them dangling.
  std::vector<std::pair<std::string_view, std::string_view>> arrived;
  std::map<std::string_view, std::string_view> hashes;
  for (const auto& row : *dataReply->data) {
    if (!row || row->balance_name.empty()) continue;
    if (RefuseName(row->balance_name)) continue;
    replyNames.insert(row->balance_name);
    if (row->jsonData.empty()) continue;
    if (row->hash.empty()) {
      LogError("밸런스 데이터 해시가 비어있습니다: " + row->balance_name);
      continue;
    }
    arrived.emplace_back(row->balance_name, row->jsonData);
    hashes[row->balance_name] = row->hash;
  }
  // The hash follows only a written file, so a table never counts as current without one.
  const std::set<std::string, std::less<>> stored = SaveBalanceDataLocal(arrived);
  // Deferred, so that the saved list and the flush below happen once for the whole sync instead of
  // once per table.
  for (const std::string& name : stored) SaveBalanceHash(name, hashes[name], true);
  if (!stored.empty()) {
    std::set<std::string> saved = GetSavedTablesList();
    // Added to the old list instead of replacing it: tables that were not due must stay listed, or
    // RemoveObsoleteLocalData could not find them later.
    saved.insert(replyNames.begin(), replyNames.end());
    UpdateSavedTablesList(saved);
  }
  FlushStore();
  co_return true;
}

std::vector<std::string> BalanceDataManager::TablesWithoutFile(const std::vector<BalanceHashData>& serverRows,
                                                               const std::vector<std::string>& alreadyDue) const {
  std::unordered_set<std::string> due(alreadyDue.begin(), alreadyDue.end());
  std::vector<std::string> missing;
  for (const BalanceHashData& row : serverRows) {
    // A name already due is skipped and each one found joins the set, so the result has no
    // duplicates even when serverRows repeats a name.
    if (due.contains(row.tableName)) continue;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(TableFile(row.tableName), ec)) {
      missing.push_back(row.tableName);
      due.insert(row.tableName);
    }
  }
  return missing;
}

// Finds candidates through the saved list, not by scanning the folder. With {A, B} saved and {B,
// C} listed by the server, A is removed and the list becomes {B, C}, although C may have no file
// yet; TablesWithoutFile then makes C due. When nothing is removed the list stays as it was.
void BalanceDataManager::RemoveObsoleteLocalData(const std::vector<BalanceHashData>& serverRows) {
  std::set<std::string> listed;
  for (const BalanceHashData& row : serverRows) listed.insert(row.tableName);
  int32_t removed = 0;
  for (const std::string& name : GetSavedTablesList()) {
    if (listed.contains(name)) continue;
    RemoveLocalBalanceData(name);
    ++removed;
  }
  if (removed == 0) return;
  UpdateSavedTablesList(listed);
  FlushStore();
}

// ---------------------------------------------------------------- local copies

std::optional<std::string> BalanceDataManager::LoadBalanceData(std::string_view tableName) {
  if (tableName.empty()) {
    LogError("테이블 이름이 비어있습니다.");
    return std::nullopt;
  }
  // Looked up before the name check: a hit builds no path, so a text given to CacheBalanceData is
  // found even under a name that is not plain.
  if (auto it = _cachedBalanceData.find(tableName); it != _cachedBalanceData.end()) return it->second;
  if (RefuseName(tableName)) return std::nullopt;
  EnsureSaveFolderPath();
  const std::filesystem::path file = TableFile(tableName);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;

  std::string error;
  std::optional<std::string> cipherText = engine::ReadWholeFile(file, &error);
  if (!cipherText) {
    LogError("파일 읽기 실패: " + std::string(tableName) + ", " + error);
    return std::nullopt;
  }
  if (cipherText->empty()) return std::nullopt;
  std::string plain = SVCrypt::AESDecrypt256(*cipherText, EncryptKey(), IV_SIZE);
  if (plain.empty()) {
    LogError("밸런스 데이터 복호화 실패: " + std::string(tableName));
    // Forget the hash, so the next sync downloads the table again instead of keeping a copy
    // that can never be read.
    Store().DeleteKey(HashKey(tableName));
    FlushStore();
    return std::nullopt;
  }
  auto [it, inserted] = _cachedBalanceData.insert_or_assign(std::string(tableName), std::move(plain));
  return it->second;
}

std::string BalanceDataManager::GetBalanceHash(std::string_view tableName) const {
  if (tableName.empty()) return {};
  return Store().GetString(HashKey(tableName));
}

bool BalanceDataManager::SaveBalanceDataLocal(std::string_view tableName, std::string_view jsonText) {
  return SaveBalanceDataLocal({{tableName, jsonText}}).contains(tableName);
}

std::set<std::string, std::less<>> BalanceDataManager::SaveBalanceDataLocal(
    const std::vector<std::pair<std::string_view, std::string_view>>& tables) {
  std::vector<std::string> cipherTexts;
  std::vector<engine::AtomicFileWrite> writes;
  // The name and text of each table written, alongside its write.
  std::vector<std::pair<std::string_view, std::string_view>> writtenTables;
  // Room for all texts up front means push_back never reallocates, so a text that an earlier write
  // refers to stays where it is.
  cipherTexts.reserve(tables.size());
  for (const auto& [tableName, jsonText] : tables) {
    if (tableName.empty() || jsonText.empty()) {
      LogError("테이블 이름 또는 데이터가 비어있습니다.");
      continue;
    }
    if (RefuseName(tableName)) continue;
    std::string cipherText = SVCrypt::AESEncrypt256(jsonText, EncryptKey(), IV_SIZE);
    if (cipherText.empty()) {
      LogError("밸런스 데이터 암호화 실패: " + std::string(tableName));
      continue;
    }
    EnsureSaveFolderPath();
    cipherTexts.push_back(std::move(cipherText));
    engine::AtomicFileWrite& write = writes.emplace_back();
    write.file = TableFile(tableName);
    write.content = cipherTexts.back();
    write.mode = TABLE_FILE_MODE;
    writtenTables.emplace_back(tableName, jsonText);
  }
  engine::WriteFilesAtomically(writes);
  std::set<std::string, std::less<>> written;
  // writes and writtenTables grow together and share an index, which the input does not: for A, an
  // empty name and B, index 1 is B in both vectors but the empty name in tables.
  for (size_t i = 0; i < writes.size(); ++i) {
    const std::string tableName(writtenTables[i].first);
    if (!writes[i].ok) {
      LogError("파일 저장 실패: " + tableName + ", " + writes[i].error);
      continue;
    }
    _cachedBalanceData.insert_or_assign(tableName, std::string(writtenTables[i].second));
    written.insert(tableName);
  }
  return written;
}

void BalanceDataManager::SaveBalanceHash(std::string_view tableName, std::string_view hash, bool defer) {
  if (tableName.empty() || hash.empty()) {
    LogError("테이블 이름 또는 해시가 비어있습니다.");
    return;
  }
  Store().SetString(HashKey(tableName), hash);
  if (defer) return;
  FlushStore();
  AddToSavedTablesList(tableName);
}

void BalanceDataManager::RemoveLocalBalanceData(std::string_view tableName) {
  if (tableName.empty()) return;
  _cachedBalanceData.erase(std::string(tableName));
  // Hash and cached text go for any non-empty name, because names read back from the saved list
  // have not been checked.
  Store().DeleteKey(HashKey(tableName));
  if (!IsValidTableName(tableName)) return;  // never a file of ours
  EnsureSaveFolderPath();
  std::error_code ec;
  // A file that is not there is no error: remove returns false and leaves ec clear, so only a real
  // failure is logged.
  std::filesystem::remove(TableFile(tableName), ec);
  if (ec) LogError("파일 삭제 실패: " + std::string(tableName) + ", " + ec.message());
}

std::set<std::string> BalanceDataManager::GetSavedTablesList() const {
  const std::string text = Store().GetString(SAVED_TABLES_KEY);
  if (text.empty()) return {};
  engine::json::JsonError error;
  std::optional<SavedTablesWrapper> wrapper = engine::json::FromJsonText<SavedTablesWrapper>(text, &error);
  // A list that does not parse counts as empty: no table is found obsolete through it, and the
  // next update overwrites it.
  if (!wrapper) {
    LogError("저장된 테이블 목록 파싱 실패: " + error.ToString());
    return {};
  }
  return {wrapper->tables.begin(), wrapper->tables.end()};
}

void BalanceDataManager::AddToSavedTablesList(std::string_view tableName) {
  std::set<std::string> tables = GetSavedTablesList();
  tables.insert(std::string(tableName));
  UpdateSavedTablesList(tables);
}

void BalanceDataManager::UpdateSavedTablesList(const std::set<std::string>& tables) {
  SavedTablesWrapper wrapper;
  wrapper.tables.assign(tables.begin(), tables.end());
  Store().SetString(SAVED_TABLES_KEY, engine::json::ToJsonText(wrapper));
}

void BalanceDataManager::ClearAllBalanceData() {
  _cachedBalanceData.clear();
  EnsureSaveFolderPath();
  std::error_code ec;
  if (std::filesystem::exists(_saveFolderPath, ec)) {
    std::filesystem::remove_all(_saveFolderPath, ec);
    if (ec) LogError("데이터 폴더 삭제 실패: " + ec.message());
    std::string error;
    // Made again here because EnsureSaveFolderPath returns at once when the path is set, and later
    // table writes need the folder.
    if (!engine::EnsureDataDirectory(_saveFolderPath, &error)) LogError("데이터 폴더 삭제 실패: " + error);
  }
  // The hash keys are found through the saved list, so the list itself has to be deleted after
  // this loop.
  for (const std::string& name : GetSavedTablesList()) Store().DeleteKey(HashKey(name));
  Store().DeleteKey(SAVED_TABLES_KEY);
  FlushStore();
}

}  // namespace game
