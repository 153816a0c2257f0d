#include "game/data/BalanceDataManager.h"

#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"

namespace game {

void BalanceDataManager::PreWarmBalanceSync() {
  if (_preWarmed) return;
  _preWarmed = true;
  // The sync with the server starts here once the balance-table cache carries it.
}

// The device cache and the sync that fill `_loadedTables` belong to the balance-table sync.
std::optional<std::string> BalanceDataManager::LoadBalanceData(std::string_view tableName) {
  if (tableName.empty()) {
    RLog::LogError("[BalanceDataManager] 테이블 이름이 비어 있습니다");
    return std::nullopt;
  }
  auto it = _loadedTables.find(tableName);
  if (it == _loadedTables.end()) return std::nullopt;
  return it->second;
}

engine::Task<> BalanceDataManager::InitializeAsync() {
  if (auto text = LoadBalanceData(LocalizationManager::SERVER_TABLE_NAME); text && !text->empty()) {
    LocalizationManager::LoadServerLocalizationData(*text, std::nullopt);
  }
  LocalizationManager::SubscribeToLocaleChanged();
  co_await BaseService::InitializeAsync();
}

void BalanceDataManager::Cleanup() {
  LocalizationManager::UnsubscribeFromLocaleChanged();
  BaseService::Cleanup();
}

}  // namespace game
