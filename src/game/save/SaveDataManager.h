#pragma once
// The save-record manager (a plain-object manager). Only the early preparation of the load.

#include "game/core/managers/BaseManager.h"
#include "game/save/ISaveDataService.h"
#include "game/save/SaveDataTypes.h"

namespace game {

class SaveDataManager : public BaseService, public ISaveDataService {
 public:
  // The save key of a type ("luckyRoll2" keeps its capital R); outside the table: its digits.
  static std::string GetSaveKey(ESaveDataType dataType) { return GetSaveKeyOf(dataType); }
  // The type of a stored key after every "_TABLE" is removed; exact match, or none.
  static std::optional<ESaveDataType> GetDataTypeFromSaveKey(std::string_view key) {
    return GetDataTypeFromSaveKeyOf(key);
  }
  // A new record object of the type's class filled from the stored object, or an empty holder
  // (logged) when it does not convert. Touches nothing but its arguments: safe on a worker thread.
  static SaveRecord DeserializeDataByType(ESaveDataType dataType, const engine::json::Json* record);

  // Prepares the one-time load of every server record, to run when first awaited. Does nothing
  // when the records are loaded or the load is prepared already.
  virtual void PreWarmServerDataLoad();

  bool IsServerDataLoadPrepared() const { return _serverDataLoadPrepared; }

 protected:
  bool _allDataLoaded = false;
  bool _serverDataLoadPrepared = false;
};

}  // namespace game
