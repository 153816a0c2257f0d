#pragma once
// The keyword glossary: glossary keywords (the link ids in card and skill texts) to their
// entries, loaded once at initialisation from "ScriptableObjects/KeywordData".

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/units/KeywordDataSO.h"

namespace game {

class KeywordManager : public BaseService {
 public:
  // The asset database to load from (null: engine::AssetDatabase::Default()).
  void UseAssetDatabase(engine::AssetDatabase* database) { _database = database; }

  engine::Task<> InitializeAsync() override;
  // Rebuilds the map from the assets; a later asset with the same keyword replaces an earlier
  // one, assets without a keyword are skipped.
  void LoadKeywordData();
  // Case-sensitive lookup.
  bool TryGetKeyword(std::string_view keyword, std::shared_ptr<const KeywordDataSO>& entry) const;

  size_t KeywordCount() const { return _keywordMap.size(); }

 private:
  std::map<std::string, std::shared_ptr<const KeywordDataSO>, std::less<>> _keywordMap;
  engine::AssetDatabase* _database = nullptr;
};

}  // namespace game
