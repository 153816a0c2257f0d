#include "game/save/SaveDataManager.h"

namespace game {

SaveRecord SaveDataManager::DeserializeDataByType(ESaveDataType dataType, const engine::json::Json* record) {
  std::string error = "no record";
  SaveRecord result = record ? ConvertRecord(dataType, *record, &error) : SaveRecord{};
  if (!result && engine::EnumIsDefined(dataType)) {
    RLog::LogError("[SaveDataManager] JSON 역직렬화 실패 (" + engine::EnumToString(dataType) + "): " + error +
                   "\n원본 데이터: " + (record ? engine::json::Dump(*record) : std::string("<null>")) +
                   "\nStackTrace: " + error);
  }
  return result;
}

void SaveDataManager::PreWarmServerDataLoad() {
  if (_allDataLoaded || _serverDataLoadPrepared) return;
  _serverDataLoadPrepared = true;
}

}  // namespace game
