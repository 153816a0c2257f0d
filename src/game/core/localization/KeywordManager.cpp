/*
 * Fills a keyword-to-entry map once the base service has initialised, then answers lookups from
 * memory.
 */
#include "game/core/localization/KeywordManager.h"

#include "game/core/managers/ManagerCatalog.h"

namespace game {

REGISTER_MANAGER(KeywordManager);

engine::Task<> KeywordManager::InitializeAsync() {
  co_await BaseService::InitializeAsync();
  LoadKeywordData();
}

// Straight from the asset database, not through the resource manager's cache.
void KeywordManager::LoadKeywordData() {
  // The loader is registered first because LoadAll below asks for this type.
  KeywordDataSO::RegisterAssetLoader();
  auto& database = _database ? *_database : engine::AssetDatabase::Default();
  auto assets = database.LoadAll<KeywordDataSO>(KeywordDataSO::FOLDER);
  _keywordMap.clear();
  for (auto& asset : assets) {
    if (!asset || asset->keyword.empty()) continue;
    _keywordMap[asset->keyword] = std::move(asset);
  }
}

bool KeywordManager::TryGetKeyword(std::string_view keyword, std::shared_ptr<const KeywordDataSO>& entry) const {
  auto it = _keywordMap.find(keyword);
  if (it == _keywordMap.end()) {
    // A miss clears the caller's pointer, so a reused one cannot keep the previous keyword's
    // entry.
    entry.reset();
    return false;
  }
  entry = it->second;
  return true;
}

}  // namespace game
