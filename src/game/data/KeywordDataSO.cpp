/*
 * Registers, once per process, the decoder that fills a KeywordDataSO from a JSON asset; a file
 * that does not read is logged and refused.
 */
#include "game/data/KeywordDataSO.h"

#include "engine/assets/AssetDatabase.h"
#include "game/core/RLog.h"

namespace game {

void KeywordDataSO::RegisterAssetLoader() {
  static const bool registered = [] {
    engine::AssetDatabase::RegisterDataAsset<KeywordDataSO>(
        [](const nlohmann::ordered_json& json, KeywordDataSO& record) {
          engine::json::JsonError error;
          auto fields = engine::json::FromJson<KeywordData>(json, &error);
          if (!fields) {
            RLog::LogError("[KeywordDataSO] 키워드 데이터 읽기 실패: " + error.ToString());
            return false;
          }
          // Assigns just the KeywordData base part, leaving the record's other members as they
          // were.
          static_cast<KeywordData&>(record) = std::move(*fields);
          return true;
        });
    return true;
  }();
  (void)registered;
}

}  // namespace game
