#pragma once
// The save-record manager (a plain-object manager). Only the early preparation of the load.

#include "game/core/managers/BaseManager.h"
#include "game/save/ISaveDataService.h"

namespace game {

class SaveDataManager : public BaseService, public ISaveDataService {
 public:
  // Prepares the one-time load of every server record, to run when first awaited. Does nothing
  // when the records are loaded or the load is prepared already.
  virtual void PreWarmServerDataLoad();

  bool IsServerDataLoadPrepared() const { return _serverDataLoadPrepared; }

 protected:
  bool _allDataLoaded = false;
  bool _serverDataLoadPrepared = false;
};

}  // namespace game
